// CALDATE: the suite's date service (platform/caldate).
//
// CalToday gives the machine's local date, unless the environment variable
// CALDATE_TODAY holds a day/month/year text ("5/3/1995"): then that date, so
// that tests and runs can be reproduced. The variable is read at every call;
// an empty one counts as not set.
//
// Result: 0; 1 when CALDATE_TODAY is not a day/month/year date (the local
// date is written) or the clock cannot be read; 2 for a null pointer.
#pragma once

#include <cstdint>

#include "suite/export.h"
#include "suite/types.h"

#define CALDATE_ORD_TODAY 2

SUITE_EXPORT std::int16_t CalToday(date4* out);
