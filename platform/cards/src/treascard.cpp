// TREASCARD: bank cards.
#include "cards.h"
#include "cards_common.h"

namespace {
// SIZE_MAX stands for no parent, so the search does not limit the choice to main cards.
constexpr cards::CardFile kBanks{"BKRT", 1, 0, 4, 16, 2, 20, 42, SIZE_MAX};
}

SUITE_EXPORT std::int16_t SearchTreasCard(HWND, char* code, char* name, std::int16_t mode) {
  return cards::Search(kBanks, code, name, mode);
}

WIN_EXPORT_TABLE(WIN_EXPORT(2, SearchTreasCard));
