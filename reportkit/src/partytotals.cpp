/*
 * Fetches the debit and credit totals of an account through a function exported by another module,
 * with item 11 for debit and item 12 for credit.
 */
#include "reportkit/partytotals.h"

#include "reportkit/frame.h"
#include "reportkit/money.h"

namespace kit {
namespace {
// CariExtra(account id, item, out, 1).
typedef std::int16_t (*CariExtraProc)(std::uint32_t accountId, std::int16_t item, money10* out, std::int16_t one);
}  // namespace

void PartyTotals(std::int32_t accountId, money10& debit, money10& credit) {
  // Cleared first, so both totals are zero when the export cannot be had.
  debit = Zero();
  credit = Zero();
  auto extra = reinterpret_cast<CariExtraProc>(CardExport());
  if (!extra) return;
  extra(static_cast<std::uint32_t>(accountId), 11, &debit, 1);
  extra(static_cast<std::uint32_t>(accountId), 12, &credit, 1);
}

}  // namespace kit
