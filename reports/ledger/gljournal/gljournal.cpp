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
#include <iterator>

#include "datafiles/records.h"
#include "reportkit/chart.h"
#include "reportkit/journal.h"
#include "reportkit/ledgerkeys.h"
#include "reportkit/report.h"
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

constexpr int kSheetTitles[] = {9, 10, 13, 11, 12};  // "Hesap Kod", "Hesap Adi", "Açıklama", "Borc", "Alacak"

// ---------------------------------------------------------------- parameters

kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;
char journalStart[10] = {};  // "YevmiyeNo", as money text

// In the order the dialog writes them.
enum : int { kFrom, kTo, kPattern, kJournalNo, kExcludeDates, kExcludePattern, kTypes, kParamCount };
kit::Param params[kParamCount];
// The same keys for the dialog, which writes the pattern as typed;
// STARTREPORT brings it into comparison form.
kit::Param dialogParams[kParamCount];

const bool kParamsReady = [] {
  kit::Param d[kit::kLedgerDateParamCount], s[kit::kLedgerSlipParamCount];
  kit::LedgerDateParams(dates, d);
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kod, 10, s);
  params[kFrom] = d[0];
  params[kTo] = d[1];
  params[kExcludeDates] = d[2];
  params[kPattern] = s[0];
  params[kExcludePattern] = s[1];
  params[kTypes] = s[2];
  params[kJournalNo] = kit::TextParamWithDefault("YevmiyeNo", journalStart, sizeof journalStart, "1");
  std::copy(std::begin(params), std::end(params), dialogParams);
  dialogParams[kPattern].upper = false;
  return true;
}();

// ---------------------------------------------------------------- run state

kit::SlipLines lines;
bool insideSlip = false;
std::size_t next = 0;  // the entry that the next step shows
kit::Amount journalNo, one;
kit::Amount slipDebit, slipCredit;  // the sheet's running totals of one slip
kit::Amount totalDebit, totalCredit;
// The name and description of the sheet's last line row of the slip.
char lastName[sizeof LedgerAccount::name] = {};
char lastDescription[sizeof JournalLine::description] = {};

bool SlipPasses() { return slipFilter.Passes(mfis.rec) && lines.Load(mhar, hpln, std::uint32_t(mfis.rec.id)); }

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
  kit::ReadParams(params, kParamCount);
  dates.Prepare(kit::kLedgerEndJanuary, kit::DateRange::Closed);
  one = kit::Amount::FromText("1");
  if (!ReadJournalStart()) return false;
  totalDebit = totalCredit = kit::Zero();
  lines.Clear();
  insideSlip = false;
  slips.Restart();
  return true;
}

// The next slip that passes, with its lines loaded.
bool BeginSlip() {
  if (!slips.Next()) return false;
  insideSlip = true;
  next = 0;
  slipDebit = slipCredit = kit::Zero();
  lastName[0] = lastDescription[0] = 0;
  return true;
}

// The line of the next entry and its account, read into the file buffers.
const kit::SlipLineEntry& ReadEntry() {
  const kit::SlipLineEntry& e = lines[next];
  kit::ReadJournalLine(mhar, e.lineId);
  kit::ReadById(hpln, mhar.rec.accountId);
  return e;
}

// ---------------------------------------------------------------- print road

// A slip's head, its lines, then one call without a section.
std::int16_t NextSection(ReportHandle h) {
  if (!insideSlip) {
    if (!BeginSlip()) return 0;
    const JournalSlip& s = mfis.rec;
    if (!Baslik::Send(h, journalNo, s.date, s.description)) return 0;
    journalNo += one;
    return 1;
  }
  if (next < lines.size()) {
    const kit::SlipLineEntry& e = ReadEntry();
    bool debit = e.side == 0;
    const char* name = hpln.rec.name;
    const char* description = mhar.rec.description;
    if (!(debit ? Kayit::Send(h, e.code.c_str(), name, description, e.amount)
                : KKayit::Send(h, e.code.c_str(), name, description, e.amount)))
      return 0;
    (debit ? totalDebit : totalCredit) += e.amount;
    ++next;
    return 1;
  }
  insideSlip = false;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), totalDebit, totalCredit); }

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) {
  char row[256] = {};
  for (int i = 0; i < int(std::size(kSheetTitles)); ++i) {
    char title[50] = {};
    LoadString(kit::Instance(), UINT(kSheetTitles[i]), title, int(sizeof title));
    if (i) lstrcat(row, "\t");
    lstrcat(row, title);
  }
  return kit::SendRow(h, row);
}

// A row per slip (its journal number, its date and description), a row
// per line with the slip's running totals after it, and a closing row with
// the report's running totals, the name and description cells repeating
// the slip's last line row (empty for a slip without lines).
kit::SheetResult SheetStep(ReportHandle h) {
  char row[512], a[20], b[20], date[24];
  if (!insideSlip) {
    if (!BeginSlip()) return kit::kSheetEnd;
    const JournalSlip& s = mfis.rec;
    wsprintf(row, "%s\t%s\t%s\t%s\t%s", journalNo.ToText(a), "", kit::DateCell(s.date, date), s.description, "");
    kit::SheetResult r = kit::SheetRow(h, row);
    if (r == kit::kSheetMore) journalNo += one;
    return r;
  }
  if (next < lines.size()) {
    const kit::SlipLineEntry& e = ReadEntry();
    bool debit = e.side == 0;
    kit::Amount d = slipDebit, c = slipCredit;
    (debit ? d : c) += e.amount;
    wsprintf(row, "%s\t%s\t%s\t%s\t%s", e.code.c_str(), hpln.rec.name, mhar.rec.description, kit::AmountCell(d, a),
             kit::AmountCell(c, b));
    TxtAdjustSheetLine(row);
    kit::SheetResult r = kit::SheetRow(h, row);
    if (r != kit::kSheetMore) return r;
    lstrcpyn(lastName, hpln.rec.name, int(sizeof lastName));
    lstrcpyn(lastDescription, mhar.rec.description, int(sizeof lastDescription));
    slipDebit = d;
    slipCredit = c;
    (debit ? totalDebit : totalCredit) += e.amount;
    ++next;
    return r;
  }
  insideSlip = false;
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", "", lastName, lastDescription, kit::AmountCell(totalDebit, a),
           kit::AmountCell(totalCredit, b));
  TxtAdjustSheetLine(row);
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

std::vector<kit::Control> Controls() {
  using K = kit::ControlKind;
  const kit::Param* p = dialogParams;
  return {
      {K::DateEdit, 1000, &p[kFrom]},
      {K::DateEdit, 1001, &p[kTo]},
      {K::Edit, 1002, &p[kPattern]},
      {K::Edit, 1003, &p[kJournalNo]},
      {K::Check, 1005, &p[kExcludeDates]},
      {K::Check, 1006, &p[kExcludePattern]},
      // Five entries for six flags: the sixth reads back as selected.
      {K::List, 1004, &p[kTypes], kit::kSlipTypeStrings, 0, datafiles::kJournalSlipTypeCount},
  };
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(dialogParams, kParamCount, Controls(), kit::LedgerControlIds{}, false);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "gljournal",
    .files = kFiles,
    .fileCount = 3,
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
