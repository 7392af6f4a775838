// invconsign: "Stok Konsinye Durum Listesi". For every stock card that
// passes the code or name range and the special codes, one line with its
// code, name and unit and the net quantities received and given on
// consignment that the stock card library keeps for warehouse 0 (ITEMCARD
// "StokExtra" kinds 2 and 3). The warehouse keys are read and the dialog
// keeps them, but both quantities are always warehouse 0's.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invconsign_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Money, Money>;

// Only SKRT is read; SFIS and SHAR are opened with it.
kit::File<StockItem> skrt("SKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::Warehouses warehouses;  // read, not applied

kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

// ---------------------------------------------------------------- steps

kit::CardWalk cards(skrt, kit::kStockCards, range);

kit::Amount received, given;  // of the current card

bool Start() {
  kit::ReadParams(params);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  cards.Restart();
  return true;
}

// The next card with its two quantities; false at the end.
bool NextCard() {
  if (!cards.Next()) return false;
  received = kit::ItemCardTotal(skrt.rec.id, kit::ItemTotal::ConsignmentReceived, 0);
  given = kit::ItemCardTotal(skrt.rec.id, kit::ItemTotal::ConsignmentGiven, 0);
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!NextCard()) return 0;
  const StockItem& card = skrt.rec;
  return Kayit::Send(h, card.code, card.name, card.unitName, received, given) ? 1 : 0;
}

// ---------------------------------------------------------------- spreadsheet

// Strings 4, 5, 6, 8 and 7, each followed by a tab, so that "Konsinye
// Alınan" heads the received quantity and "Konsinye Verilen" the given one.
std::int16_t SheetTitle(ReportHandle h) {
  char row[300] = {};
  for (int id : {4, 5, 6, 8, 7}) {
    char title[50];
    LoadString(kit::Instance(), UINT(id), title, int(sizeof title));
    lstrcat(row, title);
    lstrcat(row, "\t");
  }
  return kit::SendRow(h, row);
}

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextCard()) return kit::kSheetEnd;
  return kit::CardFiguresRow(h, skrt.rec, {received, given});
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
    .name = "invconsign",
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
