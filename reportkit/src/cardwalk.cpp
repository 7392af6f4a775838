/*
 * Delivers the cards of a code or title range one per call, by walking a record file along the
 * matching key. The saved settings fill a CardRange; Next reads it when a scan starts, seeks with
 * Key, and hands out the records that Passes accepts. Its place between calls lies in the scan,
 * the key buffer and the file's position. MatchAccount puts a similar question to an account
 * already in hand, without a walk.
 */
#include "reportkit/cardwalk.h"

#include <cstring>

#include "reportkit/filters.h"
#include "reportkit/text.h"
#include "txtutil.h"

namespace kit {

// The entries point into `r`, which must outlive them; a size of 15 leaves 14 characters and the
// zero.
void CardRangeParams(CardRange& r, Param* out) {
  out[0] = FlagParam("KodaGore", &r.byCode, 1);
  out[1] = TextParam("BasKod", r.codeFrom, 15, true);
  out[2] = TextParam("BitKod", r.codeTo, 15, true);
  out[3] = TextParam("BasUnvan", r.titleFrom, 40, true);
  out[4] = TextParam("BitUnvan", r.titleTo, 40, true);
  out[5] = FlagParam("KodHaric", &r.excludeCode, 0);
  out[6] = FlagParam("UnvanHaric", &r.excludeTitle, 0);
  out[7] = TextParam("OzelKod1", r.special1, 10, true);
  out[8] = TextParam("OzelKod2", r.special2, 10, true);
  out[9] = FlagParam("Ozel1Haric", &r.excludeSpecial1, 0);
  out[10] = FlagParam("Ozel2Haric", &r.excludeSpecial2, 0);
}

// Answers a pointer into the current record, not a copy, so the next read can change the text.
const char* CardWalk::Field(std::uint16_t offset) const {
  if (offset == kNoField) return "";
  return static_cast<const char*>(file_.record) + offset;
}

const char* CardWalk::Code() const { return Field(layout_.codeOffset); }
const char* CardWalk::Title() const { return Field(layout_.titleOffset); }

void CardWalk::Key(const char* bound) {
  std::uint16_t width = range_.byCode ? layout_.codeWidth : layout_.titleWidth;
  std::memset(keyBuffer_, 0, sizeof keyBuffer_);
  std::size_t n = std::strlen(bound);
  // Keeps the last byte zero: with width 15, a 20-character bound is cut to 14.
  if (n >= width) n = width - 1u;
  std::memcpy(keyBuffer_, bound, n);
}

bool CardWalk::Passes() const {
  if (!MatchSpecialCodes(range_.special1, range_.special2, range_.excludeSpecial1, range_.excludeSpecial2,
                         Field(layout_.special1Offset), Field(layout_.special2Offset)))
    return false;
  return !test_ || test_();
}

std::int16_t CardWalk::Next() {
  KIT_SCAN_BEGIN(scan_);
  if (range_.byCode) {
    key_ = layout_.codeKey;
    fieldOffset_ = layout_.codeOffset;
    from_ = range_.codeFrom;
    to_ = range_.codeTo;
  } else {
    key_ = layout_.titleKey;
    fieldOffset_ = layout_.titleOffset;
    from_ = range_.titleFrom;
    to_ = range_.titleTo;
  }
  if (!(range_.byCode ? range_.excludeCode : range_.excludeTitle)) {
    Key(from_);
    status_ = file_.GreaterOrEqual(key_, keyBuffer_);
    // An empty upper bound leaves the range open to the file's end.
    while (status_ == 0 && (!*to_ || TxtCompare(Field(fieldOffset_), to_) <= 0)) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(key_, keyBuffer_);
    }
  } else {
    // Below the range.
    status_ = file_.First(key_, keyBuffer_);
    while (status_ == 0 && TxtCompare(Field(fieldOffset_), from_) < 0) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(key_, keyBuffer_);
    }
    // Above the range.
    if (*to_) {
      // With bounds reversed, say "M" to "C", the first loop has already delivered everything
      // below "M"; going on after "C" would deliver the cards between twice.
      if (*from_ && TxtCompare(from_, to_) > 0) {
        Key(from_);
        status_ = file_.GreaterOrEqual(key_, keyBuffer_);
      } else {
        Key(to_);
        status_ = file_.Greater(key_, keyBuffer_);
      }
      while (status_ == 0) {
        if (Passes()) KIT_YIELD(scan_);
        status_ = file_.Next(key_, keyBuffer_);
      }
    }
  }
  KIT_SCAN_END(scan_);
}

std::int16_t MatchAccount(const CardRange& r, const PartyAccount& a) {
  if (!MatchCodeOrTitleRange(a.code, a.name, r.excludeCode, r.excludeTitle, r.byCode, r.codeFrom, r.codeTo,
                             r.titleFrom, r.titleTo))
    return 0;
  return MatchSpecialCodes(r.special1, r.special2, r.excludeSpecial1, r.excludeSpecial2, a.specialCode1,
                           a.specialCode2);
}

}  // namespace kit
