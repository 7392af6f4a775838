// invlist: "Stok Kartları Listesi", one line per stock card with its code,
// name, unit, VAT rate and special codes, in code or name order, within a
// range or outside it, through two special-code patterns. The page footer
// carries the page number alone.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invlist_ids.h"
#include "stock/stocklist.h"

namespace {

using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, kit::Money, Text, Text>;

kit::StockCardList cards;

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const StockItem& c = cards.Card();
  return Kayit::Send(h, c.code, c.name, c.unitName, c.vatRate, c.specialCode1, c.specialCode2);
}

// Title row: strings 3, 4, 5, 8, 6, 7 (code, name, unit, VAT rate, special
// codes 1 and 2), each followed by a tab. The rows carry the same six cells
// and end without a tab.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {3, 4, 5, 8, 6, 7}, true); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const StockItem& c = cards.Card();
  char vat[20], row[500];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s", c.code, c.name, c.unitName, kit::AmountCell(c.vatRate, vat), c.specialCode1,
           c.specialCode2);
  return kit::SheetRow(h, row);
}

const kit::ModuleDef kDef = {
    .name = "invlist",
    .files = cards.Files(),
    .sheetColumns = 6,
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
