// notelist: "Çek Senet Listesi", one line per cheque or promissory note with
// its portfolio number, type, due date, amount, debtor, drawee bank and
// current state, one note type after the other, each by due date; the
// total of the listed amounts in the page footer.
//
// An instrument is listed when it is due within the due-date range (both
// ends included) or, with "TarihHaric", before its first day or after its
// last day (an instrument due on "BitTarih" is listed in range mode only);
// when its bank name matches "Banka", its current state and its note type
// are ticked, its amount passes the amount bounds, and the current account
// of its slip passes the code or title range and the special codes.
#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "notes/notes.h"
#include "reportkit/rangedialog.h"
#include "reportkit/report.h"
#include "notelist_ids.h"
#include "reportkit/typetexts.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money>;
using Kayit = kit::Section<"Kayit", kit::Money, kit::Text, kit::Date, kit::Money, kit::Text, kit::Text, kit::Text>;

kit::File<NoteInstrument> csha("CSHA");
kit::File<NoteSlip> csbo("CSBO");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&csha, &csbo, &ckrt};

// Strings of the value sets and of the spreadsheet titles.
constexpr int kStateTexts = 44;  // NoteStatus 0..9
constexpr int kTypeTexts = 54;   // NoteType 0..3
constexpr int kSheetTitles = 72;

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::AmountRange amounts;
char dateFrom[21] = {};  // "BasTarih"
char dateTo[21] = {};    // "BitTarih"
char bank[40] = {};      // "Banka"
std::int16_t excludeDates = 0;
std::int16_t stateFlags[datafiles::kNoteStatusCount] = {};
std::int16_t typeFlags[datafiles::kNoteTypeCount] = {};

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kDateFrom = params.Add(kit::DateParam("BasTarih", dateFrom, sizeof dateFrom));
const int kDateTo = params.Add(kit::DateParam("BitTarih", dateTo, sizeof dateTo));
const int kBank = params.Add(kit::TextParam("Banka", bank, sizeof bank, true));
const int kAmounts = params.Add([](kit::Param* out) { kit::AmountRangeParams(amounts, out); });
const int kExcludeDates = params.Add(kit::FlagParam("TarihHaric", &excludeDates, 0));
const int kStates = params.Add(kit::FlagsParam("Fis%d", stateFlags, datafiles::kNoteStatusCount));
const int kTypes = params.Add(kit::FlagsParam("CekSenet%d", typeFlags, datafiles::kNoteTypeCount));

// ---------------------------------------------------------------- run state

date4 dueFrom{}, dueTo{};
kit::TypeTexts<datafiles::kNoteStatusCount> stateTexts;
kit::TypeTexts<datafiles::kNoteTypeCount> typeTexts;
kit::Amount total;

std::int16_t CurrentState(const NoteInstrument& n) { return datafiles::CurrentNoteStatus(n.statusHistory); }

// The tests of one candidate, in order; the first that fails moves on.
bool Passes() {
  const NoteInstrument& n = csha.rec;
  if (!kit::MatchPattern(bank, 0, n.bankName)) return false;
  if (!kit::IsFlagSet(stateFlags, datafiles::kNoteStatusCount, CurrentState(n))) return false;
  if (!kit::IsFlagSet(typeFlags, datafiles::kNoteTypeCount, n.noteType)) return false;
  if (!kit::PassesAmountFilter(amounts, n.amount)) return false;
  kit::ReadInstrumentAccount(n, csbo, ckrt);
  return kit::MatchAccount(range, ckrt.rec) != 0;
}

kit::InstrumentWalk instruments(csha, dueFrom, dueTo, excludeDates, kit::DateRange::Closed, Passes);

bool Start() {
  kit::ReadParams(params);
  kit::ParseWindow(dateFrom, dateTo, kit::kDateEndDecember, dueFrom, dueTo);
  amounts.Prepare();
  stateTexts.Load(kStateTexts);
  typeTexts.Load(kTypeTexts);
  total = kit::Zero();
  instruments.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!instruments.Next()) return 0;
  const NoteInstrument& n = csha.rec;
  if (!Kayit::Send(h, kit::PortfolioNo(n), typeTexts[n.noteType], n.dueDate, n.amount, n.debtorName, n.bankName,
                   stateTexts[CurrentState(n)]))
    return 0;
  total += n.amount;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), total); }

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kSheetTitles, 6, true); }

// Portfolio number, type, due date, amount, debtor and state; the bank name
// is not in the sheet.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!instruments.Next()) return kit::kSheetEnd;
  const NoteInstrument& n = csha.rec;
  char due[24], amount[20], row[1024];
  wsprintf(row, "%ld\t%s\t%s\t%s\t%s\t%s", n.portfolioNo, typeTexts[n.noteType], kit::DateCell(n.dueDate, due),
           kit::AmountCell(n.amount, amount), n.debtorName, stateTexts[CurrentState(n)]);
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
  // OK writes the texts as typed; STARTREPORT brings them to capitals.
  static kit::CardRangeDialog dialog({.ids = kIds,
                                      .params = params.data(),
                                      .paramCount = params.size(),
                                      .library = kit::kPartyCardLibrary,
                                      .searchExport = kit::kPartySearchExport,
                                      .textsAsTyped = true},
                                     kit::CardRangeControls(&params[kRange], kIds, {
                                                               {kit::ControlKind::DateEdit, IDC_DATE_FROM, &params[kDateFrom]},
                                                               {kit::ControlKind::DateEdit, IDC_DATE_TO, &params[kDateTo]},
                                                               {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &params[kExcludeDates]},
                                                               {kit::ControlKind::List, IDC_NOTE_STATES, &params[kStates], kStateTexts},
                                                               {kit::ControlKind::List, IDC_NOTE_TYPES, &params[kTypes], kTypeTexts},
                                                               {kit::ControlKind::Edit, IDC_MIN_AMOUNT, &params[kAmounts]},
                                                               {kit::ControlKind::Edit, IDC_MAX_AMOUNT, &params[kAmounts + 1]},
                                                               {kit::ControlKind::Check, IDC_EXCLUDE_AMOUNT, &params[kAmounts + 2]},
                                                               {kit::ControlKind::Edit, IDC_BANK, &params[kBank]}}));
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "notelist",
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
