// acctlist through the real report host on a small company.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "host/host.h"
#include "kittest/blankruns.h"
#include "kittest/dialogtest.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "testfiles.h"
#include "win16.h"
#include "acctlist_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/cards.json";

// The "Kayıt" section of each card of the fixture, by code.
std::string Line(const std::string& code) {
  // A value here is the whole traced section, brackets included. Empty fields stand as "t:", such
  // as the tax office and number of 150. The title of 150 is in small letters, which the title
  // cases below depend on.
  static const std::map<std::string, std::string> lines = {
      {"099", "Kayıt[t:099|t:Işık Ticaret|t:A1|t:X|t:Kadıköy|t:111]"},
      {"100", "Kayıt[t:100|t:Ahmet Yılmaz|t:B2|t:|t:Beşiktaş|t:222]"},
      {"150", "Kayıt[t:150|t:çınar ltd|t:A3|t:Y|t:|t:]"},
      {"199", "Kayıt[t:199|t:İnci A.Ş.|t:C4|t:X|t:Şişli|t:444]"},
      {"200", "Kayıt[t:200|t:Zeytin Gıda|t:A5|t:|t:Ümraniye|t:555]"},
      {"250", "Kayıt[t:250|t:Çelik Yapı|t:B6|t:Y|t:Üsküdar|t:666]"}};
  return lines.at(code);
}

// Turns a list of codes into their sections in the order given, so a case states the order of the
// cards as well as the choice.
const kittest::PicksOf Lines{Line};

}  // namespace

// Which cards each parameter set lists, and in which order.
TEST(Acctlist, SelectsAndOrdersTheCards) {
  // Upside down, the excluded range 200 to 100 lists what is below 200 (099, 100, 150, 199) or
  // above 100 (150, 199, 200, 250); 150 and 199 meet both tests and must still come once. An empty
  // pattern lets every card through until it is excluded: it then matches the empty second code of
  // 100 and 200 and drops them. Title order follows the Turkish alphabet without regard to case:
  // Çelik, çınar, Işık, İnci.
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
  } cases[] = {
      {"defaults: every card in code order", "", Lines({"099", "100", "150", "199", "200", "250"})},
      {"title order", "KodaGore=0\n", Lines({"100", "250", "150", "099", "199", "200"})},
      {"code range, both bounds included", "BasKod=100\nBitKod=199\n", Lines({"100", "150", "199"})},
      {"code range excluded", "BasKod=100\nBitKod=199\nKodHaric=1\n", Lines({"099", "200", "250"})},
      {"excluded with an empty upper bound: only below", "BasKod=100\nKodHaric=1\n", Lines({"099"})},
      {"excluded with an empty lower bound: only above", "BitKod=199\nKodHaric=1\n", Lines({"200", "250"})},
      {"excluded range upside down: every card once", "BasKod=200\nBitKod=100\nKodHaric=1\n",
       Lines({"099", "100", "150", "199", "200", "250"})},
      {"special code 1 pattern", "OzelKod1=a*\n", Lines({"099", "150", "200"})},
      {"special code 1 pattern excluded", "OzelKod1=A*\nOzel1Haric=1\n", Lines({"100", "199", "250"})},
      {"both patterns", "OzelKod1=?1\nOzelKod2=X\n", Lines({"099"})},
      {"empty pattern excluded: only what the empty pattern does not match", "Ozel2Haric=1\n",
       Lines({"099", "150", "199", "250"})},
      {"title bounds in lower case match as capitals", "KodaGore=0\nBasUnvan=çelik\nBitUnvan=ışık ticaret\n",
       Lines({"250", "150", "099"})},
      {"title order ignores the code bounds", "KodaGore=0\nBasKod=200\nBitKod=250\n",
       Lines({"100", "250", "150", "099", "199", "200"})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctlist", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctlist", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1]"});
  }
}

TEST(Acctlist, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("acctlist", "[Parametre]\nBasKod=150\nBitKod=199\n");
  kittest::Options o;
  o.sheet = true;
  // The title row ends with a tab because SheetTitle passes true to SendTitleRow; acctlabels
  // passes false and its title row ends without one. The card rows end at their last value, so the
  // two tabs closing the row of 150 belong to its empty tax cells.
  auto r = kittest::SheetRun("acctlist", co, o, 6);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "Cari Kodu\tCari Ünvanı\tÖzel Kod 1\tÖzel Kod 2\tVergi Dairesi\tVergi No\t",
                                  "150\tçınar ltd\tA3\tY\t\t",  // empty tax fields keep their cells
                                  "199\tİnci A.Ş.\tC4\tX\tŞişli\t444",
                              }));
}

TEST(Acctlist, RefusalsEndTheReport) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals(kittest::RunsOf("acctlist", co), {{2, {1, 0}, {Line("099"), Line("100") + " refused"}}});
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctlist", co), {{1, 0}});  // the title row
}

TEST(Acctlist, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  kittest::ExpectNothingListed("acctlist", blank);

  kittest::ExpectEachFileNeeded("acctlist", {"CKRT"});
}

TEST(Acctlist, TheDataDirectoryWithItsClosingBackslash) {
  kittest::Company co(kFixture);
  auto plain = kittest::Run("acctlist", co);
  kittest::Options o;
  o.dataDir = co.dir() + "\\";
  auto slashed = kittest::Run("acctlist", co, o);
  EXPECT_EQ(slashed.exitCode, 0) << slashed.error;
  EXPECT_EQ(slashed.trace, plain.trace);
}

TEST(Acctlist, FooterPageNumbersCountThePages) {
  // Codes K100 to K169 have equal length, so their order as text is the order of the loop. Seventy
  // lines overflow one page but not two, which gives the footers 1 and 2 below.
  std::string json = "{\"CKRT\": [";
  for (int i = 0; i < 70; ++i) json += testfiles::Cat(i ? "," : "", "{\"code\": \"K", 100 + i, "\"}");
  kittest::Company co(json + "]}");
  auto r = kittest::Run("acctlist", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r).size(), 70u);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), (std::vector<std::string>{"[i:1]", "[i:2]"}));
  kittest::Options o;
  o.onePage = true;
  r = kittest::Run("acctlist", co, o);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1]"});
}

TEST(Acctlist, IdentificationIsCutToTheHostsBuffers) {
  HINSTANCE lib = LoadLibrary("acctlist");
  // Win16 LoadLibrary reports failure as a small number and not as null, so a null check would
  // miss it.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  using Identify = std::int16_t (*)(char*, std::int16_t, char*, std::int16_t);
  // The function is fetched by its export ordinal, 2, and not by name, so that number must stay
  // with it.
  auto identify = reinterpret_cast<Identify>(GetProcAddress(lib, MAKEINTRESOURCE(2)));
  ASSERT_NE(identify, nullptr);
  char group[5], title[64];
  // Filling with x leaves no zero byte behind, so the comparison below depends on identify writing
  // the terminator itself: the four letters of "Cari" and the zero take up all five bytes.
  std::memset(group, 'x', sizeof group);
  EXPECT_EQ(identify(group, 5, title, sizeof title), 1);
  EXPECT_STREQ(group, "Cari");
  EXPECT_STREQ(title, "Cari Hesaplar Listesi");
  FreeLibrary(lib);
}

TEST(Acctlist, TwoRunsInOneLoadStartAfresh) {
  kittest::Company co(kFixture);
  HINSTANCE keep = LoadLibrary("acctlist");  // the module stays loaded between the runs
  kittest::Options o;
  // Stops the first run at its third section, card 150, in the middle of the card walk. The second
  // must list from 099 again and count its pages from 1, though the module's globals were kept.
  o.refuse = 3;
  auto first = kittest::Run("acctlist", co, o);
  auto second = kittest::Run("acctlist", co);
  EXPECT_EQ(kittest::Sections(second), Lines({"099", "100", "150", "199", "200", "250"}));
  EXPECT_EQ(kittest::Sent(second, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1]"});
  FreeLibrary(keep);
}

// The dialog, driven as a user would.
using kittest::Set;
using kittest::Press;
using kittest::Show;

class AcctlistDialog : public kittest::DialogTest {
 protected:
  AcctlistDialog() : DialogTest("acctlist", kFixture) {}
};

TEST_F(AcctlistDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  std::string shown;
  ASSERT_EQ(Run({Show(), Press(IDOK)}, &shown), 0);
  // Code order is on by default, so the title edit 1001 is disabled and the code edit 1007
  // enabled.
  EXPECT_NE(shown.find("1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1001\tedit\t\t\tlimit=39\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1007\tedit\t\t\tlimit=14\tenabled"), std::string::npos) << shown;
  EXPECT_EQ(ini(), "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
                   "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST_F(AcctlistDialog, TypedTextsAreStoredInCapitalsWithinTheirLimits) {
  ASSERT_EQ(Run({Set(IDC_RANGE_CODE_FROM, "abcdefghijklmnop"), Set(IDC_RANGE_SPECIAL1, "i*"), Press(IDOK)}), 0);
  std::string text = ini();
  // Of the sixteen letters typed, o and p fall beyond the limit. The \xDD escape ends because J is
  // no hex digit; a letter from A to F after it would be read as part of the escape.
  EXPECT_NE(text.find("BasKod=ABCDEFGH\xDDJKLMN\r\n"), std::string::npos) << text;  // 14 characters, i to İ
  EXPECT_NE(text.find("OzelKod1=\xDD*\r\n"), std::string::npos) << text;
}

TEST_F(AcctlistDialog, SearchFillsOnlyTheEditOfItsMode) {
  // BitUnvan is set beforehand to show that a code search leaves the title of its row alone,
  // unlike in acctlabels, where it fills both. It returns as KEPT because the dialog stores this
  // text in capitals even when nobody typed in it.
  co.Ini("acctlist", "[Parametre]\nBitUnvan=kept\n");
  // 1014 searches by code from the code-to edit: the first code at or after "15".
  ASSERT_EQ(Run({Set(IDC_RANGE_CODE_TO, "15"), Press(IDC_SEARCH_CODE_TO), Press(IDOK)}), 0);
  std::string text = ini();
  // The file had LF line ends and keeps them.
  EXPECT_NE(text.find("BitKod=150\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BitUnvan=KEPT\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BasKod=\n"), std::string::npos) << text;
}

TEST_F(AcctlistDialog, CancelWritesNothingAndOrderSwitchesTheRows) {
  co.Ini("acctlist", "[Parametre]\nBasKod=100\n");
  std::string shown;
  // 999 is typed before the switch to title order: its edit is then disabled but keeps the text,
  // and Cancel drops it.
  ASSERT_EQ(Run({Set(IDC_RANGE_CODE_FROM, "999"), Press(IDC_RANGE_BY_TITLE), Show(), Press(IDCANCEL)}, &shown), 0);
  EXPECT_EQ(ini(), "[Parametre]\nBasKod=100\n");
  EXPECT_NE(shown.find("1007\tedit\t\t999\tlimit=14\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1013\tbutton\t?\t?\t\tdisabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1015\tbutton\t?\t?\t\tenabled"), std::string::npos) << shown;
}
