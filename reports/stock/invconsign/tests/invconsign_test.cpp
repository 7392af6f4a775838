// invconsign through the real report host on a small company.
//
// The fixture (fixtures/consign.json): warehouses 1 "Depo A" and 2 "Depo B";
// the stored totals of the stock card library:
//   S1 "Vida" (Adet): received on consignment 5 in warehouse 0 (50 in 1),
//     given 3 in warehouse 0 (30 in 1), a stock of 12
//   S2 "Bant" (Koli), special code 1 "K": no stored totals
//   S3 "Çivi" (Kilo): received 1.5 and given -2 in warehouse 0 (given 20 in 2)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invconsign_ids.h"

namespace {

// The build supplies SOURCE_DIR, so the fixture is found from any working directory.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/consign.json";

using List = std::vector<std::string>;

// The expected lines in code order, received before given. Just the warehouse 0 totals may appear:
// 50, 30 and 20 belong to other warehouses, and the 12 of S1 is stock, not consignment. A negative
// total such as the -2 of S3 is shown with its sign. The cases below pick cards by index, so the
// order matters.
const List kAll = {"Kayit[t:S1|t:Vida|t:Adet|m:5|m:3]", "Kayit[t:S2|t:Bant|t:Koli|m:0|m:0]",
                   "Kayit[t:S3|t:Çivi|t:Kilo|m:1.5|m:-2]"};

}  // namespace

// The first four cases differ in their warehouse keys alone and must give the same list, since
// NextCard asks for warehouse 0 whatever was read. The last two show that the card filters do
// apply.
TEST(Invconsign, TheStoredQuantitiesOfWarehouseZeroWhateverTheSelection) {
  struct Case {
    const char* what;
    const char* ini;
    List sections;
  } cases[] = {
      {"every warehouse; a card without consignment totals shows zeros", "Ambar0=1\n", kAll},
      {"warehouse 1", "Ambar1=1\n", kAll},
      {"warehouse 2", "Ambar2=1\n", kAll},
      {"no warehouse key", "", kAll},
      {"special code 1", "OzelKod1=K\n", {kAll[1]}},
      {"code range excluded with an empty end: the cards below its begin", "BasKod=S3\nKodHaric=1\n",
       {kAll[0], kAll[1]}},
  };
  // One company for the table; Ini replaces the keys of the case before.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invconsign", std::string("[Parametre]\n") + c.ini);
    // Kept whole so that the exit code, sections, header and footer are checked on one and the
    // same run.
    auto r = kittest::Run("invconsign", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

// No keys are stored here, and the defaults list all cards, so the first section is S1. Its
// refusal must end the run with exit code 1 after a single call.
TEST(Invconsign, ARefusedSectionEndsTheReport) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.refuse = 1;
  auto r = kittest::Run("invconsign", co, o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Sections(r), List{kAll[0] + " refused"});
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
}

// The title row ends in a tab because SheetTitle adds one after each string, the last included;
// the card rows have none at the end. Ambar1=1 is set to show that the sheet, too, keeps to
// warehouse 0: S1 has 5 and 3, not 50 and 30.
TEST(Invconsign, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invconsign", "[Parametre]\nAmbar1=1\n");
  kittest::Options o;
  o.sheet = true;
  const List all = {"Stok Kodu\tStok Cinsi\tBirim\tKonsinye Alınan\tKonsinye Verilen\t", "S1\tVida\tAdet\t5\t3",
                    "S2\tBant\tKoli\t0\t0", "S3\tÇivi\tKilo\t1.5\t-2"};
  auto r = kittest::Run("invconsign", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title is row 1, so row 4 is S3; the title, S1 and S2 remain. The sheet setting carries
  // over from the first run, as the same options are used.
  o.refuse = 4;
  r = kittest::Run("invconsign", co, o);
  EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + 3));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

// SFIS and SHAR are required as well although no record of them is read, because kFiles lists them
// and the module opens the files together.
TEST(Invconsign, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  kittest::ExpectNothingListed("invconsign", blank, 1);

  kittest::ExpectEachFileNeeded("invconsign", {"SKRT", "SFIS", "SHAR"}, false);
}

// The dialog, driven as a user would.
TEST(InvconsignDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // Show comes before OK, so the controls are recorded with their defaults.
  auto d = kittest::Dialog("invconsign", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1014, "1014\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1017, "1017\tbutton\t?\t?\t\tdisabled"},
      {1011, "1011\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1018, "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The warehouse keys are written even though the quantities do not depend on them. The
  // comparison covers the full text, so key order and CRLF ends count.
  EXPECT_EQ(kittest::IniText(co, "invconsign"),
            "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\n"
            "BitUnvan=\r\nKodHaric=0\r\nUnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

// Compares the two ways to fill a code: S3 is searched for, which also fills BasUnvan, while S9 is
// merely typed and is stored although no such card exists. Both are typed in lower case and stored
// in capitals.
TEST(InvconsignDialog, SelectionsSearchesAndCancel) {
  kittest::Company co(kFixture);
  co.Ini("invconsign", "[Parametre]\nAmbar0=1\nAmbar2=1\n");
  // The "?" beside the code-from edit fills the code and name of the from row.
  auto d = kittest::Dialog("invconsign", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {1, 2}), kittest::Set(IDC_RANGE_CODE_FROM, "s3"),
                            kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Set(IDC_RANGE_CODE_TO, "s9"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The selection as loaded, entries 0 and 2. Choosing 1 and 2 afterwards turns Ambar0 off, as the
  // keys below show.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t0,2\tenabled");
  std::string ini = kittest::IniText(co, "invconsign");
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=0", "Ambar1=1", "Ambar2=1", "BasKod=S3", "BasUnvan=ÇİVİ", "BitKod=S9"}),
            List{})
      << ini;

  // Leaving with button 2 writes nothing, so the selected entry 0 must not appear as a key.
  co.Ini("invconsign", "[Parametre]\nAmbar2=1\n");
  d = kittest::Dialog("invconsign", co, {kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invconsign"), "[Parametre]\nAmbar2=1\n");
}
