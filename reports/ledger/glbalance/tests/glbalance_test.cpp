// glbalance through the real report host on a chart of its own:
//   assets (class 0): 100 Kasa with 100.01 Merkez Kasa and 100.02 Şube Kasa,
//     120 Alıcılar with 120.01 Ahmet Yılmaz, 191 İndirilecek KDV
//   liabilities (class 1): 300 Banka Kredileri, 320 Satıcılar with 320.01
//     Mehmet Demir, 500 Sermaye
//   then 600 Yurt İçi Satışlar (class 3)
// Journal lines (date, side, amount): 100.01 1/1 debit 1000 and 31/3 credit
// 100; 100 15/2 debit 50; 120.01 1/3 debit 400 and 20/3 credit 150; 320
// 1/3 credit 300; 320.01 10/3 credit 200 and 1/4 debit 20; 500 1/1 credit
// 1000; 600 1/3 credit 400. Stored totals (debit/credit): 100 5/0, 100.01
// 1000/100, 120 7/0, 120.01 400/150, 320 0/300, 320.01 20/200, 500 0/1000,
// 600 0/999; none for 100.02, 191 and 300.
#include <gtest/gtest.h>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/ownchart.h"
#include "glbalance_ids.h"

namespace {

// The path of the chart with the journal lines and stored totals listed at the top; the tests of
// special charts pass JSON text to OwnChart instead.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/balance.json";

using Lines = std::vector<std::string>;

std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glbalance"); }

// The options default to a plain print run in which nothing is refused.
kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glbalance", co, ini, o);
}

}  // namespace

// The rows of each parameter set: both sides side by side, one side alone
// once the other has ended, and the totals of the main accounts.
TEST(Glbalance, TwoSidesFromTheChartWithSubtreeBalances) {
  // Balances include the sub-accounts, the totals add main accounts only. Stored totals: 100 is 5
  // + 1000 - 100 = 905, 120 is 7 + 400 - 150 = 257, together 1162; 320 is 300 + 200 - 20 = 480 and
  // with 500 makes 1480. Within the window the credit of 31/3 falls on the excluded end date, so
  // 100 has no amounts and is passed over. Outside it that credit counts, 1000 + 50 - 100 = 950,
  // and 320 keeps only its debit of 1/4, giving -20 and a side total of -20 + 1000 = 980.
  struct Case {
    const char* what;
    const char* ini;
    Lines lines;
  } cases[] = {
      {"no dates: the stored totals; zero accounts left out", "",
       {"Kayıt[t:100|t:Kasa|m:905|t:320|t:Satıcılar|m:480]",
        "Kayıt[t:100.01|t:Merkez Kasa|m:900|t:320.01|t:Mehmet Demir|m:180]",
        "Kayıt[t:120|t:Alıcılar|m:257|t:500|t:Sermaye|m:1000]", "AktifKayıt[t:120.01|t:Ahmet Yılmaz|m:250]",
        "Kayıt[t:|t:|m:1162|t:|t:|m:1480]"}},
      {"Hareketsiz 0: the zero accounts too", "Hareketsiz=0\n",
       {"Kayıt[t:100|t:Kasa|m:905|t:300|t:Banka Kredileri|m:0]",
        "Kayıt[t:100.01|t:Merkez Kasa|m:900|t:320|t:Satıcılar|m:480]",
        "Kayıt[t:100.02|t:Şube Kasa|m:0|t:320.01|t:Mehmet Demir|m:180]",
        "Kayıt[t:120|t:Alıcılar|m:257|t:500|t:Sermaye|m:1000]", "AktifKayıt[t:120.01|t:Ahmet Yılmaz|m:250]",
        "AktifKayıt[t:191|t:İndirilecek KDV|m:0]", "Kayıt[t:|t:|m:1162|t:|t:|m:1480]"}},
      {"a window: from its first day, without its end date", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       {"Kayıt[t:120|t:Alıcılar|m:250|t:320|t:Satıcılar|m:500]",
        "Kayıt[t:120.01|t:Ahmet Yılmaz|m:250|t:320.01|t:Mehmet Demir|m:200]", "Kayıt[t:|t:|m:250|t:|t:|m:500]"}},
      {"outside the window: before it, and from its end date on; the left side ends first",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n",
       {"Kayıt[t:100|t:Kasa|m:950|t:320|t:Satıcılar|m:-20]",
        "Kayıt[t:100.01|t:Merkez Kasa|m:900|t:320.01|t:Mehmet Demir|m:-20]", "PasifKayıt[t:500|t:Sermaye|m:1000]",
        "Kayıt[t:|t:|m:950|t:|t:|m:980]"}},
  };
  kittest::OwnChart co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = RunWith(co, c.ini);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    // Every row answers 1 except the last, because NextSection returns 0 in the same call that
    // sends the totals.
    std::vector<int> results(c.lines.size(), 1);
    results.back() = 0;  // the totals close the report
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), results);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{"[i:1]"});
  }
}

// Where each side starts and ends, on charts without amounts.
TEST(Glbalance, WhereTheSidesStartAndEnd) {
  // In the first chart 300 ends the asset side, while 300.01 of class 0 stays in the liabilities
  // because only main accounts are tested. 310 then ends that side, so 320 is never reached. In
  // the second, 250 ends the assets but lies below 300, so neither side lists it. In the third,
  // the liability walk finds no start and has ended before its first row.
  struct Case {
    const char* what;
    const char* chart;
    Lines lines;
  } cases[] = {
      {"the first main account is an asset whatever its class; a sub-account's class does not end a side; a class-0 "
       "main account after 300 is on neither side",
       R"({"HPLN": [{"id": 1, "code": "050", "name": "Nazım", "accountClass": 3},
                    {"id": 2, "code": "100", "name": "Kasa"},
                    {"id": 3, "code": "300", "name": "Krediler", "accountClass": 1},
                    {"id": 4, "parentId": 3, "level": 1, "code": "01", "name": "Alt", "accountClass": 0},
                    {"id": 5, "code": "310", "name": "Yanlış", "accountClass": 0},
                    {"id": 6, "code": "320", "name": "Satıcılar", "accountClass": 1}]})",
       {"Kayıt[t:050|t:Nazım|m:0|t:300|t:Krediler|m:0]", "Kayıt[t:100|t:Kasa|m:0|t:300.01|t:Alt|m:0]",
        "Kayıt[t:|t:|m:0|t:|t:|m:0]"}},
      {"the liability side starts at the first main code from 300 on whatever its class",
       R"({"HPLN": [{"id": 1, "code": "100", "name": "Kasa"},
                    {"id": 2, "code": "250", "name": "Demirbaş", "accountClass": 1},
                    {"id": 3, "code": "400", "name": "Uzun Vadeli", "accountClass": 3},
                    {"id": 4, "code": "500", "name": "Sermaye", "accountClass": 1}]})",
       {"Kayıt[t:100|t:Kasa|m:0|t:400|t:Uzun Vadeli|m:0]", "PasifKayıt[t:500|t:Sermaye|m:0]",
        "Kayıt[t:|t:|m:0|t:|t:|m:0]"}},
      {"no main code from 300 on: every row is an asset row",
       R"({"HPLN": [{"id": 1, "code": "100", "name": "Kasa"}, {"id": 2, "code": "120", "name": "Alıcılar"},
                    {"id": 3, "parentId": 2, "level": 1, "code": "01", "name": "Ahmet"}]})",
       {"AktifKayıt[t:100|t:Kasa|m:0]", "AktifKayıt[t:120|t:Alıcılar|m:0]", "AktifKayıt[t:120.01|t:Ahmet|m:0]",
        "Kayıt[t:|t:|m:0|t:|t:|m:0]"}},
      {"an empty chart: the totals alone", R"({"HPLN": []})", {"Kayıt[t:|t:|m:0|t:|t:|m:0]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::OwnChart co(c.chart);
    // These charts have no amounts, so each account is zero. With the default of 1 all of them
    // would be passed over and only the totals row would be left to compare.
    auto r = RunWith(co, "Hareketsiz=0\n");
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
  }
}

// A zero first account with Hareketsiz 1 is passed over like any other; an
// account whose debit and credit are equal but not zero is listed; a
// company without amounts prints the totals row alone.
TEST(Glbalance, AZeroFirstAccountAndAnEmptyCompany) {
  // The cards are keyed by account id, then "0" for debit and "1" for credit. Account 101 has
  // debit 12.5; 102 has 7 and 7, so its balance is 0 but it is still listed, because the idle test
  // looks at debit and credit separately and not at their difference.
  kittest::OwnChart co(R"({"HPLN": [{"id": 1, "code": "100", "name": "Kasa"}, {"id": 2, "code": "101", "name": "Çekler"},
                           {"id": 3, "code": "102", "name": "Bankalar"},
                           {"id": 4, "code": "300", "name": "Krediler", "accountClass": 1}],
                  "cards": {"ACCTCHART": {"2": {"0": "12.5"}, "3": {"0": "7", "1": "7"}}}})");
  auto r = RunWith(co, "");
  // 300 has no amounts, so the liability side ends without a row and each account comes as an
  // "AktifKayıt".
  EXPECT_EQ(kittest::Sections(r), (Lines{"AktifKayıt[t:101|t:Çekler|m:12.5]", "AktifKayıt[t:102|t:Bankalar|m:0]",
                                         "Kayıt[t:|t:|m:12.5|t:|t:|m:0]"}));

  // No chart is given to this company. Both sides end on the first step, which sends the zero
  // totals and still counts as a good run.
  kittest::Company blank;
  r = RunWith(blank, "");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r), Lines{"Kayıt[t:|t:|m:0|t:|t:|m:0]"});
  // The header carries today's date, so a fixed date here means that the test host sets the day.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), Lines{"[t:Deneme A.Ş.|d:5/3/1995]"});
}

// A refused row ends the report; the totals row ends it whatever the
// answer. There is no spreadsheet road.
TEST(Glbalance, RefusalsAndNoSpreadsheet) {
  kittest::OwnChart co(kFixture);
  // The default settings give four account rows and then the totals. Refusing row 2 ends the
  // report without any totals row. Refusing row 5 hits the totals themselves, where the results
  // are the same as in an accepted run.
  struct Case {
    int refuse;
    std::vector<int> results;
    std::string last;
  } cases[] = {
      {2, {1, 0}, "Kayıt[t:100.01|t:Merkez Kasa|m:900|t:320.01|t:Mehmet Demir|m:180] refused"},
      {5, {1, 1, 1, 1, 0}, "Kayıt[t:|t:|m:1162|t:|t:|m:1480] refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = RunWith(co, "", o);
    // The exit code tells a refusal from a normal end, also for the totals row, whose call returns
    // 0 either way.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    auto sections = kittest::Sections(r);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.back(), c.last);
  }
  // A fresh set of options, so that no refusal is carried over into the spreadsheet run.
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "", o);
  kittest::ExpectNoSheetRoad(r);
}

// Hareketsiz is 1 by default, which shows as the button 1005, "Listelenmesin", being chosen and
// 1006 not.
TEST(GlbalanceDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::OwnChart co(kFixture);
  auto d = kittest::Dialog("glbalance", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1005, "1005\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1006, "1006\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1000, "1000\tedit\t\t\tlimit=20\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=20\tenabled"},
      {1004, "1004\tautocheckbox\tHariç\tHariç\t0\tenabled"},
  });
  // OK writes all four keys even when nothing was changed, the empty dates included.
  EXPECT_EQ(Ini(co), "[Parametre]\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n");
}

TEST(GlbalanceDialog, OkStoresTheControls) {
  kittest::OwnChart co(kFixture);
  // BasTarih is left out on purpose of the comparison at the end, which shows where OK puts a key
  // that the file did not have.
  co.Ini("glbalance", "[Parametre]\nHareketsiz=1\nBitTarih=31/12/1995\nTarihHaric=1\n");
  // Show comes first, so it records the controls as loaded from the file, before the presses and
  // edits that follow.
  auto d = kittest::Dialog("glbalance", co,
                           {kittest::Show(), kittest::Press(IDC_LISTED), kittest::Set(IDC_DATE_FROM, "1/1/1995"),
                            kittest::Check(IDC_EXCLUDE_DATES, false), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t31/12/1995\tlimit=20\tenabled");
  // Still checked here, since the box is cleared only after Show; the cleared state is seen in the
  // settings as TarihHaric=0.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1004), "1004\tautocheckbox\tHariç\tHariç\t1\tenabled");
  std::string ini = Ini(co);
  std::erase(ini, '\r');
  // Keys already in the file keep their places and take the new values, while the missing BasTarih
  // is added at the end. Choosing IDC_LISTED turns Hareketsiz from 1 to 0, and the untouched
  // BitTarih is written back unchanged.
  EXPECT_EQ(ini, "[Parametre]\nHareketsiz=0\nBitTarih=31/12/1995\nTarihHaric=0\nBasTarih=1/1/1995\n");
}
