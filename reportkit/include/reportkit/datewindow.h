// The date window of a report, and the bound rule every module reads it by.
//
//   DateRange        the end bound: Closed (to is in the window) or HalfOpen
//   InDateRange      whether a date lies in a range
//   UpperPartStart   where the part above an excluded range begins
//   DateWindow       from, to, the end bound and the exclusion flag
//   ParseWindow      the window's dates from its texts as read: an empty
//                    begin stands for 1/1/1900 (kDateBegin), an empty end
//                    for the module's end date, kDateEndJanuary
//                    ("31/1/2050") or kDateEndDecember ("31/12/2050"), while
//                    the texts themselves stay as read
//
// The modules keep their own texts ("BasTarih", "BitTarih", "TarihHaric")
// in the sizes their INI keys have (StockWindow, LedgerDates, StatementKeys
// and the notes' own keys) and go through ParseWindow and DateWindow.
#pragma once

#include <cstdint>

#include "suite/types.h"

namespace kit {

// The dates that stand for an empty "BasTarih" and an empty "BitTarih".
inline constexpr const char* kDateBegin = "1/1/1900";
inline constexpr const char* kDateEndJanuary = "31/1/2050";
inline constexpr const char* kDateEndDecember = "31/12/2050";

enum class DateRange : std::uint8_t {
  Closed,    // from <= date <= to
  HalfOpen,  // from <= date <  to
};

// True when `date` lies in the range.
bool InDateRange(const date4& date, const date4& from, const date4& to, DateRange range);

// Where the part above an excluded date range begins, so that a range and
// its exclusion never overlap: after `to` for a closed range (a date equal
// to `to` is in the range, so the exclusion leaves it out), at `to` for a
// half-open one. When `from` lies after `to` the range holds nothing, and
// the part above begins at `from`: below and above then cover every date
// once.
struct RangeEdge {
  date4 date;
  bool inclusive;  // the edge date itself belongs to the part above
};
RangeEdge UpperPartStart(const date4& from, const date4& to, DateRange range);

// A date window of a report: from, to, the end bound (Closed: to is in the
// window; HalfOpen: it is not) and the exclusion flag, which selects what
// lies outside the window instead. Inside and outside never overlap: with
// exclusion, a date equal to `to` is selected only when the window does not
// hold it. A window whose from lies after its to holds nothing.
struct DateWindow {
  date4 from{};
  date4 to{};
  std::int16_t exclude = 0;
  DateRange range = DateRange::Closed;

  // True when the window (or, with exclusion, its outside) selects `date`.
  bool Selects(const date4& date) const;
};

// The bound rule: `from` from `fromText` (empty: kDateBegin), `to` from
// `toText` (empty: `endDefault`).
void ParseWindow(const char* fromText, const char* toText, const char* endDefault, date4& from, date4& to);

}  // namespace kit
