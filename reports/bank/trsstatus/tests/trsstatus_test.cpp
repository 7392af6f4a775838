// trsstatus through the real report host on a small company.
#include <gtest/gtest.h>

#include <map>

#include "host/host.h"
#include "kittest/blankruns.h"
#include "kittest/dialogtest.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "testfiles.h"
#include "win16.h"
#include "trsstatus_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/banks.json";

const std::string kZeros12 = "|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0]";

// The "Tanım" block of each card, by code: DB0, CR0, ..., DB5, CR5.
// Akbank: bank lines 10 and 30 (kind -1) in DB0, 8 in DB1, 5 (side 2) in
// CR3; an account debit of 1000 in CR0 and an account credit of 300 in
// DB0; own cheques of 150 and of 250 (paid) in CR1; cheques of 100 and 200
// for collection in DB3, 50 as collateral in DB5; notes of 60 for
// collection in DB2, 70 as collateral in DB4. Kinds 6 and 9 go to
// categories 6 and 7, which the band does not show.
// Denizbank: bank lines of 500 in CR0 and 25 in CR2.
std::string Block(const std::string& code) {
  static const std::map<std::string, std::string> blocks = {
      {"B01", "Tanım[t:B01|t:Akbank|t:Kadıköy|t:111-1|m:340|m:1000|m:8|m:400|m:60|m:0|m:300|m:5|m:70|m:0|m:50|m:0]"},
      {"B02", "Tanım[t:B02|t:Denizbank|t:Şişli|t:222|m:0|m:500|m:0|m:0|m:0|m:25|m:0|m:0|m:0|m:0|m:0|m:0]"},
      {"B03", "Tanım[t:B03|t:Ziraat|t:Merkez|t:333" + kZeros12},
      {"B04", "Tanım[t:B04|t:D|t:|t:" + kZeros12},
      {"B05", "Tanım[t:B05|t:Çarşı Bankası|t:Çarşı|t:555" + kZeros12},
  };
  return blocks.at(code);
}

std::vector<std::string> Blocks(std::initializer_list<const char*> codes) {
  std::vector<std::string> out;
  for (const char* c : codes) out.push_back(Block(c));
  return out;
}

const std::string kAllTotals = "[m:340|m:1500|m:8|m:400|m:60|m:25|m:300|m:5|m:70|m:0|m:50|m:0|i:1]";

}  // namespace

TEST(Trsstatus, SelectsTheCardsAndSumsTheirCategories) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> blocks;
    std::string footer;
  } cases[] = {
      {"defaults: every card in code order, those without movement too", "",
       Blocks({"B01", "B02", "B03", "B04", "B05"}), kAllTotals},
      {"name order from B to D, a name that is exactly D included", "KodaGore=0\nBasadi=b\nBitadi=d\n",
       Blocks({"B05", "B04"}), "[m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|i:1]"},
      {"name range excluded", "KodaGore=0\nBasadi=B\nBitadi=D\nAdiHaric=1\n", Blocks({"B01", "B02", "B03"}),
       kAllTotals},
      {"code range", "BasKod=b02\nBitKod=B03\n", Blocks({"B02", "B03"}),
       "[m:0|m:500|m:0|m:0|m:0|m:25|m:0|m:0|m:0|m:0|m:0|m:0|i:1]"},
      {"pattern", "OzelKod=a*\n", Blocks({"B01", "B04"}),
       "[m:340|m:1000|m:8|m:400|m:60|m:0|m:300|m:5|m:70|m:0|m:50|m:0|i:1]"},
      {"pattern excluded", "OzelKod=A*\nOzelHaric=1\n", Blocks({"B02", "B03", "B05"}),
       "[m:0|m:500|m:0|m:0|m:0|m:25|m:0|m:0|m:0|m:0|m:0|m:0|i:1]"},
      {"the movement switch, dates, bounds and balance sides are not applied",
       "Hareketsiz=1\nBasTarih=1/1/2000\nBitTarih=2/1/2000\nTarihHaric=1\nMinBorc=999999\nMaxAlacak=1\n"
       "BakiyeHaric=1\nBorcTur=0\nAlacakTur=0\n",
       Blocks({"B01", "B02", "B03", "B04", "B05"}), kAllTotals},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("trsstatus", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("trsstatus", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.blocks);
    // The header band places the company line and today of its three values.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Trsstatus, FooterTotalsCountOnlyPrintedBlocksPageByPage) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals(kittest::RunsOf("trsstatus", co),
                          {{2,  // Denizbank's block
                            {1, 0},
                            {Block("B01"), Block("B02") + " refused"},
                            "[m:340|m:1000|m:8|m:400|m:60|m:0|m:300|m:5|m:70|m:0|m:50|m:0|i:1]"}});

  // Twelve cards of six rows each take two pages: each footer shows the
  // sums so far and its page number.
  std::string json = R"({"BKRT": [)";
  for (int i = 0; i < 12; ++i) json += testfiles::Cat(i ? "," : "", R"({"id": )", i + 1, R"(, "code": "K)", 10 + i, "\"}");
  json += R"(], "CSHA": [)";
  for (int i = 0; i < 12; ++i) json += testfiles::Cat(i ? "," : "", R"({"amount": "1", "bankId": )", i + 1, "}");
  kittest::Company many(json + "]}");
  auto r = kittest::Run("trsstatus", many);
  ASSERT_EQ(kittest::Sections(r).size(), 12u) << r.error;
  auto footers = kittest::Sent(r, "OUTPUTFOOTER");
  ASSERT_EQ(footers.size(), 2u);
  int firstPage = 0;  // blocks printed before the first footer
  for (const std::string& line : r.trace) {
    if (line.find("\"OUTPUTFOOTER\"") != std::string::npos) break;
    if (line.find("\"Tanım\"") != std::string::npos) ++firstPage;
  }
  ASSERT_GT(firstPage, 0);
  ASSERT_LT(firstPage, 12);
  auto footer = [](int cheques, int page) {
    return "[m:0|m:0|m:0|m:" + std::to_string(cheques) + "|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|i:" +
           std::to_string(page) + "]";
  };
  EXPECT_EQ(footers, (std::vector<std::string>{footer(firstPage, 1), footer(12, 2)}));
}

TEST(Trsstatus, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("trsstatus", "[Parametre]\nBasKod=B01\nBitKod=B02\n");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("trsstatus", co, o, 20);
  EXPECT_EQ(kittest::Rows(r),
            (std::vector<std::string>{
                "Banka Kodu\tBanka Adı\tŞube\tHesap No\t"
                "Banka Cari Hesabı Borç\tBanka Cari Hesabı Alacak\tKesilen Çekler Borç\tKesilen Çekler Alacak\t"
                "Tahsile Verdiğimiz Senetler Borç\tTahsile Verdiğimiz Senetler Alacak\t"
                "Tahsile Verdiğimiz Çekler Borç\tTahsile Verdiğimiz Çekler Alacak\t"
                "Teminata Verilen Senetler Borç\tTeminata Verilen Senetler Alacak\t"
                "Teminata Verilen Çekler Borç\tTeminata Verilen Çekler Alacak\t",
                // categories 6 and 7 follow the captioned six
                "B01\tAkbank\tKadıköy\t111-1\t340\t1000\t8\t400\t60\t0\t300\t5\t70\t0\t50\t0\t7\t0\t0\t20\t",
                "B02\tDenizbank\tŞişli\t222\t0\t500\t0\t0\t0\t25\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t",
            }));

  kittest::ExpectSheetRefusals(kittest::RunsOf("trsstatus", co, o), {{1, 0}});  // the title row
}

TEST(Trsstatus, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("trsstatus", blank);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"),
            std::vector<std::string>{"[m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|m:0|i:1]"});

  kittest::ExpectEachFileNeeded("trsstatus", {"CHAR"});  // the last of the seven
}

// The dialog, driven as a user would.
using kittest::Set;
using kittest::Check;
using kittest::Press;
using kittest::Show;

class TrsstatusDialog : public kittest::DialogTest {
 protected:
  TrsstatusDialog() : DialogTest("trsstatus", kFixture) {}
};

TEST_F(TrsstatusDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  std::string shown;
  ASSERT_EQ(Run({Show(), Press(IDOK)}, &shown), 0);
  for (const char* line : {"1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled",
                           "1032\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled",
                           "1007\tedit\t\t\tlimit=14\tenabled", "1026\tbutton\t?\t?\t\tenabled",
                           "1001\tedit\t\t\tlimit=39\tdisabled", "1029\tbutton\t?\t?\t\tdisabled",
                           "1003\tedit\t\t\tlimit=9\tenabled", "1013\tedit\t\t\tlimit=19\tenabled",
                           "1016\tedit\t\t\tlimit=19\tenabled", "1023\tedit\t\t\tlimit=15\tenabled",
                           "1034\tautocheckbox\tBorç\tBorç\t1\tenabled", "1025\tautocheckbox\tHariç\tHariç\t0\tenabled"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_EQ(ini(),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasadi=\r\nBitadi=\r\nOzelKod=\r\nKodHaric=0\r\n"
            "AdiHaric=0\r\nOzelHaric=0\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\nMinBorc=\r\n"
            "MaxBorc=\r\nMinAlacak=\r\nMaxAlacak=\r\nMinBakiye=\r\nMaxBakiye=\r\nBorcHaric=0\r\nAlacakHaric=0\r\n"
            "BakiyeHaric=0\r\nBorcTur=1\r\nAlacakTur=1\r\n");
}

TEST_F(TrsstatusDialog, OkStoresEveryControl) {
  // The two radio groups are apart: the order's press leaves "Listelensin" set.
  ASSERT_EQ(Run({Press(IDC_LISTED), Press(IDC_RANGE_BY_TITLE), Set(IDC_RANGE_TITLE_FROM, "deniz"), Set(IDC_RANGE_SPECIAL1, "a?"), Set(IDC_DATE_FROM, "1/1/1995"),
                 Set(IDC_DATE_TO, "31/12/2050"), Check(IDC_EXCLUDE_DATES, true), Set(IDC_MIN_DEBIT, "123456789012345678901234"),
                 Set(IDC_MAX_BALANCE, "500"), Check(IDC_EXCLUDE_BALANCE, true), Check(IDC_CREDIT_SIDE, false), Press(IDOK)}),
            0);
  EXPECT_EQ(ini(),
            "[Parametre]\r\nKodaGore=0\r\nBasKod=\r\nBitKod=\r\nBasadi=DEN\xDDZ\r\nBitadi=\r\nOzelKod=A?\r\n"
            "KodHaric=0\r\nAdiHaric=0\r\nOzelHaric=0\r\nHareketsiz=0\r\nBasTarih=1/1/1995\r\nBitTarih=31/12/2050\r\n"
            "TarihHaric=1\r\nMinBorc=1234567890123456789\r\nMaxBorc=\r\nMinAlacak=\r\nMaxAlacak=\r\nMinBakiye=\r\n"
            "MaxBakiye=500\r\nBorcHaric=0\r\nAlacakHaric=0\r\nBakiyeHaric=1\r\nBorcTur=1\r\nAlacakTur=0\r\n");
}

TEST_F(TrsstatusDialog, SearchFillsTheCodeAndNameOfItsRowAndOrderSwitchesTheRows) {
  co.Ini("trsstatus", "[Parametre]\nKodaGore=0\n");
  std::string shown;
  // 1029 searches by name from the name-to edit: the first name at or after "Den".
  ASSERT_EQ(Run({Show(), Set(IDC_RANGE_TITLE_TO, "Den"), Press(IDC_SEARCH_TITLE_TO), Press(IDOK)}, &shown), 0);
  EXPECT_NE(shown.find("1007\tedit\t\t\tlimit=14\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1028\tbutton\t?\t?\t\tenabled"), std::string::npos) << shown;
  std::string text = ini();
  EXPECT_NE(text.find("BitKod=B02\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Bitadi=DEN\xDDZBANK\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Basadi=\n"), std::string::npos) << text;
}
