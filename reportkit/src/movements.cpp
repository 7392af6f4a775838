/*
 * Walks the records of any file whose key holds an optional lead value followed by a date, inside
 * or outside a date range. First sets the bounds and positions the file, Next reads one record on,
 * and both leave it to Settle to accept the record, skip it or change part. Both ends of the range
 * belong to it.
 */
#include "reportkit/movements.h"

#include <cstring>

namespace kit {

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
  // A key longer than the buffer ends the walk at once, before anything is copied.
  if (key_.leadLength + sizeof(date4) + key_.restLength > sizeof keyBuffer_) {
    part_ = Part::Done;
    return 0;
  }
  if (!exclude) {
    part_ = Part::Inside;
    Position(from_);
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

// Takes the record read, passes over the records dated `to` in the upper
// part, or moves on to the next part of the walk.
std::int16_t DateRangeWalk::Settle() {
  for (;;) {
    if (part_ == Part::Done) return 0;
    if (status_ == 0 && HasLead()) {
      const date4 d = RecordDate();
      switch (part_) {
        case Part::Inside:
          if (TxtCompareDates(&d, &to_) <= 0) return 1;
          // This leaves the switch only; the code below it then ends the part.
          break;
        case Part::Below:
          if (TxtCompareDates(&d, &from_) < 0) return 1;
          break;
        case Part::Above:
          if (TxtCompareDates(&d, &to_) > 0) return 1;
          // Position finds dates from `to` upwards, so records dated `to` itself are stepped over
          // here.
          status_ = file_.Next(key_.key, keyBuffer_);
          continue;
        case Part::Done:
          break;
      }
    }
    if (part_ == Part::Below) {
      part_ = Part::Above;
      // With from later than to, the lower part has already given everything before from. Starting
      // at from avoids giving the records between the two dates twice.
      Position(TxtCompareDates(&from_, &to_) > 0 ? from_ : to_);
      continue;
    }
    part_ = Part::Done;
    return 0;
  }
}

}  // namespace kit
