// invcarry through the real report host on a small company.
//
// The fixture (fixtures/carry.json): warehouses 1 "Depo A" and 2 "Depo B".
//   S1 "Vida" (Adet; 12 of unit 2 make one Adet): carry-over slips (16) of
//     10 in warehouse 1 dated 1990, 5 in warehouse 1 dated 2060 and 6 in
//     unit 2 (0.5) in warehouse 2; a general stock entry (10), an invoice
//     of type 16 and a line of a slip that is not there, 100 each.
//   S2 "Bant" (Koli), special code 2 "B7": a carry-over slip of warehouse 1
//     with warehouse 2 as its target, 7.
//   S3 "Çivi" (Kilo): nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invcarry_ids.h"

namespace {

// SOURCE_DIR comes from the build as a string literal, which keeps the path independent of the
// working directory.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/carry.json";

using List = std::vector<std::string>;

}  // namespace

// Checks which lines count towards the carry-over quantity. For S1 with every warehouse it is 10 +
// 5 + 6/12 = 15.5; the three lines of 100 stay out, one for its slip type, one because its slip is
// an invoice and one because its slip is missing and so reads as type 0. Had one of them been
// counted, the result would be 115.5.
TEST(Invcarry, CarryOverQuantities) {
  // The keys are given without their section name, which the loop puts in front. In the name
  // range, c to d takes in Çivi because ç sorts between those two letters.
  struct Case {
    const char* what;
    const char* ini;
    List sections;
  } cases[] = {
      {"every warehouse, whatever the dates; a card without carry-over slips gets zero", "Ambar0=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:15.5]", "Kayit[t:S2|t:Bant|t:Koli|m:7]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0]"}},
      {"warehouse 1", "Ambar1=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:15]", "Kayit[t:S2|t:Bant|t:Koli|m:7]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0]"}},
      {"warehouse 2: by the slip's own warehouse, not its target", "Ambar2=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:0.5]", "Kayit[t:S2|t:Bant|t:Koli|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0]"}},
      {"no warehouse key", "",
       {"Kayit[t:S1|t:Vida|t:Adet|m:0]", "Kayit[t:S2|t:Bant|t:Koli|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0]"}},
      {"special code 2 excluded", "Ambar0=1\nOzelKod2=b*\nOzel2Haric=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:15.5]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0]"}},
      {"name range", "Ambar0=1\nKodaGore=0\nBasUnvan=c\nBitUnvan=d\n", {"Kayit[t:S3|t:Çivi|t:Kilo|m:0]"}},
  };
  // Shared by the cases; each call of Ini replaces the previous keys, so the case without a
  // warehouse key really has none.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invcarry", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("invcarry", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // Today's date as the run fixes it, which keeps the expected header constant.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

// When Kayit::Send fails, NextSection returns 0, as it does after the last card, but here the exit
// code must be 1. S3 is never asked for, so there are two calls, not three.
TEST(Invcarry, ARefusedSectionEndsTheReport) {
  kittest::Company co(kFixture);
  co.Ini("invcarry", "[Parametre]\nAmbar0=1\n");
  kittest::Options o;
  o.refuse = 2;
  auto r = kittest::Run("invcarry", co, o);
  EXPECT_EQ(r.exitCode, 1);
  // Sections also lists the refused section, with " refused" added to its text.
  EXPECT_EQ(kittest::Sections(r), (List{"Kayit[t:S1|t:Vida|t:Adet|m:15.5]", "Kayit[t:S2|t:Bant|t:Koli|m:7] refused"}));
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 0}));
}

// Runs the same cards through SheetStep. The rows carry plain text and figures without the type
// marks of a printed section.
TEST(Invcarry, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invcarry", "[Parametre]\nAmbar0=1\n");
  kittest::Options o;
  o.sheet = true;
  const List all = {"Stok Kodu\tstok Cins\tBirim\tDevir Miktarı", "S1\tVida\tAdet\t15.5", "S2\tBant\tKoli\t7",
                    "S3\tÇivi\tKilo\t0"};
  auto r = kittest::Run("invcarry", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // The value is sheetColumns from kDef, not a count of the cells in a row.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{6});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // Row 1 is the title, so refusing it must stop the export before a card is written.
  o.refuse = 1;
  r = kittest::Run("invcarry", co, o);
  EXPECT_TRUE(kittest::Rows(r).empty());
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

// The three files are those in kFiles of the module; the report must not run when one of them is
// missing.
TEST(Invcarry, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  kittest::ExpectNothingListed("invcarry", blank, 1);

  kittest::ExpectEachFileNeeded("invcarry", {"SKRT", "SFIS", "SHAR"}, false);
}

// The dialog, driven as a user would.
TEST(InvcarryDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // No keys are stored yet, so the controls show their defaults. Code order is on, which leaves
  // the code search 1015 enabled and the name search 1016 disabled.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invcarry", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1015, "1015\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1016, "1016\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1018, "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // Compares the full text, so both the set of keys and their order are fixed: the warehouses come
  // first, then the card range.
  EXPECT_EQ(kittest::IniText(co, "invcarry"),
            "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\n"
            "BitUnvan=\r\nKodHaric=0\r\nUnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

// Name order is chosen before the name search is pressed, because that button is disabled in code
// order. Searching for "ç" finds S3 and fills its code as well as its name.
TEST(InvcarryDialog, SelectionsSearchesAndCancel) {
  kittest::Company co(kFixture);
  co.Ini("invcarry", "[Parametre]\nAmbar2=1\nAmbar9=1\nOther=1\n");
  // In name order, the "?" beside the name-from edit fills the from row.
  auto d = kittest::Dialog("invcarry", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0, 1}), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_FROM, "ç"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Check(IDC_RANGE_EXCLUDE_TITLE, true),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Show ran first, so this is the stored selection, Ambar2, and not the one made afterwards.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t2\tenabled");
  std::string ini = kittest::IniText(co, "invcarry");
  // Ambar2 falls to 0 because Select replaces the selection. The name is stored in Turkish
  // capitals, where i becomes İ.
  EXPECT_EQ(kittest::MissingLines(
                ini, {"Ambar0=1", "Ambar1=1", "Ambar2=0", "KodaGore=0", "BasKod=S3", "BasUnvan=ÇİVİ", "UnvanHaric=1"}),
            List{})
      << ini;
  EXPECT_FALSE(kittest::Has(ini, "Ambar9")) << ini;
  EXPECT_FALSE(kittest::Has(ini, "Other")) << ini;  // the section is written afresh

  // Cancel (button 2) must leave the stored text as it was, including its LF line ends.
  co.Ini("invcarry", "[Parametre]\nAmbar2=1\n");
  d = kittest::Dialog("invcarry", co, {kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invcarry"), "[Parametre]\nAmbar2=1\n");
}
