/*
 * Puts together the parameters and controls of a ledger book and decides which accounts it lists.
 * The idle flag, range, dates and slip filter sit one after another in a single array, and both
 * builders use the same offsets.
 */
#include "ledger/ledgerlines.h"

#include "reportkit/slipnumber.h"

namespace kit {
namespace {

// Each offset builds on the one before, so a group that gains a parameter moves the later groups
// along.
constexpr int kRangeEntry = 1;
constexpr int kDateEntry = kRangeEntry + kLedgerRangeParamCount;
constexpr int kSlipEntry = kDateEntry + kLedgerDateParamCount;

}  // namespace

void LedgerBookParams(LedgerBookKeys& keys, std::int16_t patternSize, Param* out) {
  out[0] = IdleParam(keys.hideIdle);
  LedgerRangeParams(keys.range, &out[kRangeEntry]);
  LedgerDateParams(keys.dates, &out[kDateEntry]);
  LedgerSlipParams(keys.slipFilter, SlipPatternKeys::Kod, patternSize, &out[kSlipEntry]);
}

std::vector<Control> LedgerBookControls(const Param* params, const LedgerControlIds& ids, std::int16_t patternLimit) {
  std::vector<Control> c;
  IdleControl(&params[0], ids, c);
  LedgerRangeControls(&params[kRangeEntry], ids, c);
  LedgerDateControls(&params[kDateEntry], ids, c);
  LedgerSlipControls(&params[kSlipEntry], ids, patternLimit, c);
  return c;
}

bool AccountListed(const LedgerRange& range, std::int16_t hideIdle, File<LedgerAccount>& chart,
                   File<JournalLine>& lines, const LedgerAccount& account, const DateWindow& window) {
  // The code test comes first, since it spares accounts outside the range the search through the
  // journal.
  if (!MatchAccountCodes(range, account)) return false;
  return !hideIdle || HasMovementInDateRange(chart, lines, std::uint32_t(account.id), window);
}

money10 JournalSlipNumber(const JournalSlip& slip) { return SlipNumberAmount(slip.slipNo); }

}  // namespace kit
