// noteaging through the real report host on small companies.
#include <gtest/gtest.h>

#include <fstream>

#include "host/host.h"
#include "kittest/blankruns.h"
#include "kittest/dialogtest.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "noteaging_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/portfolio.json";

// Today 10/5/1995: the buckets end before 9/6, 9/7 and 8/8/1995.
// Akın Ltd: portfolio instruments due 8/6 (100, 29 days), 9/6 (200, 30),
// 8/8 (400, 90, no bucket), 1/5 (1600, -9, overdue) and 7/8 (3200, 89);
// one at collection, one on a slip of cheques given and one on a slip to
// the bank are left out. Average 229 / 5 = 45.
// Bora Tic: no slips. Cem Yapı: due 20/5 (50, 10 days) and 9/4 (70, -31);
// one endorsed and one without status are left out; average -21 / 2 = -10.
const std::string kAkin = "Kayit[t:Akın Ltd|i:45|m:100|m:200|m:3200]";
// An account without slips still gets its line: with a count of 0 the report sets the average to 0
// instead of dividing.
const std::string kBora = "Kayit[t:Bora Tic|i:0|m:0|m:0|m:0]";
// The overdue 70 enters no bucket, yet its -31 days count: 10 - 31 = -21 over 2 instruments.
// Integer division truncates toward zero, so the average is -10, not -11.
const std::string kCem = "Kayit[t:Cem Yapı|i:-10|m:50|m:0|m:0]";

// Pins the date the host reports as today, so that buckets and day counts don't move with the real
// clock.
kittest::Options Today(const char* date) {
  kittest::Options o;
  o.today = date;
  return o;
}

}  // namespace

TEST(Noteaging, AgesThePortfolioOfEachAccount) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
  } cases[] = {
      {"every account, those without instruments too", "", {kAkin, kBora, kCem}},
      {"title order from B", "KodaGore=0\nBasUnvan=b\n", {kBora, kCem}},
      {"special code pattern", "OzelKod1=A*\n", {kAkin, kCem}},
      {"code range excluded", "BasKod=200\nBitKod=200\nKodHaric=1\n", {kAkin, kCem}},
  };
  // All cases share this company, and each gives its own parameter text before it runs. The
  // expected lists hold only if no key survives from the case before: a leftover "BasUnvan=b"
  // would drop Akın Ltd from the pattern case. Bora Tic has code 200, so excluding 200 to 200
  // removes just that account. The lower-case "b" must still admit "Bora Tic", which a plain byte
  // comparison would not.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("noteaging", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("noteaging", co, Today("10/5/1995"));
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:10/5/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1]"});
  }
}

// The buckets' bounds: 30 added to today's day, rolled into the next month.
TEST(Noteaging, BucketBoundsRollIntoTheNextMonth) {
  // Each bound is made from the one before, not from today. From 10/5: 40 - 31 gives 9/6, 39 - 30
  // gives 9/7, 39 - 31 gives 8/8. From 31/1/1995: 61 - 31 is 30 February, still too long, so 30 -
  // 28 gives 2/3; then 32 - 31 gives 1/4, and day 31 less the 30 of April gives 1/5.
  struct Case {
    const char* today;
    const char* due;
    int bucket;  // 0 to 2, -1 none
  } cases[] = {
      {"10/5/1995", "10/5/1995", 0},  {"10/5/1995", "9/5/1995", -1},   // due today; overdue
      {"10/5/1995", "8/6/1995", 0},   {"10/5/1995", "9/6/1995", 1},    // R1 9/6
      {"10/5/1995", "8/7/1995", 1},   {"10/5/1995", "9/7/1995", 2},    // R2 9/7
      {"10/5/1995", "7/8/1995", 2},   {"10/5/1995", "8/8/1995", -1},   // R3 8/8
      {"15/2/1996", "15/3/1996", 0},  {"15/2/1996", "16/3/1996", 1},   // February 1996 has 29 days
      {"15/2/1995", "16/3/1995", 0},  {"15/2/1995", "17/3/1995", 1},   // February 1995 has 28
      {"10/12/1995", "8/1/1996", 0},  {"10/12/1995", "9/1/1996", 1},   // into the next year
      // From 31/1/1995 the bounds are real days: 2/3, 1/4 and 1/5/1995.
      {"31/1/1995", "1/3/1995", 0},   {"31/1/1995", "2/3/1995", 1},
      {"31/1/1995", "31/3/1995", 1},  {"31/1/1995", "1/4/1995", 2},
      {"31/1/1995", "30/4/1995", 2},  {"31/1/1995", "1/5/1995", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.today) + " " + c.due);
    // The due date is part of the company's data, so each case builds a new one with a single
    // note. Slip type 2 here and 0 in the test of the many notes cover both types the report
    // accepts; status 1 is the portfolio.
    kittest::Company co(std::string(R"({"CKRT": [{"id": 1, "code": "1", "name": "Tek"}],
        "CSBO": [{"id": 1, "slipType": 2, "accountId": 1}],
        "CSHA": [{"id": 1, "inSlipId": 1, "amount": "7", "statusHistory": [1], "dueDate": ")") +
                        c.due + "\"}]}");
    auto r = kittest::Run("noteaging", co, Today(c.today));
    ASSERT_EQ(kittest::Sections(r).size(), 1u) << r.error;
    std::string buckets;
    // Bucket 1 gives "|m:0|m:7|m:0"; -1 matches no index and leaves three zeros.
    for (int b = 0; b < 3; ++b) buckets += b == c.bucket ? "|m:7" : "|m:0";
    std::string line = kittest::Sections(r)[0];
    // Cutting at the first "|m:" drops the name and the average, which differs from case to case.
    EXPECT_EQ(line.substr(line.find("|m:")), buckets + "]");
  }
}

// The sum must be wider than 16 bits: 120000 would wrap to -11072 there and give an average of -27
// instead of 300. The notes fall due after the last bound, so the buckets stay at zero while the
// average still counts them.
TEST(Noteaging, TheAverageOfManyDistantDueDatesDoesNotWrap) {
  // 400 notes each 300 days ahead: a day sum of 120000.
  std::string json = R"({"CKRT": [{"id": 1, "code": "1", "name": "Uzun"}],
      "CSBO": [{"id": 1, "slipType": 0, "accountId": 1}], "CSHA": [)";
  for (int i = 0; i < 400; ++i) json += (i ? "," : "") + std::string(R"({"inSlipId": 1, "amount": "1", "statusHistory": [1], "dueDate": "5/3/1996"})");
  kittest::Company co(json + "]}");
  auto r = kittest::Run("noteaging", co, Today("10/5/1995"));
  EXPECT_EQ(kittest::Sections(r), std::vector<std::string>{"Kayit[t:Uzun|i:300|m:0|m:0|m:0]"}) << r.error;
}

TEST(Noteaging, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o = Today("10/5/1995");
  o.sheet = true;
  auto r = kittest::SheetRun("noteaging", co, o, 5);
  // The title row ends in a tab, the account rows do not.
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "Cari Ünvan\tOrtalama Yaş\t0  - 30 Gün\t30 - 60 Gün\t60 - 90 Gün\t",
                                  "Akın Ltd\t45\t100\t200\t3200",
                                  "Bora Tic\t0\t0\t0\t0",
                                  "Cem Yapı\t-10\t50\t0\t0",
                              }));

  kittest::ExpectSheetRefusals(kittest::RunsOf("noteaging", co, o), {{2, 1}});  // the first account's row
}

TEST(Noteaging, ARefusedSectionEndsTheReport) {
  kittest::Company co(kFixture);
  kittest::Options o = Today("10/5/1995");
  // The second section is refused, NextSection passes that 0 on, and the report stops before Cem
  // Yapı is asked for.
  kittest::ExpectRefusals(kittest::RunsOf("noteaging", co, o), {{2, {1, 0}, {kAkin, kBora + " refused"}}});
}

TEST(Noteaging, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  kittest::ExpectNothingListed("noteaging", blank);

  kittest::ExpectEachFileNeeded("noteaging", {"CSBO"});
}

// The dialog, driven as a user would.
using kittest::Set;
using kittest::Press;
using kittest::Show;

// googletest builds a new fixture object for each TEST_F, so settings stored through one test's
// company object don't carry over to the next test's.
class NoteagingDialog : public kittest::DialogTest {
 protected:
  NoteagingDialog() : DialogTest("noteaging", kFixture) {}
};

TEST_F(NoteagingDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  std::string shown;
  ASSERT_EQ(Run({Show(), Press(IDOK)}, &shown), 0);
  EXPECT_NE(shown.find("1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1007\tedit\t\t\tlimit=14\tenabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1001\tedit\t\t\tlimit=39\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1016\tbutton\t?\t?\t\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1003\tedit\t\t\tlimit=9\tenabled"), std::string::npos) << shown;
  // The keys come in the order of the parameter table. Counted from 0, "OzelKod1" and "OzelKod2"
  // are entries 7 and 8, the indices at which the report turns capitals off; a changed order must
  // be followed there.
  EXPECT_EQ(ini(), "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
                   "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST_F(NoteagingDialog, RangeTextsShowInCapitalsAndOkWritesTextsAsTyped) {
  co.Ini("noteaging", "[Parametre]\nBasKod=abc\nBitUnvan=zeytin\nOzelKod1=a*\n");
  std::string shown;
  ASSERT_EQ(Run({Show(), Set(IDC_RANGE_CODE_TO, "xyz"), Set(IDC_RANGE_SPECIAL2, "b?"), Press(IDOK)}, &shown), 0);
  EXPECT_NE(shown.find("1007\tedit\t\tABC\t"), std::string::npos) << shown;
  // The shown text is UTF-8, where İ is C4 B0, while the INI file holds it as the single byte DD.
  EXPECT_NE(shown.find("1002\tedit\t\tZEYT\xC4\xB0N\t"), std::string::npos) << shown;  // i to İ
  EXPECT_NE(shown.find("1003\tedit\t\ta*\t"), std::string::npos) << shown;           // a pattern as stored
  // Keys already in the file keep their places and its bare line feeds; the missing ones follow in
  // table order. "abc" comes back as "ABC" because the edit held the capitals when OK was pressed,
  // whereas the typed "xyz" stays as it is.
  EXPECT_EQ(ini(), "[Parametre]\nBasKod=ABC\nBitUnvan=ZEYT\xDDN\nOzelKod1=a*\nKodaGore=1\nBitKod=xyz\n"
                   "BasUnvan=\nKodHaric=0\nUnvanHaric=0\nOzelKod2=b?\nOzel1Haric=0\nOzel2Haric=0\n");
}

TEST_F(NoteagingDialog, SearchFillsTheCodeAndTitleOfItsRow) {
  // 1014 searches by code from the code-to edit: the first code at or after "2".
  ASSERT_EQ(Run({Set(IDC_RANGE_CODE_TO, "2"), Press(IDC_SEARCH_CODE_TO), Press(IDOK)}), 0);
  std::string text = ini();
  // The line end is part of the search text, so a longer value starting with 200 would not pass.
  EXPECT_NE(text.find("BitKod=200\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BitUnvan=Bora Tic\r\n"), std::string::npos) << text;
  // The search fills its own row only; the lower bound stays empty.
  EXPECT_NE(text.find("BasKod=\r\n"), std::string::npos) << text;
}

TEST_F(NoteagingDialog, TitleOrderEnablesTheTitleRow) {
  std::string shown;
  // The radio is pressed before Show, so the captured state is the one after the switch to title
  // order.
  ASSERT_EQ(Run({Press(IDC_RANGE_BY_TITLE), Show(), Press(IDCANCEL)}, &shown), 0);
  EXPECT_NE(shown.find("1007\tedit\t\t\tlimit=14\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1013\tbutton\t?\t?\t\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1001\tedit\t\t\tlimit=39\tenabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1015\tbutton\t?\t?\t\tenabled"), std::string::npos) << shown;
  // No settings were stored beforehand, so a readable file here could only come from the dialog
  // run.
  EXPECT_FALSE(std::ifstream(co.profile() + "/noteaging.INI").good());  // Cancel writes nothing
}
