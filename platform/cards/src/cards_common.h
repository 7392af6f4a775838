// What the four card libraries share: searching a card file of the current
// company and reading the stored totals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "reckeep_tools.h"
#include "suite/types.h"
#include "totals.h"
#include "win16.h"

namespace cards {

// Where a card file keeps its code and name, and the keys over them.
struct CardFile {
  const char* prefix;              // "CKRT"
  std::int16_t codeKey;            // key over the code
  std::size_t codePrefixBytes;     // bytes before the code in that key (HPLN: the parent id)
  std::size_t codeOffset, codeWidth;
  std::int16_t nameKey;
  std::size_t nameOffset, nameWidth;
  std::size_t parentOffset;        // SIZE_MAX: no parent; else the card must be a main card (parent 0)
};

// The record manager's definition of a card file (CKRT, SKRT, HPLN, BKRT):
// a search opens the file as defined here, so that a file of another
// definition is refused and none of it read. The same definitions as the
// suite's catalogue (datafiles) holds, which lies above the card libraries;
// cards_test holds the two equal. False for another prefix.
bool CardFileDefinition(const char* prefix, RecFileDef* out);

// The search export's answer: 1 with the chosen card's code (at most 19
// characters) in `code` and its name (at most 49) in `name`; 0 when nothing
// was chosen.
std::int16_t Search(const CardFile& file, char* code, char* name, std::int16_t mode);

// The stored totals of the library that calls these (each library has its
// own copy). LookAtTotals runs when the library loads (LibMain): it looks
// at the company's totals file once and answers false, after one line on
// standard error, when something other than a readable file of sane size
// stands in its place; a missing file is no totals. ReleaseTotals runs when
// the library is freed (WEP).
bool LookAtTotals(TotalsOf library, const char* libraryName);
void ReleaseTotals();

// A stored total: of a current-account card or a chart account by its id
// and item ("PARTYCARD" / "ACCTCHART" -> "<id>" -> "<item>"), of a stock
// card by its id, kind and warehouse ("ITEMCARD" -> "<id>" -> "<kind>" ->
// "<warehouse>"; `warehouse` is 0 for the others); zero when none stands.
// Memory reads only, once the file has been indexed at the first call. A
// caller that did not load the library through LoadLibrary has the file
// looked at by its first call.
void StoredTotal(TotalsOf library, const char* libraryName, std::uint32_t id, std::int32_t item,
                 std::int32_t warehouse, money10* out);

}  // namespace cards

// The entry and the unload hook of a library with stored totals: LibMain
// looks at the totals (0, the library does not load, when they cannot be
// read); WEP (ordinal 1) lets go of them.
#define CARDS_TOTALS_LIBRARY(library, name)                                 \
  SUITE_EXPORT SHORT LibMain(HINSTANCE, WORD, WORD, LPSTR) {                \
    return cards::LookAtTotals(library, name) ? 1 : 0;                      \
  }                                                                         \
  SUITE_EXPORT std::int16_t WEP(std::int16_t) {                             \
    cards::ReleaseTotals();                                                 \
    return 1;                                                               \
  }
