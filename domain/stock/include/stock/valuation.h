// Stock valuation: the quantity on hand of one stock card, a unit cost and
// the stock value, by one of ten methods.
//
//   method                     quantity          unit cost                 value
//   0 "Basit Ortalama"         window quantity   price sum / price count   quantity x cost
//   1 "Ağırlıklı Ortalama"     window quantity   weighted value / weighted quantity
//                                                                          quantity x cost
//   2 "Hareketli Ağırlıklı"    all-time quantity moving value / quantity   moving value
//   3 "Fifo"                   window quantity   value / quantity          newest layers
//   4 "Lifo"                   window quantity   value / quantity          oldest layers
//   5 "Standart Ortalama"      zero              zero                      zero
//   6 "Alış Fiyatı"            window quantity   card purchasePrice        quantity x cost
//   7..9 "Satış Fiyatı 1..3"   window quantity   card salesPrice1..3       quantity x cost
//
// Any other method (a negative one too) reads nothing and gives zero for
// all three.
//
// Which lines count. A card's lines are read on SHAR key 1 {item id, date};
// a line counts only when its slip (SFIS key 0; a slip that cannot be read
// is taken zero-filled) is a delivery note or stock slip, never an
// invoice. Every counted line moves the quantity by its slip type
// (PostQuantityByKind, stock.h), in the card's main unit (ToMainUnit).
// Costing lines are those of the slip types 5 (purchase delivery note), 10
// (general stock entry), 14 (production) and 16 (carry-over); the other
// incoming types (4, 6, 7, 8) raise the quantity and never form a cost.
//
// The window quantity takes the lines of the date window ("BasTarih" ..
// "BitTarih", both days inside) or, when the window is excluded, those
// outside it (neither day), of the slips whose own or receiving warehouse
// is selected (flag 0 selects every warehouse). The all-time quantity takes
// every counted line, whatever its date and warehouse.
//
// Values. A line's value is its own quantity times its unitPrice (the price
// of the line's own unit); only quantities are brought to the main unit,
// so a unit cost is always a cost per main unit:
//   0  each costing line of the window adds its unitPrice to the price sum
//      and one to the price count;
//   1  each costing line of the window adds its value to the weighted value
//      and its main-unit quantity to the weighted quantity;
//   2  over all the card's lines in date order: a costing line adds its
//      value to the moving value, and the running average becomes the
//      moving value over the quantity so far; an outgoing line takes its
//      quantity out at the running average; when the quantity nets to
//      zero, so does the value;
//   3  the window quantity is covered by the costing lines from the newest
//      to the oldest, whatever their date and warehouse: a line is taken
//      whole while the rest to cover is greater than its quantity, else the
//      rest is taken from it at its own price per main unit and the walk
//      ends; a line of zero main-unit quantity covers nothing. A rest left
//      when the lines run out has no value; a negative rest is taken whole
//      from the first costing line;
//   4  the same from the oldest line to the newest.
// Every cost is a quotient taken only when its divisor is not zero; a zero
// divisor leaves the cost zero.
#pragma once

#include <cstdint>

#include "datafiles/records.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "reportkit/typetexts.h"
#include "stock/stock.h"

namespace kit {

enum class ValuationMethod : std::int16_t {
  SimpleAverage = 0,
  WeightedAverage = 1,
  MovingWeighted = 2,
  Fifo = 3,
  Lifo = 4,
  Standard = 5,
  PurchasePrice = 6,
  SalesPrice1 = 7,
  SalesPrice2 = 8,
  SalesPrice3 = 9,
};
inline constexpr int kValuationMethodCount = 10;
// The name of method n is string 44 + n of the valuing module; a method
// outside the table has the empty name.
inline constexpr int kValuationMethodStrings = 44;
using ValuationMethodNames = TypeTexts<kValuationMethodCount>;

// Slip types 5, 10, 14 and 16: the lines that form a cost.
bool IsCostingSlipType(std::int16_t slipType);

// What one card is worth.
struct ItemValue {
  Amount quantity;  // on hand, in the card's main unit
  Amount unitCost;  // per main unit
  Amount value;
};

// The stock files and the report's selection that a valuation reads.
struct ValuationBooks {
  File<StockSlip>& sfis;
  File<StockLine>& shar;
  const StockWindow& window;
  const Warehouses& warehouses;
};

// Values the card by the method. Moves the position of both files and
// overwrites their record buffers.
ItemValue ValuateItem(std::int16_t method, const StockItem& card, const ValuationBooks& books);

}  // namespace kit
