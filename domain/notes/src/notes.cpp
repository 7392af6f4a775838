/*
 * Tests amounts against optional bounds, finds the slip and account behind an instrument, and
 * hands out instruments one per call, by due date within each note type. AmountRange::Prepare must
 * run before PassesAmountFilter, because until then no bound counts as set and every amount
 * passes. The lookup and the walk return records through the buffers of the files passed in, so a
 * caller uses a record before the next call replaces it.
 */
#include "notes/notes.h"

#include "amtcalc.h"
#include "reportkit/filters.h"
#include "reportkit/money.h"
#include "txtutil.h"

namespace kit {

void AmountRange::Prepare() {
  hasMin = ParseAmount(minText, min) && !AmtIsZero(&min);
  hasMax = ParseAmount(maxText, max) && !AmtIsZero(&max);
}

void AmountRangeParams(AmountRange& r, Param* out) {
  out[0] = TextParam("MinTutar", r.minText, 20);
  out[1] = TextParam("MaxTutar", r.maxText, 20);
  out[2] = FlagParam("TutarHaric", &r.exclude, 0);
}

std::int16_t PassesAmountFilter(const AmountRange& r, const money10& amount) {
  if (!r.hasMin && !r.hasMax) return 1;
  if (!r.exclude) {
    if (r.hasMin && AmtCompare(&r.min, &amount) > 0) return 0;
    if (r.hasMax && AmtCompare(&r.max, &amount) < 0) return 0;
    return 1;
  }
  if (r.hasMax && AmtCompare(&amount, &r.max) <= 0 && (!r.hasMin || AmtCompare(&r.min, &amount) <= 0)) return 0;
  return 1;
}

void ReadInstrumentAccount(const NoteInstrument& n, File<NoteSlip>& slips, File<PartyAccount>& accounts) {
  bool customer = n.noteType == 0 || n.noteType == 2;
  ReadById(slips, customer ? n.inSlipId : n.outSlipId);
  // Must follow the slip read: a slip that was not found leaves accountId 0, so the previous
  // instrument's account is not looked up again.
  ReadById(accounts, slips.rec.accountId);
}

void InstrumentWalk::Key(const date4& due) {
  std::memset(keyBuffer_, 0, sizeof keyBuffer_);
  std::memcpy(keyBuffer_, &type_, sizeof type_);
  std::memcpy(keyBuffer_ + sizeof type_, &due, sizeof due);
}

std::int16_t InstrumentWalk::Next() {
  static constexpr std::int16_t kKey = 4;
  KIT_SCAN_BEGIN(scan_);
  // The loop variable is a member because a yield leaves this function in mid-loop and the next
  // call resumes there, where a local would have lost its value.
  for (type_ = 0; type_ < 4; ++type_) {
    if (!exclude_) {
      Key(from_);
      status_ = file_.GreaterOrEqual(kKey, keyBuffer_);
      while (status_ == 0 && SameType() && InDateRange(file_.rec.dueDate, from_, to_, range_)) {
        if (Passes()) KIT_YIELD(scan_);
        status_ = file_.Next(kKey, keyBuffer_);
      }
    } else {
      // Below the range: from the type's first instrument (the zero date
      // leads the key order).
      Key(date4{});
      status_ = file_.GreaterOrEqual(kKey, keyBuffer_);
      while (status_ == 0 && SameType() && TxtCompareDates(&file_.rec.dueDate, &from_) < 0) {
        if (Passes()) KIT_YIELD(scan_);
        status_ = file_.Next(kKey, keyBuffer_);
      }
      // Above the range, to the type's last instrument.
      upper_ = UpperPartStart(from_, to_, range_);
      Key(upper_.date);
      // For 1/3 to 31/3 a closed range goes on after 31/3, a half-open one at 31/3 itself.
      status_ = upper_.inclusive ? file_.GreaterOrEqual(kKey, keyBuffer_) : file_.Greater(kKey, keyBuffer_);
      while (status_ == 0 && SameType()) {
        if (Passes()) KIT_YIELD(scan_);
        status_ = file_.Next(kKey, keyBuffer_);
      }
    }
  }
  KIT_SCAN_END(scan_);
}

money10 PortfolioNo(const NoteInstrument& instrument) {
  return Amount::FromDouble(double(std::uint32_t(instrument.portfolioNo)));
}

}  // namespace kit
