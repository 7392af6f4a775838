// invsales through the real report host on a small company.
//
// The fixture (fixtures/sales.json): warehouses 1 "Depo A" and 2 "Depo B".
//   S1 "Vida" (Adet): stored net sales 40 in warehouse 0, 15 in 1, 25 in 2
//     (and a stock of 999, which this report does not take); lines by slip
//     (type, warehouse), whatever their dates:
//        wholesale (0)          wh 1  2 x 10             +20
//        retail (1)             wh 2  1 x 118 (VAT kept) +118
//        retail return (6)      wh 1  1 x 10, in 1990     -10
//        wholesale return (7)   wh 2  3 x 20 less 10 %, in 2051  -54
//        an invoice of type 0 and a consignment sale (3), never counted
//   S2 "Bant" (Koli), special code 1 "K": stored net sales 2 in warehouses 0
//     and 1; its only sale is on an invoice.
//   S3 "Çivi" (Kilo): nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invsales_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/sales.json";

using List = std::vector<std::string>;

}  // namespace

// Quantity and amount come from different sources, so each case checks them separately. S1's
// amount is 20 + 118 - 10 - 54 = 74 over both warehouses, 20 - 10 = 10 in warehouse 1 and 118 - 54
// = 64 in warehouse 2. Its quantity is the stored figure, which the lines do not change. Warehouse
// 0 ticked with the others must still give 40, not 40 + 15 + 25 = 80.
TEST(Invsales, QuantitiesFromTheLibraryAmountsFromTheDeliveryNotes) {
  struct Case {
    const char* what;
    const char* ini;
    // Compared as a whole and in order. In the name order case S3 "Çivi" must come before S1
    // "Vida", the reverse of code order, and the "k" of the parameter must match the stored "K"
    // for S2 to drop out.
    List sections;
    const char* footer;
  } cases[] = {
      {"warehouse 0: its stored quantity, every warehouse's lines", "Ambar0=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:40|m:74]", "Kayit[t:S2|t:Bant|t:Koli|m:2|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0|m:0]"},
       "[m:74|i:1]"},
      {"warehouse 0 with others: warehouse 0 alone", "Ambar0=1\nAmbar1=1\nAmbar2=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:40|m:74]", "Kayit[t:S2|t:Bant|t:Koli|m:2|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0|m:0]"},
       "[m:74|i:1]"},
      {"warehouse 1", "Ambar1=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:15|m:10]", "Kayit[t:S2|t:Bant|t:Koli|m:2|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0|m:0]"},
       "[m:10|i:1]"},
      {"warehouses 1 and 2: the sum of both", "Ambar1=1\nAmbar2=1\n",
       {"Kayit[t:S1|t:Vida|t:Adet|m:40|m:74]", "Kayit[t:S2|t:Bant|t:Koli|m:2|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0|m:0]"},
       "[m:74|i:1]"},
      {"no warehouse: zeros", "",
       {"Kayit[t:S1|t:Vida|t:Adet|m:0|m:0]", "Kayit[t:S2|t:Bant|t:Koli|m:0|m:0]", "Kayit[t:S3|t:Çivi|t:Kilo|m:0|m:0]"},
       "[m:0|i:1]"},
      {"special code 1 excluded, name order", "Ambar2=1\nOzelKod1=k\nOzel1Haric=1\nKodaGore=0\n",
       {"Kayit[t:S3|t:Çivi|t:Kilo|m:0|m:0]", "Kayit[t:S1|t:Vida|t:Adet|m:25|m:64]"}, "[m:64|i:1]"},
  };
  // One company serves every case, because Ini replaces the whole parameter text: the case without
  // a warehouse follows one with Ambar1 and Ambar2 set and must still give zeros.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invsales", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("invsales", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

// The refused section is counted from 1. Refusing the first leaves a total of 0; refusing the
// second leaves the 74 of S1, which had already been accepted. The footer is expected even after a
// refusal.
TEST(Invsales, TheFooterTotalCountsOnlyWhatWasPrinted) {
  struct Case {
    int refuse;
    const char* footer;
  } cases[] = {{1, "[m:0|i:1]"}, {2, "[m:74|i:1]"}};
  kittest::Company co(kFixture);
  co.Ini("invsales", "[Parametre]\nAmbar0=1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("invsales", co, o);
    EXPECT_EQ(r.exitCode, 1);
    // The parentheses choose the count-and-value constructor: refuse - 1 accepted sections, then
    // one 0 for the refusal. For refuse = 2 this gives {1, 0}, which also shows that no section is
    // tried after it.
    std::vector<int> results(std::size_t(c.refuse - 1), 1);
    results.push_back(0);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), results);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

// With only Ambar1 ticked, S1 must show its stored 15 and the 20 - 10 = 10 of that warehouse's
// lines, the same figures as on the printed page.
TEST(Invsales, SpreadsheetRowsTakeTheSelectedWarehouses) {
  kittest::Company co(kFixture);
  co.Ini("invsales", "[Parametre]\nAmbar1=1\n");
  kittest::Options o;
  o.sheet = true;
  const List all = {"Stok Kodu\tStok Cinsi\tBirim\tSatış Miktarı\tSatış Tutarı", "S1\tVida\tAdet\t15\t10",
                    "S2\tBant\tKoli\t2\t0", "S3\tÇivi\tKilo\t0\t0"};
  auto r = kittest::Run("invsales", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The sheet flag is still set in o. The title row counts as a row, so refusing the third one
  // leaves the title and S1, and the export then reports 0 instead of 1.
  o.refuse = 3;
  r = kittest::Run("invsales", co, o);
  EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + 2));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invsales, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invsales", blank, 1);
  // A footer is due even when nothing was listed, with a total of zero.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[m:0|i:1]"});

  kittest::ExpectEachFileNeeded("invsales", {"SKRT", "SFIS", "SHAR"}, false);
}

// The dialog, driven as a user would.
TEST(InvsalesDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // No parameter text is set here, so the dialog has to fall back on its defaults.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invsales", co, {kittest::Show(), kittest::Press(1)});
  // ASSERT stops the test here, since the checks below read what the dialog showed and wrote.
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Code order is the default, so the name radio 1005 is off and the name edit 1002 and its button
  // 1017 are disabled, while the code controls beside them are enabled.
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1005, "1005\tautoradio\t&Cinse Göre\t&Cinse Göre\t0\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1014, "1014\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1017, "1017\tbutton\t?\t?\t\tdisabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1018, "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The whole text is compared, so key order and line ends count too. There is one Ambar key for
  // each entry of the list, 0 to 2.
  EXPECT_EQ(kittest::IniText(co, "invsales"),
            "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\n"
            "BitUnvan=\r\nKodHaric=0\r\nUnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST(InvsalesDialog, SelectionsSearchesAndCancel) {
  kittest::Company co(kFixture);
  co.Ini("invsales", "[Parametre]\nAmbar1=1\nAmbar9=1\n");
  // The "?" beside the code-to edit fills the code and name of the to row.
  auto d = kittest::Dialog("invsales", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {2}), kittest::Set(IDC_RANGE_CODE_TO, "S2"),
                            kittest::Press(IDC_SEARCH_CODE_TO), kittest::Set(IDC_RANGE_SPECIAL2, "a?"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Show comes before Select in the script, so this line still has the selection loaded from
  // Ambar1=1, not the later choice of entry 2.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t1\tenabled");
  std::string ini = kittest::IniText(co, "invsales");
  // MissingLines must come back empty. The new selection replaces the old one, so Ambar1 falls to
  // 0, and texts are stored in capitals: "Bant" becomes BANT and "a?" becomes A?.
  EXPECT_EQ(kittest::MissingLines(
                ini, {"Ambar0=0", "Ambar1=0", "Ambar2=1", "BitKod=S2", "BitUnvan=BANT", "BasKod=", "OzelKod2=A?"}),
            List{})
      << ini;
  // The company has no warehouse 9, so its key must be gone once OK has rewritten the file.
  EXPECT_FALSE(kittest::Has(ini, "Ambar9")) << ini;

  // These lines end in a bare \n while OK writes \r\n, so an exact match after Cancel shows that
  // nothing was rewritten.
  co.Ini("invsales", "[Parametre]\nAmbar1=1\n");
  d = kittest::Dialog("invsales", co, {kittest::Select(IDC_WAREHOUSES, {0}), kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invsales"), "[Parametre]\nAmbar1=1\n");
}
