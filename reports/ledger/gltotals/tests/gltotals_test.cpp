// gltotals through the real report host on eight journal slips of February
// to April 1995: two on 1 March (an opening slip and a receipt), one
// without lines, one dated on the month's last day, one with a slip type
// outside the value set (9) and one with a line whose side is 2 (a credit).
#include <gtest/gtest.h>

#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "gltotals_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/slips.json";

using Lines = std::vector<std::string>;

// The row of each slip: date, type, number, document number, special code,
// description, the debit and the credit sums of all its lines.
const std::string& Slip(const std::string& key) {
  static const std::map<std::string, std::string> slips = {
      {"S6", "Başlık[d:28/2/1995|t:Kapanış|m:1|t:|t:B2|t:Şubat kapanış|m:7|m:7]"},
      {"S7", "Başlık[d:1/3/1995|t:Açılış|m:2|t:|t:|t:Gün açılışı|m:1|m:1]"},
      {"S1", "Başlık[d:1/3/1995|t:Tahsil|m:1|t:B-101|t:A1|t:Peşin satış|m:118|m:118]"},
      {"S2", "Başlık[d:10/3/1995|t:Mahsup|m:4000000000|t:|t:B1|t:Banka virmanı|m:500|m:500]"},
      {"S3", "Başlık[d:15/3/1995|t:Tediye|m:1|t:|t:|t:Boş fiş|m:0|m:0]"},
      {"S4", "Başlık[d:31/3/1995|t:Mahsup|m:2|t:F-7|t:A2|t:Ay sonu|m:75|m:75]"},
      {"S5", "Başlık[d:5/4/1995|t:Açılış|m:1|t:|t:A3|t:Nisan açılış|m:50|m:50]"},
  };
  return slips.at(key);
}

Lines Slips(std::initializer_list<const char*> keys) { return kittest::Picks(Slip, keys); }

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("gltotals", co, ini, o);
}

}  // namespace

// Which slips each parameter set lists, and the running totals of the
// slips sent.
TEST(Gltotals, SelectsSlipsByDateTypeAndSpecialCode) {
  const std::vector<kittest::Listing> cases = {
      {"defaults: by date, by type within a day; a type outside the set is never listed", "",
       Slips({"S6", "S7", "S1", "S2", "S3", "S4", "S5"}), kittest::PageOneTotals("751")},
      {"the end date is not in the window", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Slips({"S7", "S1", "S2", "S3"}), kittest::PageOneTotals("619")},
      {"outside the window: before it, then from the end date on",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Slips({"S6", "S4", "S5"}),
       kittest::PageOneTotals("132")},
      {"a window that ends before it begins holds nothing", "BasTarih=1/4/1995\nBitTarih=1/3/1995\n", {},
       kittest::PageOneTotals("0")},
      {"and its outside is every slip once", "BasTarih=1/4/1995\nBitTarih=1/3/1995\nTarihHaric=1\n",
       Slips({"S6", "S7", "S1", "S2", "S3", "S4", "S5"}), kittest::PageOneTotals("751")},
      {"a slip pattern", "FisOzelKodu=a*\n", Slips({"S1", "S4", "S5"}), kittest::PageOneTotals("243")},
      {"a slip pattern excluded", "FisOzelKodu=a*\nFisHaric=1\n", Slips({"S6", "S7", "S2", "S3"}),
       kittest::PageOneTotals("508")},
      {"slip types", "Fis0=0\nFis2=0\n", Slips({"S6", "S1", "S2", "S4"}), kittest::PageOneTotals("700")},
      {"the account special codes are stored and select nothing", "OzelKod1=ZZ\nOzel1Haric=0\nOzelKod2=Q*\n",
       Slips({"S6", "S7", "S1", "S2", "S3", "S4", "S5"}), kittest::PageOneTotals("751")},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// A refused slip ends the report and is not in the totals.
TEST(Gltotals, Refusals) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {}, "[i:1|m:0|m:0]"},
      {3, {1, 1, 0}, {}, "[i:1|m:8|m:8]"},
  });
}

TEST(Gltotals, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("gltotals", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0]");
}

// A title per cell, the slip type's included; a row per slip.
TEST(Gltotals, SpreadsheetRows) {
  const std::string title = "Fiş Tarihi\tFiş Türü\tFiş Numarası\tBelge No\tFiş Özel Kodu\tAçıklama\tBorç\tAlacak";
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "BasTarih=1/3/1995\nBitTarih=16/3/1995\nFis0=0\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  title,
                                  "=DATE(1995,3,1)\tTahsil\t1\tB-101\tA1\tPeşin satış\t118\t118",
                                  "=DATE(1995,3,10)\tMahsup\t4000000000\t\tB1\tBanka virmanı\t500\t500",
                                  "=DATE(1995,3,15)\tTediye\t1\t\t\tBoş fiş\t0\t0",
                              }));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectSheetRefusals([&](const kittest::Options& so) { return RunWith(co, "", so); }, {{1, 0}, {3, 2}});

  kittest::Company blank;
  o.refuse = 0;
  r = kittest::Run("gltotals", blank, o);
  EXPECT_EQ(kittest::Rows(r), Lines{title});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
}

TEST(GltotalsDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("gltotals", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1013, "1013\tedit\t\t\tlimit=20\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=20\tenabled"},
      {1016, "1016\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=10\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  EXPECT_EQ(kittest::IniText(co, "gltotals"),
            "[Parametre]\r\nOzelKod1=\r\nOzelKod2=\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKodu=\r\nTarihHaric=0\r\n"
            "Ozel1Haric=0\r\nOzel2Haric=0\r\nFisHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\n"
            "Fis5=1\r\n");
}

// The list as flags, the pattern in capitals, and the account special
// codes, which have no control, written back as they were read (in
// capitals).
TEST(GltotalsDialog, SelectionsAndTexts) {
  kittest::Company co(kFixture);
  co.Ini("gltotals", "[Parametre]\nOzelKod1=x*\nOzel2Haric=1\n");
  auto d = kittest::Dialog("gltotals", co,
                           {kittest::Select(IDC_SLIP_TYPES, {0, 4}), kittest::Set(IDC_SLIP_PATTERN, "b?"), kittest::Check(IDC_EXCLUDE_SLIP_PATTERN, true),
                            kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "gltotals");
  std::erase(ini, '\r');  // the line ends of the file as it was
  for (const char* key : {"OzelKod1=X*", "OzelKod2=", "Ozel1Haric=0", "Ozel2Haric=1", "BasTarih=1/3/1995",
                          "BitTarih=", "TarihHaric=1", "FisOzelKodu=B?", "FisHaric=1", "Fis0=1", "Fis1=0", "Fis2=0",
                          "Fis3=0", "Fis4=1", "Fis5=1"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}
