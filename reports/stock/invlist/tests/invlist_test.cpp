// invlist through the real report host on a small company.
//
// The fixture (fixtures/cards.json), in code order:
//   K01 "Işık" Adet, VAT 18, special codes "AB" / ""
//   M01 "Bant" Koli, VAT 18, "A" / "Y"
//   S02 "Çivi" Kilo, VAT 8,  "B" / "X"
//   S05 "Ütü"  Adet, VAT 0,  ""  / ""
//   S10 "Vida" Adet, VAT 18, "A" / "X"
// and in name order: Bant, Çivi, Işık, Ütü, Vida.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "testfiles.h"
#include "invlist_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/cards.json";

using List = std::vector<std::string>;

// Gives the expected section lines for the codes asked for, so a case reads as a list of cards.
// The order counts: name order expects M01 before K01.
List S(std::initializer_list<std::string> codes) {
  // An empty special code is still sent as an empty text, "t:", so each line keeps its six fields.
  static const std::map<std::string, std::string> lines = {
      {"K01", "Kayit[t:K01|t:Işık|t:Adet|m:18|t:AB|t:]"},
      {"M01", "Kayit[t:M01|t:Bant|t:Koli|m:18|t:A|t:Y]"},
      {"S02", "Kayit[t:S02|t:Çivi|t:Kilo|m:8|t:B|t:X]"},
      {"S05", "Kayit[t:S05|t:Ütü|t:Adet|m:0|t:|t:]"},
      {"S10", "Kayit[t:S10|t:Vida|t:Adet|m:18|t:A|t:X]"},
  };
  return kittest::Pick(lines, codes);
}

}  // namespace

// The name range ç .. üz takes Çivi, Işık and Ütü: Bant sorts before Ç and Vida after ÜZ, which
// holds in Turkish alphabetical order but not by plain character codes. In a pattern "*" stands
// for any run of characters and "?" for exactly one: "a*" takes AB and A, while "?" takes A and B
// but neither AB nor an empty code.
TEST(Invlist, CardsByTheirRangeAndSpecialCodes) {
  struct Case {
    const char* what;
    // Null means that no INI file is written at all; otherwise the keys go under the section name
    // added in the loop.
    const char* ini;
    List sections;
  } cases[] = {
      {"no INI file: every card in code order", nullptr, S({"K01", "M01", "S02", "S05", "S10"})},
      {"a code range typed in lower case", "BasKod=m\nBitKod=s05\n", S({"M01", "S02", "S05"})},
      {"outside the code range", "BasKod=M01\nBitKod=S05\nKodHaric=1\n", S({"K01", "S10"})},
      {"outside a range without an end: the cards below it", "BasKod=S05\nKodHaric=1\n", S({"K01", "M01", "S02"})},
      {"outside a range without a beginning: the cards above it", "BitKod=M01\nKodHaric=1\n",
       S({"S02", "S05", "S10"})},
      {"outside a range whose bounds are the wrong way round: every card once",
       "BasKod=S05\nBitKod=M01\nKodHaric=1\n", S({"K01", "M01", "S02", "S05", "S10"})},
      {"name order: the code bounds are ignored", "KodaGore=0\nBasKod=S\nBitKod=S\nKodHaric=1\n",
       S({"M01", "S02", "K01", "S05", "S10"})},
      {"a name range in Turkish capitals", "KodaGore=0\nBasUnvan=ç\nBitUnvan=üz\n", S({"S02", "K01", "S05"})},
      {"outside the name range", "KodaGore=0\nBasUnvan=ç\nBitUnvan=üz\nUnvanHaric=1\n", S({"M01", "S10"})},
      {"special code 1", "OzelKod1=a*\n", S({"K01", "M01", "S10"})},
      {"special code 1 excluded", "OzelKod1=a*\nOzel1Haric=1\n", S({"S02", "S05"})},
      {"both special codes", "OzelKod1=?\nOzelKod2=x\n", S({"S02", "S10"})},
      {"special code 2 excluded in name order", "KodaGore=0\nOzelKod2=X\nOzel2Haric=1\n", S({"M01", "K01", "S05"})},
  };
  // Shared by all cases, so the case without an INI file has to stay first: after any other, the
  // text written for that one would still be there.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ini) co.Ini("invlist", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("invlist", co);
    // Ends the whole test, not just this case, since the lists below mean nothing after a failed
    // run.
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

// The refusal is tried on the very first line and on a later one, to show that the lines before it
// stay and none follows it.
TEST(Invlist, ARefusedLineEndsTheReport) {
  struct Case {
    int refuse;
    List sections;
    // One result per line sent: 1 for each accepted line and a closing 0 for the refused one.
    std::vector<int> results;
  } cases[] = {
      {1, {S({"K01"})[0] + " refused"}, {0}},
      {3, {S({"K01"})[0], S({"M01"})[0], S({"S02"})[0] + " refused"}, {1, 1, 0}},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("invlist", co, o);
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    // The page that was begun still gets its footer after a refusal.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }
}

// Each page's footer carries its page number alone, counting from 1.
TEST(Invlist, EveryPageFooterCarriesItsNumber) {
  nlohmann::json f;
  // Starting at 1001 keeps all the codes at four digits, K1001 to K1150, so that their order as
  // text is also their order by number.
  for (int i = 1; i <= 150; ++i) f["SKRT"].push_back({{"id", i}, {"code", testfiles::Cat("K", 1000 + i)}});
  // The company is built from JSON text here instead of a fixture file.
  kittest::Company co(f.dump());
  auto r = kittest::Run("invlist", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // No card is lost or repeated where one page ends and the next begins.
  EXPECT_EQ(kittest::Sections(r).size(), 150u);
  List footers = kittest::Sent(r, "OUTPUTFOOTER");
  // With fewer pages the loop below would hardly show that the number moves on. The exact page
  // count is left open, as it depends on how many lines fit on a page.
  ASSERT_GE(footers.size(), 3u);
  for (std::size_t i = 0; i < footers.size(); ++i) EXPECT_EQ(footers[i], "[i:" + std::to_string(i + 1) + "]");
  // As many headers as footers: every page that is opened is also closed.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER").size(), footers.size());
}

TEST(Invlist, SpreadsheetRows) {
  kittest::Company co(kFixture);
  // The end bound belongs to the range, so S02 is the last card and S05 and S10 stay out. The row
  // of K01 ends with a tab only because its sixth cell, special code 2, is empty.
  co.Ini("invlist", "[Parametre]\nBitKod=s02\n");
  kittest::Options o;
  o.sheet = true;
  // The title row ends with a tab, the rows do not.
  const List all = {
      "Stok Kodu\tStok Cinsi\tStok Birim\tKDV Oranı\tStok 1. Özel Kodu\tStok 2. Özel Kodu\t",
      "K01\tIşık\tAdet\t18\tAB\t",
      "M01\tBant\tKoli\t18\tA\tY",
      "S02\tÇivi\tKilo\t8\tB\tX",
  };
  auto r = kittest::Run("invlist", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{6});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row counts as the first. Refusing 3 leaves the title and K01, two rows; refusing 1
  // leaves nothing, and no card row follows.
  struct Refusal {
    int refuse;
    std::size_t rows;
  } refusals[] = {{1, 0}, {3, 2}};
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.refuse);
    o.refuse = c.refuse;
    r = kittest::Run("invlist", co, o);
    // The expected rows are the first ones of the full list; a refused row is not recorded.
    EXPECT_EQ(kittest::Rows(r), List(all.begin(), all.begin() + long(c.rows)));
    EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  }
}

// An empty card file and an absent one differ: the first gives a report without lines, the second
// stops it at the start.
TEST(Invlist, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invlist", blank, 1);
  // The section is asked for once and answers 0 straight away, which is the normal end of a
  // report.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  kittest::Options sheet;
  sheet.sheet = true;

  // Also removes what the earlier run had to read, so both runs below fail before their first line
  // or row.
  blank.Remove("SKRT");
  r = kittest::Run("invlist", blank);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Results(r, "STARTREPORT"), std::vector<int>{0});
  r = kittest::Run("invlist", blank, sheet);
  EXPECT_TRUE(kittest::Rows(r).empty());
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

// The dialog, driven as a user would.
TEST(InvlistDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invlist", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    // Fields as the dialog prints them: id, class, own text, text shown now, state or limit,
    // enabled or not. The code range is enabled and the name range disabled because code order is
    // the default; the special codes apply in both orders and are enabled in both.
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\t&Cinse Göre\t&Cinse Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1013, "1013\tbutton\t?\t?\t\tenabled"},
      {1014, "1014\tbutton\t?\t?\t\tenabled"},
      {1009, "1009\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1015, "1015\tbutton\t?\t?\t\tdisabled"},
      {1016, "1016\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1011, "1011\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1012, "1012\tautocheckbox\tHariç\tHariç\t0\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  // A full comparison, so the order of the keys counts too, and a key the dialog began to write in
  // addition would fail here.
  EXPECT_EQ(kittest::IniText(co, "invlist"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST(InvlistDialog, StoredAndTypedTextsAreShownAndStoredInCapitals) {
  kittest::Company co(kFixture);
  co.Ini("invlist", "[Parametre]\nBasKod=abc\nKodaGore=0\nOzel1Haric=1\nElle=5\n");
  // Two Show steps, one before any change and one after the return to code order, so that the
  // checks can tell the two states apart by their enabled and disabled edits.
  auto d = kittest::Dialog("invlist", co,
                           {kittest::Show(), kittest::Set(IDC_RANGE_TITLE_FROM, "çivi"), kittest::Set(IDC_RANGE_SPECIAL1, "a*"),
                            kittest::Check(IDC_RANGE_EXCLUDE_SPECIAL2, true), kittest::Press(IDC_RANGE_BY_CODE),
                            kittest::Set(IDC_RANGE_CODE_TO, "abcdefghijklmnopq"), kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The stored code in capitals, in name order; then code order again.
  EXPECT_NE(d.shown.find("1007\tedit\t\tABC\tlimit=14\tdisabled"), std::string::npos) << d.shown;
  // Only the first Show can match this, since by the second the order is by code again.
  EXPECT_NE(d.shown.find("1005\tautoradio\t&Cinse Göre\t&Cinse Göre\t1\tenabled"), std::string::npos);
  EXPECT_NE(d.shown.find("1011\tautocheckbox\tHariç\tHariç\t1\tenabled"), std::string::npos);
  // A typed text stays in the edit as it was typed; capitals come with saving, as the BasUnvan
  // check below shows.
  EXPECT_NE(d.shown.find("1001\tedit\t\tçivi\tlimit=39\tdisabled"), std::string::npos) << d.shown;
  EXPECT_NE(d.shown.find("1007\tedit\t\tABC\tlimit=14\tenabled"), std::string::npos);
  std::string ini = kittest::IniText(co, "invlist");
  // Of the 17 letters typed for BitKod the edit keeps its limit of 14, "a" to "n", and the i among
  // them is stored as İ.
  EXPECT_EQ(kittest::MissingLines(ini,
                                  {"KodaGore=1", "BasKod=ABC", "BitKod=ABCDEFGHİJKLMN", "BasUnvan=ÇİVİ", "OzelKod1=A*",
                                   "Ozel1Haric=1", "Ozel2Haric=1"},
                                  "\n"),
            List{})
      << ini;
  // The section is written over, not erased.
  EXPECT_TRUE(kittest::Has(ini, "Elle=5\n")) << ini;
}

// Neither search text is a whole code or name. "S" leads to S02, the first code that begins with
// it, and "ü" to Ütü with the code S05.
TEST(InvlistDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // By code from the code-from edit; then, in name order, by name from the
  // name-to edit. Each fills the code and the name of its row.
  auto d = kittest::Dialog("invlist", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "S"), kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "ü"), kittest::Press(IDC_SEARCH_TITLE_TO), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invlist");
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=S02", "BasUnvan=ÇİVİ", "BitKod=S05", "BitUnvan=ÜTÜ", "KodaGore=0"}),
            List{})
      << ini;

  // Replaces what the dialog has just saved, so the comparison at the end starts from a known
  // text.
  co.Ini("invlist", "[Parametre]\nBasKod=S1\n");
  // Cancelled after a typed code and a change of order; neither may reach the file, so no KodaGore
  // key appears.
  d = kittest::Dialog("invlist", co, {kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invlist"), "[Parametre]\nBasKod=S1\n");
}
