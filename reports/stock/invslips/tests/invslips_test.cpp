// invslips through the real report host on a small company.
//
// The fixture (fixtures/slips.json): accounts 1 "100" Ankara Ltd (special
// code 1 "A"), 2 "110" Bolu A.Ş. ("B"), 3 "120" Çorum Ticaret; warehouses 1
// "Depo A" and 2 "Depo B". Delivery notes and stock slips by date and type:
//   28/2/1994 type 0  no 4  wh 1       Ankara  1 x 20                     total 20
//    1/3      type 0  no 3  wh 1       Bolu    10 x 10 at VAT 18 less 10 %,
//                           "D-2"              slip discount 9, expense 5   total 100.58
//    1/3      type 5  no 7  wh 1       Ankara  2 x 50 at VAT 18             total 118
//                           "D-1", slip special code "X"
//    5/3      type 17 no 1  wh 1       (no such type)
//   15/3      type 10 no 1  wh 2       none    no lines, expense 12.5       total 12.5
//   20/3      type 15 no 1  wh 1 -> 2  Bolu    no lines                     total 0
//   31/3      type 1  no 2  wh 0       Çorum   1 x 118 at VAT 18, retail    total 118
//    1/4      type 2  no 1  wh 1       account 99 (missing)  1 x 30 at VAT 10  total 33
// and an invoice of 10/3, after every delivery note.
//
// 1/3, type 0: 100 less 10 is 90, less the slip discount 9 is 81; the VAT
// is 18 % of 90 x (81 / 90); the expense carries none: 90 + 5 - 9 + 14.58.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invslips_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/slips.json";
// With no dates given the window runs from 1/1/1900 to 31/1/2050, and Ambar0 takes the slips of
// every warehouse, so this lists all seven slips that can be listed.
const std::string kAll = "[Parametre]\nAmbar0=1\n";
// Both ends fall on days that have slips, 1/3 and 31/3, so the tests can tell whether the bounds
// are included. Cases append further keys to this text.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\n";

using List = std::vector<std::string>;

// Turns short names into the full expected sections, so that a case reads as a list of slips.
// Callers give the names in print order, because the result is compared in order. K3 and K6 both
// have an empty code and title, for different reasons: K3 has no account, K6 points to account 99,
// which does not exist.
List S(std::initializer_list<std::string> names) {
  static const std::map<std::string, std::string> named = {
      {"K5", "Kayit[t:Toptan Satiş İrsaliyesi -|m:4|t:|t:|d:28/2/1994|t:100|t:Ankara Ltd|m:20]"},
      {"K2", "Kayit[t:Toptan Satiş İrsaliyesi -|m:3|t:D-2|t:|d:1/3/1994|t:110|t:Bolu A.Ş.|m:100.58]"},
      {"K1", "Kayit[t:Alış İrsaliyesi +|m:7|t:D-1|t:X|d:1/3/1994|t:100|t:Ankara Ltd|m:118]"},
      {"K3", "Kayit[t:Genel Stok Gırış Fişi +|m:1|t:|t:|d:15/3/1994|t:|t:|m:12.5]"},
      {"K8", "Kayit[t:Ambar Transfer Fişi|m:1|t:|t:|d:20/3/1994|t:110|t:Bolu A.Ş.|m:0]"},
      {"K4", "Kayit[t:Perakende Satis İrsaliyesi -|m:2|t:|t:|d:31/3/1994|t:120|t:Çorum Ticaret|m:118]"},
      {"K6", "Kayit[t:Alış  İade İrsaliyesi -|m:1|t:|t:|d:1/4/1994|t:|t:|m:33]"},
  };
  return kittest::Pick(named, names);
}

}  // namespace

// Each footer is the sum of the slips listed. March gives 100.58 + 118 + 12.5 + 0 + 118 = 349.08,
// outside March gives 20 + 33 = 53, and the two together make the 402.08 of the open window. A
// change to one fixture slip therefore shifts several footers.
TEST(Invslips, SlipsByDateAndType) {
  struct Case {
    const char* what;
    // An owning string, unlike the other texts, because most cases build it by joining keys to
    // kMarch; a pointer into that temporary would not outlive the initializer.
    std::string ini;
    // The empty code sorts below any bound, so K3 is left out by the range 100 to 110, passes when
    // only the upper bound 105 is set, and is listed again when the range is excluded. The title
    // range b to d takes in both Bolu and Çorum. Types without a Fis key count as ticked, so
    // Fis0=0 and Fis15=0 remove only K2 and K8.
    List sections;
    const char* footer;
  } cases[] = {
      {"March: both ends belong to the window; one day's slips by type; type 17 and the invoice never", kMarch,
       S({"K2", "K1", "K3", "K8", "K4"}), "[i:1|m:349.08]"},
      {"outside March: neither 1/3 nor 31/3", kMarch + "TarihHaric=1\n", S({"K5", "K6"}), "[i:1|m:53]"},
      {"empty dates: 1/1/1900 to 31/1/2050", kAll, S({"K5", "K2", "K1", "K3", "K8", "K4", "K6"}), "[i:1|m:402.08]"},
      {"code range: slips without account are left out", kMarch + "BasKod=100\nBitKod=110\n", S({"K2", "K1", "K8"}),
       "[i:1|m:218.58]"},
      {"only an upper code bound: the empty code passes", kMarch + "BitKod=105\n", S({"K1", "K3"}),
       "[i:1|m:130.5]"},
      {"code range excluded", kMarch + "BasKod=100\nBitKod=110\nKodHaric=1\n", S({"K3", "K4"}), "[i:1|m:130.5]"},
      {"title range; the code bounds are not read", kMarch + "KodaGore=0\nBasKod=999\nBasUnvan=b\nBitUnvan=d\n",
       S({"K2", "K8", "K4"}), "[i:1|m:218.58]"},
      {"the account's special code 1", kMarch + "OzelKod1=a\n", S({"K1"}), "[i:1|m:118]"},
      {"slip special code", kMarch + "FisOzelKod=x\n", S({"K1"}), "[i:1|m:118]"},
      {"slip special code excluded", kMarch + "FisOzelKod=x\nFisOzelKodHaric=1\n", S({"K2", "K3", "K8", "K4"}),
       "[i:1|m:231.08]"},
      {"slip types not ticked", kMarch + "Fis0=0\nFis15=0\n", S({"K1", "K3", "K4"}), "[i:1|m:248.5]"},
      {"warehouse 2: its own slips, not the transfer into it",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar2=1\n", S({"K3"}), "[i:1|m:12.5]"},
      {"no warehouse key", "[Parametre]\n", {}, "[i:1|m:0]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the parameters of the previous case; the report reads them afresh at each start.
    co.Ini("invslips", c.ini);
    auto r = kittest::Run("invslips", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    // The first field is the page number, the second the running total that NextSection builds up.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

// NextSection adds a slip to the total only after its section was accepted. Refusing the third
// slip, K3 with 12.5, therefore leaves 100.58 + 118 = 218.58, and refusing the first leaves 0.
TEST(Invslips, TheFooterTotalsWhatWasPrinted) {
  struct Case {
    int refuse;
    const char* footer;
  } cases[] = {{1, "[i:1|m:0]"}, {3, "[i:1|m:218.58]"}};
  const List march = S({"K2", "K1", "K3", "K8", "K4"});
  kittest::Company co(kFixture);
  co.Ini("invslips", kMarch);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("invslips", co, o);
    EXPECT_EQ(r.exitCode, 1);
    // refuse counts from 1, so refuse - 1 slips were accepted before the run stopped.
    EXPECT_EQ(kittest::Sections(r), kittest::SentUpTo(march, std::size_t(c.refuse - 1)));
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

// The sheet has its own column order, with the date first and the type third, and leaves out the
// document number, special code and account code. Dates are written as DATE formulas, and the slip
// without an account keeps its empty title cell, so that its total stays in the fifth column.
TEST(Invslips, SpreadsheetRowsFollowTheTitles) {
  kittest::Company co(kFixture);
  co.Ini("invslips", kMarch);
  kittest::Options o;
  o.sheet = true;
  const List all = {
      "İrsaliye Tarihi\tİrsaliye Fiş No\tİrsaliye Fiş Türü\tCari Ünvan\tFiş Toplamı\t",
      "=DATE(1994,3,1)\t3\tToptan Satiş İrsaliyesi -\tBolu A.Ş.\t100.58",
      "=DATE(1994,3,1)\t7\tAlış İrsaliyesi +\tAnkara Ltd\t118",
      "=DATE(1994,3,15)\t1\tGenel Stok Gırış Fişi +\t\t12.5",
      "=DATE(1994,3,20)\t1\tAmbar Transfer Fişi\tBolu A.Ş.\t0",
      "=DATE(1994,3,31)\t2\tPerakende Satis İrsaliyesi -\tÇorum Ticaret\t118",
  };
  auto r = kittest::Run("invslips", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // Must agree with the five cells that SheetTitle and SheetStep write per row.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row is the first that can be refused, so refuse = 1 leaves no rows at all and refuse
  // = 3 leaves the title and the slip of Bolu.
  struct Case {
    int refuse;
    std::size_t rows;
  } cases[] = {{1, 0}, {3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    o.refuse = c.refuse;
    r = kittest::Run("invslips", co, o);
    // The cast gives the iterator a signed offset.
    EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + long(c.rows)));
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  }
}

TEST(Invslips, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  // Ambar0 is ticked because a run without a warehouse key lists nothing even on a full company;
  // this way the empty result comes from the lack of slips.
  blank.Ini("invslips", kAll);
  auto r = kittest::ExpectNothingListed("invslips", blank, 1);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1|m:0]"});

  // These are the entries of kFiles in invslips.cpp. The warehouse file is not among them.
  kittest::ExpectEachFileNeeded("invslips", {"CKRT", "SFIS", "SHAR"}, false);
}

// The dialog, driven as a user would.
TEST(InvslipsDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // No parameter text is set, so what the dialog shows and writes are its defaults.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invslips", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Code order is on by default (1004 is 1, 1005 is 0), which leaves the title edit 1002 and its
  // button 1024 disabled.
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\tKoda Göre\tKoda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\tÜnvana Göre\tÜnvana Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1023, "1023\tbutton\t?\t?\t\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1024, "1024\tbutton\t?\t?\t\tdisabled"},
      {1012, "1012\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1015, "1015\tedit\t\t\tlimit=15\tenabled"},
      {1016, "1016\tedit\t\t\tlimit=9\tenabled"},
      {1026, "1026\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // Only parts of the long slip-type line are compared. The tab in front of the first name ties
  // type 0 to the head of the list.
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\tToptan Satiş İrsaliyesi -;Perakende Satis İrsaliyesi -;Alış  İade"),
            std::string::npos);
  // The last name is followed directly by the selection, which shows that all 17 types, 0 to 16,
  // start ticked.
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find(";Devir Fişi +\t0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\t"),
            std::string::npos);
  // Built in the order of the file: the warehouses first, then the groups in the order
  // invslips.cpp adds them to its table, that is range, window and slip selection with the types
  // last.
  std::string expected = "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n";
  expected += kittest::CardRangeLines("\r\n") +
              kittest::IniLines({"BasTarih=", "BitTarih=", "TarihHaric=0", "FisOzelKod=", "FisOzelKodHaric=0"}, "\r\n");
  expected += kittest::SlipTypeLines("\r\n");
  EXPECT_EQ(kittest::IniText(co, "invslips"), expected);
}

TEST(InvslipsDialog, SelectionsAndTextsInCapitals) {
  kittest::Company co(kFixture);
  // Ambar7 names no warehouse of the company, and Fis16=0 is the only type key, so the other types
  // take their default of ticked.
  co.Ini("invslips", "[Parametre]\nAmbar1=1\nAmbar7=1\nFis16=0\n");
  auto d = kittest::Dialog("invslips", co,
                           {kittest::Show(), kittest::Select(IDC_WAREHOUSES, {2}), kittest::Select(IDC_SLIP_TYPES, {0, 15}),
                            kittest::Set(IDC_RANGE_CODE_FROM, "1a"), kittest::Set(IDC_SLIP_CODE, "x?"), kittest::Check(IDC_RANGE_EXCLUDE_CODE, true),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1026), "1026\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t1\tenabled");
  // Taken before the Select steps: type 16 is off as loaded, and 0 to 15 are on by default.
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\t0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\t"), std::string::npos);
  std::string ini = kittest::IniText(co, "invslips");
  // Select replaces the selection, so only Fis0 and Fis15 end up as 1, and Ambar1 gives way to
  // Ambar2. The typed "1a" and "x?" are stored in capitals.
  EXPECT_EQ(kittest::MissingLines(ini, {"Ambar0=0", "Ambar1=0", "Ambar2=1", "Fis0=1", "Fis1=0", "Fis15=1", "Fis16=0",
                                        "BasKod=1A", "FisOzelKod=X?", "KodHaric=1"}),
            List{})
      << ini;
  EXPECT_FALSE(kittest::Has(ini, "Ambar7")) << ini;
}

// Each search starts from the text typed in its edit and fills both the code and the title of its
// row: "11" leads to 110 Bolu, "Ç" to 120 Çorum. The title radio is pressed before the second
// search because the title row is disabled under code order.
TEST(InvslipsDialog, AccountSearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invslips", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "11"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "Ç"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invslips");
  // The titles are capitalized by Turkish rules, so the i of Ticaret becomes a dotted İ.
  EXPECT_EQ(kittest::MissingLines(
                ini, {"BasKod=110", "BasUnvan=BOLU A.Ş.", "BitKod=120", "BitUnvan=ÇORUM TİCARET", "KodaGore=0"}),
            List{})
      << ini;

  // OK would add every other key and end lines with \r\n, so getting this short text back
  // unchanged proves that Cancel dropped both the typed code and the type selection.
  co.Ini("invslips", "[Parametre]\nBasKod=100\n");
  d = kittest::Dialog("invslips", co, {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Select(IDC_SLIP_TYPES, {1}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invslips"), "[Parametre]\nBasKod=100\n");
}
