// The chart of accounts (HPLN) as the ledger and statement reports read it.
//
//   ChartWalk        the accounts in chart order: a main account, then the
//                    accounts below it depth-first, the children of every
//                    account in code order, each with its full code
//                    ("120.01.005": the codes from the main account down,
//                    joined with ".")
//   ChartAccounts    the account source of a report: the walk over a code
//                    range ("BasKod", "BitKod") or outside it ("KodHaric"),
//                    then the module's own tests at one fixed place
//   BuildFullCode    full code and level of one account from its parents
//   IsLevelSelected  the "Seviye%d" account-level selection
//   AccountHasMovement, SubAccountsHaveMovement, HasMovementInDateRange
//                    the movement tests behind "Hareketsiz"
//   ForEachInSubtree, SubtreeTotals
//                    an account and everything below it; totals of a main
//                    account over its subtree
//   SubtreeAmounts   the own amounts of a subtree's accounts, read once for
//                    the account and every account below it that a report
//                    lists
//   LedgerTotals     the stored own debit and credit totals of ACCTCHART
//
// Damaged charts: every walk is bounded. An account never counts as its own
// descendant (a chain that comes back to an account on it ends there), an
// account with id 0 has no children (parent id 0 marks the main accounts),
// and a missing parent ends a chain. Depths and full codes are not limited.
//
// Key 1 of HPLN is {parentId uint32, code zstring of 16 bytes}: the main
// accounts (parent 0) come first, and the children of one parent follow one
// another in code order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "datafiles/records.h"
#include "reportkit/cards.h"
#include "reportkit/datewindow.h"
#include "reportkit/frame.h"
#include "reportkit/lookups.h"
#include "reportkit/money.h"
#include "reportkit/params.h"
#include "reportkit/scan.h"
#include "suite/types.h"

namespace kit {

// ---------------------------------------------------------------- keys

// A key 1 value of HPLN: {parent id, code}; a code longer than the key's 15
// characters is cut there.
struct ChartKey {
  unsigned char bytes[24] = {};
  ChartKey() = default;
  ChartKey(std::uint32_t parentId, const char* code);
};

inline constexpr std::int16_t kChartIdKey = 0;
inline constexpr std::int16_t kChartCodeKey = 1;

// The account with id `id` (key 0) into `out`; zero-filled when there is
// none. True when read.
bool ReadAccount(File<LedgerAccount>& chart, std::uint32_t id, LedgerAccount& out);
// The main account whose code is exactly `code` (key 1 {0, code}) into
// `out`; zero-filled when there is none. True when read.
bool ReadMainAccount(File<LedgerAccount>& chart, const char* code, LedgerAccount& out);

// The part of a full code before its first "." (the whole code without one).
std::string MainCode(const char* fullCode);

// ---------------------------------------------------------------- the walk

// One walk over the chart. The walk reads into a record of its own and
// stores the position of the account at each depth, which every step reads
// again first, so other reads of the chart file between two steps (the
// movement tests, the subtree sums, a second walk) do not disturb it.
class ChartWalk {
 public:
  explicit ChartWalk(File<LedgerAccount>& chart);

  // Starts at the first main account whose code is at or after `code` in
  // the key's order (the empty code: the first main account of the chart).
  // False when there is none: the walk is empty.
  bool Start(const char* code);
  // One step: the current account's first child, else its next sibling,
  // else the next sibling of the nearest ancestor that has one. False at
  // the end of the chart, and at every later call; the last account then
  // stays current.
  bool Advance();

  const LedgerAccount& Account() const { return account_; }
  const char* FullCode() const { return fullCode_.c_str(); }
  // 0 for a main account.
  int Depth() const { return int(levels_.size()) - 1; }

 private:
  struct Level {
    RecordPosition position;
    std::uint32_t id;
    std::size_t parentCodeLength;  // length of the parent's full code
  };
  bool Reread(const Level& level);
  bool OnPath(std::uint32_t id) const;
  void Enter(std::size_t parentCodeLength);

  File<LedgerAccount>& chart_;
  LedgerAccount account_{};  // the current account
  LedgerAccount probe_{};    // the reads of a step
  std::vector<Level> levels_;
  std::string fullCode_;
  bool ended_ = true;
};

// ---------------------------------------------------------------- range keys

// The account keys of the ledger reports: "BasKod", "BitKod" (full codes,
// 15 bytes), "KodHaric", "OzelKod1", "OzelKod2" (10 bytes), "Ozel1Haric",
// "Ozel2Haric", "BasUnvan", "BitUnvan" (40 bytes, shown beside the codes in
// the dialog). Codes and patterns are kept in comparison form.
struct LedgerRange {
  char codeFrom[15] = {};
  char codeTo[15] = {};
  std::int16_t excludeCode = 0;
  char special1[10] = {};
  char special2[10] = {};
  std::int16_t excludeSpecial1 = 0;
  std::int16_t excludeSpecial2 = 0;
  char titleFrom[40] = {};
  char titleTo[40] = {};
};

// The nine Param entries in the order listed above. `upperTitles`: the
// titles go into comparison form too (most modules; some keep them as
// typed).
inline constexpr int kLedgerRangeParamCount = 9;
void LedgerRangeParams(LedgerRange& range, Param* out, bool upperTitles = true);

// The two special-code patterns of a range on one account.
std::int16_t MatchAccountCodes(const LedgerRange& range, const LedgerAccount& account);

// ---------------------------------------------------------------- account source

enum class ChartStart : std::uint8_t {
  // Starts at the first account whose full code is not below the bound (the
  // walk begins at the bound's main account, so "120.01" starts inside
  // main account 120): glledger, gltrial, glmonthly, glaccounts.
  WholeCode,
  // Starts at the main part of the bound and passes over accounts until one
  // whose full code is the bound exactly: glsubledger.
  MainPart,
};

// The accounts of a code range in chart order, through the module's test.
//
// Included range [B, E]: from the start at B (empty: the first main
// account) while E is empty or the full code is not above E; the first
// full code above E ends the source. With the main-part start and B not
// empty, nothing is taken before the account whose full code is B exactly;
// when none comes before the end or before a full code above E, the source
// is empty.
//
// Excluded range: first the accounts from the first main account while the
// full code is below B (an empty B gives none), then, when E is not empty,
// the accounts after E to the end of the chart: with the whole-code start
// those from the start at E whose full code is above E, with the main-part
// start those after the account whose full code is E exactly. An account
// whose full code is E belongs to the range and is not taken. When B sorts
// after E the range holds nothing: the source goes on from where the part
// below B stopped to the end of the chart, so that no account comes twice.
//
// A resumable scan: each Next() makes one account current (Account(),
// FullCode()) and goes on after it at the next call. The module's test runs
// on each account of a pass; it may read the chart file.
class ChartAccounts {
 public:
  ChartAccounts(File<LedgerAccount>& chart, const LedgerRange& range, ChartStart start, bool (*test)() = nullptr)
      : walk_(chart), range_(range), start_(start), test_(test) {}

  void Restart() { scan_.Restart(); }
  // 1: an account is current; 0: no more accounts.
  std::int16_t Next();

  // With the range excluded and E empty, the accounts that the part below B
  // did not take follow it, to the end of the chart, each once: an excluded
  // range without an end then excludes nothing (the account list). Without
  // this, nothing follows the part below B.
  void ListRestWhenEndEmpty(bool on) { restWhenEndEmpty_ = on; }

  const LedgerAccount& Account() const { return walk_.Account(); }
  const char* FullCode() const { return walk_.FullCode(); }
  const ChartWalk& Walk() const { return walk_; }

 private:
  bool Passes() const { return !test_ || test_(); }
  bool StartAt(const char* bound);
  bool Above(const char* bound) const;

  ChartWalk walk_;
  const LedgerRange& range_;
  ChartStart start_;
  bool (*test_)();
  bool restWhenEndEmpty_ = false;
  Scan scan_;
  // Scan state that lives between calls.
  bool more_ = false;
};

// ---------------------------------------------------------------- full codes and levels

// Full code and level of account `id`, built upwards from the account
// through the parents until an account of level 0 (a main account): the
// parent's code, ".", then the code below it. `level` is the account's own
// level. A parent that cannot be read, or a chain that comes back to an
// account already on it, ends the chain with the codes gathered so far. An
// account that cannot be read gives the empty code and level 0. `account`
// (when given) receives the account's record, zero-filled when it is not
// there. True when the account was read.
bool BuildFullCode(File<LedgerAccount>& chart, std::uint32_t id, std::string& code, std::int16_t& level,
                   LedgerAccount* account = nullptr);

// "Seviye0".."Seviye4": one flag per account level 0..3 and a fifth that is
// kept but never consulted. Level 4 is always selected, levels 0..3 when
// their flag is set; any other level is not selected.
inline constexpr int kLevelFlagCount = 5;
std::int16_t IsLevelSelected(const std::int16_t* flags, std::int16_t level);

// ---------------------------------------------------------------- movement tests

// 1 when account `id` has an own journal line (MHAR key 1) that the test
// takes. Without exclusion: a line dated from `from` to `to`, both days
// included, whatever end bound the window has, so that an account moved
// only on "BitTarih" is listed also where the report's own lines stop
// before it (its head, without lines); the account's first line on or
// after `from` decides. With exclusion: a line that the window's outside
// selects, before `from` or in the part above the window (from `to` on for
// a half-open window, after it for a closed one), every such line counting,
// not only the earliest. 0 for an account without lines.
std::int16_t AccountHasMovement(File<JournalLine>& lines, std::uint32_t id, const DateWindow& window);
// The same for any account below `id` (not `id` itself), depth-first.
std::int16_t SubAccountsHaveMovement(File<LedgerAccount>& chart, File<JournalLine>& lines, std::uint32_t id,
                                     const DateWindow& window);
// The account itself, or else anything below it.
std::int16_t HasMovementInDateRange(File<LedgerAccount>& chart, File<JournalLine>& lines, std::uint32_t id,
                                    const DateWindow& window);

// ---------------------------------------------------------------- subtrees

namespace detail {
using SubtreeVisit = bool (*)(const LedgerAccount& account, void* context);
void WalkSubtree(File<LedgerAccount>& chart, std::uint32_t id, bool includeSelf, SubtreeVisit visit, void* context);
}  // namespace detail

// Visits account `id` (read by key 0) and then every account below it,
// depth-first, the children of each account in code order; an account that
// cannot be read visits nothing. `visit(const LedgerAccount&)` may return
// bool: false ends the visit. The records are read into buffers of the
// visit's own; it moves the chart file's position, so the visit may read
// the chart file itself.
template <class Visit>
void ForEachInSubtree(File<LedgerAccount>& chart, std::uint32_t id, Visit&& visit) {
  auto call = [](const LedgerAccount& a, void* context) -> bool {
    auto& v = *static_cast<std::remove_reference_t<Visit>*>(context);
    if constexpr (std::is_void_v<decltype(v(a))>) {
      v(a);
      return true;
    } else {
      return bool(v(a));
    }
  };
  detail::WalkSubtree(chart, id, true, call, &visit);
}

// Adds the own amounts of account `id` and of every account below it to
// `debit` and `credit`: `own(accountId, debit, credit)` gives one account's
// own amounts into two zeroed money values (LedgerTotals for the stored
// totals, or a journal-line sum). A main account's totals over its subtree:
//
//   kit::Amount debit, credit;
//   kit::SubtreeTotals(hpln, account.id, kit::LedgerTotals, debit.raw(), credit.raw());
template <class Own>
void SubtreeTotals(File<LedgerAccount>& chart, std::uint32_t id, Own&& own, money10& debit, money10& credit) {
  ForEachInSubtree(chart, id, [&](const LedgerAccount& a) {
    money10 d = Zero(), c = Zero();
    own(std::uint32_t(a.id), d, c);
    AmtAdd(&debit, &d, &debit);
    AmtAdd(&credit, &c, &credit);
  });
}

// The amounts of the accounts of a subtree, each account's read once. A
// report that lists an account and then the accounts below it, each with
// totals over its own subtree, would read an account's amounts once for the
// account and again for every account above it that it lists.
//
// Subtree(id) gives the accounts that ForEachInSubtree(id) visits, in that
// order, each with the amounts `read` gave it: a part of the table when the
// subtree gathered last holds id, else the table gathered afresh from id.
// `read(accountId, own, above)` is called once per account gathered, in
// that order, while the chart file is walked (so it must not read the chart
// file): `own` is the account's own entry, value-initialised, and `above`
// the entries of the accounts gathered above it, the subtree's root first.
// A reader may keep an account's own amounts in `own` (a report that sums
// them per subtree later), or add each amount it reads to `own` and to
// every entry above (each entry then holds the totals of its subtree, added
// in the order ForEachInSubtree would visit them). In the table an
// account's subtree is the run of accounts from it up to its `end`. The
// search for id starts after the account asked for last, so a report
// asking in chart order finds each account at once. The table is reserved
// once and grows only for a larger subtree.
template <class Own>
class SubtreeAmounts {
 public:
  struct Entry {
    std::uint32_t id;
    std::size_t end;  // one past the last account below this one
    Own own;
  };
  using Reader = std::function<void(std::uint32_t accountId, Own& own, std::span<Own* const> above)>;

  SubtreeAmounts(File<LedgerAccount>& chart, Reader read) : chart_(chart), read_(std::move(read)) {}

  // Forgets the table (at the start of a run).
  void Clear() {
    if (entries_.capacity() == 0) {
      entries_.reserve(512);
      open_.reserve(32);
      above_.reserve(32);
    }
    entries_.clear();
    next_ = 0;
  }

  // The entries of id's subtree, id's own first; empty when id cannot be
  // read. Valid until the next call.
  std::pair<const Entry*, const Entry*> Subtree(std::uint32_t id) {
    for (std::size_t i = next_; i < entries_.size(); ++i)
      if (entries_[i].id == id) {
        next_ = i + 1;
        return {&entries_[i], entries_.data() + entries_[i].end};
      }
    Gather(id);
    next_ = entries_.empty() ? 0 : 1;
    return {entries_.data(), entries_.data() + entries_.size()};
  }

 private:
  void Gather(std::uint32_t id) {
    entries_.clear();
    open_.clear();
    detail::WalkSubtree(
        chart_, id, true,
        [](const LedgerAccount& a, void* context) {
          static_cast<SubtreeAmounts*>(context)->Add(a);
          return true;
        },
        this);
    for (std::size_t i : open_) entries_[i].end = entries_.size();
  }

  // The walk visits an account after its parent and the parent's earlier
  // subtrees: the accounts still open above it are closed up to its parent.
  void Add(const LedgerAccount& a) {
    while (!open_.empty() && entries_[open_.back()].id != a.parentId) {
      entries_[open_.back()].end = entries_.size();
      open_.pop_back();
    }
    above_.clear();
    entries_.push_back(Entry{std::uint32_t(a.id), 0, Own{}});
    for (std::size_t i : open_) above_.push_back(&entries_[i].own);
    open_.push_back(entries_.size() - 1);
    Entry& e = entries_.back();
    read_(e.id, e.own, above_);
  }

  File<LedgerAccount>& chart_;
  Reader read_;
  std::vector<Entry> entries_;     // in the order of the walk
  std::vector<std::size_t> open_;  // the accounts whose subtree has not ended, root first
  std::vector<Own*> above_;        // their entries, for the reader
  std::size_t next_ = 0;
};

// ---------------------------------------------------------------- stored totals

// The account's own stored debit (item 0) and credit (item 1) totals,
// without its sub-accounts, from the chart-of-accounts library's totals
// export (.cardLibrary = kit::kAcctChartLibrary, .cardExport =
// kit::kLedgerTotalsExport, reportkit/cards.h); both zero when no export is
// bound.
void LedgerTotals(std::uint32_t accountId, money10& debit, money10& credit);

}  // namespace kit
