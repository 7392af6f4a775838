// ITEMCARD: stock cards.
#include "cards.h"
#include "cards_common.h"

namespace {
// Code and name positions must agree with the SKRT row of CardFileDefinition; SIZE_MAX turns off
// the parent check.
constexpr cards::CardFile kCards{"SKRT", 1, 0, 4, 16, 2, 20, 42, SIZE_MAX};
constexpr const char* kName = "ITEMCARD";
}

CARDS_TOTALS_LIBRARY(cards::TotalsOf::Item, kName)

SUITE_EXPORT std::int16_t SearchItemCard(HWND, char* code, char* name, std::int16_t mode) {
  return cards::Search(kCards, code, name, mode);
}

SUITE_EXPORT std::int16_t StokExtra(std::uint32_t itemId, std::int16_t kind, std::int32_t warehouse, money10* out) {
  cards::StoredTotal(cards::TotalsOf::Item, kName, itemId, kind, warehouse, out);
  // Also the answer when nothing was found, so a missing total looks like a stored zero.
  return 0;
}

WIN_EXPORT_TABLE(WIN_EXPORT(1, WEP), WIN_EXPORT(2, SearchItemCard), WIN_EXPORT(3, StokExtra));
