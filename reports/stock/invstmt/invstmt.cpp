// invstmt: "Stok Ekstre", the statement of the stock cards. For every
// stock card that passes the code or name range and the special codes
// (and, under "Hareketsiz", has a line in the window): a head line with the
// card's code, name and unit, then its movement lines of the window in date
// order (SHAR key 1 {item id, date}; outside the window when it is
// excluded), each with its slip's type and current account, the quantity
// in the main unit, the net amount and the card's quantity balance after
// the line ("Kalan"). The balance starts from zero at every card: it is the
// movement of the window, not the stock on hand.
//
// A line is shown when its slip's date also passes the window and the
// slip's own or receiving warehouse is selected; the slip's type flags and
// whether it is an invoice are not tested. The net amount is quantity x
// price less the line discounts, the price of the retail types 1 and 6
// brought out of its VAT first. The balance moves by the slip type: up for
// the incoming types, down for the outgoing ones; a warehouse transfer
// takes the quantity off when its own warehouse is selected and adds it
// when its receiving warehouse is, so a transfer between two selected
// warehouses leaves the balance as it was. A line whose slip is missing
// counts as one of a zero-filled slip (dated 0/0/0); a slip without
// account, or whose account is missing, shows an empty account name.
//
// The "Fis%d" keys are read and not applied; the dialog does not write
// them.
#include "datafiles/records.h"
#include "reportkit/groupsteps.h"
#include "reportkit/report.h"
#include "invstmt_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Tanim = kit::Section<"Tanim", Text, Text, Text>;
using Kayit = kit::Section<"Kayit", kit::Date, Text, Text, Money, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar, &ckrt};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
std::int16_t withoutMovement = 1;  // "Hareketsiz": leave out cards without a line in the window
kit::StockWindow window;
std::int16_t slipTypes[kit::kStockSlipTypeCount] = {};  // "Fis%d": read, not applied
kit::Warehouses warehouses;

// The slip types come last: the dialog's table is every key before them.
kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const movementRuleKey = &params[params.Add(kit::FlagParam("Hareketsiz", &withoutMovement, 1))];
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];
const int kSlipTypes = params.Add(kit::StockSlipTypeParam(slipTypes));

kit::StockSlipTypeNames typeNames;

// ---------------------------------------------------------------- scans

bool CardHasMovement() { return !withoutMovement || kit::StockCardHasMovement(skrt.rec, shar, window); }
kit::CardWalk cards(skrt, kit::kStockCards, range, CardHasMovement);

// The current card's lines of the window, or outside it, one per call.
kit::DateRangeWalk lines(shar, kit::kStockLinesByItem);
kit::Scan lineScan;
std::int16_t lineMore = 0;

std::int16_t NextLine() {
  KIT_SCAN_BEGIN(lineScan);
  for (lineMore = lines.First(std::uint32_t(skrt.rec.id), window.from, window.to, window.exclude); lineMore;
       lineMore = lines.Next())
    KIT_YIELD(lineScan);
  KIT_SCAN_END(lineScan);
}

// ---------------------------------------------------------------- steps

kit::GroupSteps steps([] { return cards.Next(); }, NextLine, lineScan);
kit::Amount balance;            // of the current card, after its last line shown
kit::Amount quantity, amount;   // of the current line
kit::Amount balanceAfter;       // the balance once the current line is shown

// The balance after a line of `quantity` on `slip`.
kit::Amount BalanceAfter(const StockSlip& slip, const kit::Amount& q) {
  kit::Amount b = balance;
  switch (kit::DirectionOf(slip.slipType)) {
    case kit::StockDirection::In:
      b += q;
      break;
    case kit::StockDirection::Out:
      b -= q;
      break;
    case kit::StockDirection::None:
      if (slip.slipType == 15) {
        if (warehouses.Selected(slip.warehouseNo)) b -= q;
        if (warehouses.Selected(slip.targetWarehouseNo)) b += q;
      }
      break;
  }
  return b;
}

// Reads the line's slip and account and computes its figures; false when
// the line is not shown.
bool LineShown() {
  kit::ReadById(sfis, shar.rec.slipId);
  const StockSlip& slip = sfis.rec;
  if (!kit::MatchDateRange(slip.date, window.from, window.to, window.exclude) ||
      !kit::IsWarehouseSelected(warehouses, slip, kit::WarehouseTest::WithTarget))
    return false;
  amount = kit::StockLineAmount(shar.rec, slip.slipType, true);
  quantity = kit::ToMainUnit(skrt.rec, shar.rec);
  balanceAfter = BalanceAfter(slip, quantity);
  if (slip.accountId) kit::ReadById(ckrt, slip.accountId);
  else ckrt.rec = PartyAccount{};
  return true;
}

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndJanuary);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  typeNames.Load(kit::kStockSlipTypeStrings);
  cards.Restart();
  steps.Restart();
  balance = kit::Zero();
  return true;
}

// One step of the report: the head of the next card, a line shown, a line
// not shown, or the end of the current card's lines. The last two send
// nothing.
enum class Step { End, Head, Line, Dropped, CardDone };

Step NextStep() {
  switch (steps.Next()) {
    case kit::GroupStep::End:
      return Step::End;
    case kit::GroupStep::Head:
      balance = kit::Zero();
      return Step::Head;
    case kit::GroupStep::Line:
      return LineShown() ? Step::Line : Step::Dropped;
    case kit::GroupStep::Close:
      return Step::CardDone;
  }
  return Step::End;
}

const char* TypeName() { return typeNames[sfis.rec.slipType]; }

// A refused line leaves the balance as it was.
std::int16_t NextSection(ReportHandle h) {
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Head:
      return Tanim::Send(h, skrt.rec.code, skrt.rec.name, skrt.rec.unitName) ? 1 : 0;
    case Step::Line:
      if (!Kayit::Send(h, shar.rec.date, TypeName(), ckrt.rec.name, quantity, amount, balanceAfter)) return 0;
      balance = balanceAfter;
      return 1;
    case Step::Dropped:
    case Step::CardDone:
      return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- spreadsheet

// No title row. A card row (code, name and unit in the first, third and
// fifth of six cells), then a row per line shown.
kit::SheetResult SheetStep(ReportHandle h) {
  char row[1000];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Head:
      wsprintf(row, "%s\t\t%s\t\t%s\t", skrt.rec.code, skrt.rec.name, skrt.rec.unitName);
      return kit::SheetRow(h, row);
    case Step::Line: {
      char date[24], q[20], a[20], b[20];
      wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s", kit::DateCell(shar.rec.date, date), TypeName(), ckrt.rec.name,
               kit::AmountCell(quantity, q), kit::AmountCell(amount, a), kit::AmountCell(balanceAfter, b));
      kit::SheetResult r = kit::SheetRow(h, row);
      if (r == kit::kSheetMore) balance = balanceAfter;
      return r;
    }
    case Step::Dropped:
    case Step::CardDone:
      return kit::kSheetMore;
  }
  return kit::kSheetEnd;
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons, the order, the movement rule, the
// window and the warehouse list; no slip-type list.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
// Without the warehouse file the set-up stops at the list: the range
// keeps every control enabled and the date edits get no "CAL".
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock, kit::WarehouseList::WithoutFile::SetUpStops);

std::vector<kit::Control> Controls() {
  return kit::CardRangeControls(&params[kRange], kIds,
                                {{kit::ControlKind::RadioPair, IDC_NOT_LISTED, movementRuleKey, IDC_LISTED},  // "Listelenmesin" = 1
                                 {kit::ControlKind::DateEdit, IDC_DATE_FROM, &windowKeys[0]},
                                 {kit::ControlKind::DateEdit, IDC_DATE_TO, &windowKeys[1]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &windowKeys[2]}});
}

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), kSlipTypes, kit::kItemCardSearch, Controls());
}

const kit::ModuleDef kDef = {
    .name = "invstmt",
    .files = kFiles,
    .sheetColumns = 6,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
