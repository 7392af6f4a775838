// glmonthly: "Aylık Hesap Durumu", the monthly account status of one year
// ("Yil"). The accounts of the chart in chart order within the code range;
// per account its head ("Tanim": full code and name) and fourteen rows:
// the opening slips ("Açılış"), the twelve months and the year total
// ("Toplam"). A row gives the debit and credit totals of the account and
// everything below it and the row's balance on its side: "KKayit" when the
// debit is the greater (debit balance), else "Kayit" (credit balance, both
// balances zero when the two are equal).
//
// Rows: "Açılış" counts the lines of slip type 0 dated in the year, month
// m the lines of every other slip type dated in month m of the year; a line
// counts only when its own slip type ("JournalLine.slipType") is ticked.
// Every account of the subtree gives its own lines once. "Toplam" is the sum
// of the thirteen rows. The lines of an account are read once, in one scan
// over the year, when the first account above it that is listed needs its
// rows.
//
// Per account: its special codes, then with "Hareketsiz" an account without
// a journal line of its own or below it dated in the year (of any slip
// type) is left out.
//
// Page footer: the sums of the rows "Açılış" to "Aralık" of the main
// accounts sent, and the sums of those rows' balance columns.
#include <cstdint>
#include <cstring>
#include <span>

#include "caldate.h"
#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "reportkit/report.h"
#include "glmonthly_ids.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money, kit::Money, kit::Money>;
using Tanim = kit::Section<"Tanim", kit::Text, kit::Text>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Money, kit::Money, kit::Money, kit::Money>;
using KKayit = kit::Section<"KKayit", kit::Text, kit::Money, kit::Money, kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mhar};

// Row names: strings 120 ("Açılış"), 121..132 (the months), 133 ("Toplam").
constexpr int kRowNameStrings = 120;
constexpr int kRows = 14;
constexpr int kYearRow = 13;
// Sheet titles: "Hesap Kodu", "Hesap Adı", "Borç Toplam", "Alacak Toplam".
constexpr int kCodeTitle = 9;
constexpr int kNameTitle = 10;
constexpr int kDebitTitle = 13;
constexpr int kCreditTitle = 14;

// ---------------------------------------------------------------- parameters

std::int16_t hideIdle = 1;  // "Hareketsiz"
kit::LedgerRange range;
std::int16_t year = 0;      // "Yil"; default the year of today
kit::LedgerSlipFilter slipFilter;  // only its "Fis%d" flags

kit::ParamTable params;
const int kIdle = params.Add(kit::IdleParam(hideIdle));
const int kRange = params.Add([](kit::Param* out) { kit::LedgerRangeParams(range, out, false); });
const int kYear = params.Add(kit::NumberParam("Yil", &year, 0));
const int kSlipTypes = params.Add(kit::ParamBlock([](kit::Param* out) {
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kodu, 15, out);
})[2]);  // "Fis%d"

// ---------------------------------------------------------------- run state

kit::DateWindow yearWindow;  // 0/0/Yil to 31/12/Yil, for the movement test
char rowNames[kRows][13] = {};
bool needAccount = true;  // the next call starts the next account
int rowIndex = 0;         // the row the next call sends
kit::Amount yearDebit, yearCredit;  // rows 0..12 of the current account
kit::Amount mainDebit, mainCredit, mainBalanceDebit, mainBalanceCredit;
int sheetLine = 0;  // the sheet line last sent

bool AccountPasses();
kit::ChartAccounts accounts(hpln, range, kit::ChartStart::WholeCode, AccountPasses);

bool AccountPasses() { return kit::AccountListed(range, hideIdle, hpln, mhar, accounts.Account(), yearWindow); }

void LoadRowNames() {
  for (int r = 0; r < kRows; ++r)
    LoadString(kit::Instance(), UINT(kRowNameStrings + r), rowNames[r], int(sizeof rowNames[r]));
}

// ---------------------------------------------------------------- row sums

// Rows 0..12 of an account: the debit and credit of each.
struct Rows {
  kit::Amount debit[kYearRow];
  kit::Amount credit[kYearRow];
};

// The lines of account `id` that rows 0..12 count, in one scan of its lines
// of the year (MHAR key 1 from {id, day 1 of month 0 of the year}, to its
// first line of a later year): a line of a ticked slip type counts in
// "Açılış" when its slip type is 0, else in the row of its month when its
// day is 1 or later (row m starts at day 1 of month m). Each line is added
// to the rows of the account and of every account above it, so that each
// holds the rows of its subtree, added line by line in the order of the
// accounts and of their lines.
void ReadRows(std::uint32_t id, Rows& own, std::span<Rows* const> above) {
  const date4 start{1, 0, year};
  const std::uint32_t slip = 0;
  unsigned char key[16] = {};
  std::memcpy(key, &id, 4);
  std::memcpy(key + 4, &start, 4);
  std::memcpy(key + 8, &slip, 4);
  const JournalLine& l = mhar.rec;
  for (std::int16_t st = mhar.GreaterOrEqual(kit::kLineAccountKey, key); st == 0 && l.accountId == id;
       st = mhar.Next(kit::kLineAccountKey, key)) {
    if (l.date.year > year) break;
    if (!slipFilter.TypeSelected(l.slipType)) continue;
    int row = 0;
    if (l.slipType != 0) {
      if (l.date.month < 1 || l.date.month > 12 || l.date.day < 1) continue;
      row = l.date.month;
    }
    const bool debit = l.side == 0;
    for (Rows* a : above) (debit ? a->debit : a->credit)[row] += l.amount;
    (debit ? own.debit : own.credit)[row] += l.amount;
  }
}

// The rows of the accounts below a listed account are gathered with its
// own: each line is read once.
kit::SubtreeAmounts<Rows> subtrees(hpln, ReadRows);

// The rows of account `id` over everything below it; zero when the account
// cannot be read.
Rows RowsOf(std::uint32_t id) {
  const auto [first, end] = subtrees.Subtree(id);
  return first != end ? first->own : Rows{};
}

// The rows of the account being printed, taken at its first row.
Rows accountRows;

bool Start() {
  params[kYear].def = kit::Today().year;
  kit::ReadParams(params);
  yearWindow = {};
  yearWindow.from = date4{0, 0, year};
  yearWindow.to = date4{31, 12, year};
  yearWindow.range = kit::DateRange::Closed;
  mainDebit = mainCredit = mainBalanceDebit = mainBalanceCredit = kit::Zero();
  yearDebit = yearCredit = kit::Zero();
  LoadRowNames();
  needAccount = true;
  rowIndex = 0;
  sheetLine = 0;
  subtrees.Clear();
  accounts.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  const LedgerAccount& a = accounts.Account();
  if (needAccount) {
    if (!accounts.Next()) return 0;
    if (!Tanim::Send(h, accounts.FullCode(), a.name)) return 0;
    needAccount = false;
    rowIndex = 0;
    yearDebit = yearCredit = kit::Zero();
    return 1;
  }
  kit::Amount debit, credit;
  if (rowIndex == kYearRow) {
    debit = yearDebit;
    credit = yearCredit;
  } else {
    if (rowIndex == 0) accountRows = RowsOf(std::uint32_t(a.id));
    debit = accountRows.debit[rowIndex];
    credit = accountRows.credit[rowIndex];
  }
  const bool debitSide = debit > credit;
  const kit::Amount balance = debitSide ? debit - credit : credit - debit;
  const char* name = rowNames[rowIndex];
  if (!(debitSide ? KKayit::Send(h, name, debit, credit, balance, kit::Zero())
                  : Kayit::Send(h, name, debit, credit, kit::Zero(), balance)))
    return 0;
  if (rowIndex == kYearRow) {
    needAccount = true;
    return 1;
  }
  yearDebit += debit;
  yearCredit += credit;
  if (a.level == 0) {
    mainDebit += debit;
    mainCredit += credit;
    (debitSide ? mainBalanceDebit : mainBalanceCredit) += balance;
  }
  ++rowIndex;
  return 1;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), mainDebit, mainCredit, mainBalanceDebit, mainBalanceCredit);
}

// ---------------------------------------------------------------- spreadsheet road

void Append(char* row, const char* cell) {
  lstrcat(row, cell);
  lstrcat(row, "\t");
}

// Two title lines: "Borç Toplam" over column C and "Alacak Toplam" over
// column Q; then the code, the name and the names of rows 0..13 twice.
std::int16_t SheetTitle(ReportHandle h) {
  char debitTitle[50] = {}, creditTitle[50] = {}, text[50];
  LoadString(kit::Instance(), kDebitTitle, debitTitle, int(sizeof debitTitle));
  LoadString(kit::Instance(), kCreditTitle, creditTitle, int(sizeof creditTitle));
  char row[1000];
  wsprintf(row, "\t\t%s\t\t\t\t\t\t\t\t\t\t\t\t\t\t%s", debitTitle, creditTitle);
  if (!kit::SendRow(h, row)) return 0;
  row[0] = 0;
  LoadString(kit::Instance(), kCodeTitle, text, int(sizeof text));
  Append(row, text);
  LoadString(kit::Instance(), kNameTitle, text, int(sizeof text));
  Append(row, text);
  for (int half = 0; half < 2; ++half)
    for (int r = 0; r < kRows; ++r) Append(row, rowNames[r]);
  if (!kit::SendRow(h, row)) return 0;
  sheetLine = 2;
  return 1;
}

// "=SUM(Xn:Yn)" of columns `first` to `last` on sheet line `line`.
void AppendSum(char* row, int first, int last, int line) {
  char a[4], b[4], cell[32];
  kit::SheetColumnName(std::int16_t(first), a);
  kit::SheetColumnName(std::int16_t(last), b);
  lstrcat(row, "=SUM(");
  wsprintf(cell, "%s%d", a, line);
  lstrcat(row, cell);
  wsprintf(cell, ":%s%d)", b, line);
  lstrcat(row, cell);
}

// One line per account: code, name, the debits of rows 0..12 (C..O) and
// their sum (P), the credits (Q..AC) and their sum (AD).
kit::SheetResult SheetStep(ReportHandle h) {
  if (!accounts.Next()) return kit::kSheetEnd;
  const LedgerAccount& a = accounts.Account();
  char debits[kYearRow][20], credits[kYearRow][20];
  const Rows rows = RowsOf(std::uint32_t(a.id));
  for (int r = 0; r < kYearRow; ++r) {
    kit::AmountCell(rows.debit[r], debits[r]);
    kit::AmountCell(rows.credit[r], credits[r]);
  }
  const int line = sheetLine + 1;
  char row[1000];
  wsprintf(row, "%s\t%s\t", accounts.FullCode(), a.name);
  for (const char* d : debits) Append(row, d);
  AppendSum(row, 3, 15, line);
  lstrcat(row, "\t");
  for (const char* c : credits) Append(row, c);
  AppendSum(row, 17, 29, line);
  TxtAdjustSheetLine(row);
  kit::SheetResult r = kit::SheetRow(h, row);
  if (r == kit::kSheetMore) sheetLine = line;
  return r;
}

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds{};
constexpr int kYearEdit = IDC_MOVEMENT_YEAR;

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c;
  kit::LedgerRangeControls(&params[kRange], kIds, c);
  c.push_back({kit::ControlKind::NumberEdit, kYearEdit, &params[kYear], 0, 10});
  kit::LedgerSlipTypeControl(&params[kSlipTypes], kIds, c);
  kit::IdleControl(&params[kIdle], kIds, c);
  return c;
}

void ShowTitles(HWND dialog, LPARAM) { kit::ShowTitlesOfSetCodes(dialog, kIds); }

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), Controls(), kIds);
  dialog.def().onInit = ShowTitles;
  return dialog.def();
}

// A missing "Yil" shows the year of today.
SHORT DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    date4 today{};
    CalToday(&today);
    params[kYear].def = today.year;
  }
  return kit::RunDialog(Dialog(), dialog, message, wParam, lParam);
}

const kit::ModuleDef kDef = {
    .name = "glmonthly",
    .files = kFiles,
    .sheetColumns = 30,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialog = DialogProc,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
