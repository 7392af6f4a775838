// invmoves through the real report host on a small company.
//
// The fixture (fixtures/moves.json): accounts 1 "100" Ankara Ltd and 2 "110"
// Bolu A.Ş.; items S1 Vida (Adet, special code 1 "A"), S2 Bant (Koli; unit 2
// is 10 of it, unit 3 a quarter), S3 Çivi (Kilo, special code 1 "K");
// warehouses 1 "Depo A" and 2 "Depo B". Slips in key order (type, number):
//   type 0  no 1  15/3/1994  wh 1  Bolu    "Y"   S3 3 x 2; item 99 (missing) 1 x 7
//   type 0  no 2   1/3/1994  wh 1  Ankara  "X1"  S1 10 x 5 less 10 %; S2 2 in unit 2 x 5;
//                                                S2 8 in unit 3 x 1.5
//   type 1  no 3  31/3/1994  wh 0  none          S1 1 x 118 at VAT 18 (as stored)
//   type 5  no 4  20/1/1994  wh 2  Ankara        S1 4 x 3
//   type 10 no 5   1/4/1994  wh 1  none          S1 3 x 7
//   type 11 no 6   1/3/1994  wh 1  account 99 (missing)  S1 2 x 3
//   type 12 no 7  20/3/1994  wh 1  none          no lines
//   type 15 no 8  10/3/1994  wh 1 -> 2  Bolu     S1 2 x 4
//   type 17 no 9   5/3/1994  wh 1  (no such type)
//   and an invoice of type 0, 5/3/1994, after every delivery note.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invmoves_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/moves.json";
// Ambar0=1 admits every warehouse here and not just number 0: slip 4 of warehouse 2 is listed with
// it.
const std::string kAll = "[Parametre]\nAmbar0=1\n";
// Slips 2 and 6 are dated on the first day of the window and slip 3 on the last, so both ends are
// tested. The text ends with a line break inside the section, which lets the cases append further
// keys to it.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\n";

using List = std::vector<std::string>;

// Turns short names into the expected sections, in the order given. H is a slip's head and L one
// of its lines, but the digits are not slip numbers: H2 is slip 1, H1 slip 2, H4 slip 3, H3 slip
// 4, H6 slip 5, H7 slip 6, H10 slip 7 and H5 slip 8. L2x is the line of the missing item.
List S(std::initializer_list<std::string> names) {
  // Amounts are quantity x price in the unit of the line, while the quantity shown is in the main
  // unit. L1 is 10 x 5 less 10 % = 45; L1u2 is 2 x 5 = 10 for 2 x 10 = 20 pieces; L1u3 is 8 x 1.5
  // = 12 for 8 quarters = 2. L4 keeps its 118 with the VAT inside.
  static const std::map<std::string, std::string> named = {
      {"H2", "Tanim[d:15/3/1994|m:1|t:Toptan Satis Irsaliyesi -|t:Bolu A.Ş.]"},
      {"L2", "Kayit[t:S3|t:Çivi|t:Kilo|m:3|m:6]"},
      {"L2x", "Kayit[t:|t:|t:|m:1|m:7]"},
      {"H1", "Tanim[d:1/3/1994|m:2|t:Toptan Satis Irsaliyesi -|t:Ankara Ltd]"},
      {"L1", "Kayit[t:S1|t:Vida|t:Adet|m:10|m:45]"},
      {"L1u2", "Kayit[t:S2|t:Bant|t:Koli|m:20|m:10]"},
      {"L1u3", "Kayit[t:S2|t:Bant|t:Koli|m:2|m:12]"},
      {"H4", "Tanim[d:31/3/1994|m:3|t:Perakende Satis Irsaliyesi -|t:]"},
      {"L4", "Kayit[t:S1|t:Vida|t:Adet|m:1|m:118]"},
      {"H3", "Tanim[d:20/1/1994|m:4|t:Alis Irsaliyesi +|t:Ankara Ltd]"},
      {"L3", "Kayit[t:S1|t:Vida|t:Adet|m:4|m:12]"},
      {"H6", "Tanim[d:1/4/1994|m:5|t:Genel Stok Giris Fisi +|t:]"},
      {"L6", "Kayit[t:S1|t:Vida|t:Adet|m:3|m:21]"},
      {"H7", "Tanim[d:1/3/1994|m:6|t:Genel Stok Cikis Fisi -|t:]"},
      {"L7", "Kayit[t:S1|t:Vida|t:Adet|m:2|m:6]"},
      {"H10", "Tanim[d:20/3/1994|m:7|t:Fire Fisi -|t:]"},
      {"H5", "Tanim[d:10/3/1994|m:8|t:Ambar Transfer Fisi|t:Bolu A.Ş.]"},
      {"L5", "Kayit[t:S1|t:Vida|t:Adet|m:2|m:8]"},
  };
  return kittest::Pick(named, names);
}

// Six heads and eight lines: slip 4 (20/1) and slip 5 (1/4) fall outside the window. The amounts
// add up to 6 + 7 + 45 + 10 + 12 + 118 + 6 + 8 = 212.
const List& March() {
  static const List s = S({"H2", "L2", "L2x", "H1", "L1", "L1u2", "L1u3", "H4", "L4", "H7", "L7", "H10", "H5", "L5"});
  return s;
}

}  // namespace

TEST(Invmoves, SlipsByTypeAndNumberWithTheirLines) {
  // The footers can be derived from each other. All slips give 212 + 12 + 21 = 245, and the
  // excluded window keeps the 12 + 21 = 33. Warehouse 1 gives 245 - 118 - 12 = 115, since slip 3
  // belongs to warehouse 0 and slip 4 to warehouse 2. The slip pattern x* takes 67, and its
  // exclusion the other 212 - 67 = 145. Item filters remove lines but no heads, while slip filters
  // remove a slip with all its lines.
  struct Case {
    const char* what;
    std::string ini;
    List sections;
    const char* footer;
  } cases[] = {
      {"every slip: by type and number, a January purchase after the March sales; an invoice and type 17 never",
       kAll,
       S({"H2", "L2", "L2x", "H1", "L1", "L1u2", "L1u3", "H4", "L4", "H3", "L3", "H6", "L6", "H7", "L7", "H10", "H5",
          "L5"}),
       "[i:1|m:245]"},
      {"March: both ends of the window belong to it", kMarch, March(), "[i:1|m:212]"},
      {"outside March: neither 1/3 nor 31/3", kMarch + "TarihHaric=1\n", S({"H3", "L3", "H6", "L6"}), "[i:1|m:33]"},
      {"warehouse 2: its own slips only, not the transfer into it",
       "[Parametre]\nAmbar2=1\n", S({"H3", "L3"}), "[i:1|m:12]"},
      {"warehouse 1", "[Parametre]\nAmbar1=1\n",
       S({"H2", "L2", "L2x", "H1", "L1", "L1u2", "L1u3", "H6", "L6", "H7", "L7", "H10", "H5", "L5"}), "[i:1|m:115]"},
      {"no warehouse key", "[Parametre]\n", {}, "[i:1|m:0]"},
      {"item code range: a slip without a passing line keeps its head; a missing item has an empty code",
       kMarch + "BasKod=s2\nBitKod=s2\n", S({"H2", "H1", "L1u2", "L1u3", "H4", "H7", "H10", "H5"}), "[i:1|m:22]"},
      {"item special code 1", kMarch + "OzelKod1=k\n", S({"H2", "L2", "H1", "H4", "H7", "H10", "H5"}), "[i:1|m:6]"},
      {"item name range; the code bounds are not read", kMarch + "KodaGore=0\nBasKod=S3\nBasUnvan=b\nBitUnvan=d\n",
       S({"H2", "L2", "H1", "L1u2", "L1u3", "H4", "H7", "H10", "H5"}), "[i:1|m:28]"},
      {"slip special code", kMarch + "FisOzelKod=x*\n", S({"H1", "L1", "L1u2", "L1u3"}), "[i:1|m:67]"},
      {"slip special code excluded", kMarch + "FisOzelKod=x*\nFisOzelKodHaric=1\n",
       S({"H2", "L2", "L2x", "H4", "L4", "H7", "L7", "H10", "H5", "L5"}), "[i:1|m:145]"},
      {"slip types not ticked", kMarch + "Fis0=0\nFis15=0\n", S({"H4", "L4", "H7", "L7", "H10"}), "[i:1|m:124]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invmoves", c.ini);
    auto r = kittest::Run("invmoves", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    // The footer is expected even when no slip is taken, then with a total of 0.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

TEST(Invmoves, TheFooterTotalsWhatWasPrinted) {
  struct Case {
    const char* what;
    // Counts the sections sent, not the host's calls: the second head is section 4 although it
    // needs the fifth call, because the end of the first slip's lines takes a call that sends
    // nothing.
    int refuse;
    std::size_t printed;
    // The total grows after a line was accepted. With the missing item's line refused it stays at
    // 6; once that line is through it is 6 + 7 = 13, and a refused head leaves it there.
    const char* footer;
  } cases[] = {
      {"the first head refused", 1, 0, "[i:1|m:0]"},
      {"the line of the missing item refused", 3, 2, "[i:1|m:6]"},
      {"the second head refused", 4, 3, "[i:1|m:13]"},
  };
  kittest::Company co(kFixture);
  co.Ini("invmoves", kMarch);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("invmoves", co, o);
    // A refusal makes the run fail, yet the footer is still sent and holds the total of what was
    // printed.
    EXPECT_EQ(r.exitCode, 1);
    List expected = kittest::SentUpTo(March(), c.printed);
    EXPECT_EQ(kittest::Sections(r), expected);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }

  // Every slip takes one call more, which ends its lines and sends nothing.
  auto r = kittest::Run("invmoves", co);
  // Fourteen sections and six closing calls, one for each slip and also for slip 7, which has no
  // lines, return 1. The last call finds no further slip and returns 0.
  std::vector<int> results(March().size() + 6, 1);
  results.push_back(0);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), results);
}

TEST(Invmoves, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invmoves", kMarch);
  // The sheet goes through the same NextStep as the printed report, so the slips and lines come in
  // the same order; the closing steps add no row.
  kittest::Options o;
  o.sheet = true;
  // No title row; a line's last cell is the running total before it.
  const List all = {
      "=DATE(1994,3,15)\t1\tToptan Satis Irsaliyesi -\tBolu A.Ş.\t",
      "S3\tÇivi\tKilo\t3\t0",
      "\t\t\t1\t6",
      "=DATE(1994,3,1)\t2\tToptan Satis Irsaliyesi -\tAnkara Ltd\t",
      "S1\tVida\tAdet\t10\t13",
      "S2\tBant\tKoli\t20\t58",
      "S2\tBant\tKoli\t2\t68",
      "=DATE(1994,3,31)\t3\tPerakende Satis Irsaliyesi -\t\t",
      "S1\tVida\tAdet\t1\t80",
      "=DATE(1994,3,1)\t6\tGenel Stok Cikis Fisi -\t\t",
      "S1\tVida\tAdet\t2\t198",
      "=DATE(1994,3,20)\t7\tFire Fisi -\t\t",
      "=DATE(1994,3,10)\t8\tAmbar Transfer Fisi\tBolu A.Ş.\t",
      "S1\tVida\tAdet\t2\t204",
  };
  auto r = kittest::Run("invmoves", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The last cell runs 0, 6, 13, 58, 68, 80, 198, 204: each line adds its amount after its own row
  // was taken. The final 212 therefore stands in no row. A slip row ends with a tab, which makes
  // its fifth cell empty and keeps the width at five columns.
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // There is no title, so row 3 is the second line of the first slip. The sheet mode is still set
  // in the reused options.
  o.refuse = 3;
  r = kittest::Run("invmoves", co, o);
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[1]}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invmoves, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  // All warehouses are admitted, so the empty result comes from the missing slips and not from a
  // filter that lets nothing through.
  blank.Ini("invmoves", kAll);
  auto r = kittest::ExpectNothingListed("invmoves", blank, 0);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1|m:0]"});

  // These are the files of the module's kFiles list. The account file is needed too, although a
  // slip may have no account.
  kittest::ExpectEachFileNeeded("invmoves", {"SKRT", "SHAR", "SFIS", "CKRT"}, false);
}

// The dialog, driven as a user would.
TEST(InvmovesDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // No parameter file is written first, so what the dialog shows are the defaults of the parameter
  // table.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invmoves", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\tKoda Göre\tKoda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\tCinse Göre\tCinse Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1022, "1022\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1025, "1025\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=15\tenabled"},
      {1016, "1016\tedit\t\t\tlimit=9\tenabled"},
      {1018, "1018\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1026, "1026\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The line of the type list holds all the type names, so only its two ends are checked: the
  // first name, and the last name followed by the selection. All seventeen types, 0 to 16, are
  // ticked by default, whereas no warehouse is.
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\tToptan Satis Irsaliyesi -;"), std::string::npos);
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find(";Devir Fisi +\t0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\t"),
            std::string::npos);
  // The text is put together in the order the dialog writes it: warehouses, item range, date
  // window, slip code, slip types. A parameter added or moved in the module has to be added or
  // moved here as well.
  std::string expected = "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n";
  expected += kittest::CardRangeLines("\r\n") +
              kittest::IniLines({"BasTarih=", "BitTarih=", "TarihHaric=0", "FisOzelKod=", "FisOzelKodHaric=0"}, "\r\n");
  expected += kittest::SlipTypeLines("\r\n");
  EXPECT_EQ(kittest::IniText(co, "invmoves"), expected);
}

TEST(InvmovesDialog, SelectionsAreStoredByWarehouseNumberAndAsFlags) {
  kittest::Company co(kFixture);
  // The stored state mixes a removed warehouse (Ambar9), a type that is not ticked (Fis3), a
  // lower-case code and a key that belongs to no parameter (Elle).
  co.Ini("invmoves", "[Parametre]\nAmbar2=1\nAmbar9=1\nFis3=0\nFisOzelKod=a\nElle=1\n");
  auto d = kittest::Dialog("invmoves", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0, 1}), kittest::Select(IDC_SLIP_TYPES, {16}),
                            kittest::Set(IDC_SLIP_CODE, "x*"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true), kittest::Set(IDC_DATE_TO, "31/3/1994"),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // These three checks see the dialog before the later actions: warehouse 2 selected, type 3
  // absent from the selection, and the stored code a shown in upper case.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1026), "1026\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t2\tenabled");
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\t0,1,2,4,5,"), std::string::npos);
  EXPECT_EQ(kittest::ShownLine(d.shown, 1016), "1016\tedit\t\tA\tlimit=9\tenabled");
  std::string ini = kittest::IniText(co, "invmoves");
  // Selecting item 16 replaces the earlier selection of types, so Fis0, ticked by default because
  // its key was missing, is now written as 0. In the warehouse list the items 0 and 1 are the
  // central warehouse and Depo A, so Ambar0 and Ambar1 are set and Ambar2 is cleared.
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=1", "Ambar1=1", "Ambar2=0", "Fis0=0", "Fis3=0", "Fis16=1",
                                        "FisOzelKod=X*", "FisOzelKodHaric=1", "BitTarih=31/3/1994"}),
            List{})
      << ini;
  // The section is written afresh: keys of removed warehouses and keys of
  // no parameter are gone.
  EXPECT_FALSE(kittest::Has(ini, "Ambar9")) << ini;
  EXPECT_FALSE(kittest::Has(ini, "Elle")) << ini;
}

TEST(InvmovesDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // By code from the code-from edit; then, in name order, by name from the
  // name-to edit. Each fills the code and the name of its row.
  auto d = kittest::Dialog("invmoves", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "S2"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "C"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invmoves");
  // The name search starts from C and finds Çivi, since Bant sorts before C and Ç after it. Names
  // are stored in upper case with the Turkish dotted İ. KodaGore is 0 because the order was
  // switched to names, which the name edits need to be enabled.
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=S2", "BasUnvan=BANT", "BitKod=S3", "BitUnvan=ÇİVİ", "KodaGore=0"}),
            List{})
      << ini;

  co.Ini("invmoves", "[Parametre]\nBasKod=S1\n");
  // Press(2) is Cancel (IDCANCEL): neither the typed S9 nor the selected warehouse may reach the
  // file, which has to keep its exact text, bare line feeds included.
  d = kittest::Dialog("invmoves", co, {kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invmoves"), "[Parametre]\nBasKod=S1\n");
}
