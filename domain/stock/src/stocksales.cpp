/*
 * Adds one card's delivery-note sales in a date range to the caller's sums, less the returns; the
 * sums are never reset here, so several calls accumulate.
 */
#include "stock/stocksales.h"

#include "reportkit/lookups.h"
#include "reportkit/movements.h"
#include "stock/invoice.h"

namespace kit {

void AddDeliverySales(const StockItem& card, File<StockSlip>& sfis, File<StockLine>& shar, const date4& from,
                      const date4& to, const Warehouses& selection, DeliverySales& sums) {
  DateRangeWalk lines(shar, kStockLinesByItem);
  // Both references name the files' record buffers, so each step of the walk and each ReadById
  // changes what they show.
  const StockLine& line = shar.rec;
  const StockSlip& slip = sfis.rec;
  for (std::int16_t more = lines.First(std::uint32_t(card.id), from, to, 0); more; more = lines.Next()) {
    ReadById(sfis, line.slipId);
    if (slip.isInvoice || !IsWarehouseSelected(selection, slip, WarehouseTest::Own)) continue;
    const bool sale = slip.slipType == 0 || slip.slipType == 1;
    const bool salesReturn = slip.slipType == 6 || slip.slipType == 7;
    if (!sale && !salesReturn) continue;
    const Amount quantity(ToMainUnit(card, line));
    // With false, a retail price keeps its VAT: type 1 at 118 with 18 % counts as 118.
    const Amount amount(StockLineAmount(line, slip.slipType, false));
    if (sale) {
      sums.quantity += quantity;
      sums.amount += amount;
    } else {
      sums.quantity -= quantity;
      sums.amount -= amount;
    }
  }
}

}  // namespace kit
