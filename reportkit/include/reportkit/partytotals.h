// The stored debit and credit totals of a current-account card, as the
// current-account card library keeps them. A module that takes them names
// the library and its export in its ModuleDef:
//
//   .cardLibrary = kit::kPartyCardLibrary, .cardExport = kit::kPartyTotalsExport,
//
// so that STARTREPORT binds the export (and refuses to start without it)
// and ENDREPORT frees the library.
#pragma once

#include <cstdint>

#include "suite/types.h"

namespace kit {

inline constexpr const char* kPartyCardLibrary = "PARTYCARD.DLL";
inline constexpr const char* kPartyTotalsExport = "CariExtra";

// The card's total debit (item 11) and total credit (item 12); both zero
// when no export is bound.
void PartyTotals(std::int32_t accountId, money10& debit, money10& credit);

}  // namespace kit
