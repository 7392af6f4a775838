// PARTYCARD: current-account cards.
#include "cards.h"
#include "cards_common.h"

namespace {
// The offsets and key numbers must agree with the CKRT row of CardFileDefinition, which the file
// is opened with.
constexpr cards::CardFile kCards{"CKRT", 1, 0, 4, 16, 2, 20, 42, SIZE_MAX};
constexpr const char* kName = "PARTYCARD";
}

CARDS_TOTALS_LIBRARY(cards::TotalsOf::Party, kName)

SUITE_EXPORT std::int16_t SearchPartyCard(HWND, char* code, char* name, std::int16_t mode) {
  return cards::Search(kCards, code, name, mode);
}

// The last argument is unnamed and has no effect on the total.
SUITE_EXPORT std::int16_t CariExtra(std::uint32_t accountId, std::int16_t item, money10* out, std::int16_t) {
  cards::StoredTotal(cards::TotalsOf::Party, kName, accountId, item, 0, out);
  return 0;
}

WIN_EXPORT_TABLE(WIN_EXPORT(1, WEP), WIN_EXPORT(2, SearchPartyCard), WIN_EXPORT(3, CariExtra));
