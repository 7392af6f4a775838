// AMTCALC: the suite's money arithmetic on money10 (platform/amtcalc).
//
// Every amount, quantity, rate and day count of the reports is a money10 and
// is created, combined, compared and turned into text only through these
// operations. Every pointer may point at the same buffer as another one:
// AmtAdd(total, x, total) is the normal way to keep a running total.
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

SUITE_EXPORT double AmtToDouble(const money10* value);
SUITE_EXPORT std::int16_t AmtFromDouble(double value, money10* out);
SUITE_EXPORT std::int16_t AmtFromText(const char* text, money10* out);
SUITE_EXPORT std::int16_t AmtToText(const money10* value, char* out);
SUITE_EXPORT std::int16_t AmtAdd(const money10* a, const money10* b, money10* out);
SUITE_EXPORT std::int16_t AmtCompare(const money10* a, const money10* b);
SUITE_EXPORT std::int16_t AmtSub(const money10* a, const money10* b, money10* out);
SUITE_EXPORT std::int16_t AmtMul(const money10* a, const money10* b, money10* out);
SUITE_EXPORT std::int16_t AmtDiv(const money10* a, const money10* b, money10* out);
SUITE_EXPORT std::int16_t AmtIsZero(const money10* value);
