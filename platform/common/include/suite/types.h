// Value types that cross every library boundary of the suite.
//
// money10 and date4 are passed by value between the report modules and the
// outside libraries (AMTCALC, TXTUTIL, PRTHOST, RECKEEP), so their size and
// layout are part of every interface.
#pragma once

#include <cstdint>

extern "C" {

// money10: a money value, quantity, rate or day count. Ten opaque bytes; its
// encoding belongs to AMTCALC and every module treats it as a blob.
struct money10 {
  std::uint8_t bytes[10];
};
static_assert(sizeof(money10) == 10);

// date4: day, month, year. Little-endian on disk and in memory; a zero date
// (0/0/0) is "no date".
struct __attribute__((packed)) date4 {
  std::uint8_t day;
  std::uint8_t month;
  std::int16_t year;
};
static_assert(sizeof(date4) == 4);

}  // extern "C"

inline bool operator==(const date4& a, const date4& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}
