// Journal slips and lines: the slip filter, the slip and line sources in a
// date window, the line sums and the line table of one slip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amtcalc.h"
#include "books.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "suite/cp1254.h"
#include "txtutil.h"

namespace {

using kit::DateRange;
using books::Opened;

//   100 (1)   100.01 (2)  100.02 (3)  100.03 (4)
//   120 (5)   120.01 (6)  120.01.001 (7)
// Slips of March 1995 and around it (slip 7 of a type outside the set);
// lines of 100.03 on several dates, one of them on a slip that is not there.
const char kBooks[] = R"({"HPLN": [
  {"id": 1, "level": 0, "code": "100", "name": "Kasa"},
  {"id": 2, "parentId": 1, "level": 1, "code": "01", "name": "Merkez"},
  {"id": 3, "parentId": 1, "level": 1, "code": "02", "name": "Şube"},
  {"id": 4, "parentId": 1, "level": 1, "code": "03", "name": "Banka"},
  {"id": 5, "level": 0, "code": "120", "name": "Alıcılar"},
  {"id": 6, "parentId": 5, "level": 1, "code": "01", "name": "Yurt İçi"},
  {"id": 7, "parentId": 6, "level": 2, "code": "001", "name": "İstanbul"}
],
"MFIS": [
  {"id": 1, "slipType": 1, "slipNo": 1, "date": "28/2/1995", "specialCode": "A1"},
  {"id": 2, "slipType": 3, "slipNo": 2, "date": "1/3/1995", "specialCode": "B1"},
  {"id": 3, "slipType": 0, "slipNo": 3, "date": "15/3/1995", "specialCode": "A2"},
  {"id": 4, "slipType": 3, "slipNo": 4, "date": "31/3/1995"},
  {"id": 5, "slipType": 1, "slipNo": 5, "date": "31/3/1995", "specialCode": "A3"},
  {"id": 6, "slipType": 2, "slipNo": 6, "date": "1/4/1995"},
  {"id": 7, "slipType": 9, "slipNo": 7, "date": "10/3/1995"}
],
"MHAR": [
  {"slipId": 1, "accountId": 4, "date": "28/2/1995", "side": 0, "amount": "10", "lineId": 1},
  {"slipId": 2, "accountId": 4, "date": "1/3/1995", "side": 1, "amount": "20", "lineId": 2},
  {"slipId": 4, "accountId": 4, "date": "31/3/1995", "side": 0, "amount": "40", "lineId": 3},
  {"slipId": 6, "accountId": 4, "date": "1/4/1995", "side": 0, "amount": "80", "lineId": 4},
  {"slipId": 3, "accountId": 3, "date": "15/3/1995", "side": 0, "amount": "5", "lineId": 5},
  {"slipId": 99, "accountId": 4, "date": "10/3/1995", "side": 0, "amount": "160", "lineId": 6},
  {"slipId": 10, "accountId": 6, "side": 0, "amount": "50", "description": "a", "lineId": 101},
  {"slipId": 10, "accountId": 1, "side": 1, "amount": "70", "description": "b", "lineId": 102},
  {"slipId": 10, "accountId": 2, "side": 0, "amount": "30", "description": "c", "lineId": 103},
  {"slipId": 10, "accountId": 7, "side": 0, "amount": "20", "description": "d", "lineId": 104},
  {"slipId": 10, "accountId": 2, "side": 0, "amount": "10", "description": "e", "lineId": 105},
  {"slipId": 10, "accountId": 2, "side": 0, "amount": "10", "description": "f", "lineId": 106},
  {"slipId": 10, "accountId": 99, "side": 1, "amount": "5", "description": "g", "lineId": 107},
  {"slipId": 10, "accountId": 3, "side": 2, "amount": "1", "description": "h", "lineId": 108}
]})";

date4 D(const char* t) {
  date4 d{};
  TxtToDate(t, &d);
  return d;
}

std::string T(const money10& m) {
  char text[20];
  AmtToText(&m, text);
  return text;
}

struct Window {
  const char* from;
  const char* to;
  std::int16_t exclude;
  DateRange range;
  kit::DateWindow Make() const { return {D(from), D(to), exclude, range}; }
};
const Window kMarch{"1/3/1995", "31/3/1995", 0, DateRange::Closed};
const Window kMarchOpen{"1/3/1995", "31/3/1995", 0, DateRange::HalfOpen};
const Window kOutside{"1/3/1995", "31/3/1995", 1, DateRange::Closed};
const Window kOutsideOpen{"1/3/1995", "31/3/1995", 1, DateRange::HalfOpen};
const Window kReversed{"1/4/1995", "1/3/1995", 0, DateRange::Closed};
const Window kReversedOutside{"1/4/1995", "1/3/1995", 1, DateRange::HalfOpen};

struct Books : ::testing::Test {
  kittest::OwnChart company{kBooks};
  Opened<LedgerAccount> hpln{company, "HPLN"};
  Opened<JournalSlip> mfis{company, "MFIS"};
  Opened<JournalLine> mhar{company, "MHAR"};
};

// The module tests of the source cases: the slip filter on the current
// slip, and on the slip of the current line.
kit::LedgerSlipFilter testFilter;
kit::File<JournalSlip>* testSlips = nullptr;
kit::File<JournalLine>* testLines = nullptr;
bool SlipPasses() { return testFilter.Passes(testSlips->rec); }
bool LineSlipPasses() {
  kit::ReadSlip(*testSlips, testLines->rec.slipId);
  return testFilter.Passes(testSlips->rec);
}

}  // namespace

TEST(LedgerSlipFilter, TypesAndPattern) {
  struct Case {
    std::vector<std::int16_t> types;
    const char* pattern;
    std::int16_t exclude;
    std::int16_t slipType;
    const char* specialCode;
    bool passes;
  } cases[] = {
      {{1, 1, 1, 1, 1, 1}, "", 0, 0, "X", true},
      {{1, 1, 1, 1, 1, 1}, "", 0, 4, "", true},
      {{1, 1, 1, 1, 0, 1}, "", 0, 4, "", false},
      {{1, 1, 1, 1, 1, 1}, "", 0, 5, "", false},   // Fis5 stands for no slip type
      {{1, 1, 1, 1, 1, 1}, "", 0, -1, "", false},
      {{1, 1, 1, 1, 1, 1}, "A*", 0, 1, "a9", true},
      {{1, 1, 1, 1, 1, 1}, "A*", 0, 1, "B9", false},
      {{1, 1, 1, 1, 1, 1}, "A*", 1, 1, "B9", true},
      {{1, 1, 1, 1, 1, 1}, "", 1, 1, "B9", true},  // an empty pattern excluded: only the empty code fails
      {{1, 1, 1, 1, 1, 1}, "", 1, 1, "", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    kit::LedgerSlipFilter f;
    std::copy(c.types.begin(), c.types.end(), f.types);
    lstrcpy(f.pattern, c.pattern);
    f.excludePattern = c.exclude;
    JournalSlip slip{};
    slip.slipType = c.slipType;
    lstrcpy(slip.specialCode, c.specialCode);
    EXPECT_EQ(f.Passes(slip), c.passes) << "case " << i;
  }
  kit::LedgerSlipFilter f;
  EXPECT_TRUE(f.AllTypes());
  f.types[5] = 0;
  EXPECT_FALSE(f.AllTypes());
}

TEST(LedgerDates, DefaultsAndTheEndBound) {
  struct Case {
    const char* from;
    const char* to;
    std::int16_t exclude;
    const char* end;
    const char* expectFrom;
    const char* expectTo;
    bool open;
  } cases[] = {
      {"", "", 0, kit::kDateEndJanuary, "1/1/1900", "31/1/2050", true},
      {"", "", 0, kit::kDateEndDecember, "1/1/1900", "31/12/2050", true},
      {"5/3/1995", "", 0, kit::kDateEndJanuary, "5/3/1995", "31/1/2050", false},
      {"", "", 1, kit::kDateEndJanuary, "1/1/1900", "31/1/2050", false},
  };
  for (const Case& c : cases) {
    kit::LedgerDates d;
    lstrcpy(d.from, c.from);
    lstrcpy(d.to, c.to);
    d.exclude = c.exclude;
    d.Prepare(c.end, DateRange::HalfOpen);
    date4 from = D(c.expectFrom), to = D(c.expectTo);
    EXPECT_EQ(TxtCompareDates(&d.window.from, &from), 0) << c.from;
    EXPECT_EQ(TxtCompareDates(&d.window.to, &to), 0) << c.to;
    EXPECT_EQ(d.window.exclude, c.exclude);
    EXPECT_EQ(d.window.range, DateRange::HalfOpen);
    EXPECT_EQ(d.Open(), c.open);
    EXPECT_STREQ(d.from, c.from);  // the texts stay as read
  }
}

TEST_F(Books, SlipsByDateInAWindowOrOutsideIt) {
  struct Case {
    const char* what;
    Window window;
    bool filtered;
    std::vector<std::int32_t> slips;
  } cases[] = {
      {"closed: both ends, by date then type", kMarch, false, {2, 7, 3, 5, 4}},
      {"half-open: not on the end date", kMarchOpen, false, {2, 7, 3}},
      {"closed, excluded: the end date is in the window", kOutside, false, {1, 6}},
      {"half-open, excluded: the end date is outside", kOutsideOpen, false, {1, 5, 4, 6}},
      {"from after to", kReversed, false, {}},
      {"from after to, excluded: every slip once", kReversedOutside, false, {1, 2, 7, 3, 5, 4, 6}},
      {"through the module's test", kMarch, true, {5}},
  };
  testSlips = &mfis;
  testFilter = kit::LedgerSlipFilter{};
  testFilter.types[0] = 0;
  lstrcpy(testFilter.pattern, "A*");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::DateWindow w = c.window.Make();
    kit::SlipsByDate source(mfis, w, c.filtered ? SlipPasses : nullptr);
    std::vector<std::int32_t> slips;
    while (source.Next()) slips.push_back(mfis.rec.id);
    EXPECT_EQ(slips, c.slips);
    EXPECT_EQ(source.Next(), 0);
  }
}

// Lines of 100.03: 28/2 (10), 1/3 (20, credit), 10/3 (160, slip missing),
// 31/3 (40), 1/4 (80).
TEST_F(Books, TheLinesOfOneAccountInAWindow) {
  struct Case {
    const char* what;
    Window window;
    std::vector<std::string> amounts;
    const char* debit;
    const char* credit;
  } cases[] = {
      {"closed", kMarch, {"20", "160", "40"}, "200", "20"},
      {"half-open", kMarchOpen, {"20", "160"}, "160", "20"},
      {"closed, excluded", kOutside, {"10", "80"}, "90", "0"},
      {"half-open, excluded", kOutsideOpen, {"10", "40", "80"}, "130", "0"},
      {"from after to, excluded: every line once", kReversedOutside, {"10", "20", "160", "40", "80"}, "290", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::DateWindow w = c.window.Make();
    kit::AccountLines source(mhar, w);
    source.Restart(4);
    std::vector<std::string> amounts;
    while (source.Next()) amounts.push_back(T(mhar.rec.amount));
    EXPECT_EQ(amounts, c.amounts);

    std::vector<std::string> visited;
    kit::ForEachAccountLine(mhar, 4, w, [&](const JournalLine& l) { visited.push_back(T(l.amount)); });
    EXPECT_EQ(visited, c.amounts);

    money10 debit{}, credit{};
    kit::SumAccountLines(mhar, nullptr, nullptr, 4, w, debit, credit);
    EXPECT_EQ(T(debit), c.debit);
    EXPECT_EQ(T(credit), c.credit);
  }
  // Another account; one without lines.
  kit::DateWindow w = kMarch.Make();
  kit::AccountLines source(mhar, w);
  source.Restart(3);
  EXPECT_EQ(source.Next(), 1);
  EXPECT_EQ(T(mhar.rec.amount), "5");
  EXPECT_EQ(source.Next(), 0);
  source.Restart(1);
  EXPECT_EQ(source.Next(), 0);
}

// A line whose slip is not there is judged by a zero-filled slip: type 0,
// no special code.
TEST_F(Books, LinesThroughTheirSlips) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> types;
    const char* pattern;
    std::vector<std::string> amounts;
    const char* debit;
    const char* credit;
  } cases[] = {
      {"every type", {1, 1, 1, 1, 1, 1}, "", {"20", "160", "40"}, "200", "20"},
      {"no opening slips: the missing slip reads as one", {0, 1, 1, 1, 1, 1}, "", {"20", "40"}, "40", "20"},
      {"a pattern", {1, 1, 1, 1, 1, 1}, "B*", {"20"}, "0", "20"},
  };
  testSlips = &mfis;
  testLines = &mhar;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testFilter = kit::LedgerSlipFilter{};
    std::copy(c.types.begin(), c.types.end(), testFilter.types);
    lstrcpy(testFilter.pattern, c.pattern);
    kit::DateWindow w = kMarch.Make();
    kit::AccountLines source(mhar, w, LineSlipPasses);
    source.Restart(4);
    std::vector<std::string> amounts;
    while (source.Next()) amounts.push_back(T(mhar.rec.amount));
    EXPECT_EQ(amounts, c.amounts);
    money10 debit{}, credit{};
    kit::SumAccountLines(mhar, &mfis, &testFilter, 4, w, debit, credit);
    EXPECT_EQ(T(debit), c.debit);
    EXPECT_EQ(T(credit), c.credit);
    // The same through the slips' kept answers, twice.
    kit::SlipVerdicts verdicts(mfis, testFilter);
    for (int pass = 0; pass < 2; ++pass) {
      money10 d{}, cr{};
      kit::SumAccountLines(mhar, verdicts, 4, w, d, cr);
      EXPECT_EQ(T(d), c.debit);
      EXPECT_EQ(T(cr), c.credit);
    }
  }
}

// A slip's answer is kept from its first reading until Clear(); a missing
// slip, and one whose id lies beyond the kept ids, is judged as an empty
// slip of type 0.
TEST_F(Books, SlipVerdictsAreKeptUntilCleared) {
  kit::LedgerSlipFilter filter;
  filter.types[0] = 0;  // no opening slips
  kit::SlipVerdicts verdicts(mfis, filter);
  const std::uint32_t beyond = kit::SlipVerdicts::kMaxKept + 3;
  struct Case {
    std::uint32_t slip;
    bool passes;
  } cases[] = {{1, true}, {3, false}, {7, false}, {99, false}, {beyond, false}, {200000, false}, {2, true}};
  for (const Case& c : cases) EXPECT_EQ(verdicts.Passes(c.slip), c.passes) << c.slip;
  filter.types[0] = 1;
  EXPECT_FALSE(verdicts.Passes(3));      // kept
  EXPECT_TRUE(verdicts.Passes(beyond));  // read again: not kept
  verdicts.Clear();
  EXPECT_TRUE(verdicts.Passes(3));
  EXPECT_TRUE(verdicts.Passes(99));

  // With the slips' own dates in a window too: a missing slip has no date.
  const kit::DateWindow march = kMarch.Make();
  kit::SlipVerdicts dated(mfis, filter, &march);
  for (auto [slip, passes] : {std::pair{1u, false}, {2u, true}, {5u, true}, {6u, false}, {99u, false}})
    EXPECT_EQ(dated.Passes(slip), passes) << slip;
}

namespace {

struct Row {
  std::uint32_t lineId;
  std::string code, name, description;
  std::int16_t side, level;
  std::string amount;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << r.lineId << " " << r.code << " " << r.name << " " << r.description << " " << r.side << " " << r.level
           << " " << r.amount;
}

std::vector<Row> Rows(const kit::SlipLines& t) {
  std::vector<Row> out;
  for (std::size_t i = 0; i < t.size(); ++i)
    out.push_back({t[i].lineId, t[i].code, suite::Cp1254ToUtf8(t[i].name), t[i].description, t[i].side, t[i].level,
                   T(t[i].amount)});
  return out;
}

bool NoLevelTwo(const JournalLine&, const LedgerAccount&, const std::string&, std::int16_t level) { return level != 2; }

}  // namespace

TEST_F(Books, TheLinesOfASlipSorted) {
  kit::SlipLines table;
  ASSERT_TRUE(table.Load(mhar, hpln, 10));
  // Debit first, then by code, then by amount; e and f are equal in all
  // three and keep their order; an account that is not there has the
  // empty code and name; side 2 comes after side 1. Each line carries its
  // account's name and its own description.
  const std::vector<Row> sorted = {
      {105, "100.01", "Merkez", "e", 0, 1, "10"},     {106, "100.01", "Merkez", "f", 0, 1, "10"},
      {103, "100.01", "Merkez", "c", 0, 1, "30"},     {101, "120.01", "Yurt İçi", "a", 0, 1, "50"},
      {104, "120.01.001", "İstanbul", "d", 0, 2, "20"}, {107, "", "", "g", 1, 0, "5"},
      {102, "100", "Kasa", "b", 1, 0, "70"},          {108, "100.02", "Şube", "h", 2, 1, "1"},
  };
  EXPECT_EQ(Rows(table), sorted);

  EXPECT_FALSE(table.Load(mhar, hpln, 10, NoLevelTwo));  // one line refused drops the slip
  EXPECT_TRUE(table.empty());
  // The accounts kept from the first loading give the same lines.
  ASSERT_TRUE(table.Load(mhar, hpln, 10));
  EXPECT_EQ(Rows(table), sorted);
  table.Clear();
  EXPECT_TRUE(table.empty());
  ASSERT_TRUE(table.Load(mhar, hpln, 10));
  EXPECT_EQ(Rows(table), sorted);
  EXPECT_TRUE(table.Load(mhar, hpln, 11));  // no lines
  EXPECT_TRUE(table.empty());

  // The lines read back by their own id; one that is not there reads as
  // zero-filled.
  ASSERT_TRUE(kit::ReadJournalLine(mhar, 104));
  EXPECT_STREQ(mhar.rec.description, "d");
  EXPECT_FALSE(kit::ReadJournalLine(mhar, 9999));
  EXPECT_EQ(mhar.rec.slipId, 0u);
  EXPECT_STREQ(mhar.rec.description, "");
  EXPECT_FALSE(kit::ReadSlip(mfis, 99));
  EXPECT_EQ(mfis.rec.slipType, 0);
}

// A slip of more lines than the old fixed table held: every line is kept.
TEST(SlipLines, ASlipOfFourHundredLines) {
  std::string lines;
  for (int i = 0; i < 400; ++i)
    lines += std::string(i ? "," : "") + "{\"slipId\": 1, \"accountId\": 1, \"amount\": \"" + std::to_string(400 - i) +
             "\"}";
  kittest::OwnChart co(std::string(R"({"HPLN": [{"id": 1, "code": "100"}], "MHAR": [)") + lines + "]}");
  Opened<LedgerAccount> hpln(co, "HPLN");
  Opened<JournalLine> mhar(co, "MHAR");
  kit::SlipLines table;
  ASSERT_TRUE(table.Load(mhar, hpln, 1));
  ASSERT_EQ(table.size(), 400u);
  EXPECT_EQ(T(table[0].amount), "1");
  EXPECT_EQ(T(table[399].amount), "400");
  EXPECT_EQ(table[0].code, "100");
  ASSERT_TRUE(table.Load(mhar, hpln, 2));
  EXPECT_EQ(table.size(), 0u);
}
