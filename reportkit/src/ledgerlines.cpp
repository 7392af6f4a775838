/*
 * Decides whether a ledger account appears in a listing and gives a slip's number as an amount.
 */
#include "reportkit/ledgerlines.h"

#include "reportkit/stock.h"

namespace kit {

bool AccountListed(const LedgerRange& range, std::int16_t hideIdle, File<LedgerAccount>& chart,
                   File<JournalLine>& lines, const LedgerAccount& account, const LedgerWindow& window) {
  if (!MatchAccountCodes(range, account)) return false;
  // The files are searched for movements only when idle accounts are hidden.
  return !hideIdle || HasMovementInDateRange(chart, lines, std::uint32_t(account.id), window);
}

money10 JournalSlipNumber(const JournalSlip& slip) { return SlipNumberAmount(slip.slipNo); }

}  // namespace kit
