// invbyacct through the real report host on a small company.
//
// The fixture (fixtures/moves.json): items S1 "Vida" (Adet), S2 "Bant"
// (Koli; unit 3 divides by 4), S3 "Çivi" (Kilo; unit 2 is 12 of the main
// unit); warehouses 1 "Depo A" and 2 "Depo B". By account:
//   1 "100" Ankara Ltd, special code 1 "A":
//     28/2/1994 slip 8   wholesale (0)     wh 1   S1 2 x 10
//      1/3      slip 6   purchase (5)      wh 1   S3 2 in unit 2 x 30: in 24, 60
//      2/3      slip 1   wholesale (0)     wh 1   code "A1": S1 10 x 5; S2 8 in unit 3 x 20
//                                                 less 10 %: out 2, 144
//      5/3      slip 2   stock entry (10)  wh 2   S1 3 x 7; item 99 (missing) 1 x 1
//     10/3      slip 3   transfer (15)     wh 1 -> 2   S3 2 x 4
//     15/3      slip 4   retail (1)        wh 0   S1 1 x 118 at VAT 18
//     16/3      slip 5   an invoice               S1 100 x 1 (never listed)
//     31/3      slip 7   wholesale return (7) wh 2  code "B1": S1 4 x 5
//      1/4      slip 9   purchase return (2) wh 1   S2 1 x 50
//   2 "110" Bolu A.Ş.: 15/2/1994 slip 10 wholesale (0), wh 0, S1 1 x 10
//   3 "120" Çorum Cam, special code 1 "A": an invoice of 5/3/1994 only
//   4 "130" Düzce Orman: 15/12/2050 slip 12 purchase (5), wh 1, S1 1 x 1
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "win16.h"
#include "invbyacct_ids.h"

namespace {

// A path here, while other tests hand kittest::Company the JSON text itself; the constructor is
// given either.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/moves.json";
// March 1994 with every warehouse.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\n";

using List = std::vector<std::string>;

// The keys name what they hold: T and an account code for a head, L and a slip number for a line
// (a and b when the slip has two), Z for four zero sums. A Kayit reads code, name, date, unit,
// price, in, out, purchase, sales. So L1b is 8 in a unit that divides by 4, out 2, and 8 x 20 less
// 10 % = 144 as a sale.
const std::map<std::string, std::string>& Named() {
  static const std::map<std::string, std::string> s = {
      {"T100", "Tanim[t:100|t:Ankara Ltd]"},
      {"L8", "Kayit[t:S1|t:Vida|d:28/2/1994|t:Adet|m:10|m:0|m:2|m:0|m:20]"},
      {"L6", "Kayit[t:S3|t:Çivi|d:1/3/1994|t:Kilo|m:30|m:24|m:0|m:60|m:0]"},
      {"L1a", "Kayit[t:S1|t:Vida|d:2/3/1994|t:Adet|m:5|m:0|m:10|m:0|m:50]"},
      {"L1b", "Kayit[t:S2|t:Bant|d:2/3/1994|t:Koli|m:20|m:0|m:2|m:0|m:144]"},
      {"L2a", "Kayit[t:S1|t:Vida|d:5/3/1994|t:Adet|m:7|m:3|m:0|m:21|m:0]"},
      {"L2b", "Kayit[t:|t:|d:5/3/1994|t:|m:1|m:1|m:0|m:1|m:0]"},
      {"L3", "Kayit[t:S3|t:Çivi|d:10/3/1994|t:Kilo|m:4|m:0|m:0|m:0|m:8]"},
      {"L4", "Kayit[t:S1|t:Vida|d:15/3/1994|t:Adet|m:118|m:0|m:1|m:0|m:118]"},
      {"L7", "Kayit[t:S1|t:Vida|d:31/3/1994|t:Adet|m:5|m:4|m:0|m:20|m:0]"},
      {"L9", "Kayit[t:S2|t:Bant|d:1/4/1994|t:Koli|m:50|m:0|m:1|m:0|m:50]"},
      {"T110", "Tanim[t:110|t:Bolu A.Ş.]"},
      {"L10", "Kayit[t:S1|t:Vida|d:15/2/1994|t:Adet|m:10|m:0|m:1|m:0|m:10]"},
      {"T120", "Tanim[t:120|t:Çorum Cam]"},
      {"T130", "Tanim[t:130|t:Düzce Orman]"},
      {"L12", "Kayit[t:S1|t:Vida|d:15/12/2050|t:Adet|m:1|m:1|m:0|m:1|m:0]"},
      {"Z", "Toplam[m:0|m:0|m:0|m:0]"},
  };
  return s;
}

// Named sections; "in/out/purchase/sales" stands for a Toplam.
List S(std::initializer_list<std::string> names) { return kittest::Pick(Named(), names, "Toplam"); }

// The sums add up by hand from the named lines: in 24 + 3 + 1 + 4 = 32, out 10 + 2 + 1 = 13,
// purchase 60 + 21 + 1 + 20 = 102, sales 50 + 144 + 8 + 118 = 320. The transfer L3 moves no
// quantity, yet its 8 counts as a sale. Changing a March slip of account 100 in the fixture means
// changing this total and the ones derived from it in the cases below.
const List& March() {
  static const List s = S({"T100", "L6", "L1a", "L1b", "L2a", "L2b", "L3", "L4", "L7", "32/13/102/320"});
  return s;
}

}  // namespace

// Each case changes one or a few keys, and its expected sums follow from those of March. Without
// wholesale notes, slip 1 drops out: out 13 - 12 = 1 and sales 320 - 194 = 126. With empty dates,
// slips 8 and 9 join: out 13 + 3 = 16 and sales 320 + 70 = 390. Account 120 has only an invoice,
// so it shows up just where Hareketsiz=0. That rule looks at date and invoice flag alone, which is
// why account 100 keeps its head and zero sums when no warehouse is selected.
TEST(Invbyacct, AccountsSlipsAndLines) {
  struct Case {
    const char* what;
    std::string ini;
    List sections;
  } cases[] = {
      {"March, every warehouse: each taken line in slip-date order; invoices never; a missing item shows empty texts",
       kMarch, March()},
      {"accounts without a slip in the window are listed too", kMarch + "Hareketsiz=0\n",
       kittest::Join({March(), S({"T110", "Z", "T120", "Z", "T130", "Z"})})},
      {"outside the window: neither 1/3 nor 31/3", kMarch + "TarihHaric=1\n",
       S({"T100", "L8", "L9", "0/3/0/70", "T110", "L10", "0/1/0/10", "T130", "L12", "1/0/1/0"})},
      {"empty dates: 1/1/1900 to 31/12/2050", "[Parametre]\nAmbar0=1\n",
       S({"T100", "L8", "L6", "L1a", "L1b", "L2a", "L2b", "L3", "L4", "L7", "L9", "32/16/102/390", "T110", "L10",
          "0/1/0/10", "T130", "L12", "1/0/1/0"})},
      {"wholesale delivery notes not ticked", kMarch + "Fis0=0\n",
       S({"T100", "L6", "L2a", "L2b", "L3", "L4", "L7", "32/1/102/126"})},
      {"slip special code, typed in lower case", kMarch + "FisOzelKod=b*\n", S({"T100", "L7", "4/0/20/0"})},
      {"slip special code excluded", kMarch + "FisOzelKod=b*\nFisOzelKodHaric=1\n",
       S({"T100", "L6", "L1a", "L1b", "L2a", "L2b", "L3", "L4", "28/13/82/320"})},
      {"warehouse 1: the transfer out of it is listed",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar1=1\n",
       S({"T100", "L6", "L1a", "L1b", "L3", "24/12/60/202"})},
      {"warehouse 2: the transfer into it is not", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar2=1\n",
       S({"T100", "L2a", "L2b", "L7", "8/0/42/0"})},
      {"no warehouse key: the account's head and zero sums", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n",
       S({"T100", "Z"})},
      {"code range", kMarch + "Hareketsiz=0\nBasKod=110\nBitKod=120\n", S({"T110", "Z", "T120", "Z"})},
      {"account special code", kMarch + "Hareketsiz=0\nOzelKod1=a\n", kittest::Join({March(), S({"T120", "Z"})})},
      {"title order and range", kMarch + "Hareketsiz=0\nKodaGore=0\nBasUnvan=b\nBitUnvan=d\n",
       S({"T110", "Z", "T120", "Z"})},
  };
  // One company serves all the cases, since a report run only reads its data; what differs between
  // them is the ini text.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text must replace the previous case's, not add to it: Hareketsiz=0 of the second case
    // would otherwise bring account 120 into the third.
    co.Ini("invbyacct", c.ini);
    auto r = kittest::Run("invbyacct", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // A list of one header also pins the page count: a second page would send a second header and
    // fail the comparison.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
  }
}

TEST(Invbyacct, TheFooterCarriesTheGrandSumsOfWhatWasPrinted) {
  kittest::Company co(kFixture);
  co.Ini("invbyacct", kMarch);
  kittest::ExpectRefusals(
      kittest::RunsOf("invbyacct", co),
      {
          // every line
          {0, kittest::CallsUpTo(10), kittest::SentUpTo(March(), 10, false), "[i:1|m:32|m:13|m:102|m:320]"},
          // the head refused
          {1, kittest::CallsUpTo(0), kittest::SentUpTo(March(), 0), "[i:1|m:0|m:0|m:0|m:0]"},
          // the wholesale line refused
          {3, kittest::CallsUpTo(2), kittest::SentUpTo(March(), 2), "[i:1|m:24|m:0|m:60|m:0]"},
          // the account's sums refused
          {10, kittest::CallsUpTo(9), kittest::SentUpTo(March(), 9), "[i:1|m:32|m:13|m:102|m:320]"},
      });
}

// Every page's footer shows the sums of the lines printed up to its end.
TEST(Invbyacct, FooterSumsRunOverThePages) {
  // The data is built here because the shared fixture is too short to fill more than one page.
  nlohmann::json f;
  f["CKRT"] = {{{"id", 1}, {"code", "A"}}, {{"id", 2}, {"code", "B"}}};
  f["SKRT"] = {{{"id", 1}, {"code", "S"}}};
  // The day runs over 1 to 28, so each date is valid in January. Integer division gives slips 1 to
  // 30 to account 1 and 31 to 60 to account 2, which lets the sums be checked across an account
  // change as well as a page change.
  for (int id = 1; id <= 60; ++id) {
    std::string date = std::to_string((id - 1) % 28 + 1) + "/1/1995";
    // Type 5 is a purchase, so each line adds 1 to the quantity in and 1 x 2 = 2 to the purchases,
    // and the out and sales sums stay 0.
    f["SFIS"].push_back({{"id", id}, {"slipType", 5}, {"slipNo", id}, {"date", date}, {"accountId", 1 + id / 31}});
    f["SHAR"].push_back({{"slipId", id}, {"itemId", 1}, {"date", date}, {"quantity", "1"}, {"unitPrice", "2"}});
  }
  kittest::Company co(f.dump());
  co.Ini("invbyacct", "[Parametre]\nAmbar0=1\n");
  auto r = kittest::Run("invbyacct", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  List expected;
  int printed = 0;
  // The trace is in call order, so the lines counted when a footer comes up are those sent before
  // it. The expected footers are thus worked out without assuming how many lines fit on a page.
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j["export"] == "OUTPUTSECTION")
      for (const auto& s : j["sections"])
        if (s["name"] == "Kayit") ++printed;
    if (j["export"] == "OUTPUTFOOTER")
      expected.push_back("[i:" + std::to_string(expected.size() + 1) + "|m:" + std::to_string(printed) +
                         "|m:0|m:" + std::to_string(2 * printed) + "|m:0]");
  }
  // With a single page the comparison would say nothing about running sums, so the test stops
  // here.
  ASSERT_GE(expected.size(), 2u);
  // Fixed totals, 60 lines and 60 x 2 = 120, guard against a count that goes wrong in the same way
  // as the report.
  EXPECT_EQ(expected.back(), "[i:" + std::to_string(expected.size()) + "|m:60|m:0|m:120|m:0]");
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), expected);
}

TEST(Invbyacct, SpreadsheetRows) {
  kittest::Company co(kFixture);
  // The pattern ?1 passes the slip codes A1 and B1, which leaves slips 1 and 7 of account 100.
  // Account 110 is listed only through Hareketsiz=0 and has no line, so its closing row repeats
  // the sums: in 4, out 10 + 2 = 12, purchase 20, sales 50 + 144 = 194.
  co.Ini("invbyacct", kMarch + "Hareketsiz=0\nBitKod=110\nFisOzelKod=?1\n");
  kittest::Options o;
  o.sheet = true;
  const List all = {
      // The line cells follow the titles: unit before date; the amounts
      // have titles of their own.
      "Stok Kodu\tstok Cinsi\tStok Birimi\t Tarih\tGiren Miktar\tÇıkan Miktar\tAlış Tutarı\tSatış Tutarı",
      "\t100\t\tAnkara Ltd\t\t\t\t",
      "S1\tVida\tAdet\t=DATE(1994,3,2)\t0\t10\t0\t50",
      "S2\tBant\tKoli\t=DATE(1994,3,2)\t0\t2\t0\t144",
      "S1\tVida\tAdet\t=DATE(1994,3,31)\t4\t0\t20\t0",
      "\t\t\t\t4\t12\t20\t194",
      "\t110\t\tBolu A.Ş.\t\t\t\t",
      "\t\t\t\t4\t12\t20\t194",  // the grand sums so far
  };
  auto r = kittest::Run("invbyacct", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row counts too, so the third row is the first line of account 100; the title and the
  // account row stay.
  o.refuse = 3;
  r = kittest::Run("invbyacct", co, o);
  // The parentheses are needed: the preprocessor would split the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[1]}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invbyacct, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invbyacct", blank, 1);
  // With no account the first step is already the end, so the section export is called once and
  // returns 0.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1|m:0|m:0|m:0|m:0]"});

  kittest::ExpectEachFileNeeded("invbyacct", {"SKRT", "SHAR", "SFIS", "CKRT"});
}

// The dialog, driven as a user would.
namespace {

// Every key of the table as OK writes it after a first run.
std::string TableKeys(const char* eol) {
  std::string s;
  // The order is that of the report's parameter table: card range, movement rule, window, slip
  // code, slip types. A parameter added or moved there has to be added or moved here.
  s += kittest::CardRangeLines(eol) +
       kittest::IniLines({"Hareketsiz=1", "BasTarih=", "BitTarih=", "TarihHaric=0", "FisOzelKod=", "FisOzelKodHaric=0"},
                         eol);
  s += kittest::SlipTypeLines(eol);
  return s;
}

}  // namespace

// Some of the rows follow from the module's own defaults: the slip code buffer has 10 characters
// with its terminator, so edit 1016 takes 9, and Hareketsiz defaults to 1, so 1026 is the button
// that is on.
TEST(InvbyacctDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invbyacct", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\tKoda Göre\tKoda Göre\t1\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1022, "1022\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1025, "1025\tbutton\t?\t?\t\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=15\tenabled"},
      {1016, "1016\tedit\t\t\tlimit=9\tenabled"},
      {1026, "1026\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1027, "1027\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1019, "1019\tlistbox\t\tToptan Satis Irsaliyesi -;Perakende Satis Irsaliyesi -;Alis Iade Irsaliyesi -;"
             "Konsinye Satis Irsaliyesi -;Konsinye Alis Irsaliyesi +;Alis Irsaliyesi +;"
             "Perakende Satis Iade Irsaliyesi +;Toptan Satis Iade Irsaliyesi +;Konsinye Satis Iade Irsaliyesi +;"
             "Konsinye Alis Iade Irsaliyesi -;Genel Stok Giris Fisi +;Genel Stok Cikis Fisi -;Fire Fisi -;"
             "Sarfiyat Fisi -;Imalat Fisi +;Ambar Transfer Fisi;Devir Fisi +\t"
             "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\tenabled"},
      // No warehouse key: none selected.
      {1028, "1028\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // The warehouse keys come before the table's, one for each listed warehouse, with number 0 for
  // Merkez Ambar.
  EXPECT_EQ(kittest::IniText(co, "invbyacct"),
            "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n" + TableKeys("\r\n"));
}

// Warehouses numbered 1, 5 and 7 (and 60, beyond the flags) with keys for
// the numbers 0, 1, 5, 7 and a removed warehouse 3.
TEST(InvbyacctDialog, WarehousesAreShownAndStoredByNumber) {
  const std::string samb =
      R"({"SAMB": [{"id": 1, "name": "Bir"}, {"id": 5, "name": "Beş"}, {"id": 7, "name": "Yedi"},
                   {"id": 60, "name": "Uzak"}]})";
  const std::string stored = "[Parametre]\nAmbar0=0\nAmbar1=1\nAmbar5=0\nAmbar7=1\nAmbar3=1\nElle=5\nFis2=0\n"
                             "Hareketsiz=0\n";
  struct Case {
    const char* what;
    std::vector<host::DialogAction> actions;
    List present;
  } cases[] = {
      {"kept as they were", {kittest::Press(1)}, {"Ambar0=0", "Ambar1=1", "Ambar5=0", "Ambar7=1"}},
      {"a new selection", {kittest::Select(IDC_WAREHOUSES, {0, 2}), kittest::Press(1)},
       {"Ambar0=1", "Ambar1=0", "Ambar5=1", "Ambar7=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Company co(samb);
    co.Ini("invbyacct", stored);
    std::vector<host::DialogAction> actions = {kittest::Show()};
    actions.insert(actions.end(), c.actions.begin(), c.actions.end());
    auto d = kittest::Dialog("invbyacct", co, actions);
    ASSERT_EQ(d.exitCode, 0) << d.error;
    EXPECT_EQ(kittest::ShownLine(d.shown, 1028), "1028\tlistbox\t\tMerkez Ambar;Bir;Beş;Yedi\t1,3\tenabled");
    EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\t0,1,3,4,5,"), std::string::npos);
    EXPECT_EQ(kittest::ShownLine(d.shown, 1027), "1027\tautoradio\tListelensin\tListelensin\t1\tenabled");
    std::string ini = kittest::IniText(co, "invbyacct");
    for (const std::string& key : c.present) EXPECT_TRUE(kittest::Has(ini, key + "\r\n")) << key << "\n" << ini;
    EXPECT_TRUE(kittest::Has(ini, "Fis2=0\r\n")) << ini;
    EXPECT_TRUE(kittest::Has(ini, "Hareketsiz=0\r\n")) << ini;
    // The section was written afresh (in the file's new line ends): the
    // removed warehouse's key and a key added by hand are gone; warehouse 60
    // has none.
    for (const char* gone : {"Ambar3", "Elle", "Ambar60"}) EXPECT_FALSE(kittest::Has(ini, gone)) << gone << "\n" << ini;
  }
}

TEST(InvbyacctDialog, WithoutTheWarehouseFileNothingIsErasedAndNoWarehouseKeyWritten) {
  kittest::Company co(kFixture);
  co.Remove("SAMB");
  co.Ini("invbyacct", "[Parametre]\nAmbar1=1\nElle=5\n");
  auto d = kittest::Dialog("invbyacct", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1028), "1028\tlistbox\t\t\t\tenabled");
  // The set-up stops at the list: the title row is not disabled.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t\tlimit=39\tenabled");
  EXPECT_EQ(kittest::IniText(co, "invbyacct"), "[Parametre]\nAmbar1=1\nElle=5\n" + TableKeys("\n"));
}

TEST(InvbyacctDialog, TypedTextsAndSelectionsAreStored) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invbyacct", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "abc"), kittest::Set(IDC_SLIP_CODE, "b*"), kittest::Set(IDC_DATE_FROM, "1/3/1994"),
                            kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Select(IDC_SLIP_TYPES, {0, 15}), kittest::Press(IDC_LISTED),
                            kittest::Select(IDC_WAREHOUSES, {2}), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Title order: the code row is disabled, the title row enabled.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1007), "1007\tedit\t\tabc\tlimit=14\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1024), "1024\tbutton\t?\t?\t\tenabled");
  std::string ini = kittest::IniText(co, "invbyacct");
  EXPECT_EQ(kittest::MissingLines(
                ini, {"BasKod=ABC", "FisOzelKod=B*", "BasTarih=1/3/1994", "TarihHaric=1", "Hareketsiz=0", "KodaGore=0",
                      "Fis0=1", "Fis1=0", "Fis14=0", "Fis15=1", "Fis16=0", "Ambar0=0", "Ambar1=0", "Ambar2=1"}),
            List{})
      << ini;
}

TEST(InvbyacctDialog, SearchFillsItsRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // The "?" beside the code-to edit searches by code and fills the code
  // and the title of the end row.
  auto d = kittest::Dialog("invbyacct", co, {kittest::Set(IDC_RANGE_CODE_TO, "11"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invbyacct");
  EXPECT_EQ(kittest::MissingLines(ini, {"BitKod=110", "BitUnvan=BOLU A.Ş.", "BasKod=", "BasUnvan="}), List{}) << ini;

  co.Ini("invbyacct", "[Parametre]\nBasKod=100\n");
  d = kittest::Dialog("invbyacct", co, {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invbyacct"), "[Parametre]\nBasKod=100\n");
}
