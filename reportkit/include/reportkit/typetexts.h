// The names of a value set (slip types, note types, states), loaded from
// the module's string table into 50-byte slots by STARTREPORT. A value
// outside the set has the empty text.
#pragma once

#include "reportkit/frame.h"
#include "win16.h"

namespace kit {

template <int N>
struct TypeTexts {
  char text[N][50] = {};

  // Strings first .. first + N - 1, one per value from 0.
  void Load(int firstString) {
    for (int i = 0; i < N; ++i) LoadString(Instance(), UINT(firstString + i), text[i], int(sizeof text[i]));
  }
  const char* operator[](int value) const { return value >= 0 && value < N ? text[value] : ""; }
};

}  // namespace kit
