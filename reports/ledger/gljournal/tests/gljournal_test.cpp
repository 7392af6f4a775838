// gljournal through the real report host on a small company: six journal
// slips of February to April 1995 over the blank chart and a few
// sub-accounts (102.01, 102.02, 120.01, 391.01, 600.01); the slip of 15/3
// has no lines.
#include <gtest/gtest.h>

#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "gljournal_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/journal.json";

std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "gljournal"); }

using Lines = std::vector<std::string>;

// The head of each slip with its journal number, then its lines debit
// first, by full code, by amount.
Lines Slip(const std::string& key, int number) {
  static const std::map<std::string, std::pair<std::string, Lines>> slips = {
      {"S6", {"d:28/2/1995|t:Şubat kapanış",
              {"Kayıt[t:100|t:Kasa|t:Sayım|m:7]", "KKayıt[t:120.01|t:Ahmet Yılmaz|t:Devir|m:7]"}}},
      {"S1", {"d:1/3/1995|t:Peşin satış",
              {"Kayıt[t:100|t:Kasa|t:Tahsilat|m:118]", "KKayıt[t:391.01|t:KDV %18|t:KDV|m:18]",
               "KKayıt[t:600.01|t:Mal Satışları|t:Satış|m:100]"}}},
      {"S2", {"d:10/3/1995|t:Banka virmanı",
              {"Kayıt[t:102.01|t:Ziraat Bankası|t:Ziraat|m:300]", "Kayıt[t:102.02|t:İş Bankası|t:İş|m:200]",
               "KKayıt[t:120.01|t:Ahmet Yılmaz|t:Ahmet|m:500]"}}},
      {"S3", {"d:15/3/1995|t:Boş fiş", {}}},
      {"S4", {"d:31/3/1995|t:Ay sonu",
              {"Kayıt[t:120|t:Alıcılar|t:Doğrudan|m:10]", "Kayıt[t:120.01|t:Ahmet Yılmaz|t:Fatura 2|m:25]",
               "Kayıt[t:120.01|t:Ahmet Yılmaz|t:Fatura 1|m:40]", "KKayıt[t:102.01|t:Ziraat Bankası|t:Havale|m:75]"}}},
      {"S5", {"d:5/4/1995|t:Nisan açılış",
              {"Kayıt[t:100|t:Kasa|t:Açılış kasa|m:50]", "KKayıt[t:102.01|t:Ziraat Bankası|t:Açılış banka|m:50]"}}},
  };
  const auto& s = slips.at(key);
  Lines out{"Başlık[m:" + std::to_string(number) + "|" + s.first + "]"};
  out.insert(out.end(), s.second.begin(), s.second.end());
  return out;
}

// The slips in order, numbered from `first`.
Lines Slips(int first, std::initializer_list<const char*> keys) {
  Lines out;
  for (const char* k : keys) {
    Lines s = Slip(k, first++);
    out.insert(out.end(), s.begin(), s.end());
  }
  return out;
}

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("gljournal", co, ini, o);
}

}  // namespace

// Which slips each parameter set lists, the journal numbers they take and
// the running totals of the lines sent.
TEST(Gljournal, NumbersTheSlipsOfTheWindowThatPassTheSlipFilters) {
  const std::vector<kittest::Listing> cases = {
      {"defaults: every slip by date, numbered from 1", "", Slips(1, {"S6", "S1", "S2", "S3", "S4", "S5"}),
       kittest::PageOneTotals("750")},
      {"a first number; the end date is in the window", "YevmiyeNo=100\nBasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Slips(100, {"S1", "S2", "S3", "S4"}), kittest::PageOneTotals("693")},
      {"outside the window: a slip dated on the end date is inside it",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Slips(1, {"S6", "S5"}), kittest::PageOneTotals("57")},
      {"a rejected slip takes no number", "Fis3=0\n", Slips(1, {"S6", "S1", "S3", "S5"}),
       kittest::PageOneTotals("175")},
      {"the slip pattern is compared in capitals", "FisOzelKod=a*\n", Slips(1, {"S1", "S4", "S5"}),
       kittest::PageOneTotals("243")},
      {"the slip pattern excluded", "FisOzelKod=A*\nFisOzelKodHaric=1\n", Slips(1, {"S6", "S2", "S3"}),
       kittest::PageOneTotals("507")},
      {"an empty first number starts at 1", "YevmiyeNo=\nBasTarih=10/3/1995\nBitTarih=10/3/1995\n",
       Slips(1, {"S2"}), kittest::PageOneTotals("500")},
      {"large numbers", "YevmiyeNo=999999999\nBasTarih=10/3/1995\nBitTarih=15/3/1995\n",
       Slips(999999999, {"S2", "S3"}), kittest::PageOneTotals("500")},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

TEST(Gljournal, AFirstNumberThatIsNoNumberFailsTheStart) {
  kittest::Company co(kFixture);
  for (const char* number : {"abc", "12a", "1.2.3"}) {
    SCOPED_TRACE(number);
    auto r = RunWith(co, std::string("YevmiyeNo=") + number + "\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(kittest::Results(r, "STARTREPORT"), std::vector<int>{0});
    EXPECT_TRUE(kittest::Sections(r).empty());
  }
}

// A slip's head, its lines, one call without a section; a refused section
// ends the report and adds nothing to the totals.
TEST(Gljournal, CallsAndRefusals) {
  kittest::Company co(kFixture);
  auto r = RunWith(co, "BasTarih=10/3/1995\nBitTarih=15/3/1995\n");
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sections(r), Slips(1, {"S2", "S3"}));

  Lines s6 = Slip("S6", 1);
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {s6[0] + " refused"}, "[i:1|m:0|m:0]"},
      {2, {1, 0}, {s6[0], s6[1] + " refused"}, "[i:1|m:0|m:0]"},
      {3, {1, 1, 0}, {s6[0], s6[1], s6[2] + " refused"}, "[i:1|m:7|m:0]"},
  });
}

TEST(Gljournal, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("gljournal", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0]");
  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("gljournal", blank, o);
  EXPECT_EQ(kittest::Rows(r), Lines{"Hesap Kod\tHesap Adi\tAçıklama\tBorc\tAlacak"});
}

// A row per slip with its journal number, a row per line with the slip's
// running totals after it, and a closing row with the report's running
// totals; the closing row of a slip without lines has empty name and
// description cells.
TEST(Gljournal, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "YevmiyeNo=7\nBasTarih=1/3/1995\nBitTarih=15/3/1995\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  "Hesap Kod\tHesap Adi\tAçıklama\tBorc\tAlacak",
                                  "7\t\t=DATE(1995,3,1)\tPeşin satış\t",
                                  "100\tKasa\tTahsilat\t118\t0",
                                  "391.01\tKDV %18\tKDV\t118\t18",
                                  "600.01\tMal Satışları\tSatış\t118\t118",
                                  "\tMal Satışları\tSatış\t118\t118",
                                  "8\t\t=DATE(1995,3,10)\tBanka virmanı\t",
                                  "102.01\tZiraat Bankası\tZiraat\t300\t0",
                                  "102.02\tİş Bankası\tİş\t500\t0",
                                  "120.01\tAhmet Yılmaz\tAhmet\t500\t500",
                                  "\tAhmet Yılmaz\tAhmet\t618\t618",
                                  "9\t\t=DATE(1995,3,15)\tBoş fiş\t",
                                  "\t\t\t618\t618",
                              }));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectSheetRefusals(
      [&](const kittest::Options& so) { return RunWith(co, "BasTarih=1/3/1995\nBitTarih=15/3/1995\n", so); }, {{3, 2}});
}

TEST(GljournalDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("gljournal", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1000, "1000\tedit\t\t\tlimit=20\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=20\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=9\tenabled"},
      {1003, "1003\tedit\t\t1\tlimit=9\tenabled"},
      {1005, "1005\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1004, "1004\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKod=\r\nYevmiyeNo=1\r\nTarihHaric=0\r\n"
            "FisOzelKodHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n");
}

// The slip types as flags; the texts are written as typed, and the report
// compares the pattern in capitals: of the Tahsil and Mahsup slips of
// March, the one whose special code is not A* is listed.
TEST(GljournalDialog, SelectionsAndTextsAsTyped) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("gljournal", co,
                           {kittest::Select(IDC_SLIP_TYPES, {1, 3}), kittest::Set(IDC_SLIP_PATTERN, "a*"), kittest::Set(IDC_JOURNAL_NO, "250"),
                            kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Set(IDC_DATE_TO, "31/3/1995"), kittest::Check(IDC_EXCLUDE_SLIP_PATTERN, true),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nBasTarih=1/3/1995\r\nBitTarih=31/3/1995\r\nFisOzelKod=a*\r\nYevmiyeNo=250\r\n"
            "TarihHaric=0\r\nFisOzelKodHaric=1\r\nFis0=0\r\nFis1=1\r\nFis2=0\r\nFis3=1\r\nFis4=0\r\nFis5=1\r\n");
  d = kittest::Dialog("gljournal", co, {kittest::Show(), kittest::Press(2)});
  EXPECT_EQ(kittest::ShownLine(d.shown, 1002), "1002\tedit\t\ta*\tlimit=9\tenabled");

  auto r = kittest::Run("gljournal", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r), Slip("S2", 250));
}
