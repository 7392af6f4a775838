// invmoves: "Stok Hareketleri Raporu", the delivery notes and stock slips
// slip by slip with their movement lines. The slips are walked in order of
// slip type, then slip number (SFIS key 1), from the first delivery note to
// the first invoice; a slip is taken when its special code passes
// "FisOzelKod", its type is ticked ("Fis%d"), its date lies in the window
// (outside it when the window is excluded: a slip dated on either end is
// then not listed) and its own warehouse is selected. Every taken slip gets
// a head line (date, number, type, current account), followed by those of
// its lines whose item passes the code or name range and the special codes:
// item code, name, main unit, the quantity in the main unit and the net
// amount (quantity x price less the line discounts, as stored). The page
// footer carries the running total of the amounts listed.
//
// A line whose item is missing shows empty item texts; a slip without
// account, or whose account is missing, shows an empty account name.
#include <cstring>

#include "datafiles/records.h"
#include "reportkit/groupsteps.h"
#include "reportkit/report.h"
#include "invmoves_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"
#include "stock/stockslips.h"
#include "stock/warehousedialog.h"
#include "txtutil.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, Money>;
using Tanim = kit::Section<"Tanim", kit::Date, Money, Text, Text>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Money, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockLine> shar("SHAR");
kit::File<StockSlip> sfis("SFIS");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&skrt, &shar, &sfis, &ckrt};

// ---------------------------------------------------------------- parameters

kit::CardRange items;  // the item filters of the lines
kit::StockWindow window;
kit::StockSlipSelection slipSelection;
kit::Warehouses warehouses;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(items, out); });
kit::Param* const windowKeys = &params[params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); })];
kit::Param* const slipKeys = &params[params.Add([](kit::Param* out) { kit::StockSlipSelectionParams(slipSelection, out); })];

kit::StockSlipTypeNames typeNames;

// ---------------------------------------------------------------- scans

// SFIS key 1 {isInvoice, slipType, slipNo}: the delivery notes and stock
// slips come first, by type and number.
kit::Scan slipScan;
std::int16_t slipStatus = 0;
unsigned char slipKey[8] = {};

bool SlipTaken() {
  const StockSlip& s = sfis.rec;
  return slipSelection.Takes(s, warehouses) && kit::MatchDateRange(s.date, window.from, window.to, window.exclude);
}

std::int16_t NextSlip() {
  KIT_SCAN_BEGIN(slipScan);
  std::memset(slipKey, 0, sizeof slipKey);
  for (slipStatus = sfis.GreaterOrEqual(1, slipKey); slipStatus == 0 && !sfis.rec.isInvoice;
       slipStatus = sfis.Next(1, slipKey))
    if (SlipTaken()) KIT_YIELD(slipScan);
  KIT_SCAN_END(slipScan);
}

// Reads the line's item; true when the item passes the item filters.
bool LineTaken() {
  kit::ReadById(skrt, shar.rec.itemId);
  const StockItem& item = skrt.rec;
  const kit::CardRange& r = items;
  return kit::MatchCodeOrTitleRange(item.code, item.name, r.excludeCode, r.excludeTitle, r.byCode, r.codeFrom,
                                    r.codeTo, r.titleFrom, r.titleTo) &&
         kit::MatchSpecialCodes(r.special1, r.special2, r.excludeSpecial1, r.excludeSpecial2, item.specialCode1,
                                item.specialCode2);
}

// The taken lines of the current slip (SHAR key 0), one per call.
kit::SlipLineWalk lines(shar);
kit::Scan lineScan;
std::int16_t lineMore = 0;

std::int16_t NextLine() {
  KIT_SCAN_BEGIN(lineScan);
  for (lineMore = lines.First(std::uint32_t(sfis.rec.id)); lineMore; lineMore = lines.Next())
    if (LineTaken()) KIT_YIELD(lineScan);
  KIT_SCAN_END(lineScan);
}

// ---------------------------------------------------------------- steps

kit::GroupSteps steps(NextSlip, NextLine, lineScan);
kit::Amount quantity, amount;  // of the current line
kit::Amount total;             // of the amounts listed so far

bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndJanuary);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  typeNames.Load(kit::kStockSlipTypeStrings);
  slipScan.Restart();
  steps.Restart();
  total = kit::Zero();
  return true;
}

// One step of the report: the head of the next slip, a line of the current
// one, or the end of the current one's lines (Close, a step that shows
// nothing).
using Step = kit::GroupStep;

Step NextStep() {
  const Step step = steps.Next();
  if (step == Step::Head) {
    if (sfis.rec.accountId) kit::ReadById(ckrt, sfis.rec.accountId);
    else ckrt.rec = PartyAccount{};
  }
  if (step == Step::Line) {
    quantity = kit::ToMainUnit(skrt.rec, shar.rec);
    amount = kit::StockLineAmount(shar.rec, sfis.rec.slipType, false);
  }
  return step;
}

// A refused line adds nothing to the total.
std::int16_t NextSection(ReportHandle h) {
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Head:
      return Tanim::Send(h, sfis.rec.date, kit::SlipNumberAmount(sfis.rec.slipNo), typeNames[sfis.rec.slipType],
                         ckrt.rec.name)
                 ? 1
                 : 0;
    case Step::Line:
      if (!Kayit::Send(h, skrt.rec.code, skrt.rec.name, skrt.rec.unitName, quantity, amount)) return 0;
      total += amount;
      return 1;
    case Step::Close:
      return 1;
  }
  return 0;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), total); }

// ---------------------------------------------------------------- spreadsheet

// An amount cell as the sheet takes it.
const char* SheetAmount(const kit::Amount& a, char* out) {
  kit::AmountCell(a, out);
  TxtAdjustSheetAmount(out);
  return out;
}

// No title row. A slip row: date, number, type name, account name and an
// empty fifth cell; a line row: item code, name, unit, quantity and the
// running total of the amounts before this line.
kit::SheetResult SheetStep(ReportHandle h) {
  char row[1000];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Head: {
      char date[24], number[12];
      wsprintf(row, "%s\t%s\t%s\t%s\t", kit::DateCell(sfis.rec.date, date), kit::SlipNumberText(sfis.rec.slipNo, number),
               typeNames[sfis.rec.slipType], ckrt.rec.name);
      return kit::SheetRow(h, row);
    }
    case Step::Line: {
      char q[20], t[20];
      wsprintf(row, "%s\t%s\t%s\t%s\t%s", skrt.rec.code, skrt.rec.name, skrt.rec.unitName, SheetAmount(quantity, q),
               SheetAmount(total, t));
      kit::SheetResult r = kit::SheetRow(h, row);
      if (r == kit::kSheetMore) total += amount;
      return r;
    }
    case Step::Close:
      return kit::kSheetMore;
  }
  return kit::kSheetEnd;
}

// ---------------------------------------------------------------- dialog

// The item range with its "?" buttons, the window, the slip pattern, the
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
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kItemCardSearch, Controls());
}

const kit::ModuleDef kDef = {
    .name = "invmoves",
    .files = kFiles,
    .sheetColumns = 5,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
