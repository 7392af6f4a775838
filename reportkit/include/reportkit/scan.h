// Resumable scans.
//
// The host asks for a report one section at a time, so every record scan of
// a module must stop after each record it delivers and go on from there at
// the next call. A scan is written as the plain nested loops over its files,
// between KIT_SCAN_BEGIN and KIT_SCAN_END, with KIT_YIELD where a record is
// delivered:
//
//   std::int16_t NextCard() {
//     KIT_SCAN_BEGIN(cardScan);
//     status = RecGetFirst(...);
//     while (status == 0) {
//       if (Passes()) KIT_YIELD(cardScan);   // returns 1; the next call
//       status = RecGetNext(...);            // continues on this line
//     }
//     KIT_SCAN_END(cardScan);                // returns 0, now and later
//   }
//
// The scan's place is (phase, cursor): the phase is the saved yield point in
// the ResumePoint, the cursor is the record manager's position block. A
// resumed scan finds its C++ locals undefined, so everything a loop needs
// after a yield lives in module variables (here `status`); the compiler
// refuses a local with an initialiser that a resumption would jump over.
//
// Restart flag: 1 makes the next call start from the beginning; the scan
// clears it there. An exhausted scan answers 0 until it is restarted.
//
// Two rules, both checked:
//   1. No KIT_YIELD inside a `switch` of the scan's own. The yield's case
//      label would belong to the inner switch, and the resumed scan would
//      find no place to go on from. The scan switches on a ScanPoint, a
//      scoped enumeration, so the yield's label does not convert to the
//      inner switch's type: the compiler refuses it. (A loop or an `if`
//      around a yield is fine; write the inner choice as an if/else chain.)
//   2. KIT_SCAN_BEGIN is the first statement of its function; only
//      `constexpr` constants may come before it. A local declared before the
//      start is made again at every call, so after a yield it no longer holds
//      what the loop left in it. tools/scanrules/scanrules.sh checks every
//      source of the tree in the test command (ScanRules.*). Inside the
//      scan, the compiler refuses a local with an initialiser that a
//      resumption jumps over; keep the scan's locals in module variables.
#pragma once

#include <cstdint>

namespace kit {

// Saved place of a scan: which yield delivered the last record.
using ResumePoint = std::int32_t;

// What the scan's switch is on: a yield's case label of this type cannot
// bind to a switch on anything else (rule 1).
enum class ScanPoint : ResumePoint {};

struct Scan {
  std::int16_t restart = 1;
  ResumePoint resume = 0;

  void Restart() { restart = 1; }
};

inline constexpr ResumePoint kScanExhausted = -1;

}  // namespace kit

#define KIT_SCAN_BEGIN(scan)                 \
  if ((scan).restart) {                      \
    (scan).restart = 0;                      \
    (scan).resume = 0;                       \
  }                                          \
  switch (::kit::ScanPoint((scan).resume)) { \
    case ::kit::ScanPoint(::kit::kScanExhausted): \
      return 0;                              \
    case ::kit::ScanPoint(0):

// Saves the place and delivers: the call returns 1, the next call goes on
// with the statement after the yield. Inside a switch of the scan's own it
// does not compile (rule 1).
#define KIT_YIELD(scan)                    \
  do {                                     \
    (scan).resume = __LINE__;              \
    return 1;                              \
    case ::kit::ScanPoint(__LINE__): /* not compiled: a KIT_YIELD in a switch of its own (rule 1) */; \
  } while (0)

#define KIT_SCAN_END(scan)                  \
  [[fallthrough]];                          \
  default:                                  \
    break;                                  \
  }                                         \
  (scan).resume = ::kit::kScanExhausted;    \
  return 0
