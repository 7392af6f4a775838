// finincome through the real report host on a small ledger.
//
// The fixture (fixtures/ledger.json), over the blank chart:
//   sub-accounts  600.01 (301) and 600.01.001 (302) below 600 (171);
//                 100.01 (303) below 100 (1)
//   slips         1 Açılış 1/1/1995; 2 Mahsup 15/2/1995 "ABC";
//                 3 Tahsil 1/3/1995 "XYZ"; 4 Tediye 30/3/1995
//   lines         slip 2 (15/2): 600 credit 500, 600.01.001 credit 200
//                 slip 4, dated 31/3: 632 debit 40
//                 (and lines of 100.01, 120, 391 and 500)
//   stored totals 600 credit 5000, 600.01.001 credit 2000, 632 debit 400,
//                 602 debit 7 and credit 7
// The table (kTable): group 60 with 600, 601, 602; a rule; group 63 with
// 632 and a fixed line X of debit 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "testfiles.h"
#include "kittest/stmtlog.h"
#include "win16_driver.h"

#include "../../tests/both_roads.h"
#include "../../tests/income_table.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/ledger.json";

using income::kTable;

const std::string kStart60 = "GrupBaşlangıç[t:60|t:Brüt Satışlar]";
const std::string kStart63 = "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]";
// A rule carries no fields, so its brackets are empty.
const std::string kRule = "Çizgi[]";
// The amounts come from the table's own line "SATIR X | Sabit | 5 | 0" and not from the ledger.
// That is why no date window or slip filter below changes them, and why X adds 5 to the debit of
// group 63 in each case.
const std::string kFixed = "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]";

// The keys of an INI text.
std::map<std::string, std::string> Keys(const std::string& ini) {
  // Only lines with "=" become entries, so the "[Parametre]" heading drops out. If a key came
  // twice, the later value would win.
  std::map<std::string, std::string> out;
  std::istringstream lines(ini);
  for (std::string line; std::getline(lines, line);) {
    // getline splits at "\n" alone; with the "\r" left on, each value would end in it and match
    // nothing in the expected map.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto eq = line.find('=');
    // Splits at the first "=", so a value may hold further ones. An empty value is kept as "",
    // which tells a key written empty from a key not written.
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

// The company with the table in its directory and an INI naming it.
class Finincome : public ::testing::Test {
 protected:
  void Ini(const std::string& keys) const { kittest::TableIni(co, "finincome", table, keys); }

  // The log and the table file are both made from the company, so it has to be initialised, and
  // therefore declared, before them.
  kittest::Company co{kFixture};
  kittest::StatementLog log{co};
  std::string table = kittest::WriteTable(co, kTable);
};

}  // namespace

// Where the amounts come from, which lines are listed, and the footer.
TEST_F(Finincome, AmountsWindowsAndFilters) {
  struct Case {
    const char* what;
    // Keys added to the INI besides the table's path; an empty text leaves the report on its own
    // defaults.
    const char* ini;
    // The complete page in order. Skipped zero lines must be absent from it, so the list also
    // proves what is not printed.
    std::vector<std::string> sections;
    // The amounts are the debit, credit and balance of the whole table, and the last field is the
    // balance's side: A for credit or zero, B for debit.
    const char* footer;
  } cases[] = {
      {"no keys: stored totals of the account and every account below it; a zero line is skipped; equal amounts "
       "give a zero balance on the credit side",
       "",
       {kStart60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]", "Kayıt[t:602|t:Diğer Gelirler|m:7|m:7|m:0]",
        "GrupSon[t:Brüt Satışlar|m:7|m:7007|m:7000|t:A]", kRule, kStart63,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:400|m:0|m:400]", kFixed,
        "GrupSon[t:Faaliyet Giderleri|m:405|m:0|m:405|t:B]"},
       "[i:1|m:412|m:7007|m:6595|t:A]"},
      {"accounts without movement listed", "Hareketsiz=0\n",
       {kStart60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]",
        "Kayıt[t:601|t:Yurtdışı Satışlar|m:0|m:0|m:0]", "Kayıt[t:602|t:Diğer Gelirler|m:7|m:7|m:0]",
        "GrupSon[t:Brüt Satışlar|m:7|m:7007|m:7000|t:A]", kRule, kStart63,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:400|m:0|m:400]", kFixed,
        "GrupSon[t:Faaliyet Giderleri|m:405|m:0|m:405|t:B]"},
       "[i:1|m:412|m:7007|m:6595|t:A]"},
      {"a date window: journal lines from the first date up to, not including, the last; sub-accounts at any depth",
       "BasTarih=1/1/1995\nBitTarih=31/3/1995\n",
       {kStart60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", "GrupSon[t:Brüt Satışlar|m:0|m:700|m:700|t:A]",
        kRule, kStart63, kFixed, "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]"},
       "[i:1|m:5|m:700|m:695|t:A]"},
      {"outside the window: a line dated on the last date counts; a group of zero lines keeps its start and end",
       "BasTarih=1/1/1995\nBitTarih=31/3/1995\nTarihHaric=1\n",
       {kStart60, "GrupSon[t:Brüt Satışlar|m:0|m:0|m:0|t:A]", kRule, kStart63,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:40|m:0|m:40]", kFixed,
        "GrupSon[t:Faaliyet Giderleri|m:45|m:0|m:45|t:B]"},
       "[i:1|m:45|m:0|m:45|t:B]"},
      {"outside a window whose start lies after its end: every line once",
       "BasTarih=1/4/1995\nBitTarih=1/2/1995\nTarihHaric=1\n",
       {kStart60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", "GrupSon[t:Brüt Satışlar|m:0|m:700|m:700|t:A]",
        kRule, kStart63, "KKayıt[t:632|t:Genel Yönetim Giderleri|m:40|m:0|m:40]", kFixed,
        "GrupSon[t:Faaliyet Giderleri|m:45|m:0|m:45|t:B]"},
       "[i:1|m:45|m:700|m:655|t:A]"},
      {"one slip type left out: the journal lines of the others, without any date",
       "Fis3=0\n",
       {kStart60, "GrupSon[t:Brüt Satışlar|m:0|m:0|m:0|t:A]", kRule, kStart63,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:40|m:0|m:40]", kFixed,
        "GrupSon[t:Faaliyet Giderleri|m:45|m:0|m:45|t:B]"},
       "[i:1|m:45|m:0|m:45|t:B]"},
      {"the slip special-code pattern", "FisOzelKodu=AB*\n",
       {kStart60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]", "GrupSon[t:Brüt Satışlar|m:0|m:700|m:700|t:A]",
        kRule, kStart63, kFixed, "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]"},
       "[i:1|m:5|m:700|m:695|t:A]"},
      {"the pattern excluded", "FisOzelKodu=AB*\nFisHaric=1\n",
       {kStart60, "GrupSon[t:Brüt Satışlar|m:0|m:0|m:0|t:A]", kRule, kStart63,
        "KKayıt[t:632|t:Genel Yönetim Giderleri|m:40|m:0|m:40]", kFixed,
        "GrupSon[t:Faaliyet Giderleri|m:45|m:0|m:45|t:B]"},
       "[i:1|m:45|m:0|m:45|t:B]"},
  };
  // Without keys 600 shows 5000 + 2000 = 7000. Group 60 then has debit 7 and credit 7007, group 63
  // has 400 + 5 = 405, and the footer 412 against 7007, which is 6595 on side A. A date, slip type
  // or special code turns the report to the journal lines: 600 becomes 500 + 200 = 700, and 602
  // disappears because its 7 and 7 exist as stored totals only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The INI has to be written before the run that reads it. In the reversed window, 15/2 and
    // 31/3 both lie before 1/4 and also on or after 1/2, so they meet both halves of "outside";
    // the sums must still be 700 and 40, not 1400 and 80.
    Ini(c.ini);
    auto r = kittest::Run("finincome", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // "Fis3" is the fourth type of the dialog's list, Mahsup. Leaving it out removes slip 2 and
    // with it the 700 of 600, while the 40 of 632 stays because slip 4 is a Tediye.
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    // The table is given back once, in the step that found its end; no
    // "Error2" at the end of the income statement.
    EXPECT_EQ(log.Take(), "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n");
  }
}

TEST_F(Finincome, AnUnusableTableGivesError1Only) {
  std::string bad = co.dir() + "/BOZUK.TAB";
  std::ofstream(bad, std::ios::binary) << "STMTDEF 1\nGRUP 1 | Açık Grup\n";
  struct Case {
    const char* what;
    std::string ini;
    const char* log;
  } cases[] = {
      {"no table key (a report started without the dialog's OK)", "[Parametre]\n",
       "StmtInit 100\nStmtRelease 0\nStmtShutdown\n"},
      {"a table file that does not exist", "[Parametre]\nTablo=" + co.dir() + "/YOK.TAB\n",
       "StmtInit 100\nStmtRelease 0\nStmtShutdown\n"},
      {"a malformed table", "[Parametre]\nTablo=" + bad + "\n",
       "StmtInit 100\nStmtSetFile\nStmtLoad 0 group \"Açık Grup\" is not closed by SON\nStmtRelease 0\nStmtShutdown\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("finincome", c.ini);
    auto r = kittest::Run("finincome", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), std::vector<std::string>{"Error1[]"});
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:0|m:0|t:A]"});
    EXPECT_EQ(log.Take(), c.log);

    kittest::Options o;
    o.sheet = true;
    r = kittest::Run("finincome", co, o);
    EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{"Grup Kodu\tGrup Adı\tHesap Kodu\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
                                                           "\t\t\t\tE R R O R  1  !\t\t\t"}));
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
    // No row was refused, but the error row tells the host the run failed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.error, "the report stopped with the error row \"E R R O R  1  !\"");
    EXPECT_EQ(log.Take(), c.log);
  }
}

// A refused section: "Error2", the table given back, and the refused line
// is not in the footer's totals.
TEST_F(Finincome, ARefusedSection) {
  Ini("");
  kittest::Options o;
  o.refuse = 3;
  auto r = kittest::Run("finincome", co, o);
  // Unlike an unusable table, a refusal makes the run itself fail.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{kStart60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]",
                                      "Kayıt[t:602|t:Diğer Gelirler|m:7|m:7|m:0] refused", "Error2[]"}));
  // Three results for four sections: "Error2" is sent within the same step as the refused line,
  // and that step returns 0.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 0}));
  // Only 600 is counted. Had the totals been raised before the section was accepted, the 7 and 7
  // of 602 would show here.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:7000|m:7000|t:A]"});
  EXPECT_EQ(log.Take(), "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n");
}

TEST_F(Finincome, SpreadsheetRows) {
  const std::string title = "Grup Kodu\tGrup Adı\tHesap Kodu\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t";
  struct Case {
    const char* what;
    const char* ini;
    int refuse;
    std::vector<std::string> rows;
  } cases[] = {
      {"every line, zero lines too; a rule is its dash row alone", "", 0,
       {title, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA",
        "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t7\t7\t0\tA",
        "\tBrüt Satışlar\t\t\t7\t7007\t7000\tA", "-----\t-----\t\t\t\t\t\t",
        "63\tFaaliyet Giderleri\t\t\t\t\t\t", "\t\t632\tGenel Yönetim Giderleri\t400\t0\t400\tB",
        "\t\tX\tSabit\t5\t0\t5\tB", "\tFaaliyet Giderleri\t\t\t405\t0\t405\tB"}},
      {"journal lines in a window", "BasTarih=1/1/1995\nBitTarih=31/3/1995\n", 0,
       {title, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t700\t700\tA",
        "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t0\t0\t0\tA",
        "\tBrüt Satışlar\t\t\t0\t700\t700\tA", "-----\t-----\t\t\t\t\t\t",
        "63\tFaaliyet Giderleri\t\t\t\t\t\t", "\t\t632\tGenel Yönetim Giderleri\t0\t0\t0\tA",
        "\t\tX\tSabit\t5\t0\t5\tB", "\tFaaliyet Giderleri\t\t\t5\t0\t5\tB"}},
      {"a refused group end: the second error row", "", 6,
       {title, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA",
        "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t7\t7\t0\tA",
        "\t\tE R R O R  2  !\t\t\t\t\t"}},
      {"a refused line: the export ends", "", 3,
       {title, "60\tBrüt Satışlar\t\t\t\t\t\t"}},
      {"a refused rule: the export ends", "", 7,
       {title, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA",
        "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t7\t7\t0\tA",
        "\tBrüt Satışlar\t\t\t7\t7007\t7000\tA"}},
      {"the row after a rule is the next item's: refusing it ends the export there", "", 8,
       {title, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA",
        "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t7\t7\t0\tA",
        "\tBrüt Satışlar\t\t\t7\t7007\t7000\tA", "-----\t-----\t\t\t\t\t\t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ini(c.ini);
    kittest::Options o;
    o.sheet = true;
    o.refuse = c.refuse;
    auto r = kittest::Run("finincome", co, o);
    EXPECT_EQ(kittest::Rows(r), c.rows);
    EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
    // The export answers 0 when it has read the whole table, as it does
    // after a refusal; the host tells a complete export by what it saw.
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
    EXPECT_EQ(r.exitCode, c.refuse ? 1 : 0) << r.error;
    if (c.refuse) {
      EXPECT_EQ(r.error, "a row was refused");
    }
    EXPECT_EQ(log.Take(), "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n");
  }
}

// A ledger file that does not open: the start fails on both roads, and the
// spreadsheet run, which sends no row, ends with exit code 1.
TEST(FinincomeFiles, EachLedgerFileIsNeeded) { kittest::ExpectEachFileNeeded("finincome", {"HPLN", "MFIS", "MHAR"}); }

TEST_F(Finincome, AnEmptyCompany) {
  // A company of its own with no ledger file. Its table and INI must be written for it, since
  // those of the fixture belong to the other company.
  kittest::Company blank;
  kittest::TableIni(blank, "finincome", kittest::WriteTable(blank, kTable));
  auto r = kittest::Run("finincome", blank);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{kStart60, "GrupSon[t:Brüt Satışlar|m:0|m:0|m:0|t:A]", kRule, kStart63, kFixed,
                                      "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]"}));
  // The lines of 600 to 632 are all zero and skipped, so the fixed line X alone makes the total:
  // debit 5, side B.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:5|m:0|m:5|t:B]"});
}

// A table code that names no main account takes the first main account
// after it in code order; a code after every main account takes no account
// (the next record there is a sub-account, 100.01 with its lines).
TEST_F(Finincome, ACodeThatIsNoMainAccount) {
  // Overwrites the table under the path that Ini() names, so the INI needs no other path.
  std::ofstream(table, std::ios::binary) << "STMTDEF 1\nGRUP 6 | G\n  HESAP 599 | Önce\n  HESAP 6 | Altı\n"
                                            "  HESAP 9999 | Sonra\nSON\n";
  // "Hareketsiz=0" keeps the zero line of 9999 on the page; with the default it would be skipped
  // and the case would prove nothing. The last date makes the report read journal lines, and no
  // line of the fixture falls after it.
  Ini("Hareketsiz=0\nBitTarih=31/12/1995\n");
  auto r = kittest::Run("finincome", co);
  // 599 and 6 both land on 600, and each line shows its amounts under the table's own code and
  // name. The 700 is thus counted twice, and the group ends with 1400.
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{"GrupBaşlangıç[t:6|t:G]", "Kayıt[t:599|t:Önce|m:0|m:700|m:700]",
                                      "Kayıt[t:6|t:Altı|m:0|m:700|m:700]", "Kayıt[t:9999|t:Sonra|m:0|m:0|m:0]",
                                      "GrupSon[t:G|m:0|m:1400|m:1400|t:A]"}));
}

// One pair of group sums for the whole table: a group end shows the lines
// since the last group end, so the second of two ends in a row shows zeros.
TEST_F(Finincome, TwoGroupEndsInARow) {
  // Group 60 lies inside group 6 and the two SON lines follow each other, with no account line
  // between the two ends.
  std::ofstream(table, std::ios::binary) << "STMTDEF 1\nGRUP 6 | Gelir\n  GRUP 60 | Satışlar\n    HESAP 600 | Yurtiçi\n"
                                            "  SON\nSON\n";
  Ini("");
  auto r = kittest::Run("finincome", co);
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{"GrupBaşlangıç[t:6|t:Gelir]", "GrupBaşlangıç[t:60|t:Satışlar]",
                                      "Kayıt[t:600|t:Yurtiçi|m:0|m:7000|m:7000]",
                                      "GrupSon[t:Satışlar|m:0|m:7000|m:7000|t:A]", "GrupSon[t:Gelir|m:0|m:0|m:0|t:A]"}));
  // The footer keeps its own sums: the group end clears the 7000 for the next group, but not for
  // the whole table.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:7000|m:7000|t:A]"});
}

// Lines outside every group (level 0) are listed and totalled like any
// other: an account line before the first group counts in the grand sums
// and in the group sums up to the next group end; a rule and a fixed line
// after the last group end.
TEST_F(Finincome, LinesOutsideEveryGroup) {
  std::ofstream(table, std::ios::binary) << "STMTDEF 1\nHESAP 600 | Yurtiçi Satışlar\n"
                                            "GRUP 63 | Faaliyet Giderleri\n  HESAP 632 | Genel Yönetim Giderleri\nSON\n"
                                            "CIZGI\nSATIR X | Sabit | 5 | 0\n";
  Ini("");
  statements::ExpectBothRoads(
      "finincome", co,
      {"Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]", kStart63,
       "KKayıt[t:632|t:Genel Yönetim Giderleri|m:400|m:0|m:400]",
       "GrupSon[t:Faaliyet Giderleri|m:400|m:7000|m:6600|t:A]", kRule, kFixed},
      "[i:1|m:405|m:7000|m:6595|t:A]",
      {"Grup Kodu\tGrup Adı\tHesap Kodu\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
       "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA", "63\tFaaliyet Giderleri\t\t\t\t\t\t",
       "\t\t632\tGenel Yönetim Giderleri\t400\t0\t400\tB",
       "\tFaaliyet Giderleri\t\t\t400\t7000\t6600\tA", "-----\t-----\t\t\t\t\t\t",
       "\t\tX\tSabit\t5\t0\t5\tB"});
  const std::string once = "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n";
  EXPECT_EQ(log.Take(), once + once);
}

// The dialog, driven as a user would.
TEST_F(Finincome, TheDialogShowsTheDefaultsAndOkWritesEveryKey) {
  // The second round passes the same directory with a closing backslash.
  for (const std::string& dir : {co.dir(), co.dir() + "\\"}) {
    SCOPED_TRACE(dir);
    // The OK of the round before stored a table path. With that INI still there, the dialog would
    // show the stored path and the default would go untested.
    std::remove((co.profile() + "/finincome.INI").c_str());
    // The directory, with or without its closing "\", gives one default path.
    host::DialogOptions o;
    // The options are filled by hand so that the data directory can be given in both spellings.
    o.module = "finincome";
    o.settings.profileDir = co.profile();
    o.settings.dataDir = dir;
    o.settings.suffix = co.suffix();
    o.actions = {kittest::Show(), kittest::Press(IDOK)};
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(host::RunDialog(o, out, error), 0) << error;
    std::string shown = out.str();
    // Each text is looked for anywhere in the output, so the order of the controls is free. The
    // lines of 1010, 1011 and 1015 are given only up to the caption.
    for (const char* line : {"1001\tedit\t\t\tlimit=20\tenabled", "1002\tedit\t\t\tlimit=20\tenabled",
                             "1004\tautocheckbox\tHariç\tHariç\t0\tenabled", "1008\tedit\t\t\tlimit=10\tenabled",
                             "1009\tautocheckbox\tHariç\tHariç\t0\tenabled",
                             "1005\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled",
                             "1006\tautoradio\tListelensin\tListelensin\t0\tenabled",
                             "1003\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled",
                             "1010\tbutton\t&Tablo Seç...", "1011\tbutton\tDüzenle...",
                             "1015\tbutton\tTablo Alt Yazısı..."})
      EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    // One backslash before the file name in both rounds: a closing one in the directory must not
    // be doubled.
    EXPECT_EQ(kittest::ShownLine(shown, 1012), "1012\tstatic\t\t" + co.dir() + "\\GELIR.TAB\t\tenabled");
    // "Hareketsiz=1" goes with the radio button 1005, "Listelenmesin", which is set by default.
    // Empty fields are written as empty keys, not left out.
    EXPECT_EQ(kittest::IniBytes(co, "finincome"),
              "[Parametre]\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKodu=\r\nTarihHaric=0\r\nFisHaric=0\r\n"
              "Fis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nTablo=" +
                  co.dir() + "\\GELIR.TAB\r\n");
  }
}

TEST_F(Finincome, TheDialogStoresWhatTheUserSet) {
  // A stored state unlike the defaults, with a pattern in small letters, so that the first look at
  // the dialog proves that the INI was read.
  kittest::TableIni(co, "finincome", table, "FisOzelKodu=xy*\nFis2=0\n");
  // The actions run in this order. Show stands first, so the output holds the stored values and
  // not the ones set after it.
  auto d = kittest::Dialog("finincome", co,
                           {kittest::Show(), kittest::Set(1001, "1/1/1995"), kittest::Set(1002, "31/12/1995"),
                            kittest::Check(1004, true), kittest::Set(1008, "ab?"), kittest::Check(1009, true),
                            kittest::Select(1003, {1, 3}), kittest::Press(1006), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The stored pattern is shown in comparison form; a stored table path is
  // shown as it is.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1008), "1008\tedit\t\tXY*\tlimit=10\tenabled");
  // "Fis2=0" takes index 2 out of the selection; the position in the list is the number in the
  // key.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1003), "1003\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,3,4\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + table + "\t\tenabled");
  // Selecting 1 and 3 replaces the old selection, so Fis0, Fis2 and Fis4 become 0. The list has
  // five entries, 0 to 4; Fis5 has none and stays 1 whatever is selected.
  const std::map<std::string, std::string> expected = {
      {"Hareketsiz", "0"}, {"BasTarih", "1/1/1995"}, {"BitTarih", "31/12/1995"}, {"FisOzelKodu", "AB?"},
      {"TarihHaric", "1"}, {"FisHaric", "1"}, {"Fis0", "0"}, {"Fis1", "1"}, {"Fis2", "0"}, {"Fis3", "1"},
      {"Fis4", "0"}, {"Fis5", "1"}, {"Tablo", table}};
  // Compared as maps: the order of the keys does not matter here, but a missing or extra key
  // fails.
  EXPECT_EQ(Keys(kittest::IniBytes(co, "finincome")), expected);

  // Cancel writes nothing.
  std::string before = kittest::IniBytes(co, "finincome");
  // The field is changed before Cancel, so a dialog that saved on every change would be caught.
  d = kittest::Dialog("finincome", co, {kittest::Set(1008, "Q"), kittest::Press(IDCANCEL)});
  EXPECT_EQ(kittest::IniBytes(co, "finincome"), before);
}

TEST_F(Finincome, TheTableButtons) {
  // Without an INI the dialog starts from its default path, so a different path in the static can
  // only come from the button.
  std::remove((co.profile() + "/finincome.INI").c_str());
  const std::string chosen = table;
  // "Tablo Seç...": the chosen file goes into the static; a cancelled choice
  // keeps what was shown.
  setenv("COMMDLG_OPEN_FILE", chosen.c_str(), 1);
  auto d = kittest::Dialog("finincome", co, {kittest::Press(1010), kittest::Show(), kittest::Press(IDOK)});
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + chosen + "\t\tenabled");
  EXPECT_NE(kittest::IniBytes(co, "finincome").find("Tablo=" + chosen + "\r\n"), std::string::npos);
  // The INI stored by the OK above still names the chosen file. The path shown after the cancelled
  // choice is therefore that one, not the default.
  setenv("COMMDLG_OPEN_FILE", "", 1);
  d = kittest::Dialog("finincome", co, {kittest::Press(1010), kittest::Show(), kittest::Press(IDCANCEL)});
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + chosen + "\t\tenabled");
  // The environment belongs to the process and outlives the test; left set, it would reach the
  // tests that run after this one.
  unsetenv("COMMDLG_OPEN_FILE");

  // "Düzenle...": the editor gets the shown path; there it writes the
  // default income table, which the report then reads.
  std::remove((co.profile() + "/finincome.INI").c_str());
  // The INI was removed just before, so the editor gets the default path, and OK stores that path
  // for the report run below.
  d = kittest::Dialog("finincome", co, {kittest::Press(1011), kittest::Press(IDOK)});
  // The log may hold lines of the earlier dialogs as well, so the text is searched and not
  // compared whole.
  EXPECT_NE(log.Take().find("StmtEditTable " + co.dir() + "\\GELIR.TAB created\n"), std::string::npos);
  EXPECT_NE(testfiles::ReadFile(co.dir() + "/GELIR.TAB").find("HESAP 600 | Yurtiçi Satışlar"), std::string::npos);
  auto r = kittest::Run("finincome", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  std::vector<std::string> sections = kittest::Sections(r);
  // Stops the test here if the page is empty, since reading sections[0] of an empty vector is
  // undefined.
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(sections[0], "GrupBaşlangıç[t:60|t:Brüt Satışlar]");
  // Only the first section and the line of 600 are checked, so the rest of the default table can
  // change without breaking this test.
  EXPECT_NE(std::find(sections.begin(), sections.end(), "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]"),
            sections.end());
}

TEST_F(Finincome, TheFootnoteButtonStartsWriteOnTheDirectorysFile) {
  std::string exec = co.dir() + "/exec.log";
  setenv("WIN_EXEC_LOG", exec.c_str(), 1);
  // Twice: the same file each time, whatever table is chosen.
  co.Ini("finincome", "[Parametre]\nTablo=/elsewhere/OTHER.TAB\n");
  // The INI names a table in another directory, yet the expected command uses the company's own
  // directory: the footnote file does not follow the table.
  auto d = kittest::Dialog("finincome", co, {kittest::Press(1015), kittest::Press(1015), kittest::Press(IDCANCEL)});
  EXPECT_EQ(d.exitCode, 0) << d.error;
  const std::string line = "WRITE " + co.dir() + "\\GELIR.WRI\n";
  // Two presses give two equal lines, so nothing from the first start changes the second.
  EXPECT_EQ(testfiles::ReadFile(exec), line + line);

  // Write that does not start: a message box with the command line; the
  // dialog stays open.
  WinMessageLogClear();
  // The directory of this log does not exist, so the start cannot be recorded and counts as
  // failed.
  setenv("WIN_EXEC_LOG", (co.dir() + "/no/such/dir/exec.log").c_str(), 1);
  // Show comes after the press: the button can only be listed if the dialog is still open once the
  // message box is gone.
  d = kittest::Dialog("finincome", co, {kittest::Press(1015), kittest::Show(), kittest::Press(IDCANCEL)});
  unsetenv("WIN_EXEC_LOG");
  EXPECT_NE(d.shown.find("1015\tbutton"), std::string::npos);
  // Exactly one box for one press, and a guard for reading record 0 below.
  ASSERT_EQ(WinMessageLogCount(), 1);
  WinMessageRecord m;
  ASSERT_TRUE(WinMessageLogAt(0, &m));
  EXPECT_EQ(m.kind, WIN_MESSAGE_BOX);
  EXPECT_EQ(std::string(m.text), "WRITE " + co.dir() + "\\GELIR.WRI");
  // The caption arrives in the Turkish Windows code page, where \xF0 is "ğ" and \xFD is "ı". A hex
  // escape takes in every hex digit after it, so a letter from a to f straight after one would
  // need a split string.
  EXPECT_EQ(std::string(m.caption), "Write'la Ba\xF0lant\xFD Kurulamad\xFD! ");
  EXPECT_EQ(m.type, UINT(MB_OK));
}
