// gltrial: "Mizan", the trial balance. The accounts of the chart in chart
// order within the code range, each with the debit and credit totals of the
// account and everything below it (SD, SC) and its debit and credit
// balances (BD, BC). A main account goes out as "Kayıt", any other as
// "KKayıt"; only the main accounts feed the page-footer totals.
//
// Balances: "Çift" (BakiyeTur 1) sums the balance of every account of the
// subtree, each taken on its own side; "Tek" (0) is the one net balance of
// SD and SC.
//
// Amounts: every account of the subtree gives its own amounts once, whether
// or not it passes the level and special-code tests itself. With no date,
// no "TarihHaric", no slip pattern and every slip type ticked they are the
// stored totals of ACCTCHART; otherwise the sums of the account's own
// journal lines in [BasTarih, BitTarih) (or, with "TarihHaric", before
// BasTarih and from BitTarih on) whose slip passes the slip types and the
// slip pattern. A line whose slip is not there counts with an empty slip:
// type 0 and no special code.
//
// Per account, in this order: its level, its special codes, the sums, and
// with "Hareketsiz" an account whose SD and SC are both zero is left out.
//
// Each account's own amounts are read once: when the first account above
// it that passes its tests is summed, for the whole of that account's
// subtree, and the accounts below it that are listed after it take theirs
// from there. The slip of a line is read once, for the first line that
// names it.
#include <cstdint>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/report.h"
#include "gltrial_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money, kit::Money, kit::Money>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money, kit::Money>;
using KKayit = kit::Section<"KKayıt", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

// ---------------------------------------------------------------- parameters

std::int16_t hideIdle = 1;    // "Hareketsiz"
kit::LedgerRange range;
kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;
std::int16_t doubleBalance = 1;  // "BakiyeTur": 1 "Çift", 0 "Tek"
std::int16_t levels[kit::kLevelFlagCount] = {1, 1, 1, 1, 1};

const kit::ParamBlock levelKeys([](kit::Param* out) { kit::LedgerLevelParams(levels, out); });
kit::ParamTable params;
const int kIdle = params.Add(kit::IdleParam(hideIdle));
const int kRange = params.Add([](kit::Param* out) { kit::LedgerRangeParams(range, out); });
const int kDates = params.Add([](kit::Param* out) { kit::LedgerDateParams(dates, out); });
const int kSlip = params.Add([](kit::Param* out) {
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kodu, 15, out);
});
const int kBalance = params.Add(kit::FlagParam("BakiyeTur", &doubleBalance, 1));
const int kLevels = params.Add(levelKeys[0]);
const int kLevel4 = params.Add(levelKeys[1]);  // "Seviye4": read, never written by the dialog

// ---------------------------------------------------------------- run state

bool storedTotals = false;  // the amounts come from ACCTCHART
// The current account's totals and balances.
kit::Amount sumDebit, sumCredit, balanceDebit, balanceCredit;
// The footer totals of the main accounts sent.
kit::Amount totalDebit, totalCredit, totalBalanceDebit, totalBalanceCredit;

// ---------------------------------------------------------------- sums

// The slips of the lines, each read once.
kit::SlipVerdicts verdicts(mfis, slipFilter);

// One account's own amounts.
struct Own {
  money10 debit, credit;
};

void OwnAmounts(std::uint32_t id, Own& own, std::span<Own* const>) {
  own.debit = own.credit = kit::Zero();
  if (storedTotals) kit::LedgerTotals(id, own.debit, own.credit);
  else kit::SumAccountLines(mhar, verdicts, id, dates.window, own.debit, own.credit);
}

// The accounts below a listed account are listed after it: their amounts
// are read once, when the first account above them is summed.
kit::SubtreeAmounts<Own> subtrees(hpln, OwnAmounts);

// SD, SC, BD and BC of account `id` over its subtree; all zero when the
// account cannot be read.
void SumAccount(std::uint32_t id) {
  sumDebit = sumCredit = balanceDebit = balanceCredit = kit::Zero();
  const auto [first, end] = subtrees.Subtree(id);
  for (auto e = first; e != end; ++e) {
    const kit::Amount debit(e->own.debit), credit(e->own.credit);
    sumDebit += debit;
    sumCredit += credit;
    if (debit > credit) balanceDebit += debit - credit;
    else balanceCredit += credit - debit;
  }
  if (!doubleBalance) {
    balanceDebit = balanceCredit = kit::Zero();
    if (sumDebit > sumCredit) balanceDebit = sumDebit - sumCredit;
    else balanceCredit = sumCredit - sumDebit;
  }
}

bool AccountPasses();
kit::ChartAccounts accounts(hpln, range, kit::ChartStart::WholeCode, AccountPasses);

bool AccountPasses() {
  const LedgerAccount& a = accounts.Account();
  if (!kit::IsLevelSelected(levels, a.level)) return false;
  if (!kit::MatchAccountCodes(range, a)) return false;
  SumAccount(std::uint32_t(a.id));
  return !(hideIdle && sumDebit.IsZero() && sumCredit.IsZero());
}

bool Start() {
  kit::ReadParams(params);
  dates.Prepare(kit::kDateEndDecember, kit::DateRange::HalfOpen);
  storedTotals = dates.Open() && !slipFilter.pattern[0] && slipFilter.AllTypes();
  totalDebit = totalCredit = totalBalanceDebit = totalBalanceCredit = kit::Zero();
  subtrees.Clear();
  verdicts.Clear();
  accounts.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!accounts.Next()) return 0;
  const LedgerAccount& a = accounts.Account();
  const char* code = accounts.FullCode();
  if (a.level != 0)
    return KKayit::Send(h, code, a.name, sumDebit, sumCredit, balanceDebit, balanceCredit) ? 1 : 0;
  if (!Kayit::Send(h, code, a.name, sumDebit, sumCredit, balanceDebit, balanceCredit)) return 0;
  totalDebit += sumDebit;
  totalCredit += sumCredit;
  totalBalanceDebit += balanceDebit;
  totalBalanceCredit += balanceCredit;
  return 1;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), totalDebit, totalCredit, totalBalanceDebit, totalBalanceCredit);
}

// ---------------------------------------------------------------- spreadsheet road

// No title row; per account its full code, name, SD and SC.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!accounts.Next()) return kit::kSheetEnd;
  const LedgerAccount& a = accounts.Account();
  char row[256], debit[20], credit[20];
  wsprintf(row, "%s\t%s\t%s\t%s", accounts.FullCode(), a.name, kit::AmountCell(sumDebit, debit),
           kit::AmountCell(sumCredit, credit));
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds{};

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c;
  kit::LedgerRangeControls(&params[kRange], kIds, c);
  kit::LedgerDateControls(&params[kDates], kIds, c);
  kit::LedgerSlipControls(&params[kSlip], kIds, 10, c);
  kit::LedgerLevelControl(&params[kLevels], kIds, c);
  kit::IdleControl(&params[kIdle], kIds, c);
  c.push_back({kit::ControlKind::RadioPair, IDC_DOUBLE_COLUMN, &params[kBalance], IDC_SINGLE_COLUMN});  // "Çift" / "Tek"
  return c;
}

void ShowTitles(HWND dialog, LPARAM) { kit::ShowTitlesOfSetCodes(dialog, kIds); }

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), kLevel4, Controls(), kIds);
  dialog.def().onInit = ShowTitles;
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "gltrial",
    .files = kFiles,
    .sheetColumns = 4,
    .cardLibrary = kit::kAcctChartLibrary,
    .cardExport = kit::kLedgerTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
