// The account books of the ledger: their keys, and what they show of an
// account and of its journal lines.
//
//   LedgerBookKeys    "Hareketsiz", the account range, the dates and the
//                     slip filter of the books that walk the chart and list
//                     each account's lines, with their dialog controls
//   AccountListed     an account of the chart walk that passes the special
//                     codes of the range and, with "Hareketsiz", has a line
//                     in the window itself or below it
//   JournalSlipNumber a slip's number as the layouts show it
//   LineSlipValues    the date, type name and number that a line shows of
//                     its slip
#pragma once

#include <cstdint>
#include <vector>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/dialog.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "reportkit/typetexts.h"
#include "suite/types.h"

namespace kit {

struct LedgerBookKeys {
  std::int16_t hideIdle = 1;    // "Hareketsiz"
  LedgerRange range;            // LedgerRangeParams
  LedgerDates dates;            // LedgerDateParams
  LedgerSlipFilter slipFilter;  // LedgerSlipParams, pattern keys "FisOzelKod", "FisOzelKodHaric"
};

// The entries in the order the dialog writes them: "Hareketsiz", the range,
// the dates, the slip filter with a pattern of `patternSize` bytes.
inline constexpr int kLedgerBookParamCount =
    1 + kLedgerRangeParamCount + kLedgerDateParamCount + kLedgerSlipParamCount;
void LedgerBookParams(LedgerBookKeys& keys, std::int16_t patternSize, Param* out);
// Their controls, the pattern edit limited to `patternLimit`.
std::vector<Control> LedgerBookControls(const Param* params, const LedgerControlIds& ids, std::int16_t patternLimit);

// The special codes of `range` pass on `account` and, when `hideIdle` is
// set, the account or one below it has a line in `window` by the movement
// tests (HasMovementInDateRange, chart.h: the end date included).
bool AccountListed(const LedgerRange& range, std::int16_t hideIdle, File<LedgerAccount>& chart,
                   File<JournalLine>& lines, const LedgerAccount& account, const DateWindow& window);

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
