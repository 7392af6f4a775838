// TXTUTIL: the suite's text and date services (platform/txtutil).
// Texts are zero-terminated Windows-1254. Texts are compared in the TURKUPPE
// order of suite/collate.h, the order of the data files' text keys.
//
// Date text: day/month/year, "5/3/1994" or "05/03/1994" (also with '.' or
// '-' as separator); day 1..31, month 1..12, a four-digit year. The day is
// not checked against the month (30/2/1996 is read as written).
//
// A null text reads as the empty text and a null date as the zero date in
// the comparisons; the other operations return 1 for a null pointer.
#pragma once

#include <cstdint>

#include "suite/export.h"
#include "suite/types.h"

#define TXTUTIL_ORD_DAYSBETWEEN 7
#define TXTUTIL_ORD_TODATE 8
#define TXTUTIL_ORD_COMPAREDATES 9
#define TXTUTIL_ORD_UPPERCASE 11
#define TXTUTIL_ORD_ADJUSTSHEETLINE 15
#define TXTUTIL_ORD_ADJUSTSHEETAMOUNT 17
#define TXTUTIL_ORD_MATCHPATTERN 21
#define TXTUTIL_ORD_COMPARE 24

// Days from the first date to the second; negative when the second is
// earlier; clamped to the int16 range. A day beyond its month's length
// counts on into the next month (32/3 is 1/4).
SUITE_EXPORT std::int16_t TxtDaysBetween(const date4* first, const date4* second);
// Parses "day/month/year" into a date4: 0, or 1 with the zero date written
// when the text is not such a date.
SUITE_EXPORT std::int16_t TxtToDate(const char* text, date4* out);
// -1, 0, 1 as a is earlier than, the same day as, or later than b: year,
// then month, then day, as written.
SUITE_EXPORT std::int16_t TxtCompareDates(const date4* a, const date4* b);
// Comparison form of a text: a..z to capitals (i to İ), ı to I, ç ğ ö ş ü to
// Ç Ğ Ö Ş Ü; source and destination may be the same buffer. Returns 0.
SUITE_EXPORT std::int16_t TxtUpperCase(const char* source, char* destination);
// Both leave the text as it is and return 0.
SUITE_EXPORT std::int16_t TxtAdjustSheetLine(char* row);
SUITE_EXPORT std::int16_t TxtAdjustSheetAmount(char* amountText);
// 0 when the whole value matches the pattern, 1 otherwise: "?" one
// character, "*" any run (the empty one too), other characters equal when
// TURKUPPE weighs them equal. An empty pattern matches only the empty value.
SUITE_EXPORT std::int16_t TxtMatchPattern(const char* value, const char* pattern);
// -1, 0, 1 in the TURKUPPE order of the data files' text keys.
SUITE_EXPORT std::int16_t TxtCompare(const char* a, const char* b);
