// acctprotest through the real report host on a small company.
#include <gtest/gtest.h>

#include <map>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "acctprotest_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/instruments.json";

// The "Kayıt" line of each listed account, by code: protested notes, then
// dishonoured cheques.
std::string Line(const std::string& code) {
  static const std::map<std::string, std::string> lines = {
      // Cheque 1 (status 4 after 1, 2) counts; cheque 2 went on to 5; note 3
      // counts; 999 came in on a slip of cheques given.
      {"100", "Kayıt[t:100|t:Akın Ticaret|m:750.5|m:1000]"},
      // Two notes; 444 came in on a slip of notes given.
      {"300", "Kayıt[t:300|t:Can Tekstil|m:500|m:0]"},
      // 50 counts; 25 went on to 9; 60 came in on a slip to the bank.
      {"400", "Kayıt[t:400|t:Demir Yapı|m:0|m:50]"}};
  return lines.at(code);
}

const kittest::PicksOf Lines{Line};

}  // namespace

// 200 holds only instruments in the portfolio or with no status, 500 no slip.
TEST(Acctprotest, TotalsTheDishonouredInstrumentsPerAccount) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
    std::vector<int> results;
    std::string footer;
  } cases[] = {
      {"every card", "", Lines({"100", "300", "400"}), {1, 1, 1, 0}, "[i:1|m:1250.5|m:1050]"},
      {"special code excluded", "OzelKod1=X\nOzel1Haric=1\n", Lines({"100", "300"}), {1, 1, 0}, "[i:1|m:1250.5|m:1000]"},
      {"code range", "BasKod=200\nBitKod=300\n", Lines({"300"}), {1, 0}, "[i:1|m:500|m:0]"},
      {"no account qualifies", "BasKod=200\nBitKod=200\n", {}, {0}, "[i:1|m:0|m:0]"},
      {"title order", "KodaGore=0\nBasUnvan=c\n", Lines({"300", "400"}), {1, 1, 0}, "[i:1|m:500|m:50]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctprotest", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctprotest", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Acctprotest, TotalsCountOnlyPrintedLines) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals(kittest::RunsOf("acctprotest", co),
                          {{2, {1, 0}, {Line("100"), Line("300") + " refused"}, "[i:1|m:750.5|m:1000]"}});
}

TEST(Acctprotest, SpreadsheetRowsPutTheChequesFirst) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("acctprotest", co, o, 4);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{"Cari Kod\tCari Ünvan\tKarşılıksız Çekler\tProtestolu Senetler",
                                                        "100\tAkın Ticaret\t1000\t750.5",
                                                        "300\tCan Tekstil\t0\t500",
                                                        "400\tDemir Yapı\t50\t0"}));

  kittest::ExpectSheetRefusals(kittest::RunsOf("acctprotest", co), {{1, 0}});  // the title row
}

TEST(Acctprotest, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  kittest::ExpectNothingListed("acctprotest", blank);

  kittest::ExpectEachFileNeeded("acctprotest", {"CKRT", "CSBO", "CSHA"});
}

// The dialog, driven as a user would.
TEST(AcctprotestDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctprotest", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1004), "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1003), "1003\tedit\t\t\tlimit=9\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1013), "1013\tbutton\t?\t?\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1016), "1016\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::IniBytes(co, "acctprotest"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST(AcctprotestDialog, TextsInCapitalsAndSearchesFillTheirRow) {
  kittest::Company co(kFixture);
  co.Ini("acctprotest", "[Parametre]\nKodaGore=0\nOzelKod2=y\n");
  // Title order from the file: 1015 searches by title from the title-from
  // edit; back in code order, 1014 by code from the code-to edit.
  auto d = kittest::Dialog("acctprotest", co,
                           {kittest::Set(IDC_RANGE_TITLE_FROM, "b"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Press(IDC_RANGE_BY_CODE),
                            kittest::Set(IDC_RANGE_CODE_TO, "45"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Check(IDC_RANGE_EXCLUDE_CODE, true),
                            kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniBytes(co, "acctprotest");
  for (const char* line : {"KodaGore=1\n", "BasKod=200\n", "BasUnvan=BORA GIDA\n", "BitKod=500\n",
                           "BitUnvan=ECE K\xDDMYA\n", "KodHaric=1\n", "OzelKod2=Y\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}
