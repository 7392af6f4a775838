// finprofit through the real report host: the profit-distribution statement, the one-column
// statement with "Error2" at the end of the table and its own column titles.
//
// The fixture (fixtures/ledger.json) is the income statement's: stored
// totals 600 credit 5000, its sub-account 600.01.001 credit 2000, 632 debit
// 400, 602 debit 7 and credit 7; journal lines on 15/2/1995 (slip "ABC"):
// 600 credit 500, 600.01.001 credit 200; on 31/3/1995: 632 debit 40.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "win16.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/ledger.json";

const char kTable[] =
    "STMTDEF 1\n"
    "GRUP 60 | Brüt Satışlar\n"
    "  HESAP 600 | Yurtiçi Satışlar\n"
    "  HESAP 601 | Yurtdışı Satışlar\n"
    "  HESAP 602 | Diğer Gelirler\n"
    "SON\n"
    "CIZGI\n"
    "GRUP 63 | Faaliyet Giderleri\n"
    "  HESAP 632 | Genel Yönetim Giderleri\n"
    "  SATIR X | Sabit | 5 | 0\n"
    "SON\n";

const std::string kTitle = "Grup Kodu\tGrup Adı\tHesap Kod\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Finprofit : public ::testing::Test {
 protected:
  void SetUp() override {
    table = co.dir() + "/TABLO.TAB";
    std::ofstream(table, std::ios::binary) << kTable;
    log = co.dir() + "/stmtdef.log";
    setenv("STMTDEF_LOG", log.c_str(), 1);
  }
  void TearDown() override { unsetenv("STMTDEF_LOG"); }
  void Ini(const std::string& keys) const { co.Ini("finprofit", "[Parametre]\nTablo=" + table + "\n" + keys); }
  std::string TakeLog() {
    std::string s = ReadFile(log);
    std::remove(log.c_str());
    return s;
  }

  kittest::Company co{kFixture};
  std::string table, log;
};

}  // namespace

TEST_F(Finprofit, TheStatementEndsWithError2) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> sections;
    const char* footer;
  } cases[] = {
      {"stored totals", "",
       {"GrupBaşlangıç[t:60|t:Brüt Satışlar]", "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]",
        "Kayıt[t:602|t:Diğer Gelirler|m:7|m:7|m:0]", "GrupSon[t:Brüt Satışlar|m:7|m:7007|m:7000|t:A]", "Çizgi[]",
        "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]", "KKayıt[t:632|t:Genel Yönetim Giderleri|m:400|m:0|m:400]",
        "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]", "GrupSon[t:Faaliyet Giderleri|m:405|m:0|m:405|t:B]", "Error2[]"},
       "[i:1|m:412|m:7007|m:6595|t:A]"},
      {"journal lines dated before the last date", "BitTarih=31/3/1995\n",
       {"GrupBaşlangıç[t:60|t:Brüt Satışlar]", "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]",
        "GrupSon[t:Brüt Satışlar|m:0|m:700|m:700|t:A]", "Çizgi[]", "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]",
        "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]", "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]", "Error2[]"},
       "[i:1|m:5|m:700|m:695|t:A]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ini(c.ini);
    auto r = kittest::Run("finprofit", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION").back(), 0);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    EXPECT_EQ(TakeLog(), "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n");
  }
}

TEST_F(Finprofit, ErrorsAndRefusals) {
  // No table: "Error1" alone, and the start error row.
  co.Ini("finprofit", "[Parametre]\n");
  auto r = kittest::Run("finprofit", co);
  EXPECT_EQ(kittest::Sections(r), std::vector<std::string>{"Error1[]"});
  kittest::Options sheet;
  sheet.sheet = true;
  r = kittest::Run("finprofit", co, sheet);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{kTitle, "\t\t\t\tE R R O R  1  !\t\t\t"}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});

  // A refused section: "Error2" and the table given back.
  Ini("");
  TakeLog();
  kittest::Options o;
  o.refuse = 2;
  r = kittest::Run("finprofit", co, o);
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{"GrupBaşlangıç[t:60|t:Brüt Satışlar]", "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000] refused",
                                      "Error2[]"}));
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:0|m:0|t:A]"});
  EXPECT_EQ(TakeLog(), "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n");
}

TEST_F(Finprofit, SpreadsheetRows) {
  Ini("");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::Run("finprofit", co, o);
  EXPECT_EQ(kittest::Rows(r),
            (std::vector<std::string>{kTitle, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA",
                                      "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t7\t7\t0\tA",
                                      "60\tBrüt Satışlar\t\t\t7\t7007\t7000\tA", "-----\t-----\t\t\t\t\t\t",
                                      "\t\t\t\t0\t0\t0\tA", "63\tFaaliyet Giderleri\t\t\t\t\t\t",
                                      "\t\t632\tGenel Yönetim Giderleri\t400\t0\t400\tB", "\t\tX\tSabit\t5\t0\t5\tB",
                                      "63\tFaaliyet Giderleri\t\t\t405\t0\t405\tB"}));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST_F(Finprofit, AnEmptyCompany) {
  kittest::Company blank;
  std::string path = blank.dir() + "/TABLO.TAB";
  std::ofstream(path, std::ios::binary) << kTable;
  blank.Ini("finprofit", "[Parametre]\nTablo=" + path + "\n");
  auto r = kittest::Run("finprofit", blank);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{"GrupBaşlangıç[t:60|t:Brüt Satışlar]", "GrupSon[t:Brüt Satışlar|m:0|m:0|m:0|t:A]", "Çizgi[]",
                                      "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]", "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]",
                                      "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]", "Error2[]"}));
}

TEST_F(Finprofit, TheDialog) {
  auto d = kittest::Dialog("finprofit", co, {kittest::Show(), kittest::Set(1008, "ab*"), kittest::Select(1003, {0}),
                                       kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + co.dir() + "\\KARDAGIT.TAB\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1015), "");  // no footnote button
  EXPECT_NE(kittest::ShownLine(d.shown, 1011), "");
  EXPECT_EQ(kittest::IniBytes(co, "finprofit"),
            "[Parametre]\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKodu=AB*\r\nTarihHaric=0\r\n"
            "FisHaric=0\r\nFis0=1\r\nFis1=0\r\nFis2=0\r\nFis3=0\r\nFis4=0\r\nFis5=1\r\nTablo=" +
                co.dir() + "\\KARDAGIT.TAB\r\n");
}
