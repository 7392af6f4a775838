/*
 * Links a bank-card range to its nine parameters and nine dialog controls. BankRangeParams points
 * the entries at members of the CardRange, and BankRangeControls picks them up by index, so the
 * order of the table must change in both together. Range and table have to outlive the controls.
 */
#include "bank/bankrange.h"

namespace kit {

void BankRangeParams(CardRange& r, const char* nameExcludeKey, Param* out) {
  out[0] = FlagParam("KodaGore", &r.byCode, 1);
  out[1] = TextParam("BasKod", r.codeFrom, 15, true);
  out[2] = TextParam("BitKod", r.codeTo, 15, true);
  out[3] = TextParam("Basadi", r.titleFrom, 40, true);
  out[4] = TextParam("Bitadi", r.titleTo, 40, true);
  out[5] = TextParam("OzelKod", r.special1, 10, true);
  out[6] = FlagParam("KodHaric", &r.excludeCode, 0);
  out[7] = FlagParam(nameExcludeKey, &r.excludeTitle, 0);
  out[8] = FlagParam("OzelHaric", &r.excludeSpecial1, 0);
}

std::vector<Control> BankRangeControls(const Param* p, std::initializer_list<Control> own) {
  std::vector<Control> out = {
      {ControlKind::RadioPair, 1004, &p[0], 1005},
      {ControlKind::Edit, 1007, &p[1]},
      {ControlKind::Edit, 1008, &p[2]},
      {ControlKind::Edit, 1001, &p[3]},
      {ControlKind::Edit, 1002, &p[4]},
      {ControlKind::Edit, 1003, &p[5]},
      {ControlKind::Check, 1009, &p[6]},
      {ControlKind::Check, 1010, &p[7]},
      {ControlKind::Check, 1011, &p[8]},
  };
  // A module's own controls follow the shared ones, which keep positions 0 to 8.
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

}  // namespace kit
