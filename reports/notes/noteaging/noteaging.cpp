// noteaging: "Borç Yaşlandırma Raporu", one line per current account with
// the customer cheques and notes it handed over that are still in the
// portfolio, spread over three 30-day maturity buckets from today, with the
// average number of days to maturity.
#include <algorithm>

#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "reportkit/lookups.h"
#include "reportkit/report.h"
#include "noteaging_ids.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Int, kit::Money, kit::Money, kit::Money>;

kit::File<NoteInstrument> csha("CSHA");
kit::File<NoteSlip> csbo("CSBO");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&csha, &csbo, &ckrt};

// CSBO key 3 leads with the account, CSHA key 1 with the slip that brought
// the instrument in.
constexpr std::int16_t kSlipsByAccount = 3;
constexpr std::int16_t kInstrumentsBySlipIn = 1;

kit::CardRange range;
kit::ParamTable params;
kit::CardWalk cards(ckrt, kit::kPartyCards, range);

// The current account's ageing.
kit::Amount bucket[3];
std::int16_t averageAge = 0;

int MonthLength(int month, int year) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return year % 4 == 0 ? 29 : 28;
    default: return 31;
  }
}

// A day beyond its month rolls into the next month, and again while it is
// still beyond that month: a bound made from the last days of January
// becomes a real day of March instead of a 30 or 31 February.
date4 NormalizeDate(date4 d) {
  for (;;) {
    int length = MonthLength(d.month, d.year);
    if (d.day <= length) break;
    d.day = std::uint8_t(d.day - length);
    d.month = std::uint8_t(d.month + 1);
    if (d.month > 12) {
      d.month = std::uint8_t(d.month - 12);
      d.year = std::int16_t(d.year + 1);
    }
  }
  return d;
}

date4 ThirtyDaysOn(date4 d) {
  d.day = std::uint8_t(d.day + 30);
  return NormalizeDate(d);
}

// The bucket of a due date: [today, R1) is 0, [R1, R2) 1, [R2, R3) 2;
// overdue or due on R3 or later: -1.
int AgeBucket(const date4& due) {
  const date4& today = kit::Today();
  if (TxtCompareDates(&due, &today) < 0) return -1;
  date4 bound = today;
  for (int b = 0; b < 3; ++b) {
    bound = ThirtyDaysOn(bound);
    if (TxtCompareDates(&due, &bound) < 0) return b;
  }
  return -1;
}

// Buckets and average of the current account: its slips of cheques and of
// notes received, their instruments still in the portfolio. Every portfolio
// instrument counts in the average, overdue ones with negative days; the
// day sum is kept in 32 bits and the average narrowed to int16 at the end.
void AgeAccountInstruments() {
  for (kit::Amount& b : bucket) b = kit::Zero();
  std::int32_t sum = 0, count = 0;
  const date4 today = kit::Today();
  kit::ForEachLinked(csbo, kSlipsByAccount, std::uint32_t(ckrt.rec.id), [&](const NoteSlip& slip) {
    if (slip.slipType != std::int16_t(datafiles::NoteSlipType::ChequesIn) &&
        slip.slipType != std::int16_t(datafiles::NoteSlipType::NotesIn))
      return;
    kit::ForEachLinked(csha, kInstrumentsBySlipIn, std::uint32_t(slip.id), [&](const NoteInstrument& note) {
      if (datafiles::CurrentNoteStatus(note.statusHistory) != std::int16_t(datafiles::NoteStatus::InPortfolio))
        return;
      int b = AgeBucket(note.dueDate);
      if (b >= 0) bucket[b] += note.amount;
      sum += TxtDaysBetween(&today, &note.dueDate);
      ++count;
    });
  });
  std::int32_t average = count > 0 ? sum / count : 0;  // truncated toward zero
  averageAge = std::int16_t(std::clamp<std::int32_t>(average, -32768, 32767));
}

bool Start() {
  // The texts as the file holds them.
  kit::ReadParams(params, false);
  cards.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  AgeAccountInstruments();
  return Kayit::Send(h, ckrt.rec.name, averageAge, bucket[0], bucket[1], bucket[2]);
}

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 3, 5, true); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  AgeAccountInstruments();
  char cells[3][30];
  for (int b = 0; b < 3; ++b) kit::AmountCell(bucket[b], cells[b]);
  char row[1000];
  wsprintf(row, "%s\t%i\t%s\t%s\t%s", ckrt.rec.name, int(averageAge), cells[0], cells[1], cells[2]);
  return kit::SheetRow(h, row);
}

// The dialog: the card range of the account-list dialogs. It shows the four
// range texts in comparison form when it opens and writes every text as
// typed.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({.ids = kIds,
                                      .params = params.data(),
                                      .paramCount = params.size(),
                                      .library = kit::kPartyCardLibrary,
                                      .searchExport = kit::kPartySearchExport,
                                      .textsAsTyped = true},
                                     kit::CardRangeControls(params.data(), kIds));
  return dialog.def();
}

// The eleven keys of the card range. The two patterns are never brought to
// capitals.
const bool kParamsReady = (params.Add([](kit::Param* out) {
  kit::CardRangeParams(range, out);
  out[7].upper = out[8].upper = false;  // "OzelKod1", "OzelKod2"
}), true);

const kit::ModuleDef kDef = {
    .name = "noteaging",
    .files = kFiles,
    .sheetColumns = 5,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
