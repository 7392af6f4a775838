// invstmt through the real report host on a small company.
//
// The fixture (fixtures/statement.json): accounts 1 "100" Ankara Ltd and 2
// "110" Bolu A.Ş.; warehouses 1 "Depo A" and 2 "Depo B". By card, the line
// date first, then its slip:
//   S1 "Vida" (Adet):
//     28/2/1994  purchase (5)           28/2  wh 1       Bolu    10 x 3
//      1/3       retail sale (1)         1/3  wh 1       Ankara   2 x 59 at VAT 18
//      5/3       transfer (15)           5/3  wh 1 -> 2  none     3 x 4
//     10/3       wholesale (0)          20/2  wh 1       Ankara   1 x 5
//     15/3       wholesale (0)          15/3  wh 2       Bolu     4 x 5 less 10 %
//     20/3       an invoice of type 5   20/3  wh 1       Ankara   1 x 10
//     25/3       a missing slip                                   1 x 1
//     31/3       stock entry (10)       31/3  wh 0       none     1 x 7
//      1/4       purchase return (2)     1/4  wh 1       account 99, missing  1 x 9
//   S2 "Bant" (Koli; unit 2 is 12 of it): 15/3 on the wholesale slip of
//      15/3, 3 in unit 2 x 2
//   S3 "Çivi" (Kilo): 25/2 on a slip of type 17 (no such type; wh 1, Ankara),
//      2 x 1; 28/2 on the purchase, 5 x 1
//   S4 "Zımba" (Adet, special code 1 "Z"): 15/3 on the wholesale slip, 2 x 3
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invstmt_ids.h"

namespace {

// SOURCE_DIR is not defined in this code, so the build has to supply it, and as a string literal,
// because it is passed straight to the std::string constructor.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/statement.json";
// Base parameters to which the cases append further keys. The final newline matters: without it an
// appended key such as KodaGore=0 would run into the value of Ambar0. Ambar0=1 selects every
// warehouse, which is also why the stock entry of 31/3, booked in warehouse 0, counts here.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\n";

using List = std::vector<std::string>;

// Heads of the four cards as the host records them: code, name and unit, with "t:" marking a text
// field. A head carries no figures, so the same constant serves whatever dates or warehouses a
// case selects.
const std::string T1 = "Tanim[t:S1|t:Vida|t:Adet]";
const std::string T2 = "Tanim[t:S2|t:Bant|t:Koli]";
const std::string T3 = "Tanim[t:S3|t:Çivi|t:Kilo]";
const std::string T4 = "Tanim[t:S4|t:Zımba|t:Adet]";

// A line: date, slip type (-1: a type without a name), account, quantity,
// amount, balance after it.
std::string K(const char* date, int type, const char* account, const char* quantity, const char* amount,
              const char* balance) {
  // Indexed directly by slip type, so the position of the empty strings matters: they hold the
  // places of types these tests do not print. The last entry is type 15, and a larger number would
  // read past the end of the array. For a type without a name, such as the 17 of the fixture, pass
  // -1.
  static const char* const names[] = {"Toptan Satis Irsaliyesi -",     "Perakende Satis Irsaliyesi -",
                                      "Alis Iade Irsaliyesi -",        "", "", "Alis Irsaliyesi +", "", "", "", "",
                                      "Genel Stok Giris Fisi +",       "", "", "", "", "Ambar Transfer Fisi"};
  // The fields are "d:" for a date, "t:" for text and "m:" for a figure. The figures are passed as
  // text and compared as text, so they have to be written the way the report prints them, "-2" and
  // not "-2.0".
  return std::string("Kayit[d:") + date + "|t:" + (type >= 0 ? names[type] : "") + "|t:" + account + "|m:" + quantity + "|m:" + amount +
         "|m:" + balance + "]";
}

// S1 in March with every warehouse.
List S1March() {
  // The retail line is 2 x 59 = 118 with VAT, so 118 / 1.18 = 100 without it. The wholesale line
  // is 4 x 5 = 20 less 10 %, so 18. The balance runs -2, stays at -2 over the transfer, then -2 -
  // 4 = -6, -6 + 1 = -5 for type 5 and -5 + 1 = -4 for the stock entry.
  return {T1,
          K("1/3/1994", 1, "Ankara Ltd", "2", "100", "-2"),
          K("5/3/1994", 15, "", "3", "12", "-2"),
          K("15/3/1994", 0, "Bolu A.Ş.", "4", "18", "-6"),
          K("20/3/1994", 5, "Ankara Ltd", "1", "10", "-5"),
          K("31/3/1994", 10, "", "1", "7", "-4")};
}

// The quantity is converted to the card's main unit, 3 x 12 = 36, and the balance follows it. The
// amount is not converted: it stays 3 x 2 = 6, the price being that of the unit on the line.
const List kS2March = {T2, K("15/3/1994", 0, "Bolu A.Ş.", "36", "6", "-36")};
// The balance starts from zero again at each card, so this one shows -2 and carries nothing over
// from S1 or S2.
const List kS4March = {T4, K("15/3/1994", 0, "Bolu A.Ş.", "2", "6", "-2")};

}  // namespace

// Both dates of a line decide whether it is shown. The line of 10/3 on the slip of 20/2 is missing
// in March because of its slip, missing outside March because of its own date, and present when
// the dates are left empty. When it is shown, it prints its own date, 10/3, not that of the slip.
TEST(Invstmt, CardsWithTheirLinesAndBalances) {
  // The transfer of 3 from warehouse 1 to 2 shows how the selection steers the balance. With
  // warehouse 2 alone it is 0 + 3 = 3, then 3 - 4 = -1 after the wholesale slip. With warehouse 1
  // alone it is -2 - 3 = -5, then -5 + 1 = -4. With both selected the two sides cancel and -2
  // stays.
  struct Case {
    const char* what;
    std::string ini;
    // Whether a head appears depends on the dates and not on the warehouses. With warehouse 1
    // alone, S2 and S4 keep their heads because they have a line in March, although it lies in
    // warehouse 2. S3 has none in March, so its head needs Hareketsiz=0. Without any warehouse key
    // the same three heads remain, with no lines below them.
    List sections;
  } cases[] = {
      {"March, every warehouse: the retail price without its VAT; a transfer changes nothing; a line on a slip "
       "dated before the window and a line of a missing slip are not shown; an invoice counts by its type",
       kMarch, kittest::Join({S1March(), kS2March, kS4March})},
      {"the slip types are read and not applied", kMarch + "Fis0=0\nFis1=0\nFis5=0\nFis15=0\n",
       kittest::Join({S1March(), kS2March, kS4March})},
      {"warehouse 2: the transfer into it raises the balance",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar2=1\n",
       kittest::Join({{T1, K("5/3/1994", 15, "", "3", "12", "3"), K("15/3/1994", 0, "Bolu A.Ş.", "4", "18", "-1")},
                      kS2March,
                      kS4March})},
      {"warehouse 1: the transfer out of it lowers the balance; cards whose lines are all elsewhere keep their head",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar1=1\n",
       {T1, K("1/3/1994", 1, "Ankara Ltd", "2", "100", "-2"), K("5/3/1994", 15, "", "3", "12", "-5"),
        K("20/3/1994", 5, "Ankara Ltd", "1", "10", "-4"), T2, T4}},
      {"warehouses 1 and 2: the transfer between them changes nothing",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar1=1\nAmbar2=1\n",
       kittest::Join(
           {{T1, K("1/3/1994", 1, "Ankara Ltd", "2", "100", "-2"), K("5/3/1994", 15, "", "3", "12", "-2"),
             K("15/3/1994", 0, "Bolu A.Ş.", "4", "18", "-6"), K("20/3/1994", 5, "Ankara Ltd", "1", "10", "-5")},
            kS2March,
            kS4March})},
      {"cards without a line in the window are listed too", kMarch + "Hareketsiz=0\n",
       kittest::Join({S1March(), kS2March, {T3}, kS4March})},
      {"outside March: neither 1/3 nor 31/3; every card starts again from zero; a type outside 0..16 has no name "
       "and leaves the balance",
       kMarch + "TarihHaric=1\n",
       {T1, K("28/2/1994", 5, "Bolu A.Ş.", "10", "30", "10"), K("1/4/1994", 2, "", "1", "9", "9"), T3,
        K("25/2/1994", -1, "Ankara Ltd", "2", "2", "0"), K("28/2/1994", 5, "Bolu A.Ş.", "5", "5", "5")}},
      {"outside March, the first card of the report without such a line",
       kMarch + "TarihHaric=1\nHareketsiz=0\nBasKod=s2\n",
       {T2, T3, K("25/2/1994", -1, "Ankara Ltd", "2", "2", "0"), K("28/2/1994", 5, "Bolu A.Ş.", "5", "5", "5"), T4}},
      {"empty dates: 1/1/1900 to 31/1/2050; the missing slip is dated 0/0/0",
       "[Parametre]\nAmbar0=1\n",
       {T1, K("28/2/1994", 5, "Bolu A.Ş.", "10", "30", "10"), K("1/3/1994", 1, "Ankara Ltd", "2", "100", "8"),
        K("5/3/1994", 15, "", "3", "12", "8"), K("10/3/1994", 0, "Ankara Ltd", "1", "5", "7"),
        K("15/3/1994", 0, "Bolu A.Ş.", "4", "18", "3"), K("20/3/1994", 5, "Ankara Ltd", "1", "10", "4"),
        K("31/3/1994", 10, "", "1", "7", "5"), K("1/4/1994", 2, "", "1", "9", "4"), kS2March[0], kS2March[1], T3,
        K("25/2/1994", -1, "Ankara Ltd", "2", "2", "0"), K("28/2/1994", 5, "Bolu A.Ş.", "5", "5", "5"), kS4March[0],
        kS4March[1]}},
      {"name order", kMarch + "KodaGore=0\n", kittest::Join({kS2March, S1March(), kS4March})},
      {"special code 1", kMarch + "OzelKod1=z\n", kS4March},
      {"no warehouse key: heads only", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n", {T1, T2, T4}},
  };
  // One company serves all cases; each case stores its own parameters just before its run, so none
  // depends on the order of the table.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invstmt", c.ini);
    auto r = kittest::Run("invstmt", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // The comparison covers the whole list in order, so an extra head, a missing line or a wrong
    // sort order fails as surely as a wrong figure.
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The header and the footer do not depend on the parameters, so one expectation holds for
    // every case. Comparing with a list of one string also checks that each was sent exactly once.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

// A refused line has to end the report with exit code 1. The three positions cover different
// points of the walk: 1 is the head of S1, 2 its first line, and 7 the head of S2, since S1 takes
// up six entries.
TEST(Invstmt, RefusalsAndCallsThatSendNothing) {
  kittest::Company co(kFixture);
  co.Ini("invstmt", kMarch);
  const List all = kittest::Join({S1March(), kS2March, kS4March});
  for (int refuse : {1, 2, 7}) {
    SCOPED_TRACE(refuse);
    kittest::Options o;
    o.refuse = refuse;
    auto r = kittest::Run("invstmt", co, o);
    EXPECT_EQ(r.exitCode, 1);
    // The option counts from one and the list from zero, hence the subtraction: refusing the 7th
    // line concerns all[6], the head of S2.
    EXPECT_EQ(kittest::Sections(r), kittest::SentUpTo(all, std::size_t(refuse - 1)));
  }
  // The two lines not shown and the end of each card's lines take a call
  // each that sends nothing.
  auto r = kittest::Run("invstmt", co);
  // A result of 1 means "call again", not "a line was printed". Ten lines are sent, two lines of
  // S1 are passed over (10/3 and 25/3) and three cards come to their end, which makes 15 calls
  // with result 1. The 16th returns 0 and ends the report.
  std::vector<int> results(all.size() + 2 + 3, 1);
  results.push_back(0);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), results);
}

TEST(Invstmt, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invstmt", kMarch);
  kittest::Options o;
  o.sheet = true;
  // Every row fills six columns. A head puts empty cells between code, name and unit, and ends in
  // a tab for the last one. A line without an account keeps its empty cell, otherwise the quantity
  // would slide into the account column. Dates go out as formulas with year, month and day as
  // separate arguments.
  const List all = {
      "S1\t\tVida\t\tAdet\t",
      "=DATE(1994,3,1)\tPerakende Satis Irsaliyesi -\tAnkara Ltd\t2\t100\t-2",
      "=DATE(1994,3,5)\tAmbar Transfer Fisi\t\t3\t12\t-2",
      "=DATE(1994,3,15)\tToptan Satis Irsaliyesi -\tBolu A.Ş.\t4\t18\t-6",
      "=DATE(1994,3,20)\tAlis Irsaliyesi +\tAnkara Ltd\t1\t10\t-5",
      "=DATE(1994,3,31)\tGenel Stok Giris Fisi +\t\t1\t7\t-4",
      "S2\t\tBant\t\tKoli\t",
      "=DATE(1994,3,15)\tToptan Satis Irsaliyesi -\tBolu A.Ş.\t36\t6\t-36",
      "S4\t\tZımba\t\tAdet\t",
      "=DATE(1994,3,15)\tToptan Satis Irsaliyesi -\tBolu A.Ş.\t2\t6\t-2",
  };
  auto r = kittest::Run("invstmt", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // Must agree with the width of the rows above; a line has five tabs and therefore six cells.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{6});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // Refusing the third row leaves the head of S1 and its first line, and the export as a whole
  // reports 0 instead of 1.
  o.refuse = 3;
  r = kittest::Run("invstmt", co, o);
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[1]}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invstmt, AnEmptyCompanyAndMissingFiles) {
  // Built without the fixture, so there are no cards to list. The page footer is still expected,
  // since it does not depend on any section being sent.
  kittest::Company blank;
  blank.Ini("invstmt", kMarch);
  auto r = kittest::ExpectNothingListed("invstmt", blank, 0);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});

  // CKRT belongs in the list because the lines print account names; the other three hold the
  // cards, the slips and the slip lines.
  kittest::ExpectEachFileNeeded("invstmt", {"SKRT", "SFIS", "SHAR", "CKRT"}, false);
}

// The dialog, driven as a user would.
TEST(InvstmtDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKeyButTheSlipTypes) {
  kittest::Company co(kFixture);
  // The stored Fis3 is there to be lost: the text expected after OK has no such key, which shows
  // that OK does not merely update the keys it knows and leave others standing.
  co.Ini("invstmt", "[Parametre]\nFis3=0\n");
  // Show comes before the button press, so the recorded controls are those of the untouched
  // dialog. Press(1) is OK and Press(2), used further down, is Cancel.
  auto d = kittest::Dialog("invstmt", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\tKoda Göre\tKoda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\tCinse Göre\tCinse Göre\t0\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1020, "1020\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1021, "1021\tbutton\t?\t?\t\tdisabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1015, "1015\tedit\t\t\tlimit=15\tenabled"},
      {1017, "1017\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1023, "1023\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1024, "1024\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1025, "1025\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  // The code order is selected by default, so the name edit 1002 and its search button 1021 are
  // disabled while the code row is enabled.
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The order is part of the expectation: the warehouse keys come first, then the card range, then
  // the remaining keys. Each existing warehouse gets a key even when it is not selected, with 0 as
  // its value.
  std::string expected = "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n";
  expected += kittest::CardRangeLines("\r\n") +
              kittest::IniLines({"Hareketsiz=1", "BasTarih=", "BitTarih=", "TarihHaric=0"}, "\r\n");
  EXPECT_EQ(kittest::IniText(co, "invstmt"), expected);
}

TEST(InvstmtDialog, SelectionsTextsAndTheMovementRule) {
  kittest::Company co(kFixture);
  co.Ini("invstmt", "[Parametre]\nAmbar2=1\nAmbar9=1\n");
  // The selection replaces the stored one: Ambar2=1 is selected when the dialog opens, but
  // choosing entries 0 and 1 has to write Ambar2=0. The list positions equal the warehouse numbers
  // here only because the fixture numbers its warehouses 1 and 2 without a gap.
  auto d = kittest::Dialog("invstmt", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {0, 1}), kittest::Press(IDC_LISTED),
                            kittest::Set(IDC_RANGE_SPECIAL1, "z*"), kittest::Check(IDC_RANGE_EXCLUDE_SPECIAL1, true), kittest::Set(IDC_DATE_FROM, "1/3/1994"),
                            kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Still shows entry 2 selected, because Show ran before the new selection was made.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1025), "1025\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t2\tenabled");
  std::string ini = kittest::IniText(co, "invstmt");
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=1", "Ambar1=1", "Ambar2=0", "Hareketsiz=0", "OzelKod1=Z*",
                                        "Ozel1Haric=1", "BasTarih=1/3/1994", "TarihHaric=1"}),
            List{})
      << ini;
  // No warehouse 9 exists in the fixture, so its old key has to disappear and not be carried
  // along.
  EXPECT_FALSE(kittest::Has(ini, "Ambar9")) << ini;
}

TEST(InvstmtDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // The name order must be chosen before the name edit is used, since that row is disabled in code
  // order. Each search fills both fields of its end of the range: S3 also brings ÇİVİ, and "Y",
  // which begins no card name, leads to the next one, ZIMBA with code S4.
  auto d = kittest::Dialog("invstmt", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "S3"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "Y"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invstmt");
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=S3", "BasUnvan=ÇİVİ", "BitKod=S4", "BitUnvan=ZIMBA", "KodaGore=0"}),
            List{})
      << ini;

  co.Ini("invstmt", "[Parametre]\nBasKod=S1\n");
  d = kittest::Dialog("invstmt", co, {kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Press(IDC_NOT_LISTED), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The stored text still has its bare \n line ends, whereas OK writes \r\n, so equality shows
  // that the file was not rewritten at all.
  EXPECT_EQ(kittest::IniText(co, "invstmt"), "[Parametre]\nBasKod=S1\n");
}
