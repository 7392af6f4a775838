// What the ledger books show of an account and of its journal lines:
//
//   AccountListed     an account of the chart walk that passes the special
//                     codes of the range and, with "Hareketsiz", has a line
//                     in the window itself or below it
//   JournalSlipNumber a slip's number as the layouts show it
//   LineSlipValues    the date, type name and number that a line shows of
//                     its slip
#pragma once

#include <cstdint>

#include "datafiles/records.h"
#include "reportkit/chart.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "reportkit/typetexts.h"
#include "suite/types.h"

namespace kit {

// The special codes of `range` pass on `account` and, when `hideIdle` is
// set, the account or one below it has a line that `window` selects.
bool AccountListed(const LedgerRange& range, std::int16_t hideIdle, File<LedgerAccount>& chart,
                   File<JournalLine>& lines, const LedgerAccount& account, const LedgerWindow& window);

// The slip's number made a money10 (SlipNumberAmount, stock.h).
money10 JournalSlipNumber(const JournalSlip& slip);

// The values a line shows of its slip: the slip's date, the name of its
// type and its number; a line whose slip is not there (`slipRead` false)
// shows its own date, no type name and number 0.
struct LineSlip {
  date4 date;
  const char* type;
  Amount number;
};

template <int N>
LineSlip LineSlipValues(bool slipRead, const JournalSlip& slip, const JournalLine& line, const TypeTexts<N>& types) {
  if (!slipRead) return {line.date, "", Amount()};
  return {slip.date, types[slip.slipType], JournalSlipNumber(slip)};
}

}  // namespace kit
