// glsubledger: "Muavin Defter", the subsidiary ledger. The chart of accounts
// in chart order over the code range, the walk starting at the main part
// of "BasKod" and listing from the account whose full code is "BasKod"
// exactly; for every account that passes the special codes and, with
// "Hareketsiz", has a line in the date window itself or below it: its head
// ("Başlık": full code and name), then its own lines in date order, each
// with the account's running balance and its side letter, a debit line as
// "Kayıt" and a credit line as "KKayıt". The page footer shows the debit
// and credit totals of the account in progress. No spreadsheet road.
//
// Lines come by account and date (MHAR key 1) within [BasTarih, BitTarih]
// or, with "TarihHaric", before BasTarih and after BitTarih: a line dated
// BitTarih belongs to the window and is not listed then. A line is listed
// when its slip passes the slip pattern. "Fis0".."Fis5" are written by the
// dialog and read, and select nothing: lines of every slip type are listed.
//
// A line whose slip is not there is tested as a slip without a special
// code and shown with its own date, no type name, number 0 and no slip
// description.
#include <cstdint>
#include <cstring>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "reportkit/report.h"
#include "glsubledger_ids.h"
#include "reportkit/typetexts.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Baslik = kit::Section<"Başlık", kit::Text, kit::Text>;
using Kayit = kit::Section<"Kayıt", kit::Date, kit::Text, kit::Money, kit::Text, kit::Text, kit::Money, kit::Money,
                           kit::Text>;
using KKayit = kit::Section<"KKayıt", kit::Date, kit::Text, kit::Money, kit::Text, kit::Text, kit::Money, kit::Money,
                            kit::Text>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

constexpr int kDebitLetter = 31;   // "B"
constexpr int kCreditLetter = 32;  // "A"

// ---------------------------------------------------------------- parameters

kit::LedgerBookKeys keys;  // its slip-type flags: stored, not applied
kit::ParamTable params;

const bool kParamsReady = (params.Add([](kit::Param* out) { kit::LedgerBookParams(keys, 10, out); }), true);

// ---------------------------------------------------------------- run state

kit::TypeTexts<datafiles::kJournalSlipTypeCount> slipTypeTexts;
char debitLetter[3] = {}, creditLetter[3] = {};
bool insideAccount = false;
bool slipRead = false;     // the slip of the current line is there
kit::Amount accountDebit, accountCredit;  // AD, AC of the account in progress

bool AccountPasses();
bool LinePasses();
kit::ChartAccounts accounts(hpln, keys.range, kit::ChartStart::MainPart, AccountPasses);
kit::AccountLines accountLines(mhar, keys.dates.window, LinePasses);

bool AccountPasses() {
  return kit::AccountListed(keys.range, keys.hideIdle, hpln, mhar, accounts.Account(), keys.dates.window);
}

// The slip of the line just read, into the slip buffer, through the slip
// pattern alone.
bool LinePasses() {
  slipRead = kit::ReadSlip(mfis, mhar.rec.slipId);
  return kit::MatchPattern(keys.slipFilter.pattern, keys.slipFilter.excludePattern, mfis.rec.specialCode) != 0;
}

bool Start() {
  kit::ReadParams(params);
  keys.dates.Prepare(kit::kDateEndJanuary, kit::DateRange::Closed);
  slipTypeTexts.Load(kit::kSlipTypeStrings);
  LoadString(kit::Instance(), kDebitLetter, debitLetter, int(sizeof debitLetter));
  LoadString(kit::Instance(), kCreditLetter, creditLetter, int(sizeof creditLetter));
  accountDebit = accountCredit = kit::Zero();
  insideAccount = false;
  accounts.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

// An account's head, its lines, then one call without a section. The
// account's totals start with its head and grow with every line shown.
std::int16_t NextSection(ReportHandle h) {
  if (!insideAccount) {
    if (!accounts.Next()) return 0;
    if (!Baslik::Send(h, accounts.FullCode(), accounts.Account().name)) return 0;
    accountDebit = accountCredit = kit::Zero();
    insideAccount = true;
    accountLines.Restart(std::uint32_t(accounts.Account().id));
    return 1;
  }
  if (!accountLines.Next()) {
    insideAccount = false;
    return 1;
  }
  const JournalLine& l = mhar.rec;
  const JournalSlip& s = mfis.rec;
  bool debit = l.side == 0;
  kit::Amount d = accountDebit, c = accountCredit;
  (debit ? d : c) += l.amount;
  // Equal sides give a zero balance on the credit side.
  bool debitBalance = d > c;
  kit::Amount balance = debitBalance ? d - c : c - d;
  const char* letter = debitBalance ? debitLetter : creditLetter;
  kit::LineSlip v = kit::LineSlipValues(slipRead, s, l, slipTypeTexts);
  if (!(debit ? Kayit::Send(h, v.date, v.type, v.number, s.description, l.description, l.amount, balance, letter)
              : KKayit::Send(h, v.date, v.type, v.number, s.description, l.description, l.amount, balance, letter)))
    return 0;
  accountDebit = d;
  accountCredit = c;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), accountDebit, accountCredit); }

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds{};

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), kit::LedgerBookControls(params.data(), kIds, 20),
                                  kIds);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glsubledger",
    .files = kFiles,
    .sheetColumns = 0,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE_NO_SHEET(kDef);
