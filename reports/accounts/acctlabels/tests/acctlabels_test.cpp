// acctlabels through the real report host on a small company.
#include <gtest/gtest.h>

#include <map>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "acctlabels_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/cards.json";

// The four values of each card's label, by code.
std::string Label(const std::string& code) {
  // The address keeps its CR LF on a label. Card 300 has no contact and still sends an empty text
  // in that place, so its postal code stays the fourth value.
  static const std::map<std::string, std::string> labels = {
      {"100", "t:Akdeniz Ltd|t:Ali Can|t:Atatürk Cad. 1\r\nAntalya|t:07100"},
      {"200", "t:Boğaziçi A.Ş.|t:Banu Er|t:Rumeli Hisarı\r\nİstanbul|t:34470"},
      {"300", "t:Çukurova Tarım|t:|t:Seyhan\r\nAdana|t:01010"},
      {"400", "t:Dicle İnşaat|t:Derya Su|t:Bağlar\r\nDiyarbakır|t:21100"},
      {"500", "t:Ergene Kağıt|t:Emre Tan|t:Çorlu|t:59850"}};
  // at() throws on a code that is not in the map, so a mistyped code fails the test instead of
  // comparing with an empty text.
  return labels.at(code);
}
std::string Pair(const char* left, const char* right) { return "Kayit[" + Label(left) + "|" + Label(right) + "]"; }
std::string Single(const char* left) { return "Kayit[" + Label(left) + "|t:|t:|t:|t:]"; }

const char kTitleRow[] = "Cari Hesap Ünvanı\tYetkili\tAdres\tPosta Kodu";

}  // namespace

// Labels go out two by two in scan order; an odd last card goes alone on the
// left in the call that answers 0.
TEST(Acctlabels, PairsTheLabelsAcrossCalls) {
  // A case can have more sections than calls that answer 1, because the lone label leaves in the
  // call that answers 0. With BitKod=300 the first call holds 100, pairs it with 200 and answers
  // 1; the second holds 300, finds no further card, sends it alone and answers 0: two sections,
  // results 1 and 0.
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> sections;
    std::vector<int> results;
  } cases[] = {
      {"no card passes", "BasKod=900\n", {}, {0}},
      {"one card: alone on the left", "BasKod=300\nBitKod=300\n", {Single("300")}, {0}},
      {"three cards: the card above the range is no right half", "BitKod=300\n",
       {Pair("100", "200"), Single("300")}, {1, 0}},
      {"four cards", "BitKod=400\n", {Pair("100", "200"), Pair("300", "400")}, {1, 1, 0}},
      {"five cards", "", {Pair("100", "200"), Pair("300", "400"), Single("500")}, {1, 1, 0}},
      {"two cards through the postal pattern", "PostaKodu=0*\n", {Pair("100", "300")}, {1, 0}},
      {"the postal Hariç box does not invert the test", "PostaKodu=0*\nPostaHaric=1\n", {Pair("100", "300")}, {1, 0}},
      {"special code excluded", "OzelKod1=A*\nOzel1Haric=1\n", {Pair("200", "400")}, {1, 0}},
      {"excluded code range", "BasKod=200\nBitKod=400\nKodHaric=1\n", {Pair("100", "500")}, {1, 0}},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parameters are replaced as a whole, so a case names only the keys it changes.
    co.Ini("acctlabels", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctlabels", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    // Header and footer send no values; the footer still counts the page.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[]"});
  }
}

TEST(Acctlabels, RefusedLabels) {
  // The number to refuse counts sections from 1. Refusing 500 gives the results 1, 1, 0, just as
  // accepting it does in the five-card case above, because NextSection answers 0 there whatever
  // Send returned; the exit code and the "refused" mark tell the two apart.
  struct Case {
    int refuse;
    std::vector<std::string> sections;
    std::vector<int> results;
  } cases[] = {
      {1, {Pair("100", "200") + " refused"}, {0}},
      {3, {Pair("100", "200"), Pair("300", "400"), Single("500") + " refused"}, {1, 1, 0}},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("acctlabels", co, o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
  }
}

// The first run takes the path of an odd last card. Were 500 still held when the second run
// begins, that run would send 500 with 100 and then 200 alone.
TEST(Acctlabels, ARunAfterASingleLabelStartsWithNoneHeld) {
  kittest::Company co(kFixture);
  // This reference keeps the count above zero, so the second run meets the module's globals as the
  // first left them and depends on Start to reset them.
  HINSTANCE keep = LoadLibrary("acctlabels");  // the module stays loaded between the runs
  co.Ini("acctlabels", "[Parametre]\nBasKod=500\n");
  auto first = kittest::Run("acctlabels", co);
  EXPECT_EQ(kittest::Sections(first), std::vector<std::string>{Single("500")});
  co.Ini("acctlabels", "[Parametre]\nBitKod=200\n");
  auto second = kittest::Run("acctlabels", co);
  EXPECT_EQ(kittest::Sections(second), std::vector<std::string>{Pair("100", "200")});
  FreeLibrary(keep);
}

TEST(Acctlabels, SpreadsheetRowsHoldOneCardEach) {
  // The expected addresses have one space where the card has CR LF, as SheetStep puts the address
  // through OneLineCell. The empty contact of 300 shows as two tabs in a row, which keeps its
  // postal code in the fourth column.
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> rows;
  } cases[] = {
      {"three cards, the first one included", "BitKod=300\n",
       {kTitleRow, "Akdeniz Ltd\tAli Can\tAtatürk Cad. 1 Antalya\t07100",
        "Boğaziçi A.Ş.\tBanu Er\tRumeli Hisarı İstanbul\t34470", "Çukurova Tarım\t\tSeyhan Adana\t01010"}},
      {"the same selection as the labels", "PostaKodu=0*\n",
       {kTitleRow, "Akdeniz Ltd\tAli Can\tAtatürk Cad. 1 Antalya\t07100", "Çukurova Tarım\t\tSeyhan Adana\t01010"}},
      {"no card: the title row alone", "BasKod=900\n", {kTitleRow}},
  };
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctlabels", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::SheetRun("acctlabels", co, o, 4);
    EXPECT_EQ(kittest::Rows(r), c.rows);
  }
  // The last case left BasKod=900, under which there would be no card row to refuse.
  co.Ini("acctlabels", "[Parametre]\n");
  // the first card's row
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctlabels", co), {{2, 1, {kTitleRow}}});
}

TEST(Acctlabels, AnEmptyCompany) {
  kittest::Company blank;
  kittest::ExpectNothingListed("acctlabels", blank);
}

// The dialog, driven as a user would.
TEST(AcctlabelsDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctlabels", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The title order radio is off, so the "?" of a code edit (1015) is enabled and that of a title
  // edit (1018) disabled.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1005), "1005\tautoradio\t&Ünvana Göre\t&Ünvana Göre\t0\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1015), "1015\tbutton\t?\t?\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1013), "1013\tedit\t\t\tlimit=6\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1014), "1014\tautocheckbox\tHariç\tHariç\t0\tenabled");
  EXPECT_EQ(kittest::IniBytes(co, "acctlabels"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nPostaKodu=\r\nPostaHaric=0\r\n");
}

TEST(AcctlabelsDialog, TextsAndSearches) {
  // The code search comes before the switch to title order because the switch disables the code
  // buttons, as the check of 1015 shows. "3" finds 300 and fills BitKod and BitUnvan; "e" finds
  // Ergene Kağıt and fills BasKod with 500 as well as BasUnvan.
  kittest::Company co(kFixture);
  // 1016 searches by code from the code-to edit and fills its whole row; 1017
  // searches by title from the title-from edit.
  auto d = kittest::Dialog("acctlabels", co,
                           {kittest::Set(IDC_RANGE_SPECIAL2, "b?"), kittest::Set(IDC_POSTAL_CODE, "0x*"), kittest::Set(IDC_RANGE_CODE_TO, "3"),
                            kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_FROM, "e"), kittest::Press(IDC_SEARCH_TITLE_FROM),
                            kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1015), "1015\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1017), "1017\tbutton\t?\t?\t\tenabled");
  std::string ini = kittest::IniBytes(co, "acctlabels");
  // The bytes are in the single-byte Turkish code page, where \xD0 is Ğ and \xC7 is Ç. The special
  // code typed as b? is stored in capitals, while the postal pattern keeps its small x.
  for (const char* line : {"KodaGore=0\r\n", "BasKod=500\r\n", "BasUnvan=ERGENE KA\xD0IT\r\n", "BitKod=300\r\n",
                           "BitUnvan=\xC7UKUROVA TARIM\r\n", "OzelKod2=B?\r\n", "PostaKodu=0x*\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST(AcctlabelsDialog, CancelWritesNothing) {
  kittest::Company co(kFixture);
  // One key and LF line ends: a save would add the other keys, so the byte comparison below
  // catches it.
  co.Ini("acctlabels", "[Parametre]\nBasKod=100\n");
  auto d = kittest::Dialog("acctlabels", co, {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Press(IDCANCEL)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniBytes(co, "acctlabels"), "[Parametre]\nBasKod=100\n");
}
