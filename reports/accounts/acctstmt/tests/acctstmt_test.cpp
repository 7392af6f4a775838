// acctstmt through the real report host on a small company.
//
// The fixture (fixtures/statement.json), by account:
//   1 "100" Ankara Ltd, stored totals 378.4 / 806.2:
//     1/3  slip T-1 (type 0, code A1)  line "Tahsilat"   credit 300
//     5/3  cheque slip B-1 (type 0, code A3): a cheque in the portfolio,
//          credit 400, and a returned one (status 5), no amount
//     5/3  invoice F-1 (type 0, code A2): 10 x 5 at VAT 18 and 2 x 100
//          less 10 % at VAT 8: 250 - 20 = 230 net, VAT 9 + 14.4, debit 253.4
//     5/3  slip D-2 (type 2, code B2)  line "Kur farkı"  debit 50
//     6/3  a delivery note (no movement)
//     8/3  invoice F-3 (type 5): 4 x 25 at VAT 18 less a slip discount of
//          10 %: 100 - 10 + VAT 16.2 (on 90), credit 106.2
//     9/3  invoice F-4 of type 3 (in no list, never listed)
//     10/3 cheque slip B-2 (type 1): an own cheque given (status 8), debit 75
//   2 "110" Bolu A.Ş., no stored totals, no movement
//   3 "120" Çorum Cam, special code 1 "X", stored debit 1000:
//     2/3  slip H-3 (type 6, code B1)  line "Havale"     debit 1000
//   4 "130" Beykoz Orman, stored totals 20 / 500:
//     1/1/1995 slip DV-4 (type 7)      line "Devir"      credit 500
//     1/1/2051 slip V-5 (type 4)       line "Virman"     debit 20
//   5 "140" Edirne Peynir, no stored totals:
//     6/3  slip AD-6 (type 3)          line "Alacak dekontu" credit 80
// On one day the instruments come first, then the invoices, then the lines.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "testfiles.h"
#include "win16.h"
#include "acctstmt_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/statement.json";

using List = std::vector<std::string>;

// The sections of the fixture by a short name.
const std::map<std::string, std::string>& Named() {
  static const std::map<std::string, std::string> s = {
      {"T100", "Tanim[t:100|t:Ankara Ltd]"},
      {"A1", "Kayit[d:1/3/1995|t:A1|t:T-1|t:Nakit Tahsilat|t:Tahsilat|m:0|m:300]"},
      {"A2", "Kayit[d:5/3/1995|t:A3|t:B-1|t:Çek Giriş Bordrosu|t:Çek bordrosu|m:0|m:400]"},
      {"A3", "Kayit[d:5/3/1995|t:A3|t:B-1|t:Çek Giriş Bordrosu|t:Çek bordrosu|m:0|m:0]"},
      {"A4", "Kayit[d:5/3/1995|t:A2|t:F-1|t:Toptan Satış Faturası|t:Mal satışı|m:253.4|m:0]"},
      {"A5", "Kayit[d:5/3/1995|t:B2|t:D-2|t:Borc Dekontu|t:Kur farkı|m:50|m:0]"},
      {"A6", "Kayit[d:8/3/1995|t:|t:F-3|t:Alış Faturası|t:Alış|m:0|m:106.2]"},
      {"A7", "Kayit[d:10/3/1995|t:|t:B-2|t:Çek Çıkış Bordrosu|t:Ciro|m:75|m:0]"},
      {"T110", "Tanim[t:110|t:Bolu A.Ş.]"},
      {"T120", "Tanim[t:120|t:Çorum Cam]"},
      {"C1", "Kayit[d:2/3/1995|t:B1|t:H-3|t:Banka Fişi|t:Havale|m:1000|m:0]"},
      {"T130", "Tanim[t:130|t:Beykoz Orman]"},
      {"D1", "Kayit[d:1/1/1995|t:|t:DV-4|t:Devir Fişi|t:Devir|m:0|m:500]"},
      {"D2", "Kayit[d:1/1/2051|t:|t:V-5|t:Virman Fisi|t:Virman|m:20|m:0]"},
      {"T140", "Tanim[t:140|t:Edirne Peynir]"},
      {"E1", "Kayit[d:6/3/1995|t:|t:AD-6|t:Alacak Dekontu|t:Alacak dekontu|m:0|m:80]"},
  };
  return s;
}

// Named sections; any other text ("0|0", the two amounts of a closing
// line) is a "Sonuc".
List Lines(std::initializer_list<const char*> names) {
  List out;
  for (const char* n : names) {
    auto it = Named().find(n);
    if (it != Named().end()) {
      out.push_back(it->second);
      continue;
    }
    std::string amounts(n);
    std::size_t bar = amounts.find('|');
    out.push_back("Sonuc[m:" + amounts.substr(0, bar) + "|m:" + amounts.substr(bar + 1) + "]");
  }
  return out;
}

// The default run: every account with stored totals, every movement from
// 1/1/1900 to 31/1/2050 of every listed type.
const List& Defaults() {
  static const List l = Lines({"T100", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "378.4|806.2",  //
                               "T120", "C1", "1000|0",                                            //
                               "T130", "D1", "0|500"});
  return l;
}

}  // namespace

TEST(Acctstmt, AccountsAndTheirMovements) {
  struct Case {
    const char* what;
    const char* ini;
    List sections;
    std::string footer;
  } cases[] = {
      {"defaults", "", Defaults(), "[i:1|m:1378.4|m:1306.2]"},
      // Cards with zero stored totals are listed, whether they moved or not.
      {"without movement listed", "Hareketsiz=0\n",
       Lines({"T100", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "378.4|806.2", "T110", "0|0", "T120", "C1",
              "1000|0", "T130", "D1", "0|500", "T140", "E1", "0|80"}),
       "[i:1|m:1378.4|m:1386.2]"},
      {"title order ignores the code bounds", "KodaGore=0\nBasKod=120\nBitKod=120\n",
       Lines({"T100", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "378.4|806.2", "T130", "D1", "0|500", "T120",
              "C1", "1000|0"}),
       "[i:1|m:1378.4|m:1306.2]"},
      {"code range", "BasKod=110\nBitKod=125\n", Lines({"T120", "C1", "1000|0"}), "[i:1|m:1000|m:0]"},
      {"code range excluded", "BasKod=110\nBitKod=125\nKodHaric=1\n",
       Lines({"T100", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "378.4|806.2", "T130", "D1", "0|500"}),
       "[i:1|m:378.4|m:1306.2]"},
      {"special code, brought to capitals", "OzelKod1=x\n", Lines({"T120", "C1", "1000|0"}), "[i:1|m:1000|m:0]"},
      {"special code excluded", "OzelKod1=x\nOzel1Haric=1\n",
       Lines({"T100", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "378.4|806.2", "T130", "D1", "0|500"}),
       "[i:1|m:378.4|m:1306.2]"},
      // Balances 427.8, 1000 and 480.
      {"balance at least 450", "MinBakiye=450\n", Lines({"T120", "C1", "1000|0", "T130", "D1", "0|500"}),
       "[i:1|m:1000|m:500]"},
      {"debit up to 500 excluded", "MaxBorc=500\nBorcHaric=1\n", Lines({"T120", "C1", "1000|0"}),
       "[i:1|m:1000|m:0]"},
      // A listed account without movements in the range closes with zeros.
      {"date range", "BasTarih=5/3/1995\nBitTarih=8/3/1995\n",
       Lines({"T100", "A2", "A3", "A4", "A5", "A6", "303.4|506.2", "T120", "0|0", "T130", "0|0"}),
       "[i:1|m:303.4|m:506.2]"},
      // Outside the range: what lies before 5/3 and after 8/3, 2051 too.
      {"date range excluded", "BasTarih=5/3/1995\nBitTarih=8/3/1995\nTarihHaric=1\n",
       Lines({"T100", "A1", "A7", "75|300", "T120", "C1", "1000|0", "T130", "D1", "D2", "20|500"}),
       "[i:1|m:1095|m:800]"},
      {"an end date after 2050", "BitTarih=31/12/2099\n",
       Lines({"T100", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "378.4|806.2", "T120", "C1", "1000|0", "T130",
              "D1", "D2", "20|500"}),
       "[i:1|m:1398.4|m:1306.2]"},
      // Slip type 0, cheque slip type 0 and invoice position 3 (type 5) off.
      {"types not ticked", "Fis0=0\nCSFis0=0\nFFis3=0\n",
       Lines({"T100", "A4", "A5", "A7", "378.4|0", "T120", "C1", "1000|0", "T130", "D1", "0|500"}),
       "[i:1|m:1378.4|m:500]"},
      {"slip special code", "FisOzelKod=a*\n",
       Lines({"T100", "A1", "A2", "A3", "A4", "253.4|700", "T120", "0|0", "T130", "0|0"}),
       "[i:1|m:253.4|m:700]"},
      {"slip special code excluded", "FisOzelKod=a*\nFisOzelKodHaric=1\n",
       Lines({"T100", "A5", "A6", "A7", "125|106.2", "T120", "C1", "1000|0", "T130", "D1", "0|500"}),
       "[i:1|m:1125|m:606.2]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctstmt", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctstmt", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

// A refused section ends the report; a refused movement line adds to no
// total.
TEST(Acctstmt, ARefusedSectionEndsTheReport) {
  struct Case {
    const char* what;
    int refuse;
    std::size_t printed;  // sections of Defaults() before the refused one
    std::string footer;
  } cases[] = {
      {"the first head line", 1, 0, "[i:1|m:0|m:0]"},
      {"the cheque of 400", 3, 2, "[i:1|m:0|m:300]"},
      {"the invoice of 253.4", 5, 4, "[i:1|m:0|m:700]"},
      {"the first closing line", 9, 8, "[i:1|m:378.4|m:806.2]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("acctstmt", co, o);
    EXPECT_EQ(r.exitCode, 1);
    std::vector<int> results(c.printed, 1);
    results.push_back(0);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), results);
    List expected(Defaults().begin(), Defaults().begin() + long(c.printed));
    expected.push_back(Defaults()[c.printed] + " refused");
    EXPECT_EQ(kittest::Sections(r), expected);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

// Each page's footer shows the grand totals of the lines printed up to its
// end, over all accounts.
TEST(Acctstmt, FooterTotalsSoFar) {
  std::string slips, lines, totals;
  for (int a = 1; a <= 2; ++a) {
    totals += testfiles::Cat(a > 1 ? "," : "", "\"", a, "\": {\"11\": \"30\"}");
    for (int i = 1; i <= 30; ++i) {
      int id = (a - 1) * 30 + i;
      slips += testfiles::Cat(id > 1 ? "," : "", "{\"id\": ", id, ", \"slipType\": 2, \"slipNo\": ", id,
                              ", \"date\": \"", i, "/1/1995\"}");
      lines += testfiles::Cat(id > 1 ? "," : "", "{\"slipId\": ", id, ", \"date\": \"", i,
                              "/1/1995\", \"accountId\": ", a, ", \"side\": 0, \"amount\": \"1\"}");
    }
  }
  kittest::Company co("{\"CKRT\": [{\"id\": 1, \"code\": \"A\"}, {\"id\": 2, \"code\": \"B\"}], \"CFIS\": [" + slips +
                      "], \"CHAR\": [" + lines + "], \"cards\": {\"PARTYCARD\": {" + totals + "}}}");
  auto r = kittest::Run("acctstmt", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // The movement lines printed before each footer, from the trace.
  List expected;
  int printed = 0;
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j["export"] == "OUTPUTSECTION")
      for (const auto& s : j["sections"])
        if (s["name"] == "Kayit") ++printed;
    if (j["export"] == "OUTPUTFOOTER")
      expected.push_back("[i:" + std::to_string(expected.size() + 1) + "|m:" + std::to_string(printed) + "|m:0]");
  }
  ASSERT_GE(expected.size(), 2u);
  EXPECT_EQ(expected.back(), "[i:" + std::to_string(expected.size()) + "|m:60|m:0]");
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), expected);
}

TEST(Acctstmt, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  const List all = {
      "Tarih\tCari Kod\tCari Ünvan\tFiş Açıklaması\tFiş Türü\tBorç\tAlacak",
      "\t100\tAnkara Ltd\t\t\t\t",
      "=DATE(1995,3,1)\tA1\tT-1\tTahsilat\tNakit Tahsilat\t0\t300",
      "=DATE(1995,3,5)\tA3\tB-1\tÇek bordrosu\tÇek Giriş Bordrosu\t0\t400",
      "=DATE(1995,3,5)\tA3\tB-1\tÇek bordrosu\tÇek Giriş Bordrosu\t0\t0",
      "=DATE(1995,3,5)\tA2\tF-1\tMal satışı\tToptan Satış Faturası\t253.4\t0",
      "=DATE(1995,3,5)\tB2\tD-2\tKur farkı\tBorc Dekontu\t50\t0",
      "=DATE(1995,3,8)\t\tF-3\tAlış\tAlış Faturası\t0\t106.2",
      "=DATE(1995,3,10)\t\tB-2\tCiro\tÇek Çıkış Bordrosu\t75\t0",
      "\t\t\t\t\t378.4\t806.2",
      "\t120\tÇorum Cam\t\t\t\t",
      "=DATE(1995,3,2)\tB1\tH-3\tHavale\tBanka Fişi\t1000\t0",
      "\t\t\t\t\t1000\t0",
      "\t130\tBeykoz Orman\t\t\t\t",
      "=DATE(1995,1,1)\t\tDV-4\tDevir\tDevir Fişi\t0\t500",
      "\t\t\t\t\t0\t500",
  };
  auto r = kittest::SheetRun("acctstmt", co, o, 8);
  EXPECT_EQ(kittest::Rows(r), all);

  // The same selection as the printed road.
  co.Ini("acctstmt", "[Parametre]\nBasTarih=5/3/1995\nBitTarih=8/3/1995\nTarihHaric=1\nBasKod=125\n");
  r = kittest::Run("acctstmt", co, o);
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[13], all[14], "=DATE(2051,1,1)\t\tV-5\tVirman\tVirman Fisi\t20\t0",
                                    "\t\t\t\t\t20\t500"}));

  // A refused row ends the export.
  co.Ini("acctstmt", "[Parametre]\n");
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctstmt", co), {{3, 2, {all[0], all[1]}}});
}

TEST(Acctstmt, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("acctstmt", blank);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[i:1|m:0|m:0]"});
  kittest::Options sheet;
  sheet.sheet = true;
  r = kittest::Run("acctstmt", blank, sheet);
  EXPECT_EQ(kittest::Rows(r), List{"Tarih\tCari Kod\tCari Ünvan\tFiş Açıklaması\tFiş Türü\tBorç\tAlacak"});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectEachFileNeeded("acctstmt", {"CKRT", "CHAR", "CFIS", "CSBO", "CSHA", "SFIS", "SHAR"});
}

// The dialog, driven as a user would.
namespace {

// Every key as OK writes it after a first run.
std::string DefaultIni() {
  std::string s =
      "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
      "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nHareketsiz=1\r\n"
      "BasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\nFisOzelKod=\r\nFisOzelKodHaric=0\r\n";
  for (int i = 0; i < 8; ++i) s += "Fis" + std::to_string(i) + "=1\r\n";
  for (int i = 0; i < 6; ++i) s += "CSFis" + std::to_string(i) + "=1\r\n";
  for (int i = 0; i < 10; ++i) s += "FFis" + std::to_string(i) + "=1\r\n";
  s += "MinBorc=\r\nMaxBorc=\r\nMinAlacak=\r\nMaxAlacak=\r\nMinBakiye=\r\nMaxBakiye=\r\nBorcHaric=0\r\n"
       "AlacakHaric=0\r\nBakiyeHaric=0\r\n";
  return s;
}

}  // namespace

TEST(AcctstmtDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctstmt", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  for (const char* line : {
           "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled",
           "1034\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled",
           "1035\tautoradio\tListelensin\tListelensin\t0\tenabled",
           "1007\tedit\t\t\tlimit=14\tenabled",
           "1029\tbutton\t?\t?\t\tenabled",
           "1002\tedit\t\t\tlimit=39\tdisabled",
           "1030\tbutton\t?\t?\t\tdisabled",
           "1003\tedit\t\t\tlimit=9\tenabled",
           "1026\tedit\t\t\tlimit=9\tenabled",
           "1022\tedit\t\t\tlimit=15\tenabled",
           "1018\tedit\t\t\tlimit=19\tenabled",
           "1025\tlistbox\t\tNakit Tahsilat;Nakit Odeme;Borc Dekontu;Alacak Dekontu;Virman Fisi;Ozel Fis;"
           "Banka Fişi;Devir Fişi\t0,1,2,3,4,5,6,7\tenabled",
           "1032\tlistbox\t\tToptan Satış Faturası;Perakende Satış Faturası;Alış İade Faturası;Alış Faturası;"
           "Perakende Satış İade Faturası;Toptan Satış İade Faturası;Vade Farkı Satış Faturası;"
           "Alış Faturası ( Hizmet );Satış Faturası ( Hizmet );Vade Farkı Alış Faturası\t0,1,2,3,4,5,6,7,8,9\tenabled",
           "1033\tlistbox\t\tÇek Giriş Bordrosu;Çek Çıkış Bordrosu;Senet Giriş Bordrosu;Senet Çıkış Bordrosu;"
           "Çek Verildi Bordrosu ( Bankaya );Senet Verildi Bankası ( Bankaya )\t0,1,2,3,4,5\tenabled",
       }) {
    std::string id(line, std::string(line).find('\t'));
    EXPECT_EQ(kittest::ShownLine(d.shown, std::stoi(id)), line);
  }
  EXPECT_EQ(kittest::IniBytes(co, "acctstmt"), DefaultIni());
}

TEST(AcctstmtDialog, OkWritesWhatWasTypedAndSelected) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("acctstmt", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "1a"), kittest::Set(IDC_RANGE_CODE_TO, "123456789012345"), kittest::Set(IDC_RANGE_SPECIAL1, "x*"),
                            kittest::Check(IDC_RANGE_EXCLUDE_SPECIAL2, true), kittest::Set(IDC_SLIP_CODE, "ab*"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true),
                            kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Set(IDC_DATE_TO, "31/12/2050"),
                            kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Set(IDC_MIN_BALANCE, "100"), kittest::Set(IDC_MAX_DEBIT, "2500.5"),
                            kittest::Check(IDC_EXCLUDE_BALANCE, true), kittest::Press(IDC_LISTED), kittest::Select(IDC_PARTY_SLIP_TYPES, {1, 3}),
                            kittest::Select(IDC_INVOICE_TYPES, {}), kittest::Select(IDC_NOTE_SLIP_TYPES, {0, 5}), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string s =
      "[Parametre]\r\nKodaGore=1\r\nBasKod=1A\r\nBitKod=12345678901234\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
      "UnvanHaric=0\r\nOzelKod1=X*\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=1\r\nHareketsiz=0\r\n"
      "BasTarih=1/3/1995\r\nBitTarih=31/12/2050\r\nTarihHaric=1\r\nFisOzelKod=AB*\r\nFisOzelKodHaric=1\r\n"
      "Fis0=0\r\nFis1=1\r\nFis2=0\r\nFis3=1\r\nFis4=0\r\nFis5=0\r\nFis6=0\r\nFis7=0\r\n"
      "CSFis0=1\r\nCSFis1=0\r\nCSFis2=0\r\nCSFis3=0\r\nCSFis4=0\r\nCSFis5=1\r\n";
  for (int i = 0; i < 10; ++i) s += "FFis" + std::to_string(i) + "=0\r\n";
  s += "MinBorc=\r\nMaxBorc=2500.5\r\nMinAlacak=\r\nMaxAlacak=\r\nMinBakiye=100\r\nMaxBakiye=\r\nBorcHaric=0\r\n"
       "AlacakHaric=0\r\nBakiyeHaric=1\r\n";
  EXPECT_EQ(kittest::IniBytes(co, "acctstmt"), s);
}

TEST(AcctstmtDialog, StoredValuesAreShownAndSearchesFillTheirRow) {
  kittest::Company co(kFixture);
  co.Ini("acctstmt", "[Parametre]\nKodaGore=0\nBasUnvan=ankara\nBasTarih=1/3/1995\nFisOzelKod=ab\nFis1=0\n"
                     "FFis9=0\nCSFis5=0\nHareketsiz=0\nMinBorc=10\n");
  auto d = kittest::Dialog("acctstmt", co,
                           {kittest::Show(),
                            // Code order, then the "?" of the code-to edit (the first
                            // card at or after the empty code).
                            kittest::Press(IDC_RANGE_BY_CODE), kittest::Press(IDC_SEARCH_CODE_TO),
                            // Title order, then the "?" of the title-from edit.
                            kittest::Press(IDC_RANGE_BY_TITLE), kittest::Set(IDC_RANGE_TITLE_FROM, "ç"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Show(),
                            kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  for (const char* line : {
           "1007\tedit\t\t\tlimit=14\tdisabled",
           "1001\tedit\t\tANKARA\tlimit=39\tenabled",
           "1031\tbutton\t?\t?\t\tenabled",
           "1034\tautoradio\tListelenmesin\tListelenmesin\t0\tenabled",
           "1022\tedit\t\t1/3/1995\tlimit=15\tenabled",
           "1026\tedit\t\tAB\tlimit=9\tenabled",
           "1013\tedit\t\t10\tlimit=19\tenabled",
       }) {
    std::string id(line, std::string(line).find('\t'));
    EXPECT_EQ(kittest::ShownLine(d.shown, std::stoi(id)), line);
  }
  // The selections of the lists, from the first Show.
  auto selection = [&](int id) {
    std::string l = kittest::ShownLine(d.shown, id);
    std::size_t end = l.rfind('\t'), start = l.rfind('\t', end - 1);
    return l.substr(start + 1, end - start - 1);
  };
  EXPECT_EQ(selection(1025), "0,2,3,4,5,6,7");
  EXPECT_EQ(selection(1032), "0,1,2,3,4,5,6,7,8");
  EXPECT_EQ(selection(1033), "0,1,2,3,4");
  // Both edits of the searched row take the chosen card.
  std::string ini;
  for (char ch : kittest::IniBytes(co, "acctstmt"))
    if (ch != '\r') ini += ch;
  for (const char* line : {"KodaGore=0", "BitKod=100", "BitUnvan=ANKARA LTD", "BasKod=120", "BasUnvan=\xC7ORUM CAM",
                           "Fis1=0", "FFis9=0", "CSFis5=0", "Hareketsiz=0", "MinBorc=10"})
    EXPECT_NE(ini.find(testfiles::Cat("\n", line, "\n")), std::string::npos) << line << "\n" << ini;
}

TEST(AcctstmtDialog, CancelChangesNothing) {
  kittest::Company co(kFixture);
  co.Ini("acctstmt", "[Parametre]\nBasKod=100\n");
  auto d = kittest::Dialog("acctstmt", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "200"), kittest::Select(IDC_PARTY_SLIP_TYPES, {}), kittest::Press(IDCANCEL)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniBytes(co, "acctstmt"), "[Parametre]\nBasKod=100\n");
}
