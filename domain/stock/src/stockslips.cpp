/*
 * Tests a slip by type, special code and own warehouse, which must all pass, and ties these
 * choices to report parameters.
 */
#include "stock/stockslips.h"

#include "reportkit/filters.h"

namespace kit {

bool StockSlipSelection::Takes(const StockSlip& slip, const Warehouses& warehouses) const {
  return IsFlagSet(types, kStockSlipTypeCount, slip.slipType) && MatchPattern(code, excludeCode, slip.specialCode) &&
         IsWarehouseSelected(warehouses, slip, WarehouseTest::Own);
}

void StockSlipSelectionParams(StockSlipSelection& s, Param* out) {
  // The parameters refer to fields of s, so s must outlive them; out needs three places.
  out[0] = TextParam("FisOzelKod", s.code, std::int16_t(sizeof s.code), true);
  out[1] = FlagParam("FisOzelKodHaric", &s.excludeCode, 0);
  out[2] = StockSlipTypeParam(s.types);
}

}  // namespace kit
