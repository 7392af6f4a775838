// CALDATE: today's date, from the machine's local clock or from the
// CALDATE_TODAY setting.

#include "caldate.h"

#include <cstdlib>
#include <ctime>

#include "suite/dmydate.h"
#include "win16.h"

// CalToday [CALDATE.2]: writes today's date. When the environment variable
// CALDATE_TODAY is set and not empty (it is read at every call) and holds a
// day/month/year text (suite/dmydate.h), that date; otherwise the local date
// of the machine.
// Returns 0; 1 when CALDATE_TODAY is set but is not such a date (the local
// date is written then) or the clock cannot be read (the zero date), 2 for
// a null pointer.
std::int16_t CalToday(date4* out) {
  if (out == nullptr) return 2;
  std::int16_t status = 0;
  if (const char* fixed = std::getenv("CALDATE_TODAY"); fixed != nullptr && *fixed != '\0') {
    if (suite::ParseDayMonthYear(fixed, out)) return 0;
    status = 1;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    *out = date4{};
    return 1;
  }
  out->day = static_cast<std::uint8_t>(local.tm_mday);
  out->month = static_cast<std::uint8_t>(local.tm_mon + 1);
  out->year = static_cast<std::int16_t>(local.tm_year + 1900);
  return status;
}

WIN_EXPORT_TABLE(WIN_EXPORT(CALDATE_ORD_TODAY, CalToday));
