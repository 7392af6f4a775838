// invbyitem through the real report host on a small company.
//
// The fixture (fixtures/items.json): accounts 1 "100" Ankara Ltd and 2
// "110" Bolu A.Ş.; warehouses 1 "Depo A" and 2 "Depo B". By card:
//   S1 "Vida" (Adet):
//     28/2/1994 slip 7   wholesale (0)        wh 1        Ankara  2 x 10
//      1/3      slip 5   purchase (5)         wh 1        Bolu    4 x 3
//      2/3      slip 1   wholesale (0)        wh 1        Ankara 10 x 5
//      5/3      slip 2   stock entry (10)     wh 2        none    3 x 7
//     10/3      slip 3   transfer (15)        wh 1 -> 2   Bolu    2 x 4
//     12/3      slip 4   an invoice of type 5 wh 1        Bolu    6 x 2
//     15/3      slip 9   retail (1)           wh 0        Ankara  1 x 118 at VAT 18
//     20/3      slip 10  type 17 (no such type) wh 1      Ankara  5 x 1
//     25/3      slip 11  stock exit (11)      wh 1        account 99, missing  2 x 3
//     26/3      slip 99, missing                                  1 x 1
//     31/3      slip 6   wholesale return (7) wh 2        Ankara  1 x 5
//      1/4      slip 8   purchase return (2)  wh 1        Ankara  1 x 9
//   S2 "Bant" (Koli; unit 2 is 10 of it), special code 1 "K":
//      2/3      slip 1                                    Ankara  2 in unit 2 x 5
//   S3 "Çivi" (Kilo): 28/2/1994 slip 7, 1 x 1
//   S4 "Zımba" (Adet): 15/1/2050 slip 12 and 15/12/2050 slip 13, purchases
//      (5) of Ankara in wh 1, 1 x 1 each
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "win16.h"
#include "invbyitem_ids.h"

namespace {

// SOURCE_DIR is a string literal the build has to define, so the test finds its fixture whatever
// directory it is run from.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/items.json";
// March 1994 with every warehouse.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\n";

using List = std::vector<std::string>;

// Expected sections under short keys: the letter stands for the card (A is S1, B is S2, C is S3, D
// is S4) and the number for the slip, while T1 to T4 are the card heads and Z is an all-zero
// Toplam. The five amounts of a Kayit are price, quantity in, quantity out, purchase amount and
// sales amount. B1 shows the units: 2 in unit 2 at 5 goes out as 20 main units, but its amount
// stays 2 x 5 = 10. Slip 10 has no key, because its line is expected nowhere.
const std::map<std::string, std::string>& Named() {
  // Built on the first call and then kept, so March() can use it without depending on the order in
  // which static objects are initialised.
  static const std::map<std::string, std::string> s = {
      {"T1", "Tanim[t:S1|t:Vida|t:Adet]"},
      {"A7", "Kayit[t:100|t:Ankara Ltd|d:28/2/1994|m:10|m:0|m:2|m:0|m:20]"},
      {"A5", "Kayit[t:110|t:Bolu A.Ş.|d:1/3/1994|m:3|m:4|m:0|m:12|m:0]"},
      {"A1", "Kayit[t:100|t:Ankara Ltd|d:2/3/1994|m:5|m:0|m:10|m:0|m:50]"},
      {"A2", "Kayit[t:|t:|d:5/3/1994|m:7|m:3|m:0|m:21|m:0]"},
      {"A3", "Kayit[t:110|t:Bolu A.Ş.|d:10/3/1994|m:4|m:0|m:0|m:0|m:8]"},
      {"A4", "Kayit[t:110|t:Bolu A.Ş.|d:12/3/1994|m:2|m:6|m:0|m:12|m:0]"},
      {"A9", "Kayit[t:100|t:Ankara Ltd|d:15/3/1994|m:118|m:0|m:1|m:0|m:118]"},
      {"A11", "Kayit[t:|t:|d:25/3/1994|m:3|m:0|m:2|m:0|m:6]"},
      {"A99", "Kayit[t:|t:|d:26/3/1994|m:1|m:0|m:1|m:0|m:1]"},
      {"A6", "Kayit[t:100|t:Ankara Ltd|d:31/3/1994|m:5|m:1|m:0|m:5|m:0]"},
      {"A8", "Kayit[t:100|t:Ankara Ltd|d:1/4/1994|m:9|m:0|m:1|m:0|m:9]"},
      {"T2", "Tanim[t:S2|t:Bant|t:Koli]"},
      {"B1", "Kayit[t:100|t:Ankara Ltd|d:2/3/1994|m:5|m:0|m:20|m:0|m:10]"},
      {"T3", "Tanim[t:S3|t:Çivi|t:Kilo]"},
      {"C7", "Kayit[t:100|t:Ankara Ltd|d:28/2/1994|m:1|m:0|m:1|m:0|m:1]"},
      {"T4", "Tanim[t:S4|t:Zımba|t:Adet]"},
      {"D12", "Kayit[t:100|t:Ankara Ltd|d:15/1/2050|m:1|m:1|m:0|m:1|m:0]"},
      {"D13", "Kayit[t:100|t:Ankara Ltd|d:15/12/2050|m:1|m:1|m:0|m:1|m:0]"},
      {"Z", "Toplam[m:0|m:0|m:0|m:0]"},
  };
  return s;
}

// Named sections; "in/out/purchase/sales" stands for a Toplam.
List S(std::initializer_list<std::string> names) { return kittest::Pick(Named(), names, "Toplam"); }

// The sections of kMarch in the order they are sent. Other tests rely on the positions: the first
// 11 entries are card S1 from head to sums and the last 3 are S2, so an added or removed line
// shifts the iterators and refusal counts used below.
const List& March() {
  // S1's sums by hand: in 4 + 3 + 6 + 1 = 14, out 10 + 1 + 2 + 1 = 14, purchases 12 + 21 + 12 + 5
  // = 50, sales 50 + 8 + 118 + 6 + 1 = 183. The transfer A3 adds its 8 to the sales amount but
  // nothing to either quantity.
  static const List s = S({"T1", "A5", "A1", "A2", "A3", "A4", "A9", "A11", "A99", "A6", "14/14/50/183", "T2", "B1",
                           "0/20/0/10"});
  return s;
}

}  // namespace

// Runs the report once per set of keys and compares the full list of sections, so a missing, extra
// or misplaced line fails the case. A card is listed when it has a line in the window, even if the
// warehouse or slip type then drops that line: with warehouse 2 alone, S2 still gets its head and
// a zero Toplam. Hareketsiz=0 adds the cards without such a line.
TEST(Invbyitem, CardsAndTheirLines) {
  // The extra keys are appended to kMarch, which ends inside [Parametre], so they land in the same
  // section. With purchases and transfers unticked, A5, A3 and also the invoice A4 go, leaving in
  // 3 + 1 = 4 and purchases 21 + 5 = 26.
  struct Case {
    const char* what;
    std::string ini;
    List sections;
  } cases[] = {
      {"March, every warehouse: an invoice's line counts by its type, a missing slip as a wholesale one, type 17 "
       "never; slips without an account show empty texts",
       kMarch, March()},
      {"cards without a line in the window are listed too", kMarch + "Hareketsiz=0\n",
       kittest::Join({March(), S({"T3", "Z", "T4", "Z"})})},
      {"the first card of the report without a line in the window", kMarch + "Hareketsiz=0\nBasKod=S3\n",
       S({"T3", "Z", "T4", "Z"})},
      {"outside the window: neither 1/3 nor 31/3", kMarch + "TarihHaric=1\n",
       S({"T1", "A7", "A8", "0/3/0/29", "T3", "C7", "0/1/0/1", "T4", "D12", "D13", "2/0/2/0"})},
      {"empty dates: 1/1/1900 to 31/1/2050", "[Parametre]\nAmbar0=1\n",
       S({"T1", "A7",           "A5", "A1", "A2",        "A3", "A4", "A9",      "A11", "A99", "A6",
          "A8", "14/17/50/212", "T2", "B1", "0/20/0/10", "T3", "C7", "0/1/0/1", "T4",  "D12", "1/0/1/0"})},
      {"purchases and transfers not ticked", kMarch + "Fis5=0\nFis15=0\n",
       S({"T1", "A1", "A2", "A9", "A11", "A99", "A6", "4/14/26/175", "T2", "B1", "0/20/0/10"})},
      {"warehouse 1: the transfer out of it", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar1=1\n",
       S({"T1", "A5", "A1", "A3", "A4", "A11", "10/12/24/64", "T2", "B1", "0/20/0/10"})},
      {"warehouse 2: the transfer into it too", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar2=1\n",
       S({"T1", "A2", "A3", "A6", "4/0/26/8", "T2", "Z"})},
      {"no warehouse key: heads and zero sums", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n",
       S({"T1", "Z", "T2", "Z"})},
      {"special code 1", kMarch + "OzelKod1=k\n", S({"T2", "B1", "0/20/0/10"})},
      {"name order", kMarch + "Hareketsiz=0\nKodaGore=0\n",
       kittest::Join(
           {S({"T2", "B1", "0/20/0/10", "T3", "Z"}), List(March().begin(), March().begin() + 11), S({"T4", "Z"})})},
      {"name range", kMarch + "Hareketsiz=0\nKodaGore=0\nBasUnvan=c\nBitUnvan=vz\n",
       kittest::Join({S({"T3", "Z"}), List(March().begin(), March().begin() + 11)})},
  };
  // One company serves the whole table. This works because Ini replaces the earlier text: the case
  // without a warehouse key runs after the one for warehouse 2 and must not inherit its key.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    // Adds the description of the case to a failure message, which would otherwise give only the
    // line inside the loop.
    SCOPED_TRACE(c.what);
    co.Ini("invbyitem", c.ini);
    auto r = kittest::Run("invbyitem", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The date is the fixed day of the test run, not one from the window, so it is the same in
    // each case.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
  }
}

// Refuses a chosen section and checks what was sent up to there and what the footer then holds.
// The sums grow with each accepted line, not with the Toplam that follows: refusing section 3 (A1)
// leaves just A5's 4 and 12, while refusing section 11 (S1's Toplam) still gives 14/14/50/183,
// since S1's lines had been accepted before it.
TEST(Invbyitem, TheFooterCarriesTheGrandSumsOfWhatWasPrinted) {
  kittest::Company co(kFixture);
  co.Ini("invbyitem", kMarch);
  // A row holds the number of the refused section (0 for none), the expected calls, the expected
  // sections and the footer. The count includes the refused section, so refusing number 3 goes
  // with two accepted ones.
  kittest::ExpectRefusals(
      kittest::RunsOf("invbyitem", co),
      {
          // every line
          {0, kittest::CallsUpTo(14), kittest::SentUpTo(March(), 14, false), "[i:1|m:14|m:34|m:50|m:193]"},
          // the first head refused
          {1, kittest::CallsUpTo(0), kittest::SentUpTo(March(), 0), "[i:1|m:0|m:0|m:0|m:0]"},
          // the second line refused
          {3, kittest::CallsUpTo(2), kittest::SentUpTo(March(), 2), "[i:1|m:4|m:0|m:12|m:0]"},
          // the first card's sums refused
          {11, kittest::CallsUpTo(10), kittest::SentUpTo(March(), 10), "[i:1|m:14|m:14|m:50|m:183]"},
      });
}

// The sheet rows differ from the printed sections: there is no price cell, dates are written as
// DATE formulas, and a card head spreads its three texts over the seven columns. BitKod=S2 ends
// the list after the second card.
TEST(Invbyitem, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invbyitem", kMarch + "BitKod=S2\n");
  kittest::Options o;
  o.sheet = true;
  // Cells are separated by tabs, and empty ones keep their tab so that amounts stay under their
  // titles. The sum row of S2 carries on from S1: out 14 + 20 = 34 and sales 183 + 10 = 193, where
  // the printed Toplam of S2 has 20 and 10.
  const List all = {
      "Cari Kodu\tCari Ünvan\t Tarih\t Giren Miktar\t Çıkan Miktar\t Alış Tutar\t Satış Tutar",
      "S1\t\t\tVida\t\tAdet\t",
      "110\tBolu A.Ş.\t=DATE(1994,3,1)\t4\t0\t12\t0",
      "100\tAnkara Ltd\t=DATE(1994,3,2)\t0\t10\t0\t50",
      "\t\t=DATE(1994,3,5)\t3\t0\t21\t0",
      "110\tBolu A.Ş.\t=DATE(1994,3,10)\t0\t0\t0\t8",
      "110\tBolu A.Ş.\t=DATE(1994,3,12)\t6\t0\t12\t0",
      "100\tAnkara Ltd\t=DATE(1994,3,15)\t0\t1\t0\t118",
      "\t\t=DATE(1994,3,25)\t0\t2\t0\t6",
      "\t\t=DATE(1994,3,26)\t0\t1\t0\t1",
      "100\tAnkara Ltd\t=DATE(1994,3,31)\t1\t0\t5\t0",
      "\t\t\t14\t14\t50\t183",
      "S2\t\t\tBant\t\tKoli\t",
      "100\tAnkara Ltd\t=DATE(1994,3,2)\t0\t20\t0\t10",
      "\t\t\t14\t34\t50\t193",  // the grand sums so far
  };
  auto r = kittest::Run("invbyitem", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // Seven matches the cells of the title row.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{7});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title, S1's head and its first line are accepted and the fourth row is refused. Rows
  // returns just the accepted ones, and the export reports 0 instead of 1.
  o.refuse = 4;
  r = kittest::Run("invbyitem", co, o);
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[1], all[2]}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

// With no cards at all the footer is still sent, with page 1 and zero sums. The second part checks
// that the report needs its four data files.
TEST(Invbyitem, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invbyitem", blank, 1);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1|m:0|m:0|m:0|m:0]"});

  kittest::ExpectEachFileNeeded("invbyitem", {"SKRT", "SHAR", "SFIS", "CKRT"}, false);
}

// The dialog, driven as a user would.
TEST(InvbyitemDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // Show records the controls before button 1 (IDOK) closes the dialog, so the rows below describe
  // the untouched defaults.
  auto d = kittest::Dialog("invbyitem", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Code order is the default, so the name edit 1002 and the button 1024 start disabled. No
  // warehouse is selected at first, unlike the slip types, which all are.
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\tKoda Göre\tKoda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\tCinse Göre\tCinse Göre\t0\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1023, "1023\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1024, "1024\tbutton\t?\t?\t\tdisabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1015, "1015\tedit\t\t\tlimit=15\tenabled"},
      {1017, "1017\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1026, "1026\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1028, "1028\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The tab before the text and the semicolon after it pin this as the first entry of the list.
  // The next check does the same for the last entry and for the selection 0 to 16 that follows it.
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\tToptan Satis Irsaliyesi -;"), std::string::npos);
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find(";Devir Fisi +\t0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\t"),
            std::string::npos);
  // The whole text is compared, so the order of the keys counts: warehouses, card range, the
  // remaining settings, then slip types. The dialog writes CRLF line ends.
  std::string expected = "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n";
  expected += kittest::CardRangeLines("\r\n") +
              kittest::IniLines({"Hareketsiz=1", "BasTarih=", "BitTarih=", "TarihHaric=0"}, "\r\n");
  expected += kittest::SlipTypeLines("\r\n");
  EXPECT_EQ(kittest::IniText(co, "invbyitem"), expected);
}

// Starts from stored keys, changes both lists and checks what OK writes. Select sets the whole
// selection rather than adding to it: Ambar2 was 1 and becomes 0 once entries 0 and 1 are chosen,
// and of the slip types only 16 stays on.
TEST(InvbyitemDialog, SelectionsAreStoredByWarehouseNumberAndAsFlags) {
  kittest::Company co(kFixture);
  co.Ini("invbyitem", "[Parametre]\nAmbar2=1\nAmbar9=1\nFis3=0\nHareketsiz=0\n");
  auto d = kittest::Dialog("invbyitem", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0, 1}), kittest::Select(IDC_SLIP_TYPES, {16}),
                            kittest::Press(IDC_NOT_LISTED), kittest::Set(IDC_RANGE_SPECIAL1, "k*"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Taken before the changes, so it shows the stored keys: Ambar2=1 selects entry 2, and Fis3=0
  // leaves 3 out of the slip types while those without a key stay selected.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1028), "1028\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t2\tenabled");
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\t0,1,2,4,5,"), std::string::npos);
  EXPECT_EQ(kittest::ShownLine(d.shown, 1027), "1027\tautoradio\tListelensin\tListelensin\t1\tenabled");
  std::string ini = kittest::IniText(co, "invbyitem");
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=1", "Ambar1=1", "Ambar2=0", "Fis0=0", "Fis3=0", "Fis16=1",
                                        "Hareketsiz=1", "OzelKod1=K*"}),
            List{})
      << ini;
  // The company has no warehouse 9, so its key has no list entry and is not written back.
  EXPECT_FALSE(kittest::Has(ini, "Ambar9")) << ini;
}

TEST(InvbyitemDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // By code from the code-from edit; then, in name order, by name from the
  // name-to edit. Each fills the code and the name of its row.
  auto d = kittest::Dialog("invbyitem", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "S2"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "Z"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Range texts are stored in capitals by Turkish rules, so the dotless ı of Zımba becomes a plain
  // I.
  std::string ini = kittest::IniText(co, "invbyitem");
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=S2", "BasUnvan=BANT", "BitKod=S4", "BitUnvan=ZIMBA", "KodaGore=0"}),
            List{})
      << ini;

  // Button 2 is IDCANCEL. The text must come back exactly as set, still with bare LF ends and
  // without warehouse keys, although two controls were changed.
  co.Ini("invbyitem", "[Parametre]\nBasKod=S1\n");
  d = kittest::Dialog("invbyitem", co, {kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invbyitem"), "[Parametre]\nBasKod=S1\n");
}
