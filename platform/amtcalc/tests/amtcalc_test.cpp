/*
 * Checks the ten-byte decimal type money10 and its Amt operations against tables of worked values,
 * from text and doubles through arithmetic and comparison to whole invoice totals. Rows give
 * amounts as text or as mantissa and scale; M and Raw turn these into money10, the operation runs,
 * and the outcome is judged by AmtCompare where only the value matters, or by bytes where the
 * stored scale matters too. M itself depends on AmtFromText, while Raw builds a value without
 * calling the library. The invoice tests chain the same operations, with Cascade applied to each
 * goods line and then to the slip. The tests share only constants, so they do not depend on the
 * order they run in.
 */
#include "amtcalc.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../../common/tests/export_table.h"

// Byte equality of two encodings (AmtCompare tells equal values).
static bool operator==(const money10& a, const money10& b) { return std::memcmp(a.bytes, b.bytes, 10) == 0; }

namespace {

using i128 = __int128;

// Use this only for text that must convert with AMT_OK: out-of-range or malformed text records a
// test failure, though the value is still returned because EXPECT does not stop the test. The 0xCC
// fill makes bytes that a conversion leaves unwritten stand out instead of passing as zeros.
money10 M(const char* text) {
  money10 v;
  std::memset(v.bytes, 0xCC, sizeof v.bytes);
  EXPECT_EQ(AmtFromText(text, &v), AMT_OK) << text;
  return v;
}

// The status is ignored on purpose of use: damaged values and failure messages go through here
// too. The buffer is larger than the 20 bytes a text may need, so a text that came out a little
// too long would show in its size instead of running past the array.
std::string T(const money10& v) {
  char out[32];
  std::memset(out, 'x', sizeof out);
  AmtToText(&v, out);
  return out;
}

// A value given by its stored bytes: mantissa (72-bit two's complement) and
// scale byte.
money10 Raw(i128 mantissa, int scale) {
  money10 v;
  // Going through the unsigned type makes the shifts below work on the plain two's complement
  // bits, so negative mantissas need no special case.
  auto u = static_cast<unsigned __int128>(mantissa);
  // The lowest byte comes first: 150 is stored as 0x96 followed by eight zero bytes, and -1 as
  // nine 0xFF bytes. Bits above the 72nd are dropped, so the mantissa must lie from -2^71 to 2^71
  // - 1 to be kept.
  for (int i = 0; i < 9; ++i) v.bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
  v.bytes[9] = static_cast<std::uint8_t>(scale);
  return v;
}

// Zero or a negative k gives 1. The result fits the signed 128-bit type up to k = 38.
i128 Pow10(int k) {
  i128 r = 1;
  while (k-- > 0) r *= 10;
  return r;
}

// digits with a decimal point put `places` digits from the right.
std::string Shifted(const std::string& digits, int places, bool negative = false) {
  std::string padded = digits;
  // Pads until at least one digit stands before the point. Shifted("5", 3) becomes "0005", which
  // splits after one digit into "0.005".
  if (static_cast<int>(padded.size()) <= places) padded = std::string(places + 1 - padded.size(), '0') + padded;
  std::string out = negative ? "-" : "";
  std::size_t split = padded.size() - static_cast<std::size_t>(places);
  out += padded.substr(0, split);
  // With zero places no point is written, so the digits come back as an integer.
  if (places > 0) out.append(".").append(padded, split);
  return out;
}

// Serves as the left operand when a test needs an absolute value: kZero minus a negative
// difference gives its size.
const money10 kZero{};

TEST(AmtText, ReadsAndWritesThePlainForm) {
  // The limit of 19 characters covers sign, digits and point. Row 21 has room for 17 places after
  // "0.", so ...4567|89 becomes ...4568; the minus sign in row 22 leaves 16, so ...456|789 becomes
  // ...457. Row 23 has 18 integer digits and the point, which leaves no places, and .9 carries
  // into the integer. A value that rounds to zero loses its sign, as in row 25.
  struct Row { const char* in; int status; const char* out; } rows[] = {
      /*  0 */ {"0", AMT_OK, "0"},
      /*  1 */ {"1", AMT_OK, "1"},
      /*  2 */ {"3000", AMT_OK, "3000"},
      /*  3 */ {"1132.80", AMT_OK, "1132.8"},
      /*  4 */ {"-25", AMT_OK, "-25"},
      /*  5 */ {"-25.000", AMT_OK, "-25"},
      /*  6 */ {"+7", AMT_OK, "7"},
      /*  7 */ {"0,5", AMT_OK, "0.5"},
      /*  8 */ {".5", AMT_OK, "0.5"},
      /*  9 */ {"5.", AMT_OK, "5"},
      /* 10 */ {"-0", AMT_OK, "0"},
      /* 11 */ {"-0.000", AMT_OK, "0"},
      /* 12 */ {"007.50", AMT_OK, "7.5"},
      /* 13 */ {"-0.05", AMT_OK, "-0.05"},
      /* 14 */ {"999999999999999999", AMT_OK, "999999999999999999"},
      /* 15 */ {"-999999999999999999", AMT_OK, "-999999999999999999"},
      /* 16 */ {"0000000000000000000000000000001", AMT_OK, "1"},
      // beyond the range: saturated, with the sign
      /* 17 */ {"1000000000000000000", AMT_RANGE, "999999999999999999"},
      /* 18 */ {"-123456789012345678901234567890", AMT_RANGE, "-999999999999999999"},
      /* 19 */ {"999999999999999999.5", AMT_RANGE, "999999999999999999"},
      // rounded to 21 digits first, which brings it back into the range
      /* 20 */ {"999999999999999999.0000001", AMT_OK, "999999999999999999"},
      // fractions longer than 19 characters are rounded in the text
      /* 21 */ {"0.1234567890123456789", AMT_OK, "0.12345678901234568"},
      /* 22 */ {"-0.1234567890123456789", AMT_OK, "-0.1234567890123457"},
      /* 23 */ {"123456789012345678.9", AMT_OK, "123456789012345679"},
      /* 24 */ {"-123456789012345678.9", AMT_OK, "-123456789012345679"},
      /* 25 */ {"-0.00000000000000000004", AMT_OK, "0"},
      /* 26 */ {"0.999999999999999999999", AMT_OK, "1"},
      /* 27 */ {"0.00000000000000001", AMT_OK, "0.00000000000000001"},
      /* 28 */ {"0.000000000000000005", AMT_OK, "0.00000000000000001"},
      /* 29 */ {"0.000000000000000004", AMT_OK, "0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.in);
    // Left unset because AmtFromText has to fill it in the AMT_RANGE rows as well, where the
    // saturated value is read back below.
    money10 v;
    EXPECT_EQ(AmtFromText(r.in, &v), r.status);
    EXPECT_EQ(T(v), r.out);
    // Nineteen characters and the terminator are what the 20-byte buffers in the other tests rely
    // on.
    EXPECT_LE(T(v).size(), 19u);
  }
}

// Stored mantissas of every size, from a few digits to beyond 64 bits: the
// text drops trailing zeros, and one longer than 19 characters is rounded
// at the last place that fits.
TEST(AmtText, WritesStoredMantissasOfEverySize) {
  const i128 two64 = static_cast<i128>(1) << 64, two63 = static_cast<i128>(1) << 63;
  // Row 8 is 1844674407370955.1615: 16 digits and the point take 17 characters, so two places
  // remain and .1615 becomes .16. Row 14 is -99999999999999999.9: sign, 17 digits and point take
  // 18, and the one remaining place would allow .9 only if the text stayed within 19 characters,
  // so its expected output shows the carry to be preserved when changing the place count.
  struct Row { i128 mantissa; int scale; const char* out; } rows[] = {
      /*  0 */ {12345, 7, "0.0012345"},
      /*  1 */ {120, 1, "12"},
      /*  2 */ {-120000, 5, "-1.2"},
      /*  3 */ {0, 30, "0"},
      /*  4 */ {-5, 30, "0"},
      /*  5 */ {-5, 17, "-0.0000000000000001"},
      /*  6 */ {5, 18, "0.00000000000000001"},
      /*  7 */ {two64 - 1, 2, "184467440737095516"},
      /*  8 */ {two64 - 1, 4, "1844674407370955.16"},
      /*  9 */ {two64, 4, "1844674407370955.16"},
      /* 10 */ {-two63, 3, "-9223372036854775.8"},
      /* 11 */ {-(two63 - 1), 3, "-9223372036854775.8"},
      /* 12 */ {two63 - 1, 18, "9.22337203685477581"},
      /* 13 */ {Pow10(18) - 1, 0, "999999999999999999"},
      /* 14 */ {-(Pow10(18) - 1), 1, "-100000000000000000"},
      /* 15 */ {-(Pow10(17) - 1), 1, "-9999999999999999.9"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    char text[20];
    money10 v = Raw(r.mantissa, r.scale);
    EXPECT_EQ(AmtToText(&v, text), AMT_OK);
    EXPECT_STREQ(text, r.out);
  }
}

TEST(AmtText, BadTextGivesZeroAndAStatus) {
  // The comma is a valid decimal separator on its own, as in "0,5", but not together with a point
  // or without digits. "\xA0" and "5" are separate literals because a hex escape takes in every
  // hex digit that follows, so "\xA05" would be read as one oversized character.
  const char* bad[] = {"", " ", " 1", "1 ", "abc", "1.2.3", "1,2.5", "--1", "+-1", "-", "+", ".", ",",
                       "1e5", "0x10", "12a", "1_000", "1 000", "\xA0" "5", "5-"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Starts from a nonzero value, so the checks below prove that a rejected text overwrites the
    // target instead of leaving the old amount in it.
    money10 v = M("42");
    EXPECT_EQ(AmtFromText(text, &v), AMT_BADTEXT);
    EXPECT_EQ(AmtIsZero(&v), 1);
    // Compares bytes, so the scale has to be cleared along with the mantissa; AmtIsZero alone
    // would also accept zero at another scale.
    EXPECT_EQ(v, money10{});
  }
}

// More digits than a mantissa holds are rounded half away from zero to 21
// significant digits and at most 30 places.
TEST(AmtText, LongTextsRoundToThePrecision) {
  // Leading zeros do not count as digits. Row 2 has ten integer digits, so 11 places remain and
  // ...01|5 goes up to ...02. Row 4 ends in ...01|49999 and must stay at ...01: rounding happens
  // once from the full text, since going digit by digit would turn 49999 into 5 and then round up.
  // Row 7 makes the same point at the 30-place limit.
  struct Row { const char* in; const char* same; } rows[] = {
      /* 0 */ {"0.1234567890123456789012345", "0.123456789012345678901"},
      /* 1 */ {"1234567890.12345678901234", "1234567890.12345678901"},
      /* 2 */ {"1234567890.123456789015", "1234567890.12345678902"},
      /* 3 */ {"-1234567890.123456789015", "-1234567890.12345678902"},
      /* 4 */ {"1234567890.1234567890149999", "1234567890.12345678901"},
      /* 5 */ {"0.0000000000000000000000000000005", "0.000000000000000000000000000001"},
      /* 6 */ {"-0.0000000000000000000000000000005", "-0.000000000000000000000000000001"},
      /* 7 */ {"0.0000000000000000000000000000004999", "0"},
      /* 8 */ {"99999999999999999.99999999", "100000000000000000"},
      /* 9 */ {"0.00000000000000000000000000000000000000000000000000000000001", "0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.in);
    money10 v = M(r.in), same = M(r.same);
    EXPECT_EQ(AmtCompare(&v, &same), 0) << T(v);
  }
}

TEST(AmtEncoding, StoredFormAndDamagedValues) {
  // Ten zero bytes are zero; zero at any scale is zero.
  money10 zero{};
  EXPECT_EQ(AmtIsZero(&zero), 1);
  EXPECT_EQ(T(zero), "0");
  // Differs from ten zero bytes in its scale byte, so it equals zero by value but not by
  // operator==.
  money10 zero7 = Raw(0, 7);
  EXPECT_EQ(AmtIsZero(&zero7), 1);
  EXPECT_EQ(AmtCompare(&zero7, &zero), 0);
  // The documented layout: 1.50 as mantissa 150, scale 2.
  money10 oneFifty = Raw(150, 2), onePointFive = M("1.5");
  EXPECT_EQ(AmtCompare(&oneFifty, &onePointFive), 0);
  EXPECT_EQ(T(oneFifty), "1.5");
  EXPECT_EQ(M("1.50"), oneFifty);  // a text keeps the places it was written with
  EXPECT_EQ(T(Raw(-1, 0)), "-1");  // two's complement over nine bytes

  // A scale above 30 reads as zero. A mantissa of more than 21 digits is rounded first: row 7 is
  // 123456789012.3456789015, 22 digits, and reads as ...678902. A value that is still beyond 18
  // integer digits saturates with its sign, as in row 5, where 10^21 + 1 at three places rounds to
  // 10^18.
  struct Row { money10 raw; const char* reads; } rows[] = {
      /* 0 */ {Raw(5, 31), "0"},
      /* 1 */ {Raw(-5, 255), "0"},
      /* 2 */ {Raw((i128{1} << 71) - 1, 0), "999999999999999999"},
      /* 3 */ {Raw(-(i128{1} << 71), 0), "-999999999999999999"},
      /* 4 */ {Raw(Pow10(18), 0), "999999999999999999"},
      /* 5 */ {Raw(Pow10(21) + 1, 3), "999999999999999999"},
      /* 6 */ {Raw(i128{1234567890123456789} * 1000 + 12, 10), "123456789012.345678901"},
      /* 7 */ {Raw(i128{1234567890123456789} * 1000 + 15, 10), "123456789012.345678902"},
  };
  money10 one = M("1");
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    money10 reads = M(r.reads), out;
    char text[20];
    // AmtCompare, AmtIsZero and AmtToDouble return no status, so for a damaged operand they have
    // to agree with the value it reads as.
    EXPECT_EQ(AmtCompare(&r.raw, &reads), 0);
    EXPECT_EQ(AmtIsZero(&r.raw), AmtIsZero(&reads));
    EXPECT_EQ(AmtToText(&r.raw, text), AMT_CORRUPT);
    EXPECT_EQ(std::string(text), T(reads));
    EXPECT_EQ(AmtToDouble(&r.raw), AmtToDouble(&reads));
    // Damage does not stop a calculation: the operand is replaced by its reading, the result is
    // computed from that, and AMT_CORRUPT is the only sign. Subtracting the reading therefore
    // gives zero, and one times the damaged value gives the reading, with the damage in the first
    // operand here and in the second below.
    EXPECT_EQ(AmtSub(&r.raw, &reads, &out), AMT_CORRUPT);
    EXPECT_EQ(AmtIsZero(&out), 1);
    EXPECT_EQ(AmtMul(&one, &r.raw, &out), AMT_CORRUPT);
    EXPECT_EQ(AmtCompare(&out, &reads), 0);
  }
}

enum Op { Add, Sub, Mul, Div };

// Lets one table drive the four operations, handing back the operation's own status. The final
// return is reached only by a value outside the enumeration.
std::int16_t Apply(Op op, const money10* a, const money10* b, money10* out) {
  switch (op) {
    case Add: return AmtAdd(a, b, out);
    case Sub: return AmtSub(a, b, out);
    case Mul: return AmtMul(a, b, out);
    case Div: return AmtDiv(a, b, out);
  }
  return -1;
}

struct ArithRow {
  Op op;
  const char* a;
  const char* b;
  const char* result;  // compared by value
  int status;
};

// A result is rounded to 21 digits before the range is checked: row 11 falls back to
// 999999999999999999 with AMT_OK, while row 9 at -999999999999999999.5 has only 19 digits, keeps
// its half and saturates. In row 4 the 18 integer digits leave three places, so .0005 becomes
// .001; in row 6 the exact sum is -123456789012345677.9995, and the half moves it away from zero
// to ...678. Row 21 is exactly 18518518351.85185183515 and goes up in the tenth place.
const ArithRow kArith[] = {
    /*  0 */ {Add, "0.1", "0.2", "0.3", AMT_OK},
    /*  1 */ {Add, "1.50", "-1.5", "0", AMT_OK},
    /*  2 */ {Add, "123456789012345678", "0.5", "123456789012345678.5", AMT_OK},
    /*  3 */ {Add, "0.1", "0.000000000000000000001", "0.100000000000000000001", AMT_OK},
    // beyond 21 digits: rounded to the places that fit
    /*  4 */ {Add, "123456789012345678", "0.0005", "123456789012345678.001", AMT_OK},
    /*  5 */ {Add, "-123456789012345678", "-0.0005", "-123456789012345678.001", AMT_OK},
    /*  6 */ {Add, "-123456789012345678", "0.0005", "-123456789012345678", AMT_OK},
    /*  7 */ {Add, "1", "0.000000000000000000000000000001", "1", AMT_OK},
    /*  8 */ {Add, "999999999999999999", "1", "999999999999999999", AMT_RANGE},
    /*  9 */ {Add, "-999999999999999999", "-0.5", "-999999999999999999", AMT_RANGE},
    /* 10 */ {Add, "999999999999999999", "-1", "999999999999999998", AMT_OK},
    /* 11 */ {Add, "999999999999999999", "0.000000000000000000000000000001", "999999999999999999", AMT_OK},
    /* 12 */ {Sub, "1132.80", "0.80", "1132", AMT_OK},
    /* 13 */ {Sub, "0", "5", "-5", AMT_OK},
    // 30 nines do not fit 21 digits: rounded to -1
    /* 14 */ {Sub, "0.000000000000000000000000000001", "1", "-1", AMT_OK},
    /* 15 */ {Sub, "-999999999999999999", "1", "-999999999999999999", AMT_RANGE},
    /* 16 */ {Sub, "999999999999999999", "-999999999999999999", "999999999999999999", AMT_RANGE},
    /* 17 */ {Mul, "10", "5.00", "50", AMT_OK},
    /* 18 */ {Mul, "1.5", "-2", "-3", AMT_OK},
    /* 19 */ {Mul, "0.1", "0.1", "0.01", AMT_OK},
    /* 20 */ {Mul, "999999999", "999999999", "999999998000000001", AMT_OK},
    /* 21 */ {Mul, "12345678901.2345678901", "1.5", "18518518351.8518518352", AMT_OK},
    /* 22 */ {Mul, "12345678901.2345678901", "-1.5", "-18518518351.8518518352", AMT_OK},
    /* 23 */ {Mul, "0.000000000000001", "0.000000000000001", "0.000000000000000000000000000001", AMT_OK},
    /* 24 */ {Mul, "0.000000000000005", "0.0000000000000001", "0.000000000000000000000000000001", AMT_OK},
    /* 25 */ {Mul, "-0.000000000000005", "0.0000000000000001", "-0.000000000000000000000000000001", AMT_OK},
    /* 26 */ {Mul, "0.000000000000001", "0.0000000000000004", "0", AMT_OK},
    /* 27 */ {Mul, "1000000000", "1000000000", "999999999999999999", AMT_RANGE},
    /* 28 */ {Mul, "-1000000000", "1000000000", "-999999999999999999", AMT_RANGE},
    /* 29 */ {Mul, "999999999999999999", "999999999999999999", "999999999999999999", AMT_RANGE},
    /* 30 */ {Div, "1030", "1.03", "1000", AMT_OK},
    /* 31 */ {Div, "1", "3", "0.333333333333333333333", AMT_OK},
    /* 32 */ {Div, "2", "3", "0.666666666666666666667", AMT_OK},
    /* 33 */ {Div, "-2", "3", "-0.666666666666666666667", AMT_OK},
    /* 34 */ {Div, "2", "-3", "-0.666666666666666666667", AMT_OK},
    /* 35 */ {Div, "200000", "3", "66666.6666666666666667", AMT_OK},
    // 1.000000000000000001000000000000000001e-18: 30 places keep 13 digits
    /* 36 */ {Div, "1", "999999999999999999", "0.000000000000000001", AMT_OK},
    /* 37 */ {Div, "0", "5", "0", AMT_OK},
    /* 38 */ {Div, "1", "0", "0", AMT_DIVZERO},
    /* 39 */ {Div, "0", "0", "0", AMT_DIVZERO},
    /* 40 */ {Div, "-5", "0.000", "0", AMT_DIVZERO},
    /* 41 */ {Div, "999999999999999999", "0.1", "999999999999999999", AMT_RANGE},
    /* 42 */ {Div, "-999999999999999999", "0.000000000000000000000000000001", "-999999999999999999", AMT_RANGE},
    /* 43 */ {Div, "0.000000000000000000000000000001", "3", "0", AMT_OK},
    /* 44 */ {Div, "0.000000000000000000000000000002", "3", "0.000000000000000000000000000001", AMT_OK},
    /* 45 */ {Div, "5900", "100", "59", AMT_OK},
    /* 46 */ {Div, "999999999999999999", "999999999999999999", "1", AMT_OK},
    /* 47 */ {Div, "123456789.012345678901", "7", "17636684.1446208112716", AMT_OK},
    /* 48 */ {Div, "-0.5", "-0.25", "2", AMT_OK},
};

TEST(AmtArithmetic, ResultsAndStatuses) {
  for (const auto& r : kArith) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - kArith) << ": " << r.a << " op " << r.b);
    money10 a = M(r.a), b = M(r.b), want = M(r.result), out;
    // With the fill in place, a status returned without a written result fails the comparison,
    // which matters for the AMT_DIVZERO and AMT_RANGE rows.
    std::memset(out.bytes, 0xCC, sizeof out.bytes);
    EXPECT_EQ(Apply(r.op, &a, &b, &out), r.status);
    // By value, because the rows fix the amount but not the number of places the operation keeps.
    EXPECT_EQ(AmtCompare(&out, &want), 0) << T(out) << " wanted " << r.result;
  }
}

// Every operation may write its result over an input.
TEST(AmtArithmetic, OutMayBeAnInput) {
  for (const auto& r : kArith) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - kArith));
    const money10 a = M(r.a), b = M(r.b);
    money10 want;
    // The reference result comes from a call whose output is separate from both inputs; the
    // overlapping calls below must match it byte for byte and in status.
    std::int16_t status = Apply(r.op, &a, &b, &want);
    money10 x = a, y = b;
    EXPECT_EQ(Apply(r.op, &x, &y, &x), status);
    EXPECT_EQ(x, want);
    // The previous call overwrote x, so it is restored before use. y is still intact here and is
    // overwritten only by the next call.
    x = a;
    EXPECT_EQ(Apply(r.op, &x, &y, &y), status);
    EXPECT_EQ(y, want);
    x = a;
    money10 self;
    // With one value as both operands the expected outcome is a different one, so it gets its own
    // reference: a division row whose first operand is 0 gives AMT_DIVZERO here even when its
    // divisor is not zero.
    std::int16_t selfStatus = Apply(r.op, &a, &a, &self);
    EXPECT_EQ(Apply(r.op, &x, &x, &x), selfStatus);
    EXPECT_EQ(x, self);
  }
}

namespace {

// a / b and the stored form and status of the quotient.
struct QuotientRow { const char* a; const char* b; i128 mantissa; int scale; int status; };

// Taking the array by reference keeps its length, so the loop covers the whole table and the row
// number can be found by pointer difference.
template <std::size_t N>
void ExpectQuotients(const QuotientRow (&rows)[N]) {
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ": " << r.a << " / " << r.b);
    money10 a = M(r.a), b = M(r.b), out;
    std::memset(out.bytes, 0xCC, sizeof out.bytes);
    EXPECT_EQ(AmtDiv(&a, &b, &out), r.status);
    // Byte equality makes this stricter than the kArith check: 0.125 stored as 1250 at four places
    // would fail against 125 at three.
    EXPECT_EQ(out, Raw(r.mantissa, r.scale)) << T(out);
  }
}

}  // namespace

// Quotients by powers of ten, in the stored form every quotient has:
// trailing zeros dropped, rounded where more than 30 places would be
// needed, saturated beyond the range.
TEST(AmtArithmetic, QuotientsByPowersOfTenAreStoredAsEveryQuotient) {
  // Zeros are dropped only behind the point: row 0 gives 125 at three places, but row 6 stays 1230
  // at scale 0, since a scale cannot go below zero. Row 7 is 5 x 10^-31, half a unit of the 30th
  // place, and goes up to 1. Row 8 would be 9223372036854775807, which fits 64 bits but not 18
  // digits, so it saturates.
  const QuotientRow rows[] = {
      /*  0 */ {"12.50", "100", 125, 3, AMT_OK},
      /*  1 */ {"1234.5678", "10", 12345678, 5, AMT_OK},
      /*  2 */ {"5900", "100", 59, 0, AMT_OK},
      /*  3 */ {"-7", "1000", -7, 3, AMT_OK},
      /*  4 */ {"7.5", "100.00", 75, 3, AMT_OK},
      /*  5 */ {"12.3", "0.1", 123, 0, AMT_OK},
      /*  6 */ {"123", "0.1", 1230, 0, AMT_OK},
      /*  7 */ {"0.000000000000000000000000005", "10000", 1, 30, AMT_OK},
      /*  8 */ {"922337203685477580.7", "0.1", Pow10(18) - 1, 0, AMT_RANGE},
      /*  9 */ {"0", "100", 0, 0, AMT_OK},
      /* 10 */ {"-0.000", "10", 0, 0, AMT_OK},
      /* 11 */ {"1", "-100", -1, 2, AMT_OK},
      /* 12 */ {"123456789012345678", "100000000000000000", 123456789012345678, 17, AMT_OK},
      /* 13 */ {"-99.99", "1", -9999, 2, AMT_OK},
  };
  ExpectQuotients(rows);
}

// Quotients of amounts and divisors of everyday size (64-bit mantissas, a
// divisor below 10^15) in the stored form of every quotient: 21 significant
// digits at most 30 places, rounded half away from zero, trailing zeros
// dropped; and those just beside that size.
TEST(AmtArithmetic, QuotientsOfEverydaySizeKeepTheirStoredForm) {
  const i128 two63 = static_cast<i128>(1) << 63;
  // Mantissas beyond 64 bits are assembled in steps because an integer literal cannot hold them:
  // 1234.56 / 118 is 10.4623728813559322034, written as its first 20 digits times 10 plus 4. Row 9
  // is 10^-15 + 10^-30 to 30 places, hence 10^15 + 1, and row 11 mirrors it with 10^15 - 1. Row 21
  // turns -2^63 into +2^63, one more than a signed 64-bit mantissa can hold.
  const QuotientRow rows[] = {
      /*  0 */ {"1234.56", "118", static_cast<i128>(10462372881355932203ull) * 10 + 4, 19, AMT_OK},
      /*  1 */ {"-1234.56", "118", -(static_cast<i128>(10462372881355932203ull) * 10 + 4), 19, AMT_OK},
      /*  2 */ {"18", "100", 18, 2, AMT_OK},
      /*  3 */ {"1180", "1.18", 1000, 0, AMT_OK},
      /*  4 */ {"2", "3", Pow10(21) / 3 * 2 + 1, 21, AMT_OK},  // 0.666666666666666666667
      /*  5 */ {"-2", "3", -(Pow10(21) / 3 * 2 + 1), 21, AMT_OK},
      /*  6 */ {"1", "7", static_cast<i128>(14285714285714285714ull) * 10 + 3, 21, AMT_OK},
      /*  7 */ {"100", "118.00", static_cast<i128>(8474576271186440677ull) * 100 + 97, 21, AMT_OK},
      /*  8 */ {"0.01", "3", Pow10(21) / 3, 23, AMT_OK},
      /*  9 */ {"1", "999999999999999", Pow10(15) + 1, 30, AMT_OK},   // the largest divisor of that size
      /* 10 */ {"1", "1000000000000000", 1, 15, AMT_OK},              // the first beyond it
      /* 11 */ {"1", "1000000000000001", Pow10(15) - 1, 30, AMT_OK},
      /* 12 */ {"99999999999999999", "0.1", Pow10(18) - 10, 0, AMT_OK},  // eighteen integer digits
      /* 13 */ {"999999999999999999", "0.5", Pow10(18) - 1, 0, AMT_RANGE},
      /* 14 */ {"0.000000000000000000000000000002", "3", 1, 30, AMT_OK},  // 30 places at most
      /* 15 */ {"0.000000000000000000000000000001", "3", 0, 0, AMT_OK},
      /* 16 */ {"-0.000000000000000000000000000001", "3", 0, 0, AMT_OK},  // zero has no sign
      /* 17 */ {"0", "118", 0, 0, AMT_OK},
      /* 18 */ {"5", "0", 0, 0, AMT_DIVZERO},
      /* 19 */ {"0", "0", 0, 0, AMT_DIVZERO},
      /* 20 */ {"9223372036854775.807", "7", static_cast<i128>(1317624576693539401ull), 3, AMT_OK},
      /* 21 */ {"-9223372036854775.808", "-1", two63, 3, AMT_OK},
      /* 22 */ {"1", "0.001", 1000, 0, AMT_OK},
      /* 23 */ {"-0.5", "-0.25", 2, 0, AMT_OK},
  };
  ExpectQuotients(rows);
}

TEST(AmtArithmetic, OneThirdTimesThreeKeepsTwentyOneDigits) {
  money10 one = M("1"), three = M("3"), t;
  AmtDiv(&one, &three, &t);
  // The quotient is 21 threes, so the product is 21 nines, which still fits exactly: the missing
  // last unit must stay visible and not be rounded up to 1.
  AmtMul(&t, &three, &t);
  money10 nines = M("0.999999999999999999999");
  EXPECT_EQ(AmtCompare(&t, &nines), 0) << T(t);
  EXPECT_EQ(AmtCompare(&t, &one), -1);
  EXPECT_EQ(T(t), "1");  // the 19-character text rounds it
}

// Halves at the first dropped digit round away from zero, wherever the
// 21 digits sit; below 10^-9 the 30-place limit decides.
TEST(AmtArithmetic, RoundingAtSeveralPrecisions) {
  // Digits and places are given apart so the same digits can slide along the scale. Row 0 is
  // 300000000000000000.001 / 2 = 150000000000000000.0005; three places fit, and the half goes up
  // to .001. In row 9 a quarter of 10^-30 is below half a unit and becomes zero.
  struct Row { const char* digits; const char* by; int places; const char* quotient; int qPlaces; } rows[] = {
      /*  0 */ {"300000000000000000001", "2", 3, "150000000000000000001", 3},  // ...0.5 up
      /*  1 */ {"400000000000000000003", "4", 3, "100000000000000000001", 3},  // ...0.75 up
      /*  2 */ {"400000000000000000001", "4", 3, "100000000000000000000", 3},  // ...0.25 down
      /*  3 */ {"300000000000000000001", "2", 9, "150000000000000000001", 9},
      /*  4 */ {"300000000000000000001", "2", 15, "150000000000000000001", 15},
      /*  5 */ {"300000000000000000001", "2", 20, "150000000000000000001", 20},
      /*  6 */ {"300000000000000000001", "2", 29, "150000000000000000001", 29},
      /*  7 */ {"3", "2", 30, "2", 30},                                          // 1.5 x 10^-30 up
      /*  8 */ {"5", "2", 30, "3", 30},
      /*  9 */ {"1", "4", 30, "0", 0},
      /* 10 */ {"300000000000000000001", "2", 30, "150000000000000000001", 30},
  };
  for (const auto& r : rows) {
    // Rounding away from zero is symmetric, so the negated dividend must give the negated
    // quotient. For row 9 the expected text becomes "-0", which reads as plain zero.
    for (bool negative : {false, true}) {
      SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << (negative ? " negative" : ""));
      std::string a = Shifted(r.digits, r.places, negative), q = Shifted(r.quotient, r.qPlaces, negative);
      money10 x = M(a.c_str()), by = M(r.by), want = M(q.c_str()), out;
      EXPECT_EQ(AmtDiv(&x, &by, &out), AMT_OK);
      EXPECT_EQ(AmtCompare(&out, &want), 0) << a << " / " << r.by << " gave " << T(out);
    }
  }
}

TEST(AmtCompare, ExactlyOneZeroMinusOne) {
  // Row 15 sets scales 30 apart: bringing 10^17 to 30 places would need 10^47, more than 128 bits
  // hold, so such a pair cannot be ordered by simply scaling one mantissa up. Rows 13 and 14
  // differ only in the 20th place, which a comparison through doubles would lose.
  struct Row { money10 a, b; int want; } rows[] = {
      /*  0 */ {M("1.50"), M("1.5"), 0},
      /*  1 */ {Raw(150, 2), Raw(15, 1), 0},
      /*  2 */ {Raw(1, 0), Raw(Pow10(20), 20), 0},                 // scales 20 apart
      /*  3 */ {Raw(-1, 0), Raw(-Pow10(20), 20), 0},
      /*  4 */ {M("-1"), M("1"), -1},
      /*  5 */ {M("1000"), M("999.99"), 1},
      /*  6 */ {M("0.000000000000000000000000000001"), M("0"), 1},
      /*  7 */ {M("-0.000000000000000000000000000001"), money10{}, -1},
      /*  8 */ {M("999999999999999999"), M("-999999999999999999"), 1},
      /*  9 */ {M("999999999999999999"), M("999999999999999998.999"), 1},
      /* 10 */ {M("-5"), M("-5.00000000000000000001"), 1},
      /* 11 */ {Raw(0, 30), Raw(0, 0), 0},
      /* 12 */ {M("123456789012345678.001"), M("123456789012345678"), 1},
      /* 13 */ {Raw(1, 0), Raw(Pow10(20) + 1, 20), -1},
      /* 14 */ {Raw(-2, 0), Raw(-Pow10(20) - 1, 20), -1},
      /* 15 */ {Raw(5, 30), Raw(-Pow10(17), 0), 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    EXPECT_EQ(AmtCompare(&r.a, &r.b), r.want);
    // Swapping the operands must exactly negate the answer, which also rules out results other
    // than -1, 0 and 1.
    EXPECT_EQ(AmtCompare(&r.b, &r.a), -r.want);
  }
}

TEST(AmtDouble, FromTheShortestText) {
  // Infinities saturate like finite values beyond the range, while NaN gives zero with
  // AMT_BADTEXT. Values too small for 30 places round as usual: 5e-31 is a half and becomes
  // 10^-30, 4e-31 and 5e-324 become zero, and these are not errors.
  struct Row { double in; int status; const char* same; } rows[] = {
      /*  0 */ {0.1, AMT_OK, "0.1"},
      /*  1 */ {0.1 + 0.2, AMT_OK, "0.30000000000000004"},
      /*  2 */ {1132.8, AMT_OK, "1132.8"},
      /*  3 */ {-25.0, AMT_OK, "-25"},
      /*  4 */ {1e-7, AMT_OK, "0.0000001"},
      /*  5 */ {4294967295.0, AMT_OK, "4294967295"},
      /*  6 */ {-0.0, AMT_OK, "0"},
      /*  7 */ {5e-324, AMT_OK, "0"},
      /*  8 */ {1e-30, AMT_OK, "0.000000000000000000000000000001"},
      /*  9 */ {1e18, AMT_RANGE, "999999999999999999"},
      /* 10 */ {-1e300, AMT_RANGE, "-999999999999999999"},
      /* 11 */ {std::numeric_limits<double>::infinity(), AMT_RANGE, "999999999999999999"},
      /* 12 */ {-std::numeric_limits<double>::infinity(), AMT_RANGE, "-999999999999999999"},
      /* 13 */ {std::numeric_limits<double>::quiet_NaN(), AMT_BADTEXT, "0"},
      /* 14 */ {1e17, AMT_OK, "100000000000000000"},
      // the shortest digits, not the binary value's exact ones (...582728)
      /* 15 */ {6.121020783258273e16, AMT_OK, "61210207832582730"},
      /* 16 */ {5e-31, AMT_OK, "0.000000000000000000000000000001"},
      /* 17 */ {-4e-31, AMT_OK, "0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    money10 v, same = M(r.same);
    EXPECT_EQ(AmtFromDouble(r.in, &v), r.status);
    EXPECT_EQ(AmtCompare(&v, &same), 0) << T(v);
  }
  money10 negZero;
  AmtFromDouble(-0.0, &negZero);
  // The sign of a negative zero must not reach the stored bytes.
  EXPECT_EQ(negZero, money10{});
  EXPECT_EQ(T(negZero), "0");
}

// Doubles whose shortest text has few digits, at the edges of that: the
// value keeps the places of its shortest text (1234.5678 is 12345678 at
// four places), whatever the road that finds it.
TEST(AmtDouble, ShortTextsKeepTheirPlaces) {
  // Rows 4 to 6 sit at 2^48 - 1 and 2^48, as integers and with a decimal place. Rows 9 and 10 lie
  // on either side of 10^22, the largest power of ten a double holds exactly. Rows 11 to 13 carry
  // the binary error of their sums into 16 or 17 digits, and those digits must be kept, not tidied
  // to 0.8 or 110.
  struct Row { double in; i128 mantissa; int scale; } rows[] = {
      /*  0 */ {1234.5678, 12345678, 4},
      /*  1 */ {0.07, 7, 2},
      /*  2 */ {1500.0, 1500, 0},
      /*  3 */ {-1500.0, -1500, 0},
      /*  4 */ {281474976710655.0, 281474976710655, 0},  // 2^48 - 1
      /*  5 */ {281474976710656.0, 281474976710656, 0},  // 2^48
      /*  6 */ {28147497671065.5, 281474976710655, 1},
      /*  7 */ {123456789012.345, 123456789012345, 3},
      /*  8 */ {2.8147497671065e-9, 28147497671065, 22},
      /*  9 */ {1e-22, 1, 22},
      /* 10 */ {1e-23, 1, 23},
      /* 11 */ {0.1 + 0.7, 7999999999999999, 16},
      /* 12 */ {1.0 / 3.0, 3333333333333333, 16},
      /* 13 */ {100.0 * 1.1, 11000000000000001, 14},
      /* 14 */ {0.0, 0, 0},
      /* 15 */ {4294967296.5, 42949672965, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    money10 v;
    std::memset(v.bytes, 0xCC, sizeof v.bytes);
    EXPECT_EQ(AmtFromDouble(r.in, &v), AMT_OK);
    EXPECT_EQ(v, Raw(r.mantissa, r.scale)) << T(v);
  }
}

// Every double of an amount's size (below 2^53, where fixed notation writes
// the shortest digits) reads as its shortest text in fixed notation does:
// the same value at the same places.
TEST(AmtDouble, AmountsReadAsTheirShortestText) {
  // The fixed seed repeats the same generator sequence on each run, so a failure can be
  // reproduced.
  std::mt19937_64 rng(1995);
  std::uniform_int_distribution<int> places(0, 12);
  std::uniform_real_distribution<double> ratio(0.5, 1.0);
  for (int i = 0; i < 200000; ++i) {
    double d;
    switch (i % 4) {
      // Shifting by 0 to 63 bits spreads the integers over many lengths. The signed cast makes a
      // value negative when it is not shifted and its top bit is set.
      case 0: d = static_cast<double>(static_cast<std::int64_t>(rng() >> (rng() % 64))); break;   // integers
      case 1: d = static_cast<double>(rng() % 100000000000ull) / std::pow(10.0, places(rng)); break;  // decimals
      case 2: d = static_cast<double>(rng() % 10000000) / 100.0 * ratio(rng); break;  // a share of an amount
      default: {
        // The mask keeps the sign and the 52 fraction bits and clears the exponent field. The
        // field then gets 983 to 1072, which less the bias of 1023 means exponents from -40 to 49.
        std::uint64_t bits = (rng() & 0x800FFFFFFFFFFFFFull) | (static_cast<std::uint64_t>(983 + rng() % 90) << 52);
        std::memcpy(&d, &bits, sizeof d);  // any double from 2^-40 to 2^49
      }
    }
    // This is 2^53. Only the integers of case 0 can reach it; the other three cases stay below
    // 2^50.
    if (std::fabs(d) >= 9007199254740992.0) continue;
    char text[400];
    // One byte is held back because to_chars writes no terminator.
    auto end = std::to_chars(text, text + sizeof text - 1, d, std::chars_format::fixed).ptr;
    *end = '\0';
    SCOPED_TRACE(text);
    money10 fromDouble, fromText;
    // No row may be rounded or saturated: the smallest nonzero magnitude is 2^-40, about 9.1 x
    // 10^-13, and 17 digits from there end at the 29th place, within the limit of 30.
    ASSERT_EQ(AmtFromDouble(d, &fromDouble), AMT_OK);
    ASSERT_EQ(AmtFromText(text, &fromText), AMT_OK);
    ASSERT_EQ(fromDouble, fromText) << T(fromDouble) << " " << T(fromText);
  }
}

TEST(AmtDouble, ToTheNearestDouble) {
  // Doubles near 10^18 are 128 apart, so the largest amount in row 4 has 1e18 as its nearest
  // neighbour. Row 3 shows that 21 digits of a third are enough to find the double 1.0 / 3.0.
  struct Row { money10 in; double want; } rows[] = {
      /* 0 */ {M("0.1"), 0.1},
      /* 1 */ {M("1132.8"), 1132.8},
      /* 2 */ {M("-25"), -25.0},
      /* 3 */ {M("0.333333333333333333333"), 1.0 / 3.0},
      /* 4 */ {M("999999999999999999"), 1e18},
      /* 5 */ {M("-0.000000000000000000000000000001"), -1e-30},
      /* 6 */ {M("9007199254740993"), 9007199254740992.0},  // 2^53 + 1: ties to even
      /* 7 */ {M("123456789.123456789"), 123456789.123456789},
      /* 8 */ {Raw(0, 12), 0.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    EXPECT_EQ(AmtToDouble(&r.in), r.want);
  }
  // Every double a money value can hold comes back unchanged.
  for (double d : {0.1, 1.0 / 3.0, 1132.8, -25.0, 123.456, 1e-10, 98765.4321, 9007199254740992.0,
                   0.30000000000000004, 1e17, -7.000000000000001, 2.5e-15}) {
    SCOPED_TRACE(d);
    money10 v;
    ASSERT_EQ(AmtFromDouble(d, &v), AMT_OK);
    // Exact equality is right here: the shortest text of a double has at most 17 significant
    // digits, the money value holds 21, and the way back goes to the nearest double.
    EXPECT_EQ(AmtToDouble(&v), d);
  }
}

// The plain text is never longer than 19 characters and reads back as the
// value, rounded at the last place that fits.
TEST(AmtText, EveryScaleFitsTwentyBytes) {
  // Covers a single unit, a lone half, 21 nines that carry when shortened, a 5 far behind a
  // leading 1, and an ordinary 18-digit amount.
  const i128 mantissas[] = {1, 5, Pow10(21) - 1, Pow10(20) + 5, 123456789012345678};
  for (int scale = 0; scale <= 30; ++scale) {
    for (i128 m : mantissas) {
      for (int sign : {1, -1}) {
        money10 v = Raw(sign * m, scale);
        char text[20];
        if (AmtToText(&v, text) != AMT_OK) continue;  // beyond the range at this scale
        SCOPED_TRACE(text);
        ASSERT_LE(std::strlen(text), 19u);
        money10 back, error, bound;
        ASSERT_EQ(AmtFromText(text, &back), AMT_OK);
        // places that fit after the sign, the integer part and the point
        const char* digits = text[0] == '-' ? text + 1 : text;
        // Of the 19 characters, the sign, the integer digits and the point are taken off: "0.5"
        // leaves 17 places, "-0.5" leaves 16. strcspn returns the full length when there is no
        // point. A minus sign with 18 integer digits gives -1, which is raised to 0 below.
        int places = 19 - (sign < 0) - static_cast<int>(std::strcspn(digits, ".")) - 1;
        if (places < 0) places = 0;
        // Half a unit of the last place that fits is the largest error rounding can cause: with 17
        // places the bound is 5 x 10^-18.
        std::string half = Shifted("5", places + 1);
        bound = M(half.c_str());
        AmtSub(&back, &v, &error);
        // Turns the difference into its absolute value, writing over its own input.
        if (AmtCompare(&error, &kZero) < 0) AmtSub(&kZero, &error, &error);
        EXPECT_LE(AmtCompare(&error, &bound), 0) << T(error);
      }
    }
  }
}

TEST(AmtArguments, NullPointers) {
  // out starts as 1, so the zero found after the first failing call must have been written by it.
  money10 one = M("1"), out = one;
  char text[20] = "x";
  EXPECT_EQ(AmtAdd(nullptr, &one, &out), AMT_BADARG);
  EXPECT_EQ(AmtIsZero(&out), 1);
  EXPECT_EQ(AmtSub(&one, &one, nullptr), AMT_BADARG);
  EXPECT_EQ(AmtMul(&one, nullptr, &out), AMT_BADARG);
  EXPECT_EQ(AmtDiv(&one, &one, nullptr), AMT_BADARG);
  EXPECT_EQ(AmtFromText(nullptr, &out), AMT_BADARG);
  EXPECT_EQ(AmtFromText("1", nullptr), AMT_BADARG);
  EXPECT_EQ(AmtFromDouble(1.0, nullptr), AMT_BADARG);
  EXPECT_EQ(AmtToText(nullptr, text), AMT_BADARG);
  // A null amount still leaves a usable text, replacing the earlier "x".
  EXPECT_STREQ(text, "0");
  EXPECT_EQ(AmtToText(&one, nullptr), AMT_BADARG);
  // The functions without a status treat a null pointer as zero: it is less than 1, equal to
  // another null, zero to AmtIsZero and 0.0 as a double.
  EXPECT_EQ(AmtCompare(nullptr, &one), -1);
  EXPECT_EQ(AmtCompare(nullptr, nullptr), 0);
  EXPECT_EQ(AmtIsZero(nullptr), 1);
  EXPECT_EQ(AmtToDouble(nullptr), 0.0);
}

// ------------------------------------------------- the invoice arithmetic
//
// The invoice total of the reports, computed step by step through the money
// operations as the report helpers do: line amounts, VAT-inclusive retail
// prices, cascaded line and slip discounts, VAT on each line's share of the
// discounted net through doubles, and the expense with its own VAT.

struct Discounts {
  int isPercent[3];
  const char* value[3];
};

// Returns the total taken off, not the remainder. With 10 % twice on 100 the rest goes 100, 90,
// 81, and the result is 19, not 20.
money10 Cascade(const Discounts& d, const money10& amount) {
  money10 rest = amount, hundred = M("100"), total;
  for (int k = 0; k < 3; ++k) {
    money10 v = M(d.value[k]);
    // The first zero value ends the cascade, so discounts after a gap are ignored even when they
    // are set.
    if (AmtIsZero(&v)) break;
    if (d.isPercent[k]) {
      money10 part;
      AmtMul(&rest, &v, &part);
      // Dividing after the multiplication keeps small parts exact: 33 % of 0.01 is 0.33 / 100 =
      // 0.0033.
      AmtDiv(&part, &hundred, &part);
      AmtSub(&rest, &part, &rest);
    } else {
      AmtSub(&rest, &v, &rest);
    }
  }
  AmtSub(&amount, &rest, &total);
  return total;
}

struct Line {
  const char* quantity;
  const char* price;
  const char* vatRate;
  Discounts discounts;
};

// The type decides which fields count. From 20 up the total comes from serviceAmount and its rate,
// and the lines are ignored; below that the lines count and the service fields are ignored. The
// slip discount and the expense apply to both.
struct Invoice {
  int type;
  std::vector<Line> lines;
  Discounts slip;
  const char* expense;
  const char* expenseVatRate;
  const char* serviceAmount;
  const char* serviceVatRate;
};

money10 InvoiceTotal(const Invoice& inv) {
  const money10 hundred = M("100"), zero = M("0");
  money10 expense = M(inv.expense), expenseRate = M(inv.expenseVatRate), t;
  money10 expenseVat;
  // The expense carries its own VAT at its own rate and takes no part in the discounts: 10 at 18 %
  // adds 1.8.
  AmtMul(&expense, &expenseRate, &expenseVat);
  AmtDiv(&expenseVat, &hundred, &expenseVat);
  // For 1000 less 50 at 18 % the net is 950 and its VAT 171; with 1.8 of expense VAT and the
  // expense of 10 this makes 1132.8.
  if (inv.type >= 20) {
    money10 service = M(inv.serviceAmount), rate = M(inv.serviceVatRate), net, vat;
    money10 discount = Cascade(inv.slip, service);
    AmtSub(&service, &discount, &net);
    AmtMul(&net, &rate, &vat);
    AmtDiv(&vat, &hundred, &vat);
    AmtAdd(&vat, &expenseVat, &vat);
    AmtAdd(&net, &vat, &t);
    AmtAdd(&t, &expense, &t);
    return t;
  }
  // The lines are kept because their VAT depends on the slip discount, which is known only once
  // the net of all lines has been summed.
  struct Entry { money10 amount, discount, rate; };
  std::vector<Entry> table;
  money10 gross = zero, lineDiscounts = zero;
  for (const Line& l : inv.lines) {
    money10 q = M(l.quantity), p = M(l.price), rate = M(l.vatRate), amount;
    AmtMul(&q, &p, &amount);
    // For types 1 and 6 the price includes VAT, so the net is taken out first: 118 x 100 / (100 +
    // 18) = 100. This has to precede the sums and the line discounts, which work on net amounts.
    if (inv.type == 1 || inv.type == 6) {
      money10 base;
      AmtAdd(&hundred, &rate, &base);
      AmtMul(&amount, &hundred, &amount);
      AmtDiv(&amount, &base, &amount);
    }
    AmtAdd(&gross, &amount, &gross);
    money10 d = Cascade(l.discounts, amount);
    AmtAdd(&lineDiscounts, &d, &lineDiscounts);
    table.push_back({amount, d, rate});
  }
  money10 net, slipDiscount, rest;
  AmtSub(&gross, &lineDiscounts, &net);
  slipDiscount = Cascade(inv.slip, net);
  AmtSub(&net, &slipDiscount, &rest);
  // The part of the net left after the slip discount, such as 180 / 200 = 0.9. A zero net gives
  // 1.0, which avoids dividing zero by zero when there are no lines.
  double ratio = AmtIsZero(&net) ? 1.0 : AmtToDouble(&rest) / AmtToDouble(&net);
  money10 vat = zero;
  for (const Entry& e : table) {
    money10 base, share;
    AmtSub(&e.amount, &e.discount, &base);
    // Each line bears the slip discount in proportion: with a ratio of 0.9, two lines of 100
    // become 90 each, and at 8 % and 18 % give 7.2 + 16.2 = 23.4 VAT. The trip through doubles
    // limits this step to their precision, unlike the decimal steps around it.
    AmtFromDouble(ratio * AmtToDouble(&base), &share);
    AmtMul(&share, &e.rate, &share);
    AmtDiv(&share, &hundred, &share);
    AmtAdd(&vat, &share, &vat);
  }
  // Here net is still before the slip discount, so that is taken off next: 200 - 20 + 23.4 = 203.4
  // for the two lines above.
  AmtAdd(&net, &expense, &t);
  AmtSub(&t, &slipDiscount, &t);
  AmtAdd(&t, &vat, &t);
  AmtAdd(&t, &expenseVat, &t);
  return t;
}

// The leading "0" ends Cascade at its first step, so the flags have no effect.
const Discounts kNone = {{0, 0, 0}, {"0", "0", "0"}};
const Discounts kTenPercent = {{1, 0, 0}, {"10", "0", "0"}};

TEST(AmtInvoice, WorkedTotals) {
  // A tolerance of "0" demands the exact total. Row 5 needs more room because 50 x 100 / 118 does
  // not end: its 21 digits pass through a double for the VAT, and net plus VAT can miss 50 in the
  // far places.
  struct Row { Invoice inv; const char* total; const char* tolerance; } rows[] = {
      // one line of 10 x 5.00 at 18 %
      /* 0 */ {{0, {{"10", "5.00", "18", kNone}}, kNone, "0", "0", "0", "0"}, "59", "0"},
      // service invoice: 1000, less 50 as an amount, VAT 18, expense 10 at 18
      /* 1 */ {{22, {}, {{0, 0, 0}, {"50", "0", "0"}}, "10", "18", "1000", "18"}, "1132.80", "0"},
      // 10 % slip discount on goods of 200 at 18 %
      /* 2 */ {{0, {{"2", "100", "18", kNone}}, kTenPercent, "0", "0", "0", "0"}, "212.40", "0"},
      // 10 % slip discount on two lines at 8 % and 18 %
      /* 3 */ {{0, {{"1", "100", "8", kNone}, {"1", "100", "18", kNone}}, kTenPercent, "0", "0", "0", "0"},
               "203.40", "0"},
      // retail prices include VAT: 1 x 118 at 18 %
      /* 4 */ {{1, {{"1", "118", "18", kNone}}, kNone, "0", "0", "0", "0"}, "118", "0"},
      // retail 10 x 5.00 at 18 %: 50 within the rounding of the doubles
      /* 5 */ {{1, {{"10", "5.00", "18", kNone}}, kNone, "0", "0", "0", "0"}, "50", "0.000000000001"},
      // no lines: the expense and its VAT
      /* 6 */ {{5, {}, kNone, "50", "18", "0", "0"}, "59", "0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    money10 got = InvoiceTotal(r.inv), want = M(r.total), diff, tolerance = M(r.tolerance);
    AmtSub(&got, &want, &diff);
    if (AmtCompare(&diff, &kZero) < 0) AmtSub(&kZero, &diff, &diff);
    EXPECT_LE(AmtCompare(&diff, &tolerance), 0) << T(got) << " wanted " << r.total;
  }
}

TEST(AmtInvoice, CascadedDiscounts) {
  // In row 2 the amount comes off first, so the 10 % applies to 95 and the total is 5 + 9.5 =
  // 14.5. Row 3 takes 50, 25 and 12.5.
  struct Row { Discounts d; const char* amount; const char* total; } rows[] = {
      /* 0 */ {{{1, 1, 0}, {"10", "10", "0"}}, "100", "19"},
      /* 1 */ {{{1, 1, 1}, {"0", "10", "10"}}, "100", "0"},  // a zero first discount ends it
      /* 2 */ {{{0, 1, 0}, {"5", "10", "0"}}, "100", "14.5"},
      /* 3 */ {{{1, 1, 1}, {"50", "50", "50"}}, "100", "87.5"},
      /* 4 */ {{{1, 0, 0}, {"33", "0", "0"}}, "0.01", "0.0033"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    money10 got = Cascade(r.d, M(r.amount)), want = M(r.total);
    EXPECT_EQ(AmtCompare(&got, &want), 0) << T(got);
  }
}

// A running total in one buffer, as the reports keep it.
TEST(AmtInvoice, RunningTotalInOneBuffer) {
  money10 total = M("0"), cent = M("0.01");
  // One hundredth is exact in decimal, so 100000 additions give exactly 1000 with no drift, while
  // total is both input and output of each call.
  for (int i = 0; i < 100000; ++i) AmtAdd(&total, &cent, &total);
  EXPECT_EQ(T(total), "1000");
}

TEST(AmtExports, OrdinalTable) {
  // Ties each exported name to its ordinal. The numbers are not contiguous, 1 and 4 being absent,
  // so an entry's position in this list must not be taken for its ordinal.
  CheckExportTable("AMTCALC.so", {{2, "AmtToDouble"},
                                  {3, "AmtFromDouble"},
                                  {5, "AmtFromText"},
                                  {6, "AmtToText"},
                                  {7, "AmtAdd"},
                                  {8, "AmtCompare"},
                                  {9, "AmtSub"},
                                  {10, "AmtMul"},
                                  {11, "AmtDiv"},
                                  {12, "AmtIsZero"}});
}

}  // namespace
