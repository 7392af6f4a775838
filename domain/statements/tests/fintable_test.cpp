// The statement-table frame outside a module: the tables of a run and
// their one release, and balances with their sides.
#include "statements/fintable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Runs four pairs of tables through one FinTables object, so each case also checks that Begin
// clears what the previous one left.
TEST(FinTables, ErrorFlagsAndOneReleasePerRun) {
  std::string dir = ::testing::TempDir();
  std::string good = dir + "/fintable-good.TAB", bad = dir + "/fintable-bad.TAB", log = dir + "/fintable.log";
  std::ofstream(good, std::ios::binary) << "STMTDEF 1\nGRUP 1 | A\nSON\n";
  std::ofstream(bad, std::ios::binary) << "STMTDEF 1\nSON\n";
  // A log from an earlier test run would mix with the entries compared below.
  std::remove(log.c_str());
  setenv("STMTDEF_LOG", log.c_str(), 1);

  kit::FinTable a, b;
  kit::FinTable* const list[] = {&a, &b};
  kit::FinTables tables(list, 2);
  struct Case {
    const char* what;
    std::string first, second;
    int errorA, errorB;
  } cases[] = {
      {"both load", good, good, 0, 0},
      {"the second does not open", good, dir + "/none.TAB", 0, 1},
      {"the first is malformed", bad, good, 1, 0},
      {"an empty path", "", good, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Any nonzero value serves; if Begin left it, the tables that load would still show 7.
    a.error = b.error = 7;  // cleared by Begin
    tables.Begin();
    tables.Load(a, c.first.c_str());
    tables.Load(b, c.second.c_str());
    EXPECT_EQ(a.error, c.errorA);
    EXPECT_EQ(b.error, c.errorB);
    EXPECT_EQ(tables.AnyError(), c.errorA || c.errorB);
    tables.Release();
    // The second call must add nothing to the log.
    tables.Release();
    std::string text = Read(log);
    std::remove(log.c_str());
    // The text is compared from the first StmtRelease to the end, so a repeated release or
    // shutdown fails the test. When only the second table fails, the expected entries are
    // StmtRelease 1, StmtRelease 0, StmtShutdown.
    EXPECT_EQ(text.substr(text.find("StmtRelease")), "StmtRelease " + std::to_string(1 - c.errorA) +
                                                         "\nStmtRelease " + std::to_string(1 - c.errorB) +
                                                         "\nStmtShutdown\n");
  }
  unsetenv("STMTDEF_LOG");
}

TEST(FinTables, BalanceAndSide) {
  struct Case {
    const char *debit, *credit, *balance, *side;
  } cases[] = {{"10", "4", "6", "B"}, {"4", "10", "6", "A"}, {"5", "5", "0", "A"}, {"-2", "3", "5", "A"}};
  for (const Case& c : cases) {
    kit::Amount balance;
    const char* side = nullptr;
    kit::BalanceAndSide(kit::Amount::FromText(c.debit), kit::Amount::FromText(c.credit), "B", "A", balance, side);
    char text[20];
    EXPECT_STREQ(balance.ToText(text), c.balance) << c.debit << " " << c.credit;
    EXPECT_STREQ(side, c.side);
  }
}
