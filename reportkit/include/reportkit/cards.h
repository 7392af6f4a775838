// The four card libraries and the exports the modules bind by name: the
// "?" buttons of a dialog call a library's search export (CardRangeDialog,
// DialogDef.searchLibrary), and a module that takes stored totals names the
// library and its totals export in its ModuleDef
//
//   .cardLibrary = kit::kPartyCardLibrary, .cardExport = kit::kPartyTotalsExport,
//
// so that STARTREPORT binds the export (and refuses to start without it)
// and ENDREPORT frees the library.
#pragma once

namespace kit {

// PARTYCARD: the current-account cards (CARI).
inline constexpr const char* kPartyCardLibrary = "PARTYCARD.DLL";
inline constexpr const char* kPartySearchExport = "SearchPartyCard";
inline constexpr const char* kPartyTotalsExport = "CariExtra";

// ITEMCARD: the stock cards (SKRT).
inline constexpr const char* kItemCardLibrary = "ITEMCARD.DLL";
inline constexpr const char* kItemSearchExport = "SearchItemCard";
inline constexpr const char* kItemTotalsExport = "StokExtra";

// ACCTCHART: the chart of accounts (HPLN).
inline constexpr const char* kAcctChartLibrary = "ACCTCHART.DLL";
inline constexpr const char* kLedgerSearchExport = "SearchHesap";
inline constexpr const char* kLedgerTotalsExport = "HesapExtra";

// TREASCARD: the bank cards (BKRT); it has no totals export.
inline constexpr const char* kTreasCardLibrary = "TREASCARD.DLL";
inline constexpr const char* kTreasSearchExport = "SearchTreasCard";

// A card library whose search export the "?" buttons call.
struct CardSearch {
  const char* library;
  const char* searchExport;
};
inline constexpr CardSearch kPartyCardSearch{kPartyCardLibrary, kPartySearchExport};
inline constexpr CardSearch kItemCardSearch{kItemCardLibrary, kItemSearchExport};

}  // namespace kit
