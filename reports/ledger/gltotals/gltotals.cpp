// gltotals: "Muhasebe Fiş Toplamları", one row per journal slip with the
// sums of its debit and of its credit lines. Slips come by date (MFIS key
// 2) within [BasTarih, BitTarih) or, with "TarihHaric", before BasTarih and
// from BitTarih on; a slip goes out when its type is ticked and its special
// code passes the slip pattern. Every line of a slip counts, whatever its
// account. The running totals of the slips sent go to the page footer.
//
// "OzelKod1", "OzelKod2", "Ozel1Haric" and "Ozel2Haric" are read and
// written back by the dialog, and select nothing.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "datafiles/records.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "reportkit/report.h"
#include "gltotals_ids.h"
#include "reportkit/typetexts.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Baslik = kit::Section<"Başlık", kit::Date, kit::Text, kit::Money, kit::Text, kit::Text, kit::Text, kit::Money,
                            kit::Money>;

kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&mfis, &mhar};

// The sheet's column titles, one per cell: "Fiş Tarihi", "Fiş Türü", "Fiş
// Numarası", "Belge No", "Fiş Özel Kodu", "Açıklama", "Borç", "Alacak".
constexpr std::initializer_list<int> kSheetTitles = {28, 29, 25, 27, 26, 24, 20, 21};

// ---------------------------------------------------------------- parameters

kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;
// Stored, not applied.
char special1[10] = {};
char special2[10] = {};
std::int16_t excludeSpecial1 = 0;
std::int16_t excludeSpecial2 = 0;

// In the order the dialog writes them.
const kit::ParamBlock dateKeys([](kit::Param* out) { kit::LedgerDateParams(dates, out); });
const kit::ParamBlock slipKeys([](kit::Param* out) {
  kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kodu, 15, out);
});
kit::ParamTable params;
const int kSpecial1 = params.Add(kit::TextParam("OzelKod1", special1, sizeof special1, true));
const int kSpecial2 = params.Add(kit::TextParam("OzelKod2", special2, sizeof special2, true));
const int kDateFrom = params.Add(dateKeys[0]);
const int kDateTo = params.Add(dateKeys[1]);
const int kPattern = params.Add(slipKeys[0]);
const int kExcludeDates = params.Add(dateKeys[2]);
const int kExcludeSpecial1 = params.Add(kit::FlagParam("Ozel1Haric", &excludeSpecial1, 0));
const int kExcludeSpecial2 = params.Add(kit::FlagParam("Ozel2Haric", &excludeSpecial2, 0));
const int kExcludePattern = params.Add(slipKeys[1]);
const int kSlipTypes = params.Add(slipKeys[2]);

// ---------------------------------------------------------------- run state

kit::TypeTexts<datafiles::kJournalSlipTypeCount> slipTypeTexts;
kit::Amount slipDebit, slipCredit;    // the current slip's sums
kit::Amount totalDebit, totalCredit;  // of the slips sent

bool SlipPasses() { return slipFilter.Passes(mfis.rec); }

kit::SlipsByDate slips(mfis, dates.window, SlipPasses);

bool Start() {
  kit::ReadParams(params);
  dates.Prepare(kit::kDateEndJanuary, kit::DateRange::HalfOpen);
  slipTypeTexts.Load(kit::kSlipTypeStrings);
  totalDebit = totalCredit = kit::Zero();
  slips.Restart();
  return true;
}

// The debit and credit sums of every line of the current slip (MHAR key 0).
void SumSlip() {
  slipDebit = slipCredit = kit::Zero();
  const std::uint32_t id = std::uint32_t(mfis.rec.id);
  unsigned char key[8] = {};
  std::memcpy(key, &id, sizeof id);
  for (std::int16_t st = mhar.GreaterOrEqual(kit::kLineSlipKey, key); st == 0 && mhar.rec.slipId == id;
       st = mhar.Next(kit::kLineSlipKey, key))
    (mhar.rec.side == 0 ? slipDebit : slipCredit) += mhar.rec.amount;
}

void AddToTotals() {
  totalDebit += slipDebit;
  totalCredit += slipCredit;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!slips.Next()) return 0;
  SumSlip();
  const JournalSlip& s = mfis.rec;
  if (!Baslik::Send(h, s.date, slipTypeTexts[s.slipType], kit::JournalSlipNumber(s), s.documentNo, s.specialCode,
                    s.description, slipDebit, slipCredit))
    return 0;
  AddToTotals();
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), totalDebit, totalCredit); }

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kSheetTitles, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!slips.Next()) return kit::kSheetEnd;
  SumSlip();
  const JournalSlip& s = mfis.rec;
  char row[512], date[24], number[20], debit[20], credit[20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", kit::DateCell(s.date, date), slipTypeTexts[s.slipType],
           kit::AmountCell(kit::JournalSlipNumber(s), number), s.documentNo, s.specialCode, s.description,
           kit::AmountCell(slipDebit, debit), kit::AmountCell(slipCredit, credit));
  kit::SheetResult r = kit::SheetRow(h, row);
  if (r == kit::kSheetMore) AddToTotals();
  return r;
}

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds{.dateFrom = IDC_DATE_FROM, .dateTo = IDC_DATE_TO, .excludeDates = IDC_EXCLUDE_DATES, .slipPattern = IDC_SLIP_PATTERN, .excludeSlipPattern = IDC_EXCLUDE_SLIP_PATTERN, .slipTypes = IDC_SLIP_TYPES};

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c = {
      {kit::ControlKind::DateEdit, kIds.dateFrom, &params[kDateFrom]},
      {kit::ControlKind::DateEdit, kIds.dateTo, &params[kDateTo]},
      {kit::ControlKind::Check, kIds.excludeDates, &params[kExcludeDates]},
      {kit::ControlKind::Edit, kIds.slipPattern, &params[kPattern], 0, 10},
      {kit::ControlKind::Check, kIds.excludeSlipPattern, &params[kExcludePattern]},
  };
  kit::LedgerSlipTypeControl(&params[kSlipTypes], kIds, c);
  return c;
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), Controls(), kIds, false);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "gltotals",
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
