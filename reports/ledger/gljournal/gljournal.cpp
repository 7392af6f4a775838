// gljournal: "Yevmiye Defteri", the journal book. Every journal slip of the
// date window that passes the slip-type flags and the slip pattern gets the
// next journal number, starting from "YevmiyeNo", and is printed with its
// head ("Başlık": number, date, description) and its lines debit first,
// then by full code, then by amount ("Kayıt" for a debit line, "KKayıt"
// for a credit line). There is no slip total; the running totals of the
// lines sent go to the page footer.
//
// Slips come by date (MFIS key 2) within [BasTarih, BitTarih] or, with
// "TarihHaric", before BasTarih and after BitTarih: a slip dated BitTarih
// belongs to the window and is not listed then.
//
// A journal number only counts a slip whose head was printed. A
// "YevmiyeNo" that is not a number fails STARTREPORT; an empty one starts
// at 1, as a missing one does.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/slipsteps.h"
#include "reportkit/report.h"
#include "gljournal_ids.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Baslik = kit::Section<"Başlık", kit::Money, kit::Date, kit::Text>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Text, kit::Money>;
using KKayit = kit::Section<"KKayıt", kit::Text, kit::Text, kit::Text, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

// "Hesap Kod", "Hesap Adi", "Açıklama", "Borc", "Alacak"
constexpr std::initializer_list<int> kSheetTitles = {9, 10, 13, 11, 12};

// ---------------------------------------------------------------- parameters

kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;
char journalStart[10] = {};  // "YevmiyeNo", as money text

const kit::ParamBlock dateKeys([](kit::Param* out) { kit::LedgerDateParams(dates, out); });
const kit::ParamBlock slipKeys([](kit::Param* out) {
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kod, 10, out);
});
// In the order the dialog writes them.
kit::ParamTable params;
const int kFrom = params.Add(dateKeys[0]);
const int kTo = params.Add(dateKeys[1]);
const int kPattern = params.Add(slipKeys[0]);
const int kJournalNo = params.Add(kit::TextParamWithDefault("YevmiyeNo", journalStart, sizeof journalStart, "1"));
const int kExcludeDates = params.Add(dateKeys[2]);
const int kExcludePattern = params.Add(slipKeys[1]);
const int kTypes = params.Add(slipKeys[2]);
// The same keys for the dialog, which writes the pattern as typed;
// STARTREPORT brings it into comparison form.
const kit::ParamTable dialogParams = [] {
  kit::ParamTable t = params;
  t[kPattern].upper = false;
  return t;
}();

// ---------------------------------------------------------------- run state

kit::SlipLineSteps steps(mhar, hpln);
kit::Amount journalNo, one;

bool SlipPasses() { return slipFilter.Passes(mfis.rec) && steps.Load(std::uint32_t(mfis.rec.id)); }

kit::SlipsByDate slips(mfis, dates.window, SlipPasses);

// "YevmiyeNo" into the first journal number; false when it is no number.
bool ReadJournalStart() {
  if (!journalStart[0]) {
    journalNo = one;
    return true;
  }
  money10 m;
  if (AmtFromText(journalStart, &m) != AMT_OK) return false;
  journalNo = m;
  return true;
}

bool Start() {
  kit::ReadParams(params);
  dates.Prepare(kit::kDateEndJanuary, kit::DateRange::Closed);
  one = kit::Amount::FromText("1");
  if (!ReadJournalStart()) return false;
  steps.Start();
  slips.Restart();
  return true;
}

// The next slip that passes, with its lines loaded.
bool BeginSlip() {
  if (!slips.Next()) return false;
  steps.Begin();
  return true;
}

// ---------------------------------------------------------------- print road

// A slip's head, its lines, then one call without a section.
std::int16_t NextSection(ReportHandle h) {
  if (!steps.inside()) {
    if (!BeginSlip()) return 0;
    const JournalSlip& s = mfis.rec;
    if (!Baslik::Send(h, journalNo, s.date, s.description)) return 0;
    journalNo += one;
    return 1;
  }
  if (steps.HasLine()) return steps.SendLine<Kayit, KKayit>(h);
  steps.Close();
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), steps.totalDebit, steps.totalCredit); }

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kSheetTitles, false); }

// A row per slip (its journal number, its date and description), a row
// per line with the slip's running totals after it, and a closing row with
// the report's running totals, the name and description cells repeating
// the slip's last line row (empty for a slip without lines).
kit::SheetResult SheetStep(ReportHandle h) {
  if (!steps.inside()) {
    if (!BeginSlip()) return kit::kSheetEnd;
    const JournalSlip& s = mfis.rec;
    char row[512], number[20], date[24];
    wsprintf(row, "%s\t%s\t%s\t%s\t%s", journalNo.ToText(number), "", kit::DateCell(s.date, date), s.description, "");
    kit::SheetResult r = kit::SheetRow(h, row);
    if (r == kit::kSheetMore) journalNo += one;
    return r;
  }
  if (steps.HasLine()) return steps.SendLineRow(h);
  return steps.SendClosingRow(h);
}

// ---------------------------------------------------------------- dialog

std::vector<kit::Control> Controls() {
  using K = kit::ControlKind;
  const kit::Param* p = dialogParams.data();
  return {
      {K::DateEdit, IDC_DATE_FROM, &p[kFrom]},
      {K::DateEdit, IDC_DATE_TO, &p[kTo]},
      {K::Edit, IDC_SLIP_PATTERN, &p[kPattern]},
      {K::Edit, IDC_JOURNAL_NO, &p[kJournalNo]},
      {K::Check, IDC_EXCLUDE_DATES, &p[kExcludeDates]},
      {K::Check, IDC_EXCLUDE_SLIP_PATTERN, &p[kExcludePattern]},
      // Five entries for six flags: the sixth reads back as selected.
      {K::List, IDC_SLIP_TYPES, &p[kTypes], kit::kSlipTypeStrings, 0, datafiles::kJournalSlipTypeCount},
  };
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(dialogParams.data(), dialogParams.size(), Controls(), kit::LedgerControlIds{}, false);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "gljournal",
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
