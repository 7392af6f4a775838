// acctcredit through the real report host on a small company.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "testfiles.h"
#include "win16.h"
#include "acctcredit_ids.h"

namespace {

// The tests run the module on a company built from these cards and their stored totals, then
// compare the sections, footers, sheet rows or INI with texts worked out by hand. Line gives the
// expected section of a card, and the footers are the sums of those sections, so a changed amount
// in the fixture has to be followed through both. The dialog tests use the same cards for their
// searches.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/limits.json";

// The "Kayit" line of each listed card of the fixture, by code:
// limit, balance (debit - credit), excess (balance - limit).
std::string Line(const std::string& code) {
  // Only the four cards above their limit have an entry; at() throws for another code, so a test
  // cannot expect an unlisted card by mistake.
  static const std::map<std::string, std::string> lines = {
      {"100", "Kayit[t:100|t:Ankara Ltd|m:500|m:600|m:100]"},             // 1000 - 400 above 500
      {"130", "Kayit[t:130|t:Çorum Cam|m:0|m:250.5|m:250.5]"},            // a zero limit: excess = balance
      {"140", "Kayit[t:140|t:Düzce Orman|m:1000|m:4000|m:3000]"},
      {"160", "Kayit[t:160|t:Fethiye Tur|m:200|m:400.25|m:200.25]"}};
  return lines.at(code);
}

// Turns a list of codes into the list of their section texts, in the order given.
const kittest::PicksOf Lines{Line};

}  // namespace

// Which accounts are above their limit. Not listed: 110 (balance 600 equal to
// its limit), 120 (a credit balance), 150 (no totals), 170 (debit = credit).
TEST(Acctcredit, ListsTheAccountsAboveTheirLimit) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
    // Balance total, excess total, page number. For every card: 600 + 250.5 + 4000 + 400.25 =
    // 5250.75 and 100 + 250.5 + 3000 + 200.25 = 3550.75. A run that lists nothing still sends its
    // footer, with zeros.
    std::string footer;
  } cases[] = {
      {"every card", "", Lines({"100", "130", "140", "160"}), "[m:5250.75|m:3550.75|i:1]"},
      {"special code excluded", "OzelKod1=x\nOzel1Haric=1\n", Lines({"100", "130", "160"}), "[m:1250.75|m:550.75|i:1]"},
      {"code range", "BasKod=110\nBitKod=140\n", Lines({"130", "140"}), "[m:4250.5|m:3250.5|i:1]"},
      {"excluded code range", "BasKod=110\nBitKod=140\nKodHaric=1\n", Lines({"100", "160"}), "[m:1000.25|m:300.25|i:1]"},
      {"nothing above its limit", "BasKod=110\nBitKod=120\n", {}, "[m:0|m:0|i:1]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctcredit", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctcredit", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    // Compared as a list of one, so a second page would fail the case as well as a wrong total.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Acctcredit, TotalsCountOnlyPrintedLines) {
  kittest::Company co(kFixture);
  // NextSection adds to the totals only after Send has succeeded. Card 130 is refused, so the
  // footer stays at the 600 and 100 of card 100; adding first would give 850.5 and 350.5.
  kittest::ExpectRefusals(kittest::RunsOf("acctcredit", co),
                          {{2, {1, 0}, {Line("100"), Line("130") + " refused"}, "[m:600|m:100|i:1]"}});
}

// Each page's footer shows the totals of the lines printed up to its end.
TEST(Acctcredit, FooterTotalsSoFar) {
  std::string cards, totals;
  // Seventy cards that are all alike, enough for a second page: a total of 10 against a limit of 4
  // makes each line add 10 to the balances and 6 to the excesses. The codes K101 to K170 have one
  // length.
  for (int i = 1; i <= 70; ++i) {
    cards += testfiles::Cat(i > 1 ? "," : "", "{\"id\": ", i, ", \"code\": \"K", 100 + i, "\", \"creditLimit\": \"4\"}");
    totals += testfiles::Cat(i > 1 ? "," : "", "\"", i, "\": {\"11\": \"10\"}");
  }
  kittest::Company co("{\"CKRT\": [" + cards + "], \"cards\": {\"PARTYCARD\": {" + totals + "}}}");
  auto r = kittest::Run("acctcredit", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // The lines printed before each footer, from the trace.
  std::vector<std::string> expected;
  int printed = 0;
  // The trace is read in order and the count is not reset at a page end, so each footer is
  // expected to carry the running totals. Taking the count from the trace leaves the place of the
  // page break out of the test.
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j["export"] == "OUTPUTSECTION") printed += int(j["sections"].size());
    // The size before the push is the number of footers seen so far, so one more is the page
    // number.
    if (j["export"] == "OUTPUTFOOTER")
      expected.push_back("[m:" + std::to_string(printed * 10) + "|m:" + std::to_string(printed * 6) + "|i:" +
                         std::to_string(expected.size() + 1) + "]");
  }
  // With a single page the running totals would not be tested, so the count of pages is fixed
  // here; the last footer is then checked against 70 × 10 = 700 and 70 × 6 = 420, free of the
  // loop's own arithmetic.
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected.back(), "[m:700|m:420|i:2]");
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), expected);
}

TEST(Acctcredit, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("acctcredit", co, o, 5);
  // The same values as the lines, and no total row.
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{"Cari Kodu\tCari Ünvanı\tKredi\tBakiye\tFark",
                                                        "100\tAnkara Ltd\t500\t600\t100",
                                                        "130\tÇorum Cam\t0\t250.5\t250.5",
                                                        "140\tDüzce Orman\t1000\t4000\t3000",
                                                        "160\tFethiye Tur\t200\t400.25\t200.25"}));

  // The title row counts as the first row, so the third is card 130.
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctcredit", co), {{3, 2}});
}

TEST(Acctcredit, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("acctcredit", blank);
  // Start sets both totals to zero, and the footer is sent though no section was.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[m:0|m:0|i:1]"});

  // Every one of the six files must open, though only the cards are read.
  kittest::ExpectEachFileNeeded("acctcredit", {"CKRT", "CHAR", "CSBO", "CSHA", "SFIS", "SHAR"});
}

// The dialog, driven as a user would.
TEST(AcctcreditDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctcredit", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1005), "1005\tautoradio\tÜnvana Göre\tÜnvana Göre\t0\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1027), "1027\tbutton\t?\t?\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1028), "1028\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1002), "1002\tedit\t\t\tlimit=39\tdisabled");
  // The keys of the card range and nothing else: this module adds no parameter of its own.
  EXPECT_EQ(kittest::IniBytes(co, "acctcredit"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST(AcctcreditDialog, TextsInCapitalsAndSearchesFillTheirRow) {
  kittest::Company co(kFixture);
  // 1026 searches by code from the code-from edit; 1029 by title from the
  // title-to edit (title order first, so that the title edits are enabled).
  auto d = kittest::Dialog("acctcredit", co,
                           {kittest::Set(IDC_RANGE_SPECIAL1, "x*"), kittest::Set(IDC_RANGE_CODE_FROM, "12"), kittest::Press(IDC_SEARCH_CODE_FROM),
                            kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_TO, "f"), kittest::Press(IDC_SEARCH_TITLE_TO),
                            kittest::Check(IDC_RANGE_EXCLUDE_TITLE, true), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniBytes(co, "acctcredit");
  // "12" finds card 120, which the report itself does not list: the search looks through the cards
  // without the limit test. "f" finds 160 by title and fills its code too, although the code edits
  // are disabled in title order.
  for (const char* line : {"KodaGore=0\r\n", "BasKod=120\r\n", "BasUnvan=CEYHAN UN\r\n", "BitKod=160\r\n",
                           "BitUnvan=FETH\xDDYE TUR\r\n", "UnvanHaric=1\r\n", "OzelKod1=X*\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST(AcctcreditDialog, ACancelledSearchAndCancelChangeNothing) {
  kittest::Company co(kFixture);
  co.Ini("acctcredit", "[Parametre]\nBasKod=100\n");
  // Set before the dialog runs, so that the search ends as if the user had cancelled it.
  setenv("CARDS_SEARCH", "cancel", 1);
  auto d = kittest::Dialog("acctcredit", co, {kittest::Set(IDC_RANGE_CODE_TO, "1"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Show(),
                                              kittest::Press(IDCANCEL)});
  // Cleared before the first ASSERT, which returns on failure and would leave the variable set for
  // later tests in the same process.
  unsetenv("CARDS_SEARCH");
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The typed "1" is still there: a cancelled search leaves the edit as it was.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1008), "1008\tedit\t\t1\tlimit=14\tenabled");
  EXPECT_EQ(kittest::IniBytes(co, "acctcredit"), "[Parametre]\nBasKod=100\n");
}
