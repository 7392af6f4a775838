// Cheques and notes: the pieces that the instrument reports share.
//
//   AmountRange / PassesAmountFilter   the bounds "MinTutar", "MaxTutar"
//                                      with "TutarHaric" over an amount
//   ReadInstrumentAccount              the slip and current account
//                                      behind an instrument
//   InstrumentWalk                     the instruments (CSHA key 4) one
//                                      note type after the other, each by
//                                      due date, within a due-date range
//                                      or outside it
//   PortfolioNo                        an instrument's number as its
//                                      section shows it
#pragma once

#include <cstdint>
#include <cstring>

#include "datafiles/records.h"
#include "reportkit/cardwalk.h"
#include "reportkit/datewindow.h"
#include "reportkit/frame.h"
#include "reportkit/lookups.h"
#include "reportkit/params.h"
#include "reportkit/scan.h"
#include "suite/types.h"

namespace kit {

// ---------------------------------------------------------------- amounts

// Amount bounds. A bound counts as set when its text gives a non-zero
// amount: an empty text, and a bound typed as 0, are no bound.
struct AmountRange {
  char minText[20] = {};  // "MinTutar"
  char maxText[20] = {};  // "MaxTutar"
  std::int16_t exclude = 0;  // "TutarHaric"
  money10 min{}, max{};
  bool hasMin = false, hasMax = false;

  // Parses the two texts (after they were read).
  void Prepare();
};

// "MinTutar", "MaxTutar" (20 bytes each) and "TutarHaric" (default 0).
inline constexpr int kAmountRangeParamCount = 3;
void AmountRangeParams(AmountRange& range, Param* out);

// 1 passes, 0 fails. No bound set: everything passes. Included: an amount
// below the minimum or above the maximum fails (both ends inclusive).
// Excluded: an amount fails when the maximum is set, the amount is not
// above it and, when a minimum is set, not below it; with only a minimum
// set nothing fails.
std::int16_t PassesAmountFilter(const AmountRange& range, const money10& amount);

// ---------------------------------------------------------------- accounts

// The slip behind an instrument and that slip's current account, read into
// the two files' buffers: a customer instrument (note types 0 and 2) by the
// slip that brought it in, any other by the slip that gave it out. A slip
// or account that is not there leaves its buffer zero-filled, so the
// account tests see an empty code and title.
void ReadInstrumentAccount(const NoteInstrument& instrument, File<NoteSlip>& slips, File<PartyAccount>& accounts);

// ---------------------------------------------------------------- due dates

// The instruments in the order of CSHA key 4: note type 0 to 3, each by due
// date. Of each type, the candidates are those due within the range or,
// with the exclusion flag set, those due before `from` and those of the
// part above the range (UpperPartStart, datewindow.h). A candidate is delivered when the
// module's test passes. Instruments of a note type outside 0 to 3 are never
// visited. A resumable scan, like CardWalk: each Next() delivers one
// instrument into the file's buffer and goes on after it at the next call.
class InstrumentWalk {
 public:
  // `from`, `to` and `exclude` are read at the walk's start (after the
  // module's STARTREPORT filled them); `test` judges the file's current
  // record (null: every candidate).
  InstrumentWalk(File<NoteInstrument>& file, const date4& from, const date4& to, const std::int16_t& exclude,
                 DateRange range, bool (*test)() = nullptr)
      : file_(file), from_(from), to_(to), exclude_(exclude), range_(range), test_(test) {}

  void Restart() { scan_.Restart(); }
  // 1: the file's buffer holds the next instrument; 0: no more.
  std::int16_t Next();

 private:
  bool Passes() const { return !test_ || test_(); }
  void Key(const date4& due);
  bool SameType() const { return file_.rec.noteType == type_; }

  File<NoteInstrument>& file_;
  const date4& from_;
  const date4& to_;
  const std::int16_t& exclude_;
  DateRange range_;
  bool (*test_)();
  Scan scan_;
  // Scan state that lives between calls.
  std::int16_t type_ = 0;
  std::int16_t status_ = 0;
  RangeEdge upper_{};
  unsigned char keyBuffer_[16] = {};
};

// ---------------------------------------------------------------- sections

// The portfolio number of an instrument as the money value its section
// shows: the 32-bit number taken unsigned.
money10 PortfolioNo(const NoteInstrument& instrument);

}  // namespace kit
