// glcash: "Kasa Defteri", the cash book: the journal lines of the cash
// account in date order, debit lines (cash in) as "Kayıt" in the left half
// of the page, credit lines (cash out) as "KKayıt" in the right half, with
// the running debit and credit totals of the lines sent in the page footer.
//
// The cash account is the first account of the chart, in chart order,
// whose full code is exactly the code of key "ŞubeKasa" in section
// "Muhasebe" of WIN.INI (in capitals; "100" when the key is missing). When
// no account has that code, nothing is listed.
//
// Lines come by date (MHAR key 1) within [BasTarih, BitTarih] or, with
// "TarihHaric", before BasTarih and after BitTarih; a line goes out when
// its slip's type is ticked and the slip's special code passes the slip
// pattern. A line whose slip is not there goes out with its own date, an
// empty description and slip number 0, judged as a slip of type 0 without
// a special code.
//
// The slip pattern "FisOzelKod" is written as typed and used as stored;
// the dialog shows it in capitals.
#include <cstdint>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "reportkit/report.h"
#include "glcash_ids.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Kayit = kit::Section<"Kayıt", kit::Date, kit::Text, kit::Money, kit::Money>;
using KKayit = kit::Section<"KKayıt", kit::Date, kit::Text, kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

// "Tarih", "Açıklama", "Fiş Numarası", "Tutar": the titles of each half.
constexpr int kSheetTitle = 9;
constexpr int kSheetTitleCount = 4;

// ---------------------------------------------------------------- parameters

kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;

// In the order the dialog writes them.
const kit::ParamBlock dateKeys([](kit::Param* out) { kit::LedgerDateParams(dates, out); });
const kit::ParamBlock slipKeys([](kit::Param* out) {
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kod, 15, out);
  out[0].upper = false;  // as typed, as stored
});
kit::ParamTable params;
const int kDateFrom = params.Add(dateKeys[0]);
const int kDateTo = params.Add(dateKeys[1]);
const int kPattern = params.Add(slipKeys[0]);
const int kExcludeDates = params.Add(dateKeys[2]);
const int kExcludePattern = params.Add(slipKeys[1]);
const int kSlipTypes = params.Add(slipKeys[2]);

// The cash account: its full code from WIN.INI, in capitals.
constexpr const char* kCashSection = "Muhasebe";
constexpr const char* kCashKey = kit::W<"ŞubeKasa">;
constexpr const char* kCashDefault = "100";
char cashCode[50] = {};

// ---------------------------------------------------------------- run state

bool cashFound = false;
std::uint32_t cashId = 0;
bool slipFound = false;  // the current line's slip was read
kit::Amount totalDebit, totalCredit;

// The line's slip passes the slip types and the pattern.
bool LinePasses() {
  slipFound = kit::ReadSlip(mfis, mhar.rec.slipId);
  return slipFilter.Passes(mfis.rec);
}

kit::AccountLines lines(mhar, dates.window, LinePasses);

// The first account in chart order whose full code is the cash code.
void FindCashAccount() {
  cashFound = false;
  cashId = 0;
  kit::ChartWalk walk(hpln);
  for (bool more = walk.Start(""); more; more = walk.Advance()) {
    if (lstrcmp(walk.FullCode(), cashCode) == 0) {
      cashFound = true;
      cashId = std::uint32_t(walk.Account().id);
      return;
    }
  }
}

bool Start() {
  kit::ReadParams(params);
  dates.Prepare(kit::kDateEndJanuary, kit::DateRange::Closed);
  GetProfileString(kCashSection, kCashKey, kCashDefault, cashCode, int(sizeof cashCode));
  TxtUpperCase(cashCode, cashCode);
  totalDebit = totalCredit = kit::Zero();
  FindCashAccount();
  lines.Restart(cashId);
  return true;
}

// The next line of the cash account that passes, its slip read.
bool NextLine() { return cashFound && lines.Next(); }

// What a line shows: the slip's date (the line's own without a slip), the
// slip's description and number, and the line's amount.
date4 LineDate() { return slipFound ? mfis.rec.date : mhar.rec.date; }
money10 SlipNumber() { return kit::JournalSlipNumber(mfis.rec); }
bool Debit() { return mhar.rec.side == 0; }

void AddToTotals() { (Debit() ? totalDebit : totalCredit) += mhar.rec.amount; }

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!NextLine()) return 0;
  const JournalLine& l = mhar.rec;
  const JournalSlip& s = mfis.rec;
  if (!(Debit() ? Kayit::Send(h, LineDate(), s.description, SlipNumber(), l.amount)
                : KKayit::Send(h, LineDate(), s.description, SlipNumber(), l.amount)))
    return 0;
  AddToTotals();
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), totalDebit, totalCredit); }

// ---------------------------------------------------------------- spreadsheet road

// The four titles twice, for the debit half and the credit half.
std::int16_t SheetTitle(ReportHandle h) {
  char row[256] = {};
  for (int i = 0; i < 2 * kSheetTitleCount; ++i) {
    char title[50] = {};
    LoadString(kit::Instance(), UINT(kSheetTitle + i % kSheetTitleCount), title, int(sizeof title));
    if (i) lstrcat(row, "\t");
    lstrcat(row, title);
  }
  return kit::SendRow(h, row);
}

// A debit line fills the first four cells, a credit line the last four.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextLine()) return kit::kSheetEnd;
  char date[24], number[20], amount[20];
  const char* cells[4] = {kit::DateCell(LineDate(), date), mfis.rec.description, kit::AmountCell(SlipNumber(), number),
                          kit::AmountCell(mhar.rec.amount, amount)};
  const char* empty[4] = {"", "", "", ""};
  const char* const* left = Debit() ? cells : empty;
  const char* const* right = Debit() ? empty : cells;
  char row[512];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", left[0], left[1], left[2], left[3], right[0], right[1], right[2],
           right[3]);
  TxtAdjustSheetLine(row);
  kit::SheetResult r = kit::SheetRow(h, row);
  if (r == kit::kSheetMore) AddToTotals();
  return r;
}

// ---------------------------------------------------------------- dialog

kit::LedgerControlIds Ids() {
  kit::LedgerControlIds ids;
  ids.dateFrom = IDC_DATE_FROM;
  ids.dateTo = IDC_DATE_TO;
  ids.excludeDates = IDC_EXCLUDE_DATES;
  ids.slipTypes = IDC_SLIP_TYPES;
  ids.slipPattern = IDC_SLIP_PATTERN;
  ids.excludeSlipPattern = IDC_EXCLUDE_SLIP_PATTERN;
  return ids;
}
const kit::LedgerControlIds kIds = Ids();

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c = {
      {kit::ControlKind::DateEdit, kIds.dateFrom, &params[kDateFrom]},
      {kit::ControlKind::DateEdit, kIds.dateTo, &params[kDateTo]},
      {kit::ControlKind::Check, kIds.excludeDates, &params[kExcludeDates]},
      {kit::ControlKind::Edit, kIds.slipPattern, &params[kPattern]},
      {kit::ControlKind::Check, kIds.excludeSlipPattern, &params[kExcludePattern]},
  };
  kit::LedgerSlipTypeControl(&params[kSlipTypes], kIds, c);
  return c;
}

// The stored pattern is shown in capitals.
void ShowPattern(HWND dialog, LPARAM) {
  char shown[sizeof slipFilter.pattern];
  lstrcpyn(shown, slipFilter.pattern, int(sizeof shown));
  TxtUpperCase(shown, shown);
  SetDlgItemText(dialog, kIds.slipPattern, shown);
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), Controls(), kIds, false);
  dialog.def().onInit = ShowPattern;
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glcash",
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
