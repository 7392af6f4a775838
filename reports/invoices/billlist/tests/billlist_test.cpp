// billlist through the real report host on a small company.
//
// The fixture (fixtures/invoices.json): accounts 1 "100" Ankara Ltd
// (special code "A") and 2 "200" Bolu A.Ş. ("B"); warehouses 1 "Depo A",
// 2 "Depo B". Invoices in key order (date, then type):
//   6  28/2/1994  wholesale (0)   Ankara  wh 0   1 x 10 at VAT 0
//   1   1/3       retail (1)      Ankara  wh 1   1 x 118 at VAT 18 (price with VAT)
//   2   5/3       wholesale (0)   Bolu    wh 2   2 x 100 at VAT 18, 10 % off the slip
//   3  10/3       service (21)    Ankara  wh 0   1000 less 100, VAT 18; expense 50 at 18
//   9  15/3       type 3 (no invoice type)        never listed
//   4  15/3       purchase (5)    no card wh 1   no lines
//   5  31/3       return (7)      Bolu    wh 60  code "K1", no. 3000000000;
//                                                3 x 10 at VAT 8 less 10 %; expense 10 at 18
//   7   1/4       service (22)    Bolu    wh 0   100 at VAT 18
// and a delivery note of 15/3 that bills nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "billlist_ids.h"

namespace {

// SOURCE_DIR has to be a macro that expands to a string literal naming the directory that holds
// fixtures.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/invoices.json";
// The text ends with a line break so that a case can append further keys, and they still fall in
// the [Parametre] section.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n";

using List = std::vector<std::string>;

// The line of each invoice, its amounts worked out by hand.
const std::map<int, std::string>& Line() {
  // The keys are the fixture's invoice ids, not the slip numbers: invoice 5 carries number
  // 3000000000. The number goes out as an amount (m:), and this one is beyond a signed 32-bit
  // integer, whose limit is 2147483647.
  static const std::map<int, std::string> s = {
      {6, "Kayit[d:28/2/1994|m:6|t:Toptan Satış Faturası|t:Ankara Ltd|m:0|m:0|m:0|m:10]"},
      // 118 with VAT: 100 and 18.
      {1, "Kayit[d:1/3/1994|m:1|t:Perakende Satış Faturası|t:Ankara Ltd|m:0|m:0|m:18|m:118]"},
      // 200 less 20; the VAT is 18 % of 180.
      {2, "Kayit[d:5/3/1994|m:2|t:Toptan Satış Faturası|t:Bolu A.Ş.|m:20|m:0|m:32.4|m:212.4]"},
      // 900 + 162 + 9 (the expense's VAT) + 50; the discount stays zero.
      {3, "Kayit[d:10/3/1994|m:3|t:Alış Faturası ( Hizmet )|t:Ankara Ltd|m:0|m:50|m:171|m:1121]"},
      // No card: empty title; no lines: all zero.
      {4, "Kayit[d:15/3/1994|m:4|t:Alış Faturası|t:|m:0|m:0|m:0|m:0]"},
      // 30 less 3; VAT 2.16 + 1.8; 27 + 10 + 3.96.
      {5, "Kayit[d:31/3/1994|m:3000000000|t:Toptan Satış İade Faturası|t:Bolu A.Ş.|m:3|m:10|m:3.96|m:40.96]"},
      {7, "Kayit[d:1/4/1994|m:7|t:Satış Faturası( Hizmet )|t:Bolu A.Ş.|m:0|m:0|m:18|m:118]"},
  };
  return s;
}

// The ids must be given in the order the scan delivers the invoices, because the results are
// compared as whole lists. An id without an entry, such as 9, makes at() throw instead of adding
// an empty line.
List Lines(std::initializer_list<int> ids) {
  List out;
  for (int id : ids) out.push_back(Line().at(id));
  return out;
}

// Every warehouse key 1..49 set to 0.
std::string OnlyWarehouseZero(const char* flag0) {
  // The zeros for 1 to 49 have to be written out, since a warehouse without a key counts as
  // selected. The flag becomes the value of Ambar0, and the text is meant to be appended to a
  // section already begun.
  std::string s = std::string("Ambar0=") + flag0 + "\n";
  for (int w = 1; w < 50; ++w) s += "Ambar" + std::to_string(w) + "=0\n";
  return s;
}

}  // namespace

// Each case runs the report once with its own settings and compares the complete list of lines, so
// a missing, extra or misplaced invoice fails. Invoice 5 lies in warehouse 60, beyond the keys
// written here, and is expected to follow the tick of warehouse 0: with Ambar0=0 it drops out
// together with invoice 3, and with Ambar1=0 as well, invoices 1 and 4 go too, leaving 2. FFis
// keys count positions in the type list, not types: position 7 is type 21, the type of invoice 3.
TEST(Billlist, InvoicesOfTheSelection) {
  struct Case {
    const char* what;
    std::string ini;
    List sections;
  } cases[] = {
      {"March: both days inside; type 3 and the delivery note never", kMarch, Lines({1, 2, 3, 4, 5})},
      {"no keys: 1/1/1900 to 31/12/2050 and every warehouse", "[Parametre]\n", Lines({6, 1, 2, 3, 4, 5, 7})},
      {"outside March: neither 1/3 nor 31/3", kMarch + "TarihHaric=1\n", Lines({6, 7})},
      {"only warehouse 0 ticked: every warehouse, 60 too", kMarch + OnlyWarehouseZero("1"), Lines({1, 2, 3, 4, 5})},
      {"warehouse 0 not ticked: warehouse 60 is not selected", kMarch + "Ambar0=0\n", Lines({1, 2, 4})},
      {"neither warehouse 0 nor 1 ticked", kMarch + "Ambar0=0\nAmbar1=0\n", Lines({2})},
      {"wholesale invoices not ticked", kMarch + "FFis0=0\n", Lines({1, 3, 4, 5})},
      {"service purchases (position 7) not ticked", kMarch + "FFis7=0\n", Lines({1, 2, 4, 5})},
      {"the invoice's special code, typed in lower case", kMarch + "FisOzelKod=k*\n", Lines({5})},
      {"the invoice's special code excluded", kMarch + "FisOzelKod=k*\nFisOzelHaric=1\n", Lines({1, 2, 3, 4})},
      {"a code range: the invoice without a card fails", kMarch + "BasKod=100\nBitKod=150\n", Lines({1, 3})},
      {"the code range excluded: the empty code lies outside", kMarch + "BasKod=100\nBitKod=150\nKodHaric=1\n",
       Lines({2, 4, 5})},
      {"a title range in title order, the code bounds ignored",
       kMarch + "KodaGore=0\nBasKod=900\nBasUnvan=b\n", Lines({2, 5})},
      {"the account's special code", kMarch + "OzelKod1=a\n", Lines({1, 3})},
      {"the account's special code excluded", kMarch + "OzelKod1=a\nOzel1Haric=1\n", Lines({2, 4, 5})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one company, and none of them clears a key that an earlier case set, so each
    // relies on this text replacing the previous settings entirely.
    co.Ini("billlist", c.ini);
    auto r = kittest::Run("billlist", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The list of one element also checks that the header went out just once. Its date is the
    // run's today and has nothing to do with the invoice window.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
  }
}

TEST(Billlist, TheFooterSumsWhatWasPrinted) {
  kittest::Company co(kFixture);
  co.Ini("billlist", kMarch);
  const List all = Lines({1, 2, 3, 4, 5});
  kittest::ExpectRefusals(
      kittest::RunsOf("billlist", co),
      {
          // every line
          {0, kittest::CallsUpTo(5), kittest::SentUpTo(all, 5, false), "[m:23|m:60|m:225.36|m:1492.36|i:1]"},
          // the first line refused
          {1, kittest::CallsUpTo(0), kittest::SentUpTo(all, 0), "[m:0|m:0|m:0|m:0|i:1]"},
          // the third line refused: the sums of the first two
          {3, kittest::CallsUpTo(2), kittest::SentUpTo(all, 2), "[m:20|m:0|m:50.4|m:330.4|i:1]"},
      });
}

// The same five March invoices as rows of text. The title row ends with a tab and the invoice rows
// do not, dates are written as DATE formulas, and invoice 4, which has no account card, leaves its
// title cell empty between two tabs.
TEST(Billlist, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("billlist", kMarch);
  kittest::Options o;
  o.sheet = true;
  // The cells of a row are those of the printed line, in its order.
  const List all = {
      "Tarih\tFiş No\tFiştür\tCari Ünvan\tİndirim\tMasraf\tKDV\tFatura Toplamı\t",
      "=DATE(1994,3,1)\t1\tPerakende Satış Faturası\tAnkara Ltd\t0\t0\t18\t118",
      "=DATE(1994,3,5)\t2\tToptan Satış Faturası\tBolu A.Ş.\t20\t0\t32.4\t212.4",
      "=DATE(1994,3,10)\t3\tAlış Faturası ( Hizmet )\tAnkara Ltd\t0\t50\t171\t1121",
      "=DATE(1994,3,15)\t4\tAlış Faturası\t\t0\t0\t0\t0",
      "=DATE(1994,3,31)\t3000000000\tToptan Satış İade Faturası\tBolu A.Ş.\t3\t10\t3.96\t40.96",
  };
  auto r = kittest::Run("billlist", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // The column count is the module's sheetColumns and must agree with the eight titles and the
  // eight cells of a row.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row counts as the first row here. Refusing row 1 therefore leaves nothing, and
  // refusing row 3 leaves the title and invoice 1; the refused row itself is not among the rows
  // compared. The options are reused, so the runs stay in spreadsheet mode.
  for (int refuse : {1, 3}) {
    SCOPED_TRACE(refuse);
    o.refuse = refuse;
    r = kittest::Run("billlist", co, o);
    EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + (refuse - 1)));
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  }
}

TEST(Billlist, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("billlist", blank, 1);
  // A single call that finds no invoice ends the run, and the footer still goes out with the zero
  // sums set by Start.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[m:0|m:0|m:0|m:0|i:1]"});

  // These are the three files of the module's kFiles. The warehouse file SAMB is not one of them;
  // the dialog copes without it, as the last test shows.
  kittest::ExpectEachFileNeeded("billlist", {"CKRT", "SFIS", "SHAR"});
}

// The dialog, driven as a user would.
namespace {

// The names stand in the order of the types 0, 1, 2, 5, 6, 7, 20 to 23, so the name at position i
// belongs to the key FFis followed by i. They are compared character by character, so the uneven
// spacing, such as the double blank in the seventh name, has to stay.
const char kTypes[] =
    "Toptan Satış Faturası;Perakende Satış Faturası;Alis İade Faturası;Alış Faturası;"
    "Perakende Satış İade Faturası;Toptan Satış İade Faturası;Vade Farkı  Faturası ( Satış );"
    "Alış Faturası ( Hizmet );Satış Faturası( Hizmet );Vade Farkı Faturası ( Alış )";

}  // namespace

// No settings are stored before the dialog opens, so what it shows comes from the defaults alone:
// code order, with the title row disabled. Button 1 is OK.
TEST(BilllistDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("billlist", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    std::string line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\t&Ünvana Göre\t&Ünvana Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1014, "1014\tbutton\t?\t?\t\tenabled"},
      {1015, "1015\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1016, "1016\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1013, "1013\tedit\t\t\tlimit=10\tenabled"},
      {1019, "1019\tedit\t\t\tlimit=10\tenabled"},
      {1020, "1020\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1022, "1022\tedit\t\t\tlimit=9\tenabled"},
      {1018, std::string("1018\tlistbox\t\t") + kTypes + "\t0,1,2,3,4,5,6,7,8,9\tenabled"},
      // No warehouse key: every warehouse selected.
      {1021, "1021\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t0,1,2\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The whole file is compared, so the order of the keys counts too. Only the three warehouses in
  // the list get a key, not all fifty numbers, and the empty dates are written empty rather than
  // as the window they stand for.
  std::string keys = "[Parametre]\r\nAmbar0=1\r\nAmbar1=1\r\nAmbar2=1\r\n";
  keys += kittest::CardRangeLines("\r\n") +
          kittest::IniLines({"FisOzelKod=", "FisOzelHaric=0", "BasTarih=", "BitTarih=", "TarihHaric=0"}, "\r\n");
  for (int i = 0; i < 10; ++i) keys += "FFis" + std::to_string(i) + "=1\r\n";
  EXPECT_EQ(kittest::IniText(co, "billlist"), keys);
}

TEST(BilllistDialog, StoredKeysAreShownAndTypedOnesStored) {
  kittest::Company co(kFixture);
  co.Ini("billlist", "[Parametre]\nKodaGore=0\nFFis2=0\nFFis9=0\nAmbar1=0\nTarihHaric=1\nBasUnvan=ank\n"
                     "BitTarih=31/12/2050\n");
  auto d = kittest::Dialog("billlist", co,
                           {kittest::Show(), kittest::Press(IDC_RANGE_BY_CODE), kittest::Set(IDC_RANGE_CODE_FROM, "abc"), kittest::Set(IDC_RANGE_SPECIAL1, "a*"),
                            kittest::Set(IDC_SLIP_CODE, "k?"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true), kittest::Set(IDC_DATE_FROM, "1/3/1994"),
                            kittest::Check(IDC_EXCLUDE_DATES, false), kittest::Select(IDC_INVOICE_TYPES, {0, 6}), kittest::Select(IDC_WAREHOUSES, {2}),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Title order: the title row enabled, the code row disabled; the stored
  // title in capitals.
  for (const char* line : {"1001\tedit\t\tANK\tlimit=39\tenabled", "1017\tbutton\t?\t?\t\tenabled",
                           "1007\tedit\t\t\tlimit=14\tdisabled", "1009\tautocheckbox\tHariç\tHariç\t0\tdisabled",
                           "1019\tedit\t\t31/12/2050\tlimit=10\tenabled", "1020\tautocheckbox\tHariç\tHariç\t1\tenabled",
                           "1021\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t0,2\tenabled"})
    EXPECT_EQ(kittest::ShownLine(d.shown, std::atoi(line)), line);
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), std::string("1018\tlistbox\t\t") + kTypes + "\t0,1,3,4,5,6,7,8\tenabled");
  std::string ini = kittest::IniText(co, "billlist");
  EXPECT_EQ(
      kittest::MissingLines(ini,
                            {"KodaGore=1", "BasKod=ABC", "BasUnvan=ANK", "OzelKod1=A*", "FisOzelKod=K?",
                             "FisOzelHaric=1", "BasTarih=1/3/1994", "BitTarih=31/12/2050", "TarihHaric=0", "FFis0=1",
                             "FFis1=0", "FFis2=0", "FFis6=1", "FFis9=0", "Ambar0=0", "Ambar1=0", "Ambar2=1"},
                            "\n"),
      List{})
      << ini;
}

TEST(BilllistDialog, SearchFillsItsRowCancelWritesNothingAndNoWarehouseFileErasesNothing) {
  kittest::Company co(kFixture);
  // The "?" beside the code-to edit searches by code and fills the code
  // and the title of the end row.
  auto d = kittest::Dialog("billlist", co, {kittest::Set(IDC_RANGE_CODE_TO, "2"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "billlist");
  EXPECT_EQ(kittest::MissingLines(ini, {"BitKod=200", "BitUnvan=BOLU A.Ş.", "BasKod=", "BasUnvan="}), List{}) << ini;

  co.Ini("billlist", "[Parametre]\nBasKod=100\n");
  d = kittest::Dialog("billlist", co, {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "billlist"), "[Parametre]\nBasKod=100\n");

  // Without SAMB the list stays empty and the stored warehouse keys stay.
  co.Remove("SAMB");
  co.Ini("billlist", "[Parametre]\nAmbar1=0\nElle=5\n");
  d = kittest::Dialog("billlist", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1021), "1021\tlistbox\t\t\t\tenabled");
  ini = kittest::IniText(co, "billlist");
  EXPECT_EQ(ini.rfind("[Parametre]\nAmbar1=0\nElle=5\nKodaGore=1\n", 0), 0u) << ini;
  EXPECT_FALSE(kittest::Has(ini, "Ambar0")) << ini;
}
