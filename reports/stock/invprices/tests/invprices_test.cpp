// invprices through the real report host on a small company.
//
// The fixture (fixtures/cards.json), in code order, with the purchase
// price and the three sales prices:
//   K01 "Işık" Adet, "AB" / "",  7, 9, 8.5, 8
//   M01 "Bant" Koli, "A"  / "Y", 1250000, 1500000.75, 0, 0
//   S02 "Çivi" Kilo, "B"  / "X", 2.4, 3, 3.1, 3.2
//   S05 "Ütü"  Adet, no special codes and no prices
//   S10 "Vida" Adet, "A"  / "X", 10, 12.5, 13, 14.25
// and in name order: Bant, Çivi, Işık, Ütü, Vida.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invprices_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/cards.json";

using List = std::vector<std::string>;

List S(std::initializer_list<std::string> codes) {
  static const std::map<std::string, std::string> lines = {
      {"K01", "Kayit[t:K01|t:Işık|t:AB|t:|t:Adet|m:7|m:9|m:8.5|m:8]"},
      {"M01", "Kayit[t:M01|t:Bant|t:A|t:Y|t:Koli|m:1250000|m:1500000.75|m:0|m:0]"},
      {"S02", "Kayit[t:S02|t:Çivi|t:B|t:X|t:Kilo|m:2.4|m:3|m:3.1|m:3.2]"},
      {"S05", "Kayit[t:S05|t:Ütü|t:|t:|t:Adet|m:0|m:0|m:0|m:0]"},
      {"S10", "Kayit[t:S10|t:Vida|t:A|t:X|t:Adet|m:10|m:12.5|m:13|m:14.25]"},
  };
  return kittest::Pick(lines, codes);
}

}  // namespace

TEST(Invprices, CardsWithTheirPrices) {
  struct Case {
    const char* what;
    const char* ini;
    List sections;
  } cases[] = {
      {"no INI file: every card in code order", nullptr, S({"K01", "M01", "S02", "S05", "S10"})},
      {"a code range", "BasKod=l\nBitKod=s02\n", S({"M01", "S02"})},
      {"name order: the code bounds are ignored", "KodaGore=0\nBasKod=Z\n", S({"M01", "S02", "K01", "S05", "S10"})},
      {"outside a name range", "KodaGore=0\nBasUnvan=c\nBitUnvan=v\nUnvanHaric=1\n", S({"M01", "S10"})},
      {"special code 2", "OzelKod2=x\n", S({"S02", "S10"})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ini) co.Ini("invprices", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("invprices", co);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  }

  kittest::Options o;
  o.refuse = 2;
  co.Ini("invprices", "[Parametre]\n");
  auto r = kittest::Run("invprices", co, o);
  EXPECT_EQ(kittest::Sections(r), (List{S({"K01"})[0], S({"M01"})[0] + " refused"}));
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 0}));
}

// The cells follow the titles: unit third, special codes fourth and fifth,
// the purchase price sixth and the three sales prices seventh to ninth,
// the last under the title of the third sales price.
TEST(Invprices, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invprices", "[Parametre]\nKodaGore=0\nBitUnvan=çz\n");
  kittest::Options o;
  o.sheet = true;
  const List all = {
      "Stok Kodu\tStok Cinsi\tBirimi\tÖzel Kod 1\tÖzel Kod 2\tAlış Fiyatı\t2. Satış Fiyatı\t2. Satış Fiyatı\t"
      "3. Satış Fiyatı",
      "M01\tBant\tKoli\tA\tY\t1250000\t1500000.75\t0\t0",
      "S02\tÇivi\tKilo\tB\tX\t2.4\t3\t3.1\t3.2",
  };
  auto r = kittest::Run("invprices", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  o.refuse = 2;
  r = kittest::Run("invprices", co, o);
  EXPECT_EQ(kittest::Rows(r), List{all[0]});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invprices, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("invprices", blank, 1);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1]"});
  kittest::Options sheet;
  sheet.sheet = true;

  blank.Remove("SKRT");
  r = kittest::Run("invprices", blank);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Results(r, "STARTREPORT"), std::vector<int>{0});
  r = kittest::Run("invprices", blank, sheet);
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

// The dialog, driven as a user would.
TEST(InvpricesDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("invprices", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\t&Cinse Göre\t&Cinse Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1014, "1014\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1015, "1015\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1012, "1012\tautocheckbox\tHariç\tHariç\t0\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  EXPECT_EQ(kittest::IniText(co, "invprices"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\n");
}

TEST(InvpricesDialog, TypedTextsSearchesAndCancel) {
  kittest::Company co(kFixture);
  // The "?" beside the code-to edit searches by code and fills the code
  // and the name of the end row; then the name search of the begin row.
  auto d = kittest::Dialog("invprices", co,
                           {kittest::Set(IDC_RANGE_CODE_TO, "m"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Set(IDC_RANGE_SPECIAL2, "x?"),
                            kittest::Check(IDC_RANGE_EXCLUDE_CODE, true), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_FROM, "ı"),
                            kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invprices");
  EXPECT_EQ(kittest::MissingLines(ini, {"BitKod=M01", "BitUnvan=BANT", "BasKod=K01", "BasUnvan=IŞIK", "OzelKod2=X?",
                                        "KodHaric=1", "KodaGore=0"}),
            List{})
      << ini;

  co.Ini("invprices", "[Parametre]\nBasKod=S1\n");
  d = kittest::Dialog("invprices", co, {kittest::Set(IDC_RANGE_CODE_FROM, "S9"), kittest::Check(IDC_RANGE_EXCLUDE_SPECIAL1, true), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "invprices"), "[Parametre]\nBasKod=S1\n");
}
