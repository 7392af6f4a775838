// acctstatus: "Mali Durum Raporu", one line per current account with its
// debit, its credit and the balance between them: "KKayit" when the debit
// is the larger (balance = debit - credit), "Kayit" otherwise (balance =
// credit - debit, so an even account is "Kayit" with balance zero). The
// page footer carries the running debit and credit, the side of their
// balance ("B" or "A") and the balance.
//
// An account's debit and credit:
//   - no date parameters (both date texts empty, "TarihHaric" 0): the
//     card's stored totals from the card library (CariExtra 11 and 12);
//   - otherwise the sums of its movements dated within the range (outside
//     it with "TarihHaric"; an empty begin date stands for 1/1/1900, an
//     empty end date for 31/12/2050): its current-account lines except
//     those of "Ozel Fis" slips (type 5), the cheques and notes of its
//     cheque/note slips by their slip's type and their current status, and
//     the grand totals of its invoices.
// With "Hareketsiz" 1 an account whose debit and credit are both zero is
// left out; then the balance filter with balance sides ("BorcTur",
// "AlacakTur" and the six amount bounds) decides.
#include <cstring>

#include "accounts/partystatement.h"
#include "datafiles/records.h"
#include "reportkit/movements.h"
#include "reportkit/report.h"
#include "acctstatus_ids.h"
#include "stock/invoice.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Money, kit::Money, kit::Text, kit::Money, kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money>;
using KKayit = kit::Section<"KKayit", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> partyLines("CHAR");
kit::File<NoteSlip> noteSlips("CSBO");
kit::File<NoteInstrument> instruments("CSHA");
kit::File<StockSlip> stockSlips("SFIS");
kit::File<StockLine> stockLines("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &partyLines, &noteSlips, &instruments, &stockSlips, &stockLines};

constexpr std::int16_t kSpecialSlip = 5;  // "Ozel Fis": its lines are left out of the sums
constexpr std::int16_t kInstrumentsIn = 1;
constexpr std::int16_t kInstrumentsOut = 2;

// CariExtra of the card library: 11 the card's total debit, 12 its credit.
using CardTotalProc = std::int16_t (*)(std::uint32_t account, std::int16_t item, money10* out, std::int16_t one);

// Parameters, in the order of the INI file.
kit::CardRange range;
std::int16_t onlyMoved = 1;    // "Hareketsiz"
char dateFrom[16] = {};        // "BasTarih"
char dateTo[16] = {};          // "BitTarih"
std::int16_t excludeDates = 0; // "TarihHaric"
std::int16_t debitSide = 1;    // "BorcTur"
std::int16_t creditSide = 1;   // "AlacakTur"
kit::BalanceBounds bounds;

const kit::Param kParams[] = {
    kit::FlagParam("KodaGore", &range.byCode, 1),
    kit::FlagParam("Hareketsiz", &onlyMoved, 1),
    kit::TextParam("BasUnvan", range.titleFrom, 40, true),
    kit::TextParam("BitUnvan", range.titleTo, 40, true),
    kit::TextParam("BasKod", range.codeFrom, 15, true),
    kit::TextParam("BitKod", range.codeTo, 15, true),
    kit::TextParam("OzelKod1", range.special1, 10, true),
    kit::TextParam("OzelKod2", range.special2, 10, true),
    kit::DateParam("BasTarih", dateFrom, 16),
    kit::DateParam("BitTarih", dateTo, 16),
    kit::FlagParam("KodHaric", &range.excludeCode, 0),
    kit::FlagParam("UnvanHaric", &range.excludeTitle, 0),
    kit::FlagParam("Ozel1Haric", &range.excludeSpecial1, 0),
    kit::FlagParam("Ozel2Haric", &range.excludeSpecial2, 0),
    kit::FlagParam("BorcHaric", &bounds.exclude[0], 0),
    kit::FlagParam("AlacakHaric", &bounds.exclude[1], 0),
    kit::FlagParam("BakiyeHaric", &bounds.exclude[2], 0),
    kit::FlagParam("TarihHaric", &excludeDates, 0),
    kit::FlagParam("BorcTur", &debitSide, 1),
    kit::FlagParam("AlacakTur", &creditSide, 1),
    kit::TextParam("MinBorc", bounds.text[0], 20),
    kit::TextParam("MaxBorc", bounds.text[1], 20),
    kit::TextParam("MinAlacak", bounds.text[2], 20),
    kit::TextParam("MaxAlacak", bounds.text[3], 20),
    kit::TextParam("MinBakiye", bounds.text[4], 20),
    kit::TextParam("MaxBakiye", bounds.text[5], 20),
};
constexpr int kParamCount = int(sizeof kParams / sizeof kParams[0]);

// Run state.
date4 from{}, to{};
bool storedTotals = true;
kit::Amount debit;   // of the card the walk returned last
kit::Amount credit;
kit::Amount runningDebit;
kit::Amount runningCredit;
char debitSideText[8] = {};   // string 70
char creditSideText[8] = {};  // string 71

kit::DateRangeWalk lineWalk(partyLines, kit::kPartyLinesByAccount);
kit::DateRangeWalk noteSlipWalk(noteSlips, kit::kNoteSlipsByAccount);
kit::DateRangeWalk invoiceWalk(stockSlips, kit::kStockSlipsByAccount);
unsigned char instrumentKey[16];

// The instruments of the cheque/note slip in the CSBO buffer: those it
// brought in (types 0 and 2) or gave out (the others).
void AddInstruments() {
  const NoteSlip& slip = noteSlips.rec;
  const bool received = slip.slipType == 0 || slip.slipType == 2;
  const std::int16_t key = received ? kInstrumentsIn : kInstrumentsOut;
  const std::uint32_t id = std::uint32_t(slip.id);
  std::memset(instrumentKey, 0, sizeof instrumentKey);
  std::memcpy(instrumentKey, &id, sizeof id);
  for (std::int16_t st = instruments.GreaterOrEqual(key, instrumentKey);
       st == 0 && (received ? instruments.rec.inSlipId : instruments.rec.outSlipId) == id;
       st = instruments.Next(key, instrumentKey)) {
    money10 d, c;
    kit::InstrumentAmountBySlipState(slip.slipType, instruments.rec, d, c);
    debit += d;
    credit += c;
  }
}

void PeriodSums(std::uint32_t account) {
  for (std::int16_t more = lineWalk.First(account, from, to, excludeDates); more; more = lineWalk.Next()) {
    const PartyLine& l = partyLines.rec;
    if (l.slipType == kSpecialSlip) continue;
    if (l.side == 0) debit += l.amount;
    else credit += l.amount;
  }
  for (std::int16_t more = noteSlipWalk.First(account, from, to, excludeDates); more; more = noteSlipWalk.Next())
    AddInstruments();
  for (std::int16_t more = invoiceWalk.First(account, from, to, excludeDates); more; more = invoiceWalk.Next()) {
    if (!stockSlips.rec.isInvoice) continue;
    money10 d, c;
    kit::ComputeInvoiceTotal(stockSlips.rec, stockLines, d, c, kit::Zero());
    debit += d;
    credit += c;
  }
}

// The card walk's own test: the card's debit and credit, the movement rule,
// the balance filter with sides.
bool CardTest() {
  const std::uint32_t account = std::uint32_t(ckrt.rec.id);
  debit = kit::Zero();
  credit = kit::Zero();
  if (storedTotals) {
    auto total = reinterpret_cast<CardTotalProc>(kit::CardExport());
    total(account, 11, &debit.raw(), 1);
    total(account, 12, &credit.raw(), 1);
  } else {
    PeriodSums(account);
  }
  if (onlyMoved && debit.IsZero() && credit.IsZero()) return false;
  return kit::PassesBalanceFilterWithSides(bounds, debitSide, creditSide, debit, credit) != 0;
}

kit::CardWalk cards(ckrt, kit::kPartyCards, range, CardTest);

bool Start() {
  kit::ReadParams(kParams, kParamCount);
  kit::ParseWindow(dateFrom, dateTo, kit::kDateEndDecember, from, to);
  storedTotals = !dateFrom[0] && !dateTo[0] && !excludeDates;
  bounds.Prepare();
  runningDebit = kit::Zero();
  runningCredit = kit::Zero();
  LoadString(kit::Instance(), 70, debitSideText, int(sizeof debitSideText));
  LoadString(kit::Instance(), 71, creditSideText, int(sizeof creditSideText));
  cards.Restart();
  return true;
}

kit::Amount Balance() { return debit > credit ? debit - credit : credit - debit; }

// One account per call; the running totals grow once its line was accepted.
std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const PartyAccount& card = ckrt.rec;
  const std::int16_t sent = debit > credit ? KKayit::Send(h, card.code, card.name, debit, credit, Balance())
                                           : Kayit::Send(h, card.code, card.name, debit, credit, Balance());
  if (!sent) return 0;
  runningDebit += debit;
  runningCredit += credit;
  return 1;
}

void SendFooter(ReportHandle h) {
  const bool onDebit = runningDebit > runningCredit;
  const kit::Amount balance = onDebit ? runningDebit - runningCredit : runningCredit - runningDebit;
  Footer::Send(h, runningDebit, runningCredit, onDebit ? debitSideText : creditSideText, balance,
               kit::PageNumber());
}

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 5, true); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& card = ckrt.rec;
  char d[32], c[32], b[32];
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", card.code, card.name, debit.ToText(d), credit.ToText(c), Balance().ToText(b));
  return kit::SheetRow(h, row);
}

// The dialog.
const kit::Param& P(const char* key) {
  for (const kit::Param& p : kParams)
    if (std::strcmp(p.key, key) == 0) return p;
  return kParams[0];  // every key below is in the table
}

const kit::DialogDef& Dialog() {
  using K = kit::ControlKind;
  static kit::CardRangeDialog dialog(
      {kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO), kParams, kParamCount, kit::kPartyCardLibrary, kit::kPartySearchExport}, {
      {K::RadioPair, IDC_RANGE_BY_CODE, &P("KodaGore"), IDC_RANGE_BY_TITLE},
      {K::RadioPair, IDC_NOT_LISTED, &P("Hareketsiz"), IDC_LISTED},
      {K::Edit, IDC_RANGE_CODE_FROM, &P("BasKod")},
      {K::Edit, IDC_RANGE_CODE_TO, &P("BitKod")},
      {K::Check, IDC_RANGE_EXCLUDE_CODE, &P("KodHaric")},
      {K::Edit, IDC_RANGE_TITLE_FROM, &P("BasUnvan")},
      {K::Edit, IDC_RANGE_TITLE_TO, &P("BitUnvan")},
      {K::Check, IDC_RANGE_EXCLUDE_TITLE, &P("UnvanHaric")},
      {K::Edit, IDC_RANGE_SPECIAL1, &P("OzelKod1")},
      {K::Edit, IDC_RANGE_SPECIAL2, &P("OzelKod2")},
      {K::Check, IDC_RANGE_EXCLUDE_SPECIAL1, &P("Ozel1Haric")},
      {K::Check, IDC_RANGE_EXCLUDE_SPECIAL2, &P("Ozel2Haric")},
      {K::Edit, IDC_MIN_DEBIT, &P("MinBorc")},
      {K::Edit, IDC_MAX_DEBIT, &P("MaxBorc")},
      {K::Check, IDC_EXCLUDE_DEBIT, &P("BorcHaric")},
      {K::Edit, IDC_MIN_CREDIT, &P("MinAlacak")},
      {K::Edit, IDC_MAX_CREDIT, &P("MaxAlacak")},
      {K::Check, IDC_EXCLUDE_CREDIT, &P("AlacakHaric")},
      {K::Edit, IDC_MIN_BALANCE, &P("MinBakiye")},
      {K::Edit, IDC_MAX_BALANCE, &P("MaxBakiye")},
      {K::Check, IDC_EXCLUDE_BALANCE, &P("BakiyeHaric")},
      {K::DateEdit, IDC_DATE_FROM, &P("BasTarih")},
      {K::DateEdit, IDC_DATE_TO, &P("BitTarih")},
      {K::Check, IDC_EXCLUDE_DATES, &P("TarihHaric")},
      {K::Check, IDC_DEBIT_SIDE, &P("BorcTur")},
      {K::Check, IDC_CREDIT_SIDE, &P("AlacakTur")},
  });
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "acctstatus",
    .files = kFiles,
    .sheetColumns = 5,
    .cardLibrary = kit::kPartyCardLibrary,
    .cardExport = kit::kPartyTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE_WITH_TEMPLATE(kDef);
