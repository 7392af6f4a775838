// billunbilled: "Faturalanmamış İrsaliye Listesi", the delivery notes not yet
// invoiced: one line per note with its date, number, type, the title of its
// current account and its grand total. The page footer carries the running
// sum of the totals printed so far.
//
// The notes are walked on SFIS key 2 {isInvoice, date, slipType} from its
// first record: the delivery notes and stock slips by date and, within a
// date, by type, up to the first invoice (the invoices follow all the others
// in this key, so none is ever listed). There is no date bound: a note of
// any date is listed. A note is listed when, in this order:
//   - it is not billed, and its type is a delivery-note type 0..8 (stock
//     slips 9..16 and any type outside the set are not);
//   - its special code passes "FisOzelKod" / "FisOzelHaric";
//   - its own warehouse is selected (a warehouse without a key is; a number
//     of 50 or more only through "Merkez Ambar");
//   - its current account (read by accountId; an empty card when there is
//     none or it is missing) passes the code or title range and the two
//     special-code patterns.
// Its total is the slip's grand total from its lines (SlipNetTotal: retail
// prices for types 1 and 6, line and slip discounts, the VAT of each line
// on its share of the slip discount, the expense added without VAT).
#include <cstring>

#include "datafiles/records.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "billunbilled_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", Money, kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Date, Money, Text, Text, Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;              // of the note's current account
char slipCode[10] = {};            // "FisOzelKod"
std::int16_t excludeSlipCode = 0;  // "FisOzelHaric"
kit::Warehouses warehouses;        // "Ambar%d", read by STARTREPORT

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kSlipCode = params.Add(kit::TextParam("FisOzelKod", slipCode, std::int16_t(sizeof slipCode), true));
const int kExcludeSlipCode = params.Add(kit::FlagParam("FisOzelHaric", &excludeSlipCode, 0));

// The names of the stock slip types, strings 44..60.
kit::StockSlipTypeNames typeNames;
// Delivery-note types: 0..8.
constexpr std::int16_t kDeliveryNoteTypes = 9;

// ---------------------------------------------------------------- the note scan

bool NoteListed() {
  const StockSlip& s = sfis.rec;
  if (s.billed || s.slipType < 0 || s.slipType >= kDeliveryNoteTypes) return false;
  if (!kit::MatchPattern(slipCode, excludeSlipCode, s.specialCode)) return false;
  if (!kit::IsWarehouseSelected(warehouses, s, kit::WarehouseTest::Own)) return false;
  if (s.accountId) kit::ReadById(ckrt, s.accountId);
  else ckrt.rec = PartyAccount{};
  return kit::MatchAccount(range, ckrt.rec) != 0;
}

kit::Scan noteScan;
std::int16_t status = 0;
unsigned char keyBuffer[8] = {};  // {isInvoice, date, slipType}

// 1: the next note to list is in the SFIS buffer, its account in CKRT.
std::int16_t NextUnbilledDeliveryNote() {
  KIT_SCAN_BEGIN(noteScan);
  std::memset(keyBuffer, 0, sizeof keyBuffer);
  for (status = sfis.GreaterOrEqual(2, keyBuffer); status == 0 && !sfis.rec.isInvoice;
       status = sfis.Next(2, keyBuffer))
    if (NoteListed()) KIT_YIELD(noteScan);
  KIT_SCAN_END(noteScan);
}

// The grand total of the current note.
money10 NoteTotal() {
  money10 total;
  kit::SlipNetTotal(sfis.rec, shar, kit::Zero(), total);
  return total;
}

// ---------------------------------------------------------------- steps

kit::Amount runningTotal;

bool Start() {
  kit::ReadParams(params);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Invoice);
  typeNames.Load(kit::kStockSlipTypeStrings);
  noteScan.Restart();
  runningTotal = kit::Zero();
  return true;
}

// A refused line adds nothing to the running total.
std::int16_t NextSection(ReportHandle h) {
  if (!NextUnbilledDeliveryNote()) return 0;
  const StockSlip& s = sfis.rec;
  money10 total = NoteTotal();
  if (!Kayit::Send(h, s.date, kit::SlipNumberAmount(s.slipNo), typeNames[s.slipType], ckrt.rec.name, total)) return 0;
  runningTotal += total;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, runningTotal, kit::PageNumber()); }

// ---------------------------------------------------------------- spreadsheet

// Title row: strings 61, 63, 62, 65, 64 (date, number, type, account,
// total), each followed by a tab; every row ends with an empty sixth cell.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {61, 63, 62, 65, 64}, true); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextUnbilledDeliveryNote()) return kit::kSheetEnd;
  const StockSlip& s = sfis.rec;
  char date[24], number[12], total[20], row[500];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t", kit::DateCell(s.date, date), kit::SlipNumberText(s.slipNo, number),
           typeNames[s.slipType], ckrt.rec.name, kit::AmountCell(NoteTotal(), total));
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

// The account range with its "?" buttons, the slip pattern and the
// warehouse list (stored by warehouse number; no date controls).
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Invoice);

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(
      kIds, params.data(), params.size(), kit::kPartyCardSearch,
      kit::CardRangeControls(&params[kRange], kIds,
                             {{kit::ControlKind::Edit, IDC_SLIP_CODE, &params[kSlipCode]},
                              {kit::ControlKind::Check, IDC_EXCLUDE_SLIP_CODE, &params[kExcludeSlipCode]}}));
}

const kit::ModuleDef kDef = {
    .name = "billunbilled",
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
