// Pieces of the current-account address book and label list: the
// postal-code filter that both put after the card walk's special codes, its
// dialog controls, the card selection that both share, and the one-line
// form of a multi-line text for a spreadsheet cell.
//
// The postal-code pattern ("PostaKodu", 7 bytes) is kept as typed: it is not
// brought to capitals, neither when read nor when the dialog writes it. Its
// "Hariç" box ("PostaHaric") is stored, read and shown, and the filter does
// not apply it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "datafiles/records.h"
#include "reportkit/cardwalk.h"
#include "reportkit/dialog.h"
#include "reportkit/params.h"
#include "reportkit/rangedialog.h"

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

// The cards of the address book and the label list: the card range of the
// account list, then the postal-code filter. Its thirteen keys are the
// eleven of the card range, then "PostaKodu" and "PostaHaric"; its dialog
// is the card-range dialog of PARTYCARD.DLL with the postal pattern at
// 1013 and its "Hariç" box at 1014, a "?" search filling the code and the
// title edit of its row.
class AddressSelection {
 public:
  static constexpr int kParamCount = kCardRangeParamCount + kPostalParamCount;

  AddressSelection();
  AddressSelection(const AddressSelection&) = delete;
  AddressSelection& operator=(const AddressSelection&) = delete;
  ~AddressSelection();

  // The card range, for the module's card walk.
  const CardRange& range() const { return range_; }
  // Reads the keys from the module's INI file (at STARTREPORT).
  void Read();
  // The postal-code test of a card the range passed.
  bool Passes(const PartyAccount& card) const { return MatchPostalCode(postal_, card.postalCode) != 0; }
  // The dialog over the keys, made at the first call with the ids of the
  // module's dialog template.
  const DialogDef& Dialog(const CardRangeIds& ids);

 private:
  CardRange range_;
  PostalFilter postal_;
  Param params_[kParamCount];
  std::unique_ptr<CardRangeDialog> dialog_;
};

}  // namespace kit
