// glslip through the real report host on a small company: seven journal
// slips of February to April 1995 over the blank chart and a few
// sub-accounts (102.01 and 102.02 with special code B1/B2, 120.01 and
// 120.01.001 with M1, 391.01, 600.01, and the level-4 account
// 120.01.001.0001.X); one slip has no lines.
#include <gtest/gtest.h>

#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "glslip_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/slips.json";

std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glslip"); }

using Lines = std::vector<std::string>;

// The sections of each slip: its head, its lines debit first, by full code,
// by amount, and its totals.
const Lines& Slip(const std::string& key) {
  static const std::map<std::string, Lines> slips = {
      {"S6",
       {"Başlık[d:28/2/1995|t:Kapanış|m:1|t:Şubat kapanış]", "Kayıt[t:100|t:Kasa|t:Sayım|m:7]",
        "KKayıt[t:120.01|t:Ahmet Yılmaz|t:Devir|m:7]", "Toplam[m:7|m:7]"}},
      {"S1",
       {"Başlık[d:1/3/1995|t:Tahsil|m:1|t:Peşin satış]", "Kayıt[t:100|t:Kasa|t:Tahsilat|m:118]",
        "KKayıt[t:391.01|t:KDV %18|t:KDV|m:18]", "KKayıt[t:600.01|t:Mal Satışları|t:Satış|m:100]",
        "Toplam[m:118|m:118]"}},
      {"S2",
       {"Başlık[d:10/3/1995|t:Mahsup|m:4000000000|t:Banka virmanı]", "Kayıt[t:102.01|t:Ziraat Bankası|t:Ziraat|m:300]",
        "Kayıt[t:102.02|t:İş Bankası|t:İş|m:200]", "KKayıt[t:120.01|t:Ahmet Yılmaz|t:Ahmet|m:500]",
        "Toplam[m:500|m:500]"}},
      {"S3", {"Başlık[d:15/3/1995|t:Tediye|m:1|t:Boş fiş]", "Toplam[m:0|m:0]"}},
      {"S8",
       {"Başlık[d:20/3/1995|t:Tahsil|m:2|t:Derin hesap]", "Kayıt[t:120.01.001.0001.X|t:Derin Alt|t:Derin|m:9]",
        "KKayıt[t:120.01.001.0001.X|t:Derin Alt|t:Ters|m:9]", "Toplam[m:9|m:9]"}},
      {"S4",
       {"Başlık[d:31/3/1995|t:Mahsup|m:2|t:Ay sonu]", "Kayıt[t:120|t:Alıcılar|t:Doğrudan|m:10]",
        "Kayıt[t:120.01.001|t:Ahmet Şube|t:Fatura 2|m:25]", "Kayıt[t:120.01.001|t:Ahmet Şube|t:Fatura 1|m:40]",
        "KKayıt[t:102.01|t:Ziraat Bankası|t:Havale|m:75]", "Toplam[m:75|m:75]"}},
      {"S5",
       {"Başlık[d:5/4/1995|t:Açılış|m:1|t:Nisan açılış]", "Kayıt[t:100|t:Kasa|t:Açılış kasa|m:50]",
        "KKayıt[t:102.01|t:Ziraat Bankası|t:Açılış banka|m:50]", "Toplam[m:50|m:50]"}},
  };
  return slips.at(key);
}

Lines Slips(std::initializer_list<const char*> keys) { return kittest::Picks(Slip, keys); }

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glslip", co, ini, o);
}

}  // namespace

// Which slips each parameter set lists, and the running totals of the
// lines sent.
TEST(Glslip, SelectsSlipsByTheirDatesTypesAndTheAccountsOfEveryLine) {
  const std::vector<kittest::Listing> cases = {
      {"defaults: every slip by date, by type within a day", "",
       Slips({"S6", "S1", "S2", "S3", "S8", "S4", "S5"}), kittest::PageOneTotals("759")},
      {"the end date is not in the window", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Slips({"S1", "S2", "S3", "S8"}), kittest::PageOneTotals("627")},
      {"outside the window: before it, then from the end date on",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Slips({"S6", "S4", "S5"}),
       kittest::PageOneTotals("132")},
      {"a code range: one line outside drops its slip; a slip without lines passes",
       "BasKod=100\nBitKod=120.99\n", Slips({"S6", "S2", "S3", "S8", "S4", "S5"}), kittest::PageOneTotals("641")},
      {"the code range excluded", "BasKod=100\nBitKod=120.99\nKodHaric=1\n", Slips({"S3"}),
       kittest::PageOneTotals("0")},
      {"a level not ticked; level 4 always passes", "Seviye1=0\n", Slips({"S3", "S8"}), kittest::PageOneTotals("9")},
      {"no level ticked at all", "Seviye0=0\nSeviye1=0\nSeviye2=0\nSeviye3=0\nSeviye4=0\n", Slips({"S3", "S8"}),
       kittest::PageOneTotals("9")},
      {"a special code excluded", "OzelKod1=b*\nOzel1Haric=1\n", Slips({"S6", "S1", "S3", "S8"}),
       kittest::PageOneTotals("134")},
      {"slip types", "Fis3=0\n", Slips({"S6", "S1", "S3", "S8", "S5"}), kittest::PageOneTotals("184")},
      {"a slip pattern", "FisOzelKodu=A*\n", Slips({"S1", "S4", "S5"}), kittest::PageOneTotals("243")},
      {"Hareketsiz is stored and selects nothing", "Hareketsiz=0\n",
       Slips({"S6", "S1", "S2", "S3", "S8", "S4", "S5"}), kittest::PageOneTotals("759")},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// Every call sends one section; a refused one ends the report and adds
// nothing to the totals.
TEST(Glslip, CallsAndRefusals) {
  kittest::Company co(kFixture);
  auto r = RunWith(co, "BasTarih=10/3/1995\nBitTarih=16/3/1995\n");
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sections(r), Slips({"S2", "S3"}));

  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {Slip("S6")[0] + " refused"}, "[i:1|m:0|m:0]"},
      {2, {1, 0}, {Slip("S6")[0], Slip("S6")[1] + " refused"}, "[i:1|m:0|m:0]"},
      {3, {1, 1, 0}, {Slip("S6")[0], Slip("S6")[1], Slip("S6")[2] + " refused"}, "[i:1|m:7|m:0]"},
      {4, {1, 1, 1, 0}, {Slip("S6")[0], Slip("S6")[1], Slip("S6")[2], Slip("S6")[3] + " refused"}, "[i:1|m:7|m:7]"},
  });
}

TEST(Glslip, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("glslip", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0]");
  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("glslip", blank, o);
  EXPECT_EQ(kittest::Rows(r), Lines{"Hesap Kodu\tHesap Adı\tAçıklama\tBorç\tAlacak"});
}

// The slip row, a row per line with the slip's running totals after it,
// and a closing row with the report's running totals; the closing row of a
// slip without lines has empty name and description cells.
TEST(Glslip, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "BasTarih=10/3/1995\nBitTarih=16/3/1995\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  "Hesap Kodu\tHesap Adı\tAçıklama\tBorç\tAlacak",
                                  "=DATE(1995,3,10)\tMahsup\t4000000000\tBanka virmanı\t",
                                  "102.01\tZiraat Bankası\tZiraat\t300\t0",
                                  "102.02\tİş Bankası\tİş\t500\t0",
                                  "120.01\tAhmet Yılmaz\tAhmet\t500\t500",
                                  "\tAhmet Yılmaz\tAhmet\t500\t500",
                                  "=DATE(1995,3,15)\tTediye\t1\tBoş fiş\t",
                                  "\t\t\t500\t500",
                              }));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectSheetRefusals(
      [&](const kittest::Options& so) { return RunWith(co, "BasTarih=10/3/1995\nBitTarih=16/3/1995\n", so); },
      {{3, 2}});
}

TEST(GlslipDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("glslip", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tenabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=20\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=10\tenabled"},
      {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
      {1023, "1023\tlistbox\t\tAna Hesap;Muavin Hesap;Alt Hesap;Diğerleri\t0,1,2,3\tenabled"},
  });
  // Seviye4 is read by the report and never written.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\n"
            "Ozel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\nFisOzelKodu=\r\n"
            "FisHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nSeviye0=1\r\nSeviye1=1\r\n"
            "Seviye2=1\r\nSeviye3=1\r\nHareketsiz=1\r\n");
}

// The level list as flags; the "?" beside the code-from edit fills the code
// and the title of its row; codes, special codes and the slip pattern go
// into capitals, the titles stay as the search gave them.
TEST(GlslipDialog, SelectionsSearchAndTexts) {
  kittest::Company co(kFixture);
  co.Ini("glslip", "[Parametre]\nSeviye4=0\nBitUnvan=Alıcılar\n");
  auto d = kittest::Dialog("glslip", co,
                           {kittest::Select(IDC_LEVELS, {0, 2}), kittest::Select(IDC_SLIP_TYPES, {1, 3}), kittest::Set(IDC_CODE_FROM, "10"),
                            kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Set(IDC_CODE_TO, "120.01"), kittest::Set(IDC_SPECIAL2, "m*"),
                            kittest::Check(IDC_EXCLUDE_SPECIAL2, true), kittest::Set(IDC_SLIP_PATTERN, "a?"), kittest::Press(IDC_LISTED),
                            kittest::Set(IDC_DATE_TO, "31/12/1995"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = Ini(co);  // the line ends of the file as it was
  std::erase(ini, '\r');
  for (const char* key : {"Seviye0=1", "Seviye1=0", "Seviye2=1", "Seviye3=0", "Seviye4=0", "Fis0=0", "Fis1=1",
                          "Fis2=0", "Fis3=1", "Fis4=0", "Fis5=1", "BasKod=100", "BasUnvan=Kasa", "BitKod=120.01",
                          "BitUnvan=Alıcılar", "OzelKod2=M*", "Ozel2Haric=1", "FisOzelKodu=A?", "Hareketsiz=0",
                          "BitTarih=31/12/1995"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}
