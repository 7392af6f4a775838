// noteslips: "Çek Senet Bordro Raporu", the cheque-and-note slips of a date
// range, each as a group head ("Tanim": date, document number, slip type,
// account) followed by the cheques and notes that the slip brought in or
// gave out ("Kayit", one each); the total of the listed amounts in the page
// footer.
//
// Slips are taken by date (CSBO key 2: date, then slip type) within the
// slip-date range or, with "TarihHaric", before its first day or after its
// last day (a slip dated "BitTarih" is taken in range mode only), through
// the slip-type flags and the account tests. A slip of type 0 or 2 lists
// the instruments it brought in (CSHA key 1), any other those it gave out
// (key 2), through the note-type flags, the due-date range and the bank
// pattern. A slip without such an instrument still gets its head.
#include <cstdint>
#include <cstring>

#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "notes/notes.h"
#include "reportkit/rangedialog.h"
#include "reportkit/report.h"
#include "noteslips_ids.h"
#include "reportkit/typetexts.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money>;
using Tanim = kit::Section<"Tanim", kit::Date, kit::Text, kit::Text, kit::Text>;
using Kayit = kit::Section<"Kayit", kit::Money, kit::Text, kit::Date, kit::Money, kit::Text, kit::Text>;

kit::File<NoteInstrument> csha("CSHA");
kit::File<NoteSlip> csbo("CSBO");
kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&csha, &csbo, &ckrt};

constexpr int kSlipTypeTexts = 44;  // NoteSlipType 0..5
constexpr int kNoteTypeTexts = 53;  // NoteType 0..3
constexpr int kSheetTitles = 72;    // "Tarih", "Bordro no", "t Bordro Türü", "Cari Hesap"

// ---------------------------------------------------------------- parameters

kit::CardRange range;
char bank[40] = {};          // "Banka"
char dateFrom[21] = {};      // "BasTarih"
char dateTo[21] = {};        // "BitTarih"
char dueFromText[21] = {};   // "VadeBasTarih"
char dueToText[21] = {};     // "VadeBitTarih"
std::int16_t excludeDates = 0;
std::int16_t excludeDue = 0;
std::int16_t slipFlags[datafiles::kNoteSlipTypeCount] = {};
std::int16_t typeFlags[datafiles::kNoteTypeCount] = {};

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kBank = params.Add(kit::TextParam("Banka", bank, sizeof bank, true));
const int kDateFrom = params.Add(kit::DateParam("BasTarih", dateFrom, sizeof dateFrom));
const int kDateTo = params.Add(kit::DateParam("BitTarih", dateTo, sizeof dateTo));
const int kDueFrom = params.Add(kit::DateParam("VadeBasTarih", dueFromText, sizeof dueFromText));
const int kDueTo = params.Add(kit::DateParam("VadeBitTarih", dueToText, sizeof dueToText));
const int kExcludeDates = params.Add(kit::FlagParam("TarihHaric", &excludeDates, 0));
const int kExcludeDue = params.Add(kit::FlagParam("VadeTarihHaric", &excludeDue, 0));
const int kSlipTypes = params.Add(kit::FlagsParam("Fis%d", slipFlags, datafiles::kNoteSlipTypeCount));
const int kNoteTypes = params.Add(kit::FlagsParam("CekSenet%d", typeFlags, datafiles::kNoteTypeCount));

// ---------------------------------------------------------------- run state

date4 slipFrom{}, slipTo{}, dueFrom{}, dueTo{};
kit::TypeTexts<datafiles::kNoteSlipTypeCount> slipTypeTexts;
kit::TypeTexts<datafiles::kNoteTypeCount> noteTypeTexts;
kit::Amount total;
bool newSlip = true;  // the next step begins a slip

// ---------------------------------------------------------------- the slips

kit::Scan slipScan;
std::int16_t slipStatus = 0;
kit::RangeEdge slipUpper{};
unsigned char slipKey[16] = {};

constexpr std::int16_t kSlipDateKey = 2;

// Key 2 of CSBO: the date, then the slip type.
void SlipKey(const date4& date, std::int16_t type) {
  std::memset(slipKey, 0, sizeof slipKey);
  std::memcpy(slipKey, &date, sizeof date);
  std::memcpy(slipKey + sizeof date, &type, sizeof type);
}

// The slip's type, then its account (zero-filled when it is not there)
// against the code or title range and the special codes.
bool SlipPasses() {
  if (!kit::IsFlagSet(slipFlags, datafiles::kNoteSlipTypeCount, csbo.rec.slipType)) return false;
  kit::ReadById(ckrt, csbo.rec.accountId);
  return kit::MatchAccount(range, ckrt.rec) != 0;
}

// 1: the slip buffer holds the next slip and the account buffer its
// account; 0: no more slips.
std::int16_t NextNoteSlip() {
  KIT_SCAN_BEGIN(slipScan);
  if (!excludeDates) {
    SlipKey(slipFrom, INT16_MIN);
    slipStatus = csbo.GreaterOrEqual(kSlipDateKey, slipKey);
    while (slipStatus == 0 && TxtCompareDates(&csbo.rec.date, &slipTo) <= 0) {
      if (SlipPasses()) KIT_YIELD(slipScan);
      slipStatus = csbo.Next(kSlipDateKey, slipKey);
    }
  } else {
    // Before the range, from the first slip.
    SlipKey(date4{}, INT16_MIN);
    slipStatus = csbo.GreaterOrEqual(kSlipDateKey, slipKey);
    while (slipStatus == 0 && TxtCompareDates(&csbo.rec.date, &slipFrom) < 0) {
      if (SlipPasses()) KIT_YIELD(slipScan);
      slipStatus = csbo.Next(kSlipDateKey, slipKey);
    }
    // After the range, to the last slip.
    slipUpper = kit::UpperPartStart(slipFrom, slipTo, kit::DateRange::Closed);
    if (slipUpper.inclusive) {
      SlipKey(slipUpper.date, INT16_MIN);
      slipStatus = csbo.GreaterOrEqual(kSlipDateKey, slipKey);
    } else {
      SlipKey(slipUpper.date, INT16_MAX);
      slipStatus = csbo.Greater(kSlipDateKey, slipKey);
    }
    while (slipStatus == 0) {
      if (SlipPasses()) KIT_YIELD(slipScan);
      slipStatus = csbo.Next(kSlipDateKey, slipKey);
    }
  }
  KIT_SCAN_END(slipScan);
}

// ---------------------------------------------------------------- the slip's instruments

kit::Scan instrumentScan;
std::int16_t instrumentStatus = 0;
std::int16_t instrumentKeyNumber = 1;
std::uint32_t slipId = 0;
unsigned char instrumentKey[8] = {};

// The slip id in the key the instrument was read by.
std::uint32_t LinkedSlip(const NoteInstrument& n) { return instrumentKeyNumber == 1 ? n.inSlipId : n.outSlipId; }

bool InstrumentPasses() {
  const NoteInstrument& n = csha.rec;
  if (!kit::IsFlagSet(typeFlags, datafiles::kNoteTypeCount, n.noteType)) return false;
  if (!kit::MatchDateRange(n.dueDate, dueFrom, dueTo, excludeDue)) return false;
  return kit::MatchPattern(bank, 0, n.bankName) != 0;
}

// 1: the instrument buffer holds the next instrument of the current slip;
// 0: the slip has no more, and the next step begins a slip.
std::int16_t NextSlipInstrument() {
  KIT_SCAN_BEGIN(instrumentScan);
  slipId = std::uint32_t(csbo.rec.id);
  instrumentKeyNumber = csbo.rec.slipType == 0 || csbo.rec.slipType == 2 ? 1 : 2;
  std::memset(instrumentKey, 0, sizeof instrumentKey);
  std::memcpy(instrumentKey, &slipId, sizeof slipId);
  instrumentStatus = csha.Equal(instrumentKeyNumber, instrumentKey);
  while (instrumentStatus == 0 && LinkedSlip(csha.rec) == slipId) {
    if (InstrumentPasses()) KIT_YIELD(instrumentScan);
    instrumentStatus = csha.Next(instrumentKeyNumber, instrumentKey);
  }
  KIT_SCAN_END(instrumentScan);
}

// The next instrument of the current slip, or the start of the next slip.
std::int16_t NextInstrumentOrSlipEnd() {
  if (NextSlipInstrument()) return 1;
  newSlip = true;
  return 0;
}

// The next slip; its instruments start afresh.
std::int16_t BeginNextSlip() {
  if (!NextNoteSlip()) return 0;
  newSlip = false;
  instrumentScan.Restart();
  return 1;
}

bool Start() {
  kit::ReadParams(params);
  kit::ParseWindow(dateFrom, dateTo, kit::kDateEndJanuary, slipFrom, slipTo);
  kit::ParseWindow(dueFromText, dueToText, kit::kDateEndJanuary, dueFrom, dueTo);
  slipTypeTexts.Load(kSlipTypeTexts);
  noteTypeTexts.Load(kNoteTypeTexts);
  total = kit::Zero();
  newSlip = true;
  slipScan.Restart();
  instrumentScan.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

// A step either opens the next slip with its head, or lists one instrument
// of the open slip; the step after the slip's last instrument sends
// nothing, and the one after it opens the next slip.
std::int16_t NextSection(ReportHandle h) {
  if (newSlip) {
    if (!BeginNextSlip()) return 0;
    const NoteSlip& s = csbo.rec;
    return Tanim::Send(h, s.date, s.documentNo, slipTypeTexts[s.slipType], ckrt.rec.name) ? 1 : 0;
  }
  if (!NextInstrumentOrSlipEnd()) return 1;
  const NoteInstrument& n = csha.rec;
  if (!Kayit::Send(h, kit::PortfolioNo(n), noteTypeTexts[n.noteType], n.dueDate, n.amount, n.debtorName, n.bankName))
    return 0;
  total += n.amount;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), total); }

// ---------------------------------------------------------------- spreadsheet road

// Date, document number, slip type, an empty column and the account.
std::int16_t SheetTitle(ReportHandle h) {
  const int ids[] = {kSheetTitles, kSheetTitles + 1, kSheetTitles + 2, 0, kSheetTitles + 3};
  char row[1024] = {};
  for (int id : ids) {
    char title[50] = {};
    if (id) LoadString(kit::Instance(), UINT(id), title, int(sizeof title));
    lstrcat(row, title);
    lstrcat(row, "\t");
  }
  return kit::SendRow(h, row);
}

// A row per slip, then a row per instrument of that slip.
kit::SheetResult SheetStep(ReportHandle h) {
  char row[1024], date[24], amount[20];
  if (newSlip) {
    if (!BeginNextSlip()) return kit::kSheetEnd;
    const NoteSlip& s = csbo.rec;
    wsprintf(row, "%s\t%s\t%s\t%s\t%s", kit::DateCell(s.date, date), s.documentNo, slipTypeTexts[s.slipType], "",
             ckrt.rec.name);
    return kit::SheetRow(h, row);
  }
  if (!NextInstrumentOrSlipEnd()) return kit::kSheetMore;
  const NoteInstrument& n = csha.rec;
  wsprintf(row, "%ld\t%s\t%s\t%s\t%s", n.portfolioNo, noteTypeTexts[n.noteType], kit::DateCell(n.dueDate, date),
           kit::AmountCell(n.amount, amount), n.debtorName);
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
                                                               {kit::ControlKind::List, IDC_SLIP_TYPES, &params[kSlipTypes], kSlipTypeTexts},
                                                               {kit::ControlKind::List, IDC_NOTE_TYPES, &params[kNoteTypes], kNoteTypeTexts},
                                                               {kit::ControlKind::DateEdit, IDC_DUE_FROM, &params[kDueFrom]},
                                                               {kit::ControlKind::DateEdit, IDC_DUE_TO, &params[kDueTo]},
                                                               {kit::ControlKind::Check, IDC_EXCLUDE_DUE, &params[kExcludeDue]},
                                                               {kit::ControlKind::Edit, IDC_BANK, &params[kBank]}}));
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "noteslips",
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
