// invmonthly through the real report host on a small company.
//
// The fixture (fixtures/sales.json): warehouses 1 "Depo A" and 2 "Depo B".
//   S1 "Vida" (Adet; unit 2 is 12 of it), by slip (type, warehouse):
//      10/1/1994 wholesale (0)        wh 2  4 x 25 less 10 %, then less 5 = 85
//      15/2/1994 wholesale (0)        wh 1  2 in unit 2 x 30: 24 for 60
//       5/3/1994 retail (1)           wh 1  5 x 10 (VAT 18, kept in the price)
//      20/3/1994 retail return (6)    wh 1  2 x 10
//       5/3/1994 consignment sale (3), 6/3 transfer (15), 7/3 an invoice of
//                type 0: 9 x 1 each, never counted
//      30/4/1994 wholesale return (7) wh 2  1 x 8
//     31/12/1994 wholesale (0)        wh 1  1 x 7
//     31/12/1993 and 1/1/1995 wholesale (0) wh 1: 1 x 3 and 1 x 100
//   S2 "Bant" (Koli), special code 1 "K": 1/1/1995 wholesale, wh 1, 2 x 5
//   S3 "Çivi" (Kilo): 3/5/1994 a line of a slip that is not there, 1 x 4
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "win16.h"
#include "invmonthly_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/sales.json";

using List = std::vector<std::string>;

// The expected figures of one month's line. Quantity and amount are kept as text because they are
// pasted into the section string that is compared with the host's record, so a difference in
// formatting fails the test as well as a wrong number.
struct Month {
  int month;  // 0 "Devir", 1..12
  const char* quantity;
  const char* amount;
};

// A card's fifteen sections: its head, "Devir" and the twelve months (those
// not given are zero) and its sums.
List Card(const char* head, std::initializer_list<Month> months, const char* quantity, const char* amount) {
  static const char* const kNames[] = {"Devir", "Ocak",    "Şubat",   "Mart", "Nisan", "Mayıs", "Haziran",
                                       "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
  List out{std::string("Tanim[") + head + "]"};
  // Builds the lines in the order NextSection sends them, so with head and sums the list has
  // fifteen entries; the slices at 15 and 30 further down rely on that. A Month outside 0..12
  // matches no line and is dropped without notice, and of two entries for the same month the later
  // one wins.
  for (int m = 0; m < 13; ++m) {
    std::string q = "0", a = "0";
    for (const Month& g : months)
      if (g.month == m) q = g.quantity, a = g.amount;
    // The marks follow the field types of Kayit: t for the text, m for the two money values.
    out.push_back(std::string("Kayit[t:") + kNames[m] + "|m:" + q + "|m:" + a + "]");
  }
  // The caller states the sums instead of having them added up here, so the expectation does not
  // repeat the report's own accumulation and an error in cardSums shows.
  out.push_back(std::string("Kayit[t:|m:") + quantity + "|m:" + amount + "]");
  return out;
}

// Code, name and unit, in the order Tanim sends them.
const char* const kVida = "t:S1|t:Vida|t:Adet";
const char* const kBant = "t:S2|t:Bant|t:Koli";
const char* const kCivi = "t:S3|t:Çivi|t:Kilo";

// All three cards of 1994 in code order, fifteen sections each: Vida from index 0, Bant from 15,
// Çivi from 30. Vida's January is 4 x 25 = 100, less 10 % = 90, less 5 = 85. March is 5 - 2 = 3
// pieces for 50 - 20 = 30, and April holds a return alone, hence the negative line. The sums are 4
// + 24 + 3 - 1 + 1 = 31 and 85 + 60 + 30 - 8 + 7 = 174.
const List& Year1994() {
  static const List s = kittest::Join(
      {Card(kVida, {{1, "4", "85"}, {2, "24", "60"}, {3, "3", "30"}, {4, "-1", "-8"}, {12, "1", "7"}}, "31", "174"),
       Card(kBant, {}, "0", "0"), Card(kCivi, {{5, "1", "4"}}, "1", "4")});
  return s;
}

}  // namespace

TEST(Invmonthly, MonthsOfEachCard) {
  // The warehouse cases split the year's figures: warehouse 1 gives Vida 24 + 3 + 1 = 28 for 97,
  // warehouse 2 gives 4 - 1 = 3 for 77, together the 31 and 174 of the full run. Çivi's line has
  // no slip, so it appears under Ambar0 and under neither numbered warehouse. In name order Bant
  // and Çivi come before Vida, which is why that case moves the first fifteen sections to the end.
  struct Case {
    const char* what;
    const char* ini;
    List sections;
  } cases[] = {
      {"1994, every warehouse: a missing slip as a wholesale one of the central warehouse",
       "HareketYili=1994\nAmbar0=1\n", Year1994()},
      {"no year: the year of today", "Ambar0=1\n",
       kittest::Join({Card(kVida, {{1, "1", "100"}}, "1", "100"), Card(kBant, {{1, "2", "10"}}, "2", "10"),
                      Card(kCivi, {}, "0", "0")})},
      {"warehouse 1: by the slip's own warehouse", "HareketYili=1994\nAmbar1=1\n",
       kittest::Join({Card(kVida, {{2, "24", "60"}, {3, "3", "30"}, {12, "1", "7"}}, "28", "97"),
                      Card(kBant, {}, "0", "0"), Card(kCivi, {}, "0", "0")})},
      {"warehouse 2", "HareketYili=1994\nAmbar2=1\n",
       kittest::Join({Card(kVida, {{1, "4", "85"}, {4, "-1", "-8"}}, "3", "77"), Card(kBant, {}, "0", "0"),
                      Card(kCivi, {}, "0", "0")})},
      {"no warehouse key: every card with zeros", "HareketYili=1994\n",
       kittest::Join({Card(kVida, {}, "0", "0"), Card(kBant, {}, "0", "0"), Card(kCivi, {}, "0", "0")})},
      {"special code 1; \"Hareketsiz\" changes nothing", "HareketYili=1994\nAmbar0=1\nOzelKod1=k\nHareketsiz=0\n",
       Card(kBant, {}, "0", "0")},
      {"name order", "HareketYili=1994\nAmbar0=1\nKodaGore=0\n",
       kittest::Join(
           {List(Year1994().begin() + 15, Year1994().end()), List(Year1994().begin(), Year1994().begin() + 15)})},
      {"code range excluded", "HareketYili=1994\nAmbar0=1\nBasKod=S1\nBitKod=S2\nKodHaric=1\n",
       List(Year1994().begin() + 30, Year1994().end())},
  };
  kittest::Company co(kFixture);
  // The checks in the loop expect exactly one header and one footer, with up to 45 sections
  // between them.
  kittest::Options onePage;
  onePage.onePage = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The company is shared by all cases; each case replaces the whole parameter text, so no key
    // carries over from the case before.
    co.Ini("invmonthly", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("invmonthly", co, onePage);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

TEST(Invmonthly, ARefusedSectionEndsTheReport) {
  kittest::Company co(kFixture);
  co.Ini("invmonthly", "[Parametre]\nHareketYili=1994\nAmbar0=1\n");
  std::vector<kittest::Refusal> cases;
  // Call 1 is Vida's head, 2 to 14 are her thirteen lines, 15 the sums and 16 the head of Bant.
  // The four values thus refuse a head, a month line, a sums line and the first section after a
  // change of card.
  for (int refuse : {1, 3, 15, 16}) {
    // Each successful call of this report sends exactly one section, so the number printed is one
    // less than the refused call.
    const std::size_t printed = std::size_t(refuse - 1);
    cases.push_back({refuse, kittest::CallsUpTo(printed), kittest::SentUpTo(Year1994(), printed)});
  }
  kittest::ExpectRefusals(kittest::RunsOf("invmonthly", co), cases);
}

TEST(Invmonthly, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invmonthly", "[Parametre]\nHareketYili=1994\nAmbar0=1\n");
  kittest::Options o;
  o.sheet = true;
  // The title takes sheet row 1, so the first card's formulas name row 2 and each further card one
  // row more. Three tabs put the quantity title in column D, thirteen more put the amount title in
  // Q, where the two groups of months begin.
  const List all = {
      "\t\t\tMiktar Toplamları\t\t\t\t\t\t\t\t\t\t\t\t\tTutar Toplamları",
      "Vida\tAdet\tS1\t4\t24\t3\t-1\t0\t0\t0\t0\t0\t0\t0\t1\t=SUM(D2:O2)\t85\t60\t30\t-8\t0\t0\t0\t0\t0\t0\t0\t7\t"
      "=SUM(Q2:AB2)",
      "Bant\tKoli\tS2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t=SUM(D3:O3)\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t"
      "=SUM(Q3:AB3)",
      "Çivi\tKilo\tS3\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t=SUM(D4:O4)\t0\t0\t0\t0\t4\t0\t0\t0\t0\t0\t0\t0\t"
      "=SUM(Q4:AB4)",
  };
  auto r = kittest::Run("invmonthly", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // Three text columns, then twelve months and a sum, twice: 3 + 13 + 13 = 29.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{29});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title counts as a row: refusing row 1 leaves nothing sent, refusing row 3 leaves the title
  // and Vida.
  struct Refusal {
    int row;
    std::size_t sent;
  } refusals[] = {{1, 0}, {3, 2}};
  for (const Refusal& f : refusals) {
    SCOPED_TRACE(f.row);
    // The options are reused, so the sheet mode set above stays on and only the refused row
    // changes.
    o.refuse = f.row;
    r = kittest::Run("invmonthly", co, o);
    EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + long(f.sent)));
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  }
}

TEST(Invmonthly, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invmonthly", blank, 1);
  // Month lines belong to a card, so without cards the first call already ends the report and no
  // zero lines appear.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});

  // The names are those of the module's kFiles list and have to follow it.
  kittest::ExpectEachFileNeeded("invmonthly", {"SKRT", "SFIS", "SHAR"}, false);
}

// The dialog, driven as a user would, with today 5/3/1995.
namespace {

// The date is fixed because DialogProc takes the default year from the calendar when the dialog
// opens; otherwise the expected 1995 would depend on the day of the run.
kittest::DialogRun Dialog(const kittest::Company& co, std::vector<host::DialogAction> actions) {
  return kittest::Dialog("invmonthly", co, std::move(actions), "5/3/1995");
}

}  // namespace

TEST(InvmonthlyDialog, AFirstRunShowsTheDefaultsAndThisYearAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // Press(1) is the OK button (IDOK) and Press(2), used further down, is Cancel (IDCANCEL).
  auto d = Dialog(co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Code order is the default, so the search button of the code side (1016) is enabled and that of
  // the name side (1018) disabled. The list starts with the central warehouse, which the fixture
  // does not contain as a record.
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1016, "1016\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1018, "1018\tbutton\t?\t?\t\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1012, "1012\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1013, "1013\tedit\t\t1995\tlimit=10\tenabled"},
      {1019, "1019\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1020, "1020\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1021, "1021\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The whole text is compared, so the order counts too: the warehouses, then the parameters in
  // the order they were added to the table. No warehouse is selected at first, hence the three
  // zeros.
  EXPECT_EQ(kittest::IniText(co, "invmonthly"),
            "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\n"
            "BitUnvan=\r\nKodHaric=0\r\nUnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n"
            "Hareketsiz=1\r\nHareketYili=1995\r\n");
}

TEST(InvmonthlyDialog, SelectionsYearAndTextsAreStored) {
  // A text that is not a number is stored as 0; the 1990 from the file does not survive it.
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"1994", "HareketYili=1994"}, {"19a4", "HareketYili=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kittest::Company co(kFixture);
    co.Ini("invmonthly", "[Parametre]\nAmbar2=1\nAmbar9=1\nHareketYili=1990\nBasKod=S1\n");
    auto d = Dialog(co, {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0, 1}), kittest::Press(IDC_LISTED),
                         kittest::Set(IDC_MOVEMENT_YEAR, c.typed), kittest::Set(IDC_RANGE_SPECIAL1, "k*"), kittest::Press(1)});
    ASSERT_EQ(d.exitCode, 0) << d.error;
    // Show stands first among the actions, so these two lines reflect the stored file and not the
    // later input.
    EXPECT_EQ(kittest::ShownLine(d.shown, 1013), "1013\tedit\t\t1990\tlimit=10\tenabled");
    EXPECT_EQ(kittest::ShownLine(d.shown, 1021), "1021\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t2\tenabled");
    // Selecting items 0 and 1 replaces the stored selection, so Ambar2 becomes 0. The special code
    // typed as k* is stored in upper case, and BasKod, which no action touched, keeps its value.
    const std::string ini = kittest::IniText(co, "invmonthly");
    EXPECT_EQ(kittest::MissingLines(
                  ini, {"Ambar0=1", "Ambar1=1", "Ambar2=0", "Hareketsiz=0", "OzelKod1=K*", "BasKod=S1", c.stored}),
              List{})
        << ini;
    // Warehouse 9 does not exist, so the list has no item for it and its key is not written back.
    EXPECT_FALSE(kittest::Has(ini, "Ambar9")) << ini;
  }
}

TEST(InvmonthlyDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // By code from the code-from edit; then, in name order, by name from the
  // name-to edit. Each fills the code and the name of its row.
  auto d = Dialog(co, {kittest::Set(IDC_RANGE_CODE_FROM, "S2"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_TO, "V"),
                       kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string ini = kittest::IniText(co, "invmonthly");
  // The search from S2 fills the from row with Bant, the search from V fills the to row with Vida.
  // Names are stored in upper case by Turkish rules, so the i of Vida becomes a dotted İ.
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=S2", "BasUnvan=BANT", "BitKod=S1", "BitUnvan=VİDA", "KodaGore=0"}),
            List{})
      << ini;

  co.Ini("invmonthly", "[Parametre]\nHareketYili=1990\n");
  d = Dialog(co, {kittest::Set(IDC_MOVEMENT_YEAR, "2001"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Even the line ends are unchanged: OK writes CR LF, while this text keeps the bare LF it was
  // given.
  EXPECT_EQ(kittest::IniText(co, "invmonthly"), "[Parametre]\nHareketYili=1990\n");
}
