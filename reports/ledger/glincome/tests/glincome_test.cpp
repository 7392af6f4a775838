// glincome through the real report host on a chart of its own:
//   591 Dönem Net Karı
//   600 Yurt İçi Satışlar   600.01 Toptan   600.01.001 İstanbul   600.02 Perakende
//   601 Yurt Dışı Satışlar  602 Diğer Gelirler (stored totals, no lines)
//   610 Satıştan İadeler    610.700 İade 700   610.800 İade 800 (nothing)
//   700 Maliyet Hesapları   700.01 Üretim      710 Direkt İlk Madde
// Journal lines (date, side, amount): 591 1/3 credit 1000; 600.01.001 1/2
// credit 100 and 15/3 credit 200; 600.02 31/3 credit 50; 600 10/3 debit 30;
// 601 1/4 credit 70; 610.700 5/3 debit 40; 700.01 and 710 1/3 debit.
// Stored totals (debit/credit): 600 1/2, 600.01 0/10, 600.01.001 0/300,
// 600.02 0/50, 601 0/70, 602 3/0, 610.700 40/0, 700 500/0.
#include <gtest/gtest.h>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/ownchart.h"
#include "glincome_ids.h"

namespace {

// Every test here but the one with charts written inline rests on this fixture: a changed journal
// line or stored total in it shifts the balances expected below.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/income.json";

using Lines = std::vector<std::string>;

std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glincome"); }

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glincome", co, ini, o);
}

}  // namespace

// Which accounts each parameter set lists and their balances.
TEST(Glincome, FromSixHundredUpToSevenHundredWithSubtreeBalances) {
  // The stored totals differ from the sums of the journal lines, so an amount tells which source
  // it came from. For 600 the stored totals give 1 - (2 + 10 + 300 + 50) = -361, while its lines
  // together would give 30 - (100 + 200 + 50) = -320. In the window 1/3 to 31/3 the sum is 30 -
  // 200 = -170: the 100 of 1/2 comes too early and the 50 of 31/3 falls on the end date. Outside
  // the window those two lines give -150.
  struct Case {
    const char* what;
    const char* ini;
    Lines lines;
  } cases[] = {
      {"no dates: the stored totals of the accounts with lines; a 700 below 610 does not stop", "",
       {"Kayıt[t:600|t:Yurt İçi Satışlar|m:-361]", "Kayıt[t:600.01|t:Toptan|m:-310]",
        "Kayıt[t:600.01.001|t:İstanbul|m:-300]", "Kayıt[t:600.02|t:Perakende|m:-50]",
        "Kayıt[t:601|t:Yurt Dışı Satışlar|m:-70]", "Kayıt[t:610|t:Satıştan İadeler|m:40]",
        "Kayıt[t:610.700|t:İade 700|m:40]"}},
      {"Hareketsiz 0: the accounts without lines too", "Hareketsiz=0\n",
       {"Kayıt[t:600|t:Yurt İçi Satışlar|m:-361]", "Kayıt[t:600.01|t:Toptan|m:-310]",
        "Kayıt[t:600.01.001|t:İstanbul|m:-300]", "Kayıt[t:600.02|t:Perakende|m:-50]",
        "Kayıt[t:601|t:Yurt Dışı Satışlar|m:-70]", "Kayıt[t:602|t:Diğer Gelirler|m:3]",
        "Kayıt[t:610|t:Satıştan İadeler|m:40]", "Kayıt[t:610.700|t:İade 700|m:40]",
        "Kayıt[t:610.800|t:İade 800|m:0]"}},
      {"a window: the lines from its first day, not those of its end date; an account moved only on the end "
       "date is listed, without that line",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       {"Kayıt[t:600|t:Yurt İçi Satışlar|m:-170]", "Kayıt[t:600.01|t:Toptan|m:-200]",
        "Kayıt[t:600.01.001|t:İstanbul|m:-200]", "Kayıt[t:600.02|t:Perakende|m:0]",
        "Kayıt[t:610|t:Satıştan İadeler|m:40]", "Kayıt[t:610.700|t:İade 700|m:40]"}},
      {"outside the window: before it, and from its end date on",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n",
       {"Kayıt[t:600|t:Yurt İçi Satışlar|m:-150]", "Kayıt[t:600.01|t:Toptan|m:-100]",
        "Kayıt[t:600.01.001|t:İstanbul|m:-100]", "Kayıt[t:600.02|t:Perakende|m:-50]",
        "Kayıt[t:601|t:Yurt Dışı Satışlar|m:-70]"}},
      {"an end date alone", "BitTarih=1/3/1995\n",
       {"Kayıt[t:600|t:Yurt İçi Satışlar|m:-100]", "Kayıt[t:600.01|t:Toptan|m:-100]",
        "Kayıt[t:600.01.001|t:İstanbul|m:-100]"}},
      {"a window with Hareketsiz 0: amounts of the window, zero where it holds none",
       "BasTarih=1/4/1995\nHareketsiz=0\n",
       {"Kayıt[t:600|t:Yurt İçi Satışlar|m:0]", "Kayıt[t:600.01|t:Toptan|m:0]",
        "Kayıt[t:600.01.001|t:İstanbul|m:0]", "Kayıt[t:600.02|t:Perakende|m:0]",
        "Kayıt[t:601|t:Yurt Dışı Satışlar|m:-70]", "Kayıt[t:602|t:Diğer Gelirler|m:0]",
        "Kayıt[t:610|t:Satıştan İadeler|m:0]", "Kayıt[t:610.700|t:İade 700|m:0]",
        "Kayıt[t:610.800|t:İade 800|m:0]"}},
  };
  kittest::OwnChart co(kFixture);
  for (const Case& c : cases) {
    // The EXPECT checks below do not stop the loop, so a failure needs this text to say which case
    // it belongs to.
    SCOPED_TRACE(c.what);
    auto r = RunWith(co, c.ini);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // The whole list is compared, order included, so an account from beyond either end fails it
    // too: 591, 700.01 and 710 have lines on 1/3 and would pass the Hareketsiz test in the March
    // window.
    EXPECT_EQ(kittest::Sections(r), c.lines);
    // A list of one element: a second footer would fail here as well.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{"[i:1]"});
  }
}

// Where the list starts and ends on other charts.
TEST(Glincome, ChartsWithoutSixHundredOrSevenHundred) {
  // In the first case the walk starts at 640, the first main code from "600" on, and no code
  // equals "700", so 910 is listed as well. In the second it starts on 700 itself: the loop in
  // NextIncomeAccount ends before its first yield and 710 is never reached.
  struct Case {
    const char* what;
    const char* chart;
    Lines lines;
  } cases[] = {
      {"no 700: on to the end of the chart",
       R"({"HPLN": [{"id": 1, "code": "100", "name": "Kasa"}, {"id": 2, "code": "640", "name": "Faiz"},
                    {"id": 3, "code": "910", "name": "Nazım"}]})",
       {"Kayıt[t:640|t:Faiz|m:0]", "Kayıt[t:910|t:Nazım|m:0]"}},
      {"the first main code above 600 is 700: nothing",
       R"({"HPLN": [{"id": 1, "code": "599", "name": "A"}, {"id": 2, "code": "700", "name": "B"},
                    {"id": 3, "code": "710", "name": "C"}]})",
       {}},
      {"no main code from 600 on", R"({"HPLN": [{"id": 1, "code": "100", "name": "Kasa"}]})", {}},
      {"an empty chart", R"({"HPLN": []})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::OwnChart co(c.chart);
    // These charts have no journal lines. With the default Hareketsiz 1 nothing would be listed on
    // them, and the cases that expect an empty list would pass whatever the start and end codes
    // did.
    auto r = RunWith(co, "Hareketsiz=0\n");
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
  }
}

TEST(Glincome, CallsAndRefusals) {
  kittest::OwnChart co(kFixture);
  auto r = RunWith(co, "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n");
  // Five accounts have movement outside the window: 600, 600.01, 600.01.001, 600.02 and 601. The
  // closing 0 is the call that found no more.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), Lines{"[t:Deneme A.Ş.|d:5/3/1995]"});

  kittest::Options o;
  o.refuse = 2;
  r = RunWith(co, "", o);
  // NextSection returns 0 both for a refused section and at the end of the list; the exit code
  // tells them apart, 1 here against 0 for a full run.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 0}));
  // The refused section is still recorded, with its mark, and no account after it is sent.
  EXPECT_EQ(kittest::Sections(r),
            (Lines{"Kayıt[t:600|t:Yurt İçi Satışlar|m:-361]", "Kayıt[t:600.01|t:Toptan|m:-310] refused"}));
}

// The accounts of the page, in three cells; the accounts without lines go
// to the sheet exactly when they go to the page.
TEST(Glincome, SpreadsheetRows) {
  kittest::OwnChart co(kFixture);
  kittest::Options o;
  // Sends the run through SheetTitle and SheetStep instead of NextSection.
  o.sheet = true;
  const std::string title = "Hesap Kodu\tHesap Adi\tBakiye";
  struct Case {
    const char* ini;
    Lines rows;
  } cases[] = {
      {"BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       {title, "600\tYurt İçi Satışlar\t-170", "600.01\tToptan\t-200", "600.01.001\tİstanbul\t-200",
        "600.02\tPerakende\t0", "610\tSatıştan İadeler\t40", "610.700\tİade 700\t40"}},
      {"BasTarih=1/4/1995\nHareketsiz=0\n",
       {title, "600\tYurt İçi Satışlar\t0", "600.01\tToptan\t0", "600.01.001\tİstanbul\t0", "600.02\tPerakende\t0",
        "601\tYurt Dışı Satışlar\t-70", "602\tDiğer Gelirler\t0", "610\tSatıştan İadeler\t0", "610.700\tİade 700\t0",
        "610.800\tİade 800\t0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    auto r = RunWith(co, c.ini, o);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Rows(r), c.rows);
    EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{3});
    // One result for the whole sheet, not one for each row.
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
  }
  // The title row counts too, so a refusal of row 2 meets the row of 600.
  kittest::ExpectSheetRefusals([&](const kittest::Options& so) { return RunWith(co, "", so); }, {{1, 0}, {2, 1}});

  kittest::OwnChart empty(R"({"HPLN": []})");
  o.refuse = 0;
  auto r = RunWith(empty, "", o);
  // Without accounts SheetStep ends at its first call, after the title has gone out, and the run
  // still reports success.
  EXPECT_EQ(kittest::Rows(r), Lines{title});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
}

TEST(GlincomeDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::OwnChart co(kFixture);
  // No settings are stored yet, so the controls show the defaults. Button 1 is IDOK.
  auto d = kittest::Dialog("glincome", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1006, "1006\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1007, "1007\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1000, "1000\tedit\t\t\tlimit=20\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=20\tenabled"},
      {1004, "1004\tautocheckbox\tHariç\tHariç\t0\tenabled"},
  });
  // The keys come in the order of the parameter table, and a blank date is written as a key
  // without a value.
  EXPECT_EQ(Ini(co), "[Parametre]\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n");
}

TEST(GlincomeDialog, OkStoresTheControls) {
  kittest::OwnChart co(kFixture);
  co.Ini("glincome", "[Parametre]\nHareketsiz=0\nBasTarih=1/1/1995\n");
  // The steps run in order: Show records the controls as loaded, before the presses and edits,
  // which is why radio 1007 is still expected on below although the other one is pressed next.
  auto d = kittest::Dialog("glincome", co,
                           {kittest::Show(), kittest::Press(IDC_NOT_LISTED), kittest::Set(IDC_DATE_TO, "31/12/2050"),
                            kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1007), "1007\tautoradio\tListelensin\tListelensin\t1\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1000), "1000\tedit\t\t1/1/1995\tlimit=20\tenabled");
  std::string ini = Ini(co);
  std::erase(ini, '\r');
  // The date nobody touched keeps its stored value, and the full comparison also catches a key
  // written twice or out of order.
  EXPECT_EQ(ini, "[Parametre]\nHareketsiz=1\nBasTarih=1/1/1995\nBitTarih=31/12/2050\nTarihHaric=1\n");
}
