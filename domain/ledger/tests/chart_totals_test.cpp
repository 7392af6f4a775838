// The stored totals of ACCTCHART as a module binds them, through a small
// test module and the real host: each account's own totals and those of
// its subtree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "books.h"
#include "kittest/kittest.h"

namespace {

// 100 with 100.01 and 100.02 below it, and 120; stored totals for all but
// 100.01's credit and 100.02's debit.
const char kChart[] = R"({"HPLN": [
  {"id": 1, "level": 0, "code": "100", "name": "Kasa"},
  {"id": 2, "parentId": 1, "level": 1, "code": "01", "name": "Merkez"},
  {"id": 3, "parentId": 1, "level": 1, "code": "02", "name": "Şube"},
  {"id": 5, "level": 0, "code": "120", "name": "Alıcılar"}
],
"cards": {"ACCTCHART": {"1": {"0": "10", "1": "1"}, "2": {"0": "20"}, "3": {"1": "30.5"}, "5": {"0": "5", "1": "50"}}}})";

class ChartTotals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* modules = std::getenv("WIN_MODULE_PATH");
    std::string path = std::string(TEST_MODULE_DIR) + ":" + (modules ? modules : "");
    setenv("WIN_MODULE_PATH", path.c_str(), 1);
  }
};

}  // namespace

TEST_F(ChartTotals, OwnAndSubtreeTotalsOfEachAccount) {
  kittest::OwnChart co(kChart);
  struct Case {
    const char* ini;
    std::vector<std::string> lines;
  } cases[] = {
      {"",
       {"Kayit[t:100|m:10|m:1|m:30|m:31.5]", "Kayit[t:100.01|m:20|m:0|m:20|m:0]",
        "Kayit[t:100.02|m:0|m:30.5|m:0|m:30.5]", "Kayit[t:120|m:5|m:50|m:5|m:50]"}},
      {"BitKod=100\n", {"Kayit[t:100|m:10|m:1|m:30|m:31.5]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    co.Ini("charttest", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("charttest", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
  }
}
