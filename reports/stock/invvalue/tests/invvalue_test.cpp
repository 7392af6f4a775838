// invvalue through the real report host on a small company.
//
// The fixture (fixtures/values.json): warehouses 1 "Depo A" and 2 "Depo B".
//   S1 "Vida" (Adet), purchase price 4, sales price 1 6:
//     28/2/1994 slip 1 purchase (5)    wh 1  10 x 2
//      5/3      slip 2 purchase (5)    wh 2  10 x 4
//     10/3      slip 3 wholesale (0)   wh 1  10 x 9
//     20/3      slip 4 purchase (5)    wh 1  30 x 6
//   S2 "Bant" (Koli; unit 2 is 10 of it), special code 1 "K":
//      5/3      slip 2                       1 in unit 2 x 30
//   S3 "Çivi" (Kilo), purchase price 3: no lines.
// In March with every warehouse S1 has 30 on hand (20 of them bought at 6,
// 10 at 4), S2 has 10 at 3 a piece.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "invvalue_ids.h"

namespace {

// A fixture of its own, separate from that of other reports: the expected averages below depend on
// each purchase price in it.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/values.json";
// Cases append their keys to this text, so it has to end in a newline. It names no method, and a
// case that adds none therefore runs with method 0.
const std::string kMarch = "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\n";

using List = std::vector<std::string>;

// Takes the card's code and looks up its three texts, so a case states only the figures that vary
// with the method. A code missing from the map makes at() throw, which fails the test instead of
// comparing with an empty text.
std::string Row(const char* card, const char* quantity, const char* cost, const char* value) {
  static const std::map<std::string, std::string> texts = {
      {"S1", "t:S1|t:Vida|t:Adet"}, {"S2", "t:S2|t:Bant|t:Koli"}, {"S3", "t:S3|t:Çivi|t:Kilo"}};
  return "Kayit[" + texts.at(card) + "|m:" + quantity + "|m:" + cost + "|m:" + value + "]";
}

// A card whose values are all zero still gets its line, so these cases expect three rows and not
// an empty report.
const List kZeros = {Row("S1", "0", "0", "0"), Row("S2", "0", "0", "0"), Row("S3", "0", "0", "0")};

}  // namespace

// Weighted average: S1 bought 10 x 4 and 30 x 6 in March, 220 / 40 = 5.5, and 30 on hand x 5.5 =
// 165. S2 bought one box of 10 for 30, so 3 a piece. The simple average ignores quantities and
// units: (4 + 6) / 2 = 5 for S1, and for S2 the stored box price 30, hence 10 x 30 = 300.
TEST(Invvalue, EveryCardValuedByTheChosenMethod) {
  // Moving average starts with the February line: 10 x 2 and 10 x 4 give 60 / 20 = 3, the sale
  // takes 10 out at 3 and leaves 30, and the purchase of 180 makes 210 / 40 = 5.25. It therefore
  // has 40 on hand where the window methods have 30, and it does not follow the warehouse
  // selection either.
  struct Case {
    const char* what;
    std::string ini;
    const char* methodName;
    // For Lifo the 30 on hand are priced from the oldest purchase onwards: 10 x 2 + 10 x 4 + 10 x
    // 6 = 120, so 4 a piece. The price of 28/2 enters although that day lies before the window,
    // while the quantity on hand is still that of March.
    List sections;
    // The sum of the value column as the footer prints it, for example 165 + 30 + 0 = 195. It is
    // written out, not added up from the rows, so an error in the running total cannot hide behind
    // one in the test.
    const char* total;
  } cases[] = {
      {"weighted average: (40 + 180) / 40; the box line's value is its own quantity x price",
       kMarch + "OrtalamaTur=1\n", "Ağırlıklı Ortalama",
       {Row("S1", "30", "5.5", "165"), Row("S2", "10", "3", "30"), Row("S3", "0", "0", "0")}, "195"},
      {"no method key: simple average of the stored prices", kMarch, "Basit Ortalama",
       {Row("S1", "30", "5", "150"), Row("S2", "10", "30", "300"), Row("S3", "0", "0", "0")}, "450"},
      {"moving average over every line, the sale out at 3", kMarch + "OrtalamaTur=2\n", "Hareketli Ağırlıklı",
       {Row("S1", "40", "5.25", "210"), Row("S2", "10", "3", "30"), Row("S3", "0", "0", "0")}, "240"},
      {"LIFO from the card's oldest line, whatever its date", kMarch + "OrtalamaTur=4\n", "Lifo",
       {Row("S1", "30", "4", "120"), Row("S2", "10", "3", "30"), Row("S3", "0", "0", "0")}, "150"},
      {"standard: every line zero", kMarch + "OrtalamaTur=5\n", "Standart Ortalama", kZeros, "0"},
      {"sales price 1", kMarch + "OrtalamaTur=7\n", "Satış Fiyatı 1",
       {Row("S1", "30", "6", "180"), Row("S2", "10", "0", "0"), Row("S3", "0", "0", "0")}, "180"},
      {"a method outside the list is not applied and has no name", kMarch + "OrtalamaTur=12\n", "", kZeros, "0"},
      {"a negative method", kMarch + "OrtalamaTur=-1\n", "", kZeros, "0"},
      {"no warehouse key: no line counts", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nOrtalamaTur=1\n",
       "Ağırlıklı Ortalama", kZeros, "0"},
      {"no warehouse key: the moving average takes every warehouse",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nOrtalamaTur=2\n", "Hareketli Ağırlıklı",
       {Row("S1", "40", "5.25", "210"), Row("S2", "10", "3", "30"), Row("S3", "0", "0", "0")}, "240"},
      {"warehouse 1 alone", "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar1=1\nOrtalamaTur=1\n",
       "Ağırlıklı Ortalama", {Row("S1", "20", "6", "120"), Row("S2", "0", "0", "0"), Row("S3", "0", "0", "0")},
       "120"},
      {"warehouse 0 with warehouse 1 cleared: every warehouse",
       "[Parametre]\nBasTarih=1/3/1994\nBitTarih=31/3/1994\nAmbar0=1\nAmbar1=0\nOrtalamaTur=1\n",
       "Ağırlıklı Ortalama",
       {Row("S1", "30", "5.5", "165"), Row("S2", "10", "3", "30"), Row("S3", "0", "0", "0")}, "195"},
      {"empty dates: 1/1/1900 to 31/1/2050", "[Parametre]\nAmbar0=1\n", "Basit Ortalama",
       {Row("S1", "40", "4", "160"), Row("S2", "10", "30", "300"), Row("S3", "0", "0", "0")}, "460"},
      {"outside March: only 28/2", kMarch + "TarihHaric=1\nOrtalamaTur=1\n", "Ağırlıklı Ortalama",
       {Row("S1", "10", "2", "20"), Row("S2", "0", "0", "0"), Row("S3", "0", "0", "0")}, "20"},
      {"purchase price: a card without lines shows its price", kMarch + "OrtalamaTur=6\n", "Alış Fiyatı",
       {Row("S1", "30", "4", "120"), Row("S2", "10", "0", "0"), Row("S3", "0", "3", "0")}, "120"},
      {"special code 1, in comparison form", kMarch + "OrtalamaTur=1\nOzelKod1=k\n", "Ağırlıklı Ortalama",
       {Row("S2", "10", "3", "30")}, "30"},
      {"name order", kMarch + "OrtalamaTur=1\nKodaGore=0\n", "Ağırlıklı Ortalama",
       {Row("S2", "10", "3", "30"), Row("S3", "0", "0", "0"), Row("S1", "30", "5.5", "165")}, "195"},
      {"code range outside S2", kMarch + "OrtalamaTur=1\nBasKod=S2\nBitKod=S2\nKodHaric=1\n",
       "Ağırlıklı Ortalama", {Row("S1", "30", "5.5", "165"), Row("S3", "0", "0", "0")}, "165"},
  };
  // Shared by all cases, each of which stores its parameters before its run. The report has to
  // start over every time: a total or a method left from the run before would show in the next
  // footer or header.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("invvalue", c.ini);
    auto r = kittest::Run("invvalue", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The method name is looked up by the same number that chooses the calculation. For 12 and -1
    // the lookup has to give an empty text, so the field remains in the header but holds nothing.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{std::string("[t:Deneme A.Ş.|d:5/3/1995|t:") + c.methodName + "]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{std::string("[i:1|m:") + c.total + "]"});
  }
}

// The total is raised after a line has been accepted, so a refused value must not reach the
// footer. Refusing S2 leaves 165 and not 195; adding before sending would pass every case of the
// test above and fail here.
TEST(Invvalue, TheFooterTotalsWhatWasPrinted) {
  struct Case {
    const char* what;
    int refuse;
    List sections;
    // One result for each call made. The list ends at the first 0, which also shows that the host
    // is not asked for S3 after a refusal.
    std::vector<int> results;
    const char* footer;
  } cases[] = {
      {"the first line refused", 1, {Row("S1", "30", "5.5", "165") + " refused"}, {0}, "[i:1|m:0]"},
      {"the second line refused", 2, {Row("S1", "30", "5.5", "165"), Row("S2", "10", "3", "30") + " refused"},
       {1, 0}, "[i:1|m:165]"},
  };
  kittest::Company co(kFixture);
  co.Ini("invvalue", kMarch + "OrtalamaTur=1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("invvalue", co, o);
    EXPECT_EQ(r.exitCode, 1);
    // A refused line is still recorded, with the word "refused" behind it, so the list shows which
    // card the report had reached.
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

TEST(Invvalue, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("invvalue", kMarch + "OrtalamaTur=1\n");
  kittest::Options o;
  o.sheet = true;
  // Unlike the printed report, the sheet begins with a title row. Each title is followed by a tab,
  // so that row ends in one, while the card rows do not.
  const List all = {
      "Stok Kodu\tStok Cinsi\tStok Birimi\tMiktar\tOrtalama Değer\tToplam Değer\t",
      "S1\tVida\tAdet\t30\t5.5\t165",
      "S2\tBant\tKoli\t10\t3\t30",
      "S3\tÇivi\tKilo\t0\t0\t0",
  };
  auto r = kittest::Run("invvalue", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{6});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The title row counts as the first, so refusing the third row concerns S2: the titles and S1
  // are left, and the export returns 0.
  o.refuse = 3;
  r = kittest::Run("invvalue", co, o);
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[1]}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Invvalue, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  // Method 3 is used so that the header has a name to show. It comes from the parameters, not from
  // a card, and is therefore expected even when nothing is listed, beside a total of 0.
  blank.Ini("invvalue", "[Parametre]\nAmbar0=1\nOrtalamaTur=3\n");
  auto r = kittest::ExpectNothingListed("invvalue", blank, 1);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995|t:Fifo]"});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1|m:0]"});

  // The same three files the module names in its file table. A file added there needs a place in
  // this list too, or its absence goes untested.
  kittest::ExpectEachFileNeeded("invvalue", {"SKRT", "SFIS", "SHAR"}, false);
}

// The dialog, driven as a user would.
namespace {

// In the order of the stored numbers, counted from zero: 3 is Fifo, 8 is "Satış Fiyatı 2" and 9
// the last. The order is a rule of the data, since the dialog stores the position of the selected
// entry; a name inserted in the middle would change the meaning of parameters already saved.
const char kMethods[] =
    "Basit Ortalama;Ağırlıklı Ortalama;Hareketli Ağırlıklı;Fifo;Lifo;Standart Ortalama;Alış Fiyatı;"
    "Satış Fiyatı 1;Satış Fiyatı 2;Satış Fiyatı 3";

}  // namespace

TEST(InvvalueDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // No parameters are stored beforehand, so what Show records are the built-in defaults: code
  // order, empty dates, method 0 and no warehouse selected.
  auto d = kittest::Dialog("invvalue", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    std::string line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\t&Cinse Göre\t&Cinse Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1015, "1015\tbutton\t?\t?\t\tenabled"},
      {1016, "1016\tbutton\t?\t?\t\tenabled"},
      {1009, "1009\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1017, "1017\tbutton\t?\t?\t\tdisabled"},
      {1018, "1018\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=15\tenabled"},
      {1019, "1019\tedit\t\t\tlimit=15\tenabled"},
      {1021, "1021\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1013, std::string("1013\tcombobox\t\t") + kMethods + "\t0\tenabled"},
      {1020, "1020\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t\tenabled"},
  };
  // With the code order selected, the whole name row is disabled: its edit, both "?" buttons and
  // its exclusion box 1010. The code row is enabled throughout.
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  std::string expected = "[Parametre]\r\nAmbar0=0\r\nAmbar1=0\r\nAmbar2=0\r\n";
  // The keys follow the order in which the parameters are registered: card range, date window,
  // then the method last. The warehouse keys stand before them all, one for each warehouse,
  // including those not selected.
  expected += kittest::CardRangeLines("\r\n") +
              kittest::IniLines({"BasTarih=", "BitTarih=", "TarihHaric=0", "OrtalamaTur=0"}, "\r\n");
  EXPECT_EQ(kittest::IniText(co, "invvalue"), expected);
}

// Three ways through the method list: a new choice replaces the stored number, a number without an
// entry survives OK, and the highest valid one is selected and written back.
TEST(InvvalueDialog, TheMethodListAndTheSelectionsAreStored) {
  struct Case {
    const char* what;
    std::string ini;
    std::vector<host::DialogAction> actions;
    // The selection at the time the dialog opened. The first case therefore expects the stored 2
    // here and the chosen 8 among the written keys.
    const char* shownMethod;  // the selected entry, "" for none
    List written;
    // Keys that must vanish on OK: Ambar9 has no warehouse in the fixture, and Elle is no
    // parameter of this report.
    List gone;
  } cases[] = {
      {"a method chosen, warehouses by number, texts in capitals, the name order",
       "[Parametre]\nAmbar2=1\nAmbar9=1\nOrtalamaTur=2\nElle=1\n",
       {kittest::Select(IDC_VALUATION_METHOD, {8}), kittest::Select(IDC_WAREHOUSES, {0, 1}), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_FROM, "bant"),
        kittest::Set(IDC_RANGE_SPECIAL1, "k*"), kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Set(IDC_DATE_FROM, "1/3/1994")},
       "2",
       {"Ambar0=1", "Ambar1=1", "Ambar2=0", "OrtalamaTur=8", "KodaGore=0", "BasUnvan=BANT", "OzelKod1=K*",
        "TarihHaric=1", "BasTarih=1/3/1994"},
       {"Ambar9", "Elle"}},
      {"a stored method outside the list selects none and is kept", "[Parametre]\nOrtalamaTur=12\n", {}, "",
       {"OrtalamaTur=12"}, {}},
      {"the last method", "[Parametre]\nOrtalamaTur=9\n", {}, "9", {"OrtalamaTur=9"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new company for each case, because OK rewrites the parameters and one case must not find
    // the keys of another.
    kittest::Company co(kFixture);
    co.Ini("invvalue", c.ini);
    // Show goes first and OK last around the actions of the case, so the recorded state is the one
    // before any change and the file is the one after all of them.
    std::vector<host::DialogAction> actions = {kittest::Show()};
    actions.insert(actions.end(), c.actions.begin(), c.actions.end());
    actions.push_back(kittest::Press(1));
    auto d = kittest::Dialog("invvalue", co, actions);
    ASSERT_EQ(d.exitCode, 0) << d.error;
    // With 12 stored, no entry can be selected and the field before "enabled" is empty. On OK the
    // list then reports no selection, so the stored number is left alone and 12 is written again,
    // not 0.
    EXPECT_EQ(kittest::ShownLine(d.shown, 1013),
              std::string("1013\tcombobox\t\t") + kMethods + "\t" + c.shownMethod + "\tenabled");
    std::string ini = kittest::IniText(co, "invvalue");
    // The line end belongs to the search text: without it, "OrtalamaTur=1" would also be found in
    // "OrtalamaTur=12".
    for (const std::string& key : c.written) EXPECT_TRUE(kittest::Has(ini, key + "\r\n")) << key << "\n" << ini;
    for (const std::string& key : c.gone) EXPECT_FALSE(kittest::Has(ini, key)) << key << "\n" << ini;
  }
}

TEST(InvvalueDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // The two searches fill different ends of the range and must not touch each other: S2 gives
  // BitKod and BitUnvan, "Ç" leads to ÇİVİ and gives BasUnvan and BasKod=S3. The name order has to
  // be pressed in between, because the name row is disabled until then.
  auto d = kittest::Dialog("invvalue", co,
                           {kittest::Set(IDC_RANGE_CODE_TO, "S2"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_FROM, "Ç"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "invvalue");
  EXPECT_EQ(kittest::MissingLines(ini, {"BitKod=S2", "BitUnvan=BANT", "BasKod=S3", "BasUnvan=ÇİVİ", "KodaGore=0"}),
            List{})
      << ini;

  co.Ini("invvalue", "[Parametre]\nOrtalamaTur=1\n");
  d = kittest::Dialog("invvalue", co, {kittest::Select(IDC_VALUATION_METHOD, {3}), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Neither the method nor the warehouse selection may reach the file on Cancel. Both are read
  // from their lists when OK is pressed, so until then the choices exist only in the dialog.
  EXPECT_EQ(kittest::IniText(co, "invvalue"), "[Parametre]\nOrtalamaTur=1\n");
}

// The dialog handles no WM_DESTROY: the two date edits keep "CAL".
TEST(InvvalueDialog, TheDateEditsKeepTheirCalendarMark) {
  kittest::Company co(kFixture);
  // 1014 and 1019 are the two date edits. 1007 is the code edit, included as a counterexample: it
  // has no calendar, so a check that answered true for everything would be noticed.
  auto marks = kittest::DialogCalendarMarks("invvalue", co, {1014, 1019, 1007});
  ASSERT_EQ(marks.error, "");
  EXPECT_EQ(marks.opened, (std::vector<bool>{true, true, false}));
  // The same values as while the dialog was open. A dialog that removed the marks on closing would
  // give false for the first two.
  EXPECT_EQ(marks.destroyed, (std::vector<bool>{true, true, false}));
}
