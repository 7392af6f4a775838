// The record filters and the balance filter.
#include <gtest/gtest.h>

#include <cstring>

#include "amtcalc.h"
#include "reportkit/balance.h"
#include "reportkit/filters.h"
#include "reportkit/frame.h"

namespace {

// Builds amounts from the same decimal text the cases show, so that a value just past a bound,
// such as 1000.01, can be written as it reads.
money10 M(const char* t) {
  money10 m;
  AmtFromText(t, &m);
  return m;
}

}  // namespace

TEST(Filters, MatchPattern) {
  // The star stands for any run of characters and the question mark for exactly one, so "AC" fails
  // "A?C". The literal "A\xDD" "C" is split because C is a hex digit and would otherwise be taken
  // into the escape.
  struct Row { const char* pattern; std::int16_t exclude; const char* value; std::int16_t passes; } rows[] = {
      {"", 0, "", 1},        {"", 0, "ANY", 1},      // an empty pattern passes everything
      {"", 1, "", 0},        {"", 1, "ANY", 1},      // excluded: what the empty pattern does not match
      {"A*", 0, "ABC", 1},   {"A*", 0, "abc", 1},    // record texts match in any case
      {"A*", 0, "BAC", 0},   {"A*", 1, "BAC", 1},    {"A*", 1, "ABC", 0},
      {"A?C", 0, "AXC", 1},  {"A?C", 0, "A\xDD" "C", 1}, {"A?C", 0, "AC", 0},
      {"\xDD*", 0, "istanbul", 1},  // i is İ
      {"I*", 0, "\xFD" "s\xFDk", 1},   // ı is I
  };
  for (const auto& r : rows)
    EXPECT_EQ(kit::MatchPattern(r.pattern, r.exclude, r.value), r.passes) << r.pattern << " " << r.exclude << " " << r.value;
}

TEST(Filters, MatchSpecialCodes) {
  EXPECT_EQ(kit::MatchSpecialCodes("", "", 0, 0, "X", "Y"), 1);
  EXPECT_EQ(kit::MatchSpecialCodes("X*", "", 0, 0, "XA", ""), 1);
  // Each code has its own pattern and both must pass: XA fits X*, but Z does not fit Y.
  EXPECT_EQ(kit::MatchSpecialCodes("X*", "Y", 0, 0, "XA", "Z"), 0);
  // The exclusions are separate too. Here the first one rejects XA although the second code
  // matches; in the next call neither code fits its excluded pattern, so both pass.
  EXPECT_EQ(kit::MatchSpecialCodes("X*", "Y", 1, 0, "XA", "Y"), 0);
  EXPECT_EQ(kit::MatchSpecialCodes("X*", "Y", 1, 1, "ZA", "Z"), 1);
}

TEST(Filters, MatchCodeOrTitleRange) {
  // Bounds compare as text and both ends belong to the range. Exclusion works only with both
  // bounds given: 150 with a lower bound of 100 and no upper one still passes.
  struct Row { const char* what; const char* code; std::int16_t exclude; const char* from; const char* to; std::int16_t passes; } rows[] = {
      {"both bounds empty", "", 0, "", "", 1},
      {"both bounds empty", "777", 0, "", "", 1},
      {"from only", "099", 0, "100", "", 0},
      {"from only", "100", 0, "100", "", 1},
      {"from only", "999", 0, "100", "", 1},
      {"upper bound included", "200", 0, "100", "200", 1},
      {"empty code with both bounds", "", 0, "100", "200", 0},
      {"exclude, one bound empty rejects nothing", "150", 1, "100", "", 1},
      {"exclude, one bound empty rejects nothing", "150", 1, "", "200", 1},
      {"exclude", "100", 1, "100", "200", 0},
      {"exclude", "150", 1, "100", "200", 0},
      {"exclude", "200", 1, "100", "200", 0},
      {"exclude", "099", 1, "100", "200", 1},
      {"exclude", "201", 1, "100", "200", 1},
  };
  // The fifth argument chooses between code (1) and title (0). The third excludes the code range
  // and the fourth the title range.
  for (const auto& r : rows)
    EXPECT_EQ(kit::MatchCodeOrTitleRange(r.code, "", r.exclude, 0, 1, r.from, r.to, "", ""), r.passes)
        << r.what << ": " << r.code;
  // By title only the title and its bounds decide.
  EXPECT_EQ(kit::MatchCodeOrTitleRange("999", "B", 0, 0, 0, "100", "200", "A", "C"), 1);
  // The code 150 lies within its bounds but is not consulted; D lies beyond C and is rejected.
  // With the title exclusion set, the same D passes in the next call.
  EXPECT_EQ(kit::MatchCodeOrTitleRange("150", "D", 0, 0, 0, "100", "200", "A", "C"), 0);
  EXPECT_EQ(kit::MatchCodeOrTitleRange("150", "D", 0, 1, 0, "100", "200", "A", "C"), 1);
}

TEST(Filters, MatchDateRangeAndFlags) {
  // Day, month, year. Both ends are inside the range, and 28 February is before 1 March although
  // its day number is larger, so the comparison cannot go field by field in this order.
  date4 from{1, 3, 1995}, to{31, 3, 1995};
  EXPECT_EQ(kit::MatchDateRange({1, 3, 1995}, from, to, 0), 1);
  EXPECT_EQ(kit::MatchDateRange({31, 3, 1995}, from, to, 0), 1);
  EXPECT_EQ(kit::MatchDateRange({1, 3, 1995}, from, to, 1), 0);
  EXPECT_EQ(kit::MatchDateRange({28, 2, 1995}, from, to, 0), 0);
  EXPECT_EQ(kit::MatchDateRange({28, 2, 1995}, from, to, 1), 1);

  std::int16_t flags[3] = {1, 0, 1};
  // The second argument is the number of flags and guards the index: 3 is one past the last flag
  // and -1 is before the first, and both answer 0.
  EXPECT_EQ(kit::IsFlagSet(flags, 3, 0), 1);
  EXPECT_EQ(kit::IsFlagSet(flags, 3, 1), 0);
  EXPECT_EQ(kit::IsFlagSet(flags, 3, 3), 0);   // a damaged type is not selected
  EXPECT_EQ(kit::IsFlagSet(flags, 3, -1), 0);

  // With all flags set, a refusal must come from the type itself: 3, 4, 24 and -1 have no flag
  // that could select them.
  std::int16_t all[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(kit::IsInvoiceTypeSelected(all, 3), 0);
  EXPECT_EQ(kit::IsInvoiceTypeSelected(all, 4), 0);
  EXPECT_EQ(kit::IsInvoiceTypeSelected(all, 24), 0);
  EXPECT_EQ(kit::IsInvoiceTypeSelected(all, -1), 0);
  // The type is not the index of its flag: type 20 is answered by flag 6, while type 0 looks at
  // another one and stays unselected.
  std::int16_t six[10] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(kit::IsInvoiceTypeSelected(six, 20), 1);
  EXPECT_EQ(kit::IsInvoiceTypeSelected(six, 0), 0);
}

TEST(BalanceFilter, BoundsAndExclusion) {
  struct Row {
    const char* what;
    const char* bounds[6];  // MinBorc, MaxBorc, MinAlacak, MaxAlacak, MinBakiye, MaxBakiye
    // The first flag belongs to the debit pair and the second to the credit pair. An excluded
    // maximum alone rejects everything up to and including it, so 1000 fails and 1000.01 passes,
    // whereas an excluded minimum alone rejects nothing.
    std::int16_t exclude[3];
    const char* debit;
    const char* credit;
    std::int16_t passes;
  } rows[] = {
      {"no bounds", {"", "", "", "", "", ""}, {0, 0, 0}, "5", "7", 1},
      {"balance within", {"", "", "", "", "100", "500"}, {0, 0, 0}, "700", "300", 1},
      {"balance above", {"", "", "", "", "100", "500"}, {0, 0, 0}, "100", "700", 0},
      {"exclude up to max", {"", "1000", "", "", "", ""}, {1, 0, 0}, "1000", "0", 0},
      {"exclude up to max", {"", "1000", "", "", "", ""}, {1, 0, 0}, "1000.01", "0", 1},
      {"exclude with only a min rejects nothing", {"100", "", "", "", "", ""}, {1, 0, 0}, "150", "0", 1},
      {"exclude a closed range", {"", "", "100", "200", "", ""}, {0, 1, 0}, "0", "150", 0},
      {"exclude a closed range", {"", "", "100", "200", "", ""}, {0, 1, 0}, "0", "250", 1},
      {"credit below its min", {"", "", "100", "", "", ""}, {0, 0, 0}, "0", "99.99", 0},
  };
  for (const auto& r : rows) {
    kit::BalanceBounds b;
    for (int i = 0; i < 6; ++i) std::strcpy(b.text[i], r.bounds[i]);
    for (int i = 0; i < 3; ++i) b.exclude[i] = r.exclude[i];
    // Prepare comes after the bound texts and flags are filled in and before the filter is asked.
    // The balance is worked out from the two amounts: 700 and 300 are 400 apart and fit 100 to
    // 500, while 100 and 700 are 600 apart and do not.
    b.Prepare();
    EXPECT_EQ(kit::PassesBalanceFilter(b, M(r.debit), M(r.credit)), r.passes) << r.what << " " << r.debit << "/" << r.credit;
  }
}

TEST(BalanceFilter, SidesOfTheFinancialStatus) {
  kit::BalanceBounds none;
  none.Prepare();
  // The two flags select debit and credit balances, in that order, on top of the bounds. Equal
  // amounts go to the debit side, so they pass with the first flag alone and fail with the second
  // alone.
  EXPECT_EQ(kit::PassesBalanceFilterWithSides(none, 1, 0, M("100"), M("200")), 0);  // a credit balance
  EXPECT_EQ(kit::PassesBalanceFilterWithSides(none, 1, 0, M("200"), M("200")), 1);  // zero counts as debit
  EXPECT_EQ(kit::PassesBalanceFilterWithSides(none, 0, 1, M("200"), M("200")), 0);
  EXPECT_EQ(kit::PassesBalanceFilterWithSides(none, 1, 1, M("1"), M("2")), 1);
}
