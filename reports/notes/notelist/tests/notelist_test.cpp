// notelist through the real report host on a small company: three accounts,
// four slips and cheques and notes of every type around March 1995.
#include <gtest/gtest.h>

#include <map>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "suite/cp1254.h"
#include "notelist_ids.h"

namespace {

// The texts in Line and the totals of the cases repeat the contents of this JSON, so they have to
// change with it.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/notes.json";

// The module's INI file as UTF-8 text.
std::string Ini(const kittest::Company& co) { return suite::Cp1254ToUtf8(kittest::IniBytes(co, "notelist")); }

// The "Kayit" section of each instrument of the fixture, by portfolio
// number. 104 (current state 12) and 701 (note type 7) are never listed.
std::string Line(int no) {
  // The blanks at the end of some type and state names belong to the texts the module loads and
  // must stay. Notes 301 to 403 have no bank name, which prints as an empty "t:".
  static const std::map<int, std::string> lines = {
      {101, "Kayit[m:101|t:Müşteri Çekleri |d:15/2/1995|m:500|t:Ali Veli|t:Ziraat Bankası|t:Portfoyde ]"},
      {102, "Kayit[m:102|t:Müşteri Çekleri |d:31/3/1995|m:1200.5|t:Ayşe Kara|t:İş Bankası|t:Tahsilde ]"},
      {103, "Kayit[m:103|t:Müşteri Çekleri |d:1/4/1995|m:750|t:Mehmet Öz|t:ziraat bankası|t:Portfoyde ]"},
      {201, "Kayit[m:201|t:Kendi Çeklerimiz |d:10/3/1995|m:300|t:Çelik Yapı|t:Yapı Kredi|t:Verilmiş]"},
      {301, "Kayit[m:301|t:Müşteri Senetleri |d:20/3/1995|m:2000|t:Zeytin Gıda|t:|t:Teminata Verilmiş]"},
      {302, "Kayit[m:302|t:Müşteri Senetleri |d:5/3/1995|m:50|t:Bordrosuz|t:|t:Portfoyde ]"},
      {401, "Kayit[m:401|t:Kendi Senetlerimiz |d:1/3/1995|m:450|t:Ahmet Yılmaz|t:|t:Verilmiş]"},
      {402, "Kayit[m:402|t:Kendi Senetlerimiz |d:25/3/1995|m:100|t:Ahmet Yılmaz|t:|t:Verilmiş]"},
      {403, "Kayit[m:403|t:Kendi Senetlerimiz |d:10/4/1995|m:80|t:Ahmet Yılmaz|t:|t:Tahsil Edildi ]"}};
  // at() throws for a number without a line, so asking for 104 or 701 fails the test.
  return lines.at(no);
}

// Lines({302, 301}) gives the two expected sections in that order.
const kittest::PicksOf Lines{Line};

}  // namespace

// Which instruments each parameter set lists, in which order, and the
// footer total of what was listed.
TEST(Notelist, SelectsAndOrdersTheInstruments) {
  struct Case {
    const char* what;
    const char* ini;
    // The order is part of the check: 302, due 5/3, stands before 301, due 20/3, although its
    // number is higher.
    std::vector<std::string> lines;
    // Just the amount; the loop puts the page number and the brackets around it. The closed date
    // range gives 4100.5 and its exclusion 1330, together the 5430.5 of all nine. Number 401, due
    // on the first day, and number 102, due on the last, count in the range alone.
    const char* total;
  } cases[] = {
      {"defaults: every type and state, note type then due date", "",
       Lines({101, 102, 103, 201, 302, 301, 401, 402, 403}), "5430.5"},
      {"due-date range, both ends included; the own notes of March follow the cheque of April",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\n", Lines({102, 201, 302, 301, 401, 402}), "4100.5"},
      {"due-date range excluded: before the first day and after the last",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Lines({101, 103, 403}), "1330"},
      {"bounds typed as 0 are no bounds", "MinTutar=0\nMaxTutar=0\n",
       Lines({101, 102, 103, 201, 302, 301, 401, 402, 403}), "5430.5"},
      {"amount range, both ends included", "MinTutar=300\nMaxTutar=750\n", Lines({101, 103, 201, 401}), "2000"},
      {"a maximum excluded: 500 and less are left out", "MaxTutar=500\nTutarHaric=1\n", Lines({102, 103, 301}),
       "3950.5"},
      {"a minimum alone excluded leaves out nothing", "MinTutar=300\nTutarHaric=1\n",
       Lines({101, 102, 103, 201, 302, 301, 401, 402, 403}), "5430.5"},
      {"state 9 not ticked", "Fis9=0\n", Lines({101, 102, 103, 201, 302, 401, 402, 403}), "3430.5"},
      {"state 1 not ticked", "Fis1=0\n", Lines({102, 201, 301, 401, 402, 403}), "4130.5"},
      {"own cheques not ticked", "CekSenet1=0\n", Lines({101, 102, 103, 302, 301, 401, 402, 403}), "5130.5"},
      {"bank pattern in lower case matches either case", "Banka=ziraat*\n", Lines({101, 103}), "1250"},
      {"account code range; an instrument without a slip has no account", "BasKod=100\nBitKod=100\n",
       Lines({101, 102, 103, 401, 402, 403}), "3080.5"},
      {"nothing of the last account read stays for an instrument without a slip", "BasKod=300\nBitKod=300\n",
       Lines({201}), "300"},
      {"account title range", "KodaGore=0\nBasUnvan=z\n", Lines({301}), "2000"},
      {"special code pattern", "OzelKod1=a*\n", Lines({101, 102, 103, 201, 401, 402, 403}), "3380.5"},
      {"special code pattern excluded: the empty code of no account too", "OzelKod1=A*\nOzel1Haric=1\n",
       Lines({302, 301}), "2050"},
  };
  // The cases share this company, so no key may survive from one to the next: the bounds typed as
  // 0 follow a case with "TarihHaric=1" and still expect all nine instruments.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A key left out of the case takes its default, which for the state and type flags is 1. In
    // the case with code 300, the walk goes from 201 straight to 302, which has no slip. If the
    // account read for 201 were kept, 302 would be listed as well and the total would be 350
    // instead of 300.
    co.Ini("notelist", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("notelist", co);
    // EXPECT lets the remaining cases run after a failure, and the trace above names the case that
    // failed.
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{std::string("[i:1|m:") + c.total + "]"});
  }
}

TEST(Notelist, ARefusedInstrumentIsNotInTheTotal) {
  kittest::Company co(kFixture);
  // The walk starts with 101, which is accepted, and goes on to 102, which is refused. NextSection
  // adds an amount after the host has taken the section, so the total stays at 500; added before,
  // it would be 1700.5. It then returns 0, and no further instrument follows.
  kittest::ExpectRefusals(kittest::RunsOf("notelist", co),
                          {{2, {1, 0}, {Line(101), Line(102) + " refused"}, "[i:1|m:500]"}});
}

TEST(Notelist, AnEmptyCompanyAndAMissingFile) {
  kittest::Company blank;
  // The footer is sent even with no line above it, with a total of 0.
  auto r = kittest::ExpectNothingListed("notelist", blank);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0]"});

  kittest::ExpectEachFileNeeded("notelist", {"CKRT"});  // the last of the three files
}

TEST(Notelist, SpreadsheetRows) {
  kittest::Company co(kFixture);
  // The bank pattern drops 201, drawn on "Yapı Kredi", and the notes without a bank, but keeps 103
  // with its name in lower case. The first day drops 101, due 15/2. With no last day given, 103,
  // due 1/4, stays.
  co.Ini("notelist", "[Parametre]\nBanka=*BANK*\nBasTarih=1/3/1995\n");
  kittest::Options o;
  o.sheet = true;
  // The 6 matches the sheetColumns of the module. The title row ends with a tab and the data rows
  // do not, as SheetStep puts tabs only between its cells.
  auto r = kittest::SheetRun("notelist", co, o, 6);
  // The bank name is not in the sheet.
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "Portföy No\tÇekSenet Türü\tVade\tTutar\tCiro Eden\tDurumu\t",
                                  "102\tMüşteri Çekleri \t=DATE(1995,3,31)\t1200.5\tAyşe Kara\tTahsilde ",
                                  "103\tMüşteri Çekleri \t=DATE(1995,4,1)\t750\tMehmet Öz\tPortfoyde ",
                              }));

  // The same INI file and options apply, so the rows on offer are the title, 102 and 103.
  kittest::ExpectSheetRefusals(kittest::RunsOf("notelist", co, o), {{3, 2}});
}

// The dialog, driven as a user would.
TEST(NotelistDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // The snapshot is taken before OK is pressed, and no INI file exists yet, so it shows the
  // defaults of the parameters.
  auto d = kittest::Dialog("notelist", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string& shown = d.shown;
  // The limits are one less than the buffers of notelist.cpp, leaving room for the closing zero:
  // dateFrom[21] gives 20 and bank[40] gives 39. Code order is the default, so the edits and
  // search buttons of the code row are enabled and those of the title row disabled. Both lists
  // open with all entries selected.
  struct Row { int id; const char* line; } rows[] = {
      {1007, "1007\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1015, "1015\tedit\t\t\tlimit=14\tenabled"},
      {1021, "1021\tbutton\t?\t?\t\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tdisabled"},
      {1023, "1023\tbutton\t?\t?\t\tdisabled"},
      {1017, "1017\tedit\t\t\tlimit=9\tenabled"},
      {1004, "1004\tedit\t\t\tlimit=20\tenabled"},
      {1019, "1019\tedit\t\t\tlimit=19\tenabled"},
      {1026, "1026\tedit\t\t\tlimit=39\tenabled"},
      {1009, "1009\tlistbox\t\tBelirsiz;Portfoyde ;Tahsilde ;Tahsil Edildi ;Karşılıksız / Protestolu ;İade Edildi;"
             "Tahsil Edilemiyor;Ciro Edildi;Verilmiş;Teminata Verilmiş\t0,1,2,3,4,5,6,7,8,9\tenabled"},
      {1010, "1010\tlistbox\t\tMüşteri Çekleri ;Kendi Çeklerimiz ;Müşteri Senetleri ;Kendi Senetlerimiz \t0,1,2,3\t"
             "enabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(shown, r.id), r.line);
  // The keys come in the order of the params.Add calls in notelist.cpp, so moving a call there
  // changes this text. "Fis%d" is written out as ten keys and "CekSenet%d" as four.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nBasTarih=\r\nBitTarih=\r\n"
            "Banka=\r\nMinTutar=\r\nMaxTutar=\r\nTutarHaric=0\r\nTarihHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\n"
            "Fis3=1\r\nFis4=1\r\nFis5=1\r\nFis6=1\r\nFis7=1\r\nFis8=1\r\nFis9=1\r\nCekSenet0=1\r\nCekSenet1=1\r\n"
            "CekSenet2=1\r\nCekSenet3=1\r\n");
}

// OK writes the texts as typed; the stored ones are shown in capitals.
TEST(NotelistDialog, SelectionsAreStoredAsFlagsAndTextsAsTyped) {
  kittest::Company co(kFixture);
  co.Ini("notelist", "[Parametre]\nFis3=0\nCekSenet2=0\nBitKod=çx\n");
  // Show stands first, so the snapshot has what the file gave and none of the later input. Each
  // Select replaces the whole selection: after {1, 9}, states such as 0 and 8, still selected from
  // the file, are written as 0.
  auto d = kittest::Dialog("notelist", co,
                          {kittest::Show(), kittest::Select(IDC_NOTE_STATES, {1, 9}), kittest::Select(IDC_NOTE_TYPES, {0, 3}),
                           kittest::Set(IDC_BANK, "ziraat*"), kittest::Set(IDC_SPECIAL1, "ş?"), kittest::Set(IDC_CODE_FROM, "abc"),
                           kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string& shown = d.shown;
  // The flags of the file select the entries.
  EXPECT_NE(kittest::ShownLine(shown, 1009).find("\t0,1,2,4,5,6,7,8,9\t"), std::string::npos) << shown;
  // Type 2 is off through "CekSenet2=0"; the types the file does not name count as ticked.
  EXPECT_NE(kittest::ShownLine(shown, 1010).find("\t0,1,3\t"), std::string::npos) << shown;
  // The "çx" of the file is shown as "ÇX". This edit is left alone afterwards, so OK writes the
  // capitals back.
  EXPECT_EQ(kittest::ShownLine(shown, 1016), "1016\tedit\t\tÇX\tlimit=14\tenabled");
  std::string ini = Ini(co);
  // Without the carriage returns a key can be searched for between two line feeds, which matches
  // whole lines only. The section line comes first, so even the first key has a line feed before
  // it.
  std::erase(ini, '\r');
  // "abc" stays in lower case here because the dialog is set up with textsAsTyped.
  for (const char* key : {"Fis0=0", "Fis1=1", "Fis2=0", "Fis8=0", "Fis9=1", "CekSenet0=1", "CekSenet1=0",
                          "CekSenet2=0", "CekSenet3=1", "Banka=ziraat*", "OzelKod1=ş?", "BasKod=abc", "BitKod=ÇX",
                          "BasTarih=1/3/1995"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}

TEST(NotelistDialog, OrderRadiosAndTheSearchButtons) {
  kittest::Company co(kFixture);
  // Title order: the title row is enabled, the code row not. The "?" beside
  // the title-to edit searches by title and fills both edits of its row,
  // which OK writes as they stand.
  auto d = kittest::Dialog("notelist", co,
                          {kittest::Press(IDC_BY_TITLE), kittest::Show(), kittest::Set(IDC_TITLE_TO, "z"), kittest::Press(IDC_SEARCH_TITLE_TO),
                           kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string& shown = d.shown;
  // The radio switches the whole row: the edit, the "?" button and the exclusion box of the code
  // go off together.
  EXPECT_EQ(kittest::ShownLine(shown, 1015), "1015\tedit\t\t\tlimit=14\tdisabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1022), "1022\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1003), "1003\tautocheckbox\tHariç\tHariç\t0\tdisabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1002), "1002\tedit\t\t\tlimit=39\tenabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1011), "1011\tautocheckbox\tHariç\tHariç\t0\tenabled");
  std::string ini = Ini(co);
  // The search for "z" finds the account 200, "Zeytin Gıda". Its code is written to "BitKod"
  // although the code row is disabled. With the line end added, "BasKod=" and "BasUnvan=" match
  // only when their values are empty, so the search must leave the lower bounds alone.
  for (const char* key : {"KodaGore=0", "BitKod=200", "BitUnvan=Zeytin Gıda", "BasKod=", "BasUnvan="})
    EXPECT_NE(ini.find(std::string(key) + "\r\n"), std::string::npos) << key << "\n" << ini;
}
