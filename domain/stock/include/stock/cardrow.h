// Spreadsheet cells of the stock lists.
//
// CardFiguresRow: the row of the lists that show one row per card, the
// card's code, name and unit, then its figures, each as AmountCell writes
// it, joined by tabs with no tab at the end.
//
//   kit::SheetResult SheetStep(ReportHandle h) {
//     if (!NextCard()) return kit::kSheetEnd;
//     return kit::CardFiguresRow(h, skrt.rec, {received, given});
//   }
#pragma once

#include <initializer_list>
#include <string>

#include "datafiles/records.h"
#include "reportkit/money.h"
#include "reportkit/report.h"
#include "stock/stock.h"
#include "win16.h"

namespace kit {

inline SheetResult CardFiguresRow(ReportHandle handle, const StockItem& card, std::initializer_list<Amount> figures) {
  std::string row = std::string(card.code) + "\t" + card.name + "\t" + card.unitName;
  for (const Amount& figure : figures) {
    char cell[20];
    row += "\t";
    row += AmountCell(figure, cell);
  }
  return SheetRow(handle, row.c_str());
}

// The figures of a movement line, or their sums, as the movement lists by
// account and by item show them: in, out, purchase and sales joined by
// tabs. `out` holds at least 80 bytes.
inline const char* StockMoveCells(const StockMoveValues& v, char* out) {
  char in[20], outgoing[20], purchase[20], sales[20];
  wsprintf(out, "%s\t%s\t%s\t%s", AmountCell(v.in, in), AmountCell(v.out, outgoing), AmountCell(v.purchase, purchase),
           AmountCell(v.sales, sales));
  return out;
}

}  // namespace kit
