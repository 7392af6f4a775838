// glledger: "Defteri Kebir", the general ledger book. The chart of accounts
// in chart order over the code range (the walk starts at "BasKod" itself);
// for every account that passes the special codes and, with "Hareketsiz",
// has a line in the date window itself or below it: its head ("Başlık":
// full code and name), then its own lines in date order, a debit line
// ("Kayıt") in the left-hand columns and a credit line ("KKayıt") in the
// right-hand ones, each with its slip's date, type and number. No account
// total; the running totals of the lines sent go to the page footer.
//
// Lines come by account and date (MHAR key 1) within [BasTarih, BitTarih)
// or, with "TarihHaric", before BasTarih and from BitTarih on; a line is
// listed when its slip passes the slip-type flags and the slip pattern.
// The movement test of "Hareketsiz" takes the lines up to and including
// "BitTarih": an account moved in the window on that day only is listed,
// its head without lines. With "TarihHaric" it takes the lines that the
// report lists.
//
// A line whose slip is not there is tested as a slip of type 0 without a
// special code and shown with its own date, no type name and number 0.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "reportkit/report.h"
#include "glledger_ids.h"
#include "reportkit/typetexts.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date, kit::Text, kit::Text>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Baslik = kit::Section<"Başlık", kit::Text, kit::Text>;
using Kayit = kit::Section<"Kayıt", kit::Date, kit::Text, kit::Money, kit::Money>;
using KKayit = kit::Section<"KKayıt", kit::Date, kit::Text, kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

// "Tarih", "Fiş Tür", "Fiş No", "Borç", "Tarih", "Fiş Tür", "Fiş No", "Alacak"
constexpr std::initializer_list<int> kSheetTitles = {24, 25, 26, 20, 24, 25, 26, 21};

// ---------------------------------------------------------------- parameters

kit::LedgerBookKeys keys;
kit::ParamTable params;

const bool kParamsReady = (params.Add([](kit::Param* out) { kit::LedgerBookParams(keys, 15, out); }), true);

// ---------------------------------------------------------------- run state

kit::TypeTexts<datafiles::kJournalSlipTypeCount> slipTypeTexts;
bool insideAccount = false;
bool slipRead = false;  // the slip of the current line is there
kit::Amount totalDebit, totalCredit;

bool AccountPasses();
bool LinePasses();
kit::ChartAccounts accounts(hpln, keys.range, kit::ChartStart::WholeCode, AccountPasses);
kit::AccountLines accountLines(mhar, keys.dates.window, LinePasses);

bool AccountPasses() {
  return kit::AccountListed(keys.range, keys.hideIdle, hpln, mhar, accounts.Account(), keys.dates.window);
}

// The slip of the line just read, into the slip buffer, through the slip
// filter.
bool LinePasses() {
  slipRead = kit::ReadSlip(mfis, mhar.rec.slipId);
  return keys.slipFilter.Passes(mfis.rec);
}

bool Start() {
  kit::ReadParams(params);
  keys.dates.Prepare(kit::kDateEndJanuary, kit::DateRange::HalfOpen);
  slipTypeTexts.Load(kit::kSlipTypeStrings);
  totalDebit = totalCredit = kit::Zero();
  insideAccount = false;
  accounts.Restart();
  return true;
}

// The next account that passes; its lines start.
bool BeginAccount() {
  if (!accounts.Next()) return false;
  insideAccount = true;
  accountLines.Restart(std::uint32_t(accounts.Account().id));
  return true;
}

// The values of the current line: its slip's date, type name and number.
kit::LineSlip CurrentLine() { return kit::LineSlipValues(slipRead, mfis.rec, mhar.rec, slipTypeTexts); }

// ---------------------------------------------------------------- print road

// An account's head, its lines, then one call without a section.
std::int16_t NextSection(ReportHandle h) {
  if (!insideAccount) {
    if (!BeginAccount()) return 0;
    return Baslik::Send(h, accounts.FullCode(), accounts.Account().name) ? 1 : 0;
  }
  if (!accountLines.Next()) {
    insideAccount = false;
    return 1;
  }
  const JournalLine& l = mhar.rec;
  kit::LineSlip v = CurrentLine();
  bool debit = l.side == 0;
  if (!(debit ? Kayit::Send(h, v.date, v.type, v.number, l.amount) : KKayit::Send(h, v.date, v.type, v.number, l.amount)))
    return 0;
  (debit ? totalDebit : totalCredit) += l.amount;
  return 1;
}

void SendHeader(ReportHandle h) { Header::Send(h, kit::CompanyLine(), kit::Today(), "", ""); }

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), totalDebit, totalCredit); }

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kSheetTitles, false); }

// A row of eight empty cells per account; a row per line, a debit line in
// the first four cells and a credit line in the last four.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!insideAccount) {
    if (!BeginAccount()) return kit::kSheetEnd;
    return kit::SheetRow(h, "\t\t\t\t\t\t\t");
  }
  if (!accountLines.Next()) {
    insideAccount = false;
    return kit::kSheetMore;
  }
  const JournalLine& l = mhar.rec;
  kit::LineSlip v = CurrentLine();
  char date[24], number[20], amount[20], cells[160], row[200];
  wsprintf(cells, "%s\t%s\t%s\t%s", kit::DateCell(v.date, date), v.type, v.number.ToText(number),
           kit::AmountCell(l.amount, amount));
  if (l.side == 0) wsprintf(row, "%s\t\t\t\t", cells);
  else wsprintf(row, "\t\t\t\t%s", cells);
  TxtAdjustSheetLine(row);
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds{};

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), kit::LedgerBookControls(params.data(), kIds, 15),
                                  kIds);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glledger",
    .files = kFiles,
    .sheetColumns = 8,
    .start = Start,
    .section = NextSection,
    .header = SendHeader,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
