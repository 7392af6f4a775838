// acctmoves through the real report host on a small company.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "acctmoves_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/moves.json";

// Every movement of the fixture, numbered in the order of the report.
// Accounts 100 Akın Ticaret, 200 Bora Gıda, 300 Can Tekstil, 400 Demir Yapı.
const char* const kMovements[] = {
    "",
    // 1: a cash payment slip of 28/2.
    "Tanim[d:28/2/1995|t:200|t:Bora Gıda|t:Nakit Odeme|t:O7|m:10|m:0]",
    // 2, 3: one collection slip with lines of two accounts, in line order.
    "Tanim[d:2/3/1995|t:100|t:Akın Ticaret|t:Nakit Tahsilat|t:T1|m:0|m:100]",
    "Tanim[d:2/3/1995|t:400|t:Demir Yapı|t:Nakit Tahsilat|t:T1|m:100|m:0]",
    // 4: a purchase invoice (special code K2).
    "Tanim[d:3/3/1995|t:200|t:Bora Gıda|t:Alış Faturası|t:F2|m:0|m:80]",
    // 5 to 10, all of 5/3: the cheques received first (one returned, so
    // without amounts), then the invoice (10 x 5 at VAT 18), then the slip
    // lines: a debit note (special code K1), and a transfer slip with a line
    // without account and one whose account has no card.
    "Tanim[d:5/3/1995|t:300|t:Can Tekstil|t:Çek Giriş Bordrosu|t:C1|m:0|m:70]",
    "Tanim[d:5/3/1995|t:300|t:Can Tekstil|t:Çek Giriş Bordrosu|t:C1|m:0|m:0]",
    "Tanim[d:5/3/1995|t:100|t:Akın Ticaret|t:Toptan Satış Faturası|t:F1|m:59|m:0]",
    "Tanim[d:5/3/1995|t:200|t:Bora Gıda|t:Borc Dekontu|t:D2|m:50|m:0]",
    "Tanim[d:5/3/1995|t:|t:|t:Virman Fisi|t:V6|m:20|m:0]",
    "Tanim[d:5/3/1995|t:|t:|t:Virman Fisi|t:V6|m:0|m:20]",
    // 11, 12 of 6/3: a cheque given on (status 8, special code K3) before a
    // service invoice of 1000 less 50, VAT 18, expense 10 at 18.
    "Tanim[d:6/3/1995|t:200|t:Bora Gıda|t:Çek Çıkış Bordrosu|t:C2|m:90|m:0]",
    "Tanim[d:6/3/1995|t:400|t:Demir Yapı|t:Satış Faturası(Hizmet)|t:F5|m:1132.8|m:0]",
    // 13: a note given to the bank moves nothing.
    "Tanim[d:7/3/1995|t:400|t:Demir Yapı|t:Senet Verildi Bordrosu ( Bankaya )|t:C3|m:0|m:0]",
    // 14, 15: credit notes on the last day of March and the day after.
    "Tanim[d:31/3/1995|t:300|t:Can Tekstil|t:Alacak Dekontu|t:A3|m:0|m:30]",
    "Tanim[d:1/4/1995|t:300|t:Can Tekstil|t:Alacak Dekontu|t:A4|m:0|m:40]",
    // 16: notes received in 2051, after the default end date.
    "Tanim[d:1/1/2051|t:100|t:Akın Ticaret|t:Senet Giriş Bordrosu|t:C4|m:0|m:15]",
};
// Not listed under any parameters: a slip without lines (5/3), an invoice
// of type 3 (4/3) and a delivery note (5/3).

std::vector<std::string> Moves(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back(kMovements[n]);
  return out;
}

// The keys of an INI file's text and their values.
std::map<std::string, std::string> Keys(const std::string& ini) {
  std::map<std::string, std::string> out;
  std::istringstream in(ini);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

// The results of OUTPUTSECTION over `lines` printed lines: 1 each, then 0.
std::vector<int> Going(std::size_t lines) {
  std::vector<int> out(lines, 1);
  out.push_back(0);
  return out;
}

const std::initializer_list<int> kDefault = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const std::initializer_list<int> kEvery = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

}  // namespace

TEST(Acctmoves, OneDateOrderOverAllAccountsThroughEveryFilter) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> lines;
    std::string footer;
  } cases[] = {
      {"defaults", "", Moves(kDefault), "[i:1|m:1461.8|m:340]"},
      // The slip of 2/3 keeps only its line of account 100; movements
      // without an account fail a range with both bounds.
      {"code range", "BasKod=100\nBitKod=300\n", Moves({1, 2, 4, 5, 6, 7, 8, 11, 14, 15}), "[i:1|m:209|m:320]"},
      {"code range excluded", "BasKod=100\nBitKod=300\nKodHaric=1\n", Moves({3, 9, 10, 12, 13}),
       "[i:1|m:1252.8|m:20]"},
      {"title range, code bounds ignored", "KodaGore=0\nBasUnvan=c\nBitUnvan=dz\nBasKod=100\nBitKod=100\n",
       Moves({3, 5, 6, 12, 13, 14, 15}), "[i:1|m:1232.8|m:140]"},
      {"special codes stored, not applied", "OzelKod1=Q\nOzelKod2=Q\nOzel2Haric=1\n", Moves(kDefault),
       "[i:1|m:1461.8|m:340]"},
      {"slip types", "Fis0=0\nFis3=0\n", Moves({1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), "[i:1|m:1361.8|m:170]"},
      {"invoice types 5 and 22", "FFis3=0\nFFis8=0\n", Moves({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}),
       "[i:1|m:329|m:260]"},
      {"cheque/note slip types", "CSFis0=0\nCSFis5=0\n", Moves({1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 14, 15}),
       "[i:1|m:1461.8|m:270]"},
      {"slip special code, brought to capitals", "FisOzelKod=k*\n", Moves({4, 8, 11}), "[i:1|m:140|m:80]"},
      {"slip special code excluded", "FisOzelKod=K*\nFisOzelKodHaric=1\n",
       Moves({1, 2, 3, 5, 6, 7, 9, 10, 12, 13, 14, 15}), "[i:1|m:1321.8|m:260]"},
      {"dates", "BasTarih=5/3/1995\nBitTarih=6/3/1995\n", Moves({5, 6, 7, 8, 9, 10, 11, 12}),
       "[i:1|m:1351.8|m:90]"},
      // The bounds themselves lie inside the range: 31/3 is not listed, 1/4 is.
      {"dates excluded", "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Moves({1, 15, 16}),
       "[i:1|m:10|m:55]"},
      {"dates excluded, begin after end", "BasTarih=1/4/1995\nBitTarih=1/3/1995\nTarihHaric=1\n", Moves(kEvery),
       "[i:1|m:1461.8|m:355]"},
      {"an end date after 2050", "BitTarih=31/12/2060\n", Moves(kEvery), "[i:1|m:1461.8|m:355]"},
      {"nothing in the range", "BasTarih=1/5/1995\nBitTarih=1/6/1995\n", {}, "[i:1|m:0|m:0]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctmoves", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctmoves", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), Going(c.lines.size()));
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Acctmoves, TotalsCountOnlyPrintedLines) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals(
      kittest::RunsOf("acctmoves", co),
      {{3, {1, 1, 0}, {kMovements[1], kMovements[2], std::string(kMovements[3]) + " refused"}, "[i:1|m:10|m:100]"}});
}

TEST(Acctmoves, SpreadsheetRowsWithoutTitleRow) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("acctmoves", co, o, 7);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "=DATE(1995,2,28)\t200\tBora Gıda\tNakit Odeme\tO7\t10\t0",
                                  "=DATE(1995,3,2)\t100\tAkın Ticaret\tNakit Tahsilat\tT1\t0\t100",
                                  "=DATE(1995,3,2)\t400\tDemir Yapı\tNakit Tahsilat\tT1\t100\t0",
                                  "=DATE(1995,3,3)\t200\tBora Gıda\tAlış Faturası\tF2\t0\t80",
                                  "=DATE(1995,3,5)\t300\tCan Tekstil\tÇek Giriş Bordrosu\tC1\t0\t70",
                                  "=DATE(1995,3,5)\t300\tCan Tekstil\tÇek Giriş Bordrosu\tC1\t0\t0",
                                  "=DATE(1995,3,5)\t100\tAkın Ticaret\tToptan Satış Faturası\tF1\t59\t0",
                                  "=DATE(1995,3,5)\t200\tBora Gıda\tBorc Dekontu\tD2\t50\t0",
                                  "=DATE(1995,3,5)\t\t\tVirman Fisi\tV6\t20\t0",
                                  "=DATE(1995,3,5)\t\t\tVirman Fisi\tV6\t0\t20",
                                  "=DATE(1995,3,6)\t200\tBora Gıda\tÇek Çıkış Bordrosu\tC2\t90\t0",
                                  "=DATE(1995,3,6)\t400\tDemir Yapı\tSatış Faturası(Hizmet)\tF5\t1132.8\t0",
                                  "=DATE(1995,3,7)\t400\tDemir Yapı\tSenet Verildi Bordrosu ( Bankaya )\tC3\t0\t0",
                                  "=DATE(1995,3,31)\t300\tCan Tekstil\tAlacak Dekontu\tA3\t0\t30",
                                  "=DATE(1995,4,1)\t300\tCan Tekstil\tAlacak Dekontu\tA4\t0\t40",
                              }));

  // The same selection as the printed road.
  co.Ini("acctmoves", "[Parametre]\nKodaGore=0\nBasUnvan=DEM\nCSFis5=0\n");
  r = kittest::Run("acctmoves", co, o);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "=DATE(1995,3,2)\t400\tDemir Yapı\tNakit Tahsilat\tT1\t100\t0",
                                  "=DATE(1995,3,6)\t400\tDemir Yapı\tSatış Faturası(Hizmet)\tF5\t1132.8\t0",
                              }));

  co.Ini("acctmoves", "[Parametre]\n");
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctmoves", co), {{1, 0}, {3, 2}});
}

TEST(Acctmoves, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("acctmoves", blank);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:0]"});

  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("acctmoves", blank, o);
  EXPECT_TRUE(kittest::Rows(r).empty());
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectEachFileNeeded("acctmoves", {"CKRT", "CHAR", "CFIS", "CSBO", "CSHA", "SFIS", "SHAR"});
}

// The dialog, driven as a user would.
TEST(AcctmovesDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctmoves", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  for (const char* line : {
           "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled",
           "1007\tedit\t\t\tlimit=14\tenabled",
           "1030\tbutton\t?\t?\t\tenabled",
           "1001\tedit\t\t\tlimit=39\tdisabled",
           "1033\tbutton\t?\t?\t\tdisabled",
           "1003\tedit\t\t\tlimit=9\tenabled",
           "1028\tedit\t\t\tlimit=9\tenabled",
           "1022\tedit\t\t\tlimit=15\tenabled",
           "1025\tlistbox\t\tNakit Tahsilat;Nakit Odeme;Borc Dekontu;Alacak Dekontu;Virman Fisi;Ozel Fis;"
           "Banka Fişi;Devir Fişi\t0,1,2,3,4,5,6,7\tenabled",
           "1026\tlistbox\t\tToptan Satış Faturası;Perakende Satış Faturası;Alış İade Faturası;Alış Faturası;"
           "Perakende Satış İade Faturası;Toptan Satış İade Faturası;Vade Farkı  Faturası ( Satış );"
           "Alış Faturası(Hizmet);Satış Faturası(Hizmet);Vade Farkı  Faturası ( Alış )\t0,1,2,3,4,5,6,7,8,9\tenabled",
           "1027\tlistbox\t\tÇek Giriş Bordrosu;Çek Çıkış Bordrosu;Senet Giriş Bordrosu;Senet Çıkış Bordrosu;"
           "Çek Verildi Bordrosu ( Bankaya );Senet Verildi Bordrosu ( Bankaya )\t0,1,2,3,4,5\tenabled",
       }) {
    std::string id = std::string(line).substr(0, 4);
    EXPECT_EQ(kittest::ShownLine(d.shown, std::stoi(id)), line);
  }
  EXPECT_EQ(kittest::IniBytes(co, "acctmoves"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nFisOzelKod=\r\n"
            "FisOzelKodHaric=0\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n"
            "Fis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nFis6=1\r\nFis7=1\r\n"
            "CSFis0=1\r\nCSFis1=1\r\nCSFis2=1\r\nCSFis3=1\r\nCSFis4=1\r\nCSFis5=1\r\n"
            "FFis0=1\r\nFFis1=1\r\nFFis2=1\r\nFFis3=1\r\nFFis4=1\r\nFFis5=1\r\nFFis6=1\r\nFFis7=1\r\nFFis8=1\r\n"
            "FFis9=1\r\n");
}

TEST(AcctmovesDialog, SearchesFillTheirRowAndSelectionsAreStoredAsFlags) {
  kittest::Company co(kFixture);
  co.Ini("acctmoves", "[Parametre]\nCSFis4=0\nOzelKod1=q*\n");
  // 1031 searches by code from the code-to edit and fills the "to" row;
  // in title order 1032 searches by title from the title-from edit and
  // fills the "from" row.
  auto d = kittest::Dialog("acctmoves", co,
                           {kittest::Show(), kittest::Set(IDC_RANGE_CODE_TO, "25"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_FROM, "b"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Set(IDC_SLIP_CODE, "k*"),
                            kittest::Check(IDC_EXCLUDE_SLIP_CODE, true), kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Check(IDC_EXCLUDE_DATES, true),
                            kittest::Select(IDC_PARTY_SLIP_TYPES, {0, 3}), kittest::Select(IDC_INVOICE_TYPES, {6}), kittest::Select(IDC_NOTE_SLIP_TYPES, {}),
                            kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1003), "1003\tedit\t\tQ*\tlimit=9\tenabled");
  EXPECT_NE(kittest::ShownLine(d.shown, 1027).find("\t0,1,2,3,5\t"), std::string::npos);
  const std::map<std::string, std::string> ini = Keys(kittest::IniBytes(co, "acctmoves"));
  const std::map<std::string, std::string> expected = {
      {"KodaGore", "0"}, {"BasKod", "200"}, {"BasUnvan", "BORA GIDA"}, {"BitKod", "300"},
      {"BitUnvan", "CAN TEKST\xDDL"}, {"OzelKod1", "Q*"}, {"FisOzelKod", "K*"}, {"FisOzelKodHaric", "1"},
      {"BasTarih", "1/3/1995"}, {"BitTarih", ""}, {"TarihHaric", "1"},
      {"Fis0", "1"}, {"Fis1", "0"}, {"Fis2", "0"}, {"Fis3", "1"}, {"Fis4", "0"}, {"Fis5", "0"}, {"Fis6", "0"},
      {"Fis7", "0"}, {"CSFis0", "0"}, {"CSFis1", "0"}, {"CSFis2", "0"}, {"CSFis3", "0"}, {"CSFis4", "0"},
      {"CSFis5", "0"}, {"FFis0", "0"}, {"FFis1", "0"}, {"FFis2", "0"}, {"FFis3", "0"}, {"FFis4", "0"},
      {"FFis5", "0"}, {"FFis6", "1"}, {"FFis7", "0"}, {"FFis8", "0"}, {"FFis9", "0"}};
  for (const auto& [key, value] : expected) {
    auto it = ini.find(key);
    ASSERT_NE(it, ini.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
}
