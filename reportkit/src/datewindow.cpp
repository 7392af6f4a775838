/*
 * Tests dates against a from/to window, whose end day counts only when the range is Closed, and
 * parses the two ends from text.
 */
#include "reportkit/datewindow.h"

#include "reportkit/params.h"
#include "txtutil.h"

namespace kit {

bool InDateRange(const date4& date, const date4& from, const date4& to, DateRange range) {
  if (TxtCompareDates(&date, &from) < 0) return false;
  int c = TxtCompareDates(&date, &to);
  return range == DateRange::Closed ? c <= 0 : c < 0;
}

RangeEdge UpperPartStart(const date4& from, const date4& to, DateRange range) {
  // A reversed window holds no date, so the part above starts at `from` itself, where the part
  // below stopped.
  if (TxtCompareDates(&from, &to) > 0) return {from, true};
  return {to, range == DateRange::HalfOpen};
}

bool DateWindow::Selects(const date4& date) const {
  bool in = InDateRange(date, from, to, range);
  return exclude ? !in : in;
}

void ParseWindow(const char* fromText, const char* toText, const char* endDefault, date4& from, date4& to) {
  ParseDate(fromText, kDateBegin, from);
  ParseDate(toText, endDefault, to);
}

}  // namespace kit
