// The day/month/year text of dates, as TXTUTIL reads it (TxtToDate) and
// CALDATE reads its CALDATE_TODAY setting: "5/3/1994", "05/03/1994".
//
//   day    one or two digits, 1..31
//   month  one or two digits, 1..12
//   year   four digits, 0001..9999
//   separators '/', or '.' or '-', the same one twice
//
// Nothing else is allowed (no blanks, no two-digit years). The day is not
// checked against its month: 30/2/1996 and 31/4/1995 are read as written,
// because the reports build such dates as range bounds.
#pragma once

#include "suite/types.h"

namespace suite {

inline bool ParseDayMonthYear(const char* text, date4* out) {
  if (text == nullptr) return false;
  const char* p = text;
  auto number = [&p](int minDigits, int maxDigits, int* value) {
    int n = 0, v = 0;
    while (*p >= '0' && *p <= '9' && n < maxDigits) {
      v = v * 10 + (*p++ - '0');
      ++n;
    }
    *value = v;
    return n >= minDigits;
  };
  int day, month, year;
  if (!number(1, 2, &day)) return false;
  char separator = *p;
  if (separator != '/' && separator != '.' && separator != '-') return false;
  ++p;
  if (!number(1, 2, &month) || *p++ != separator) return false;
  if (!number(4, 4, &year) || *p != '\0') return false;
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1) return false;
  out->day = static_cast<std::uint8_t>(day);
  out->month = static_cast<std::uint8_t>(month);
  out->year = static_cast<std::int16_t>(year);
  return true;
}

}  // namespace suite
