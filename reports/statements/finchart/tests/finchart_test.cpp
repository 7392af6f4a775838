// finchart through the real report host: the chart-of-accounts statement,
// every account line of the table listed with the journal lines of its
// account and sub-accounts whose slip lies in the window (inclusive, slip
// date; an empty last date stands for 31/1/2050).
//
// The fixture (fixtures/ledger.json): 600 credit 500 and 200 through its
// sub-account 600.01.001 (slip of 15/2/1995); 632 debit 40 (slip of
// 30/3/1995, line of 31/3), 7 (slip of 31/1/2050), 11 (1/2/2050) and 13
// (31/12/1899). The card library's stored totals play no part.
#include <gtest/gtest.h>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/stmtlog.h"
#include "win16.h"

#include "../../tests/both_roads.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/ledger.json";

// Each account has its part: 600 gathers a sub-account, 601 has no movement at all, and 632 has
// slips on and just beyond the edges of the default window.
const char kTable[] =
    "STMTDEF 1\n"
    "GRUP 6 | Gelir Tablosu Hesapları\n"
    "  HESAP 600 | Yurtiçi Satışlar\n"
    "  HESAP 601 | Yurtdışı Satışlar\n"
    "  HESAP 632 | Genel Yönetim Giderleri\n"
    "SON\n";

const std::string kStart = "GrupBaşlangıç[t:6|t:Gelir Tablosu Hesapları]";
// The same in every case, since no window or filter can give an account without journal lines an
// amount.
const std::string k601 = "Kayıt[t:601|t:Yurtdışı Satışlar|m:0|m:0|m:0]";
// One column needs one walk through the table, so there is one load and one release, where
// finbalance has two of each.
const std::string kOnce = "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n";

// Table and company are made once per test, and Ini can then be called repeatedly to change only
// the report's keys. A test that needs another table calls kittest::TableIni itself.
class Finchart : public ::testing::Test {
 protected:
  void Ini(const std::string& keys) const { kittest::TableIni(co, "finchart", table, keys); }

  kittest::Company co{kFixture};
  kittest::StatementLog log{co};
  // Declared after co because its initializer writes the file into that company.
  std::string table = kittest::WriteTable(co, kTable);
};

}  // namespace

// The band name shows the side of a line, as the line itself has no side field: KKayıt when debit
// exceeds credit, Kayıt otherwise, also for zero. By default 632 gets 40 + 7 = 47, the 7 lying on
// the last day of the window. TarihHaric=1 turns this round and leaves 11 + 13 = 24. The group end
// for the default is 700 - 47 = 653 on side A.
TEST_F(Finchart, EveryLineWithTheSlipsOfTheWindow) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> sections;
    const char* footer;
  } cases[] = {
      {"no keys: up to 31/1/2050 inclusive; a line without movement still listed", "",
       {kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", k601,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:47|m:0|m:47]",
        "GrupSon[t:Gelir Tablosu Hesapları|m:47|m:700|m:653|t:A]"},
       "[i:1|m:47|m:700|m:653|t:A]"},
      {"Hareketsiz does not change the report", "Hareketsiz=0\n",
       {kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", k601,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:47|m:0|m:47]",
        "GrupSon[t:Gelir Tablosu Hesapları|m:47|m:700|m:653|t:A]"},
       "[i:1|m:47|m:700|m:653|t:A]"},
      {"outside the default window: before 1/1/1900 or after 31/1/2050", "TarihHaric=1\n",
       {kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:0|m:0]", k601,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:24|m:0|m:24]",
        "GrupSon[t:Gelir Tablosu Hesapları|m:24|m:0|m:24|t:B]"},
       "[i:1|m:24|m:0|m:24|t:B]"},
      {"the slip's date decides, and the last date is included", "BasTarih=1/1/1995\nBitTarih=30/3/1995\n",
       {kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", k601,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:40|m:0|m:40]",
        "GrupSon[t:Gelir Tablosu Hesapları|m:40|m:700|m:660|t:A]"},
       "[i:1|m:40|m:700|m:660|t:A]"},
      {"slip types and the special-code pattern", "Fis2=0\nFisOzelKodu=A*\nFisHaric=1\n",
       {kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:0|m:0]", k601,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:7|m:0|m:7]",
        "GrupSon[t:Gelir Tablosu Hesapları|m:7|m:0|m:7|t:B]"},
       "[i:1|m:7|m:0|m:7|t:B]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ini(c.ini);
    auto r = kittest::Run("finchart", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // In the last case the slip filters leave only the 7 of account 632. The 500, 200 and 40 drop
    // out, and 600 is still listed with zeros.
    EXPECT_EQ(kittest::Sections(r), c.sections);  // no "Error2" at the end
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    EXPECT_EQ(log.Take(), kOnce);
  }
}

TEST_F(Finchart, ErrorsRefusalsAndAnEmptyCompany) {
  co.Ini("finchart", "[Parametre]\n");
  auto r = kittest::Run("finchart", co);
  EXPECT_EQ(kittest::Sections(r), std::vector<std::string>{"Error1[]"});

  Ini("");
  // Discards the calls of the Error1 run, so that the log check below sees only the refused run.
  log.Take();
  kittest::Options o;
  o.refuse = 2;
  r = kittest::Run("finchart", co, o);
  // Error2 does appear after a refusal, although this report ends without it when the table is
  // read to its end.
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700] refused", "Error2[]"}));
  // The refused run gives its table back exactly as a complete run does.
  EXPECT_EQ(log.Take(), kOnce);

  // A second company without the ledger. The fixture's log belongs to co, so no library calls are
  // checked for this run.
  kittest::Company blank;
  kittest::TableIni(blank, "finchart", kittest::WriteTable(blank, kTable));
  r = kittest::Run("finchart", blank);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // All three accounts remain, as this report does not skip zero lines. Account 632 changes from
  // KKayıt to Kayıt because a zero balance is not a debit one, and the group end shows side A for
  // the same reason.
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{kStart, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:0|m:0]", k601,
                                      "Kayıt[t:632|t:Genel Yönetim Giderleri|m:0|m:0|m:0]",
                                      "GrupSon[t:Gelir Tablosu Hesapları|m:0|m:0|m:0|t:A]"}));
}

TEST_F(Finchart, SpreadsheetRows) {
  // The third title is Hesap Kod here, while finbalance has Hesap Kodu, so the two title rows
  // cannot be shared.
  const std::string title = "Grup Kodu\tGrup Adı\tHesap Kod\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t";
  Ini("");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::Run("finchart", co, o);
  // Unlike the page bands, every account row has its side in the last cell, and a zero balance
  // such as that of 601 gets A.
  EXPECT_EQ(kittest::Rows(r),
            (std::vector<std::string>{title, "6\tGelir Tablosu Hesapları\t\t\t\t\t\t",
                                      "\t\t600\tYurtiçi Satışlar\t0\t700\t700\tA", "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA",
                                      "\t\t632\tGenel Yönetim Giderleri\t47\t0\t47\tB",
                                      "\tGelir Tablosu Hesapları\t\t\t47\t700\t653\tA"}));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  // The whole table read: the export answers 0 and the run ends well.
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(log.Take(), kOnce);
}

// Account lines outside every group (level 0) are listed and totalled like
// any other: a line before the group counts in its group end's sums, a line
// after the last group end in the grand sums only.
TEST_F(Finchart, LinesOutsideEveryGroup) {
  // Written directly because Ini would name the standard table, which has no lines outside its
  // group.
  kittest::TableIni(co, "finchart",
                    kittest::WriteTable(co, "STMTDEF 1\nHESAP 632 | Genel Yönetim Giderleri\n"
                                            "GRUP 6 | Gelir Tablosu Hesapları\n  HESAP 600 | Yurtiçi Satışlar\nSON\n"
                                            "HESAP 601 | Yurtdışı Satışlar\n"));
  // Checks the page bands, the footer and the sheet rows of one table together. The group end
  // holds 632 and 600, so 47 against 700 gives 653 A. Account 601 follows with no movement, which
  // is why the footer repeats the same amounts.
  statements::ExpectBothRoads(
      "finchart", co,
      {"KKayıt[t:632|t:Genel Yönetim Giderleri|m:47|m:0|m:47]", kStart,
       "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", "GrupSon[t:Gelir Tablosu Hesapları|m:47|m:700|m:653|t:A]",
       k601},
      "[i:1|m:47|m:700|m:653|t:A]",
      {"Grup Kodu\tGrup Adı\tHesap Kod\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
       "\t\t632\tGenel Yönetim Giderleri\t47\t0\t47\tB",
       "6\tGelir Tablosu Hesapları\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t700\t700\tA",
       "\tGelir Tablosu Hesapları\t\t\t47\t700\t653\tA",
       "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA"});
  // The page and the sheet are separate runs, and each loads and releases the table once.
  EXPECT_EQ(log.Take(), kOnce + kOnce);
}

TEST_F(Finchart, TheDialog) {
  auto d = kittest::Dialog("finchart", co, {kittest::Show(), kittest::Press(1006), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + co.dir() + "\\HESAPLIS.TAB\t\tenabled");
  // This dialog shows no control 1015, the one that opens Write in finbalance, and the statement
  // definition names no footnote file.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1015), "");
  // Hareketsiz is saved as 0 here and as 1 by finbalance, in keeping with a report that lists
  // accounts without movement. The remaining keys come in the same order in both.
  EXPECT_EQ(kittest::IniBytes(co, "finchart"),
            "[Parametre]\r\nHareketsiz=0\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKodu=\r\nTarihHaric=0\r\nFisHaric=0\r\n"
            "Fis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nTablo=" +
                co.dir() + "\\HESAPLIS.TAB\r\n");
}
