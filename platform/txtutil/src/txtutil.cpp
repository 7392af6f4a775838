// TXTUTIL: comparison, upper-casing and patterns of Windows-1254 texts in
// the TURKUPPE order of the data files, and the day/month/year dates.
//
// Every comparison goes through the one collation table of suite/collate.h,
// so a range walk that positions by key and stops on TxtCompare sees the
// same order as the record manager.

#include "txtutil.h"

#include <cstddef>
#include <cstdint>

#include "suite/collate.h"
#include "suite/dmydate.h"
#include "win16.h"

namespace {

constexpr std::int16_t kFailed = 1;

std::int16_t Sign(long v) { return static_cast<std::int16_t>((v > 0) - (v < 0)); }

// Day number of a date in the proleptic Gregorian calendar (1/1/1970 is 0).
// Fields beyond their range count on arithmetically: day 32 of March is
// 1 April, day 0 the last day of the month before, month 13 the January of
// the next year and month 0 the December before.
long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

long DayNumber(const date4& d) {
  long month0 = static_cast<long>(d.month) - 1;  // 0-based, may be -1 or past 11
  long year = d.year + FloorDiv(month0, 12);
  long month = month0 - 12 * FloorDiv(month0, 12) + 1;  // now 1..12
  // Years counted from March, so that the leap day ends a year.
  long y = month <= 2 ? year - 1 : year;
  long era = FloorDiv(y, 400);
  long yearOfEra = y - era * 400;                                        // 0..399
  long firstOfMonth = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;  // day of that year
  long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + firstOfMonth;
  return era * 146097 + dayOfEra - 719468 + (static_cast<long>(d.day) - 1);
}

}  // namespace

// TxtDaysBetween [TXTUTIL.7]: days from the first date to the second,
// negative when the second is earlier, clamped to -32768..32767. A day past
// the end of its month counts on into the next month (32/3 is 1/4). A null
// pointer gives 0.
std::int16_t TxtDaysBetween(const date4* first, const date4* second) {
  if (first == nullptr || second == nullptr) return 0;
  long days = DayNumber(*second) - DayNumber(*first);
  if (days > 32767) return 32767;
  if (days < -32768) return -32768;
  return static_cast<std::int16_t>(days);
}

// TxtToDate [TXTUTIL.8]: reads a day/month/year text (suite/dmydate.h).
// Returns 0; for a text that is not such a date, writes the zero date and
// returns 1.
std::int16_t TxtToDate(const char* text, date4* out) {
  if (out == nullptr) return kFailed;
  date4 d{};
  if (!suite::ParseDayMonthYear(text, &d)) {
    *out = date4{};
    return kFailed;
  }
  *out = d;
  return 0;
}

// TxtCompareDates [TXTUTIL.9]: -1, 0, 1 by year, then month, then day, with
// no calendar check, so bounds such as 30/2 and 32/3 order as written. A null
// pointer reads as the zero date.
std::int16_t TxtCompareDates(const date4* a, const date4* b) {
  static const date4 kNone{};
  const date4& x = a ? *a : kNone;
  const date4& y = b ? *b : kNone;
  if (x.year != y.year) return Sign(long{x.year} - y.year);
  if (x.month != y.month) return Sign(long{x.month} - y.month);
  return Sign(long{x.day} - y.day);
}

// TxtUpperCase [TXTUTIL.11]: the comparison form: a..z to capitals with
// i to İ, ı to I, and ç ğ ö ş ü to Ç Ğ Ö Ş Ü; every other byte stays. The
// destination may be the source itself. Returns 0 (1 for a null pointer).
std::int16_t TxtUpperCase(const char* source, char* destination) {
  if (source == nullptr || destination == nullptr) return kFailed;
  for (std::size_t i = 0;; ++i) {
    unsigned char c = static_cast<unsigned char>(source[i]);
    destination[i] = static_cast<char>(suite::TurkishUpper(c));
    if (c == 0) return 0;
  }
}

// TxtAdjustSheetLine [TXTUTIL.15]: leaves the row as it is.
std::int16_t TxtAdjustSheetLine(char* row) { return row ? 0 : kFailed; }

// TxtAdjustSheetAmount [TXTUTIL.17]: leaves the amount text as it is.
std::int16_t TxtAdjustSheetAmount(char* amountText) { return amountText ? 0 : kFailed; }

// TxtMatchPattern [TXTUTIL.21]: 0 when the whole value matches the pattern,
// 1 otherwise. "?" matches any one character, "*" any run including the empty
// one; other characters match when TURKUPPE weighs them equal, so a small
// letter matches its capital. An empty pattern matches only the empty value.
// Greedy with a return to the last "*" only: at most length(value) x
// length(pattern) steps, however many "*" the pattern holds.
std::int16_t TxtMatchPattern(const char* value, const char* pattern) {
  if (value == nullptr || pattern == nullptr) return kFailed;
  const suite::CollationTable& weight = suite::TurkUpperTable();
  auto v = reinterpret_cast<const unsigned char*>(value);
  auto p = reinterpret_cast<const unsigned char*>(pattern);
  const unsigned char* starPattern = nullptr;  // just after the last "*"
  const unsigned char* starValue = nullptr;    // where that "*" run ends now
  while (*v != 0) {
    if (*p == '*') {
      starPattern = ++p;
      starValue = v;
    } else if (*p != 0 && (*p == '?' || weight[*p] == weight[*v])) {
      ++p;
      ++v;
    } else if (starPattern != nullptr) {
      p = starPattern;
      v = ++starValue;
    } else {
      return kFailed;
    }
  }
  while (*p == '*') ++p;
  return *p == 0 ? 0 : kFailed;
}

// TxtCompare [TXTUTIL.24]: -1, 0, 1 in the TURKUPPE order of the data files'
// text keys (case-insensitive, Turkish alphabet). A null pointer reads as the
// empty text.
std::int16_t TxtCompare(const char* a, const char* b) {
  static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
  return Sign(suite::CollateCompare(suite::TurkUpperTable(), a ? a : "", kWhole, b ? b : "", kWhole));
}

WIN_EXPORT_TABLE(WIN_EXPORT(TXTUTIL_ORD_DAYSBETWEEN, TxtDaysBetween), WIN_EXPORT(TXTUTIL_ORD_TODATE, TxtToDate),
                 WIN_EXPORT(TXTUTIL_ORD_COMPAREDATES, TxtCompareDates),
                 WIN_EXPORT(TXTUTIL_ORD_UPPERCASE, TxtUpperCase),
                 WIN_EXPORT(TXTUTIL_ORD_ADJUSTSHEETLINE, TxtAdjustSheetLine),
                 WIN_EXPORT(TXTUTIL_ORD_ADJUSTSHEETAMOUNT, TxtAdjustSheetAmount),
                 WIN_EXPORT(TXTUTIL_ORD_MATCHPATTERN, TxtMatchPattern), WIN_EXPORT(TXTUTIL_ORD_COMPARE, TxtCompare));
