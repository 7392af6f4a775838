#include "reportkit/rangedialog.h"

namespace kit {

void CardRangeControls(const Param* p, const CardRangeIds& ids, Control* out) {
  out[0] = {ControlKind::RadioPair, ids.codeRadio, &p[0], ids.titleRadio};
  out[1] = {ControlKind::Edit, ids.codeFrom, &p[1]};
  out[2] = {ControlKind::Edit, ids.codeTo, &p[2]};
  out[3] = {ControlKind::Edit, ids.titleFrom, &p[3]};
  out[4] = {ControlKind::Edit, ids.titleTo, &p[4]};
  out[5] = {ControlKind::Check, ids.excludeCode, &p[5]};
  out[6] = {ControlKind::Check, ids.excludeTitle, &p[6]};
  out[7] = {ControlKind::Edit, ids.special1, &p[7]};
  out[8] = {ControlKind::Edit, ids.special2, &p[8]};
  out[9] = {ControlKind::Check, ids.excludeSpecial1, &p[9]};
  out[10] = {ControlKind::Check, ids.excludeSpecial2, &p[10]};
}

void MakeCardOrder(CardOrder& o, const CardRangeIds& ids) {
  const int code[5] = {ids.codeFrom, ids.codeTo, ids.codeSearchFrom, ids.codeSearchTo, ids.excludeCode};
  const int title[5] = {ids.titleFrom, ids.titleTo, ids.titleSearchFrom, ids.titleSearchTo, ids.excludeTitle};
  for (int i = 0; i < 5; ++i) {
    o.codeControls[i] = code[i];
    o.titleControls[i] = title[i];
  }
  o.order = {ids.codeRadio, ids.titleRadio, o.codeControls, 5, o.titleControls, 5};
}

void CardRangeSearches(const CardRangeIds& ids, SearchButton* out) {
  out[0] = {ids.codeSearchFrom, ids.codeFrom, ids.titleFrom, 1};
  out[1] = {ids.codeSearchTo, ids.codeTo, ids.titleTo, 1};
  out[2] = {ids.titleSearchFrom, ids.codeFrom, ids.titleFrom, 2};
  out[3] = {ids.titleSearchTo, ids.codeTo, ids.titleTo, 2};
}

}  // namespace kit
