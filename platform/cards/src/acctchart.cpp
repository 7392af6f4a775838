// ACCTCHART: the chart of accounts.
#include "cards.h"
#include "cards_common.h"

namespace {
// Key 1 is {parent id, code}: a code search looks among the main accounts.
constexpr cards::CardFile kChart{"HPLN", 1, 4, 10, 16, 2, 26, 52, 4};
constexpr const char* kName = "ACCTCHART";
}

CARDS_TOTALS_LIBRARY(cards::TotalsOf::Chart, kName)

SUITE_EXPORT std::int16_t SearchHesap(HWND, char* code, char* name, std::int16_t mode) {
  return cards::Search(kChart, code, name, mode);
}

SUITE_EXPORT std::int16_t HesapExtra(std::uint32_t accountId, std::int16_t item, money10* out) {
  cards::StoredTotal(cards::TotalsOf::Chart, kName, accountId, item, 0, out);
  return 0;
}

WIN_EXPORT_TABLE(WIN_EXPORT(1, WEP), WIN_EXPORT(2, SearchHesap), WIN_EXPORT(3, HesapExtra));
