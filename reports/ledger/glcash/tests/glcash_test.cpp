// glcash through the real report host on the blank chart with one account
// below 100 Kasa, 100.ŞB "Şube Kasası". The lines of 100 Kasa, in date
// order:
//   2/1   debit 1000  slip 4, Açılış, no special code
//   1/3   debit 118   slip 1, Tahsil, A1
//   10/3  credit 40   slip 2, Tediye, B1
//   20/3  credit 9    slip 99, which is not there
//   31/3  debit 25    slip 3, Mahsup, A2, number 4000000000
//   5/4   credit 60   slip 5, Kapanış, A3
// 100.ŞB has a debit of 5 in slip 1; 102 a debit of 40 in slip 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "glcash_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/cash.json";

using Lines = std::vector<std::string>;

// The section of each line of 100 Kasa: the slip's date, description and
// number, and the line's amount, on the side of the line.
const std::string& Line(const std::string& key) {
  static const std::map<std::string, std::string> lines = {
      {"2/1", "Kayıt[d:2/1/1995|t:Açılış|m:1|m:1000]"},
      {"1/3", "Kayıt[d:1/3/1995|t:Peşin satış|m:1|m:118]"},
      {"10/3", "KKayıt[d:10/3/1995|t:Kira ödemesi|m:2|m:40]"},
      {"20/3", "KKayıt[d:20/3/1995|t:|m:0|m:9]"},
      {"31/3", "Kayıt[d:31/3/1995|t:Ay sonu|m:4000000000|m:25]"},
      {"5/4", "KKayıt[d:5/4/1995|t:Nisan|m:1|m:60]"},
  };
  return lines.at(key);
}

Lines Of(std::initializer_list<const char*> keys) { return kittest::Picks(Line, keys); }

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, const std::string& winIni,
                        kittest::Options o = {}) {
  co.Ini("WIN", winIni);
  return kittest::RunParametre("glcash", co, ini, o);
}

}  // namespace

// Which lines each setting lists, and the footer's running totals.
TEST(Glcash, TheCashAccountAndItsLines) {
  struct Case {
    const char* what;
    const char* ini;
    const char* winIni;
    Lines lines;
    const char* footer;
  } cases[] = {
      {"no key in WIN.INI: the account 100; a line without its slip shows its own date",
       "", "[Muhasebe]\nBaşka=1\n", Of({"2/1", "1/3", "10/3", "20/3", "31/3", "5/4"}), "[i:1|m:1143|m:109]"},
      {"the code from WIN.INI in capitals", "", "[Muhasebe]\nŞubeKasa=100.şb\n",
       {"Kayıt[d:1/3/1995|t:Peşin satış|m:1|m:5]"}, "[i:1|m:5|m:0]"},
      {"a code that is only the start of a full code matches nothing", "", "[Muhasebe]\nŞubeKasa=10\n", {},
       "[i:1|m:0|m:0]"},
      {"the end date is in the window", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n", "",
       Of({"1/3", "10/3", "20/3", "31/3"}), "[i:1|m:143|m:49]"},
      {"outside the window: before it and after it", "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", "",
       Of({"2/1", "5/4"}), "[i:1|m:1000|m:60]"},
      {"a slip pattern; the line without a slip has no special code", "FisOzelKod=a*\n", "",
       Of({"1/3", "31/3", "5/4"}), "[i:1|m:143|m:60]"},
      {"the pattern excluded", "FisOzelKod=a*\nFisOzelKodHaric=1\n", "", Of({"2/1", "10/3", "20/3"}),
       "[i:1|m:1000|m:49]"},
      {"slip types: the line without a slip counts as type 0", "Fis0=0\n", "", Of({"1/3", "10/3", "31/3", "5/4"}),
       "[i:1|m:143|m:100]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = RunWith(co, c.ini, c.winIni);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{c.footer});
  }
}

// A refused line ends the report and is not in the totals.
TEST(Glcash, Refusals) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", "", o); }, {
      {1, {0}, {}, "[i:1|m:0|m:0]"},
      {2, {1, 0}, {}, "[i:1|m:1000|m:0]"},
      {3, {1, 1, 0}, {}, "[i:1|m:1118|m:0]"},
  });
}

TEST(Glcash, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("glcash", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0]");
}

// The four titles twice; a debit line fills the first half of its row, a
// credit line the second.
TEST(Glcash, SpreadsheetRows) {
  const std::string title = "Tarih\tAçıklama\tFiş Numarası\tTutar\tTarih\tAçıklama\tFiş Numarası\tTutar";
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "BasTarih=1/3/1995\nBitTarih=20/3/1995\n", "", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  title,
                                  "=DATE(1995,3,1)\tPeşin satış\t1\t118\t\t\t\t",
                                  "\t\t\t\t=DATE(1995,3,10)\tKira ödemesi\t2\t40",
                                  "\t\t\t\t=DATE(1995,3,20)\t\t0\t9",
                              }));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // No cash account: the title row only.
  r = RunWith(co, "", "[Muhasebe]\nŞubeKasa=999\n", o);
  EXPECT_EQ(kittest::Rows(r), Lines{title});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  o.refuse = 2;
  r = RunWith(co, "", "", o);
  EXPECT_EQ(kittest::Rows(r), Lines{title});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(GlcashDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("glcash", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1000, "1000\tedit\t\t\tlimit=20\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=20\tenabled"},
      {1004, "1004\tedit\t\t\tlimit=14\tenabled"},
      {1002, "1002\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  EXPECT_EQ(kittest::IniText(co, "glcash"),
            "[Parametre]\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKod=\r\nTarihHaric=0\r\nFisOzelKodHaric=0\r\n"
            "Fis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n");
  // The cash account is kept in WIN.INI outside the dialog.
  EXPECT_FALSE(std::filesystem::exists(co.profile() + "/WIN.INI"));
}

// The stored pattern is shown in capitals and written as typed; the list
// as flags.
TEST(GlcashDialog, ThePatternAndTheList) {
  kittest::Company co(kFixture);
  co.Ini("glcash", "[Parametre]\nFisOzelKod=a*\n");
  auto d = kittest::Dialog("glcash", co,
                           {kittest::Show(), kittest::Set(IDC_SLIP_PATTERN, "b?"), kittest::Check(IDC_EXCLUDE_SLIP_PATTERN, true),
                            kittest::Select(IDC_SLIP_TYPES, {2}), kittest::Set(IDC_DATE_TO, "31/3/1995"), kittest::Check(IDC_EXCLUDE_DATES, true),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1004), "1004\tedit\t\tA*\tlimit=14\tenabled");
  std::string ini = kittest::IniText(co, "glcash");
  std::erase(ini, '\r');  // the line ends of the file as it was
  for (const char* key : {"FisOzelKod=b?", "FisOzelKodHaric=1", "BitTarih=31/3/1995", "TarihHaric=1", "Fis0=0",
                          "Fis1=0", "Fis2=1", "Fis3=0", "Fis4=0", "Fis5=1"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}
