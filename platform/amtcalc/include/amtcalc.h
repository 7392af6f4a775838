// AMTCALC: the suite's money arithmetic on money10 (platform/amtcalc).
//
// Every amount, quantity, rate and day count of the reports is a money10 and
// is created, combined, compared and turned into text only through these
// operations. Every pointer may point at the same buffer as another one:
// AmtAdd(total, x, total) is the normal way to keep a running total.
//
// Encoding (exact decimal, value = mantissa x 10^-scale):
//   bytes 0..8  mantissa, signed 72-bit two's complement, little-endian
//   byte  9     scale, the number of decimal places, 0..30
// Ten zero bytes are zero, so a zero-filled record field reads as 0. Values
// are not normalised: 1.50 may be held as 150 at scale 2 or 15 at scale 1,
// and equal values compare equal whatever their scale.
//
// Precision and range:
//   - |value| <= 999 999 999 999 999 999 (eighteen integer digits). A result
//     beyond that saturates to +-999 999 999 999 999 999 with the sign of the
//     true result (status AMT_RANGE); nothing wraps.
//   - A mantissa holds at most 21 significant digits.
//   - AmtAdd, AmtSub and AmtCompare are exact whenever the exact result fits
//     21 digits; otherwise the sum is rounded, half away from zero, to the
//     most decimal places that fit.
//   - AmtMul and AmtDiv round the exact result half away from zero to 21
//     significant digits with at most 30 decimal places (so a result below 1
//     keeps fewer digits, and one below 0.5 x 10^-30 becomes 0).
//   - Rounding to the precision is normal operation and returns 0.
//   - Division by zero gives 0 and AMT_DIVZERO.
//
// Text (AmtFromText): an optional sign ('-' or '+'), digits, at most one
// decimal separator ('.' or ','), digits, with at least one digit and nothing
// else (no blanks). More digits than fit are rounded as above; a value beyond
// the range saturates with AMT_RANGE; any other text gives 0 and AMT_BADTEXT.
// Text (AmtToText): an optional "-", the integer digits without grouping,
// then "." and the fraction only when it is not zero, trailing zeros dropped:
// "1132.8", "-25", "0" (never "-0"). At most 19 characters and the zero, so a
// 20-byte buffer always holds it; when the plain form is longer, the fraction
// is rounded half away from zero to the places that fit.
//
// Damaged values (bytes that no operation writes) never crash and read as:
// a scale above 30 as 0; a value beyond the range as the saturated value of
// its sign; a mantissa of more than 21 digits rounded to 21. An operation
// that reads such a value uses that reading and returns AMT_CORRUPT.
//
// Statuses: 0 success, otherwise one of the AMT_* values below. A null
// pointer gives AMT_BADARG; a null input reads as 0 and a null out is not
// written. AmtCompare, AmtIsZero and AmtToDouble return their result only.
#pragma once

#include <cstdint>

#include "suite/export.h"
#include "suite/types.h"

// Ordinals.
#define AMTCALC_ORD_TODOUBLE 2
#define AMTCALC_ORD_FROMDOUBLE 3
#define AMTCALC_ORD_FROMTEXT 5
#define AMTCALC_ORD_TOTEXT 6
#define AMTCALC_ORD_ADD 7
#define AMTCALC_ORD_COMPARE 8
#define AMTCALC_ORD_SUB 9
#define AMTCALC_ORD_MUL 10
#define AMTCALC_ORD_DIV 11
#define AMTCALC_ORD_ISZERO 12

// Statuses.
#define AMT_OK 0
#define AMT_RANGE 1      // the result lay beyond the range and was saturated
#define AMT_DIVZERO 2    // division by zero: the result is 0
#define AMT_BADTEXT 3    // not a number (text, or a NaN double): the result is 0
#define AMT_CORRUPT 4    // an input was a damaged value, read as described above
#define AMT_BADARG 5     // a null pointer

// The nearest double to the value.
SUITE_EXPORT double AmtToDouble(const money10* value);
// The shortest decimal text that reads back as the same double, read as by
// AmtFromText. NaN gives 0 and AMT_BADTEXT; an infinity saturates.
SUITE_EXPORT std::int16_t AmtFromDouble(double value, money10* out);
SUITE_EXPORT std::int16_t AmtFromText(const char* text, money10* out);
// out must hold 20 bytes.
SUITE_EXPORT std::int16_t AmtToText(const money10* value, char* out);
SUITE_EXPORT std::int16_t AmtAdd(const money10* a, const money10* b, money10* out);
// Exactly 1 when a > b, 0 when equal, -1 when a < b.
SUITE_EXPORT std::int16_t AmtCompare(const money10* a, const money10* b);
SUITE_EXPORT std::int16_t AmtSub(const money10* a, const money10* b, money10* out);
SUITE_EXPORT std::int16_t AmtMul(const money10* a, const money10* b, money10* out);
SUITE_EXPORT std::int16_t AmtDiv(const money10* a, const money10* b, money10* out);
// Non-zero (1) when the value is zero, whatever its scale.
SUITE_EXPORT std::int16_t AmtIsZero(const money10* value);
