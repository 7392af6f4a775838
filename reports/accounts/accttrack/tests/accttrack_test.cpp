// accttrack through the real report host on a small company.
//
// The fixture's accounts and their movements (amounts D debit, C credit):
//   100 Akın Ticaret  1/3 line C 100 (KASA), 5/3 invoice type 0 D 250 (FAT),
//                     10/3 cheque received C 40 (CEK) and line C 110 (KASA),
//                     20/3 note given to a bank, no amount (BNK)
//   200 Bora Gıda     only a delivery note
//   300 Can Tekstil   nothing at all
//   400 Demir Yapı    2/3 line D 500 (DEK, slip type 2), 3/3 invoice type 5
//                     C 200 (FAT), 8/3 an invoice of type 3
//   500 Ece Kimya     6/3 line C 75 (DEK, slip type 3)
//   600 Fer Otomotiv  only a cheque/note slip, of type 9
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "accttrack_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/movements.json";

const std::map<std::string, std::string> kHeads = {
    {"100", "Tanim[t:100|t:Akın Ticaret]"}, {"200", "Tanim[t:200|t:Bora Gıda]"},
    {"300", "Tanim[t:300|t:Can Tekstil]"},  {"400", "Tanim[t:400|t:Demir Yapı]"},
    {"500", "Tanim[t:500|t:Ece Kimya]"},
    {"600", "Tanim[t:600|t:Fer Otomotiv]"}};

std::string Head(const char* code) { return kHeads.at(code); }

// The movements as they stand in the fixture, without their band and
// balance (those depend on what came before).
const char* const kCash1 = "d:1/3/1995|t:KASA|t:T1|t:Nakit Tahsilat|t:Peşin tahsilat|m:0|m:100";
const char* const kSale = "d:5/3/1995|t:FAT|t:F1|t:Toptan Satış Faturası|t:Satış faturası|m:250|m:0";
const char* const kCheque = "d:10/3/1995|t:CEK|t:B1|t:Çek Giriş Bordrosu|t:Çek girişi|m:0|m:40";
const char* const kCash2 = "d:10/3/1995|t:KASA|t:T2|t:Nakit Tahsilat|t:Kalan tahsilat|m:0|m:110";
const char* const kToBank = "d:20/3/1995|t:BNK|t:B2|t:Senet Verildi Bankası ( Bankaya )|t:Bankaya senet|m:0|m:0";
const char* const kDebitNote = "d:2/3/1995|t:DEK|t:D1|t:Borc Dekontu|t:Borç dekontu|m:500|m:0";
const char* const kPurchase = "d:3/3/1995|t:FAT|t:F2|t:Alış Faturası|t:Alış faturası|m:0|m:200";
const char* const kCreditNote = "d:6/3/1995|t:DEK|t:A1|t:Alacak Dekontu|t:Alacak dekontu|m:0|m:75";

// A movement line: "BKayit" for a debit balance, "AKayit" for a credit or
// zero one, with the movement's values and the balance.
std::string Line(char band, const char* movement, const char* balance) {
  return std::string(band == 'B' ? "BKayit[" : "AKayit[") + movement + "|m:" + balance + "]";
}

using Lines = std::vector<std::string>;

}  // namespace

// The running balance, its band, the account selection and the footer
// totals, over the parameter sets that decide them.
TEST(Accttrack, RunningBalancesByAccount) {
  struct Case {
    const char* what;
    const char* ini;
    Lines sections;
    std::string footer;  // page, grand debit, grand credit, debit balances, credit balances
  } cases[] = {
      {"defaults: a credit first, then a debit balance, back to zero and a zero line after it",
       "",
       {Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150"), Line('B', kCheque, "110"),
        Line('A', kCash2, "0"), Line('A', kToBank, "0"),
        // a delivery note is movement enough to be listed, but no line
        Head("200"),
        // the invoice of type 3 is not listed
        Head("400"), Line('B', kDebitNote, "500"), Line('B', kPurchase, "300"),
        Head("500"), Line('A', kCreditNote, "75"),
        // a cheque/note slip is movement enough; of type 9 it is not listed
        Head("600")},
       "[i:1|m:750|m:525|m:300|m:75]"},
      {"accounts without any movement listed too",
       "Hareketsiz=0\n",
       {Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150"), Line('B', kCheque, "110"),
        Line('A', kCash2, "0"), Line('A', kToBank, "0"), Head("200"), Head("300"), Head("400"),
        Line('B', kDebitNote, "500"), Line('B', kPurchase, "300"), Head("500"), Line('A', kCreditNote, "75"),
        Head("600")},
       "[i:1|m:750|m:525|m:300|m:75]"},
      {"date range, both ends included; an account without lines in it keeps its head line",
       "BasTarih=5/3/1995\nBitTarih=10/3/1995\n",
       {Head("100"), Line('B', kSale, "250"), Line('B', kCheque, "210"), Line('B', kCash2, "100"), Head("200"),
        Head("400"), Head("500"), Line('A', kCreditNote, "75"), Head("600")},
       "[i:1|m:250|m:225|m:100|m:75]"},
      {"date range excluded: the ends lie inside and are left out",
       "BasTarih=5/3/1995\nBitTarih=10/3/1995\nTarihHaric=1\n",
       {Head("100"), Line('A', kCash1, "100"), Line('A', kToBank, "100"), Head("200"), Head("400"),
        Line('B', kDebitNote, "500"), Line('B', kPurchase, "300"), Head("500"), Head("600")},
       "[i:1|m:500|m:300|m:300|m:100]"},
      {"slip special code, typed in lower case, over lines, invoices and cheque/note slips",
       "FisOzelKod=kas*\n",
       {Head("100"), Line('A', kCash1, "100"), Line('A', kCash2, "210"), Head("200"), Head("400"), Head("500"),
        Head("600")},
       "[i:1|m:0|m:210|m:0|m:210]"},
      {"slip special code excluded",
       "FisOzelKod=KASA\nFisOzelKodHaric=1\n",
       {Head("100"), Line('B', kSale, "250"), Line('B', kCheque, "210"), Line('B', kToBank, "210"), Head("200"),
        Head("400"), Line('B', kDebitNote, "500"), Line('B', kPurchase, "300"), Head("500"),
        Line('A', kCreditNote, "75"), Head("600")},
       "[i:1|m:750|m:315|m:510|m:75]"},
      {"a current-account slip type not ticked",
       "Fis2=0\n",
       {Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150"), Line('B', kCheque, "110"),
        Line('A', kCash2, "0"), Line('A', kToBank, "0"), Head("200"), Head("400"), Line('A', kPurchase, "200"),
        Head("500"), Line('A', kCreditNote, "75"), Head("600")},
       "[i:1|m:250|m:525|m:0|m:275]"},
      {"code range",
       "BasKod=400\nBitKod=500\n",
       {Head("400"), Line('B', kDebitNote, "500"), Line('B', kPurchase, "300"), Head("500"),
        Line('A', kCreditNote, "75")},
       "[i:1|m:500|m:275|m:300|m:75]"},
      {"special code of the card excluded, in title order",
       "KodaGore=0\nOzelKod1=B*\nOzel1Haric=1\n",
       {Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150"), Line('B', kCheque, "110"),
        Line('A', kCash2, "0"), Line('A', kToBank, "0"), Head("500"), Line('A', kCreditNote, "75")},
       "[i:1|m:250|m:325|m:0|m:75]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("accttrack", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("accttrack", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), Lines{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{c.footer});
  }
}

// A refused section ends the report; the footer after it holds only what
// was printed: a refused line is in no total, and an account is closed into
// the balance totals when the next account's head line comes.
TEST(Accttrack, RefusalsLeaveThePrintedTotals) {
  struct Case {
    const char* what;
    int refuse;  // the body section refused
    Lines sections;
    std::vector<int> results;
    std::string footer;
  } cases[] = {
      {"the first line", 2, {Head("100"), Line('A', kCash1, "100") + " refused"}, {1, 0}, "[i:1|m:0|m:0|m:0|m:0]"},
      {"a later line of the account",
       3,
       {Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150") + " refused"},
       {1, 1, 0},
       "[i:1|m:0|m:100|m:0|m:0]"},
      {"the head line of the last account: the account before it is closed",
       11,
       {Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150"), Line('B', kCheque, "110"),
        Line('A', kCash2, "0"), Line('A', kToBank, "0"), Head("200"), Head("400"), Line('B', kDebitNote, "500"),
        Line('B', kPurchase, "300"), Head("500") + " refused"},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
       "[i:1|m:750|m:450|m:300|m:0]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Options o;
    o.refuse = c.refuse;
    auto r = kittest::Run("accttrack", co, o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{c.footer});
  }
}

// A run that ended inside an account leaves nothing to the next run in the
// same load: it starts at the first card with zero totals.
TEST(Accttrack, TwoRunsInOneLoadStartAfresh) {
  kittest::Company co(kFixture);
  co.Ini("accttrack", "[Parametre]\nBitKod=100\n");
  HINSTANCE keep = LoadLibrary("accttrack");  // the module stays loaded between the runs
  kittest::Options o;
  o.refuse = 3;
  kittest::Run("accttrack", co, o);
  auto second = kittest::Run("accttrack", co);
  EXPECT_EQ(kittest::Sections(second),
            (Lines{Head("100"), Line('A', kCash1, "100"), Line('B', kSale, "150"), Line('B', kCheque, "110"),
                   Line('A', kCash2, "0"), Line('A', kToBank, "0")}));
  EXPECT_EQ(kittest::Sent(second, "OUTPUTFOOTER"), Lines{"[i:1|m:250|m:250|m:0|m:0]"});
  FreeLibrary(keep);
}

// The footer of a page carries the balances of the accounts finished before
// the current one; the last account's balance enters when the cards end.
TEST(Accttrack, EachPageFooterHasTheAccountsFinishedBeforeIt) {
  std::string json =
      R"({"CKRT": [{"id": 1, "code": "100", "name": "Birinci"}, {"id": 2, "code": "200", "name": "İkinci"}],)"
      R"( "CFIS": [{"id": 1, "slipType": 2, "slipNo": 1, "date": "1/4/1995"}],)"
      R"( "CHAR": [{"slipId": 1, "date": "1/4/1995", "accountId": 1, "side": 0, "amount": "80"},)"
      R"(          {"slipId": 1, "date": "3/4/1995", "accountId": 2, "side": 1, "amount": "30"})";
  // Eighty lines of no amount keep the second account open over the page
  // break, whatever line the break falls on.
  for (int i = 0; i < 80; ++i) json += R"(, {"slipId": 1, "date": "2/4/1995", "accountId": 2, "amount": "0"})";
  kittest::Company co(json + "]}");
  auto r = kittest::Run("accttrack", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r).size(), 84u);
  // Lines in the order of their own dates, each shown with its slip's date.
  EXPECT_EQ(kittest::Sections(r).back(), "AKayit[d:1/4/1995|t:|t:|t:Borc Dekontu|t:|m:0|m:30|m:30]");
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), (Lines{"[i:1|m:80|m:0|m:80|m:0]", "[i:2|m:80|m:30|m:80|m:30]"}));
}

// The sheet: nine columns, each cell under its title; the balance in the
// column of its side with the other side's cell empty; the date last.
TEST(Accttrack, SpreadsheetRowsFollowTheirTitles) {
  kittest::Company co(kFixture);
  co.Ini("accttrack", "[Parametre]\nBitKod=200\n");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("accttrack", co, o, 9);
  EXPECT_EQ(kittest::Rows(r),
            (Lines{"Cari Kodu\tCari Ünvanı\tFişTürü\tAçıklama\tBorç\tAlacak\tBorç Bakiye\tAlacak Bakiye\tTarih",
                   "100\tAkın Ticaret\t\t\t\t\t\t\t",
                   "\t\tNakit Tahsilat\tPeşin tahsilat\t0\t100\t\t100\t=DATE(1995,3,1)",
                   "\t\tToptan Satış Faturası\tSatış faturası\t250\t0\t150\t\t=DATE(1995,3,5)",
                   "\t\tÇek Giriş Bordrosu\tÇek girişi\t0\t40\t110\t\t=DATE(1995,3,10)",
                   "\t\tNakit Tahsilat\tKalan tahsilat\t0\t110\t\t0\t=DATE(1995,3,10)",
                   "\t\tSenet Verildi Bankası ( Bankaya )\tBankaya senet\t0\t0\t\t0\t=DATE(1995,3,20)",
                   "200\tBora Gıda\t\t\t\t\t\t\t"}));

  // the title row; the second movement
  kittest::ExpectSheetRefusals(kittest::RunsOf("accttrack", co), {{1, 0}, {4, 3}});
}

TEST(Accttrack, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("accttrack", blank);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), Lines{"[i:1|m:0|m:0|m:0|m:0]"});

  kittest::Options sheet;
  sheet.sheet = true;
  r = kittest::Run("accttrack", blank, sheet);
  EXPECT_EQ(kittest::Rows(r).size(), 1u);  // the title row only
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectEachFileNeeded("accttrack", {"CKRT", "CHAR", "CFIS", "CSBO", "CSHA", "SFIS", "SHAR"});
}

// The dialog, driven as a user would.
TEST(AccttrackDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("accttrack", co, {kittest::Show(), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  for (const char* line : {
           "1004\tautoradio\tKoda Göre\tKoda Göre\t1\tenabled",
           "1031\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled",
           "1032\tautoradio\tListelensin\tListelensin\t0\tenabled",
           "1007\tedit\t\t\tlimit=14\tenabled",
           "1001\tedit\t\t\tlimit=39\tdisabled",
           "1029\tbutton\t?\t?\t\tdisabled",
           "1003\tedit\t\t\tlimit=9\tenabled",
           "1021\tedit\t\t\tlimit=15\tenabled",
           "1015\tedit\t\t\tlimit=9\tenabled",
           "1026\tlistbox\t\tNakit Tahsilat;Nakit Odeme;Borc Dekontu;Alacak Dekontu;Virman Fisi;Ozel Fis;"
           "Banka Fişi;Devir Fişi\t0,1,2,3,4,5,6,7\tenabled",
       }) {
    int id = std::stoi(line);
    EXPECT_EQ(kittest::ShownLine(d.shown, id), line);
  }
  EXPECT_EQ(kittest::IniBytes(co, "accttrack"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nHareketsiz=1\r\n"
            "BasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\nFisOzelKod=\r\nFisOzelKodHaric=0\r\nFis0=1\r\nFis1=1\r\n"
            "Fis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nFis6=1\r\nFis7=1\r\n");
}

TEST(AccttrackDialog, EveryControlIsStored) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("accttrack", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "a1"), kittest::Set(IDC_RANGE_CODE_TO, "z9"), kittest::Check(IDC_RANGE_EXCLUDE_CODE, true),
                            kittest::Set(IDC_RANGE_SPECIAL1, "b*"), kittest::Check(IDC_RANGE_EXCLUDE_SPECIAL2, true), kittest::Set(IDC_DATE_FROM, "1/3/1995"),
                            kittest::Set(IDC_DATE_TO, "31/3/1995"), kittest::Check(IDC_EXCLUDE_DATES, true),
                            kittest::Set(IDC_SLIP_CODE, "kasa*"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true),
                            kittest::Select(IDC_PARTY_SLIP_TYPES, {1, 3}), kittest::Press(IDC_LISTED), kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniBytes(co, "accttrack"),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=A1\r\nBitKod=Z9\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=1\r\n"
            "UnvanHaric=0\r\nOzelKod1=B*\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=1\r\nHareketsiz=0\r\n"
            "BasTarih=1/3/1995\r\nBitTarih=31/3/1995\r\nTarihHaric=1\r\nFisOzelKod=KASA*\r\nFisOzelKodHaric=1\r\n"
            "Fis0=0\r\nFis1=1\r\nFis2=0\r\nFis3=1\r\nFis4=0\r\nFis5=0\r\nFis6=0\r\nFis7=0\r\n");
}

TEST(AccttrackDialog, SearchesFillTheirRowAndTheOrderSwitchesTheRows) {
  kittest::Company co(kFixture);
  co.Ini("accttrack", "[Parametre]\nBasKod=100\n");
  // 1028 searches by code from the code-to edit: the first code at or
  // after "35" is 400, whose title goes into the title-to edit.
  auto d = kittest::Dialog("accttrack", co,
                           {kittest::Set(IDC_RANGE_CODE_TO, "35"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(IDC_RANGE_BY_TITLE), kittest::Show(),
                            kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1008), "1008\tedit\t\t400\tlimit=14\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1002), "1002\tedit\t\tDemir Yapı\tlimit=39\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1027), "1027\tbutton\t?\t?\t\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1030), "1030\tbutton\t?\t?\t\tenabled");
  std::string ini = kittest::IniBytes(co, "accttrack");
  for (const char* line : {"KodaGore=0\n", "BasKod=100\n", "BitKod=400\n", "BitUnvan=DEM\xDDR YAPI\n", "BasUnvan=\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

  // Cancel writes nothing.
  co.Ini("accttrack", "[Parametre]\nBasKod=100\n");
  d = kittest::Dialog("accttrack", co, {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Press(IDCANCEL)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniBytes(co, "accttrack"), "[Parametre]\nBasKod=100\n");
}
