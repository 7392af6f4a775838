// invmonthly: "Stok Aylık Satış Durumu Raporu", the net sales of one year
// month by month. For every stock card that passes the code or name range
// and the special codes: a head line with the card's code, name and unit,
// thirteen lines ("Devir" and the twelve months, each with the net sales
// quantity and amount) and an unnamed line with the card's sums.
//
// A month's line holds the card's lines dated in that month of the year
// "HareketYili" (SHAR key 1 from day 1 of the month, while the month and
// the year are not past it): sales delivery notes (types 0 and 1) less
// sales return notes (6 and 7) of the selected warehouses, by the slip's
// own warehouse. Invoices and every other slip type count nothing. The
// amount is quantity x price as stored, less the line's cascaded discounts;
// the quantity is in the card's main unit. "Devir" is month 0 of the year,
// which no stored date carries, so it holds zero. "Hareketsiz" is kept for
// the dialog and changes nothing: every card is listed.
//
// The spreadsheet has one title row and a row per card: name, unit, code,
// the quantities of the twelve months with their sum formula, the amounts
// likewise; "Devir" and the sums line are not written.
#include "datafiles/records.h"
#include "reportkit/monthly.h"
#include "reportkit/report.h"
#include "invmonthly_ids.h"
#include "stock/stock.h"
#include "stock/stocksales.h"
#include "txtutil.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Tanim = kit::Section<"Tanim", Text, Text, Text>;
using Kayit = kit::Section<"Kayit", Text, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
std::int16_t withoutMovement = 1;  // "Hareketsiz": stored by the dialog, not applied
std::int16_t year = 0;             // "HareketYili"; default the year of today
kit::Warehouses warehouses;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kMovementParam = params.Add(kit::FlagParam("Hareketsiz", &withoutMovement, 1));
const int kYearParam = params.Add(kit::YearParam(&year));

// Row names: strings 120 to 132, "Devir" and the twelve months.
constexpr int kRows = 13;
constexpr int kFirstRowName = 120;
char rowNames[kRows][50];

// ---------------------------------------------------------------- steps

kit::CardWalk cards(skrt, kit::kStockCards, range);

// Run state between host calls.
bool nextCard = true;
int rowIndex = 0;
kit::DeliverySales cardSums;
int sheetRow = 0;

// The net sales of month m (0..12) of the year for the current card.
kit::DeliverySales MonthSales(int month) {
  kit::DeliverySales sums;
  const date4 from{1, std::uint8_t(month), year};
  const date4 to{255, std::uint8_t(month), year};
  kit::AddDeliverySales(skrt.rec, sfis, shar, from, to, warehouses, sums);
  return sums;
}

bool Start() {
  params[kYearParam].def = kit::Today().year;
  kit::ReadParams(params);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  for (int i = 0; i < kRows; ++i)
    LoadString(kit::Instance(), UINT(kFirstRowName + i), rowNames[i], int(sizeof rowNames[i]));
  cards.Restart();
  nextCard = true;
  rowIndex = 0;
  cardSums = kit::DeliverySales{};
  sheetRow = 1;
  return true;
}

// One section per call: the head of the next card, one of its thirteen
// lines, or its sums. The sums grow once a line was accepted.
std::int16_t NextSection(ReportHandle h) {
  const StockItem& card = skrt.rec;
  if (nextCard) {
    if (!cards.Next()) return 0;
    nextCard = false;
    rowIndex = 0;
    return Tanim::Send(h, card.code, card.name, card.unitName) ? 1 : 0;
  }
  if (rowIndex < kRows) {
    const kit::DeliverySales month = MonthSales(rowIndex);
    if (!Kayit::Send(h, rowNames[rowIndex], month.quantity, month.amount)) return 0;
    cardSums.quantity += month.quantity;
    cardSums.amount += month.amount;
    ++rowIndex;
    return 1;
  }
  if (!Kayit::Send(h, "", cardSums.quantity, cardSums.amount)) return 0;
  cardSums = kit::DeliverySales{};
  nextCard = true;
  return 1;
}

// ---------------------------------------------------------------- spreadsheet

// "Miktar Toplamları" over column D, "Tutar Toplamları" over column Q.
std::int16_t SheetTitle(ReportHandle h) {
  char quantities[50], amounts[50], row[200];
  LoadString(kit::Instance(), 506, quantities, int(sizeof quantities));
  LoadString(kit::Instance(), 507, amounts, int(sizeof amounts));
  wsprintf(row, "\t\t\t%s\t\t\t\t\t\t\t\t\t\t\t\t\t%s", quantities, amounts);
  ++sheetRow;
  return kit::SendRow(h, row);
}

// Columns: A name, B unit, C code, D..O the quantities of January to
// December, P their sum, Q..AB the amounts, AC their sum.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const StockItem& card = skrt.rec;
  kit::DeliverySales months[12];
  for (int m = 1; m <= 12; ++m) months[m - 1] = MonthSales(m);
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t", card.name, card.unitName, card.code);
  for (const kit::DeliverySales& s : months) kit::AppendSheetAmount(row, s.quantity);
  kit::AppendSheetSum(row, 4, 15, sheetRow, true);
  for (const kit::DeliverySales& s : months) kit::AppendSheetAmount(row, s.amount);
  kit::AppendSheetSum(row, 17, 28, sheetRow, false);
  TxtAdjustSheetLine(row);
  ++sheetRow;
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons, the movement radios, the year and
// the warehouse list.
constexpr int kYearEdit = IDC_MOVEMENT_YEAR;
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock);

void OnInit(HWND dialog, LPARAM creation) {
  kit::ShowYear(dialog, kYearEdit, year);
  warehouseList.Init(dialog, creation);
}

void OnOk(HWND dialog) {
  year = kit::ReadYear(dialog, kYearEdit);
  warehouseList.Ok(dialog);
}

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog(
      {.ids = kIds,
       .params = params.data(),
       .paramCount = params.size(),
       .library = kit::kItemCardLibrary,
       .searchExport = kit::kItemSearchExport,
       .onInit = OnInit,
       .onOk = OnOk},
      kit::CardRangeControls(&params[kRange], kIds, {{kit::ControlKind::RadioPair, IDC_NOT_LISTED, &params[kMovementParam], IDC_LISTED}}));
  return dialog.def();
}

// A missing "HareketYili" shows the year of today.
SHORT DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    date4 today{};
    CalToday(&today);
    params[kYearParam].def = today.year;
  }
  return kit::RunDialog(Dialog(), dialog, message, wParam, lParam);
}

const kit::ModuleDef kDef = {
    .name = "invmonthly",
    .files = kFiles,
    .sheetColumns = 29,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialog = DialogProc,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
