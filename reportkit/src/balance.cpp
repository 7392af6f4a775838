/*
 * Tests an account's debit, credit and balance against optional lower and upper bounds. Prepare
 * turns the six texts into amounts and has to run again after a text changes, because the filters
 * read only the parsed values. Pair k has its lower bound at index 2k and its upper bound at 2k +
 * 1.
 */
#include "reportkit/balance.h"

#include "amtcalc.h"
#include "reportkit/text.h"

namespace kit {
namespace {

bool PairPasses(const money10& v, const money10& lo, bool haveLo, const money10& hi, bool haveHi,
                std::int16_t exclude) {
  if (!exclude) {
    if (haveLo && AmtCompare(&v, &lo) < 0) return false;
    if (haveHi && AmtCompare(&v, &hi) > 0) return false;
    return true;
  }
  // Both bounds belong to the excluded range: with 100 and 200, the values 100 and 200 fail while
  // 99 and 201 pass.
  if (haveHi && AmtCompare(&v, &hi) <= 0 && (!haveLo || AmtCompare(&v, &lo) >= 0)) return false;
  return true;
}

bool PairsPass(const BalanceBounds& b, const money10& debit, const money10& credit) {
  money10 balance;
  // The smaller side is taken from the larger, so the balance is never negative: debit 30 with
  // credit 100 gives 70.
  if (AmtCompare(&credit, &debit) <= 0) AmtSub(&debit, &credit, &balance);
  else AmtSub(&credit, &debit, &balance);
  const money10* values[3] = {&debit, &credit, &balance};
  for (int k = 0; k < 3; ++k)
    if (!PairPasses(*values[k], b.bound[2 * k], b.given[2 * k], b.bound[2 * k + 1], b.given[2 * k + 1],
                    b.exclude[k]))
      return false;
  return true;
}

}  // namespace

void BalanceBounds::Prepare() {
  for (int i = 0; i < 6; ++i) given[i] = ParseAmount(text[i], bound[i]);
}

bool BalanceBounds::AnyGiven() const {
  for (bool g : given)
    if (g) return true;
  return false;
}

void BalanceParams(BalanceBounds& b, Param* out) {
  static const char* const kKeys[6] = {"MinBorc", "MaxBorc", "MinAlacak", "MaxAlacak", "MinBakiye", "MaxBakiye"};
  for (int i = 0; i < 6; ++i) out[i] = TextParam(kKeys[i], b.text[i], 20);
  out[6] = FlagParam("BorcHaric", &b.exclude[0], 0);
  out[7] = FlagParam("AlacakHaric", &b.exclude[1], 0);
  out[8] = FlagParam("BakiyeHaric", &b.exclude[2], 0);
}

std::int16_t PassesBalanceFilter(const BalanceBounds& b, const money10& debit, const money10& credit) {
  if (!b.AnyGiven()) return 1;
  return PairsPass(b, debit, credit) ? 1 : 0;
}

std::int16_t PassesBalanceFilterWithSides(const BalanceBounds& b, std::int16_t debitSide, std::int16_t creditSide,
                                          const money10& debit, const money10& credit) {
  // Without bounds the side flags still filter, so the shortcut needs both set.
  if (!b.AnyGiven() && debitSide && creditSide) return 1;
  // Equal amounts count as the debit side.
  bool onDebit = AmtCompare(&debit, &credit) >= 0;
  if (onDebit && !debitSide) return 0;
  if (!onDebit && !creditSide) return 0;
  return PairsPass(b, debit, credit) ? 1 : 0;
}

}  // namespace kit
