// invbyitem: "Mal Bazında Stok Hareketleri", the movement lines of the stock
// cards in a date window. For every stock card that passes the code or name
// range and the special codes (and, under "Hareketsiz", has a line in the
// window): a head line with the card's code, name and unit, one line per
// movement line taken (the current account of its slip, the line's date,
// price, the main-unit quantity in or out, the amount as a purchase or a
// sale), and the card's four sums. The page footer carries the running
// grand sums.
//
// The card's lines are walked on SHAR key 1 {item id, date}, within the
// window or outside it. A line is taken when its slip's type is ticked
// ("Fis%d") and the slip's own or receiving warehouse is selected; whether
// the slip is an invoice is not tested, an invoice's type counting as the
// delivery-note type of the same number. A line whose slip is missing
// counts as one of a zero-filled slip; a slip without account, or whose
// account is missing, shows empty account texts.
#include "datafiles/records.h"
#include "reportkit/groupsteps.h"
#include "reportkit/report.h"
#include "invbyitem_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, Money, Money, Money, Money>;
using Tanim = kit::Section<"Tanim", Text, Text, Text>;
using Kayit = kit::Section<"Kayit", Text, Text, kit::Date, Money, Money, Money, Money, Money>;
using Toplam = kit::Section<"Toplam", Money, Money, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockLine> shar("SHAR");
kit::File<StockSlip> sfis("SFIS");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&skrt, &shar, &sfis, &ckrt};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
std::int16_t withoutMovement = 1;  // "Hareketsiz": leave out cards without a line in the window
kit::StockWindow window;
std::int16_t slipTypes[kit::kStockSlipTypeCount] = {};
kit::Warehouses warehouses;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const movementRuleKey = &params[params.Add(kit::FlagParam("Hareketsiz", &withoutMovement, 1))];
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];
kit::Param* const slipTypeKeys = &params[params.Add(kit::StockSlipTypeParam(slipTypes))];

// ---------------------------------------------------------------- scans

bool CardHasMovement() { return !withoutMovement || kit::StockCardHasMovement(skrt.rec, shar, window); }
kit::CardWalk cards(skrt, kit::kStockCards, range, CardHasMovement);

kit::DateRangeWalk lines(shar, kit::kStockLinesByItem);

// Reads the line's slip; true when the line is taken.
bool LineTaken() {
  kit::ReadById(sfis, shar.rec.slipId);
  return kit::IsFlagSet(slipTypes, kit::kStockSlipTypeCount, sfis.rec.slipType) &&
         kit::IsWarehouseSelected(warehouses, sfis.rec, kit::WarehouseTest::WithTarget);
}

// The taken lines of the current card, one per call.
kit::Scan lineScan;
std::int16_t lineMore = 0;

std::int16_t NextLine() {
  KIT_SCAN_BEGIN(lineScan);
  for (lineMore = lines.First(std::uint32_t(skrt.rec.id), window.from, window.to, window.exclude); lineMore;
       lineMore = lines.Next())
    if (LineTaken()) KIT_YIELD(lineScan);
  KIT_SCAN_END(lineScan);
}

// ---------------------------------------------------------------- steps

kit::GroupSteps steps([] { return cards.Next(); }, NextLine, lineScan);
kit::StockMoveValues line, cardSums, grandSums;

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndJanuary);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  cards.Restart();
  steps.Restart();
  cardSums = grandSums = kit::StockMoveValues{};
  return true;
}

// One step of the report: the head of the next card, a line of the current
// one, or the close of the current one.
using Step = kit::GroupStep;

Step NextStep() {
  const Step step = steps.Next();
  if (step == Step::Head) cardSums = kit::StockMoveValues{};
  if (step == Step::Line) {
    line = kit::StockMoveValues::Of(skrt.rec, shar.rec, sfis.rec.slipType);
    if (sfis.rec.accountId) kit::ReadById(ckrt, sfis.rec.accountId);
    else ckrt.rec = PartyAccount{};
  }
  return step;
}

// A refused line adds to no sum.
std::int16_t NextSection(ReportHandle h) {
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Head:
      return Tanim::Send(h, skrt.rec.code, skrt.rec.name, skrt.rec.unitName) ? 1 : 0;
    case Step::Line:
      if (!Kayit::Send(h, ckrt.rec.code, ckrt.rec.name, shar.rec.date, shar.rec.unitPrice, line.in, line.out,
                       line.purchase, line.sales))
        return 0;
      cardSums += line;
      grandSums += line;
      return 1;
    case Step::Close:
      return Toplam::Send(h, cardSums.in, cardSums.out, cardSums.purchase, cardSums.sales) ? 1 : 0;
  }
  return 0;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), grandSums.in, grandSums.out, grandSums.purchase, grandSums.sales);
}

// ---------------------------------------------------------------- spreadsheet

// Title row: strings 4 to 10, one title over each of the seven cells.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 7, false); }

// A card row (code in the first cell, name in the fourth, unit in the
// sixth), a row per line, and after the card's lines the running grand sums.
kit::SheetResult SheetStep(ReportHandle h) {
  char row[1000], cells[80];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Head:
      wsprintf(row, "%s\t\t\t%s\t\t%s\t", skrt.rec.code, skrt.rec.name, skrt.rec.unitName);
      return kit::SheetRow(h, row);
    case Step::Line: {
      char date[24];
      wsprintf(row, "%s\t%s\t%s\t%s", ckrt.rec.code, ckrt.rec.name, kit::DateCell(shar.rec.date, date),
               kit::StockMoveCells(line, cells));
      kit::SheetResult r = kit::SheetRow(h, row);
      if (r == kit::kSheetMore) grandSums += line;
      return r;
    }
    case Step::Close:
      wsprintf(row, "\t\t\t%s", kit::StockMoveCells(grandSums, cells));
      return kit::SheetRow(h, row);
  }
  return kit::kSheetEnd;
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons, the window, the movement rule, the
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
                                 {kit::ControlKind::RadioPair, IDC_NOT_LISTED, movementRuleKey, IDC_LISTED},  // "Listelenmesin" = 1
                                 {kit::ControlKind::List, IDC_SLIP_TYPES, slipTypeKeys, kit::kStockSlipTypeStrings}});
}

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kItemCardSearch, Controls());
}

const kit::ModuleDef kDef = {
    .name = "invbyitem",
    .files = kFiles,
    .sheetColumns = 7,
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
