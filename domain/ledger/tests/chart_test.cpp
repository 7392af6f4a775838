// The chart of accounts: the walk, the range passes, full codes, levels,
// the movement tests and subtrees, over real data files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amtcalc.h"
#include "books.h"
#include "ledger/chart.h"
#include "suite/cp1254.h"
#include "txtutil.h"

namespace {

using books::Opened;

// A chart whose records were written out of order:
//   100 Kasa                 120 Alıcılar        300 Banka Kredileri   600 Yurt İçi Satışlar
//     100.01 Merkez Kasa       120.01 Yurt İçi      300.01 Kısa Vadeli    600.01 Mal Satışları
//     100.02 Şube Kasa                                                     600.01.001 Toptan
//       100.02.001 Şube TL                                                  600.01.001.0001 Peşin
// and accounts no walk reaches: 20 and 21 each other's parent, 22 under a
// parent that is not there, 30 its own parent.
const char kChart[] = R"({"HPLN": [
  {"id": 9, "level": 0, "code": "600", "name": "Yurt İçi Satışlar", "specialCode1": "A"},
  {"id": 12, "parentId": 11, "level": 3, "code": "0001", "name": "Peşin", "specialCode1": "A"},
  {"id": 11, "parentId": 10, "level": 2, "code": "001", "name": "Toptan", "specialCode1": "A"},
  {"id": 10, "parentId": 9, "level": 1, "code": "01", "name": "Mal Satışları", "specialCode1": "A"},
  {"id": 7, "level": 0, "code": "300", "name": "Banka Kredileri", "specialCode1": "A"},
  {"id": 8, "parentId": 7, "level": 1, "code": "01", "name": "Kısa Vadeli", "specialCode1": "A"},
  {"id": 5, "level": 0, "code": "120", "name": "Alıcılar", "specialCode1": "B"},
  {"id": 6, "parentId": 5, "level": 1, "code": "01", "name": "Yurt İçi", "specialCode1": "A"},
  {"id": 1, "level": 0, "code": "100", "name": "Kasa", "specialCode1": "A"},
  {"id": 3, "parentId": 1, "level": 1, "code": "02", "name": "Şube Kasa", "specialCode1": "A"},
  {"id": 2, "parentId": 1, "level": 1, "code": "01", "name": "Merkez Kasa", "specialCode1": "B"},
  {"id": 4, "parentId": 3, "level": 2, "code": "001", "name": "Şube TL", "specialCode1": "A"},
  {"id": 20, "parentId": 21, "level": 1, "code": "X1", "name": "Döngü A"},
  {"id": 21, "parentId": 20, "level": 1, "code": "X2", "name": "Döngü B"},
  {"id": 22, "parentId": 99, "level": 2, "code": "Y1", "name": "Yetim"},
  {"id": 30, "parentId": 30, "level": 1, "code": "Z1", "name": "Kendi"}
],
"MHAR": [
  {"slipId": 1, "accountId": 2, "date": "10/2/1995", "amount": "1"},
  {"slipId": 1, "accountId": 2, "date": "20/3/1995", "amount": "1"},
  {"slipId": 1, "accountId": 3, "date": "5/3/1995", "amount": "1"},
  {"slipId": 1, "accountId": 4, "date": "15/3/1995", "amount": "1"},
  {"slipId": 1, "accountId": 4, "date": "10/4/1995", "amount": "1"},
  {"slipId": 1, "accountId": 6, "date": "31/3/1995", "amount": "1"},
  {"slipId": 1, "accountId": 8, "date": "1/1/1995", "amount": "1"},
  {"slipId": 1, "accountId": 12, "date": "5/4/1995", "amount": "1"},
  {"slipId": 1, "accountId": 30, "date": "5/4/1995", "amount": "1"}
]})";

// Accounts with the same parent follow each other by code and not by record order: 600 is written
// first but comes after 300. Accounts 20, 21, 22 and 30 do not appear.
const std::vector<std::string> kWholeChart = {"100",    "100.01", "100.02", "100.02.001",
                                              "120",    "120.01", "300",    "300.01",
                                              "600",    "600.01", "600.01.001", "600.01.001.0001"};

// Dates are written day first, so 10/2/1995 is 10 February.
date4 D(const char* t) {
  date4 d{};
  TxtToDate(t, &d);
  return d;
}

// Members are built in the order declared, so company must stay ahead of the two files opened from
// it.
struct Chart : ::testing::Test {
  kittest::OwnChart company{kChart};
  Opened<LedgerAccount> hpln{company, "HPLN"};
  Opened<JournalLine> mhar{company, "MHAR"};
};

// The module test of the account-source cases: reads the chart file
// itself and leaves out the accounts whose special code 1 is "B".
kit::ChartAccounts* tested = nullptr;
kit::File<LedgerAccount>* testedChart = nullptr;
// The callback takes no arguments and finds its source and file through the two globals, which a
// test must set before the first Next.
bool NotB() {
  LedgerAccount other;
  kit::ReadAccount(*testedChart, 9, other);  // moves the chart file elsewhere
  // Account 9 has special code "A". If the read above replaced the source's current account,
  // 100.01 and 120 would pass as well.
  return std::string(tested->Account().specialCode1) != "B";
}

// Runs the source to its end and leaves it there, which the callers use to check that a further
// Next stays at 0.
std::vector<std::string> Listed(kit::ChartAccounts& accounts) {
  std::vector<std::string> out;
  while (accounts.Next()) out.push_back(accounts.FullCode());
  return out;
}

}  // namespace

TEST_F(Chart, TheWalkGoesDepthFirstInCodeOrder) {
  kit::ChartWalk walk(hpln);
  std::vector<std::string> codes;
  std::vector<int> depths;
  // Start already stands on the first account, so the body runs before the first Advance. A false
  // from Start means that there is nothing to walk.
  for (bool more = walk.Start(""); more; more = walk.Advance()) {
    codes.push_back(walk.FullCode());
    depths.push_back(walk.Depth());
  }
  EXPECT_EQ(codes, kWholeChart);
  // Depth counts from 0 at a main account: 100.02.001 is at 2 and 600.01.001.0001 at 3.
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 1, 2, 0, 1, 0, 1, 0, 1, 2, 3}));
  EXPECT_FALSE(walk.Advance());  // after the end, still the end
  // The walk still holds its last account after the end. Names are stored in code page 1254 and
  // need converting before they can equal a UTF-8 literal.
  EXPECT_EQ(suite::Cp1254ToUtf8(walk.Account().name), "Peşin");

  // Start looks among the main codes for the first one not below the text. "120.01" sorts after
  // "120" and so leads to 300, "6" leads to 600, and nothing follows "700". The same walk serves
  // each row, so Start must also drop the earlier position.
  struct Case {
    const char* start;
    const char* first;  // "" = the walk is empty
  } cases[] = {{"", "100"}, {"120", "120"}, {"121", "300"}, {"120.01", "300"}, {"6", "600"}, {"700", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    bool started = walk.Start(c.start);
    EXPECT_EQ(started, *c.first != 0);
    if (started) {
      EXPECT_STREQ(walk.FullCode(), c.first);
    }
  }
}

TEST_F(Chart, TwoWalksOverOneFileKeepTheirOwnPlaces) {
  kit::ChartWalk a(hpln), b(hpln);
  ASSERT_TRUE(a.Start(""));
  ASSERT_TRUE(b.Start("300"));
  std::vector<std::string> seen;
  // The steps alternate, so each Advance finds the file where the other walk left it. Walk b goes
  // from 300 to 300.01 and then back up to 600.
  for (int i = 0; i < 3; ++i) {
    seen.push_back(a.FullCode());
    seen.push_back(b.FullCode());
    a.Advance();
    b.Advance();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "300", "100.01", "300.01", "100.02", "600"}));
}

TEST_F(Chart, RangePasses) {
  using kit::ChartStart;
  const std::vector<std::string> all = kWholeChart;
  // Bounds compare as text on full codes, so 300.01 lies above an end of "300" although it belongs
  // to 300. With exclusion, the part below from comes first and the part above to second, and an
  // empty bound contributes no part. MainPart waits for the exact full code: "120.05" belongs to
  // no account, so nothing is listed even though 300 follows.
  struct Case {
    const char* what;
    ChartStart start;
    const char* from;
    const char* to;
    std::int16_t exclude;
    std::vector<std::string> listed;
  } cases[] = {
      {"no bounds", ChartStart::WholeCode, "", "", 0, all},
      {"from a main code to a main code: its sub-accounts are above it", ChartStart::WholeCode, "120", "300", 0,
       {"120", "120.01", "300"}},
      {"up to a sub-account", ChartStart::WholeCode, "", "120.01", 0,
       {"100", "100.01", "100.02", "100.02.001", "120", "120.01"}},
      {"to a main code: none of its sub-accounts", ChartStart::WholeCode, "", "100", 0, {"100"}},
      {"a start above every main code", ChartStart::WholeCode, "700", "", 0, {}},
      {"a start between main codes", ChartStart::WholeCode, "2", "300", 0, {"300"}},
      {"excluded: below, then above; the upper bound itself is in the range", ChartStart::WholeCode, "120", "300", 1,
       {"100", "100.01", "100.02", "100.02.001", "300.01", "600", "600.01", "600.01.001", "600.01.001.0001"}},
      {"excluded without bounds", ChartStart::WholeCode, "", "", 1, {}},
      {"excluded below 300 only", ChartStart::WholeCode, "300", "", 1,
       {"100", "100.01", "100.02", "100.02.001", "120", "120.01"}},
      {"excluded above 300 only", ChartStart::WholeCode, "", "300", 1,
       {"300.01", "600", "600.01", "600.01.001", "600.01.001.0001"}},
      {"excluded, from above every code: each account once", ChartStart::WholeCode, "700", "300", 1, all},
      {"excluded, from after to: the range is empty, each account once", ChartStart::WholeCode, "300", "120", 1, all},
      {"main part: nothing before the exact full code", ChartStart::MainPart, "120.01", "", 0,
       {"120.01", "300", "300.01", "600", "600.01", "600.01.001", "600.01.001.0001"}},
      {"main part: up to the end bound", ChartStart::MainPart, "100.02", "120", 0, {"100.02", "100.02.001", "120"}},
      {"main part: a full code that no account has", ChartStart::MainPart, "120.05", "", 0, {}},
      {"main part: a code above the end bound comes first", ChartStart::MainPart, "300.01", "120", 0, {}},
      {"main part excluded: after the exact upper bound", ChartStart::MainPart, "120", "300.01", 1,
       {"100", "100.01", "100.02", "100.02.001", "600", "600.01", "600.01.001", "600.01.001.0001"}},
      {"main part excluded: an upper bound that no account has", ChartStart::MainPart, "120", "300.05", 1,
       {"100", "100.01", "100.02", "100.02.001"}},
      {"main part excluded without bounds", ChartStart::MainPart, "", "", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::LedgerRange range;
    lstrcpy(range.codeFrom, c.from);
    lstrcpy(range.codeTo, c.to);
    range.excludeCode = c.exclude;
    kit::ChartAccounts accounts(hpln, range, c.start);
    EXPECT_EQ(Listed(accounts), c.listed);
    EXPECT_EQ(accounts.Next(), 0);  // an ended source stays ended
    // Restart must bring an ended source back to the beginning, with the same accounts as the
    // first time.
    accounts.Restart();
    EXPECT_EQ(Listed(accounts), c.listed);
  }
}

// The account list's rule for an excluded range without an end: the part
// below the lower bound, then the rest of the chart, each account once; an
// end bound keeps the part above it.
TEST_F(Chart, AnExcludedRangeWithoutAnEndCanListTheRest) {
  // By default an excluded range with both bounds empty lists nothing, and one with only "300" as
  // its start lists the six accounts below it. With the option on, both give the whole chart. The
  // last two rows have an end bound, so the option changes nothing there.
  struct Case {
    const char* from;
    const char* to;
    std::vector<std::string> listed;
  } cases[] = {
      {"", "", kWholeChart},
      {"300", "", kWholeChart},
      {"700", "", kWholeChart},
      {"", "300", {"300.01", "600", "600.01", "600.01.001", "600.01.001.0001"}},
      {"120", "300", {"100", "100.01", "100.02", "100.02.001", "300.01", "600", "600.01", "600.01.001",
                      "600.01.001.0001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    kit::LedgerRange range;
    lstrcpy(range.codeFrom, c.from);
    lstrcpy(range.codeTo, c.to);
    range.excludeCode = 1;
    kit::ChartAccounts accounts(hpln, range, kit::ChartStart::WholeCode);
    // Set before the first Next, so that the whole pass runs under the option.
    accounts.ListRestWhenEndEmpty(true);
    EXPECT_EQ(Listed(accounts), c.listed);
    EXPECT_EQ(accounts.Next(), 0);
  }
}

// A rejected account is not listed, but the accounts below it still are;
// the test may read the chart file without disturbing the walk.
TEST_F(Chart, TheModuleTestRunsOnEveryAccountOfAPass) {
  kit::LedgerRange range;
  kit::ChartAccounts accounts(hpln, range, kit::ChartStart::WholeCode, NotB);
  tested = &accounts;
  testedChart = &hpln;
  // 100.01 and 120 carry "B" and drop out, yet 120.01 under the rejected 120 carries "A" and
  // stays.
  EXPECT_EQ(Listed(accounts), (std::vector<std::string>{"100", "100.02", "100.02.001", "120.01", "300", "300.01",
                                                        "600", "600.01", "600.01.001", "600.01.001.0001"}));
  // The range changes after the source was built, so Restart has to pick up the new bounds. What
  // remains is the part below 300, still without the "B" accounts.
  range.excludeCode = 1;
  lstrcpy(range.codeFrom, "300");
  accounts.Restart();
  EXPECT_EQ(Listed(accounts), (std::vector<std::string>{"100", "100.02", "100.02.001", "120.01"}));
}

TEST_F(Chart, FullCodesFromTheParentChain) {
  // The level comes from the account's record and not from the length of the chain: 22 gets the
  // one-part code "Y1" but keeps level 2. For 20 the chain goes to 21 and would return to 20,
  // which gives "X2.X1".
  struct Case {
    std::uint32_t id;
    const char* code;
    std::int16_t level;
    bool read;
  } cases[] = {
      {1, "100", 0, true},
      {4, "100.02.001", 2, true},
      {12, "600.01.001.0001", 3, true},
      {20, "X2.X1", 1, true},  // the chain comes back to 20: it ends there
      {22, "Y1", 2, true},     // the parent is not there
      {30, "Z1", 1, true},     // its own parent
      {98, "", 0, false},      // no such account
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Code and level start with leftover values, so the row for account 98 shows that a failed
    // lookup still resets them to "" and 0.
    std::string code = "old text";
    std::int16_t level = 7;
    LedgerAccount account;
    // Filled with a nonzero pattern so that bytes the call does not write would show up in the id
    // and name checks.
    std::memset(static_cast<void*>(&account), 0x55, sizeof account);
    EXPECT_EQ(kit::BuildFullCode(hpln, c.id, code, level, &account), c.read);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(account.id, c.read ? std::int32_t(c.id) : 0);
    EXPECT_EQ(account.name[0] != 0, c.read);  // nothing of the old buffer stays
  }
}

TEST(ChartLevels, TheFifthFlagIsNeverConsulted) {
  const std::int16_t none[5] = {0, 0, 0, 0, 0};
  const std::int16_t some[5] = {1, 0, 1, 0, 0};
  // Flags 0 to 3 decide for their own levels. Level 4 counts as selected although its flag is 0 in
  // both arrays, and 5, -1 and 32767 give 0, so a level outside the array must not be used as an
  // index.
  struct Case {
    const std::int16_t* flags;
    std::int16_t level;
    std::int16_t selected;
  } cases[] = {{some, 0, 1}, {some, 1, 0}, {some, 2, 1}, {some, 3, 0}, {none, 4, 1}, {some, 4, 1},
               {some, 5, 0}, {some, -1, 0}, {some, 32767, 0}};
  for (const Case& c : cases) EXPECT_EQ(kit::IsLevelSelected(c.flags, c.level), c.selected) << c.level;
}

TEST(ChartCodes, MainCodeIsThePartBeforeTheFirstDot) {
  EXPECT_EQ(kit::MainCode("120.01.005"), "120");
  EXPECT_EQ(kit::MainCode("120"), "120");
  EXPECT_EQ(kit::MainCode(""), "");
  // A leading dot leaves nothing in front of it, so the main code is empty.
  EXPECT_EQ(kit::MainCode(".01"), "");
}

// Lines: 100.01 on 10/2 and 20/3, 100.02 on 5/3, 100.02.001 on 15/3 and
// 10/4, 120.01 on 31/3, 300.01 on 1/1, 600.01.001.0001 on 5/4.
TEST_F(Chart, MovementInADateWindow) {
  using kit::DateRange;
  struct Window {
    const char* from;
    const char* to;
    std::int16_t exclude;
    DateRange range;
  };
  // The five windows differ in how they treat their edges. On 31/3 a closed window holds the end
  // date and its outside does not. With a half-open window, account 6's only line counts both as
  // inside and, when excluded, as outside.
  const Window march{"1/3/1995", "31/3/1995", 0, DateRange::Closed};
  const Window marchOpen{"1/3/1995", "31/3/1995", 0, DateRange::HalfOpen};
  const Window outside{"1/3/1995", "31/3/1995", 1, DateRange::Closed};
  const Window outsideOpen{"1/3/1995", "31/3/1995", 1, DateRange::HalfOpen};
  // With from after to, no date can be inside, so the excluded form must accept every line.
  const Window reversed{"1/4/1995", "1/3/1995", 0, DateRange::Closed};
  const Window reversedOutside{"1/4/1995", "1/3/1995", 1, DateRange::Closed};
  struct Case {
    const char* what;
    std::uint32_t id;
    Window window;
    // The answers are for the account's own lines, for the accounts below it, and for both
    // together; any is 1 wherever one of the other two is. Account 3 outside March has its own
    // line on 5/3, which is inside, but its child 4 has one on 10/4, giving 0, 1, 1.
    std::int16_t own, below, any;
  } cases[] = {
      {"the first line on or after from decides", 2, march, 1, 0, 1},
      {"a line before the window", 2, outside, 1, 0, 1},
      {"an own line inside only; a child's line after the window", 3, outside, 0, 1, 1},
      {"inside, then a later line outside", 4, outside, 1, 0, 1},
      {"a line on the end date, window closed", 6, march, 1, 0, 1},
      {"a line on the end date, window half-open: the test holds the end date", 6, marchOpen, 1, 0, 1},
      {"on the end date of a closed window: not outside", 6, outside, 0, 0, 0},
      {"on the end date of a half-open window: outside", 6, outsideOpen, 1, 0, 1},
      {"only a line before from", 8, march, 0, 0, 0},
      {"only a line after to", 12, march, 0, 0, 0},
      {"no own lines; a child's line in the window", 1, march, 0, 1, 1},
      {"a main account and its deep account outside the window", 9, march, 0, 0, 0},
      {"a main account and its deep account's line after to", 9, outside, 0, 1, 1},
      {"a child's line on a half-open end", 5, marchOpen, 0, 1, 1},
      {"a child's line on a half-open end, excluded: outside", 5, outsideOpen, 0, 1, 1},
      {"a window whose from lies after its to holds nothing", 2, reversed, 0, 0, 0},
      {"its outside is everything", 3, reversedOutside, 1, 1, 1},
      {"no own lines; a child's line before the window", 7, outside, 0, 1, 1},
      {"its own parent: not its own descendant", 30, outside, 1, 0, 1},
      {"no such account", 98, outside, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::DateWindow w{D(c.window.from), D(c.window.to), c.window.exclude, c.window.range};
    // The three calls share the journal file and run one after another, so each must find its own
    // starting place whatever the previous call left behind.
    EXPECT_EQ(kit::AccountHasMovement(mhar, c.id, w), c.own);
    EXPECT_EQ(kit::SubAccountsHaveMovement(hpln, mhar, c.id, w), c.below);
    EXPECT_EQ(kit::HasMovementInDateRange(hpln, mhar, c.id, w), c.any);
  }
}

TEST_F(Chart, SubtreesAndTheirTotals) {
  // The reader below gives each account ten times its id as debit, so 9, 10, 11 and 12 add up to
  // 420. Accounts 20 and 21 are each other's parent, and each must still be visited only once.
  struct Case {
    std::uint32_t id;
    std::vector<std::int32_t> visited;
    const char* total;  // 10 per account id
  } cases[] = {
      {1, {1, 2, 3, 4}, "100"},  {9, {9, 10, 11, 12}, "420"}, {4, {4}, "40"},
      {30, {30}, "300"},         {20, {20, 21}, "410"},       {98, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::int32_t> visited;
    kit::ForEachInSubtree(hpln, c.id, [&](const LedgerAccount& a) { visited.push_back(a.id); });
    EXPECT_EQ(visited, c.visited);
    money10 debit, credit;
    AmtFromText("0", &debit);
    // Credit starts at 5 and each account adds 1, so the subtree of 100 ends at 9. An account that
    // does not exist leaves it at 5, which shows that the call adds and does not overwrite.
    AmtFromText("5", &credit);
    // The reader sets its two values outright; adding them up over the accounts is left to
    // SubtreeTotals.
    kit::SubtreeTotals(
        hpln, c.id,
        [](std::uint32_t id, money10& d, money10& cr) {
          AmtFromDouble(double(id) * 10, &d);
          AmtFromText("1", &cr);
        },
        debit, credit);
    char text[20];
    AmtToText(&debit, text);
    EXPECT_STREQ(text, c.total);
    AmtToText(&credit, text);
    EXPECT_EQ(std::string(text), std::to_string(5 + c.visited.size()));  // added to what was there
  }
  // A visit that answers false ends there.
  std::vector<std::int32_t> visited;
  // This visit returns bool where the one above returns nothing, and both forms are accepted.
  // Stopping at 3 keeps its child 4 from being visited.
  kit::ForEachInSubtree(hpln, 1, [&](const LedgerAccount& a) {
    visited.push_back(a.id);
    return a.id != 3;
  });
  EXPECT_EQ(visited, (std::vector<std::int32_t>{1, 2, 3}));
}

// The own amounts of each account, read once: asked in chart order, the
// accounts below an account come out of the table gathered for it; an
// account outside that table is gathered afresh. Each answer is the
// accounts that ForEachInSubtree visits.
std::vector<std::uint32_t> ownReads;
// Logs each read in order, so that a test can tell an answer from the table from a fresh
// gathering. The entries above are not needed here.
void CountedOwn(std::uint32_t id, std::uint32_t& own, std::span<std::uint32_t* const>) {
  ownReads.push_back(id);
  own = id * 10;
}

TEST_F(Chart, SubtreeAmountsReadEachAccountOnce) {
  // In the third row, asking for 11 reads 11 and 12. Account 10 is not in that table, so 10, 11
  // and 12 are read, and the final 12 is answered without another read. In the second row, 10 is
  // read although nobody asks for it, because it belongs to the subtree of 9.
  struct Case {
    std::vector<std::uint32_t> asked;
    std::vector<std::uint32_t> reads;
  } cases[] = {
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},      // 100 and its subtree, then 120
      {{2, 3, 4, 9, 11, 12}, {2, 3, 4, 9, 10, 11, 12}},  // from a sub-account on; 600 with 600.01 not asked
      {{11, 10, 12}, {11, 12, 10, 11, 12}},           // asked out of order: 10 is outside 11's table
      {{4, 4}, {4, 4}},                               // asked again: gathered again
      {{98, 30, 20}, {30, 20, 21}},                   // no account 98; accounts no walk reaches
  };
  // One object serves all the rows, which is why each row clears it first: a table kept from the
  // row before could answer without a read and shorten the log.
  kit::SubtreeAmounts<std::uint32_t> amounts(hpln, CountedOwn);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.asked));
    ownReads.clear();
    amounts.Clear();
    for (std::uint32_t id : c.asked) {
      std::vector<std::uint32_t> expected, got;
      // The plain subtree visit provides the expected accounts, so the table must agree with it in
      // order as well as in content.
      kit::ForEachInSubtree(hpln, id, [&](const LedgerAccount& a) { expected.push_back(std::uint32_t(a.id)); });
      const auto [first, end] = amounts.Subtree(id);
      for (auto e = first; e != end; ++e) {
        EXPECT_EQ(e->own, e->id * 10);
        got.push_back(e->id);
      }
      EXPECT_EQ(got, expected) << id;
    }
    EXPECT_EQ(ownReads, c.reads);
  }
}

// A reader that adds each amount to the account and to every account above
// it in the table leaves each entry with the totals of its subtree.
void AddedUp(std::uint32_t id, std::uint32_t& own, std::span<std::uint32_t* const> above) {
  own += id;
  // An account is added to its ancestors when it is read itself, so an entry holds its full total
  // only after the accounts below it have been read.
  for (std::uint32_t* a : above) *a += id;
}

TEST_F(Chart, SubtreeAmountsAddedUpTheTree) {
  kit::SubtreeAmounts<std::uint32_t> amounts(hpln, AddedUp);
  amounts.Clear();
  // The totals follow the chart order. For 9, 10, 11 and 12 they are 42, 33, 23 and 12, each
  // including the ids below it; under account 1, account 3 gets 3 + 4 = 7.
  for (auto [root, totals] : {std::pair{9u, std::vector<std::uint32_t>{42, 33, 23, 12}},
                              std::pair{1u, std::vector<std::uint32_t>{10, 2, 7, 4}}}) {
    SCOPED_TRACE(root);
    std::vector<std::uint32_t> got;
    const auto [first, end] = amounts.Subtree(root);
    for (auto e = first; e != end; ++e) got.push_back(e->own);
    EXPECT_EQ(got, totals);
  }
  // Account 1 was the last root asked for, so 3 lies within its table. The answer must cover just
  // 3 and 4, without the entry for 2.
  const auto [first, end] = amounts.Subtree(3);  // 100.02, inside the subtree of 100
  ASSERT_EQ(end - first, 2);
  EXPECT_EQ(first->own, 7u);
}

TEST(ChartTotalsOutsideAModule, NoBoundExportGivesZeros) {
  // Both amounts start at 7, so the check for zero shows that LedgerTotals overwrites them even
  // when it has nothing to report.
  money10 debit, credit;
  AmtFromText("7", &debit);
  AmtFromText("7", &credit);
  kit::LedgerTotals(1, debit, credit);
  EXPECT_NE(AmtIsZero(&debit), 0);
  EXPECT_NE(AmtIsZero(&credit), 0);
}
