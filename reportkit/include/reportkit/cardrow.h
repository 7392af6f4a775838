// The spreadsheet row of the stock lists that show one row per card: the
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

}  // namespace kit
