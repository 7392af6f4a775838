// Stock sales: the net sales of a stock card's delivery notes, as the
// monthly and the total sales reports count them.
//
// A line counts when its slip is a delivery note or stock slip (isInvoice
// 0) whose own warehouse is selected (the receiving warehouse of a
// transfer is not looked at). Sales delivery notes (types 0 and 1) add the
// line, sales return notes (6 and 7) take it off; every other type and
// every invoice counts nothing. The quantity is the line's quantity in the
// card's main unit; the amount is the line's quantity times its unitPrice,
// both as stored (the retail price keeps its VAT), less the line's cascaded
// discounts. A line whose slip cannot be read counts as one of a
// zero-filled slip: a wholesale delivery note of the central warehouse.
#pragma once

#include "datafiles/records.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "stock/stock.h"
#include "suite/types.h"

namespace kit {

struct DeliverySales {
  Amount quantity;
  Amount amount;
};

// The first and the last date a line can carry: a window from kFirstDate
// to kLastDate takes every line of the card from the zero date on.
inline constexpr date4 kFirstDate{0, 0, 0};
inline constexpr date4 kLastDate{255, 255, 32767};

// Adds to `sums` the card's lines (SHAR key 1) dated from `from` to `to`,
// both days included. Moves the position of both files and overwrites their
// record buffers.
void AddDeliverySales(const StockItem& card, File<StockSlip>& sfis, File<StockLine>& shar, const date4& from,
                      const date4& to, const Warehouses& selection, DeliverySales& sums);

}  // namespace kit
