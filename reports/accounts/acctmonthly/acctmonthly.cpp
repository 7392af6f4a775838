// acctmonthly: "Cari Hesaplar Aylık Durum Raporu". For one year, per current
// account: a "Tanim" line, then fourteen lines, each with its debit, credit
// and balance: the carry-over "Devir", the twelve months, and the unnamed
// year total. A line goes out as "KKayit" when its debit exceeds its credit
// (balance = debit - credit), otherwise as "Kayit" (balance = credit -
// debit, so an even line is "Kayit" with balance zero).
//
// What a line holds, for the account A and the year Y:
//   "Devir"   the current-account lines of A of slip type 7 dated in Y.
//   month m   the current-account lines of A dated in month m of Y whose
//             slip type is neither 5 nor 7; the cheques and notes of A's
//             cheque/note slips of that month; A's invoices of that month
//             with their grand totals.
// A cheque or note counts by its current status (the last non-zero entry of
// its history): one that a slip of type 0 or 2 brought in is credit when
// its status is 1, 2, 3, 4, 6 or 7; one that a slip of type 1 or 3 gave out
// is debit when its status is 3, 4, 6, 7 or 8; instruments given to a bank
// (slip types 4 and 5) count nothing. An instrument given as collateral
// (status 9) therefore counts nowhere here, unlike on the statement.
//
// The fourteen lines of an account come from one scan of each of its three
// files over the year, made when its first line is sent (on the sheet, for
// its row): each record adds to the line of its month.
//
// With "Hareketsiz" 1 an account is listed only when it moved in Y: its first
// current-account line, cheque/note slip or stock slip at or after the start
// of Y lies in Y.
//
// The spreadsheet has two title rows and one row per account: title, code,
// the debits of "Devir" and the twelve months with their sum, the credits
// likewise with theirs; the year-total line and "Tanim" are not written.
#include <cstring>

#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "reportkit/monthly.h"
#include "reportkit/report.h"
#include "acctmonthly_ids.h"
#include "stock/invoice.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"TKayit", kit::Int>;
using Tanim = kit::Section<"Tanim", kit::Text, kit::Text>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Money, kit::Money, kit::Money>;
using KKayit = kit::Section<"KKayit", kit::Text, kit::Money, kit::Money, kit::Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> partyLines("CHAR");
kit::File<NoteSlip> noteSlips("CSBO");
kit::File<NoteInstrument> instruments("CSHA");
kit::File<StockSlip> stockSlips("SFIS");
kit::File<StockLine> stockLines("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &partyLines, &noteSlips, &instruments, &stockSlips, &stockLines};

// Keys that begin {account id, date}: CHAR key 1 (then the slip id), CSBO
// key 3, SFIS key 4. The instruments of a slip: CSHA key 1 (inSlipId) and
// key 2 (outSlipId).
constexpr std::int16_t kPartyLinesByAccount = 1;
constexpr std::int16_t kNoteSlipsByAccount = 3;
constexpr std::int16_t kStockSlipsByAccount = 4;
constexpr std::int16_t kInstrumentsIn = 1;
constexpr std::int16_t kInstrumentsOut = 2;

// Party slip types with a role here: 5 "Ozel Fis" counts nowhere, 7 "Devir
// Fişi" only in "Devir".
constexpr std::int16_t kSpecialSlip = 5;
constexpr std::int16_t kCarryOverSlip = 7;

constexpr int kLines = 13;          // "Devir" and the twelve months
constexpr int kFirstLineName = 120;  // strings 120..132

// Parameters: the card range, "Hareketsiz" and "HareketYili".
kit::CardRange range;
std::int16_t onlyMoved = 1;  // "Hareketsiz"
std::int16_t year = 0;       // "HareketYili"; default the year of today
kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kMovedParam = params.Add(kit::FlagParam("Hareketsiz", &onlyMoved, 1));
const int kYearParam = params.Add(kit::YearParam(&year));

char lineNames[kLines][13];

// Run state between host calls.
std::int16_t needAccount = 1;
int lineIndex = 0;
kit::Amount debitSum;
kit::Amount creditSum;
int sheetRow = 0;

// Key buffers: one for the account walks, one for the instruments of a slip.
unsigned char accountKey[32];
unsigned char instrumentKey[16];

bool InYear(const date4& d) { return d.year == year; }

// Not after month `month` of the year (0: not after its start).
bool NotAfterMonth(const date4& d, int month) { return d.year < year || (d.year == year && d.month <= month); }

// Positions `file` at the first record of the account from day 0 of
// `month` of the year (month 0: from the start of the year).
std::int16_t FromMonth(kit::DataFile& file, std::int16_t key, std::uint32_t account, int month) {
  std::memset(accountKey, 0, sizeof accountKey);
  const date4 from{0, std::uint8_t(month), year};
  std::memcpy(accountKey, &account, sizeof account);
  std::memcpy(accountKey + sizeof account, &from, sizeof from);
  return file.GreaterOrEqual(key, accountKey);
}

bool MovedInYear(std::uint32_t account) {
  if (FromMonth(partyLines, kPartyLinesByAccount, account, 0) == 0 && partyLines.rec.accountId == account &&
      InYear(partyLines.rec.date))
    return true;
  if (FromMonth(noteSlips, kNoteSlipsByAccount, account, 0) == 0 && noteSlips.rec.accountId == account &&
      InYear(noteSlips.rec.date))
    return true;
  return FromMonth(stockSlips, kStockSlipsByAccount, account, 0) == 0 && stockSlips.rec.accountId == account &&
         InYear(stockSlips.rec.date);
}

// The card walk's own test.
bool CardTest() { return !onlyMoved || MovedInYear(std::uint32_t(ckrt.rec.id)); }

kit::CardWalk cards(ckrt, kit::kPartyCards, range, CardTest);

struct LineTotal {
  kit::Amount debit;
  kit::Amount credit;
};

void AddBySide(std::int16_t side, const money10& amount, LineTotal& t) {
  if (side == 0) t.debit += amount;
  else t.credit += amount;
}

bool ReceivedCounts(std::int16_t status) {
  switch (status) {
    case 1: case 2: case 3: case 4: case 6: case 7: return true;
    default: return false;
  }
}

bool GivenCounts(std::int16_t status) {
  switch (status) {
    case 3: case 4: case 6: case 7: case 8: return true;
    default: return false;
  }
}

std::int16_t CurrentStatus(const NoteInstrument& n) {
  std::int16_t history[6];
  std::memcpy(history, n.statusHistory, sizeof history);
  return datafiles::CurrentNoteStatus(history);
}

// The instruments of the cheque/note slip in the CSBO buffer.
void AddInstruments(LineTotal& t) {
  const NoteSlip& slip = noteSlips.rec;
  const bool received = slip.slipType == 0 || slip.slipType == 2;
  const bool given = slip.slipType == 1 || slip.slipType == 3;
  if (!received && !given) return;  // to a bank (4, 5), or no slip type at all
  const std::int16_t key = received ? kInstrumentsIn : kInstrumentsOut;
  const std::uint32_t id = std::uint32_t(slip.id);
  std::memset(instrumentKey, 0, sizeof instrumentKey);
  std::memcpy(instrumentKey, &id, sizeof id);
  for (std::int16_t st = instruments.GreaterOrEqual(key, instrumentKey);
       st == 0 && (received ? instruments.rec.inSlipId : instruments.rec.outSlipId) == id;
       st = instruments.Next(key, instrumentKey)) {
    const std::int16_t status = CurrentStatus(instruments.rec);
    if (received && ReceivedCounts(status)) t.credit += instruments.rec.amount;
    if (given && GivenCounts(status)) t.debit += instruments.rec.amount;
  }
}

// The thirteen lines of an account: 0 "Devir", 1..12 the months.
using AccountLines = LineTotal[kLines];

// True for a month 1..12 of the year.
bool MonthOfYear(const date4& d) { return InYear(d) && d.month >= 1 && d.month <= 12; }

// The lines of `account`, one scan of each of its three files, each source
// adding to a month in the order of its key:
//   CHAR from the start of the year (key date 0/0/Y) while dated no later
//     than Y: a line of slip type 7 counts in "Devir", whatever its month;
//     one of any type but 5 and 7 in its month;
//   CSBO and SFIS from 0/1/Y while dated no later than month 12 of Y: the
//     instruments of each cheque/note slip, the totals of each invoice, in
//     their month.
void ReadAccountLines(std::uint32_t account, AccountLines& t) {
  for (LineTotal& l : t) l = LineTotal{};
  for (std::int16_t st = FromMonth(partyLines, kPartyLinesByAccount, account, 0);
       st == 0 && partyLines.rec.accountId == account && partyLines.rec.date.year <= year;
       st = partyLines.Next(kPartyLinesByAccount, accountKey)) {
    const PartyLine& l = partyLines.rec;
    if (l.slipType == kCarryOverSlip) {
      if (InYear(l.date)) AddBySide(l.side, l.amount, t[0]);
    } else if (l.slipType != kSpecialSlip && MonthOfYear(l.date)) {
      AddBySide(l.side, l.amount, t[l.date.month]);
    }
  }
  for (std::int16_t st = FromMonth(noteSlips, kNoteSlipsByAccount, account, 1);
       st == 0 && noteSlips.rec.accountId == account && NotAfterMonth(noteSlips.rec.date, 12);
       st = noteSlips.Next(kNoteSlipsByAccount, accountKey))
    if (MonthOfYear(noteSlips.rec.date)) AddInstruments(t[noteSlips.rec.date.month]);
  for (std::int16_t st = FromMonth(stockSlips, kStockSlipsByAccount, account, 1);
       st == 0 && stockSlips.rec.accountId == account && NotAfterMonth(stockSlips.rec.date, 12);
       st = stockSlips.Next(kStockSlipsByAccount, accountKey)) {
    if (!stockSlips.rec.isInvoice || !MonthOfYear(stockSlips.rec.date)) continue;
    money10 debit, credit;
    kit::ComputeInvoiceTotal(stockSlips.rec, stockLines, debit, credit, kit::Zero());
    LineTotal& m = t[stockSlips.rec.date.month];
    m.debit += debit;
    m.credit += credit;
  }
}

// The lines of the account being printed, read at its first line.
AccountLines accountLines;

std::int16_t SendLine(ReportHandle h, const char* name, const kit::Amount& debit, const kit::Amount& credit) {
  if (debit > credit) return KKayit::Send(h, name, debit, credit, debit - credit);
  return Kayit::Send(h, name, debit, credit, credit - debit);
}

void LoadLineNames() {
  for (int i = 0; i < kLines; ++i) LoadString(kit::Instance(), UINT(kFirstLineName + i), lineNames[i], 13);
}

bool Start() {
  params[kYearParam].def = kit::Today().year;
  kit::ReadParams(params);
  LoadLineNames();
  debitSum = kit::Zero();
  creditSum = kit::Zero();
  lineIndex = 0;
  needAccount = 1;
  sheetRow = 0;
  cards.Restart();
  return true;
}

// One section per call: "Tanim" of the next account, one of its fourteen
// lines, or its year total. The sums grow once a line was accepted.
std::int16_t NextSection(ReportHandle h) {
  const PartyAccount& card = ckrt.rec;
  if (needAccount) {
    if (!cards.Next()) return 0;
    needAccount = 0;
    if (!Tanim::Send(h, card.code, card.name)) return 0;
    lineIndex = 0;
    return 1;
  }
  if (lineIndex < kLines) {
    if (lineIndex == 0) ReadAccountLines(std::uint32_t(card.id), accountLines);
    const LineTotal& t = accountLines[lineIndex];
    if (!SendLine(h, lineNames[lineIndex], t.debit, t.credit)) return 0;
    debitSum += t.debit;
    creditSum += t.credit;
    ++lineIndex;
    return 1;
  }
  if (!SendLine(h, "", debitSum, creditSum)) return 0;
  debitSum = kit::Zero();
  creditSum = kit::Zero();
  needAccount = 1;
  return 1;
}

std::int16_t SendSheetRow(ReportHandle h, char* row) {
  TxtAdjustSheetLine(row);
  ++sheetRow;
  return kit::SendRow(h, row);
}

std::int16_t SheetTitle(ReportHandle h) {
  char debits[64], credits[64], title[64], code[64], total[64];
  LoadString(kit::Instance(), 1020, debits, int(sizeof debits));
  LoadString(kit::Instance(), 1016, credits, int(sizeof credits));
  char row[1000];
  wsprintf(row, "\t\t\t%s\t\t\t\t\t\t\t\t\t\t\t\t\t%s", debits, credits);
  if (!SendSheetRow(h, row)) return 0;

  LoadString(kit::Instance(), 1018, title, int(sizeof title));
  LoadString(kit::Instance(), 1017, code, int(sizeof code));
  LoadString(kit::Instance(), 1019, total, int(sizeof total));
  wsprintf(row, "%s\t%s\t", title, code);
  for (int side = 0; side < 2; ++side) {
    for (const char* name : lineNames) {
      lstrcat(row, name);
      lstrcat(row, "\t");
    }
    lstrcat(row, total);
    lstrcat(row, "\t");
  }
  return SendSheetRow(h, row);
}

// Columns: A title, B code, C..O the debits, P their sum, Q..AC the
// credits, AD their sum.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& card = ckrt.rec;
  AccountLines& lines = accountLines;
  ReadAccountLines(std::uint32_t(card.id), lines);
  const int rowNo = sheetRow + 1;
  char row[1000];
  wsprintf(row, "%s\t%s\t", card.name, card.code);
  for (const LineTotal& t : lines) kit::AppendSheetAmount(row, t.debit);
  kit::AppendSheetSum(row, 3, 15, rowNo, true);
  for (const LineTotal& t : lines) kit::AppendSheetAmount(row, t.credit);
  kit::AppendSheetSum(row, 17, 29, rowNo, false);
  return SendSheetRow(h, row) ? kit::kSheetMore : kit::kSheetRefused;
}

// The dialog: the card range with its "?" buttons (a chosen card fills the
// code and title edits of its row), the movement radios and the year.
constexpr int kYearEdit = IDC_MOVEMENT_YEAR;
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

void ShowYear(HWND dialog, LPARAM) { kit::ShowYear(dialog, kYearEdit, year); }
void ReadYear(HWND dialog) { year = kit::ReadYear(dialog, kYearEdit); }

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog(
      {kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport, true, ShowYear, nullptr, ReadYear},
      kit::CardRangeControls(&params[kRange], kIds, {{kit::ControlKind::RadioPair, IDC_NOT_LISTED, &params[kMovedParam], IDC_LISTED}}));
  return dialog.def();
}

SHORT DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    date4 today{};
    CalToday(&today);
    params[kYearParam].def = today.year;  // a missing "HareketYili" shows this year
  }
  return kit::RunDialog(Dialog(), dialog, message, wParam, lParam);
}

const kit::ModuleDef kDef = {
    .name = "acctmonthly",
    .files = kFiles,
    .sheetColumns = 41,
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
