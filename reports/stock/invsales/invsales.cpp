// invsales: "Stok Toplam Satış Raporu". For every stock card that passes
// the code or name range and the special codes, one line: its code, name
// and unit, its net sales quantity as the stock card library keeps it
// (ITEMCARD "StokExtra" kind 4, over the selected warehouses; warehouse 0
// alone when it is selected) and its net sales amount from all of its
// delivery notes: sales delivery notes (types 0 and 1) less sales return
// notes (6 and 7) of the selected warehouses, by the slip's own warehouse,
// each line quantity x price as stored less its cascaded discounts. Sales
// on invoices count in no amount. The page footer carries the running
// total of the amounts printed.
//
// The warehouse keys are read again for each card. The spreadsheet has a
// title row and the same line per card, over the same warehouses.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invsales_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/stocksales.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", Money, kit::Int>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::Warehouses warehouses;

kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

// ---------------------------------------------------------------- steps

kit::CardWalk cards(skrt, kit::kStockCards, range);

kit::Amount amountTotal;  // of the lines printed
kit::DeliverySales figures;  // of the current card

bool Start() {
  kit::ReadParams(params);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  cards.Restart();
  amountTotal = kit::Zero();
  return true;
}

// The next card with its quantity and amount; false at the end.
bool NextCard() {
  if (!cards.Next()) return false;
  const StockItem& card = skrt.rec;
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  figures = kit::DeliverySales{};
  kit::AddDeliverySales(card, sfis, shar, kit::kFirstDate, kit::kLastDate, warehouses, figures);
  // The lines give the amount only; the quantity is the library's.
  figures.quantity = kit::ItemCardTotal(card.id, kit::ItemTotal::NetSales, warehouses);
  return true;
}

// A refused line adds nothing to the total.
std::int16_t NextSection(ReportHandle h) {
  if (!NextCard()) return 0;
  const StockItem& card = skrt.rec;
  if (!Kayit::Send(h, card.code, card.name, card.unitName, figures.quantity, figures.amount)) return 0;
  amountTotal += figures.amount;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, amountTotal, kit::PageNumber()); }

// ---------------------------------------------------------------- spreadsheet

// Title row: strings 4 to 8, one over each cell.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 5, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextCard()) return kit::kSheetEnd;
  return kit::CardFiguresRow(h, skrt.rec, {figures.quantity, figures.amount});
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons and the warehouse list.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock);

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kItemCardSearch,
                                                  kit::CardRangeControls(params.data(), kIds));
}

const kit::ModuleDef kDef = {
    .name = "invsales",
    .files = kFiles,
    .sheetColumns = 5,
    .cardLibrary = kit::kItemCardLibrary,
    .cardExport = kit::kItemTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
