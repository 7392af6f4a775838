// The card-range controls of the dialogs whose control ids are their own
// (the cheque-and-note dialogs), with the same parameters as the
// account-list dialogs of cardwalk.h: the order radios, the code and title
// edits with their "?" buttons and "Hariç" boxes, and the two special-code
// patterns with theirs.
#pragma once

#include "reportkit/cardwalk.h"
#include "reportkit/dialog.h"

namespace kit {

struct CardRangeIds {
  int codeRadio, titleRadio;                  // "KodaGore" 1 and 0
  int codeFrom, codeTo, titleFrom, titleTo;   // the four range edits
  int excludeCode, excludeTitle;              // their "Hariç" boxes
  int special1, special2;                     // the pattern edits
  int excludeSpecial1, excludeSpecial2;       // their "Hariç" boxes
  int codeSearchFrom, codeSearchTo;           // "?" beside the code edits
  int titleSearchFrom, titleSearchTo;         // "?" beside the title edits
};

// The eleven controls of the Param entries made by CardRangeParams, at the
// given ids.
void CardRangeControls(const Param* params, const CardRangeIds& ids, Control* out);

// The order switch: the code edits, their "?" buttons and the code "Hariç"
// box against the same of the title range.
void MakeCardOrder(CardOrder& out, const CardRangeIds& ids);

// The four "?" buttons: those of the code edits search by code (mode 1),
// those of the title edits by title (mode 2); each names the code and the
// title edit of its row.
inline constexpr int kCardRangeSearchCount = 4;
void CardRangeSearches(const CardRangeIds& ids, SearchButton* out);

}  // namespace kit
