// invorders: "Stok Sipariş Raporu". For every stock card that passes the
// code or name range and the special codes, one line with its code, name
// and unit, its minimum stock and the quantity to order to reach it: the
// minimum stock less the stock on hand when the minimum is the greater,
// else zero. The stock on hand is what the stock card library keeps
// (ITEMCARD "StokExtra" kind 1) over the selected warehouses, warehouse 0
// alone when it is selected; the warehouse keys are read for each card.
// The spreadsheet has a title row and the same line per card, over the
// same warehouses.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invorders_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::DataFile* const kFiles[] = {&skrt};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::Warehouses warehouses;  // read for each card

kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

// ---------------------------------------------------------------- steps

kit::CardWalk cards(skrt, kit::kStockCards, range);

kit::Amount order;  // of the current card

bool Start() {
  kit::ReadParams(params);
  cards.Restart();
  return true;
}

// The next card with its order quantity; false at the end.
bool NextCard() {
  if (!cards.Next()) return false;
  const StockItem& card = skrt.rec;
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  const kit::Amount stock(kit::ItemCardTotal(card.id, kit::ItemTotal::StockOnHand, warehouses));
  const kit::Amount minimum(card.minStock);
  order = minimum > stock ? minimum - stock : kit::Amount();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!NextCard()) return 0;
  const StockItem& card = skrt.rec;
  return Kayit::Send(h, card.code, card.name, card.unitName, card.minStock, order) ? 1 : 0;
}

// ---------------------------------------------------------------- spreadsheet

// Title row: strings 4 to 8, one over each cell.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 5, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextCard()) return kit::kSheetEnd;
  return kit::CardFiguresRow(h, skrt.rec, {skrt.rec.minStock, order});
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
    .name = "invorders",
    .files = kFiles,
    .sheetColumns = 5,
    .cardLibrary = kit::kItemCardLibrary,
    .cardExport = kit::kItemTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
