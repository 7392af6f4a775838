// glslip: "Muhasebe Fişi", the journal slips of a date window line by line.
// For each slip that passes the slip filters and whose every line's account
// passes the account filters: its head ("Başlık"), its lines debit first,
// then by full code, then by amount ("Kayıt" for a debit line, "KKayıt" for
// a credit line), and its debit and credit totals ("Toplam"). The running
// totals of the lines sent go to the page footer.
//
// Slips come by date (MFIS key 2) within [BasTarih, BitTarih) or, with
// "TarihHaric", before BasTarih and from BitTarih on; then the slip-type
// flags and the slip pattern; then every line's account (read by the
// line's account id): its special codes, its full code against the code
// range and its level against the level flags. The first line that fails
// drops the whole slip; a slip without lines passes.
//
// "Hareketsiz" is written by the dialog and read, and selects nothing.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "ledger/slipsteps.h"
#include "reportkit/report.h"
#include "glslip_ids.h"
#include "reportkit/typetexts.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Baslik = kit::Section<"Başlık", kit::Date, kit::Text, kit::Money, kit::Text>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Text, kit::Money>;
using KKayit = kit::Section<"KKayıt", kit::Text, kit::Text, kit::Text, kit::Money>;
using Toplam = kit::Section<"Toplam", kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

// "Hesap Kodu", "Hesap Adı", "Açıklama", "Borç", "Alacak"
constexpr std::initializer_list<int> kSheetTitles = {18, 19, 24, 20, 21};

// ---------------------------------------------------------------- parameters

kit::LedgerRange range;
kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;
std::int16_t levels[kit::kLevelFlagCount] = {1, 1, 1, 1, 1};
std::int16_t hideIdle = 1;  // "Hareketsiz": stored, not applied

const kit::ParamBlock levelKeys([](kit::Param* out) { kit::LedgerLevelParams(levels, out); });
kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::LedgerRangeParams(range, out, false); });
const int kDates = params.Add([](kit::Param* out) { kit::LedgerDateParams(dates, out); });
const int kSlip = params.Add([](kit::Param* out) {
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kodu, 15, out);
});
const int kLevels = params.Add(levelKeys[0]);
const int kIdle = params.Add(kit::IdleParam(hideIdle));
const int kLevel4 = params.Add(levelKeys[1]);  // "Seviye4": read, never written by the dialog

// ---------------------------------------------------------------- run state

kit::TypeTexts<datafiles::kJournalSlipTypeCount> slipTypeTexts;
kit::SlipLineSteps steps(mhar, hpln);

// ---------------------------------------------------------------- slips

bool LineAccountPasses(const JournalLine&, const LedgerAccount& account, const std::string& code, std::int16_t level) {
  if (!kit::MatchAccountCodes(range, account)) return false;
  if (!kit::MatchCodeOrTitleRange(code.c_str(), "", range.excludeCode, 0, 1, range.codeFrom, range.codeTo, "", ""))
    return false;
  return kit::IsLevelSelected(levels, level) != 0;
}

// The slip filters, then its lines into the table through the account
// filters.
bool SlipPasses() {
  const JournalSlip& s = mfis.rec;
  return slipFilter.Passes(s) && steps.Load(std::uint32_t(s.id), LineAccountPasses);
}

kit::SlipsByDate slips(mfis, dates.window, SlipPasses);

bool Start() {
  kit::ReadParams(params);
  dates.Prepare(kit::kDateEndJanuary, kit::DateRange::HalfOpen);
  slipTypeTexts.Load(kit::kSlipTypeStrings);
  steps.Start();
  slips.Restart();
  return true;
}

// The next slip that passes; its totals start at zero.
bool BeginSlip() {
  if (!slips.Next()) return false;
  steps.Begin();
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!steps.inside()) {
    if (!BeginSlip()) return 0;
    const JournalSlip& s = mfis.rec;
    return Baslik::Send(h, s.date, slipTypeTexts[s.slipType], kit::JournalSlipNumber(s), s.description) ? 1 : 0;
  }
  if (steps.HasLine()) return steps.SendLine<Kayit, KKayit>(h);
  steps.Close();
  return Toplam::Send(h, steps.slipDebit, steps.slipCredit) ? 1 : 0;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), steps.totalDebit, steps.totalCredit); }

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kSheetTitles, false); }

// A row per slip, a row per line with the slip's running totals after it,
// and a closing row with the report's running totals, the name and
// description cells repeating the slip's last line row (empty for a slip
// without lines).
kit::SheetResult SheetStep(ReportHandle h) {
  if (!steps.inside()) {
    if (!BeginSlip()) return kit::kSheetEnd;
    const JournalSlip& s = mfis.rec;
    char row[512], number[20], date[24];
    wsprintf(row, "%s\t%s\t%s\t%s\t%s", kit::DateCell(s.date, date), slipTypeTexts[s.slipType],
             kit::AmountCell(kit::JournalSlipNumber(s), number), s.description, "");
    return kit::SheetRow(h, row);
  }
  if (steps.HasLine()) return steps.SendLineRow(h);
  return steps.SendClosingRow(h);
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
  return c;
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), kLevel4, Controls(), kIds);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glslip",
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
