// acctmoves: "Cari Hesap Hareketleri Raporu", the movements of all current
// accounts together in date order, one line per movement with the code and
// title of the account it belongs to: current-account slip lines, invoices,
// and cheques and notes. There is no grouping by account; the page footer
// carries the running debit and credit totals.
//
// Three scans over the files' date keys feed one date-ordered merge
// (reportkit/movements.h), restarted once per run:
//   0  current-account slips, CFIS key 2 {date, slip type}; a slip passes
//      "FisOzelKod" and "Fis%d", then each of its lines (CHAR key 0, the
//      slip's id) is one movement of the line's account;
//   1  invoices, SFIS key 2 {is invoice, date, type} with is invoice 1; an
//      invoice passes "FisOzelKod" and "FFis%d" and is one movement of its
//      account, its total from the invoice arithmetic;
//   2  cheque/note slips, CSBO key 2 {date, slip type}; a slip passes
//      "FisOzelKod" and "CSFis%d", then each of its instruments is one
//      movement of the slip's account, its amounts by the slip state.
// On one day the later scan comes first: instruments, then invoices, then
// slip lines; within a scan, the order of its keys.
//
// Every movement is tested by the code or title range of its account,
// "KodaGore" choosing which of the two: the account is read from CKRT by
// its id, and a movement without an account (id 0) or whose account card
// cannot be read is tested, and shown, with an empty code and title.
// The special-code patterns "OzelKod1", "OzelKod2" are read, shown and
// saved, but no movement is tested by them.
#include <cstring>

#include "accounts/partystatement.h"
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "acctmoves_ids.h"
#include "stock/invoice.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Tanim = kit::Section<"Tanim", kit::Date, kit::Text, kit::Text, kit::Text, kit::Text, kit::Money, kit::Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> chr("CHAR");
kit::File<PartySlip> cfis("CFIS");
kit::File<NoteSlip> csbo("CSBO");
kit::File<NoteInstrument> csha("CSHA");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &chr, &cfis, &csbo, &csha, &sfis, &shar};

// The date keys the scans walk: {date, slip type} of CFIS and CSBO,
// {is invoice, date, invoice type} of SFIS.
constexpr kit::DateKey kPartySlipsByDate{2, 0, 0, 10, 2};
constexpr kit::DateKey kInvoicesByDate{2, 4, 2, 12, 2};
constexpr kit::DateKey kNoteSlipsByDate{2, 0, 0, 10, 2};
constexpr std::uint32_t kInvoices = 1;  // the leading segment of SFIS key 2

// ---------------------------------------------------------------- parameters

kit::CardRange range;           // the account range; its special codes are stored only
kit::StatementFilter filter;    // dates, slip pattern, type lists
char dateFrom[16] = {}, dateTo[16] = {};
kit::StatementTypeNames names;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
const int kSlipCode = params.Add(kit::TextParam("FisOzelKod", filter.slipCode, 10, true));
const int kExcludeSlipCode = params.Add(kit::FlagParam("FisOzelKodHaric", &filter.excludeSlipCode, 0));
const int kDateFrom = params.Add(kit::DateParam("BasTarih", dateFrom, 16));
const int kDateTo = params.Add(kit::DateParam("BitTarih", dateTo, 16));
const int kExcludeDates = params.Add(kit::FlagParam("TarihHaric", &filter.excludeDates, 0));
const int kPartySlipTypes = params.Add(kit::FlagsParam("Fis%d", filter.partySlipTypes, 8));
const int kNoteSlipTypes = params.Add(kit::FlagsParam("CSFis%d", filter.noteSlipTypes, 6));
const int kInvoiceTypes = params.Add(kit::FlagsParam("FFis%d", filter.invoiceTypes, 10));

// ---------------------------------------------------------------- movements

// A movement as this report prints it.
struct MovementItem {
  date4 date{};            // of the slip, invoice or cheque/note slip
  char typeName[40] = {};  // its slip, invoice or cheque/note slip type
  char documentNo[10] = {};
  std::uint32_t accountId = 0;  // 0: none
  char code[20] = {};           // the account's, empty when there is none
  char title[50] = {};
  money10 debit{};
  money10 credit{};
};

// Puts the account `id` into the item and tests it against the range.
bool TakeAccount(std::uint32_t id, MovementItem& out) {
  out.accountId = id;
  const char* code = "";
  const char* title = "";
  if (id != 0) {
    std::int32_t key = std::int32_t(id);
    if (ckrt.Equal(0, &key) != 0) std::memset(&ckrt.rec, 0, sizeof ckrt.rec);
    code = ckrt.rec.code;
    title = ckrt.rec.name;
  }
  kit::CopyField(out.code, code);
  kit::CopyField(out.title, title);
  return kit::MatchCodeOrTitleRange(out.code, out.title, range.excludeCode, range.excludeTitle, range.byCode,
                                    range.codeFrom, range.codeTo, range.titleFrom, range.titleTo) != 0;
}

// Scan 0: the current-account slips in the date range, each line of a slip
// that passes one movement.
class PartyLineSource final : public kit::MovementSource<MovementItem> {
 public:
  void Restart() override { scan_.Restart(); }

  std::int16_t Next(MovementItem& out) override {
    KIT_SCAN_BEGIN(scan_);
    more_ = walk_.First(0, filter.from, filter.to, filter.excludeDates);
    while (more_) {
      if (SlipPasses()) {
        lineKey_ = slipId_;
        lineStatus_ = chr.Equal(0, &lineKey_);
        while (lineStatus_ == 0 && chr.rec.slipId == slipId_) {
          if (Take(out)) KIT_YIELD(scan_);
          lineStatus_ = chr.Next(0, &lineKey_);
        }
      }
      more_ = walk_.Next();
    }
    KIT_SCAN_END(scan_);
  }

 private:
  bool SlipPasses() {
    const PartySlip& s = cfis.rec;
    if (!kit::MatchPattern(filter.slipCode, filter.excludeSlipCode, s.specialCode)) return false;
    if (!kit::IsFlagSet(filter.partySlipTypes, 8, s.slipType)) return false;
    slipId_ = std::uint32_t(s.id);
    return true;
  }

  // The slip's date, type and document number with the line's account and
  // amount: debit for side 0, credit otherwise.
  bool Take(MovementItem& out) {
    const PartyLine& line = chr.rec;
    if (!TakeAccount(line.accountId, out)) return false;
    const PartySlip& s = cfis.rec;
    out.date = s.date;
    kit::CopyField(out.typeName, names.PartySlip(s.slipType));
    kit::CopyField(out.documentNo, s.documentNo);
    out.debit = kit::Zero();
    out.credit = kit::Zero();
    (line.side == 0 ? out.debit : out.credit) = line.amount;
    return true;
  }

  kit::DateRangeWalk walk_{cfis, kPartySlipsByDate};
  kit::Scan scan_;
  std::int16_t more_ = 0;
  std::uint32_t slipId_ = 0;
  std::uint32_t lineKey_ = 0;
  std::int16_t lineStatus_ = 0;
};

// Scan 1: the invoices in the date range (delivery notes and stock slips
// are no movements), each one movement of its account.
class InvoiceSource final : public kit::MovementSource<MovementItem> {
 public:
  void Restart() override { scan_.Restart(); }

  std::int16_t Next(MovementItem& out) override {
    KIT_SCAN_BEGIN(scan_);
    more_ = walk_.First(kInvoices, filter.from, filter.to, filter.excludeDates);
    while (more_) {
      if (Take(out)) KIT_YIELD(scan_);
      more_ = walk_.Next();
    }
    KIT_SCAN_END(scan_);
  }

 private:
  // Types 3 and 4 are in no list, so they are never taken.
  bool Take(MovementItem& out) {
    const StockSlip& h = sfis.rec;
    if (!kit::MatchPattern(filter.slipCode, filter.excludeSlipCode, h.specialCode)) return false;
    if (!kit::IsInvoiceTypeSelected(filter.invoiceTypes, h.slipType)) return false;
    if (!TakeAccount(h.accountId, out)) return false;
    out.date = h.date;
    kit::CopyField(out.typeName, names.Invoice(h.slipType));
    kit::CopyField(out.documentNo, h.documentNo);
    kit::ComputeInvoiceTotal(h, shar, out.debit, out.credit, kit::Zero());
    return true;
  }

  kit::DateRangeWalk walk_{sfis, kInvoicesByDate};
  kit::Scan scan_;
  std::int16_t more_ = 0;
};

// Scan 2: the cheque/note slips in the date range; each instrument of a
// slip that passes is one movement of the slip's account: the instruments a
// slip of type 0 or 2 brought in (CSHA key 1), those any other slip gave
// out (key 2). An instrument whose amounts are both zero is still listed.
class NoteSource final : public kit::MovementSource<MovementItem> {
 public:
  void Restart() override { scan_.Restart(); }

  std::int16_t Next(MovementItem& out) override {
    KIT_SCAN_BEGIN(scan_);
    more_ = walk_.First(0, filter.from, filter.to, filter.excludeDates);
    while (more_) {
      if (SlipPasses()) {
        linkBuffer_ = slipId_;
        instrumentStatus_ = csha.Equal(linkKey_, &linkBuffer_);
        while (instrumentStatus_ == 0 && Link() == slipId_) {
          out = slipPart_;
          kit::InstrumentAmountBySlipState(slipType_, csha.rec, out.debit, out.credit);
          KIT_YIELD(scan_);
          instrumentStatus_ = csha.Next(linkKey_, &linkBuffer_);
        }
      }
      more_ = walk_.Next();
    }
    KIT_SCAN_END(scan_);
  }

 private:
  // The slip's tests, then its part of every item: date, type, document
  // number and account.
  bool SlipPasses() {
    const NoteSlip& s = csbo.rec;
    if (!kit::MatchPattern(filter.slipCode, filter.excludeSlipCode, s.specialCode)) return false;
    if (!kit::IsFlagSet(filter.noteSlipTypes, 6, s.slipType)) return false;
    slipPart_ = MovementItem{};
    if (!TakeAccount(s.accountId, slipPart_)) return false;
    slipPart_.date = s.date;
    kit::CopyField(slipPart_.typeName, names.NoteSlip(s.slipType));
    kit::CopyField(slipPart_.documentNo, s.documentNo);
    slipType_ = s.slipType;
    slipId_ = std::uint32_t(s.id);
    linkKey_ = slipType_ == 0 || slipType_ == 2 ? 1 : 2;
    return true;
  }

  std::uint32_t Link() const { return linkKey_ == 1 ? csha.rec.inSlipId : csha.rec.outSlipId; }

  kit::DateRangeWalk walk_{csbo, kNoteSlipsByDate};
  kit::Scan scan_;
  // What the instrument loop needs after a yield.
  std::int16_t more_ = 0;
  MovementItem slipPart_{};
  std::int16_t slipType_ = 0;
  std::uint32_t slipId_ = 0;
  std::int16_t linkKey_ = 1;
  std::uint32_t linkBuffer_ = 0;
  std::int16_t instrumentStatus_ = 0;
};

PartyLineSource partyLines;
InvoiceSource invoices;
NoteSource notes;
kit::MovementMerge<MovementItem, 3> merge({&partyLines, &invoices, &notes});

// The totals of the lines printed so far.
kit::Amount debitTotal, creditTotal;

// ---------------------------------------------------------------- exports

bool Start() {
  kit::ReadParams(params);
  kit::ParseWindow(dateFrom, dateTo, kit::kDateEndJanuary, filter.from, filter.to);
  names.Load();
  debitTotal = kit::Zero();
  creditTotal = kit::Zero();
  merge.Restart();
  return true;
}

// One movement per call; the totals grow once its line was accepted.
std::int16_t NextSection(ReportHandle h) {
  if (!merge.NextMergedMovement()) return 0;
  const MovementItem& m = merge.Current();
  if (!Tanim::Send(h, m.date, m.code, m.title, m.typeName, m.documentNo, m.debit, m.credit)) return 0;
  debitTotal += m.debit;
  creditTotal += m.credit;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), debitTotal, creditTotal); }

// The sheet has no title row: one row per movement, as the printed line.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!merge.NextMergedMovement()) return kit::kSheetEnd;
  const MovementItem& m = merge.Current();
  char date[24], debit[20], credit[20];
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s", kit::DateCell(m.date, date), m.code, m.title, m.typeName, m.documentNo,
           kit::AmountCell(m.debit, debit), kit::AmountCell(m.credit, credit));
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons (1030, 1031 by code, 1032, 1033 by
// title; each fills the code and the title of its row), the slip pattern,
// the dates and the three type lists.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() {
  using K = kit::ControlKind;
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport},
                                     kit::CardRangeControls(&params[kRange], kIds,
                                                            {{K::Edit, IDC_SLIP_CODE, &params[kSlipCode]},
                                                             {K::Check, IDC_EXCLUDE_SLIP_CODE, &params[kExcludeSlipCode]},
                                                             {K::DateEdit, IDC_DATE_FROM, &params[kDateFrom]},
                                                             {K::DateEdit, IDC_DATE_TO, &params[kDateTo]},
                                                             {K::Check, IDC_EXCLUDE_DATES, &params[kExcludeDates]},
                                                             {K::List, IDC_PARTY_SLIP_TYPES, &params[kPartySlipTypes], 40},
                                                             {K::List, IDC_INVOICE_TYPES, &params[kInvoiceTypes], 60},
                                                             {K::List, IDC_NOTE_SLIP_TYPES, &params[kNoteSlipTypes], 50}}));
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "acctmoves",
    .files = kFiles,
    .sheetColumns = 7,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
