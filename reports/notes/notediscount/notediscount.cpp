// notediscount: "Çek Senet Reeskont Raporu". For each selected cheque or
// note, the value today of the amount due at maturity at a rate given in
// percent per 30 days, and the rediscount (amount less that value); the
// page footer carries the totals of amounts, rediscounts and present values.
//
//   t = rate x days / 3000 + 1,  present value = amount / t
//
// days being the calendar days from today to the due date (0 when the due
// date has passed). The instruments are those of the note list, one note
// type after the other, each by due date, taken from "BasTarih" up to the
// day before "BitTarih" or, with "TarihHaric", before "BasTarih" and from
// "BitTarih" on; of every state, through the type flags, the amount bounds
// and the account tests.
#include <cstdint>

#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "notes/notes.h"
#include "reportkit/rangedialog.h"
#include "reportkit/report.h"
#include "notediscount_ids.h"
#include "reportkit/typetexts.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money, kit::Money>;
using Kayit = kit::Section<"Kayit", kit::Money, kit::Text, kit::Date, kit::Money, kit::Money, kit::Money>;

kit::File<NoteInstrument> csha("CSHA");
kit::File<NoteSlip> csbo("CSBO");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&csha, &csbo, &ckrt};

constexpr int kTypeTexts = 53;    // NoteType 0..3
constexpr int kSheetTitles = 72;  // "Portföy No" .. "Tutar"
constexpr int kValueTitles = 78;  // "Net Değer", "Faiz"

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::AmountRange amounts;
char dateFrom[21] = {};  // "BasTarih"
char dateTo[21] = {};    // "BitTarih"
char rateText[20] = {};  // "Reeskont"
std::int16_t excludeDates = 0;
std::int16_t typeFlags[datafiles::kNoteTypeCount] = {};

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kDateFrom = params.Add(kit::DateParam("BasTarih", dateFrom, sizeof dateFrom));
const int kDateTo = params.Add(kit::DateParam("BitTarih", dateTo, sizeof dateTo));
const int kAmounts = params.Add([](kit::Param* out) { kit::AmountRangeParams(amounts, out); });
const int kRate = params.Add(kit::TextParam("Reeskont", rateText, sizeof rateText));
const int kExcludeDates = params.Add(kit::FlagParam("TarihHaric", &excludeDates, 0));
const int kTypes = params.Add(kit::FlagsParam("CekSenet%d", typeFlags, datafiles::kNoteTypeCount));

// ---------------------------------------------------------------- run state

date4 dueFrom{}, dueTo{};
kit::Amount rate;
kit::TypeTexts<datafiles::kNoteTypeCount> typeTexts;
kit::Amount amountTotal, valueTotal;
// The present value and rediscount of the instrument delivered last.
kit::Amount presentValue, rediscount;

bool Passes() {
  const NoteInstrument& n = csha.rec;
  if (!kit::IsFlagSet(typeFlags, datafiles::kNoteTypeCount, n.noteType)) return false;
  if (!kit::PassesAmountFilter(amounts, n.amount)) return false;
  kit::ReadInstrumentAccount(n, csbo, ckrt);
  return kit::MatchAccount(range, ckrt.rec) != 0;
}

kit::InstrumentWalk instruments(csha, dueFrom, dueTo, excludeDates, kit::DateRange::HalfOpen, Passes);

bool Start() {
  kit::ReadParams(params);
  kit::ParseWindow(dateFrom, dateTo, kit::kDateEndJanuary, dueFrom, dueTo);
  amounts.Prepare();
  rate = kit::Zero();
  kit::ParseAmount(rateText, rate.raw());
  typeTexts.Load(kTypeTexts);
  amountTotal = kit::Zero();
  valueTotal = kit::Zero();
  instruments.Restart();
  return true;
}

// ---------------------------------------------------------------- rediscount

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Day number of a date on the Gregorian calendar. A day or month beyond its
// range counts on (32/3 is 1/4, month 13 is January of the next year).
std::int64_t DayNumber(const date4& d) {
  std::int64_t m0 = std::int64_t(d.month) - 1;  // months after January
  std::int64_t y = d.year + FloorDiv(m0, 12);
  std::int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;  // 1..12
  // Count from 1 March: January and February are the last months of the
  // year before.
  if (m <= 2) y -= 1;
  std::int64_t fromMarch = m <= 2 ? m + 9 : m - 3;  // March 0 .. February 11
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * fromMarch + 2) / 5;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe + std::int64_t(d.day) - 1;
}

// Calendar days from `from` to `to`: 0 for the same day, 1 for the next;
// 0 when `to` lies before `from`.
kit::Amount DaysBetween(const date4& from, const date4& to) {
  if (TxtCompareDates(&to, &from) < 0) return kit::Zero();
  std::int64_t days = DayNumber(to) - DayNumber(from);
  return kit::Amount::FromDouble(double(days > 0 ? days : 0));
}

// Present value and rediscount of the current instrument.
void ComputeRediscount(const NoteInstrument& n) {
  kit::Amount t = rate * DaysBetween(kit::Today(), n.dueDate);
  if (!t.IsZero()) t /= kit::Amount::FromText("3000");
  t += kit::Amount::FromText("1");
  kit::Amount amount(n.amount);
  presentValue = amount.IsZero() ? kit::Amount() : amount / t;
  rediscount = amount - presentValue;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!instruments.Next()) return 0;
  const NoteInstrument& n = csha.rec;
  ComputeRediscount(n);
  if (!Kayit::Send(h, kit::PortfolioNo(n), typeTexts[n.noteType], n.dueDate, n.amount, rediscount, presentValue)) return 0;
  amountTotal += n.amount;
  valueTotal += presentValue;
  return 1;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), amountTotal, amountTotal - valueTotal, valueTotal);
}

// ---------------------------------------------------------------- spreadsheet road

// The titles name the cells: portfolio number, type, due date, amount,
// present value, rediscount.
std::int16_t SheetTitle(ReportHandle h) {
  return kit::SendTitleRow(h,
                           {kSheetTitles, kSheetTitles + 1, kSheetTitles + 2, kSheetTitles + 3, kValueTitles,
                            kValueTitles + 1},
                           true);
}

kit::SheetResult SheetStep(ReportHandle h) {
  if (!instruments.Next()) return kit::kSheetEnd;
  const NoteInstrument& n = csha.rec;
  ComputeRediscount(n);
  char due[24], amount[20], value[20], discount[20], row[1024];
  wsprintf(row, "%ld\t%s\t%s\t%s\t%s\t%s", n.portfolioNo, typeTexts[n.noteType], kit::DateCell(n.dueDate, due),
           kit::AmountCell(n.amount, amount), presentValue.ToText(value), rediscount.ToText(discount));
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

constexpr kit::CardRangeIds kIds = {
    .codeRadio = IDC_BY_CODE, .titleRadio = IDC_BY_TITLE,
    .codeFrom = IDC_CODE_FROM, .codeTo = IDC_CODE_TO, .titleFrom = IDC_TITLE_FROM, .titleTo = IDC_TITLE_TO,
    .excludeCode = IDC_EXCLUDE_CODE, .excludeTitle = IDC_EXCLUDE_TITLE,
    .special1 = IDC_SPECIAL1, .special2 = IDC_SPECIAL2, .excludeSpecial1 = IDC_EXCLUDE_SPECIAL1, .excludeSpecial2 = IDC_EXCLUDE_SPECIAL2,
    .codeSearchFrom = IDC_SEARCH_CODE_FROM, .codeSearchTo = IDC_SEARCH_CODE_TO, .titleSearchFrom = IDC_SEARCH_TITLE_FROM, .titleSearchTo = IDC_SEARCH_TITLE_TO};

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport},
                                     kit::CardRangeControls(&params[kRange], kIds, {
                                                               {kit::ControlKind::DateEdit, IDC_DATE_FROM, &params[kDateFrom]},
                                                               {kit::ControlKind::DateEdit, IDC_DATE_TO, &params[kDateTo]},
                                                               {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &params[kExcludeDates]},
                                                               {kit::ControlKind::List, IDC_NOTE_TYPES, &params[kTypes], kTypeTexts},
                                                               {kit::ControlKind::Edit, IDC_MIN_AMOUNT, &params[kAmounts]},
                                                               {kit::ControlKind::Edit, IDC_MAX_AMOUNT, &params[kAmounts + 1]},
                                                               {kit::ControlKind::Check, IDC_EXCLUDE_AMOUNT, &params[kAmounts + 2]},
                                                               {kit::ControlKind::Edit, IDC_DISCOUNT_RATE, &params[kRate]}}));
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "notediscount",
    .files = kFiles,
    .sheetColumns = 6,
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
