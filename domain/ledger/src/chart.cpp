#include "ledger/chart.h"

#include <cstring>

#include "amtcalc.h"
#include "reportkit/filters.h"
#include "txtutil.h"
#include "win16.h"

namespace kit {
namespace {

// Key 1 of MHAR: {accountId uint32, date date4, slipId uint32}.
struct LineKey {
  unsigned char bytes[16] = {};
  LineKey(std::uint32_t accountId, const date4& date, std::uint32_t slipId) {
    std::memcpy(bytes, &accountId, 4);
    std::memcpy(bytes + 4, &date, 4);
    std::memcpy(bytes + 8, &slipId, 4);
  }
};
constexpr std::int16_t kLinesByAccount = 1;

}  // namespace

ChartKey::ChartKey(std::uint32_t parentId, const char* code) {
  std::memcpy(bytes, &parentId, sizeof parentId);
  if (!code) return;
  std::size_t n = std::strlen(code);
  if (n > 15) n = 15;
  std::memcpy(bytes + 4, code, n);
}

bool ReadAccount(File<LedgerAccount>& chart, std::uint32_t id, LedgerAccount& out) {
  unsigned char key[8] = {};
  std::memcpy(key, &id, sizeof id);
  if (chart.EqualInto(&out, kChartIdKey, key) == 0) return true;
  std::memset(static_cast<void*>(&out), 0, sizeof out);
  return false;
}

bool ReadMainAccount(File<LedgerAccount>& chart, const char* code, LedgerAccount& out) {
  ChartKey key(0, code);
  if (chart.EqualInto(&out, kChartCodeKey, key.bytes) == 0) return true;
  std::memset(static_cast<void*>(&out), 0, sizeof out);
  return false;
}

std::string MainCode(const char* fullCode) {
  if (!fullCode) return {};
  const char* dot = std::strchr(fullCode, '.');
  return dot ? std::string(fullCode, std::size_t(dot - fullCode)) : std::string(fullCode);
}

// ---------------------------------------------------------------- ChartWalk

ChartWalk::ChartWalk(File<LedgerAccount>& chart) : chart_(chart) {
  levels_.reserve(32);
  fullCode_.reserve(64);
}

bool ChartWalk::Reread(const Level& level) {
  ChartKey key;
  return chart_.DirectInto(&probe_, level.position, kChartCodeKey, key.bytes) == 0;
}

bool ChartWalk::OnPath(std::uint32_t id) const {
  for (const Level& l : levels_)
    if (l.id == id) return true;
  return false;
}

// The account just read into the probe becomes current one level below the
// parent whose full code is `parentCodeLength` characters long.
void ChartWalk::Enter(std::size_t parentCodeLength) {
  account_ = probe_;
  RecordPosition position = 0;
  chart_.Position(&position);
  levels_.push_back({position, std::uint32_t(account_.id), parentCodeLength});
  fullCode_.resize(parentCodeLength);
  if (!fullCode_.empty()) fullCode_ += '.';
  fullCode_ += account_.code;
}

bool ChartWalk::Start(const char* code) {
  levels_.clear();
  fullCode_.clear();
  ended_ = true;
  ChartKey key(0, code);
  if (chart_.GreaterOrEqualInto(&probe_, kChartCodeKey, key.bytes) != 0 || probe_.parentId != 0) return false;
  Enter(0);
  ended_ = false;
  return true;
}

bool ChartWalk::Advance() {
  if (ended_ || levels_.empty()) return false;
  ChartKey key;
  // The first child. An account with id 0 has none: parent 0 marks the
  // main accounts.
  if (Reread(levels_.back()) && probe_.id != 0) {
    std::uint32_t parent = std::uint32_t(probe_.id);
    key = ChartKey(parent, "");
    if (chart_.GreaterOrEqualInto(&probe_, kChartCodeKey, key.bytes) == 0 && probe_.parentId == parent &&
        !OnPath(std::uint32_t(probe_.id))) {
      Enter(fullCode_.size());
      return true;
    }
  }
  // The next sibling, else that of the nearest ancestor that has one.
  while (!levels_.empty()) {
    Level current = levels_.back();
    if (Reread(current)) {
      std::uint32_t parent = probe_.parentId;
      if (chart_.NextInto(&probe_, kChartCodeKey, key.bytes) == 0 && probe_.parentId == parent &&
          !OnPath(std::uint32_t(probe_.id))) {
        levels_.pop_back();
        Enter(current.parentCodeLength);
        return true;
      }
    }
    levels_.pop_back();
  }
  ended_ = true;  // the last account stays current
  return false;
}

// ---------------------------------------------------------------- range keys

void LedgerRangeParams(LedgerRange& r, Param* out, bool upperTitles) {
  out[0] = TextParam("BasKod", r.codeFrom, sizeof r.codeFrom, true);
  out[1] = TextParam("BitKod", r.codeTo, sizeof r.codeTo, true);
  out[2] = FlagParam("KodHaric", &r.excludeCode, 0);
  out[3] = TextParam("OzelKod1", r.special1, sizeof r.special1, true);
  out[4] = TextParam("OzelKod2", r.special2, sizeof r.special2, true);
  out[5] = FlagParam("Ozel1Haric", &r.excludeSpecial1, 0);
  out[6] = FlagParam("Ozel2Haric", &r.excludeSpecial2, 0);
  out[7] = TextParam("BasUnvan", r.titleFrom, sizeof r.titleFrom, upperTitles);
  out[8] = TextParam("BitUnvan", r.titleTo, sizeof r.titleTo, upperTitles);
}

std::int16_t MatchAccountCodes(const LedgerRange& r, const LedgerAccount& a) {
  return MatchSpecialCodes(r.special1, r.special2, r.excludeSpecial1, r.excludeSpecial2, a.specialCode1,
                           a.specialCode2);
}

// ---------------------------------------------------------------- ChartAccounts

// Both start rules begin at the main account of the bound's main part: a
// bound below a main account ("120.01") lies inside that main account's
// subtree, which a walk started at the whole bound would pass over.
bool ChartAccounts::StartAt(const char* bound) { return walk_.Start(MainCode(bound).c_str()); }

bool ChartAccounts::Above(const char* bound) const { return *bound && TxtCompare(FullCode(), bound) > 0; }

std::int16_t ChartAccounts::Next() {
  KIT_SCAN_BEGIN(scan_);
  if (!range_.excludeCode) {
    more_ = StartAt(range_.codeFrom);
    if (start_ == ChartStart::MainPart && range_.codeFrom[0]) {
      // Passed over up to the account that is the bound exactly.
      while (more_ && lstrcmp(FullCode(), range_.codeFrom) != 0) {
        if (Above(range_.codeTo)) more_ = false;
        else more_ = walk_.Advance();
      }
    } else {
      // Passed over up to the first account not below the bound.
      while (more_ && TxtCompare(FullCode(), range_.codeFrom) < 0) more_ = walk_.Advance();
    }
    while (more_ && !Above(range_.codeTo)) {
      if (Passes()) KIT_YIELD(scan_);
      more_ = walk_.Advance();
    }
  } else {
    // Below the range.
    more_ = range_.codeFrom[0] ? walk_.Start("") : false;
    while (more_ && TxtCompare(FullCode(), range_.codeFrom) < 0) {
      if (Passes()) KIT_YIELD(scan_);
      more_ = walk_.Advance();
    }
    if (range_.codeTo[0]) {
      if (range_.codeFrom[0] && TxtCompare(range_.codeFrom, range_.codeTo) > 0) {
        // An empty range: everything after the part below, once.
        while (more_) {
          if (Passes()) KIT_YIELD(scan_);
          more_ = walk_.Advance();
        }
      } else if (start_ == ChartStart::MainPart) {
        // After the account that is the upper bound exactly.
        more_ = StartAt(range_.codeTo);
        while (more_ && lstrcmp(FullCode(), range_.codeTo) != 0) more_ = walk_.Advance();
        if (more_) more_ = walk_.Advance();
        while (more_) {
          if (Passes()) KIT_YIELD(scan_);
          more_ = walk_.Advance();
        }
      } else {
        // Above the range.
        more_ = StartAt(range_.codeTo);
        while (more_) {
          if (Above(range_.codeTo) && Passes()) KIT_YIELD(scan_);
          more_ = walk_.Advance();
        }
      }
    } else if (restWhenEndEmpty_) {
      // No end: the rest of the chart after the part below, once.
      if (!range_.codeFrom[0]) more_ = walk_.Start("");
      while (more_) {
        if (Passes()) KIT_YIELD(scan_);
        more_ = walk_.Advance();
      }
    }
  }
  KIT_SCAN_END(scan_);
}

// ---------------------------------------------------------------- full codes and levels

bool BuildFullCode(File<LedgerAccount>& chart, std::uint32_t id, std::string& code, std::int16_t& level,
                   LedgerAccount* account) {
  static std::vector<std::uint32_t> chain;  // the ids read, against a chain that comes back
  LedgerAccount a;
  bool read = ReadAccount(chart, id, a);
  if (account) *account = a;
  code.assign(a.code);
  level = a.level;
  if (!read) return false;
  chain.clear();
  chain.push_back(id);
  while (a.level != 0) {
    std::uint32_t parent = a.parentId;
    bool seen = false;
    for (std::uint32_t c : chain) seen = seen || c == parent;
    if (seen || !ReadAccount(chart, parent, a)) break;
    chain.push_back(parent);
    code.insert(0, 1, '.');
    code.insert(0, a.code);
  }
  return true;
}

std::int16_t IsLevelSelected(const std::int16_t* flags, std::int16_t level) {
  if (level == 4) return 1;
  return level >= 0 && level < 4 && flags[level] ? 1 : 0;
}

// ---------------------------------------------------------------- windows and movement

std::int16_t AccountHasMovement(File<JournalLine>& lines, std::uint32_t id, const DateWindow& w) {
  JournalLine line;
  if (!w.exclude) {
    // The end date is in the test's window, whatever end the report's own
    // line window has.
    LineKey key(id, w.from, 0);
    if (lines.GreaterOrEqualInto(&line, kLinesByAccount, key.bytes) != 0 || line.accountId != id) return 0;
    return InDateRange(line.date, w.from, w.to, DateRange::Closed) ? 1 : 0;
  }
  // The earliest line tells whether one lies before the window.
  LineKey first(id, date4{}, 0);
  if (lines.GreaterOrEqualInto(&line, kLinesByAccount, first.bytes) != 0 || line.accountId != id) return 0;
  if (TxtCompareDates(&line.date, &w.from) < 0) return 1;
  // Any line of the part above the window.
  RangeEdge edge = UpperPartStart(w.from, w.to, w.range);
  std::int16_t st;
  if (edge.inclusive) {
    LineKey key(id, edge.date, 0);
    st = lines.GreaterOrEqualInto(&line, kLinesByAccount, key.bytes);
  } else {
    LineKey key(id, edge.date, 0xFFFFFFFFu);
    st = lines.GreaterInto(&line, kLinesByAccount, key.bytes);
  }
  return st == 0 && line.accountId == id ? 1 : 0;
}

std::int16_t SubAccountsHaveMovement(File<LedgerAccount>& chart, File<JournalLine>& lines, std::uint32_t id,
                                     const DateWindow& w) {
  struct Search {
    File<JournalLine>& lines;
    const DateWindow& window;
    bool found;
  } search{lines, w, false};
  detail::WalkSubtree(
      chart, id, false,
      [](const LedgerAccount& a, void* context) {
        auto& s = *static_cast<Search*>(context);
        s.found = AccountHasMovement(s.lines, std::uint32_t(a.id), s.window) != 0;
        return !s.found;
      },
      &search);
  return search.found ? 1 : 0;
}

std::int16_t HasMovementInDateRange(File<LedgerAccount>& chart, File<JournalLine>& lines, std::uint32_t id,
                                    const DateWindow& w) {
  return AccountHasMovement(lines, id, w) || SubAccountsHaveMovement(chart, lines, id, w) ? 1 : 0;
}

// ---------------------------------------------------------------- subtrees

namespace detail {

void WalkSubtree(File<LedgerAccount>& chart, std::uint32_t id, bool includeSelf, SubtreeVisit visit,
                 void* context) {
  LedgerAccount r;
  if (includeSelf) {
    if (!ReadAccount(chart, id, r) || !visit(r, context)) return;
  }
  if (id == 0) return;  // parent 0 marks the main accounts, not children of an account

  // The path from `id` down: each level's position and the account there.
  struct Step {
    RecordPosition position;
    std::uint32_t parent;
    std::uint32_t account;
  };
  constexpr int kInline = 32;
  Step inlineSteps[kInline];
  std::vector<Step> deepSteps;
  int depth = 0;
  auto at = [&](int i) -> Step& { return i < kInline ? inlineSteps[i] : deepSteps[std::size_t(i - kInline)]; };
  auto onPath = [&](std::uint32_t account) {
    if (account == id) return true;
    for (int i = 0; i < depth; ++i)
      if (at(i).account == account) return true;
    return false;
  };

  std::uint32_t parent = id;
  ChartKey key(parent, "");
  std::int16_t st = chart.GreaterOrEqualInto(&r, kChartCodeKey, key.bytes);
  for (;;) {
    if (st == 0 && r.parentId == parent) {
      RecordPosition position = 0;
      chart.Position(&position);
      std::uint32_t account = std::uint32_t(r.id);
      // An account on the path is not its own descendant: passed over.
      bool below = !onPath(account);
      if (below && !visit(r, context)) return;
      if (below && account != 0) {
        Step s{position, parent, account};
        if (depth < kInline) inlineSteps[depth] = s;
        else deepSteps.push_back(s);
        ++depth;
        parent = account;
        key = ChartKey(parent, "");
        st = chart.GreaterOrEqualInto(&r, kChartCodeKey, key.bytes);
      } else {
        st = chart.DirectInto(&r, position, kChartCodeKey, key.bytes);
        if (st == 0) st = chart.NextInto(&r, kChartCodeKey, key.bytes);
      }
      continue;
    }
    if (depth == 0) return;
    Step s = at(--depth);
    if (depth >= kInline) deepSteps.pop_back();
    parent = s.parent;
    st = chart.DirectInto(&r, s.position, kChartCodeKey, key.bytes);
    if (st == 0) st = chart.NextInto(&r, kChartCodeKey, key.bytes);
  }
}

}  // namespace detail

// ---------------------------------------------------------------- stored totals

namespace {
// HesapExtra(account id, item, out).
typedef std::int16_t (*HesapExtraProc)(std::uint32_t accountId, std::int16_t item, money10* out);
}  // namespace

void LedgerTotals(std::uint32_t accountId, money10& debit, money10& credit) {
  debit = Zero();
  credit = Zero();
  auto extra = reinterpret_cast<HesapExtraProc>(CardExport());
  if (!extra) return;
  extra(accountId, 0, &debit);
  extra(accountId, 1, &credit);
}

}  // namespace kit
