// glaccounts through the real report host on a chart of its own:
//   100 Kasa (A1, X)           120 Alıcılar (A4)          300 Banka Kredileri (A5)
//     100.01 Merkez Kasa (B1)    120.01 Ahmet Yılmaz (M1)  600 Yurt İçi Satışlar (S1)
//       100.01.001 TL Kasa (A2)                              600.01 Mal Satışları (S2)
//     100.02 Şube Kasa (A3, Y)
// written to the file out of order.
#include <gtest/gtest.h>

#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/ownchart.h"
#include "glaccounts_ids.h"

namespace {

// OwnChart takes either a path, as here, or the JSON text itself, as in AVeryDeepChart. SOURCE_DIR
// has to be defined by the build as a string literal.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/chart.json";

using Lines = std::vector<std::string>;

// Gives the settings text as it stands after a dialog run, CR LF line ends included, so a test
// either compares those too or strips the CRs first.
std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glaccounts"); }

// The line of each account by its full code.
const std::string& Line(const std::string& code) {
  // Built on the first call and kept for the whole run, so the returned references stay valid.
  // Being local, it is also ready for kWholeChart, which calls in here while the globals are still
  // being initialised.
  static const std::map<std::string, std::string> lines = {
      {"100", "Kayıt[t:100|t:Kasa|t:A1|t:X]"},
      {"100.01", "Kayıt[t:100.01|t:Merkez Kasa|t:B1|t:]"},
      {"100.01.001", "Kayıt[t:100.01.001|t:TL Kasa|t:A2|t:]"},
      {"100.02", "Kayıt[t:100.02|t:Şube Kasa|t:A3|t:Y]"},
      {"120", "Kayıt[t:120|t:Alıcılar|t:A4|t:]"},
      {"120.01", "Kayıt[t:120.01|t:Ahmet Yılmaz|t:M1|t:]"},
      {"300", "Kayıt[t:300|t:Banka Kredileri|t:A5|t:]"},
      {"600", "Kayıt[t:600|t:Yurt İçi Satışlar|t:S1|t:]"},
      {"600.01", "Kayıt[t:600.01|t:Mal Satışları|t:S2|t:]"},
  };
  // at() throws on a code that is not in the map, so a mistyped code in an expectation fails
  // loudly instead of adding an empty line.
  return lines.at(code);
}

// The order of the codes is the expected order of the lines, so each comparison checks chart order
// as well as the choice of accounts.
Lines Of(std::initializer_list<const char*> codes) { return kittest::Picks(Line, codes); }

const Lines kWholeChart =
    Of({"100", "100.01", "100.01.001", "100.02", "120", "120.01", "300", "600", "600.01"});

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glaccounts", co, ini, o);
}

}  // namespace

// Which accounts each parameter set lists, in chart order.
TEST(Glaccounts, ListsTheChartThroughTheRangeAndTheSpecialCodes) {
  // The special codes decide the pattern cases. "A?" with "?" gives 100 (A1, X) and 100.02 (A3,
  // Y), because "?" needs one character and the other accounts have an empty second code. "*1"
  // gives A1, B1 and M1; 600 has S1 but lies beyond the end 120.01. The lower-case "a*" and "x"
  // match because the parameters are put into capitals when read. In the range cases a main code
  // sorts before its sub-accounts, so an end at 100 leaves out 100.01, and excluding up to 120
  // goes on with 120.01.
  const std::vector<kittest::Listing> cases = {
      {"no bounds, no patterns: the whole chart", "", kWholeChart},
      {"a range from a sub-account starts inside its main account", "BasKod=100.02\nBitKod=300\n",
       Of({"100.02", "120", "120.01", "300"})},
      {"an end at a main code: none of its sub-accounts", "BitKod=100\n", Of({"100"})},
      {"an end at a sub-account", "BasKod=120\nBitKod=120.01\n", Of({"120", "120.01"})},
      {"excluded: below the range, then above it", "BasKod=120\nBitKod=300\nKodHaric=1\n",
       Of({"100", "100.01", "100.01.001", "100.02", "600", "600.01"})},
      {"excluded without bounds: the whole chart", "KodHaric=1\n", kWholeChart},
      {"excluded without a begin: from above the end on", "BitKod=120\nKodHaric=1\n",
       Of({"120.01", "300", "600", "600.01"})},
      {"excluded without an end: the whole chart, each account once", "BasKod=300\nKodHaric=1\n", kWholeChart},
      {"a pattern; an account left out keeps the accounts below it", "OzelKod1=a*\n",
       Of({"100", "100.01.001", "100.02", "120", "300"})},
      {"a pattern excluded", "OzelKod1=A*\nOzel1Haric=1\n", Of({"100.01", "120.01", "600", "600.01"})},
      {"the second pattern excluded", "OzelKod2=x\nOzel2Haric=1\n",
       Of({"100.01", "100.01.001", "100.02", "120", "120.01", "300", "600", "600.01"})},
      {"both patterns", "OzelKod1=A?\nOzelKod2=?\n", Of({"100", "100.02"})},
      {"the range and a pattern", "BasKod=100\nBitKod=120.01\nOzelKod1=*1\n", Of({"100", "100.01", "120.01"})},
  };
  // One chart serves all the cases; only the settings text changes from run to run.
  kittest::OwnChart co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// One account per call; a refused section ends the report.
TEST(Glaccounts, CallsAndRefusals) {
  kittest::OwnChart co(kFixture);
  auto r = RunWith(co, "BasKod=120\nBitKod=300\n");
  // The range holds 120, 120.01 and 300, so three calls send a section and the fourth finds no
  // account and returns 0.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), Lines{"[t:Deneme A.Ş.|d:5/3/1995]"});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{"[i:1]"});

  kittest::Options o;
  // The second section is refused. Its Send gives 0, which NextSection passes on as its own
  // result, so the host stops calling although seven accounts are left.
  o.refuse = 2;
  r = RunWith(co, "", o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 0}));
  // A refused section is still recorded, with " refused" after its text, so the list shows where
  // the report stopped.
  EXPECT_EQ(kittest::Sections(r), (Lines{Line("100"), Line("100.01") + " refused"}));
}

TEST(Glaccounts, AnEmptyChart) {
  // With no accounts the first Next() already fails. That is a normal end and not an error: the
  // exit code stays 0 and the footer is still printed.
  kittest::Company co;
  co.Empty("HPLN");
  auto r = RunWith(co, "");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{"[i:1]"});
  kittest::Options o;
  o.sheet = true;
  r = RunWith(co, "", o);
  // The title row does not depend on the accounts, so it is the only row of an empty export.
  EXPECT_EQ(kittest::Rows(r), Lines{"Hesap Kodu\tHesap Adı\tÖzel Kod 1\tÖzel Kod 2"});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
}

// The same accounts as the page, four cells each; a refused row ends the
// export.
TEST(Glaccounts, SpreadsheetRows) {
  kittest::OwnChart co(kFixture);
  kittest::Options o;
  o.sheet = true;
  // Below 120 come 100 (A1), 100.01 (B1), 100.01.001 (A2) and 100.02 (A3), and the pattern drops
  // 100.01 but not the account under it. Above 300 come 600 and 600.01, whose codes S1 and S2 fail
  // the pattern, so the second pass adds no row.
  auto r = RunWith(co, "BasKod=120\nBitKod=300\nKodHaric=1\nOzelKod1=A*\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{4});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
  // An empty second special code leaves its tab at the end of the row, which keeps the row at four
  // cells.
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  "Hesap Kodu\tHesap Adı\tÖzel Kod 1\tÖzel Kod 2",
                                  "100\tKasa\tA1\tX",
                                  "100.01.001\tTL Kasa\tA2\t",
                                  "100.02\tŞube Kasa\tA3\tY",
                              }));
  // Without settings the whole chart is exported. Row 1 is the title, so the first case stops
  // before any account is written, and the second stops in the middle of the accounts.
  kittest::ExpectSheetRefusals([&](const kittest::Options& so) { return RunWith(co, "", so); }, {{1, 0}, {3, 2}});
}

// Seventy levels of fifteen-letter codes: a full code of more than a
// thousand characters goes to the page whole and into a row cut at 1023
// characters.
TEST(Glaccounts, AVeryDeepChart) {
  // A full code of n levels has 15n letters and n - 1 dots, that is 16n - 1 characters: 1119 at
  // level 70, well past the 1024 byte row buffer of SheetStep.
  const std::string code(15, 'K');
  std::string chart = R"({"HPLN": [)";
  std::string full;
  // Each account names the one before it as its parent, which makes a single chain; the parentId 0
  // of the first makes it a main account. The level is 3 for all the others, yet the full codes
  // expected below have one part per ancestor, so they follow from the parent links and not from
  // the level.
  for (int i = 1; i <= 70; ++i) {
    if (i > 1) chart += ",";
    chart += "{\"id\": " + std::to_string(i) + ", \"parentId\": " + std::to_string(i - 1) + ", \"level\": " +
             std::to_string(i == 1 ? 0 : 3) + ", \"code\": \"" + code + "\", \"name\": \"A\"}";
    full += (i > 1 ? "." : "") + code;
  }
  chart += "]}";
  kittest::OwnChart co(chart);
  auto r = RunWith(co, "");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  Lines sections = kittest::Sections(r);
  // An assertion and not an expectation, because back() on an empty vector is undefined.
  ASSERT_EQ(sections.size(), 70u);
  // The print road hands over the code pointer itself and has no row buffer, so nothing is cut
  // here.
  EXPECT_EQ(sections.back(), "Kayıt[t:" + full + "|t:A|t:|t:]");
  kittest::Options o;
  o.sheet = true;
  r = RunWith(co, "", o);
  Lines rows = kittest::Rows(r);
  // The title row and one row for each of the 70 accounts.
  ASSERT_EQ(rows.size(), 71u);
  // wsprintf stops at 1024 bytes including the closing zero, which leaves 1023 characters. The
  // code alone is longer, so the last row has neither a tab nor a name.
  EXPECT_EQ(rows.back(), full.substr(0, 1023));
}

// No settings are written beforehand, so what the dialog shows comes from the parameter defaults.
// Press(1) is the OK button, IDOK.
TEST(GlaccountsDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::OwnChart co(kFixture);
  auto d = kittest::Dialog("glaccounts", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tenabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1009, "1009\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1011, "1011\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1012, "1012\tautocheckbox\tHariç\tHariç\t0\tenabled"},
  });
  // Compared byte for byte, so the order of the keys, the CR LF line ends and the keys with empty
  // values are all part of the check.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\n"
            "Ozel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\n");
}

// A name is shown only beside a code; the "?" beside the end code fills the
// code and name of its row; every text goes into capitals on OK.
TEST(GlaccountsDialog, NamesBesideTheCodesSearchAndCapitals) {
  kittest::OwnChart co(kFixture);
  // A begin name without a begin code, which the dialog must not show, beside an end code that has
  // its name.
  co.Ini("glaccounts", "[Parametre]\nBasKod=\nBasUnvan=Kasa\nBitKod=120\nBitUnvan=Alıcılar\nKodHaric=1\n");
  // The steps run in order and the two Show calls record different states: the first as loaded,
  // the second after the search has turned "3" into account 300. The later edits are seen only in
  // the settings written by OK.
  auto d = kittest::Dialog("glaccounts", co,
                           {kittest::Show(), kittest::Set(IDC_CODE_TO, "3"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Show(),
                            kittest::Set(IDC_CODE_FROM, "100"), kittest::Set(IDC_SPECIAL1, "a*"), kittest::Check(IDC_EXCLUDE_SPECIAL1, true),
                            kittest::Set(IDC_SPECIAL2, "x?"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // ShowNamesOfCodes clears the name at start because BasKod is empty, so "Kasa" does not appear.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t\tlimit=39\tenabled");
  // ShownLine gives the line of the first Show. The name is already in capitals there, since the
  // titles are read in comparison form.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1002), "1002\tedit\t\tALICILAR\tlimit=39\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1009), "1009\tautocheckbox\tHariç\tHariç\t1\tenabled");
  // Looked for in the whole text because it belongs to the second Show. The search puts in the
  // name as the chart spells it; only OK turns it into capitals.
  EXPECT_NE(d.shown.find("1002\tedit\t\tBanka Kredileri\tlimit=39\tenabled"), std::string::npos) << d.shown;
  std::string ini = Ini(co);  // the keys stay where the file had them
  std::erase(ini, '\r');
  // Each key is looked for as a whole line. That matters for "BasUnvan=", which would otherwise
  // also match a line with a name after it; it stays empty because typing a begin code does not
  // fetch its name.
  for (const char* key : {"BasKod=100", "BasUnvan=", "BitKod=300", "BitUnvan=BANKA KREDİLERİ", "KodHaric=1",
                          "OzelKod1=A*", "OzelKod2=X?", "Ozel1Haric=1", "Ozel2Haric=0"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}
