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
#pragma once

#include <cstdint>

namespace kit {

// Saved place of a scan: which yield delivered the last record.
using ResumePoint = std::int32_t;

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
  switch ((scan).resume) {                   \
    case ::kit::kScanExhausted:              \
      return 0;                              \
    case 0:

// Saves the place and delivers: the call returns 1, the next call goes on
// with the statement after the yield.
#define KIT_YIELD(scan)          \
  do {                           \
    (scan).resume = __LINE__;    \
    return 1;                    \
    case __LINE__:;              \
  } while (0)

#define KIT_SCAN_END(scan)                  \
  [[fallthrough]];                          \
  default:                                  \
    break;                                  \
  }                                         \
  (scan).resume = ::kit::kScanExhausted;    \
  return 0
