// Date parameters as the frame reads them: a text that is not a
// day/month/year date reads as the empty text, so that the bound's default
// applies, in STARTREPORT and in the dialog alike.
#include <gtest/gtest.h>

#include <string>

#include "reportkit/frame.h"
#include "reportkit/params.h"
#include "testfiles.h"

namespace {
const kit::ModuleDef kParamTest{.name = "paramtest", .sheetColumns = 0};
}
const kit::ModuleDef& kit::kModule = kParamTest;

namespace {

std::string Text(const date4& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

}  // namespace

TEST(DateParams, WhatIsNotADateReadsAsAnEmptyBound) {
  testfiles::TempDir profile;
  testfiles::ScopedEnv dir("WIN_PROFILE_DIR", profile.path());
  struct Case {
    const char* line;  // the INI line of "BitTarih"; null: no key
    const char* read;  // the text as read
    const char* date;  // the bound, with the default "31/12/2050"
  } cases[] = {
      {nullptr, "", "31/12/2050"},
      {"BitTarih=", "", "31/12/2050"},
      {"BitTarih=5/3/1995", "5/3/1995", "5/3/1995"},
      {"BitTarih=05.03.1995", "05.03.1995", "5/3/1995"},
      {"BitTarih=5-3-1995", "5-3-1995", "5/3/1995"},
      {"BitTarih=30/2/1996", "30/2/1996", "30/2/1996"},  // bounds are compared as written
      {"BitTarih=abc", "", "31/12/2050"},
      {"BitTarih=31/13/1995", "", "31/12/2050"},
      {"BitTarih=32/3/1995", "", "31/12/2050"},
      {"BitTarih=0/3/1995", "", "31/12/2050"},
      {"BitTarih=5/3/95", "", "31/12/2050"},
      {"BitTarih=5/3-1995", "", "31/12/2050"},
      {"BitTarih=5/3/1995x", "", "31/12/2050"},
      {"BitTarih=0/0/0", "", "31/12/2050"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no key");
    testfiles::WriteFile(profile / "paramtest.INI",
                         std::string("[Parametre]\r\n") + (c.line ? c.line : "") + "\r\nBasTarih=1/3/1995\r\n");
    char from[16] = "x", to[16] = "x";
    const kit::Param params[] = {kit::DateParam("BasTarih", from, sizeof from), kit::DateParam("BitTarih", to, sizeof to)};
    for (bool upper : {true, false}) {
      kit::ReadParams(params, 2, upper);
      EXPECT_STREQ(from, "1/3/1995");
      EXPECT_STREQ(to, c.read);
    }
    date4 bound{};
    kit::ParseDate(to, "31/12/2050", bound);
    EXPECT_EQ(Text(bound), c.date);
  }
}

// ParseDate by itself: a text that is not a date parses the default, and
// the text stays as it is.
TEST(DateParams, ParseDateTakesTheDefaultForWhatIsNotADate) {
  struct Case {
    const char* text;
    const char* date;
  } cases[] = {{"", "1/1/1900"}, {"7/4/1995", "7/4/1995"}, {"abc", "1/1/1900"}, {"31/12/50", "1/1/1900"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    date4 d{};
    kit::ParseDate(c.text, "1/1/1900", d);
    EXPECT_EQ(Text(d), c.date);
  }
  date4 d{};
  kit::ParseDate(nullptr, "31/1/2050", d);
  EXPECT_EQ(Text(d), "31/1/2050");
}

// The table a module builds: each Add answers the index of what it
// appended; a block is as long as the keys its filler wrote.
TEST(ParamTable, IndexesAndTheCountComeFromWhatWasAdded) {
  char code[15] = {}, name[40] = {};
  std::int16_t flag = 0, flags[4] = {};
  kit::ParamTable t;
  EXPECT_EQ(t.size(), 0);
  EXPECT_EQ(t.Add(kit::TextParam("Kod", code, sizeof code, true)), 0);
  const int block = t.Add([&](kit::Param* out) {
    out[0] = kit::TextParam("Unvan", name, sizeof name);
    out[1] = kit::FlagParam("Haric", &flag, 0);
    out[2] = kit::FlagsParam("Fis%d", flags, 4);
  });
  EXPECT_EQ(block, 1);
  const int last = t.Add(kit::NumberParam("Yil", &flag, 1995));
  EXPECT_EQ(last, 4);
  ASSERT_EQ(t.size(), 5);
  const char* keys[] = {"Kod", "Unvan", "Haric", "Fis%d", "Yil"};
  for (int i = 0; i < t.size(); ++i) EXPECT_STREQ(t[i].key, keys[i]) << i;
  EXPECT_EQ(t.data(), &t[0]);
  EXPECT_EQ(t[block + 2].size, 4);
}

TEST(ParamTable, ABlockTakenApartKeepsItsKeys) {
  std::int16_t a = 0, b = 0;
  const kit::ParamBlock block([&](kit::Param* out) {
    out[0] = kit::FlagParam("A", &a, 0);
    out[1] = kit::FlagParam("B", &b, 1);
  });
  ASSERT_EQ(block.size(), 2);
  kit::ParamTable t;
  EXPECT_EQ(t.Add(block[1]), 0);
  EXPECT_EQ(t.Add(block[0]), 1);
  EXPECT_STREQ(t[0].key, "B");
  EXPECT_STREQ(t[1].key, "A");
}

// Misuse while a module loads stops it with a message.
TEST(ParamTableDeathTest, MisuseStopsWithAMessage) {
  std::int16_t a = 0;
  EXPECT_DEATH(kit::ParamBlock([](kit::Param*) {}), "a block filler wrote no key");
  EXPECT_DEATH(
      {
        const kit::ParamBlock block([&](kit::Param* out) { out[0] = kit::FlagParam("A", &a, 0); });
        (void)block[1];
      },
      "a block index past the block's keys");
  EXPECT_DEATH(
      {
        kit::ParamTable t;
        for (int i = 0; i <= kit::ParamTable::kCapacity; ++i) t.Add(kit::FlagParam("A", &a, 0));
      },
      "more keys than the table holds");
}
