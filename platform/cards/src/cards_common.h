// What the four card libraries share: searching a card file of the current
// company and reading the stored totals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "suite/types.h"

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

// The search export's answer: 1 with the chosen card's code (at most 19
// characters) in `code` and its name (at most 49) in `name`; 0 when nothing
// was chosen.
std::int16_t Search(const CardFile& file, char* code, char* name, std::int16_t mode);

// A stored total by its path of keys ("PARTYCARD", "<id>", "<item>"...);
// zero when any step is missing.
void StoredTotal(const char* library, const std::string* path, std::size_t depth, money10* out);

}  // namespace cards
