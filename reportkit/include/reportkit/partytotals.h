// The stored debit and credit totals of a current-account card, as the
// current-account card library keeps them. A module that takes them names
// the library and its export in its ModuleDef (reportkit/cards.h):
//
//   .cardLibrary = kit::kPartyCardLibrary, .cardExport = kit::kPartyTotalsExport,
#pragma once

#include <cstdint>

#include "reportkit/cards.h"
#include "suite/types.h"

namespace kit {

// The card's total debit (item 11) and total credit (item 12); both zero
// when no export is bound.
void PartyTotals(std::int32_t accountId, money10& debit, money10& credit);

}  // namespace kit
