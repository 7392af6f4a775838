/*
 * Ties the selection's parameter entries to its own buffers, so that reading the keys, showing the
 * dialog and testing a card work on the same data. The card-range entries come first and the
 * postal pair directly behind them, an order that the constructor sets up and the dialog counts on
 * when it looks up its two extra controls. The text helper stands apart and shares no state.
 */
#include "accounts/addressbook.h"

#include "reportkit/cards.h"
#include "reportkit/filters.h"

namespace kit {

void PostalParams(PostalFilter& f, Param* out) {
  out[0] = TextParam("PostaKodu", f.pattern, 7, false);
  out[1] = FlagParam("PostaHaric", &f.exclude, 0);
}

std::int16_t MatchPostalCode(const PostalFilter& f, const char* postalCode) {
  // An empty pattern accepts the card before its postal code is looked at.
  if (!f.pattern[0]) return 1;
  return MatchPattern(f.pattern, 0, postalCode);
}

const char* OneLineCell(const char* text, char* out, std::size_t size) {
  if (size == 0) return out;
  std::size_t n = 0;
  // One byte stays reserved for the terminator: with size 4, "ab", CR, LF, "cd" comes out as "ab"
  // and one blank.
  for (const char* p = text ? text : ""; *p && n + 1 < size; ++p) {
    if (*p == '\r') {
      out[n++] = ' ';
      // Skips the LF of a CR LF pair, which would otherwise add a second blank.
      if (p[1] == '\n') ++p;
    } else if (*p == '\n') {
      out[n++] = ' ';
    } else {
      out[n++] = *p;
    }
  }
  out[n] = 0;
  return out;
}

AddressSelection::AddressSelection() {
  CardRangeParams(range_, params_);
  PostalParams(postal_, params_ + kCardRangeParamCount);
}

AddressSelection::~AddressSelection() = default;

void AddressSelection::Read() { ReadParams(params_, kParamCount); }

const DialogDef& AddressSelection::Dialog(const CardRangeIds& ids) {
  // Later calls return the dialog already built, whatever ids they pass.
  if (!dialog_) {
    const Param* postal = params_ + kCardRangeParamCount;
    dialog_ = std::make_unique<CardRangeDialog>(
        CardRangeDialog::Setup{ids, params_, kParamCount, kPartyCardLibrary, kPartySearchExport},
        CardRangeControls(params_, ids,
                          {{ControlKind::Edit, 1013, &postal[0]}, {ControlKind::Check, 1014, &postal[1]}}));
  }
  return dialog_->def();
}

}  // namespace kit
