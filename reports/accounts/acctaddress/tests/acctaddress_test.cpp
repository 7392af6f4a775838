// acctaddress through the real report host on a small company.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "acctaddress_ids.h"

namespace {

// The tests run the module by name on a company built from these cards and compare what it sent to
// the host, the rows of its sheet, or the INI its dialog left. Expected texts are built from card
// codes, so the fixture and the table in Block must change together. Each test makes its own
// company, so an INI written by one does not reach the next.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/cards.json";

// The "Kayit" block of each card of the fixture, by code.
std::string Block(const std::string& code) {
  // The seven values stand in the order in which the module sends them. Addresses keep their line
  // breaks here, \r\n in 100 and 150 but a bare \n in 300, and an empty field still sends an empty
  // text.
  static const std::map<std::string, std::string> blocks = {
      {"100", "Kayit[t:100|t:Ölmez Ticaret|t:Ali Veli|t:0216 111 22 33|t:0216 111 22 34|"
              "t:Bağdat Cad. 5\r\nKadıköy İstanbul|t:34710]"},
      {"150", "Kayit[t:150|t:Bursa Tekstil|t:Ayşe Kaya|t:0224 222 00 00|t:|t:Organize Sanayi\r\nNilüfer Bursa|t:16140]"},
      {"200", "Kayit[t:200|t:Çamlıca Gıda|t:|t:0216 333 00 00|t:0216 333 00 01|t:|t:34692]"},
      {"250", "Kayit[t:250|t:Deniz Nakliyat|t:Mehmet Öz|t:0232 444 00 00|t:|t:Alsancak İzmir|t:35220]"},
      {"300", "Kayit[t:300|t:Anadolu Mermer|t:Şule Ak|t:|t:|t:Merkez\nAfyon|t:]"}};
  // at() throws for a code that is not in the table, so a mistyped code fails the test instead of
  // comparing with an empty text.
  return blocks.at(code);
}

// Keeps the order of the codes, which is therefore the expected print order.
std::vector<std::string> Blocks(std::initializer_list<const char*> codes) {
  std::vector<std::string> out;
  for (const char* c : codes) out.push_back(Block(c));
  return out;
}

// Seven titles, one for each column of a card row; the sheet runs are given the same 7.
const char kTitleRow[] = "Cari Hesap Kodu\tCari Hesap Ünvanı\tYetkili\tTelefon\tFax\tAdres\tPosta Kodu";

}  // namespace

// Which cards each parameter set lists: the card walk, then the postal code.
TEST(Acctaddress, SelectsTheCardsByPostalCode) {
  // Worked from the postal codes: 3?2* takes 35220 but not 34710 or 34692, whose third characters
  // are 7 and 6. With 150 to 250 excluded, 100 and 300 remain, and 300 drops out because its empty
  // code does not match 3*. In title order Ç comes before D and Ö after it, hence 200, 250, 100.
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> blocks;
  } cases[] = {
      {"no postal pattern: every card", "", Blocks({"100", "150", "200", "250", "300"})},
      {"postal codes beginning with 34", "PostaKodu=34*\n", Blocks({"100", "200"})},
      {"the postal Hariç box does not invert the test", "PostaKodu=34*\nPostaHaric=1\n", Blocks({"100", "200"})},
      {"? stands for one character", "PostaKodu=3?2*\n", Blocks({"250"})},
      {"code range, then the postal code", "BasKod=150\nBitKod=250\nPostaKodu=34*\n", Blocks({"200"})},
      {"excluded range, then the postal code: an empty postal code fails",
       "BasKod=150\nBitKod=250\nKodHaric=1\nPostaKodu=3*\n", Blocks({"100"})},
      {"special code, then the postal code", "OzelKod1=b*\nPostaKodu=1*\n", Blocks({"150"})},
      {"title order", "KodaGore=0\nPostaKodu=3*\n", Blocks({"200", "250", "100"})},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again before each run, since all cases share one company; a case with no keys still
    // writes the section line.
    co.Ini("acctaddress", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctaddress", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.blocks);
    auto headers = kittest::Sent(r, "OUTPUTHEADER"), footers = kittest::Sent(r, "OUTPUTFOOTER");
    // Fatal, because the next line takes the first element.
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers.front(), "[t:Deneme A.Ş.|d:5/3/1995]");
    EXPECT_EQ(footers.front(), "[i:1]");
  }
}

TEST(Acctaddress, TheAddressPrintsOnItsOwnLines) {
  kittest::Company co(kFixture);
  auto r = kittest::Run("acctaddress", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  std::istringstream page(r.out);
  std::vector<std::string> lines;  // each line from its first character on
  // A blank line makes find_first_not_of answer npos, and substr would throw on that; min() turns
  // it into the line's size, which gives an empty text.
  for (std::string line; std::getline(page, line);) lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
  // These starts cover both kinds of line break: "Kadıköy İstanbul" and "Nilüfer Bursa" follow a
  // \r\n, "Afyon" a bare \n. Had an address been joined into one line, its second part would not
  // begin a line and the search would fail.
  for (const std::string start : {"Bağdat Cad. 5 ", "Kadıköy İstanbul", "Nilüfer Bursa", "Afyon"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.compare(0, start.size(), start) == 0; }))
        << start << "\n" << r.out;
}

// An empty field leaves two tabs side by side, so the later columns keep their places. Either kind
// of line break in an address becomes a single space: "Merkez\nAfyon" is expected as "Merkez
// Afyon".
TEST(Acctaddress, SpreadsheetRows) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> rows;
  } cases[] = {
      {"every card; an address keeps to one cell", "",
       {kTitleRow, "100\tÖlmez Ticaret\tAli Veli\t0216 111 22 33\t0216 111 22 34\tBağdat Cad. 5 Kadıköy İstanbul\t34710",
        "150\tBursa Tekstil\tAyşe Kaya\t0224 222 00 00\t\tOrganize Sanayi Nilüfer Bursa\t16140",
        "200\tÇamlıca Gıda\t\t0216 333 00 00\t0216 333 00 01\t\t34692",
        "250\tDeniz Nakliyat\tMehmet Öz\t0232 444 00 00\t\tAlsancak İzmir\t35220",
        "300\tAnadolu Mermer\tŞule Ak\t\t\tMerkez Afyon\t"}},
      {"the same selection as the page", "PostaKodu=34*\n",
       {kTitleRow, "100\tÖlmez Ticaret\tAli Veli\t0216 111 22 33\t0216 111 22 34\tBağdat Cad. 5 Kadıköy İstanbul\t34710",
        "200\tÇamlıca Gıda\t\t0216 333 00 00\t0216 333 00 01\t\t34692"}},
      {"no card: the title row alone", "BasKod=900\n", {kTitleRow}},
  };
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctaddress", std::string("[Parametre]\n") + c.ini);
    // Must agree with the module's sheetColumns.
    auto r = kittest::SheetRun("acctaddress", co, o, 7);
    EXPECT_EQ(kittest::Rows(r), c.rows);
  }
}

TEST(Acctaddress, RefusalsAndAnEmptyCompany) {
  kittest::Company co(kFixture);
  // The second block, card 150, is refused. NextSection hands back the result of Send, so its
  // answers are 1 and then 0, and cards 200 to 300 do not appear.
  kittest::ExpectRefusals(kittest::RunsOf("acctaddress", co),
                          {{2, {1, 0}, {Block("100"), Block("150") + " refused"}}});
  // the title row: no card row follows
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctaddress", co), {{1, 0}});

  // Built without a fixture, so there is no card to list.
  kittest::Company blank;
  kittest::ExpectNothingListed("acctaddress", blank);
}

// The dialog, driven as a user would.
TEST(AcctaddressDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // No INI is written beforehand, so what is shown and saved are the defaults. Code order is on by
  // default, which is why the code edit 1007 and search button 1100 are enabled while the title
  // edit 1001 and button 1103 are not.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctaddress", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1004), "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1007), "1007\tedit\t\t\tlimit=14\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t\tlimit=39\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1100), "1100\tbutton\t?\t?\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1103), "1103\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1013), "1013\tedit\t\t\tlimit=6\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1014), "1014\tautocheckbox\tHariç\tHariç\t0\tenabled");
  // The whole file is compared, so the order of the keys counts: the eleven of the card range
  // first, then the two postal ones. Adding or moving a parameter changes this text.
  EXPECT_EQ(kittest::IniBytes(co, "acctaddress"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nPostaKodu=\r\nPostaHaric=0\r\n");
}

TEST(AcctaddressDialog, CodesInCapitalsThePostalPatternAsTyped) {
  kittest::Company co(kFixture);
  // The lower-case "i*" tests the Turkish capital: it is saved as dotted İ, the byte DD of Windows
  // code page 1254, not as a plain I. The postal pattern is typed in lower case to show that it is
  // left alone.
  auto d = kittest::Dialog("acctaddress", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "abc"), kittest::Set(IDC_RANGE_SPECIAL1, "i*"), kittest::Set(IDC_POSTAL_CODE, "ab*"),
                            kittest::Check(IDC_EXCLUDE_POSTAL_CODE, true), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniBytes(co, "acctaddress");
  // Each text ends with its line break, so a longer value would not pass as a match.
  for (const char* line : {"BasKod=ABC\r\n", "OzelKod1=\xDD*\r\n", "PostaKodu=ab*\r\n", "PostaHaric=1\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST(AcctaddressDialog, SearchFillsCodeAndTitleOfItsRow) {
  kittest::Company co(kFixture);
  // 1101 searches by code from the code-to edit, 1102 by title from the
  // title-from edit (title order first, so that the title edits are enabled).
  auto d = kittest::Dialog("acctaddress", co,
                           {kittest::Set(IDC_RANGE_CODE_TO, "15"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_FROM, "d"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniBytes(co, "acctaddress");
  // "15" finds card 150 for the upper row and "d" finds 250 for the lower one. Both edits of a row
  // are filled, although the order chosen leaves only one of them enabled, and the titles arrive
  // in capitals.
  for (const char* line : {"KodaGore=0\r\n", "BasKod=250\r\n", "BitKod=150\r\n", "BasUnvan=DEN\xDDZ NAKL\xDDYAT\r\n",
                           "BitUnvan=BURSA TEKST\xDDL\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST(AcctaddressDialog, CancelWritesNothingAndOrderSwitchesTheSearchButtons) {
  kittest::Company co(kFixture);
  co.Ini("acctaddress", "[Parametre]\nPostaKodu=34*\n");
  auto d = kittest::Dialog("acctaddress", co,
                           {kittest::Set(IDC_POSTAL_CODE, "06*"), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Show(), kittest::Press(IDCANCEL)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The bare \n ends and the single key show that the file was not rewritten; OK would have
  // written all thirteen keys with \r\n.
  EXPECT_EQ(kittest::IniBytes(co, "acctaddress"), "[Parametre]\nPostaKodu=34*\n");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1100), "1100\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1101), "1101\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1102), "1102\tbutton\t?\t?\t\tenabled");
  // The edit did take the new pattern, so the unchanged INI is due to Cancel and not to a lost
  // input.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1013), "1013\tedit\t\t06*\tlimit=6\tenabled");
}
