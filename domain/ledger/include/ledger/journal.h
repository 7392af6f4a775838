// Journal slips (MFIS) and their lines (MHAR) as the ledger and statement
// reports read them.
//
//   LedgerSlipFilter   the slip-type flags "Fis%d" and the slip special-code
//                      pattern that a slip or line passes
//   SlipsByDate        the slip source: slips in date order (MFIS key 2)
//                      within a date window or outside it, through the
//                      module's test
//   AccountLines       the line source of one account: its own lines in
//                      date order (MHAR key 1) within a window or outside
//                      it, through the module's test
//   ForEachAccountLine, SumAccountLines
//                      the same lines visited or summed in one call
//   SlipLines          the lines of one slip with the full codes of their
//                      accounts, sorted debit first, then by code, then by
//                      amount
//
// Key 2 of MFIS is {date date4, slipType int16}; key 0 of MHAR is the slip
// id, key 1 {accountId uint32, date date4, slipId uint32}, key 2 the line's
// own id.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "ledger/chart.h"
#include "reportkit/frame.h"
#include "reportkit/scan.h"
#include "suite/types.h"

namespace kit {

inline constexpr std::int16_t kSlipDateKey = 2;
inline constexpr std::int16_t kLineSlipKey = 0;
inline constexpr std::int16_t kLineAccountKey = 1;
inline constexpr std::int16_t kLineIdKey = 2;

// ---------------------------------------------------------------- slip filter

// "Fis0".."Fis5" (six flags; Fis5 has no list entry and no slip type) and
// the slip special-code pattern with its exclusion flag, whose key names
// and size are the module's (LedgerSlipParams, ledgerkeys.h).
struct LedgerSlipFilter {
  static constexpr int kTypeFlags = 6;
  std::int16_t types[kTypeFlags] = {1, 1, 1, 1, 1, 1};
  char pattern[21] = {};
  std::int16_t excludePattern = 0;

  // The slip's type is ticked (types 0..4; any other type is not selected)
  // and its special code passes the pattern.
  bool Passes(const JournalSlip& slip) const;
  bool TypeSelected(std::int16_t slipType) const;
  // Every one of the six flags is set.
  bool AllTypes() const;
};

// What a slip filter says of the slips that journal lines name, each slip
// read once: Passes(slipId) reads the slip (key 0; a slip that is not there
// reads as an empty one, type 0, no special code, no date) the first time a
// line names it and keeps the answer for the lines after it. With
// `slipDates`, the slip's date must lie in that window too. The answers are
// two bits per slip id, in a table that grows with the largest id met, up
// to ids below kMaxKept (2 MiB); the slip of a larger id is read every
// time. Clear() forgets them, for a run whose filter may differ.
class SlipVerdicts {
 public:
  static constexpr std::uint32_t kMaxKept = 1u << 23;

  SlipVerdicts(File<JournalSlip>& slips, const LedgerSlipFilter& filter, const DateWindow* slipDates = nullptr)
      : slips_(slips), filter_(filter), dates_(slipDates) {}
  void Clear() { bits_.clear(); }
  bool Passes(std::uint32_t slipId);

 private:
  bool Judge(std::uint32_t slipId);

  File<JournalSlip>& slips_;
  const LedgerSlipFilter& filter_;
  const DateWindow* dates_;
  std::vector<std::uint64_t> bits_;  // per id: bit 2i "known", bit 2i+1 "passes"
};

// The journal line whose own id is `lineId` (key 2) into the file's buffer;
// zero-filled when there is none. True when read.
bool ReadJournalLine(File<JournalLine>& lines, std::uint32_t lineId);
// The slip of a line (key 0) into the file's buffer; zero-filled when there
// is none. True when read.
bool ReadSlip(File<JournalSlip>& slips, std::uint32_t slipId);

// ---------------------------------------------------------------- slip source

// The slips in date order. Without exclusion, from the first slip dated
// `from` while the window holds the slip's date. With exclusion, first the
// slips dated before `from`, then those of the part above the window
// (UpperPartStart, notes.h) to the last slip: a slip dated `to` comes in
// that part only when the window does not hold it, and a window whose from
// lies after its to gives every slip once. A slip is delivered when the
// module's test passes. A resumable scan: each Next() delivers one slip into
// the file's buffer and goes on after it at the next call.
class SlipsByDate {
 public:
  // The window is read at the scan's start (after STARTREPORT filled it).
  SlipsByDate(File<JournalSlip>& slips, const DateWindow& window, bool (*test)() = nullptr)
      : file_(slips), window_(window), test_(test) {}

  void Restart() { scan_.Restart(); }
  // 1: the file's buffer holds the next slip; 0: no more.
  std::int16_t Next();

 private:
  bool Passes() const { return !test_ || test_(); }
  void Key(const date4& date, std::int16_t type);

  File<JournalSlip>& file_;
  const DateWindow& window_;
  bool (*test_)();
  Scan scan_;
  // Scan state that lives between calls.
  std::int16_t status_ = 0;
  RangeEdge upper_{};
  unsigned char keyBuffer_[16] = {};
};

// ---------------------------------------------------------------- line source

// The own lines of one account in date order, the window applied to the
// line's date as SlipsByDate applies it to the slip's. Restart(id) begins
// the lines of another account. A resumable scan: each Next() delivers one
// line into the file's buffer.
class AccountLines {
 public:
  AccountLines(File<JournalLine>& lines, const DateWindow& window, bool (*test)() = nullptr)
      : file_(lines), window_(window), test_(test) {}

  void Restart(std::uint32_t accountId) {
    account_ = accountId;
    scan_.Restart();
  }
  // 1: the file's buffer holds the next line of the account; 0: no more.
  std::int16_t Next();

 private:
  bool Passes() const { return !test_ || test_(); }
  bool Own() const { return file_.rec.accountId == account_; }
  void Key(const date4& date, std::uint32_t slipId);

  File<JournalLine>& file_;
  const DateWindow& window_;
  bool (*test_)();
  Scan scan_;
  std::uint32_t account_ = 0;
  // Scan state that lives between calls.
  std::int16_t status_ = 0;
  RangeEdge upper_{};
  unsigned char keyBuffer_[16] = {};
};

// The own lines of account `id` that the window selects, in date order,
// within one call: `visit(const JournalLine&)`. The lines are read into the
// file's buffer, so no resumable scan of the module may stand on the file.
namespace detail {
using LineVisit = void (*)(const JournalLine& line, void* context);
void WalkAccountLines(File<JournalLine>& lines, std::uint32_t id, const DateWindow& window, LineVisit visit,
                      void* context);
}  // namespace detail

template <class Visit>
void ForEachAccountLine(File<JournalLine>& lines, std::uint32_t id, const DateWindow& window, Visit&& visit) {
  detail::WalkAccountLines(
      lines, id, window,
      [](const JournalLine& l, void* context) { (*static_cast<std::remove_reference_t<Visit>*>(context))(l); },
      &visit);
}

// Adds the amounts of the own lines of account `id` that the window selects
// to `debit` (side 0) and `credit` (any other side). With `filter` given,
// only lines whose slip (read by slipId from `slips`, zero-filled when it is
// not there) passes the filter count.
void SumAccountLines(File<JournalLine>& lines, File<JournalSlip>* slips, const LedgerSlipFilter* filter,
                     std::uint32_t id, const DateWindow& window, money10& debit, money10& credit);
// The same with the slips' answers kept in `verdicts`.
void SumAccountLines(File<JournalLine>& lines, SlipVerdicts& verdicts, std::uint32_t id, const DateWindow& window,
                     money10& debit, money10& credit);

// ---------------------------------------------------------------- the lines of one slip

// One line of the current slip.
struct SlipLineEntry {
  std::uint32_t lineId = 0;
  std::string code;         // full code of the line's account
  std::string name;         // the account's name; empty when it is not there
  std::string description;  // the line's description
  std::int16_t side = 0;    // 0 = debit
  std::int16_t level = 0;   // level of the line's account
  money10 amount{};
};

// The lines of one slip (MHAR key 0), each with the full code and level of
// its account (BuildFullCode), sorted by side (debit first), then by code in
// byte order, then by amount; lines equal in all three keep the order in
// which the file holds them. The table grows with the slip: no line is
// dropped. Its room is kept from slip to slip, so loading a slip allocates
// nothing once the table has grown to the slip's size.
//
// The chart is read once per account: an account's record, full code and
// level are kept from the first line that names it until Clear().
class SlipLines {
 public:
  // A line with its account (zero-filled when it is not there), its full
  // code and level; false refuses the line.
  using LineTest = bool (*)(const JournalLine& line, const LedgerAccount& account, const std::string& code,
                            std::int16_t level);

  SlipLines();
  // Loads the lines of slip `slipId`. When `accept` refuses a line, the
  // table is left empty and Load answers false.
  bool Load(File<JournalLine>& lines, File<LedgerAccount>& chart, std::uint32_t slipId, LineTest accept = nullptr);
  // A new run: no lines, and no account kept.
  void Clear() {
    count_ = 0;
    accounts_.clear();
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const SlipLineEntry& operator[](std::size_t i) const { return entries_[order_[i]]; }

 private:
  struct Account {
    LedgerAccount record;  // zero-filled when it is not there
    std::string code;
    std::int16_t level = 0;
  };
  const Account& AccountOf(File<LedgerAccount>& chart, std::uint32_t id);

  std::vector<SlipLineEntry> entries_;  // in the file's order; the first count_ are the slip's
  std::vector<std::uint32_t> order_;    // sorted indexes into entries_
  std::size_t count_ = 0;
  std::unordered_map<std::uint32_t, Account> accounts_;  // the accounts that lines named
};

}  // namespace kit
