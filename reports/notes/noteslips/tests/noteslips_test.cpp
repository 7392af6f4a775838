// noteslips through the real report host on a small company: five slips
// of February to April 1995 (and one of a slip type outside the set) with
// the cheques and notes they brought in or gave out.
#include <gtest/gtest.h>

#include <map>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "suite/cp1254.h"
#include "noteslips_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/slips.json";

// The module's INI file as UTF-8 text.
std::string Ini(const kittest::Company& co) { return suite::Cp1254ToUtf8(kittest::IniBytes(co, "noteslips")); }

// The heads of the slips ("S" and the slip id) and the lines of the
// instruments (their portfolio numbers). Cheque 11 came in on slip 1 and
// went out on slip 2; slip 5's account is not in the file.
std::string Line(const std::string& key) {
  // Each field is written with a letter for its kind: d for a date, t for text, m for money.
  // Portfolio number 11 reads m:11 because the first field of Kayit is kit::Money. The blank that
  // ends each note type text belongs to the expected value, so trimming it here would break the
  // comparison. The map is built once, on the first call.
  static const std::map<std::string, std::string> lines = {
      {"S1", "Tanim[d:20/2/1995|t:A-1|t:Çek Alındı Bordrosu|t:Ahmet Yılmaz]"},
      {"S2", "Tanim[d:1/3/1995|t:V-1|t:Çek Verildi Bordrosu|t:Çelik Yapı]"},
      {"S3", "Tanim[d:15/3/1995|t:A-2|t:Senet Alındı Bordrosu|t:Zeytin Gıda]"},
      {"S4", "Tanim[d:31/3/1995|t:BK-1|t:Çek Verildi Bordrosu ( Bankaya )|t:Ahmet Yılmaz]"},
      {"S5", "Tanim[d:5/4/1995|t:V-2|t:Senet Verildi Bordrosu|t:]"},
      {"11", "Kayit[m:11|t:Müşteri Çekleri |d:10/4/1995|m:500|t:Ali Veli|t:Ziraat Bankası]"},
      {"12", "Kayit[m:12|t:Müşteri Çekleri |d:15/5/1995|m:250|t:Ayşe Kara|t:İş Bankası]"},
      {"21", "Kayit[m:21|t:Kendi Çeklerimiz |d:20/3/1995|m:300|t:Çelik Yapı|t:Yapı Kredi]"},
      {"31", "Kayit[m:31|t:Müşteri Senetleri |d:1/6/1995|m:1000|t:Zeytin Gıda|t:]"},
      {"41", "Kayit[m:41|t:Müşteri Çekleri |d:30/4/1995|m:700|t:Veli Can|t:Ziraat Bankası]"},
      {"51", "Kayit[m:51|t:Kendi Senetlerimiz |d:10/6/1995|m:80|t:Kendimiz|t:]"}};
  // An unknown key throws here, so a mistyped key in a case stops the test instead of passing as
  // an empty line.
  return lines.at(key);
}

const kittest::PicksOf Lines{Line};

}  // namespace

// Which slips and instruments each parameter set lists, and the footer
// total of the instruments listed.
TEST(Noteslips, SelectsSlipsAndTheirInstruments) {
  // The totals add the amounts of the listed lines, and an instrument counts once per slip that
  // lists it. By default that is 500+250 for S1, 500+300 for S2, 1000 for S3, 700 for S4 and 80
  // for S5, which makes 3330 with cheque 11 in it twice. In the last case S4, whose account the
  // pattern A* excludes, is read just before S5; if that account stayed in the buffer, S5 would be
  // dropped too.
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
    const char* total;
  } cases[] = {
      {"defaults: slips by date; types 0 and 2 list what came in, the others what went out", "",
       Lines({"S1", "11", "12", "S2", "11", "21", "S3", "31", "S4", "41", "S5", "51"}), "3330"},
      {"slip-date range, both ends included", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Lines({"S2", "11", "21", "S3", "31", "S4", "41"}), "2500"},
      {"slip-date range excluded: a slip of the last day is left out",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Lines({"S1", "11", "12", "S5", "51"}), "830"},
      {"own cheques not ticked", "CekSenet1=0\n",
       Lines({"S1", "11", "12", "S2", "11", "S3", "31", "S4", "41", "S5", "51"}), "3030"},
      {"due-date range: slips without such instruments keep their heads",
       "VadeBasTarih=1/4/1995\nVadeBitTarih=30/4/1995\n", Lines({"S1", "11", "S2", "11", "S3", "S4", "41", "S5"}),
       "1700"},
      {"due-date range excluded", "VadeBasTarih=1/4/1995\nVadeBitTarih=30/4/1995\nVadeTarihHaric=1\n",
       Lines({"S1", "12", "S2", "21", "S3", "31", "S4", "S5", "51"}), "1630"},
      {"bank pattern", "Banka=z*\n", Lines({"S1", "11", "S2", "11", "S3", "S4", "41", "S5"}), "1700"},
      {"slip types not ticked", "Fis0=0\nFis4=0\n", Lines({"S2", "11", "21", "S3", "31", "S5", "51"}), "1880"},
      {"account code range; a slip without its account fails it", "BasKod=100\nBitKod=100\n",
       Lines({"S1", "11", "12", "S4", "41"}), "1450"},
      {"nothing of the last account read stays for a slip without its account", "OzelKod1=A*\nOzel1Haric=1\n",
       Lines({"S3", "31", "S5", "51"}), "1080"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parameters of one case must not reach the next: the third case excludes a date range,
    // and the fourth expects the slips of all dates again.
    co.Ini("noteslips", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("noteslips", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    // Exactly one footer is expected, for page 1. Slip heads add nothing to its total, so a slip
    // listed without instruments leaves it unchanged.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{std::string("[i:1|m:") + c.total + "]"});
  }
}

// The call after a slip's last instrument sends nothing and goes on; a
// refused head or line ends the report, and the total holds what was sent.
TEST(Noteslips, StepsAndRefusals) {
  kittest::Company co(kFixture);
  // Both ends of the range are included, so a range of one day selects just the slip of that day,
  // S3.
  co.Ini("noteslips", "[Parametre]\nBasTarih=15/3/1995\nBitTarih=15/3/1995\n");
  auto r = kittest::Run("noteslips", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sections(r), Lines({"S3", "31"}));

  struct Case {
    int refuse;
    std::vector<int> results;
    std::vector<std::string> lines;
    const char* footer;
  } cases[] = {
      {1, {0}, {Line("S1") + " refused"}, "[i:1|m:0]"},
      {2, {1, 0}, {Line("S1"), Line("11") + " refused"}, "[i:1|m:0]"},
      {4, {1, 1, 1, 1, 0}, {Line("S1"), Line("11"), Line("12"), Line("S2") + " refused"}, "[i:1|m:750]"},
  };
  co.Ini("noteslips", "[Parametre]\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuse);
    kittest::Options o;
    o.refuse = c.refuse;
    r = kittest::Run("noteslips", co, o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Noteslips, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("noteslips", blank);
  // The header carries today's date, so this text holds only while the test run supplies 5/3/1995
  // as today.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0]"});
}

// A row per slip, then a row per instrument of that slip; the slip of a
// type outside the set (10/3/1995) is not in the sheet either.
TEST(Noteslips, SpreadsheetRowsOverTwoSlips) {
  // The range reaches from S2 to S3, so the slip of 10/3/1995 would show up between them if its
  // type were let through.
  kittest::Company co(kFixture);
  co.Ini("noteslips", "[Parametre]\nBasTarih=1/3/1995\nBitTarih=15/3/1995\n");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("noteslips", co, o, 5);
  // The title row ends in a tab because SheetTitle puts one after every column, while the data
  // rows only have tabs between cells. The fourth cell of a slip row is left empty, and the bank
  // name is not part of an instrument row.
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "Tarih\tBordro no\tt Bordro Türü\t\tCari Hesap\t",
                                  "=DATE(1995,3,1)\tV-1\tÇek Verildi Bordrosu\t\tÇelik Yapı",
                                  "11\tMüşteri Çekleri \t=DATE(1995,4,10)\t500\tAli Veli",
                                  "21\tKendi Çeklerimiz \t=DATE(1995,3,20)\t300\tÇelik Yapı",
                                  "=DATE(1995,3,15)\tA-2\tSenet Alındı Bordrosu\t\tZeytin Gıda",
                                  "31\tMüşteri Senetleri \t=DATE(1995,6,1)\t1000\tZeytin Gıda",
                              }));

  kittest::ExpectSheetRefusals(kittest::RunsOf("noteslips", co, o), {{3, 2}});
}

TEST(NoteslipsDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("noteslips", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string& shown = d.shown;
  // Selection by code is the default, so the code edit is enabled and the title controls are
  // disabled. Each limit is the size of the parameter's buffer less its terminating zero: 39 for
  // bank[40], 20 for the dates in char[21].
  struct Row { int id; const char* line; } rows[] = {
      {1007, "1007\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1011, "1011\tedit\t\t\tlimit=14\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1017, "1017\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1024, "1024\tbutton\t?\t?\t\tdisabled"},
      {1013, "1013\tedit\t\t\tlimit=9\tenabled"},
      {1004, "1004\tedit\t\t\tlimit=20\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=20\tenabled"},
      {1027, "1027\tedit\t\t\tlimit=39\tenabled"},
      {1009, "1009\tlistbox\t\tÇek Alındı Bordrosu;Çek Verildi Bordrosu;Senet Alındı Bordrosu;Senet Verildi Bordrosu;"
             "Çek Verildi Bordrosu ( Bankaya );Senet Verildi Bordrosu ( Bankaya )\t0,1,2,3,4,5\tenabled"},
      {1010, "1010\tlistbox\t\tMüşteri Çekleri ;Kendi Çeklerimiz ;Müşteri Senetleri ;Kendi Senetlerimiz \t0,1,2,3\t"
             "enabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(shown, r.id), r.line);
  // The keys stand in the order in which noteslips.cpp adds its parameters to the table, so moving
  // an Add call changes this text.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nBanka=\r\nBasTarih=\r\n"
            "BitTarih=\r\nVadeBasTarih=\r\nVadeBitTarih=\r\nTarihHaric=0\r\nVadeTarihHaric=0\r\nFis0=1\r\nFis1=1\r\n"
            "Fis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nCekSenet0=1\r\nCekSenet1=1\r\nCekSenet2=1\r\nCekSenet3=1\r\n");
}

TEST(NoteslipsDialog, SelectionsTextsAndTheSearch) {
  kittest::Company co(kFixture);
  // The "?" beside the code-from edit searches by code and fills both edits
  // of the from row.
  auto d = kittest::Dialog("noteslips", co,
                          {kittest::Select(IDC_SLIP_TYPES, {0, 5}), kittest::Select(IDC_NOTE_TYPES, {2}), kittest::Set(IDC_BANK, "z*"),
                           kittest::Check(IDC_EXCLUDE_DUE, true), kittest::Set(IDC_DUE_FROM, "1/4/1995"), kittest::Set(IDC_CODE_FROM, "2"),
                           kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The search replaces the typed code 2 with 200 and adds the title, while the "to" row stays
  // empty. Each key is looked up together with its line end, so "BitKod=" matches only an empty
  // value.
  std::string ini = Ini(co);
  for (const char* key : {"Fis0=1", "Fis1=0", "Fis4=0", "Fis5=1", "CekSenet0=0", "CekSenet2=1", "CekSenet3=0",
                          "Banka=Z*", "VadeTarihHaric=1", "VadeBasTarih=1/4/1995", "BasKod=200",
                          "BasUnvan=ZEYTİN GIDA", "BitKod=", "BitUnvan="})
    EXPECT_NE(ini.find(std::string(key) + "\r\n"), std::string::npos) << key << "\n" << ini;
}
