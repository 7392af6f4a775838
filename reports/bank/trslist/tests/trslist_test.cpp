// trslist through the real report host on a small company.
#include <gtest/gtest.h>

#include <map>

#include "host/host.h"
#include "kittest/blankruns.h"
#include "kittest/dialogtest.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "trslist_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/banks.json";

// Gives the trace text expected for one card: its five text values in the order NextSection sends
// them, an empty value still keeping its "t:" place.
std::string Line(const std::string& code) {
  static const std::map<std::string, std::string> lines = {
      {"B01", "Kayıt[t:B01|t:Akbank|t:Kadıköy|t:111-1|t:A1]"},
      {"B02", "Kayıt[t:B02|t:Yapı Kredi|t:Şişli|t:222|t:B7]"},
      {"B03", "Kayıt[t:B03|t:Ziraat|t:Merkez|t:333|t:]"},
      {"B04", "Kayıt[t:B04|t:zirve bank|t:|t:|t:a9]"},  // empty branch and account number
      {"B05", "Kayıt[t:B05|t:Çarşı|t:Çarşı Şb|t:555|t:C1]"},
  };
  // at() throws for a code that has no entry, so a mistyped card in a case cannot pass as an empty
  // line.
  return lines.at(code);
}

const kittest::PicksOf Lines{Line};

}  // namespace

// Names sort without regard to case and Ç sorts between A and Y, hence B01, B05, B02, B03, B04. A
// bound is compared as a whole name, not as a prefix: with B to Z excluded, Akbank falls below
// "B", while Ziraat and zirve bank come after the bare "Z", so those three remain.
TEST(Trslist, SelectsAndOrdersTheCards) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
  } cases[] = {
      {"defaults: every card in code order", "", Lines({"B01", "B02", "B03", "B04", "B05"})},
      {"name order", "KodaGore=0\n", Lines({"B01", "B05", "B02", "B03", "B04"})},
      {"name order from Z, no upper bound", "KodaGore=0\nBasadi=z\n", Lines({"B03", "B04"})},
      {"name range excluded, under trsstatus's spelling of the key", "KodaGore=0\nBasadi=B\nBitadi=Z\nAdiHaric=1\n",
       Lines({"B01", "B03", "B04"})},
      {"code range excluded", "BasKod=B02\nBitKod=B04\nKodHaric=1\n", Lines({"B01", "B05"})},
      {"name order ignores the code bounds", "KodaGore=0\nBasKod=B04\n", Lines({"B01", "B05", "B02", "B03", "B04"})},
      {"every card whose special code does not begin with A", "OzelKod=A*\nOzelHaric=1\n",
       Lines({"B02", "B03", "B05"})},
      {"a pattern in lower case", "OzelKod=a*\n", Lines({"B01", "B04"})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("trslist", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("trslist", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // Comparing whole vectors checks the order and also that no other card was printed.
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1]"});
  }
}

TEST(Trslist, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("trslist", "[Parametre]\nBasKod=B03\nBitKod=B04\n");
  kittest::Options o;
  o.sheet = true;
  // The 5 matches sheetColumns in the module definition.
  auto r = kittest::SheetRun("trslist", co, o, 5);
  // SheetTitle puts a tab after each caption, so the title ends in one. Card rows have tabs only
  // between values: B03 ends in a tab because its special code is empty, and B04 keeps two empty
  // columns before "a9".
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "Banka Kodu\tBanka Adı\tŞube Adı\tHesap No\tÖzel Kod\t",
                                  "B03\tZiraat\tMerkez\t333\t",
                                  "B04\tzirve bank\t\t\ta9",
                              }));

  // The title is row 1 and B03 is row 2, so refusing row 3 leaves two rows before it.
  kittest::ExpectSheetRefusals(kittest::RunsOf("trslist", co, o), {{3, 2}});  // the second card's row
}

TEST(Trslist, ARefusedSectionEndsTheReport) {
  kittest::Company co(kFixture);
  // The very first section is refused, so B02 and later cards must leave no trace.
  kittest::ExpectRefusals(kittest::RunsOf("trslist", co), {{1, {0}, {Line("B01") + " refused"}}});
}

TEST(Trslist, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  kittest::ExpectNothingListed("trslist", blank);

  // BKRT is the one entry in kFiles.
  kittest::ExpectEachFileNeeded("trslist", {"BKRT"});
}

// The dialog, driven as a user would.
using kittest::Set;
using kittest::Press;
using kittest::Show;

class TrslistDialog : public kittest::DialogTest {
 protected:
  TrslistDialog() : DialogTest("trslist", kFixture) {}
};

TEST_F(TrslistDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  std::string shown;
  ASSERT_EQ(Run({Show(), Press(IDOK)}, &shown), 0);
  // Code order is the default, so the name edits, their "?" buttons and the name exclusion start
  // disabled, while the special code stays enabled in either order.
  for (const char* line : {"1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled", "1007\tedit\t\t\tlimit=14\tenabled",
                           "1013\tbutton\t?\t?\t\tenabled", "1001\tedit\t\t\tlimit=39\tdisabled",
                           "1016\tbutton\t?\t?\t\tdisabled", "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled",
                           "1003\tedit\t\t\tlimit=9\tenabled"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_EQ(ini(), "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasadi=\r\nBitadi=\r\nOzelKod=\r\n"
                   "KodHaric=0\r\nadiHaric=0\r\nOzelHaric=0\r\n");
}

TEST_F(TrslistDialog, TextsAreShownAndStoredInCapitals) {
  co.Ini("trslist", "[Parametre]\nBasadi=ziraat\nAdiHaric=1\n");
  std::string shown;
  ASSERT_EQ(Run({Show(), Set(IDC_RANGE_CODE_TO, "b0i"), Set(IDC_RANGE_SPECIAL1, "a*"), Press(IDOK)}, &shown), 0);
  // Show() runs before the Set steps, so this is the stored "ziraat" already capitalised on
  // loading. Turkish i becomes İ, two bytes in the UTF-8 dump but the single byte DD in the ini
  // file.
  EXPECT_NE(shown.find("1001\tedit\t\tZ\xC4\xB0RAAT\t"), std::string::npos) << shown;
  // The file says "AdiHaric" and the module asks for "adiHaric"; the box is ticked because key
  // names ignore case.
  EXPECT_NE(shown.find("1010\tautocheckbox\tHariç\tHariç\t1\t"), std::string::npos) << shown;
  // The file's own spelling of a key is kept.
  EXPECT_EQ(ini(), "[Parametre]\nBasadi=Z\xDDRAAT\nAdiHaric=1\nKodaGore=1\nBasKod=\nBitKod=B0\xDD\nBitadi=\n"
                   "OzelKod=A*\nKodHaric=0\nOzelHaric=0\n");
}

TEST_F(TrslistDialog, SearchFillsTheCodeAndNameOfItsRow) {
  // 1013 searches by code from the code-from edit: the first code at or after "B02".
  ASSERT_EQ(Run({Set(IDC_RANGE_CODE_FROM, "B02"), Press(IDC_SEARCH_CODE_FROM), Press(IDC_RANGE_BY_TITLE), Press(IDOK)}), 0);
  // The search is pressed while code order is still on, and the switch to name order afterwards
  // must not clear what it filled in.
  std::string text = ini();
  EXPECT_NE(text.find("KodaGore=0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BasKod=B02\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Basadi=YAPI KRED\xDD\r\n"), std::string::npos) << text;
  // The upper row has its own "?" button, so it stays empty.
  EXPECT_NE(text.find("Bitadi=\r\n"), std::string::npos) << text;
}
