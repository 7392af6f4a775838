// glslipdetail: "Muhasebe Fişleri Detay", the journal slips of a date window
// with their lines grouped by main account. For each slip that passes the
// slip filters: its head ("Başlık"), then, debit side first, one group per
// main account ("Kayıt" on the debit side, "KKayıt" on the credit side,
// with the group's sum) followed by its lines ("Detay"), and the slip's
// debit and credit totals ("Toplam"). The running totals of the groups sent
// go to the page footer. No spreadsheet road.
//
// The scan keeps its place in an explicit state and in the slip file's
// position: slips are read by date (MFIS key 2) from the first slip dated
// "BasTarih", or from the first slip of the file with "TarihHaric"; each
// slip is tested against the inclusive date window (or its outside), the
// slip-type flags and the slip pattern. A slip that fails ends the call
// with 1 and no section. Inside a slip the calls go: a group head, its
// lines, one call without a section, the next group head, ..., the last
// group's lines, one call without a section, "Toplam".
//
// The chart is read once per account in a run: a line's account (its full
// code, level and name) when the first line names it, a group's main
// account when the first group has it. A line's description comes with the
// line as its slip is loaded.
//
// The account range, special codes and "Hareketsiz" of the dialog are
// stored and read, and select nothing: every slip that passes the slip
// filters is printed with all its lines.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerlines.h"
#include "reportkit/report.h"
#include "glslipdetail_ids.h"
#include "reportkit/typetexts.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Baslik = kit::Section<"Başlık", kit::Date, kit::Text, kit::Money, kit::Text>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money>;
using KKayit = kit::Section<"KKayıt", kit::Text, kit::Text, kit::Money>;
using Detay = kit::Section<"Detay", kit::Text, kit::Text, kit::Text, kit::Money>;
using Toplam = kit::Section<"Toplam", kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalSlip> mfis("MFIS");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mfis, &mhar};

// ---------------------------------------------------------------- parameters

kit::LedgerRange range;   // stored, not applied
std::int16_t hideIdle = 1;  // "Hareketsiz": stored, not applied
kit::LedgerDates dates;
kit::LedgerSlipFilter slipFilter;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::LedgerRangeParams(range, out); });
const int kIdle = params.Add(kit::IdleParam(hideIdle));
const int kDates = params.Add([](kit::Param* out) { kit::LedgerDateParams(dates, out); });
const int kSlip = params.Add([](kit::Param* out) { kit::LedgerSlipParams(slipFilter, kit::SlipPatternKeys::Kodu, 15, out); });

// ---------------------------------------------------------------- run state

enum class State : std::uint8_t { FirstCall, BetweenSlips, InsideSlip };
State state = State::FirstCall;
unsigned char slipKey[16] = {};

kit::TypeTexts<datafiles::kJournalSlipTypeCount> slipTypeTexts;
kit::SlipLines lines;
std::size_t next = 0;        // the entry that the next call shows
bool groupOpen = false;
std::string groupMain;       // main code of the open group
std::int16_t groupSide = 0;  // side of its first entry
kit::Amount slipDebit, slipCredit;
kit::Amount totalDebit, totalCredit;

// The names of the main accounts of the groups (HPLN key 1 {0, main code};
// empty when there is none), each read once in a run.
std::unordered_map<std::string, std::string> mainNames;

const char* MainName(const std::string& mainCode) {
  auto [it, added] = mainNames.try_emplace(mainCode);
  if (added) {
    LedgerAccount main;
    kit::ReadMainAccount(hpln, mainCode.c_str(), main);
    it->second = main.name;
  }
  return it->second.c_str();
}

bool Start() {
  kit::ReadParams(params);
  dates.Prepare(kit::kDateEndJanuary, kit::DateRange::Closed);
  slipTypeTexts.Load(kit::kSlipTypeStrings);
  slipDebit = slipCredit = kit::Zero();
  totalDebit = totalCredit = kit::Zero();
  lines.Clear();
  mainNames.clear();
  state = State::FirstCall;
  return true;
}

// ---------------------------------------------------------------- slips

void SlipKey(const date4& date) {
  std::memset(slipKey, 0, sizeof slipKey);
  std::memcpy(slipKey, &date, sizeof date);
  std::int16_t type = INT16_MIN;
  std::memcpy(slipKey + sizeof date, &type, sizeof type);
}

bool SlipPasses(const JournalSlip& s) {
  const kit::DateWindow& w = dates.window;
  return kit::MatchDateRange(s.date, w.from, w.to, w.exclude) && slipFilter.TypeSelected(s.slipType) &&
         kit::MatchPattern(slipFilter.pattern, slipFilter.excludePattern, s.specialCode);
}

// The slip just read: its head and its lines, or nothing when it fails.
std::int16_t BeginSlip(ReportHandle h) {
  const JournalSlip& s = mfis.rec;
  if (!SlipPasses(s)) return 1;
  if (!Baslik::Send(h, s.date, slipTypeTexts[s.slipType], kit::JournalSlipNumber(s), s.description))
    return 0;
  lines.Load(mhar, hpln, std::uint32_t(s.id));
  next = 0;
  groupOpen = false;
  state = State::InsideSlip;
  return 1;
}

// ---------------------------------------------------------------- inside a slip

bool InGroup(const kit::SlipLineEntry& e) { return e.side == groupSide && kit::MainCode(e.code.c_str()) == groupMain; }

// One section of the open slip, or none between two groups.
std::int16_t EmitSlipDetail(ReportHandle h) {
  if (next >= lines.size()) {
    if (groupOpen) {  // the call after the last line closes the last group
      groupOpen = false;
      return 1;
    }
    if (!Toplam::Send(h, slipDebit, slipCredit)) return 0;
    slipDebit = slipCredit = kit::Zero();
    state = State::BetweenSlips;
    return 1;
  }
  const kit::SlipLineEntry& e = lines[next];
  if (!groupOpen) {
    // The run of entries from here with this main code and side. A group
    // whose main code is empty (a line whose account is not there) is a
    // group like any other.
    groupMain = kit::MainCode(e.code.c_str());
    groupSide = e.side;
    kit::Amount sum;
    for (std::size_t j = next; j < lines.size() && InGroup(lines[j]); ++j) sum += lines[j].amount;
    const char* name = MainName(groupMain);
    bool debit = e.side == 0;
    if (!(debit ? Kayit::Send(h, groupMain.c_str(), name, sum) : KKayit::Send(h, groupMain.c_str(), name, sum)))
      return 0;
    (debit ? slipDebit : slipCredit) += sum;
    (debit ? totalDebit : totalCredit) += sum;
    groupOpen = true;
    return 1;
  }
  if (InGroup(e)) {
    if (!Detay::Send(h, e.code.c_str(), e.name.c_str(), e.description.c_str(), e.amount)) return 0;
    ++next;
    return 1;
  }
  groupOpen = false;
  return 1;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  switch (state) {
    case State::FirstCall:
      slipDebit = slipCredit = kit::Zero();
      SlipKey(dates.window.exclude ? date4{} : dates.window.from);
      if (mfis.GreaterOrEqual(kit::kSlipDateKey, slipKey) != 0) return 0;
      state = State::BetweenSlips;
      return BeginSlip(h);
    case State::BetweenSlips:
      if (mfis.Next(kit::kSlipDateKey, slipKey) != 0) return 0;
      if (!dates.window.exclude && TxtCompareDates(&mfis.rec.date, &dates.window.to) > 0) return 0;
      return BeginSlip(h);
    case State::InsideSlip:
      return EmitSlipDetail(h);
  }
  return 0;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), totalDebit, totalCredit); }

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds{};

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c;
  kit::LedgerRangeControls(&params[kRange], kIds, c);
  kit::IdleControl(&params[kIdle], kIds, c);
  kit::LedgerDateControls(&params[kDates], kIds, c);
  kit::LedgerSlipControls(&params[kSlip], kIds, 10, c);
  return c;
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), Controls(), kIds);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glslipdetail",
    .files = kFiles,
    .sheetColumns = 0,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE_NO_SHEET(kDef);
