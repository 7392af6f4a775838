// The card libraries PARTYCARD, ITEMCARD, ACCTCHART and TREASCARD
// (platform/cards): the search exports behind the dialogs' "?" buttons and
// the stored per-card totals.
//
// Settings (environment):
//   CARDS_DATA_DIR, CARDS_SUFFIX  the current company, set by the report host;
//                  read by each search, and for the stored totals when the
//                  library loads
//   CARDS_SEARCH   unset: a search picks the first card whose code (mode 1)
//                  or name (mode 2) is at or after the typed text, in key
//                  order; "cancel": every search is cancelled (answers 0);
//                  any other text: searched for in place of the typed text.
//
// Stored totals come from the company's file "CARDS" + suffix + ".JSON" in
// the data directory (written by `recdata load` from the "cards" key):
//   {"PARTYCARD": {"<id>": {"<item>": "<money>"}},
//    "ITEMCARD":  {"<id>": {"<kind>": {"<warehouse>": "<money>"}}},
//    "ACCTCHART": {"<id>": {"<item>": "<money>"}}}
// A card, item, kind or warehouse without a stored total gives zero; every
// call writes its out value. A key given twice counts with its last value;
// a file that is not JSON holds no totals.
//
// Each of PARTYCARD, ITEMCARD and ACCTCHART looks at the file when it loads
// (LibMain, at the first LoadLibrary), and what it found holds until it is
// freed: the file is mapped, and read at the first lookup once, where only
// the library's own key is indexed; a lookup makes no system call. A missing
// file is no totals. A directory, FIFO, device, unreadable file or a file of
// more than 256 MiB in its place keeps the library from loading (LoadLibrary
// answers 20), after one line naming the file on standard error, so that the
// reports that bind it do not start.
#pragma once

#include <cstdint>

#include "suite/export.h"
#include "suite/types.h"
#include "win16.h"

// PARTYCARD
SUITE_EXPORT std::int16_t SearchPartyCard(HWND dialog, char* code, char* name, std::int16_t mode);
// item 11: the card's total debit, 12: its total credit.
SUITE_EXPORT std::int16_t CariExtra(std::uint32_t accountId, std::int16_t item, money10* out, std::int16_t one);

// ITEMCARD
SUITE_EXPORT std::int16_t SearchItemCard(HWND dialog, char* code, char* name, std::int16_t mode);
SUITE_EXPORT std::int16_t StokExtra(std::uint32_t itemId, std::int16_t kind, std::int32_t warehouse, money10* out);

// ACCTCHART
SUITE_EXPORT std::int16_t SearchHesap(HWND dialog, char* code, char* name, std::int16_t mode);
// item 0: the account's own debit total, 1: its own credit total.
SUITE_EXPORT std::int16_t HesapExtra(std::uint32_t accountId, std::int16_t item, money10* out);

// TREASCARD
SUITE_EXPORT std::int16_t SearchTreasCard(HWND dialog, char* code, char* name, std::int16_t mode);
