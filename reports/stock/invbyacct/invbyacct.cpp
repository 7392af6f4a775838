// invbyacct: "Cari Bazında Stok Hareketleri", the stock movement lines of
// the current accounts' delivery notes and stock slips in a date window.
// For every account card that passes the code or title range and the
// special codes (and, under "Hareketsiz", has a delivery note or stock slip
// in the window): a head line with the account's code and title, one line
// per movement line of its taken slips (item, slip date, unit, price, the
// main-unit quantity in or out, the amount as a purchase or a sale), and
// the account's four sums. The page footer carries the running grand sums.
//
// The account's slips are walked on SFIS key 4 {account id, date}, within
// the window or outside it; invoices are passed over, and a slip is taken
// when its type is ticked ("Fis%d"), its special code passes "FisOzelKod"
// and its own warehouse is selected. The lines of a taken slip follow one
// another on SHAR key 0 (the slip's id). A line's item is read by its id;
// a line whose item is missing shows empty item texts.
#include "datafiles/records.h"
#include "reportkit/groupsteps.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "invbyacct_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, Money, Money, Money, Money>;
using Tanim = kit::Section<"Tanim", Text, Text>;
using Kayit = kit::Section<"Kayit", Text, Text, kit::Date, Text, Money, Money, Money, Money, Money>;
using Toplam = kit::Section<"Toplam", Money, Money, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockLine> shar("SHAR");
kit::File<StockSlip> sfis("SFIS");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&skrt, &shar, &sfis, &ckrt};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
std::int16_t withoutMovement = 1;  // "Hareketsiz": leave out accounts without a slip in the window
kit::StockWindow window;
char slipCode[10] = {};            // "FisOzelKod"
std::int16_t excludeSlipCode = 0;  // "FisOzelKodHaric"
std::int16_t slipTypes[kit::kStockSlipTypeCount] = {};
kit::Warehouses warehouses;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const movementRuleKey = &params[params.Add(kit::FlagParam("Hareketsiz", &withoutMovement, 1))];
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];
const int kSlipCode = params.Add(kit::TextParam("FisOzelKod", slipCode, std::int16_t(sizeof slipCode), true));
const int kExcludeSlipCode = params.Add(kit::FlagParam("FisOzelKodHaric", &excludeSlipCode, 0));
const int kSlipTypes = params.Add(kit::StockSlipTypeParam(slipTypes));

// ---------------------------------------------------------------- scans

kit::DateRangeWalk slips(sfis, kit::kStockSlipsByAccount);
kit::SlipLineWalk lines(shar);

// Under "Hareketsiz" an account needs a delivery note or stock slip in the
// window (outside it when the window is excluded); invoices never count.
bool AccountHasMovement() {
  if (!withoutMovement) return true;
  for (std::int16_t more = slips.First(std::uint32_t(ckrt.rec.id), window.from, window.to, window.exclude); more;
       more = slips.Next())
    if (!sfis.rec.isInvoice) return true;
  return false;
}
kit::CardWalk accounts(ckrt, kit::kPartyCards, range, AccountHasMovement);

bool SlipTaken() {
  const StockSlip& s = sfis.rec;
  return !s.isInvoice && kit::IsFlagSet(slipTypes, kit::kStockSlipTypeCount, s.slipType) &&
         kit::MatchPattern(slipCode, excludeSlipCode, s.specialCode) &&
         kit::IsWarehouseSelected(warehouses, s, kit::WarehouseTest::Own);
}

// The lines of the current account's taken slips, one per call.
kit::Scan lineScan;
std::int16_t slipMore = 0, lineMore = 0;

std::int16_t NextLine() {
  KIT_SCAN_BEGIN(lineScan);
  for (slipMore = slips.First(std::uint32_t(ckrt.rec.id), window.from, window.to, window.exclude); slipMore;
       slipMore = slips.Next()) {
    if (!SlipTaken()) continue;
    for (lineMore = lines.First(std::uint32_t(sfis.rec.id)); lineMore; lineMore = lines.Next()) KIT_YIELD(lineScan);
  }
  KIT_SCAN_END(lineScan);
}

// ---------------------------------------------------------------- steps

kit::GroupSteps steps([] { return accounts.Next(); }, NextLine, lineScan);
kit::StockMoveValues line, accountSums, grandSums;

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndDecember);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  accounts.Restart();
  steps.Restart();
  accountSums = grandSums = kit::StockMoveValues{};
  return true;
}

// One step of the report: the head of the next account, a line of the
// current one, or the close of the current one.
using Step = kit::GroupStep;

Step NextStep() {
  const Step step = steps.Next();
  if (step == Step::Head) accountSums = kit::StockMoveValues{};
  if (step == Step::Line) {
    kit::ReadById(skrt, shar.rec.itemId);
    line = kit::StockMoveValues::Of(skrt.rec, shar.rec, sfis.rec.slipType);
  }
  return step;
}

// A refused line adds to no sum.
std::int16_t NextSection(ReportHandle h) {
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Head:
      return Tanim::Send(h, ckrt.rec.code, ckrt.rec.name) ? 1 : 0;
    case Step::Line: {
      const StockItem& item = skrt.rec;
      if (!Kayit::Send(h, item.code, item.name, sfis.rec.date, item.unitName, shar.rec.unitPrice, line.in, line.out,
                       line.purchase, line.sales))
        return 0;
      accountSums += line;
      grandSums += line;
      return 1;
    }
    case Step::Close:
      return Toplam::Send(h, accountSums.in, accountSums.out, accountSums.purchase, accountSums.sales) ? 1 : 0;
  }
  return 0;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), grandSums.in, grandSums.out, grandSums.purchase, grandSums.sales);
}

// ---------------------------------------------------------------- spreadsheet

// Title row: strings 4 to 11. The line cells follow the titles: code, name,
// unit, date, then in, out, purchase and sales.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 8, false); }

// An account row (code in the second cell, title in the fourth), a row per
// line, and after the account's lines the running grand sums.
kit::SheetResult SheetStep(ReportHandle h) {
  char row[1000], cells[80];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Head:
      wsprintf(row, "\t%s\t\t%s\t\t\t\t", ckrt.rec.code, ckrt.rec.name);
      return kit::SheetRow(h, row);
    case Step::Line: {
      char date[24];
      const StockItem& item = skrt.rec;
      wsprintf(row, "%s\t%s\t%s\t%s\t%s", item.code, item.name, item.unitName, kit::DateCell(sfis.rec.date, date),
               kit::StockMoveCells(line, cells));
      kit::SheetResult r = kit::SheetRow(h, row);
      if (r == kit::kSheetMore) grandSums += line;
      return r;
    }
    case Step::Close:
      wsprintf(row, "\t\t\t\t%s", kit::StockMoveCells(grandSums, cells));
      return kit::SheetRow(h, row);
  }
  return kit::kSheetEnd;
}

// ---------------------------------------------------------------- dialog

// The account range with its "?" buttons, the window, the slip pattern, the
// slip-type list, the movement rule and the warehouse list.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
// Without the warehouse file the set-up stops at the list: the range
// keeps every control enabled and the date edits get no "CAL".
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock, kit::WarehouseList::WithoutFile::SetUpStops);

std::vector<kit::Control> Controls() {
  const kit::Param* slip = &params[kSlipCode];  // "FisOzelKod", "FisOzelKodHaric", "Fis%d"
  return kit::CardRangeControls(&params[kRange], kIds,
                                {{kit::ControlKind::RadioPair, IDC_NOT_LISTED, movementRuleKey, IDC_LISTED},  // "Listelenmesin" = 1
                                 {kit::ControlKind::DateEdit, IDC_DATE_FROM, &windowKeys[0]},
                                 {kit::ControlKind::DateEdit, IDC_DATE_TO, &windowKeys[1]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &windowKeys[2]},
                                 {kit::ControlKind::Edit, IDC_SLIP_CODE, &slip[0]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_SLIP_CODE, &slip[1]},
                                 {kit::ControlKind::List, IDC_SLIP_TYPES, &slip[2], kit::kStockSlipTypeStrings}});
}

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kPartyCardSearch, Controls());
}

const kit::ModuleDef kDef = {
    .name = "invbyacct",
    .files = kFiles,
    .sheetColumns = 8,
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
