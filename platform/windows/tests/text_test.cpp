/*
 * Checks the text calls of the Windows layer: wsprintf formatting with its output limit, and the
 * lstr functions for copying, measuring and comparing. Format rows run through a helper that
 * captures text and returned length together, and one loop then compares both. Buffers are filled
 * with '#' beforehand where a test has to show which bytes stayed untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_util.h"
#include "win16.h"

using namespace wintest;

namespace {

struct Case {
  std::string expect;
  std::string got;
  int length;
};

// Runs one format into a buffer larger than the 1023 characters and zero that wsprintf may write.
// The returned length is kept apart from the text so that the caller can check one against the
// other.
template <typename... A>
Case Format(const char* expect, const char* format, A... args) {
  char buf[1100];
  std::memset(buf, '#', sizeof buf);
  int n = wsprintf(buf, format, args...);
  return Case{expect, buf, n};
}

TEST(Wsprintf, Formats) {
  // A typed pointer, so that the template passes a const char* to "%s" rather than a
  // std::nullptr_t.
  const char* null = nullptr;
  // Unsigned output wraps at 32 bits: -42 prints as 2^32 - 42 = 4294967254. The h forms keep 16
  // bits, so 32768 prints as -32768. Precision applies before width: 7 under "%5.3d" becomes 007,
  // then gets two blanks. "%#x" puts no prefix on zero.
  Case rows[] = {
      Format("=DATE(1994,3,5)", "=DATE(%d,%d,%d)", 1994, 3, 5),
      Format("-42|42|4294967254", "%d|%i|%u", -42, 42, -42),
      Format("-7|7|65535", "%ld|%li|%lu", -7, 7, 65535),
      Format("ff|FF|0xff|0XFF|0", "%x|%X|%#x|%#X|%#x", 255, 255, 255, 255, 0),
      Format("deadbeef|DEADBEEF", "%lx|%lX", 0xDEADBEEFu, 0xDEADBEEFu),
      Format("[   42]|[42   ]|[00042]|[-0042]", "[%5d]|[%-5d]|[%05d]|[%05d]", 42, 42, 42, -42),
      Format("[  007]|[-007]", "[%5.3d]|[%.3d]", 7, -7),
      Format("[  abc]|[abc  ]|[ab]|[  ab]", "[%5s]|[%-5s]|[%.2s]|[%4.2s]", "abc", "abc", "abc", "abc"),
      Format("[x]|[  x]|[x  ]", "[%c]|[%3c]|[%-3c]", 'x', 'x', 'x'),
      Format("100%|%", "100%%|%%"),
      Format("(null)", "%s", null),
      Format("%f %q %5z|1", "%f %q %5z|%d", 1),  // not conversions: copied, no argument taken
      Format("ends %", "ends %"),
      Format("-32768|65535", "%hd|%hu", 32768, -1),
      Format("A\tB\t", "%s\t%s\t", "A", "B"),
      Format("", ""),
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].got, rows[i].expect) << "row " << i;
    EXPECT_EQ(rows[i].length, int(rows[i].expect.size())) << "row " << i;
  }
}

TEST(Wsprintf, OutputStopsAt1023CharactersAndTheZero) {
  std::string big(2000, 'a');
  char buf[1100];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(wsprintf(buf, "%s%s", big.c_str(), "tail"), 1023);
  EXPECT_EQ(std::strlen(buf), 1023u);
  // The closing zero is at index 1023, so index 1024 is the first byte that must stay untouched.
  EXPECT_EQ(buf[1024], '#');
  EXPECT_EQ(wsprintf(buf, "%2000d", 5), 1023);  // the padding alone fills it
  EXPECT_EQ(std::string(buf), std::string(1023, ' '));
}

TEST(Lstr, CopyConcatenateAndMeasure) {
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(lstrcpy(buf, "abc"), buf);
  EXPECT_STREQ(lstrcat(buf, "def"), "abcdef");
  EXPECT_EQ(lstrlen(buf), 6);
  EXPECT_EQ(lstrlen(nullptr), 0);
  // The size includes the closing zero: 4 leaves "abc" and 1 leaves an empty string.
  struct Row { int size; const char* expect; } rows[] = {{10, "abcdef"}, {4, "abc"}, {1, ""}};
  for (const auto& r : rows) {
    std::memset(buf, '#', sizeof buf);
    lstrcpyn(buf, "abcdef", r.size);
    EXPECT_STREQ(buf, r.expect) << r.size;
  }
  std::memset(buf, '#', sizeof buf);
  // Size 0 writes nothing, not even a zero.
  lstrcpyn(buf, "abc", 0);
  EXPECT_EQ(buf[0], '#');
  EXPECT_STREQ(lstrcpy(buf, nullptr), "");
  EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
}

TEST(Lstr, Comparisons) {
  struct Row { std::string a, b; int cmp, cmpi; } rows[] = {
      {"abc", "abc", 0, 0},
      {"abc", "ABC", 1, 0},
      {"ab", "abc", -1, -1},
      {"100", "99", -1, -1},
      {W("ç"), "d", 1, 1},          // byte order: 0xE7 after 'd'
      {W("ŞUBE"), W("şube"), -1, 0},  // Turkish letter pairs fold
      {W("İSTANBUL"), "istanbul", 1, 0},
      {W("ıI"), "ii", 1, 0},
      {"a", "", 1, 1},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(lstrcmp(r.a.c_str(), r.b.c_str()), r.cmp) << r.a << " " << r.b;
    // Swapping the arguments must flip the sign, which a sort relies on.
    EXPECT_EQ(lstrcmp(r.b.c_str(), r.a.c_str()), -r.cmp) << r.a << " " << r.b;
    EXPECT_EQ(lstrcmpi(r.a.c_str(), r.b.c_str()), r.cmpi) << r.a << " " << r.b;
  }
  // A null string compares equal to an empty one.
  EXPECT_EQ(lstrcmp(nullptr, ""), 0);
}

}  // namespace
