// invcount through the real report host on a small company.
//
// The fixture (fixtures/inventory.json): warehouses 1 "Depo A", 2 "Depo B".
//   S1 "Vida" (Adet). Stored totals by warehouse: stock on hand 0: 12,
//     1: 7, 2: 5; received on consignment 0: 5, 1: 2; given 0: 3, 1: 1.
//     Lines:  1/3/1994 slip 1 purchase (5)               wh 1  10
//             5/3      slip 2 consignment purchase (4)   wh 1   6
//            10/3      slip 3 consignment sale (3)       wh 2   2
//            12/3      slip 8 an invoice                 wh 1  50
//            15/3      slip 4 wholesale (0)              wh 1   3
//            20/3      slip 5 consignment purchase return (9) wh 1  1
//            31/3      slip 6 consignment sales return (8)    wh 2  1
//             1/4      slip 7 purchase (5)               wh 1   4
//   S2 "Bant" (Koli; unit 2 is 10 of it), special code 1 "K". Stored stock
//     on hand 0: 40. Line 5/3 slip 9 stock entry (10) wh 1: 2 in unit 2.
//   S3 "Çivi" (Kilo): nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invcount_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/inventory.json";
// Ends with a line break so that a case can append its own keys to the same section. Both days
// belong to the window: slip 1 of 1/3 and slip 6 of 31/3 count in it, slip 7 of 1/4 does not.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n";

using List = std::vector<std::string>;

// Builds the section line expected for one card. Row("S1", "17", "10") gives
// "Kayit[t:S1|t:Vida|t:Adet|m:17|m:10]": three texts, then the two amounts in the order the report
// sends them.
std::string Row(const char* card, const char* actual, const char* real) {
  static const std::map<std::string, std::string> texts = {
      {"S1", "t:S1|t:Vida|t:Adet"}, {"S2", "t:S2|t:Bant|t:Koli"}, {"S3", "t:S3|t:Çivi|t:Kilo"}};
  // at() throws on a code outside the table, so a mistyped card cannot turn into an empty
  // expectation.
  return "Kayit[" + texts.at(card) + "|m:" + actual + "|m:" + real + "]";
}

// "Fiili Stok" of S1, S2, S3, then "Gerçek Stok" of each.
List Rows(const char* s1a, const char* s1r, const char* s2a, const char* s2r) {
  // S3 has neither totals nor lines and is still expected with two zeros: the report drops no card
  // for having no stock.
  return {Row("S1", s1a, s1r), Row("S2", s2a, s2r), Row("S3", "0", "0")};
}

}  // namespace

// A date text or TarihHaric=1 switches a case from the stored totals to the movement lines. For
// warehouses 1 and 2 the stored totals are added up: 7 + 5 on hand, 2 received, 1 given, so 12 + 2
// = 14 and 12 + 1 - 2 = 11. S2 has a total under warehouse 0 alone and shows 0 there.
TEST(Invcount, StoredTotalsOrMovements) {
  struct Case {
    const char* what;
    std::string ini;
    // Consignment slips move the stock on hand too. March over every warehouse is 10 + 6 - 2 - 3 -
    // 1 + 1 = 11, with 5 received and 1 given: 11 + 5 = 16 and 11 + 1 - 5 = 7. From 5/3 on, slip 1
    // drops out and slip 7 comes in: 6 - 2 - 3 - 1 + 1 + 4 = 5, hence 10 and 1. S2's line of 2 in
    // unit 2 counts as 2 * 10 = 20.
    List sections;
  } cases[] = {
      // The stored totals: stock 12, received 5, given 3 give 17 and 10.
      {"stored totals, warehouse 0", "[Parametre]\nAmbar0=1\n", Rows("17", "10", "40", "40")},
      {"stored totals, no warehouse selected", "[Parametre]\n", Rows("0", "0", "0", "0")},
      {"stored totals, warehouse 0 with others: warehouse 0 alone", "[Parametre]\nAmbar0=1\nAmbar1=1\nAmbar2=1\n",
       Rows("17", "10", "40", "40")},
      {"stored totals, warehouse 1", "[Parametre]\nAmbar0=0\nAmbar1=1\n", Rows("9", "6", "0", "0")},
      {"stored totals, warehouses 1 and 2", "[Parametre]\nAmbar1=1\nAmbar2=1\n", Rows("14", "11", "0", "0")},
      // The movement lines: in March stock 11, received 6 - 1, given 2 - 1.
      {"March, every warehouse; the invoice never counts", kMarch + "Ambar0=1\n", Rows("16", "7", "20", "20")},
      {"March, warehouse 1", kMarch + "Ambar1=1\n", Rows("17", "7", "20", "20")},
      {"March, no warehouse selected", kMarch, Rows("0", "0", "0", "0")},
      {"outside March: 1/4 only, neither 1/3 nor 31/3", kMarch + "TarihHaric=1\nAmbar0=1\n",
       Rows("4", "4", "0", "0")},
      {"the exclusion alone: outside 1/1/1900 .. 31/12/2050 nothing counts", "[Parametre]\nTarihHaric=1\nAmbar0=1\n",
       Rows("0", "0", "0", "0")},
      {"a start date alone: up to 31/12/2050", "[Parametre]\nBasTarih=5/3/1994\nAmbar0=1\n",
       Rows("10", "1", "20", "20")},
      {"an end date alone: from 1/1/1900", "[Parametre]\nBitTarih=9/3/1994\nAmbar0=1\n", Rows("22", "10", "20", "20")},
      // The card walk.
      {"special code 1, in comparison form", "[Parametre]\nAmbar0=1\nOzelKod1=k\n", {Row("S2", "40", "40")}},
      {"name order", "[Parametre]\nAmbar0=1\nKodaGore=0\n",
       {Row("S2", "40", "40"), Row("S3", "0", "0"), Row("S1", "17", "10")}},
      {"name range from Ç", "[Parametre]\nAmbar0=1\nKodaGore=0\nBasUnvan=ç\n",
       {Row("S3", "0", "0"), Row("S1", "17", "10")}},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the whole INI text, so no key of the case before carries over.
    co.Ini("invcount", c.ini);
    auto r = kittest::Run("invcount", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The one-element list also proves that the header went out once: the cards of each case fit
    // on one page.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

TEST(Invcount, ARefusedLineEndsTheReport) {
  kittest::Company co(kFixture);
  co.Ini("invcount", "[Parametre]\nAmbar0=1\n");
  kittest::Options o;
  // Counted over the section lines: S1 is accepted, S2 refused.
  o.refuse = 2;
  auto r = kittest::Run("invcount", co, o);
  EXPECT_EQ(r.exitCode, 1);
  // A refused line is still recorded, marked " refused". S3 is absent because NextSection returns
  // 0 for S2 and is not called again.
  EXPECT_EQ(kittest::Sections(r), (List{Row("S1", "17", "10"), Row("S2", "40", "40") + " refused"}));
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 0}));
}

// The cells stand under their titles, and the spreadsheet takes the
// warehouses of the report.
TEST(Invcount, SpreadsheetRows) {
  // No tab after the last title, in keeping with the false that SheetTitle passes.
  const std::string title = "Stok Kodu\tStok Cinsi\tBirimi\tFiili Stok\tGerçek Stok";
  struct Case {
    const char* what;
    std::string ini;
    List rows;
  } cases[] = {
      {"stored totals, warehouse 0", "[Parametre]\nAmbar0=1\n",
       {title, "S1\tVida\tAdet\t17\t10", "S2\tBant\tKoli\t40\t40", "S3\tÇivi\tKilo\t0\t0"}},
      {"stored totals, warehouse 1", "[Parametre]\nAmbar1=1\n",
       {title, "S1\tVida\tAdet\t9\t6", "S2\tBant\tKoli\t0\t0", "S3\tÇivi\tKilo\t0\t0"}},
      {"March, warehouse 1", kMarch + "Ambar1=1\n",
       {title, "S1\tVida\tAdet\t17\t7", "S2\tBant\tKoli\t20\t20", "S3\tÇivi\tKilo\t0\t0"}},
  };
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invcount", c.ini);
    auto r = kittest::Run("invcount", co, o);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Rows(r), c.rows);
    // Comes from the module's sheetColumns, which has to agree with the number of titles and of
    // cells in a row.
    EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
  }

  co.Ini("invcount", "[Parametre]\nAmbar0=1\n");
  // The title row counts as the first, so the refused one is the row of S1. Unlike a section line,
  // a refused row is not recorded, which leaves the title alone.
  o.refuse = 2;
  auto r = kittest::Run("invcount", co, o);
  EXPECT_EQ(kittest::Rows(r), List{title});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invcount, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  blank.Ini("invcount", "[Parametre]\nAmbar0=1\n");
  auto r = kittest::ExpectNothingListed("invcount", blank, 1);
  // A page without any card is still closed by its footer.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});

  // The names are those of the module's kFiles; a file added there belongs in this list too.
  kittest::ExpectEachFileNeeded("invcount", {"SKRT", "SFIS", "SHAR"}, false);
}

// Without the stock card library the report does not start.
TEST(Invcount, WithoutTheStockCardLibraryNothingStarts) {
  namespace fs = std::filesystem;
  // The build's module folder: the host's path, or beside the test's folder.
  const char* path = std::getenv("WIN_MODULE_PATH");
  // An empty variable is treated like an unset one. The fallback resolves the running test program
  // through /proc, so it does not depend on the current directory.
  const std::string modules =
      path && *path ? std::string(path) : (fs::read_symlink("/proc/self/exe").parent_path() / "../modules").string();
  kittest::Company co(kFixture);
  co.Ini("invcount", "[Parametre]\nAmbar0=1\n");
  const fs::path dir = fs::path(co.dir()).parent_path() / "modules";
  fs::create_directories(dir);
  // Links every module except the stock card library, so that its absence is the one difference
  // from a normal run and the failure below can have no other cause.
  for (const auto& e : fs::directory_iterator(modules))
    if (e.path().filename() != "ITEMCARD.so") fs::create_symlink(e.path(), dir / e.path().filename());
  // Has to precede both runs, the report and the spreadsheet.
  setenv("WIN_MODULE_PATH", dir.c_str(), 1);
  auto r = kittest::Run("invcount", co);
  kittest::Options sheet;
  sheet.sheet = true;
  auto s = kittest::Run("invcount", co, sheet);
  // Put back before the checks, so that later tests in this process find the full folder. A
  // variable that was unset at first now holds the path worked out above.
  setenv("WIN_MODULE_PATH", modules.c_str(), 1);
  EXPECT_EQ(r.exitCode, 1);
  // The report fails at its start, before any line, although INI and data files are in order.
  EXPECT_EQ(kittest::Results(r, "STARTREPORT"), std::vector<int>{0});
  EXPECT_TRUE(kittest::Sections(r).empty());
  EXPECT_EQ(kittest::Results(s, "XLDDEREPORT"), std::vector<int>{0});
  // Not even the title row is sent.
  EXPECT_TRUE(kittest::Rows(s).empty());
}

// The dialog, driven as a user would.
TEST(InvcountDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // No INI text is set, so what the dialog shows are its own defaults.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invcount", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    // Tab-separated: id, class, own text, text shown now, state or limit, enabled or not. A list
    // box has its entries in the fourth field and the selected positions in the fifth, empty when
    // nothing is selected. Code order is the default, so the controls of the name range are
    // disabled.
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\t&Cinse Göre\t&Cinse Göre\t0\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1018, "1018\tbutton\t?\t?\t\tenabled"},
      {1019, "1019\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1020, "1020\tbutton\t?\t?\t\tdisabled"},
      {1021, "1021\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=15\tenabled"},
      {1015, "1015\tedit\t\t\tlimit=15\tenabled"},
      {1016, "1016\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1022, "1022\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // Each warehouse gets a key even when it is not selected, ahead of the range and date keys. The
  // whole text is compared below, so an extra key or another order fails as well.
  std::string expected = "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n";
  expected += kittest::CardRangeLines("\r\n") + kittest::IniLines({"BasTarih=", "BitTarih=", "TarihHaric=0"}, "\r\n");
  EXPECT_EQ(kittest::IniText(co, "invcount"), expected);
}

// The list positions 0 and 2 are the warehouses 0 and 2 here. Selecting them replaces the stored
// choice, so Ambar1 goes from 1 to 0.
TEST(InvcountDialog, SelectionsAreStoredByWarehouseNumber) {
  kittest::Company co(kFixture);
  co.Ini("invcount", "[Parametre]\nAmbar1=1\nAmbar7=1\nBasTarih=1/3/1994\nElle=1\n");
  // The first Show records the stored state before anything is changed. The name order is pressed
  // before the name is set, because the name edits are disabled in code order.
  auto d = kittest::Dialog("invcount", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0, 2}), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "vida"), kittest::Set(IDC_RANGE_SPECIAL2, "a?"), kittest::Check(IDC_EXCLUDE_DATES, true),
                            kittest::Set(IDC_DATE_TO, "31/12/2050"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1022), "1022\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t1\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1014), "1014\tedit\t\t1/3/1994\tlimit=15\tenabled");
  std::string ini = kittest::IniText(co, "invcount");
  // Typed texts are stored in Turkish capitals: the dotted i of "vida" becomes İ.
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=1", "Ambar1=0", "Ambar2=1", "KodaGore=0", "BitUnvan=VİDA",
                                        "OzelKod2=A?", "TarihHaric=1", "BasTarih=1/3/1994", "BitTarih=31/12/2050"}),
            List{})
      << ini;
  // Saving does not keep keys the dialog does not know: Ambar7 has no warehouse behind it, and
  // Elle belongs to no control.
  for (const char* key : {"Ambar7", "Elle"}) EXPECT_FALSE(kittest::Has(ini, key)) << key << "\n" << ini;
}

TEST(InvcountDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // By code from the code-from edit; then, in name order, by name from the
  // name-to edit. Each fills the code and the name of its row.
  auto d = kittest::Dialog("invcount", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "S2"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "V"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invcount");
  // The from row is S2 with its name, the to row S1, found by the name "V". The bounds stand in
  // the wrong code order, and the dialog stores them as they are.
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=S2", "BasUnvan=BANT", "BitKod=S1", "BitUnvan=VİDA", "KodaGore=0"}),
            List{})
      << ini;

  co.Ini("invcount", "[Parametre]\nBasKod=S1\n");
  // Button 2 cancels. Both the typed code and the selected warehouse must be dropped.
  d = kittest::Dialog("invcount", co, {kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Compared as a whole, line ends included: an untouched file keeps its "\n", where a saved one
  // has "\r\n".
  EXPECT_EQ(kittest::IniText(co, "invcount"), "[Parametre]\nBasKod=S1\n");
}
