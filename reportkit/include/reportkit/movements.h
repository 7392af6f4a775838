// Date-ordered movements from several files.
//
// A statement lists movements that lie in different files (current-account
// lines, invoices, cheques and notes) in one date order. Each file is read
// by a source: a resumable scan that hands out its movements in date order,
// one at a time, filled into an item. MovementMerge keeps one pending item
// per source and hands out the earliest of them at each call:
//
//   slots in the order of the sources, each {refill wanted, exhausted, pending}
//   NextMergedMovement():
//     1. after Restart(): every slot wants a refill and none is exhausted;
//     2. each slot that wants a refill advances its source (restarted first
//        after Restart()); no movement left marks it exhausted, else its
//        pending item is filled and the refill is no longer wanted;
//     3. of the slots not exhausted, the one with the earliest pending date
//        is chosen; on equal dates the later slot wins;
//     4. nothing chosen: the merge is finished, the answer 0; otherwise the
//        chosen slot wants a refill, its item becomes the current one and
//        the answer is 1.
// Every date takes part: there is no end-of-time date, so a movement dated
// after 31/12/2050 is merged in its place like any other. Per call only the
// source of the last movement handed out advances, except after a restart,
// when all of them fill.
//
// DateRangeWalk is the date-range part that the sources share: the records
// of a key that begins with an optional leading segment (an account id, an
// invoice flag) and a date, within a date range or outside it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "reportkit/frame.h"
#include "suite/types.h"
#include "txtutil.h"

namespace kit {

// A source of movements. Item has a date4 member `date`.
template <class Item>
class MovementSource {
 public:
  // The next Next() starts from the beginning.
  virtual void Restart() = 0;
  // 1: `out` holds the next movement; 0: there is none (now and until a
  // restart).
  virtual std::int16_t Next(Item& out) = 0;

 protected:
  ~MovementSource() = default;
};

template <class Item, std::size_t N>
class MovementMerge {
 public:
  explicit MovementMerge(const std::array<MovementSource<Item>*, N>& sources) {
    for (std::size_t i = 0; i < N; ++i) slots_[i].source = sources[i];
  }

  // Starts over: the next call restarts every source (the statement sets it
  // at every account; a report over all accounts once per run).
  void Restart() {
    start_ = 1;
    finished_ = false;
  }

  std::int16_t NextMergedMovement() {
    if (start_) {
      for (Slot& s : slots_) {
        s.refill = 1;
        s.exhausted = 0;
      }
    }
    for (Slot& s : slots_) {
      if (s.exhausted || !s.refill) continue;
      if (start_) s.source->Restart();
      if (s.source->Next(s.pending)) {
        s.refill = 0;
      } else {
        s.exhausted = 1;
      }
    }
    start_ = 0;
    Slot* chosen = nullptr;
    for (Slot& s : slots_) {
      if (s.exhausted) continue;
      if (!chosen || TxtCompareDates(&s.pending.date, &chosen->pending.date) <= 0) chosen = &s;
    }
    if (!chosen) {
      finished_ = true;
      return 0;
    }
    chosen->refill = 1;
    current_ = chosen->pending;
    return 1;
  }

  // The movement handed out last.
  const Item& Current() const { return current_; }
  // The last call found no movement left.
  bool Finished() const { return finished_; }

 private:
  struct Slot {
    MovementSource<Item>* source = nullptr;
    std::int16_t refill = 1;
    std::int16_t exhausted = 0;
    Item pending{};
  };
  std::array<Slot, N> slots_{};
  Item current_{};
  std::int16_t start_ = 1;
  bool finished_ = false;
};

// A key whose segments are an optional leading segment, a date, and
// further segments: where they lie in the record.
struct DateKey {
  std::int16_t key;          // key number
  std::uint16_t leadOffset;  // record offset of the leading segment
  std::uint8_t leadLength;   // its length: 0 (none), 2 or 4
  std::uint16_t dateOffset;  // record offset of the date
  std::uint8_t restLength;   // bytes of the segments after the date (at most 16)
};

// The keys of the account statement: {account id, date, slip id} of CHAR,
// {account id, date} of SFIS and of CSBO.
inline constexpr DateKey kPartyLinesByAccount{1, 8, 4, 4, 4};
inline constexpr DateKey kStockSlipsByAccount{4, 16, 4, 12, 0};
inline constexpr DateKey kNoteSlipsByAccount{3, 14, 4, 10, 0};

// The records of one leading value within [from, to], or outside it.
//
// Inside (exclude 0): from the first record of the leading value dated
// `from` or later, whatever the segments after the date hold (the seek
// lands just before `from`, and records dated before it are passed over),
// while the record has the leading value and its date is not after `to`.
// Both bound days lie inside.
// Outside: first from {lead, lowest date, zeros} while the date is before
// `from`; then the records dated after `to`, from the first key at or
// after {lead, to, zeros} with those dated `to` passed over, to the last
// record of the leading value. Records dated `from` or `to` lie inside and
// are never taken in this mode. When `from` is after `to` the range is
// empty and the second part starts at `from`, so every record comes once.
//
// The walk reads into the file's record buffer and keeps its place in the
// file's position block and its own members; between calls nothing else
// may move that position block.
class DateRangeWalk {
 public:
  DateRangeWalk(DataFile& file, const DateKey& key) : file_(file), key_(key) {}

  // 1: the file's record buffer holds the first record of the walk.
  std::int16_t First(std::uint32_t lead, const date4& from, const date4& to, std::int16_t exclude);
  // 1: the buffer holds the next record; 0: the walk has ended.
  std::int16_t Next();

 private:
  enum class Part : std::uint8_t { Inside, Below, Above, Done };
  std::int16_t Settle();
  void Position(const date4& date);
  bool HasLead() const;
  date4 RecordDate() const;

  DataFile& file_;
  DateKey key_;
  Part part_ = Part::Done;
  std::uint32_t lead_ = 0;
  date4 from_{}, to_{};
  std::int16_t status_ = 0;
  unsigned char keyBuffer_[32] = {};
};

// What a DateRangeWalk would take, told record by record during one walk of
// every record of the leading value, in key order from {lead, lowest date,
// zeros}: a report that reads the whole of a file once anyway (to gather
// what every record holds) picks out the records of the range on the way
// instead of walking the range again.
//
//   Begin(lead, from, to, exclude)  finds the keys at which the walk's parts
//                                   start; it moves the file's position, so
//                                   it runs before the full walk starts
//   Selects(key)                    for the record just read (in the file's
//                                   record buffer, `key` the key the read
//                                   returned), in walk order: would the
//                                   DateRangeWalk deliver it?
//
// A part begins at the first record whose key is the key that a seek to
// the part's start found: records with equal keys follow one another, and
// the seek finds the first of them. Selects must see every record of the
// walk, in order, and the same records a DateRangeWalk would read.
class DateRangeFilter {
 public:
  DateRangeFilter(DataFile& file, const DateKey& key) : file_(file), key_(key) {}

  void Begin(std::uint32_t lead, const date4& from, const date4& to, std::int16_t exclude);
  bool Selects(const void* key);

 private:
  struct Mark {
    bool found = false;    // a record of the leading value lies at or after the start
    bool reached = false;  // the walk has come to it
    unsigned char key[32] = {};
  };
  std::size_t KeyLength() const { return std::size_t(key_.leadLength) + sizeof(date4) + key_.restLength; }
  void Find(Mark& mark, const date4& date);
  bool Reached(Mark& mark, const void* key) const;
  date4 RecordDate() const;

  DataFile& file_;
  DateKey key_;
  std::uint32_t lead_ = 0;
  date4 from_{}, to_{};
  std::int16_t exclude_ = 0;
  Mark start_;        // inside: the first record just before `from`; outside: of the part above
  bool open_ = true;  // inside: no record after `to` yet; outside: no record at or after `from` yet
};

}  // namespace kit
