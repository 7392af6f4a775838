#include "reportkit/movements.h"

#include <climits>
#include <cstring>

namespace kit {

namespace {

// The date just before `date` in the order of a date key: the zero date
// first, then (year, month, day) as one number. A seek to {lead,
// DayBefore(from), zeros} lands before every record dated `from`, whatever
// the segments after the date hold (a signed type -1 sorts before the
// zeros of a seek to {lead, from, zeros}). The zero date has none before it
// and stays.
date4 DayBefore(const date4& date) {
  date4 d = date;
  if (d.day) {
    --d.day;
  } else if (d.month) {
    --d.month;
    d.day = 0xFF;
  } else if (d.year != INT16_MIN && d.year != 0) {
    --d.year;
    d.month = d.day = 0xFF;
  }
  return d;
}

}  // namespace

bool DateRangeWalk::HasLead() const {
  if (key_.leadLength == 0) return true;
  const auto* rec = static_cast<const unsigned char*>(file_.record) + key_.leadOffset;
  unsigned char lead[4];
  // Only the first leadLength bytes count. For a two-byte lead of 258 these are 2 and 1, the low
  // half of the value.
  std::memcpy(lead, &lead_, 4);  // little-endian, as the record stores it
  return std::memcmp(rec, lead, key_.leadLength) == 0;
}

date4 DateRangeWalk::RecordDate() const {
  date4 d;
  std::memcpy(&d, static_cast<const unsigned char*>(file_.record) + key_.dateOffset, sizeof d);
  return d;
}

void DateRangeWalk::Position(const date4& date) {
  std::memset(keyBuffer_, 0, sizeof keyBuffer_);
  std::memcpy(keyBuffer_, &lead_, key_.leadLength);
  std::memcpy(keyBuffer_ + key_.leadLength, &date, sizeof date);
  status_ = file_.GreaterOrEqual(key_.key, keyBuffer_);
}

std::int16_t DateRangeWalk::First(std::uint32_t lead, const date4& from, const date4& to, std::int16_t exclude) {
  lead_ = lead;
  from_ = from;
  to_ = to;
  if (key_.leadLength + sizeof(date4) + key_.restLength > sizeof keyBuffer_) {
    part_ = Part::Done;
    return 0;
  }
  if (!exclude) {
    part_ = Part::Inside;
    Position(DayBefore(from_));
  } else {
    part_ = Part::Below;
    const date4 lowest{0, 0, 0};  // the zero date comes first in every date key
    Position(lowest);
  }
  return Settle();
}

std::int16_t DateRangeWalk::Next() {
  if (part_ == Part::Done) return 0;
  status_ = file_.Next(key_.key, keyBuffer_);
  return Settle();
}

// Takes the record read, passes over the records dated before `from` at the
// start of the inside part and those dated `to` in the upper part, or moves
// on to the next part of the walk.
std::int16_t DateRangeWalk::Settle() {
  for (;;) {
    if (part_ == Part::Done) return 0;
    if (status_ == 0 && HasLead()) {
      const date4 d = RecordDate();
      switch (part_) {
        case Part::Inside:
          if (TxtCompareDates(&d, &from_) < 0) {
            status_ = file_.Next(key_.key, keyBuffer_);
            continue;
          }
          if (TxtCompareDates(&d, &to_) <= 0) return 1;
          break;
        case Part::Below:
          if (TxtCompareDates(&d, &from_) < 0) return 1;
          break;
        case Part::Above:
          if (TxtCompareDates(&d, &to_) > 0) return 1;
          status_ = file_.Next(key_.key, keyBuffer_);
          continue;
        case Part::Done:
          break;
      }
    }
    if (part_ == Part::Below) {
      part_ = Part::Above;
      Position(TxtCompareDates(&from_, &to_) > 0 ? from_ : to_);
      continue;
    }
    part_ = Part::Done;
    return 0;
  }
}

// ---------------------------------------------------------------- DateRangeFilter

date4 DateRangeFilter::RecordDate() const {
  date4 d;
  std::memcpy(&d, static_cast<const unsigned char*>(file_.record) + key_.dateOffset, sizeof d);
  return d;
}

void DateRangeFilter::Find(Mark& mark, const date4& date) {
  mark = Mark{};
  unsigned char key[sizeof mark.key] = {};
  std::memcpy(key, &lead_, key_.leadLength);
  std::memcpy(key + key_.leadLength, &date, sizeof date);
  if (file_.GreaterOrEqual(key_.key, key) != 0) return;
  if (key_.leadLength) {
    const auto* rec = static_cast<const unsigned char*>(file_.record) + key_.leadOffset;
    if (std::memcmp(rec, &lead_, key_.leadLength) != 0) return;
  }
  mark.found = true;
  std::memcpy(mark.key, key, KeyLength());
}

bool DateRangeFilter::Reached(Mark& mark, const void* key) const {
  if (!mark.reached && mark.found && std::memcmp(key, mark.key, KeyLength()) == 0) mark.reached = true;
  return mark.reached;
}

void DateRangeFilter::Begin(std::uint32_t lead, const date4& from, const date4& to, std::int16_t exclude) {
  lead_ = lead;
  from_ = from;
  to_ = to;
  exclude_ = exclude;
  open_ = true;
  if (KeyLength() > sizeof start_.key) {
    start_ = Mark{};  // as DateRangeWalk: no record
    open_ = false;
    return;
  }
  // DateRangeWalk's inside part starts just before `from`, its part above
  // the range at `to` (at `from` when the range is empty).
  if (!exclude)
    Find(start_, DayBefore(from_));
  else
    Find(start_, TxtCompareDates(&from_, &to_) <= 0 ? to_ : from_);
}

bool DateRangeFilter::Selects(const void* key) {
  const date4 d = RecordDate();
  if (!exclude_) {
    // From the start, the records dated from `from` on, while the date is
    // not after `to`.
    if (!Reached(start_, key) || !open_) return false;
    if (TxtCompareDates(&d, &from_) < 0) return false;
    if (TxtCompareDates(&d, &to_) > 0) open_ = false;
    return open_;
  }
  // Below: from the first record while the date is before `from`.
  if (open_) {
    if (TxtCompareDates(&d, &from_) < 0) return true;
    open_ = false;
  }
  // Above: from its start, the records dated after `to`.
  return Reached(start_, key) && TxtCompareDates(&d, &to_) > 0;
}

}  // namespace kit
