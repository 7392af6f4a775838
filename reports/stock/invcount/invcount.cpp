// invcount: "Stok Envanter", every stock card that passes the code or name
// range and the special codes with two quantities over the selected
// warehouses ("Ambar%d" by warehouse number; no key selects none, warehouse
// 0 selects all and is then asked alone):
//   "Fiili Stok"  = stock on hand + received on consignment
//   "Gerçek Stok" = stock on hand + given on consignment - received
// Without a date window and its exclusion (both date texts empty,
// "TarihHaric" 0) the three quantities are the stock card library's stored
// totals (ITEMCARD "StokExtra", kinds 1, 2 and 3); otherwise they are the
// sums of the card's movement lines in the window ("BasTarih" ..
// "BitTarih", an empty bound 1/1/1900 or 31/12/2050), or outside it, of
// the delivery notes and stock slips whose own or receiving warehouse is
// selected. The spreadsheet takes the same quantities, and its cells stand
// under their titles: "Fiili Stok", then "Gerçek Stok".
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invcount_ids.h"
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
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::StockWindow window;
kit::Warehouses warehouses;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];

// ---------------------------------------------------------------- report

kit::CardWalk cards(skrt, kit::kStockCards, range);
bool fromLibrary = true;  // the stored totals, not the movement lines
kit::Amount actual, real;  // "Fiili Stok", "Gerçek Stok" of the current card

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndDecember);
  fromLibrary = !window.exclude && !window.dateFrom[0] && !window.dateTo[0];
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  cards.Restart();
  return true;
}

// The next card and its two quantities; false when no card is left.
bool NextCard() {
  if (!cards.Next()) return false;
  const StockItem& card = skrt.rec;
  kit::Amount stock, received, given;
  if (fromLibrary) {
    stock = kit::ItemCardTotal(card.id, kit::ItemTotal::StockOnHand, warehouses);
    received = kit::ItemCardTotal(card.id, kit::ItemTotal::ConsignmentReceived, warehouses);
    given = kit::ItemCardTotal(card.id, kit::ItemTotal::ConsignmentGiven, warehouses);
  } else {
    kit::StockTotals t;
    kit::SumItemMovements(card, sfis, shar, t, kit::Zero(), window, warehouses);
    stock = t.balance;
    received = t.consignmentPurchases;
    given = t.consignmentSales;
  }
  actual = stock + received;
  real = stock + given - received;
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!NextCard()) return 0;
  return Kayit::Send(h, skrt.rec.code, skrt.rec.name, skrt.rec.unitName, actual, real) ? 1 : 0;
}

// ---------------------------------------------------------------- spreadsheet

// "Stok Kodu", "Stok Cinsi", "Birimi", "Fiili Stok", "Gerçek Stok".
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {4, 5, 8, 6, 7}, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextCard()) return kit::kSheetEnd;
  return kit::CardFiguresRow(h, skrt.rec, {actual, real});
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons, the window and the warehouse list.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock);

std::vector<kit::Control> Controls() {
  return kit::CardRangeControls(&params[kRange], kIds,
                                {{kit::ControlKind::DateEdit, IDC_DATE_FROM, &windowKeys[0]},
                                 {kit::ControlKind::DateEdit, IDC_DATE_TO, &windowKeys[1]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &windowKeys[2]}});
}

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kItemCardSearch, Controls());
}

const kit::ModuleDef kDef = {
    .name = "invcount",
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
