// The bank-card range of the bank reports: the parameters and dialog
// controls that select bank cards (BKRT) for kit::CardWalk with
// kBankCards.
//
// INI keys, in this order: "KodaGore" (1), "BasKod", "BitKod" (15),
// "Basadi", "Bitadi" (40), "OzelKod" (10), "KodHaric" (0), the name
// exclusion flag under the module's own spelling (0), "OzelHaric" (0).
// The texts are codes, names and a pattern, kept in comparison form. The
// name range fills the title bounds of the CardRange and the pattern its
// first special code; bank cards have no second special code.
//
// Controls: order radios 1004 (code order) and 1005, code edits 1007 and
// 1008, name edits 1001 and 1002, pattern edit 1003, the "Hariç" boxes 1009
// (code), 1010 (name) and 1011 (pattern).
#pragma once

#include <initializer_list>
#include <vector>

#include "reportkit/cardwalk.h"
#include "reportkit/dialog.h"

namespace kit {

inline constexpr int kBankRangeParamCount = 9;
void BankRangeParams(CardRange& range, const char* nameExcludeKey, Param* out);

inline constexpr int kBankRangeControlCount = 9;
std::vector<Control> BankRangeControls(const Param* params, std::initializer_list<Control> own = {});

}  // namespace kit
