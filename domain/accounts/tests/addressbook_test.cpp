// The postal-code filter and the one-line cell of the address modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "accounts/addressbook.h"
#include "reportkit/frame.h"

TEST(AddressBook, PostalCodeFilter) {
  struct Row { const char* pattern; std::int16_t exclude; const char* value; std::int16_t passes; } rows[] = {
      {"", 0, "34710", 1},    {"", 0, "", 1},        // no pattern, no test
      {"", 1, "34710", 1},                           // the box alone changes nothing
      {"34*", 0, "34710", 1}, {"34*", 0, "35220", 0}, {"34*", 0, "", 0},
      {"34*", 1, "34710", 1}, {"34*", 1, "35220", 0},  // the box does not invert the test
      {"3?2*", 0, "35220", 1}, {"3?2*", 0, "34710", 0},
  };
  for (const auto& r : rows) {
    kit::PostalFilter f;
    std::strcpy(f.pattern, r.pattern);
    f.exclude = r.exclude;
    EXPECT_EQ(kit::MatchPostalCode(f, r.value), r.passes) << r.pattern << " " << r.exclude << " " << r.value;
  }
}

TEST(AddressBook, PostalKeysAreKeptAsTyped) {
  kit::PostalFilter f;
  kit::Param p[kit::kPostalParamCount];
  kit::PostalParams(f, p);
  EXPECT_STREQ(p[0].key, "PostaKodu");
  EXPECT_EQ(p[0].size, 7);
  EXPECT_FALSE(p[0].upper);
  EXPECT_STREQ(p[1].key, "PostaHaric");
  EXPECT_EQ(p[1].def, 0);
}

TEST(AddressBook, OneLineCell) {
  struct Row { const char* text; std::size_t size; const char* cell; } rows[] = {
      {"Bağdat Cad. 5\r\nKadıköy", 64, "Bağdat Cad. 5 Kadıköy"},
      {"a\nb\rc\r\n\r\nd", 64, "a b c  d"},  // each break is one blank, empty lines kept
      {"", 64, ""},
      {"abcdef", 4, "abc"},                 // cut to the buffer, terminated
      {"ab\r\ncd", 4, "ab "},
  };
  for (const auto& r : rows) {
    char out[64];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(std::string(kit::OneLineCell(r.text, out, r.size)), r.cell) << r.text;
  }
  char one[1] = {'x'};
  EXPECT_STREQ(kit::OneLineCell("abc", one, 1), "");
  EXPECT_STREQ(kit::OneLineCell(nullptr, one, 1), "");
}
