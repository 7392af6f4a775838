// billvat through the real report host on a small company.
//
// The fixture (fixtures/invoices.json), invoices by date:
//    7  28/2/1994  return (7, paid)        10 at 25
//    1   1/3       wholesale (0, collected) 100 and 50 at 18, 200 at 8, 30 at 0
//    2   5/3       purchase (5, paid)      code "A1"; 200 at 18, 10 % off the slip
//    3  10/3       wholesale (0, collected) 100 at 8; expense 50 at 18
//    4  15/3       service (21, paid)      1000 less 100 at 18; expense 100 at 18
//   10  15/3       return (2, collected)   no lines; expense 10 at 8
//   11  15/3       retail return (6, paid) no lines; expense rate 12, no expense
//    5  20/3       type 3 (no side)        100 at 5
//    6  31/3       retail (1, collected)   118 at 18, the price with VAT
//    8   1/4       service (22, collected) 200 at 1
// and a delivery note (expense rate 40, a line at 40) that is no invoice.
// The rates: 1, 5, 8, 12, 18, 25.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "suite/cp1254.h"
#include "billvat_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/invoices.json";
// Both days belong to the window: the invoices of 1/3 and 31/3 count in March and drop out once
// TarihHaric is set. The text ends inside the section, so a case can append further keys to it.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\n";

using List = std::vector<std::string>;

// "rate/paid base/paid VAT/collected base/collected VAT" as a Kayit.
List K(std::initializer_list<std::string> lines) {
  // "8/0/0/310/24.8" becomes "Kayit[m:8|m:0|m:0|m:310|m:24.8]". Each slash starts a new money
  // field, so no value may contain one.
  List out;
  for (const std::string& l : lines) {
    std::string s = "Kayit[m:";
    for (char c : l) s += c == '/' ? std::string("|m:") : std::string(1, c);
    out.push_back(s + "]");
  }
  return out;
}

// March: 8 % collected 200 + 100 + the expense 10; 18 % paid 180 (200 less
// 10 %), 900 and the expense 100, collected 150, the expense 50 and 100
// (118 without its VAT).
const List& March() {
  // The VAT follows from the bases: paid at 18 it is 32.4 + 162 + 18 = 212.4, collected at 8 it is
  // 16 + 8 + 0.8 = 24.8. Rate 12 has a line because invoice 11 carries it as its expense rate,
  // though there is no expense to tax.
  static const List s = K({"1/0/0/0/0", "5/0/0/0/0", "8/0/0/310/24.8", "12/0/0/0/0", "18/1180/212.4/300/54",
                           "25/0/0/0/0"});
  return s;
}

}  // namespace

TEST(Billvat, OneLinePerRate) {
  struct Case {
    const char* what;
    std::string ini;
    List sections;
  } cases[] = {
      {"March: rates found outside it have zero lines; the rate-0 line and type 3 add nothing", kMarch, March()},
      {"outside March: neither 1/3 nor 31/3", kMarch + "TarihHaric=1\n",
       K({"1/0/0/200/2", "5/0/0/0/0", "8/0/0/0/0", "12/0/0/0/0", "18/0/0/0/0", "25/10/2.5/0/0"})},
      {"no keys: 1/1/1900 to 31/1/2050", "[Parametre]\n",
       K({"1/0/0/200/2", "5/0/0/0/0", "8/0/0/310/24.8", "12/0/0/0/0", "18/1180/212.4/300/54", "25/10/2.5/0/0"})},
      {"the invoice's special code, typed in lower case", kMarch + "FisOzelKod=a*\n",
       K({"1/0/0/0/0", "5/0/0/0/0", "8/0/0/0/0", "12/0/0/0/0", "18/180/32.4/0/0", "25/0/0/0/0"})},
      {"the invoice's special code excluded", kMarch + "FisOzelKod=a*\nFisOzelHaric=1\n",
       K({"1/0/0/0/0", "5/0/0/0/0", "8/0/0/310/24.8", "12/0/0/0/0", "18/1000/180/300/54", "25/0/0/0/0"})},
      // The rates and the sums come from one walk over the invoices in the
      // order of their key {date, type}: the window's edges fall inside it.
      {"April: only the file's last invoice, whose rate no other has",
       "[Parametre]\nBasTarih=1/4/1994\nBitTarih=30/4/1994\n",
       K({"1/0/0/200/2", "5/0/0/0/0", "8/0/0/0/0", "12/0/0/0/0", "18/0/0/0/0", "25/0/0/0/0"})},
      {"15/3 alone: the window begins and ends among the three invoices of that day",
       "[Parametre]\nBasTarih=15/3/1994\nBitTarih=15/3/1994\n",
       K({"1/0/0/0/0", "5/0/0/0/0", "8/0/0/10/0.8", "12/0/0/0/0", "18/1000/180/0/0", "25/0/0/0/0"})},
      {"outside 15/3: before it and after it",
       "[Parametre]\nBasTarih=15/3/1994\nBitTarih=15/3/1994\nTarihHaric=1\n",
       K({"1/0/0/200/2", "5/0/0/0/0", "8/0/0/300/24", "12/0/0/0/0", "18/180/32.4/300/54", "25/10/2.5/0/0"})},
      {"a window whose first day is after its last holds nothing",
       "[Parametre]\nBasTarih=1/4/1994\nBitTarih=1/3/1994\n",
       K({"1/0/0/0/0", "5/0/0/0/0", "8/0/0/0/0", "12/0/0/0/0", "18/0/0/0/0", "25/0/0/0/0"})},
      {"outside it lies every invoice, once",
       "[Parametre]\nBasTarih=1/4/1994\nBitTarih=1/3/1994\nTarihHaric=1\n",
       K({"1/0/0/200/2", "5/0/0/0/0", "8/0/0/310/24.8", "12/0/0/0/0", "18/1180/212.4/300/54", "25/10/2.5/0/0"})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("billvat", c.ini);
    auto r = kittest::Run("billvat", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
  }
}

TEST(Billvat, TheFooterSumsWhatWasPrinted) {
  kittest::Company co(kFixture);
  co.Ini("billvat", kMarch);
  kittest::ExpectRefusals(
      kittest::RunsOf("billvat", co),
      {
          // every line
          {0, kittest::CallsUpTo(6), kittest::SentUpTo(March(), 6, false), "TKayit[i:1|m:1180|m:212.4|m:610|m:78.8]"},
          // the first line refused
          {1, kittest::CallsUpTo(0), kittest::SentUpTo(March(), 0), "TKayit[i:1|m:0|m:0|m:0|m:0]"},
          // the 18 % line refused
          {5, kittest::CallsUpTo(4), kittest::SentUpTo(March(), 4), "TKayit[i:1|m:0|m:0|m:310|m:24.8]"},
      });
}

// More distinct rates than the list's first reserve, and an invoice with
// more lines than the invoice table's: nothing is dropped.
TEST(Billvat, ManyRatesAndLongInvoices) {
  nlohmann::json f;
  // The rate doubles as the invoice id, which ties each line to its own invoice. A line of 100
  // gives base 100 and a VAT equal to the rate, and 120 rates exceed the 99 reserved.
  for (int rate = 1; rate <= 120; ++rate) {
    f["SFIS"].push_back({{"id", rate}, {"isInvoice", 1}, {"slipType", 0}, {"slipNo", rate}, {"date", "1/3/1994"}});
    f["SHAR"].push_back({{"invoiceId", rate}, {"quantity", "1"}, {"unitPrice", "100"}, {"vatRate", std::to_string(rate)}});
  }
  // 400 lines of 1 at 18 %, 10 % off the slip: each base 0.9.
  f["SFIS"].push_back({{"id", 121}, {"isInvoice", 1}, {"slipType", 5}, {"slipNo", 121}, {"date", "2/3/1994"},
                       {"discountIsPercent", {1, 0, 0}}, {"discount", {"10"}}});
  // These exceed the 310 line shares reserved. The slip ratio is (400 - 40) / 400 = 0.9, so the
  // bases sum to 400 x 0.9 = 360 and the VAT to 400 x 0.162 = 64.8.
  for (int i = 0; i < 400; ++i)
    f["SHAR"].push_back({{"invoiceId", 121}, {"quantity", "1"}, {"unitPrice", "1"}, {"vatRate", "18"}});
  kittest::Company co(f.dump());
  auto r = kittest::Run("billvat", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  List s = kittest::Sections(r);
  // This must stop the test on failure, because the checks below index the list up to 119.
  ASSERT_EQ(s.size(), 120u);
  EXPECT_EQ(s[0], K({"1/0/0/100/1"})[0]);
  // Paid comes from the long invoice and collected from invoice 18; both sides share the one line
  // of their rate.
  EXPECT_EQ(s[17], K({"18/360/64.8/100/18"})[0]);
  EXPECT_EQ(s[98], K({"99/0/0/100/99"})[0]);
  EXPECT_EQ(s[119], K({"120/0/0/100/120"})[0]);
}

TEST(Billvat, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("billvat", kMarch);
  kittest::Options o;
  o.sheet = true;
  const List all = {
      "KDV Oranı\tÖdenecek Matrah\tÖdenecek Kdv\tTahsil Edilen Matrah\tTahsil Edilen Kdv\t",
      "1\t0\t0\t0\t0\t",
      "5\t0\t0\t0\t0\t",
      "8\t0\t0\t310\t24.8\t",
      "12\t0\t0\t0\t0\t",
      "18\t1180\t212.4\t300\t54\t",
      "25\t0\t0\t0\t0\t",
  };
  auto r = kittest::Run("billvat", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  // Five columns are announced although each row ends in a tab, which leaves an empty sixth cell.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row counts as the first, so the fourth is the row of rate 8 and three remain: the
  // title and rates 1 and 5.
  o.refuse = 4;
  r = kittest::Run("billvat", co, o);
  EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + 3));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

// The second company has an expense and a line but no rate for either, so its list stays as empty
// as that of the blank one.
TEST(Billvat, NoRatesAndMissingFiles) {
  struct Case {
    const char* what;
    std::string fixture;
  } cases[] = {
      {"a blank company", "{}"},
      {"invoices without a rate", R"({"SFIS": [{"id": 1, "isInvoice": 1, "slipType": 0, "slipNo": 1, "date": "1/3/1994",
                                      "expense": "10"}],
                                      "SHAR": [{"invoiceId": 1, "quantity": "1", "unitPrice": "5"}]})"},
  };
  kittest::Options sheet;
  sheet.sheet = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Company co(c.fixture);
    auto r = kittest::Run("billvat", co);
    // An empty list is a normal end, unlike a refused line, which makes the exit code 1.
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_TRUE(kittest::Sections(r).empty());
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"TKayit[i:1|m:0|m:0|m:0|m:0]"});
    r = kittest::Run("billvat", co, sheet);
    EXPECT_EQ(kittest::Rows(r).size(), 1u);  // the title row
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
  }
  kittest::ExpectEachFileNeeded("billvat", {"SHAR", "SFIS"});
}

// The dialog, driven as a user would.
TEST(BillvatDialog, DefaultsTypedTextsAndCancel) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("billvat", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  for (const char* line : {"1027\tedit\t\t\tlimit=9\tenabled", "1022\tautocheckbox\tHariç\tHariç\t0\tenabled",
                           "1014\tedit\t\t\tlimit=10\tenabled", "1017\tedit\t\t\tlimit=10\tenabled",
                           "1019\tautocheckbox\tHariç\tHariç\t0\tenabled"})
    EXPECT_EQ(kittest::ShownLine(d.shown, std::atoi(line)), line);
  EXPECT_EQ(suite::Cp1254ToUtf8(kittest::IniBytes(co, "billvat")),
            "[Parametre]\r\nFisOzelKod=\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\nFisOzelHaric=0\r\n");

  d = kittest::Dialog("billvat", co,
                      {kittest::Set(IDC_SLIP_CODE, "ş?"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true), kittest::Set(IDC_DATE_FROM, "1/3/1994"),
                       kittest::Set(IDC_DATE_TO, "31/12/2050"), kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string typed =
      "[Parametre]\r\nFisOzelKod=Ş?\r\nBasTarih=1/3/1994\r\nBitTarih=31/12/2050\r\nTarihHaric=1\r\nFisOzelHaric=1\r\n";
  EXPECT_EQ(suite::Cp1254ToUtf8(kittest::IniBytes(co, "billvat")), typed);

  // Shown again as stored; Cancel writes nothing.
  d = kittest::Dialog("billvat", co, {kittest::Show(), kittest::Set(IDC_SLIP_CODE, "x"), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1027), "1027\tedit\t\tŞ?\tlimit=9\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1017), "1017\tedit\t\t31/12/2050\tlimit=10\tenabled");
  EXPECT_EQ(suite::Cp1254ToUtf8(kittest::IniBytes(co, "billvat")), typed);
}
