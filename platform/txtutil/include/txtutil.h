// TXTUTIL: the suite's text and date services (platform/txtutil).
// Texts are zero-terminated Windows-1254.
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

// Days from the first date to the second; negative when the second is earlier.
SUITE_EXPORT std::int16_t TxtDaysBetween(const date4* first, const date4* second);
// Parses "day/month/year" into a date4.
SUITE_EXPORT std::int16_t TxtToDate(const char* text, date4* out);
// <0, 0, >0 as a is earlier than, the same day as, or later than b.
SUITE_EXPORT std::int16_t TxtCompareDates(const date4* a, const date4* b);
// Comparison form of a text; source and destination may be the same buffer.
SUITE_EXPORT std::int16_t TxtUpperCase(const char* source, char* destination);
SUITE_EXPORT std::int16_t TxtAdjustSheetLine(char* row);
SUITE_EXPORT std::int16_t TxtAdjustSheetAmount(char* amountText);
// 0 when the value matches the pattern ("?" one character, "*" any run).
SUITE_EXPORT std::int16_t TxtMatchPattern(const char* value, const char* pattern);
// <0, 0, >0 in the TURKUPPE order of the data files' text keys.
SUITE_EXPORT std::int16_t TxtCompare(const char* a, const char* b);
