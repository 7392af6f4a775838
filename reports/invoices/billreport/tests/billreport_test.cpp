// billreport through the real report host on a small company.
//
// The fixture (fixtures/invoices.json): accounts 1 "100" Ankara Ltd and
// 2 "200" Bolu A.Ş.; stock cards 1 "Vida", 2 (no name), 3 "Bant".
// Invoices in date order:
//   6  28/2/1994  wholesale (0)  Ankara  no. 16  Bant 1 x 5
//   1   1/3       wholesale (0)  Ankara  no. 11  10 % off the slip, expense 40 at 18;
//                                                Vida 2 x 50 at 8; a missing card 1 x 10 at 0;
//                                                card 2 3 x 10 at 18 less 10 %; Bant 1 x 20 at 0
//   2   5/3       retail (1)     Bolu    no. 12  Vida 2 x 50 at 8, the price with VAT
//   3  10/3       service (22)   Ankara  no. 13  1000 at VAT 18
//   4  15/3       service (21)   Bolu    no. 14  500 less 50, VAT 18; expense 20 at 18
//   5  20/3       purchase (5)   no card no. 15  code "K1", no lines
//   7  15/2/2050  wholesale (0)  Ankara  no. 17  Vida 1 x 1
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "billreport_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/invoices.json";
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n";

using List = std::vector<std::string>;

// The sections of each invoice, worked out by hand.
const std::map<int, List>& Invoice() {
  static const std::map<int, List> s = {
      {6, {"Tanim[t:Toptan Satış Faturası|t:Ankara Ltd|d:28/2/1994|m:16]", "Kayit[t:Bant|m:1|m:5]"}},
      // The slip discount and the expense are not in the lines; a missing
      // card and a card without a name do not end the invoice's lines.
      {1,
       {"Tanim[t:Toptan Satış Faturası|t:Ankara Ltd|d:1/3/1994|m:11]", "Kayit[t:Vida|m:2|m:108]",
        "Kayit[t:|m:1|m:10]", "Kayit[t:|m:3|m:31.86]", "Kayit[t:Bant|m:1|m:20]"}},
      // 100 x 100 / 108, once through a double, plus 8 %: 100 up to the
      // precision of the money type.
      {2,
       {"Tanim[t:Perakende Satış Faturası|t:Bolu A.Ş.|d:5/3/1994|m:12]",
        "Kayit[t:Vida|m:2|m:100.000000000000008]"}},
      {3, {"Tanim[t:Satış Faturası( Hizmet )|t:Ankara Ltd|d:10/3/1994|m:13]", "Kayit[t:|m:0|m:1180]"}},
      // 450 + 81 + 3.6 + 20.
      {4, {"Tanim[t:Alış Faturası ( Hizmet )|t:Bolu A.Ş.|d:15/3/1994|m:14]", "Kayit[t:|m:0|m:554.6]"}},
      {5, {"Tanim[t:Alış Faturası|t:|d:20/3/1994|m:15]"}},
      {7, {"Tanim[t:Toptan Satış Faturası|t:Ankara Ltd|d:15/2/2050|m:17]", "Kayit[t:Vida|m:1|m:1]"}},
  };
  return s;
}

List Invoices(std::initializer_list<int> ids) {
  List out;
  for (int id : ids) out.insert(out.end(), Invoice().at(id).begin(), Invoice().at(id).end());
  return out;
}

}  // namespace

TEST(Billreport, InvoicesWithTheirLines) {
  struct Case {
    const char* what;
    std::string ini;
    List sections;
  } cases[] = {
      {"March", kMarch, Invoices({1, 2, 3, 4, 5})},
      {"no keys: 1/1/1900 to 31/1/2050", "[Parametre]\n", Invoices({6, 1, 2, 3, 4, 5})},
      {"to the end of 2050", "[Parametre]\nBitTarih=31/12/2050\n", Invoices({6, 1, 2, 3, 4, 5, 7})},
      {"outside March", kMarch + "TarihHaric=1\n", Invoices({6, 7})},
      {"an invoice with no lines: its head alone", kMarch + "FisOzelKod=k*\n", Invoices({5})},
      {"service invoices not ticked", kMarch + "FFis7=0\nFFis8=0\n", Invoices({1, 2, 5})},
      {"an account range", kMarch + "BasKod=200\n", Invoices({2, 4})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("billreport", c.ini);
    auto r = kittest::Run("billreport", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
  }
}

// The call after an invoice's last line, and after the head of an invoice
// without lines, sends nothing; a service invoice's one line needs none.
TEST(Billreport, OneSectionPerCall) {
  kittest::Company co(kFixture);
  co.Ini("billreport", kMarch);
  auto r = kittest::Run("billreport", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  std::vector<int> sent;
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j["export"] == "OUTPUTSECTION") sent.push_back(int(j["sections"].size()));
  }
  EXPECT_EQ(sent, (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"),
            (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST(Billreport, TheFooterSumsThePrintedValues) {
  struct Case {
    const char* what;
    int refuse;
    std::size_t printed;
    std::string footer;
  } cases[] = {
      {"every line, service invoices included", 0, 10, "[m:1904.46|i:1]"},
      {"the first head refused: none of its lines", 1, 0, "[m:0|i:1]"},
      {"the second line refused", 3, 2, "[m:108|i:1]"},
      {"a service invoice's line refused", 7, 6, "[m:169.86|i:1]"},
  };
  kittest::Company co(kFixture);
  co.Ini("billreport", kMarch + "FFis1=0\n");  // without the retail invoice
  const List all = Invoices({1, 3, 4, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("billreport", co, o);
    EXPECT_EQ(r.exitCode, c.refuse ? 1 : 0);
    List expected = kittest::SentUpTo(all, c.printed, c.refuse != 0);
    EXPECT_EQ(kittest::Sections(r), expected);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION").back(), 0);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

TEST(Billreport, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("billreport", kMarch);
  kittest::Options o;
  o.sheet = true;
  // The invoice row's cells follow the titles.
  const List all = {
      "Tarih\tFiş No\tFiş Türü\tCari Ünvan\t",
      "=DATE(1994,3,1)\t11\tToptan Satış Faturası\tAnkara Ltd\t",
      "Vida\t2\t\t108\t",
      "\t1\t\t10\t",
      "\t3\t\t31.86\t",
      "Bant\t1\t\t20\t",
      "=DATE(1994,3,5)\t12\tPerakende Satış Faturası\tBolu A.Ş.\t",
      "Vida\t2\t\t100.000000000000008\t",
      "=DATE(1994,3,10)\t13\tSatış Faturası( Hizmet )\tAnkara Ltd\t",
      "\t0\t\t1180\t",
      "=DATE(1994,3,15)\t14\tAlış Faturası ( Hizmet )\tBolu A.Ş.\t",
      "\t0\t\t554.6\t",
      "=DATE(1994,3,20)\t15\tAlış Faturası\t\t",
  };
  auto r = kittest::Run("billreport", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{4});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  o.refuse = 4;
  r = kittest::Run("billreport", co, o);
  EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + 3));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Billreport, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("billreport", blank, 1);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[m:0|i:1]"});

  kittest::ExpectEachFileNeeded("billreport", {"CKRT", "SFIS", "SKRT", "SHAR"});
}

// The dialog, driven as a user would.
TEST(BillreportDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("billreport", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  for (const char* line :
       {"1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled", "1007\tedit\t\t\tlimit=14\tenabled",
        "1015\tbutton\t?\t?\t\tenabled", "1016\tbutton\t?\t?\t\tenabled", "1001\tedit\t\t\tlimit=39\tdisabled",
        "1017\tbutton\t?\t?\t\tdisabled", "1018\tbutton\t?\t?\t\tdisabled", "1014\tedit\t\t\tlimit=10\tenabled",
        "1020\tedit\t\t\tlimit=10\tenabled", "1021\tautocheckbox\tHariç\tHariç\t0\tenabled",
        "1024\tedit\t\t\tlimit=9\tenabled", "1023\tautocheckbox\tHariç\tHariç\t0\tenabled",
        "1022\tlistbox\t\tMerkez Ambar;Depo A\t0,1\tenabled"})
    EXPECT_EQ(kittest::ShownLine(d.shown, std::atoi(line)), line);
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\tToptan Satış Faturası;Perakende Satış Faturası;"),
            std::string::npos);
  EXPECT_NE(kittest::ShownLine(d.shown, 1019).find("\t0,1,2,3,4,5,6,7,8,9\t"), std::string::npos);
  std::string keys = "[Parametre]\r\nAmbar0=1\r\nAmbar1=1\r\n";
  keys += kittest::CardRangeLines("\r\n") +
          kittest::IniLines({"FisOzelKod=", "FisOzelHaric=0", "BasTarih=", "BitTarih=", "TarihHaric=0"}, "\r\n");
  for (int i = 0; i < 10; ++i) keys += "FFis" + std::to_string(i) + "=1\r\n";
  EXPECT_EQ(kittest::IniText(co, "billreport"), keys);
}

TEST(BillreportDialog, TypedTextsSelectionsAndSearches) {
  kittest::Company co(kFixture);
  // The "?" beside the title-from edit searches by title and fills the
  // code and the title of the begin row.
  auto d = kittest::Dialog("billreport", co,
                           {kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_FROM, "bo"), kittest::Press(IDC_SEARCH_TITLE_FROM),
                            kittest::Set(IDC_SLIP_CODE, "k*"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true), kittest::Set(IDC_DATE_TO, "31/12/2050"),
                            kittest::Select(IDC_INVOICE_TYPES, {9}), kittest::Select(IDC_WAREHOUSES, {1}), kittest::Show(),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1007), "1007\tedit\t\t200\tlimit=14\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\tBolu A.Ş.\tlimit=39\tenabled");
  std::string ini = kittest::IniText(co, "billreport");
  EXPECT_EQ(
      kittest::MissingLines(ini, {"KodaGore=0", "BasKod=200", "BasUnvan=BOLU A.Ş.", "FisOzelKod=K*", "FisOzelHaric=1",
                                  "BitTarih=31/12/2050", "FFis0=0", "FFis8=0", "FFis9=1", "Ambar0=0", "Ambar1=1"}),
      List{})
      << ini;

  // Cancel writes nothing.
  co.Ini("billreport", "[Parametre]\nBasKod=100\n");
  d = kittest::Dialog("billreport", co, {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "billreport"), "[Parametre]\nBasKod=100\n");
}
