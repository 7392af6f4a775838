// invslips: "Stok Fişleri Listesi", the delivery notes and stock slips of a
// date window in date order, one line per slip: type, number, document
// number, slip special code, date, the current account's code and title and
// the slip's grand total. The page footer carries the running total of the
// grand totals listed.
//
// The slips are walked on SFIS key 2 {isInvoice, date, slipType} over the
// delivery notes and stock slips only, within the window or outside it
// (then a slip dated on either end is not listed); slips of one day come in
// order of slip type. A slip is taken when its type is ticked ("Fis%d"),
// its special code passes "FisOzelKod", its own warehouse is selected, and
// its current account passes the code or title range and the special
// codes. A slip without account, or whose account is missing, has an empty
// code and title, which a range with both bounds leaves out.
//
// The grand total is lines less line discounts, plus the expense, less the
// slip discount, plus the VAT of the lines after the slip discount; the
// prices of the retail types 1 and 6 are brought out of their VAT first.
#include "datafiles/records.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "invslips_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"
#include "stock/stockslips.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, Money>;
using Kayit = kit::Section<"Kayit", Text, Money, Text, Text, kit::Date, Text, Text, Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &sfis, &shar};

// Spreadsheet titles: "İrsaliye Fiş Türü", "İrsaliye Tarihi", "İrsaliye Fiş
// No", "Cari Ünvan", "Fiş Toplamı".
constexpr int kSheetTitles = 70;

// ---------------------------------------------------------------- parameters

kit::CardRange accounts;  // the account filters of the slips
kit::StockWindow window;
kit::StockSlipSelection slipSelection;
kit::Warehouses warehouses;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(accounts, out); });
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];
kit::Param* const slipKeys = &params[params.Add([](kit::Param* out) { kit::StockSlipSelectionParams(slipSelection, out); })];

kit::StockSlipTypeNames typeNames;

// ---------------------------------------------------------------- scan

// SFIS key 2 {isInvoice, date, slipType}: the delivery notes and stock
// slips (isInvoice 0) by date, then type.
constexpr kit::DateKey kSlipsByDate{2, 4, 2, 12, 2};
kit::DateRangeWalk slipWalk(sfis, kSlipsByDate);

// Reads the slip's account; true when the slip is taken.
bool SlipTaken() {
  if (!slipSelection.Takes(sfis.rec, warehouses)) return false;
  if (sfis.rec.accountId) kit::ReadById(ckrt, sfis.rec.accountId);
  else ckrt.rec = PartyAccount{};
  return kit::MatchAccount(accounts, ckrt.rec) != 0;
}

kit::Scan slipScan;
std::int16_t slipMore = 0;

std::int16_t NextSlip() {
  KIT_SCAN_BEGIN(slipScan);
  for (slipMore = slipWalk.First(0, window.from, window.to, window.exclude); slipMore; slipMore = slipWalk.Next())
    if (SlipTaken()) KIT_YIELD(slipScan);
  KIT_SCAN_END(slipScan);
}

// ---------------------------------------------------------------- steps

kit::Amount slipTotal;  // of the current slip
kit::Amount total;      // of the slips listed so far

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndJanuary);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  typeNames.Load(kit::kStockSlipTypeStrings);
  slipScan.Restart();
  total = kit::Zero();
  return true;
}

// The next slip with its grand total.
bool NextListed() {
  if (!NextSlip()) return false;
  kit::SlipNetTotal(sfis.rec, shar, kit::Zero(), slipTotal.raw());
  return true;
}

// A refused slip adds nothing to the total.
std::int16_t NextSection(ReportHandle h) {
  if (!NextListed()) return 0;
  const StockSlip& s = sfis.rec;
  if (!Kayit::Send(h, typeNames[s.slipType], kit::SlipNumberAmount(s.slipNo), s.documentNo, s.specialCode, s.date,
                   ckrt.rec.code, ckrt.rec.name, slipTotal))
    return 0;
  total += slipTotal;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), total); }

// ---------------------------------------------------------------- spreadsheet

// The title row names the date first and the type third; the cells follow
// the titles: date, number, type name, account title, grand total.
std::int16_t SheetTitle(ReportHandle h) {
  return kit::SendTitleRow(h, {kSheetTitles + 1, kSheetTitles + 2, kSheetTitles, kSheetTitles + 3, kSheetTitles + 4},
                           true);
}

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextListed()) return kit::kSheetEnd;
  const StockSlip& s = sfis.rec;
  char row[1000], date[24], number[12], amount[20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", kit::DateCell(s.date, date), kit::SlipNumberText(s.slipNo, number),
           typeNames[s.slipType], ckrt.rec.name, kit::AmountCell(slipTotal, amount));
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

// The account range with its "?" buttons, the window, the slip pattern, the
// slip-type list and the warehouse list.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
// Without the warehouse file the set-up stops at the list: the range
// keeps every control enabled and the date edits get no "CAL".
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock, kit::WarehouseList::WithoutFile::SetUpStops);

std::vector<kit::Control> Controls() {
  return kit::CardRangeControls(&params[kRange], kIds,
                                {{kit::ControlKind::DateEdit, IDC_DATE_FROM, &windowKeys[0]},
                                 {kit::ControlKind::DateEdit, IDC_DATE_TO, &windowKeys[1]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &windowKeys[2]},
                                 {kit::ControlKind::Edit, IDC_SLIP_CODE, &slipKeys[0]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_SLIP_CODE, &slipKeys[1]},
                                 {kit::ControlKind::List, IDC_SLIP_TYPES, &slipKeys[2], kit::kStockSlipTypeStrings}});
}

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kPartyCardSearch, Controls());
}

const kit::ModuleDef kDef = {
    .name = "invslips",
    .files = kFiles,
    .sheetColumns = 5,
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
