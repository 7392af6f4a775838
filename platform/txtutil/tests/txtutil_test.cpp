/*
 * Checks the TXTUTIL text and date functions, mostly with tables of rows that hold the input
 * beside the wanted result. Turkish literals pass through W before a call, since the functions
 * work on single Windows-1254 bytes; D builds dates, out-of-range ones included. The alphabet
 * arrays supply the expected letter order and the set of letters that upper-casing changes. Loops
 * over the nonzero byte values and over eight centuries of dates back up the rows with a second
 * source, the collation table and the standard library's calendar. No test depends on another.
 */
#include "txtutil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "../../common/tests/export_table.h"
#include "suite/collate.h"
#include "suite/cp1254.h"

namespace {

// Windows-1254 form of a UTF-8 source text.
std::string W(const char* utf8) { return *suite::Utf8ToCp1254(utf8); }

int Cmp(const std::string& a, const std::string& b) { return TxtCompare(a.c_str(), b.c_str()); }

// The 29 Turkish letters, with Q, W and X at their Latin places. The array order is itself the
// expectation: each entry must sort before the next.
const char* const kCapitals[32] = {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J", "K", "L", "M",
                                   "N", "O", "Ö", "P", "Q", "R", "S", "Ş", "T", "U", "Ü", "V", "W", "X", "Y", "Z"};
// Paired with kCapitals by index: place 10 holds ı and I, place 11 holds i and İ, not the English
// pair i and I. Adding a letter means changing both arrays and the count 32 in the loop.
const char* const kSmalls[32] = {"a", "b", "c", "ç", "d", "e", "f", "g", "ğ", "h", "ı", "i", "j", "k", "l", "m",
                                 "n", "o", "ö", "p", "q", "r", "s", "ş", "t", "u", "ü", "v", "w", "x", "y", "z"};

// ------------------------------------------------------------ TxtCompare

TEST(TxtCompare, EveryLetterAgainstItsNeighbours) {
  // Neighbours are enough: once each letter sorts before the next, the whole alphabet is in order.
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(kCapitals[i]);
    std::string cap = W(kCapitals[i]), small = W(kSmalls[i]);
    EXPECT_EQ(Cmp(small, cap), 0);  // each small letter equals its capital
    if (i + 1 < 32) {
      std::string nextCap = W(kCapitals[i + 1]), nextSmall = W(kSmalls[i + 1]);
      // All four mixes of case are tried, so case cannot decide between two different letters.
      for (const auto& [a, b] : {std::pair{cap, nextCap}, {small, nextCap}, {cap, nextSmall}, {small, nextSmall}}) {
        EXPECT_EQ(Cmp(a, b), -1);
        EXPECT_EQ(Cmp(b, a), 1);
      }
    }
  }
}

TEST(TxtCompare, CasePairsSignsAndWords) {
  // `want` is the answer for a against b; the swapped call must give its negative. In row 6, Ç
  // after C decides before Y and Z are reached. Row 18 compares characters, not numbers, so "1"
  // before "9" puts 100 before 99. In row 33 the trailing blank counts.
  struct Row { const char* a; const char* b; int want; } rows[] = {
      /*  0 */ {"i", "İ", 0},
      /*  1 */ {"ı", "I", 0},
      /*  2 */ {"i", "I", 1},    // İ follows I
      /*  3 */ {"ı", "i", -1},
      /*  4 */ {"istanbul", "İSTANBUL", 0},
      /*  5 */ {"ılık", "ILIK", 0},
      /*  6 */ {"ÇAY", "CAZ", 1},
      /*  7 */ {"ŞEKER", "SU", 1},
      /*  8 */ {"ŞEKER", "TAŞ", -1},
      /*  9 */ {"Q", "P", 1},
      /* 10 */ {"Q", "R", -1},
      /* 11 */ {"X", "W", 1},
      /* 12 */ {"ÜZÜM", "UZUN", 1},
      /* 13 */ {"ÖRNEK", "OZON", 1},
      /* 14 */ {"ĞA", "GZ", 1},
      // bytes 0..64 (blank, signs, digits, @) come before the letters
      /* 15 */ {" ", "A", -1},
      /* 16 */ {"9", "A", -1},
      /* 17 */ {"@", "a", -1},
      /* 18 */ {"100", "99", -1},
      /* 19 */ {"!", "0", -1},
      // the six signs 91..96 after the letters, in code order, before the rest
      /* 20 */ {"[", "Z", 1},
      /* 21 */ {"[", "z", 1},
      /* 22 */ {"[", "\\", -1},
      /* 23 */ {"_", "`", -1},
      /* 24 */ {"`", "{", -1},
      /* 25 */ {"`", "€", -1},
      // every other byte in code order, not folded; ÿ equals ÷
      /* 26 */ {"â", "Â", 1},
      /* 27 */ {"ÿ", "÷", 0},
      /* 28 */ {"ÿ", "ø", -1},
      /* 29 */ {"{", "€", -1},
      // lengths
      /* 30 */ {"AB", "A", 1},
      /* 31 */ {"", "A", -1},
      /* 32 */ {"", "", 0},
      /* 33 */ {"ABC ", "ABC", 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.a << " / " << r.b);
    EXPECT_EQ(Cmp(W(r.a), W(r.b)), r.want);
    EXPECT_EQ(Cmp(W(r.b), W(r.a)), -r.want);
  }
  EXPECT_EQ(TxtCompare(nullptr, ""), 0);
  EXPECT_EQ(TxtCompare(nullptr, "A"), -1);
}

// TxtCompare gives the order of the record manager's TURKUPPE keys: the same
// table decides every pair of bytes, at the first and at a later place.
TEST(TxtCompare, AgreesWithTheKeyOrder) {
  const auto& table = suite::TurkUpperTable();
  // Both loops start at 1 because a zero byte would end the text.
  for (int a = 1; a < 256; ++a) {
    for (int b = 1; b < 256; ++b) {
      // K and k weigh the same, so the second byte decides the comparison of the whole texts,
      // while x + 1 and y + 1 put that byte first. sizeof passes all three bytes, the closing zero
      // included, to CollateCompare.
      char x[3] = {'K', static_cast<char>(a), 0}, y[3] = {'k', static_cast<char>(b), 0};
      int key = suite::CollateCompare(table, x, sizeof x, y, sizeof y);
      int want = (key > 0) - (key < 0);
      ASSERT_EQ(TxtCompare(x + 1, y + 1), want) << a << " " << b;
      ASSERT_EQ(TxtCompare(x, y), want) << a << " " << b;
    }
  }
}

// ---------------------------------------------------------- TxtUpperCase

TEST(TxtUpperCase, ComparisonForm) {
  struct Row { const char* in; const char* out; } rows[] = {
      /* 0 */ {"abcçdefgğhıijklmnoöprsştuüvyz", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ"},
      /* 1 */ {"qwx", "QWX"},
      /* 2 */ {"istanbul", "İSTANBUL"},
      /* 3 */ {"ılık", "ILIK"},
      /* 4 */ {"İSTANBUL Iğdır", "İSTANBUL IĞDIR"},
      /* 5 */ {"âêîôûÿ", "âêîôûÿ"},  // letters TURKUPPE does not fold stay
      /* 6 */ {"120-A/b *?", "120-A/B *?"},
      /* 7 */ {"", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.in);
    std::string in = W(r.in), want = W(r.out);
    char separate[64];
    // The buffer is filled with "x" so that the closing zero has to come from TxtUpperCase and
    // cannot be there by chance.
    std::memset(separate, 'x', sizeof separate);
    EXPECT_EQ(TxtUpperCase(in.c_str(), separate), 0);
    EXPECT_EQ(std::string(separate), want);
    char inPlace[64];
    std::strcpy(inPlace, in.c_str());
    // Source and destination are one buffer, which works because each byte is read before the same
    // place is written.
    EXPECT_EQ(TxtUpperCase(inPlace, inPlace), 0);
    EXPECT_EQ(std::string(inPlace), want);
  }
  EXPECT_NE(TxtUpperCase(nullptr, nullptr), 0);
}

// Exactly the 32 small letters change, and none changes its place in the
// order, so bringing a parameter into comparison form never moves a bound.
TEST(TxtUpperCase, ChangesOnlyTheSmallLetters) {
  std::string smalls;
  for (const char* s : kSmalls) smalls += W(s);
  for (int b = 1; b < 256; ++b) {
    char in[2] = {static_cast<char>(b), 0}, out[2];
    TxtUpperCase(in, out);
    bool isSmall = smalls.find(static_cast<char>(b)) != std::string::npos;
    // Tests both directions at once: a small letter left as it is fails, and so does any other
    // byte that changes, such as â or ÿ.
    EXPECT_EQ(out[0] != in[0], isSmall) << b;
    EXPECT_EQ(TxtCompare(in, out), 0) << b;
  }
}

// ------------------------------------------------------- TxtMatchPattern

TEST(TxtMatchPattern, WildcardsCaseAndAnchoring) {
  // `match` holds the plain meaning, because the function answers 0 for a match. In row 22 the
  // tail BC first fits at places 1 and 2 of "ABCBC", but value is left over, so the "*" run grows
  // until BC fits at places 3 and 4. Row 34 fails because "?" needs a character even after "*".
  struct Row { const char* value; const char* pattern; bool match; } rows[] = {
      /*  0 */ {"", "", true},
      /*  1 */ {"A", "", false},  // the empty pattern matches only the empty value
      /*  2 */ {"", "*", true},
      /*  3 */ {"", "?", false},
      /*  4 */ {"ABC", "ABC", true},
      /*  5 */ {"abc", "ABC", true},
      /*  6 */ {"ABC", "abc", true},
      /*  7 */ {"ABCD", "ABC", false},  // anchored at the end
      /*  8 */ {"XABC", "ABC", false},  // and at the start
      /*  9 */ {"ANKARA", "A*", true},
      /* 10 */ {"A", "A*", true},
      /* 11 */ {"BURSA", "A*", false},
      /* 12 */ {"ABC", "?B*", true},
      /* 13 */ {"XB", "?B*", true},
      /* 14 */ {"B", "?B*", false},
      /* 15 */ {"herhangi", "*", true},
      /* 16 */ {"BANANA", "**A**", true},
      /* 17 */ {"BANANA", "*A", true},
      /* 18 */ {"BANANB", "*A", false},
      /* 19 */ {"AXXBYYC", "A*B*C", true},
      /* 20 */ {"AXXBYY", "A*B*C", false},
      /* 21 */ {"ACB", "A*B*C", false},
      /* 22 */ {"ABCBC", "*BC", true},  // the run must give back what the tail needs
      /* 23 */ {"İ", "?", true},        // a Turkish letter is one character
      /* 24 */ {"ğ", "?", true},
      /* 25 */ {"Ş", "??", false},
      /* 26 */ {"istanbul", "İSTANBUL", true},
      /* 27 */ {"ırmak", "IRMAK", true},
      /* 28 */ {"ırmak", "İRMAK", false},
      /* 29 */ {"irmak", "IRMAK", false},
      /* 30 */ {"şeker", "Ş*", true},
      /* 31 */ {"çay", "C*", false},
      /* 32 */ {"çay", "Ç?Y", true},
      /* 33 */ {"A", "*?", true},
      /* 34 */ {"", "*?", false},
      /* 35 */ {"ÿ", "÷", true},
      /* 36 */ {"â", "Â", false},
      /* 37 */ {"120.01", "120*", true},
      /* 38 */ {"AB", "A?C", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.value << " ~ " << r.pattern);
    std::string value = W(r.value), pattern = W(r.pattern);
    std::int16_t got = TxtMatchPattern(value.c_str(), pattern.c_str());
    if (r.match) {
      EXPECT_EQ(got, 0);
    } else {
      EXPECT_NE(got, 0);
    }
  }
  EXPECT_NE(TxtMatchPattern(nullptr, "*"), 0);
  EXPECT_NE(TxtMatchPattern("A", nullptr), 0);
}

// Many "*" over a long value that almost matches: no exponential search.
TEST(TxtMatchPattern, ManyStarsStayFast) {
  std::string value(20000, 'a');
  std::string pattern;
  // The pattern grows to 120 characters plus the ending, so the matcher's bound is about 20000 x
  // 122, some 2.4 million steps. Trying every split of the value among 60 runs would not finish.
  for (int i = 0; i < 60; ++i) pattern += "*a";
  // Each "*a" takes one letter and the last "*" the other 19940. The two patterns ending in b fail
  // only after the last "*" has been tried through the rest of the value.
  EXPECT_EQ(TxtMatchPattern(value.c_str(), (pattern + "*").c_str()), 0);
  EXPECT_NE(TxtMatchPattern(value.c_str(), (pattern + "*b").c_str()), 0);
  EXPECT_NE(TxtMatchPattern(value.c_str(), (pattern + "b").c_str()), 0);
}

// ----------------------------------------------------------------- dates

date4 D(int day, int month, int year) {
  // The casts cut day and month to 8 bits and the year to 16, so rows must stay within 0..255 and
  // the int16 range; day 0, day 32 and year -1 pass through unchanged.
  return date4{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::int16_t>(year)};
}

TEST(TxtToDate, DayMonthYearText) {
  // Row 8 is refused as text although TxtDaysBetween counts with day 32 in a date4, while row 5
  // passes because the day is held only to 1..31. Row 19 mixes two separators and row 20 has a
  // three-digit day; both are refused.
  struct Row { const char* text; bool ok; date4 want; } rows[] = {
      /*  0 */ {"1/1/1900", true, D(1, 1, 1900)},
      /*  1 */ {"31/12/2050", true, D(31, 12, 2050)},
      /*  2 */ {"05/03/1994", true, D(5, 3, 1994)},
      /*  3 */ {"5.3.1994", true, D(5, 3, 1994)},
      /*  4 */ {"5-3-1994", true, D(5, 3, 1994)},
      /*  5 */ {"30/2/1996", true, D(30, 2, 1996)},  // bounds stay as written
      /*  6 */ {"31/4/1995", true, D(31, 4, 1995)},
      /*  7 */ {"1/1/0001", true, D(1, 1, 1)},
      /*  8 */ {"32/3/1995", false, {}},
      /*  9 */ {"0/1/1990", false, {}},
      /* 10 */ {"1/0/1990", false, {}},
      /* 11 */ {"1/13/1990", false, {}},
      /* 12 */ {"", false, {}},
      /* 13 */ {"1/1", false, {}},
      /* 14 */ {"1/1/90", false, {}},
      /* 15 */ {"1/1/19900", false, {}},
      /* 16 */ {"a/1/1990", false, {}},
      /* 17 */ {" 1/1/1990", false, {}},
      /* 18 */ {"1/1/1990 ", false, {}},
      /* 19 */ {"1/1.1990", false, {}},
      /* 20 */ {"001/1/1990", false, {}},
      /* 21 */ {"1//1990", false, {}},
      /* 22 */ {"1/1/0000", false, {}},
      /* 23 */ {"-1/1/1990", false, {}},
      /* 24 */ {"1990/1/1", false, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.text);
    // A date that no row expects, so an output left unwritten shows up both on success and on
    // failure.
    date4 out = D(9, 9, 9999);
    std::int16_t status = TxtToDate(r.text, &out);
    EXPECT_EQ(status == 0, r.ok);
    EXPECT_EQ(out, r.want);
  }
  date4 out = D(9, 9, 9999);
  EXPECT_NE(TxtToDate(nullptr, &out), 0);
  EXPECT_EQ(out, date4{});
  EXPECT_NE(TxtToDate("1/1/1990", nullptr), 0);
}

TEST(TxtCompareDates, YearThenMonthThenDay) {
  // Row 4 is also row 13 of the TxtDaysBetween test: here 32/3 comes before 1/4 because the month
  // decides, there the distance is 0. Zero days apart therefore does not mean equal in this order.
  struct Row { date4 a, b; int want; } rows[] = {
      /* 0 */ {D(5, 3, 1994), D(5, 3, 1994), 0},
      /* 1 */ {D(1, 1, 1996), D(31, 12, 1995), 1},
      /* 2 */ {D(1, 3, 1995), D(30, 2, 1995), 1},
      /* 3 */ {D(30, 2, 1995), D(1, 3, 1995), -1},
      /* 4 */ {D(32, 3, 1995), D(1, 4, 1995), -1},  // as written, not as a calendar day
      /* 5 */ {D(32, 3, 1995), D(31, 3, 1995), 1},
      /* 6 */ {date4{}, D(1, 1, 1900), -1},
      /* 7 */ {D(1, 1, 2051), D(31, 12, 2050), 1},
      /* 8 */ {D(1, 1, -1), D(1, 1, 1), -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    EXPECT_EQ(TxtCompareDates(&r.a, &r.b), r.want);
    EXPECT_EQ(TxtCompareDates(&r.b, &r.a), -r.want);
  }
  date4 none{};
  EXPECT_EQ(TxtCompareDates(nullptr, &none), 0);
}

TEST(TxtDaysBetween, AcrossMonthAndLeapYearEnds) {
  // Row 9 is 50 x 365 plus the 12 leap days of 1904 to 1948, 18262. Row 14 gives 0 because
  // 30/2/1995 lies two days past 28/2, which is 2/3. Row 18 really spans 55151 days and row 19 the
  // same backwards, so they land on the two int16 limits.
  struct Row { date4 first, second; int days; } rows[] = {
      /*  0 */ {D(5, 3, 1994), D(5, 3, 1994), 0},
      /*  1 */ {D(10, 5, 1995), D(9, 6, 1995), 30},
      /*  2 */ {D(10, 5, 1995), D(8, 6, 1995), 29},
      /*  3 */ {D(9, 6, 1995), D(10, 5, 1995), -30},
      /*  4 */ {D(28, 2, 1900), D(1, 3, 1900), 1},  // 1900 is not a leap year
      /*  5 */ {D(28, 2, 2000), D(1, 3, 2000), 2},  // 2000 is
      /*  6 */ {D(28, 2, 1996), D(1, 3, 1996), 2},
      /*  7 */ {D(28, 2, 1995), D(1, 3, 1995), 1},
      /*  8 */ {D(31, 12, 1999), D(1, 1, 2000), 1},
      /*  9 */ {D(1, 1, 1900), D(1, 1, 1950), 18262},
      /* 10 */ {D(1, 1, 2000), D(1, 1, 2001), 366},
      /* 11 */ {D(31, 1, 1995), D(1, 2, 1995), 1},
      /* 12 */ {D(30, 4, 1995), D(1, 5, 1995), 1},
      // days beyond the month count on into the next one
      /* 13 */ {D(32, 3, 1995), D(1, 4, 1995), 0},
      /* 14 */ {D(30, 2, 1995), D(2, 3, 1995), 0},
      /* 15 */ {D(30, 2, 1996), D(1, 3, 1996), 0},
      /* 16 */ {D(0, 3, 1995), D(28, 2, 1995), 0},
      /* 17 */ {D(1, 13, 1995), D(1, 1, 1996), 0},
      // clamped to int16
      /* 18 */ {D(1, 1, 1900), D(31, 12, 2050), 32767},
      /* 19 */ {D(31, 12, 2050), D(1, 1, 1900), -32768},
      /* 20 */ {D(1, 1, 1), D(1, 1, 2), 365},
      /* 21 */ {D(1, 1, 1980), D(1, 1, 2060), 29220},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    EXPECT_EQ(TxtDaysBetween(&r.first, &r.second), r.days);
  }
  EXPECT_EQ(TxtDaysBetween(nullptr, &rows[0].first), 0);
}

// Against the standard library's calendar from 1583 to 2400 (century years
// 1700, 1800, 1900 and 2100 are not leap years, 1600, 2000 and 2400 are):
// days of every month, counted from 1 January fifty years earlier.
TEST(TxtDaysBetween, MatchesTheCivilCalendar) {
  using namespace std::chrono;
  for (int y = 1583; y <= 2400; ++y) {
    // A base fifty years back keeps the distance near 18,600 days at most, below the clamp at
    // 32767; a fixed base would reach the clamp within 90 years.
    const date4 base = D(1, 1, y - 50);
    const sys_days baseDays{year{y - 50} / January / 1};
    for (unsigned m = 1; m <= 12; ++m) {
      unsigned lastDay = static_cast<unsigned>(year_month_day_last{year{y} / month{m} / std::chrono::last}.day());
      // Visits days 1, 14 and 27 and then each day to the month's end, so 28, 29, 30 and 31, where
      // month lengths differ, are tried wherever they exist.
      for (unsigned d = 1; d <= lastDay; d += (d < 27 ? 13 : 1)) {
        date4 x = D(static_cast<int>(d), static_cast<int>(m), y);
        long want = (sys_days{year{y} / month{m} / day{d}} - baseDays).count();
        ASSERT_EQ(TxtDaysBetween(&base, &x), want) << d << "/" << m << "/" << y;
        ASSERT_EQ(TxtDaysBetween(&x, &base), -want) << d << "/" << m << "/" << y;
      }
    }
  }
}

// ------------------------------------------------------ sheet adjustments

TEST(TxtAdjustSheet, LeavesTheTextAsItIs) {
  // Writable arrays, because both functions take a char*. The row mixes a date formula, tabs and
  // an amount, so a changed separator or decimal point would show.
  char row[] = "=DATE(1994,3,5)\tA\t-1132.8\t";
  char amount[20] = "-1132.8";
  EXPECT_EQ(TxtAdjustSheetLine(row), 0);
  EXPECT_STREQ(row, "=DATE(1994,3,5)\tA\t-1132.8\t");
  EXPECT_EQ(TxtAdjustSheetAmount(amount), 0);
  EXPECT_STREQ(amount, "-1132.8");
  EXPECT_NE(TxtAdjustSheetLine(nullptr), 0);
  EXPECT_NE(TxtAdjustSheetAmount(nullptr), 0);
}

TEST(TxtExports, OrdinalTable) {
  // The ordinals are written out rather than taken from TXTUTIL_ORD_*, so changing a constant in
  // txtutil.h does not change this list along with it.
  CheckExportTable("TXTUTIL.so", {{7, "TxtDaysBetween"},
                                  {8, "TxtToDate"},
                                  {9, "TxtCompareDates"},
                                  {11, "TxtUpperCase"},
                                  {15, "TxtAdjustSheetLine"},
                                  {17, "TxtAdjustSheetAmount"},
                                  {21, "TxtMatchPattern"},
                                  {24, "TxtCompare"}});
}

}  // namespace
