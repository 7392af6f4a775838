// The balance filter over a card's debit and credit totals.
//
// Six optional bounds: debit, credit and balance (the absolute difference),
// each with a lower and an upper bound and an exclusion flag. Included: a
// value fails below its lower or above its upper bound. Excluded: a value
// fails when the upper bound is given, the value is not above it, and the
// lower bound is not given or the value is not below it; with only a lower
// bound the exclusion rejects nothing.
#pragma once

#include <cstdint>

#include "reportkit/params.h"
#include "suite/types.h"

namespace kit {

struct BalanceBounds {
  // INI texts "MinBorc", "MaxBorc", "MinAlacak", "MaxAlacak", "MinBakiye",
  // "MaxBakiye" (20 bytes each) and the flags "BorcHaric", "AlacakHaric",
  // "BakiyeHaric".
  char text[6][20] = {};
  std::int16_t exclude[3] = {0, 0, 0};
  // Parsed by Prepare(): the bounds and which of them are given.
  money10 bound[6] = {};
  bool given[6] = {};

  // Parses the six texts; an empty text is an absent bound.
  void Prepare();
  bool AnyGiven() const;
};

// The nine Param entries of the bounds, in the order listed above.
inline constexpr int kBalanceParamCount = 9;
void BalanceParams(BalanceBounds& b, Param* out);

// The statement's balance filter: 1 passes, 0 fails.
std::int16_t PassesBalanceFilter(const BalanceBounds& b, const money10& debit, const money10& credit);

// The financial status report's variant: the balance has a side (debit when
// debit >= credit), and "BorcTur"/"AlacakTur" say which sides may be listed.
std::int16_t PassesBalanceFilterWithSides(const BalanceBounds& b, std::int16_t debitSide, std::int16_t creditSide,
                                          const money10& debit, const money10& credit);

}  // namespace kit
