// Pieces of the current-account address book and label list: the
// postal-code filter that both put after the card walk's special codes, its
// dialog controls, and the one-line form of a multi-line text for a
// spreadsheet cell.
//
// The postal-code pattern ("PostaKodu", 7 bytes) is kept as typed: it is not
// brought to capitals, neither when read nor when the dialog writes it. Its
// "Hariç" box ("PostaHaric") is stored, read and shown, and the filter does
// not apply it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reportkit/dialog.h"
#include "reportkit/params.h"

namespace kit {

struct PostalFilter {
  char pattern[7] = {};
  std::int16_t exclude = 0;  // stored and shown only
};

// "PostaKodu" (text of 7, as typed) and "PostaHaric" (flag, default 0).
inline constexpr int kPostalParamCount = 2;
void PostalParams(PostalFilter& filter, Param* out);


// 1 when the pattern is empty or the postal code matches it, else 0.
std::int16_t MatchPostalCode(const PostalFilter& filter, const char* postalCode);

// Copies `text` into `out` (size bytes, always terminated) with every line
// break (CR LF, CR or LF) turned into one blank, so that a multi-line
// address stays in its own cell of a spreadsheet row.
const char* OneLineCell(const char* text, char* out, std::size_t size);

}  // namespace kit
