// invorders through the real report host on a small company.
//
// The fixture (fixtures/orders.json): warehouses 1 "Depo A" and 2 "Depo B";
// minimum stocks and the stock on hand that the stock card library keeps:
//   card        minimum  wh 0  wh 1  wh 2
//   S1 "Vida"      100    30    20    10   (and net sales of 500)
//   S2 "Bant"      100   100    60    45   special code 1 "K"
//   S3 "Çivi"       10    -5     -    12
//   S4 "Zımba"       0    -3     -     -
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invorders_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/orders.json";

using List = std::vector<std::string>;

// The four lines with the order quantities of S1 to S4.
List Orders(const char* s1, const char* s2, const char* s3, const char* s4) {
  // Only the last field comes from the caller. The minimum is fixed per card, so a test also fails
  // if the printed minimum shifts with the warehouse selection.
  return {std::string("Kayit[t:S1|t:Vida|t:Adet|m:100|m:") + s1 + "]",
          std::string("Kayit[t:S2|t:Bant|t:Koli|m:100|m:") + s2 + "]",
          std::string("Kayit[t:S3|t:Çivi|t:Kilo|m:10|m:") + s3 + "]",
          std::string("Kayit[t:S4|t:Zımba|t:Adet|m:0|m:") + s4 + "]"};
}

}  // namespace

TEST(Invorders, TheQuantityToOrderUpToTheMinimumStock) {
  // Each quantity is the minimum less the selected stock, floored at zero. Warehouse 0 gives S3 10
  // - (-5) = 15 and S4 0 - (-3) = 3; warehouses 1 and 2 give S1 100 - (20 + 10) = 70, and S2 has
  // 60 + 45 = 105 on hand, so 0. A card with no stock in the selected warehouse counts as zero
  // there, hence 10 for S3 in warehouse 1.
  struct Case {
    const char* what;
    const char* ini;
    List sections;
  } cases[] = {
      {"warehouse 0: short by 70; at the minimum; a negative stock raises the order", "Ambar0=1\n",
       Orders("70", "0", "15", "3")},
      {"warehouse 0 with another: warehouse 0 alone", "Ambar0=1\nAmbar2=1\n", Orders("70", "0", "15", "3")},
      {"warehouse 1", "Ambar1=1\n", Orders("80", "40", "10", "0")},
      {"warehouses 1 and 2: their sum; above the minimum", "Ambar1=1\nAmbar2=1\n", Orders("70", "0", "0", "0")},
      {"no warehouse: the minimum where it is positive", "", Orders("100", "100", "10", "0")},
      {"special code 1", "Ambar1=1\nOzelKod1=k\n", {Orders("80", "40", "10", "0")[1]}},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one company, so this text has to replace the previous one. An Ambar0=1 left
    // over would make warehouse 0 count alone and turn the 80 expected for S1 in warehouse 1 into
    // 70.
    co.Ini("invorders", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("invorders", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

TEST(Invorders, ARefusedSectionEndsTheReport) {
  kittest::Company co(kFixture);
  co.Ini("invorders", "[Parametre]\nAmbar0=1\n");
  kittest::Options o;
  // The third section sent is refused, which is the line of S3.
  o.refuse = 3;
  auto r = kittest::Run("invorders", co, o);
  EXPECT_EQ(r.exitCode, 1);
  const List all = Orders("70", "0", "15", "3");
  // The refused line is still recorded, with a suffix. NextSection returns 0 for it just as at the
  // end of the cards, so S4 is not sent. The outer parentheses keep the commas in the braces from
  // splitting the macro's arguments.
  EXPECT_EQ(kittest::Sections(r), (List{all[0], all[1], all[2] + " refused"}));
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 0}));
}

TEST(Invorders, SpreadsheetRowsTakeTheSelectedWarehouses) {
  kittest::Company co(kFixture);
  co.Ini("invorders", "[Parametre]\nAmbar1=1\n");
  kittest::Options o;
  o.sheet = true;
  // The title row comes first, then the quantities for warehouse 1 alone: 100 - 20 = 80, 100 - 60
  // = 40, 10 and 0.
  const List all = {"Stok Kodu\tStok Cinsi\tBirim\tAsgari Stok Miktarı\tSipariş Miktarı", "S1\tVida\tAdet\t100\t80",
                    "S2\tBant\tKoli\t100\t40", "S3\tÇivi\tKilo\t10\t10", "S4\tZımba\tAdet\t0\t0"};
  auto r = kittest::Run("invorders", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row counts as the first row, so the refusal falls on S1. Unlike a refused section, a
  // refused row is not recorded, and the export as a whole returns 0.
  o.refuse = 2;
  r = kittest::Run("invorders", co, o);
  EXPECT_EQ(kittest::Rows(r), List{all[0]});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invorders, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invorders", blank, 1);

  kittest::Company co;
  co.Remove("SKRT");
  r = kittest::Run("invorders", co);
  EXPECT_EQ(r.exitCode, 1);
  // SKRT is in the module's file list, so without it the start itself fails.
  EXPECT_EQ(kittest::Results(r, "STARTREPORT"), std::vector<int>{0});
  // The other files are not read.
  kittest::Company other(kFixture);
  // The module lists SKRT alone, and the stock on hand comes from the stock card library, so all
  // four cards are still printed.
  for (const char* prefix : {"SFIS", "SHAR", "SAMB"}) other.Remove(prefix);
  r = kittest::Run("invorders", other);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r).size(), 4u);
}

// The dialog, driven as a user would.
TEST(InvordersDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invorders", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1015, "1015\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1016, "1016\tbutton\t?\t?\t\tdisabled"},
      {1012, "1012\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1018, "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  // Code order is the default: edit 1007 and its button 1015 are enabled, while 1002 and 1016 stay
  // disabled until name order is chosen.
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The whole text is compared, so key order, CRLF line ends and the keys left empty or zero all
  // matter.
  EXPECT_EQ(kittest::IniText(co, "invorders"),
            "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\n"
            "BitUnvan=\r\nKodHaric=0\r\nUnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST(InvordersDialog, SelectionsSearchesAndCancel) {
  kittest::Company co(kFixture);
  co.Ini("invorders", "[Parametre]\nAmbar1=1\n");
  // In name order, the "?" beside the name-to edit fills the to row.
  auto d = kittest::Dialog("invorders", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "Z"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Set(IDC_RANGE_TITLE_FROM, "bant"),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Show ran before Select, so this is the state loaded from the INI file: entry 1 selected by
  // Ambar1=1.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t1\tenabled");
  std::string ini = kittest::IniText(co, "invorders");
  // The search from "Z" fills both code and name of S4, typed names are stored in upper case, and
  // choosing entry 0 clears Ambar1.
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=1", "Ambar1=0", "Ambar2=0", "KodaGore=0", "BitKod=S4", "BitUnvan=ZIMBA",
                                        "BasUnvan=BANT"}),
            List{})
      << ini;

  // This run opens on the INI file just saved, in name order. Button 2 is Cancel, so neither the
  // new name nor the new warehouse may reach the file.
  d = kittest::Dialog("invorders", co, {kittest::Set(IDC_RANGE_TITLE_FROM, "X"), kittest::Select(IDC_WAREHOUSES, {2}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invorders"), ini);
}
