// invprices: "Stok Fiyatları Listesi", one line per stock card with its
// code, name, special codes, unit, purchase price and three sales prices,
// in code or name order, within a range or outside it, through two
// special-code patterns. The page footer carries the page number alone.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invprices_ids.h"
#include "stock/stocklist.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Text, Text, Money, Money, Money, Money>;

kit::StockCardList cards;

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const StockItem& c = cards.Card();
  return Kayit::Send(h, c.code, c.name, c.specialCode1, c.specialCode2, c.unitName, c.purchasePrice, c.salesPrice1,
                     c.salesPrice2, c.salesPrice3);
}

// Title row: strings 4 to 12 (code, name, unit, special codes 1 and 2, the
// purchase price and the three sales prices), joined by tabs. The cells
// follow the titles, so the unit comes third and the special codes fourth
// and fifth; the purchase price is the sixth cell, the sales prices the
// seventh to ninth.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 9, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const StockItem& c = cards.Card();
  char purchase[20], sales1[20], sales2[20], sales3[20], row[500];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", c.code, c.name, c.unitName, c.specialCode1, c.specialCode2,
           kit::AmountCell(c.purchasePrice, purchase), kit::AmountCell(c.salesPrice1, sales1),
           kit::AmountCell(c.salesPrice2, sales2), kit::AmountCell(c.salesPrice3, sales3));
  return kit::SheetRow(h, row);
}

const kit::ModuleDef kDef = {
    .name = "invprices",
    .files = cards.Files(),
    .sheetColumns = 8,
    .start = [] { return cards.Start(); },
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = []() -> const kit::DialogDef& { return cards.Dialog(); },
};

}  // namespace

KIT_REPORT_MODULE(kDef);
