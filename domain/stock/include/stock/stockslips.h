// The selection of delivery notes and stock slips by their own fields,
// shared by the stock reports that list slips: the slip special-code
// pattern "FisOzelKod" (10 bytes, in comparison form) with its exclusion
// "FisOzelKodHaric", the ticked slip types "Fis%d" (n = 0..16, default 1)
// and the slip's own warehouse.
#pragma once

#include <cstdint>

#include "datafiles/records.h"
#include "reportkit/params.h"
#include "stock/stock.h"

namespace kit {

struct StockSlipSelection {
  char code[10] = {};             // "FisOzelKod"
  std::int16_t excludeCode = 0;   // "FisOzelKodHaric"
  std::int16_t types[kStockSlipTypeCount] = {};  // "Fis%d"

  // The slip's type is ticked (a type outside 0..16 never is), its special
  // code passes the pattern and its own warehouse is selected.
  bool Takes(const StockSlip& slip, const Warehouses& warehouses) const;
};

// "FisOzelKod", "FisOzelKodHaric", "Fis%d", in this order.
inline constexpr int kStockSlipSelectionParamCount = 3;
void StockSlipSelectionParams(StockSlipSelection& selection, Param* out);

}  // namespace kit
