// invvalue: "Stok Değer Raporu", every stock card that passes the code or
// name range and the special codes with its quantity on hand, unit cost and
// stock value under the valuation method "OrtalamaTur" (reportkit
// valuation.h), and the running value total on every page footer.
//
// Every card that passes the card filters gets a line, also when its three
// values are zero. The window methods count the lines of the date window
// ("BasTarih" .. "BitTarih", empty: 1/1/1900 .. 31/1/2050) or, under
// "TarihHaric", those outside it, of the selected warehouses ("Ambar%d" by
// warehouse number; no key selects no warehouse, warehouse 0 selects all).
// A method outside the ten values is not applied: its lines show zeros and
// the page header shows no method name.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invvalue_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/valuation.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date, Text>;
using Footer = kit::Footer<"", kit::Int, Money>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Money, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::StockWindow window;
std::int16_t method = 0;  // "OrtalamaTur"
kit::Warehouses warehouses;
kit::ValuationMethodNames methodNames;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];
const int kMethod = params.Add(kit::NumberParam("OrtalamaTur", &method, 0));

// ---------------------------------------------------------------- report

kit::CardWalk cards(skrt, kit::kStockCards, range);
const kit::ValuationBooks books{sfis, shar, window, warehouses};
kit::ItemValue value;
kit::Amount total;  // the values printed so far

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndJanuary);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  methodNames.Load(kit::kValuationMethodStrings);
  cards.Restart();
  total = kit::Amount();
  return true;
}

// The next card and its values; false when no card is left.
bool NextCard() {
  if (!cards.Next()) return false;
  value = kit::ValuateItem(method, skrt.rec, books);
  return true;
}

// A refused line adds nothing to the total.
std::int16_t NextSection(ReportHandle h) {
  if (!NextCard()) return 0;
  if (!Kayit::Send(h, skrt.rec.code, skrt.rec.name, skrt.rec.unitName, value.quantity, value.unitCost, value.value))
    return 0;
  total += value.value;
  return 1;
}

void SendHeader(ReportHandle h) { Header::Send(h, kit::CompanyLine(), kit::Today(), methodNames[method]); }

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), total); }

// ---------------------------------------------------------------- spreadsheet

// Strings 54 to 59, each followed by a tab.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 54, 6, true); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextCard()) return kit::kSheetEnd;
  return kit::CardFiguresRow(h, skrt.rec, {value.quantity, value.unitCost, value.value});
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons, the window, the method list and the
// warehouse list. The dialog handles no WM_DESTROY, so the "CAL" property
// stays on the two date edits.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
constexpr int kMethodList = IDC_VALUATION_METHOD;
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock);

// The ten method names in order; the entry of "OrtalamaTur" is selected (a
// value outside the list selects none).
void FillMethods(HWND dialog) {
  for (int k = 0; k < kit::kValuationMethodCount; ++k) {
    char name[64];
    LoadString(kit::Instance(), UINT(kit::kValuationMethodStrings + k), name, int(sizeof name));
    SendDlgItemMessage(dialog, kMethodList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendDlgItemMessage(dialog, kMethodList, CB_SETCURSEL, WPARAM(method), 0);
}

// The selected entry's index; without a selection the stored value stays.
void ReadMethod(HWND dialog) {
  LRESULT sel = SendDlgItemMessage(dialog, kMethodList, CB_GETCURSEL, 0, 0);
  if (sel >= 0 && sel < kit::kValuationMethodCount) method = std::int16_t(sel);
}

std::vector<kit::Control> Controls() {
  return kit::CardRangeControls(&params[kRange], kIds,
                                {{kit::ControlKind::DateEdit, IDC_DATE_FROM, &windowKeys[0]},
                                 {kit::ControlKind::DateEdit, IDC_DATE_TO, &windowKeys[1]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &windowKeys[2]}});
}

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({.ids = kIds,
                                      .params = params.data(),
                                      .paramCount = params.size(),
                                      .library = kit::kItemCardLibrary,
                                      .searchExport = kit::kItemSearchExport,
                                      .onInit =
                                          [](HWND d, LPARAM c) {
                                            FillMethods(d);
                                            warehouseList.Init(d, c);
                                          },
                                      .onOk =
                                          [](HWND d) {
                                            ReadMethod(d);
                                            warehouseList.Ok(d);
                                          },
                                      // No WM_DESTROY: the date edits keep "CAL".
                                      .removesCalendar = false},
                                     Controls());
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "invvalue",
    .files = kFiles,
    .sheetColumns = 6,
    .start = Start,
    .section = NextSection,
    .header = SendHeader,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
