// The totals file's reader: it accepts the JSON that the JSON library
// accepts, reads the text once, and finds a card's totals in whatever order
// the cards stand.
#include "totals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "amtcalc.h"
#include "testfiles.h"

namespace {

std::string Text(const money10& m) {
  char t[32] = {};
  AmtToText(&m, t);
  return t;
}

// Every prefix of a sample, and the sample with each byte replaced by each
// of the bytes that matter to the grammar: accepted exactly when the JSON
// library accepts it.
TEST(TotalsText, AcceptsWhatTheJsonLibraryAccepts) {
  const std::string sample =
      "\xEF\xBB\xBF {\"PARTYCARD\": {\"5\": {\"11\": \"1.5\", \"12\": -0.25e+2}}, \"x\": [true, false, null, [], {},"
      " \"\\u00e7\\ud83d\\ude00\\n\\\"\", \"\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80\", 0, -12, 3.5E-3, 1e308]}\r\n";
  const std::string bytes = "\"\\{}[],:0-+eE. \t\x01\x7F\x80\xC3\xED\xF4u";
  ASSERT_TRUE(nlohmann::json::accept(sample));
  ASSERT_TRUE(cards::IsJson(sample));
  int checked = 0;
  auto check = [&](const std::string& text) {
    ++checked;
    EXPECT_EQ(cards::IsJson(text), nlohmann::json::accept(text)) << "[" << text << "]";
  };
  for (std::size_t n = 0; n <= sample.size(); ++n) check(sample.substr(0, n));
  for (std::size_t i = 0; i < sample.size(); ++i) {
    for (char b : bytes) {
      std::string t = sample;
      t[i] = b;
      check(t);
    }
  }
  for (const char* t : {"", " ", "1e999", "-1e999", "1e-999", "01", "-", "1.", ".5", "\"\\ud800\"", "\"\\udc00\"",
                        "\"\\ud800\\u0041\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "[1]]",
                        "{\"a\" 1}", "{1: 2}", "tru", "nul", "[1,]"})
    check(t);
  EXPECT_GT(checked, 1000);
}

TEST(TotalsText, DeepNestingStopsAtItsLimit) {
  EXPECT_TRUE(cards::IsJson(std::string(1024, '[') + std::string(1024, ']')));
  EXPECT_FALSE(cards::IsJson(std::string(1025, '[') + std::string(1025, ']')));
}

class TotalsFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    std::string path = dir_ / ("t" + std::to_string(serial_++) + ".json");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testfiles::TempDir dir_{"totals_test"};
  int serial_ = 0;
};

// The same cards in the order the JSON library writes keys (by their
// texts), in the order of their numbers, and shuffled, each card's totals
// split over two objects: every lookup answers as a model of the cards does.
TEST_F(TotalsFileTest, CardsInAnyOrderAreFound) {
  std::vector<std::uint32_t> ids = {0, 1, 2, 9, 10, 11, 19, 42, 100, 420, 4200, 99999, 100000, 4294967295u};
  std::map<std::pair<std::uint32_t, int>, std::string> model;
  for (std::uint32_t id : ids) {
    model[{id, 11}] = std::to_string(id % 1000) + ".5";
    model[{id, 12}] = "-" + std::to_string(id % 77 + 1);
  }
  auto file = [&](std::vector<std::uint32_t> order) {
    std::string t = "{\"PARTYCARD\": {";
    for (std::size_t half = 0; half < 2; ++half) {
      for (std::uint32_t id : order) {
        int item = half ? 12 : 11;
        t += "\"" + std::to_string(id) + "\": {\"" + std::to_string(item) + "\": \"" + model[{id, item}] + "\"},";
      }
    }
    t.back() = '}';
    return t + "}";
  };
  std::vector<std::uint32_t> byText = ids, shuffled = ids;
  std::sort(byText.begin(), byText.end(), [](auto a, auto b) { return std::to_string(a) < std::to_string(b); });
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const auto& order : {byText, ids, shuffled}) {
    cards::TotalsFile t;
    std::string why;
    ASSERT_TRUE(t.Open(Write(file(order)), cards::TotalsOf::Party, &why)) << why;
    for (std::uint32_t id : ids) {
      for (int item : {11, 12}) {
        money10 m{};
        ASSERT_TRUE(t.Find(id, item, 0, &m)) << id;
        EXPECT_EQ(Text(m), (model[{id, item}])) << id << " " << item;
      }
      money10 m{};
      EXPECT_FALSE(t.Find(id, 13, 0, &m));
    }
    for (std::uint32_t absent : {3u, 12u, 4294967294u, 1000u}) {
      money10 m{};
      EXPECT_FALSE(t.Find(absent, 11, 0, &m)) << absent;
    }
    EXPECT_EQ(t.Indexings(), 1);
  }
}

// The text is read once an opening, however many lookups follow; a library
// indexes only its own key (the others' values are not looked into).
TEST_F(TotalsFileTest, TheTextIsReadOnceAndOnlyTheOwnKeyIsIndexed) {
  std::string path = Write(R"({"PARTYCARD": {"5": {"11": "1"}}, "ITEMCARD": {"5": {"11": {"0": "2"}}},
                              "ACCTCHART": {"5": {"11": "3"}}})");
  struct Case {
    cards::TotalsOf library;
    std::int32_t b;
    const char* want;
  } cases[] = {{cards::TotalsOf::Party, 0, "1"}, {cards::TotalsOf::Item, 0, "2"}, {cards::TotalsOf::Chart, 0, "3"}};
  for (const Case& c : cases) {
    cards::TotalsFile t;
    std::string why;
    ASSERT_TRUE(t.Open(path, c.library, &why));
    EXPECT_EQ(t.Indexings(), 0);
    for (int i = 0; i < 1000; ++i) {
      money10 m{};
      ASSERT_TRUE(t.Find(5, 11, c.b, &m));
      EXPECT_EQ(Text(m), c.want);
    }
    EXPECT_EQ(t.Indexings(), 1);
  }
}

}  // namespace
