// acctstatus through the real report host on a small company.
//
// The fixture (fixtures/status.json): five accounts with the stored totals
// of the card library (debit / credit)
//   100 Alfa Ticaret  200 / 100      200 Beta Gıda   300 / 700
//   300 Çınar Yapı    400 / 400      400 Deniz Ltd   none
//   500 Ege Market    100 / none
// and movements of 100 only, besides one special-slip line of 500:
//   lines     28/2/1995 debit 100; 1/3 credit 40; 15/3 special slip (5)
//             debit 999; 31/3 debit 60; 1/4 credit 30
//   cheques   10/3/1995 received: 200 given as collateral since (9) ->
//             credit 200; 50 returned (5) -> nothing
//             20/3/1995 notes given: 70 given (8) -> debit 70
//   invoices  1/1/1995 purchase (5), 2 x 100, VAT 8 %   -> credit 216
//             15/3/1995 wholesale (0), 10 x 5, VAT 18 % -> debit 59
//             16/3/1995 a delivery note                 -> nothing
//   500       10/3/1995 special slip (5) debit 500      -> nothing
// So for 100: March 1995 debit 60 + 70 + 59 = 189, credit 40 + 200 = 240;
// outside March debit 100, credit 30 + 216 = 246.
#include <gtest/gtest.h>


#include "host/host.h"
#include "kittest/blankruns.h"
#include "kittest/dialogtest.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "acctstatus_ids.h"

namespace {

// SOURCE_DIR comes from the build. The path is resolved from the source tree, so the tests do not
// depend on the working directory.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/status.json";

// Expected lines are written as the section name, then the cells in Send order, "t:" for text and
// "m:" for money: code, title, debit, credit, balance. Here 200 > 100 picks KKayit and the balance
// is 200 - 100 = 100.
const std::string kAlfa = "KKayit[t:100|t:Alfa Ticaret|m:200|m:100|m:100]";
const std::string kBeta = "Kayit[t:200|t:Beta Gıda|m:300|m:700|m:400]";
const std::string kCinar = "Kayit[t:300|t:Çınar Yapı|m:400|m:400|m:0]";
// An account without totals and without movements gives the same line from the card library and
// from the period sums, so this text also serves the dated case with "Hareketsiz=0".
const std::string kDeniz = "Kayit[t:400|t:Deniz Ltd|m:0|m:0|m:0]";
// The missing stored credit comes out as 0, and one nonzero side is enough to keep the account
// under "Hareketsiz" 1.
const std::string kEge = "KKayit[t:500|t:Ege Market|m:100|m:0|m:100]";

}  // namespace

// Which accounts are listed with which totals, and the footer's running
// totals with the side of their balance.
TEST(Acctstatus, TotalsFiltersAndFooter) {
  // A key that an ini text leaves out takes its default from kParams.
  struct Case {
    const char* what;
    const char* ini;
    // Listed in card order. An account that a filter drops must also be missing from the footer
    // sums, so the two expectations of a case have to be changed together.
    std::vector<std::string> sections;
    // Cells: running debit, running credit, side, balance, page number. First case: 200 + 300 +
    // 400 + 100 = 1000 against 100 + 700 + 400 + 0 = 1200, so the side is "A" and the balance 200.
    // With the bounds 100 to 300, Alfa and Ege (100 each) stay while Beta (400) and Çınar (0) go,
    // which leaves 300 against 100 and side "B".
    const char* footer;
  } cases[] = {
      {"no dates: the stored totals; accounts without any left out", "", {kAlfa, kBeta, kCinar, kEge},
       "[m:1000|m:1200|t:A|m:200|i:1]"},
      {"footer of debit 500 and credit 800", "BitKod=200\n", {kAlfa, kBeta}, "[m:500|m:800|t:A|m:300|i:1]"},
      {"accounts without movement listed", "Hareketsiz=0\n", {kAlfa, kBeta, kCinar, kDeniz, kEge},
       "[m:1000|m:1200|t:A|m:200|i:1]"},
      {"no credit balances: an even account stays", "AlacakTur=0\n", {kAlfa, kCinar, kEge},
       "[m:700|m:500|t:B|m:200|i:1]"},
      {"no debit balances: an even account counts as debit", "BorcTur=0\n", {kBeta}, "[m:300|m:700|t:A|m:400|i:1]"},
      {"balance bounds", "MinBakiye=100\nMaxBakiye=300\n", {kAlfa, kEge}, "[m:300|m:100|t:B|m:200|i:1]"},
      {"balance bounds excluded", "MinBakiye=100\nMaxBakiye=300\nBakiyeHaric=1\n", {kBeta, kCinar},
       "[m:700|m:1100|t:A|m:400|i:1]"},
      {"a date range: the sums of its movements; special slips left out", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       {"Kayit[t:100|t:Alfa Ticaret|m:189|m:240|m:51]"}, "[m:189|m:240|t:A|m:51|i:1]"},
      {"the range excluded: the movements before and after it",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", {"Kayit[t:100|t:Alfa Ticaret|m:100|m:246|m:146]"},
       "[m:100|m:246|t:A|m:146|i:1]"},
      {"only an end date: from 1/1/1900", "BitTarih=31/3/1995\n", {"Kayit[t:100|t:Alfa Ticaret|m:289|m:456|m:167]"},
       "[m:289|m:456|t:A|m:167|i:1]"},
      {"only a begin date: to 31/12/2050", "BasTarih=1/4/1995\n", {"Kayit[t:100|t:Alfa Ticaret|m:0|m:30|m:30]"},
       "[m:0|m:30|t:A|m:30|i:1]"},
      {"period sums with accounts without movement listed",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nHareketsiz=0\n",
       {"Kayit[t:100|t:Alfa Ticaret|m:189|m:240|m:51]", "Kayit[t:200|t:Beta Gıda|m:0|m:0|m:0]",
        "Kayit[t:300|t:Çınar Yapı|m:0|m:0|m:0]", kDeniz, "Kayit[t:500|t:Ege Market|m:0|m:0|m:0]"},
       "[m:189|m:240|t:A|m:51|i:1]"},
      {"exclusion without dates: everything lies within the default range", "TarihHaric=1\n", {},
       "[m:0|m:0|t:A|m:0|i:1]"},
  };
  // The cases share one company, and their results hold only if settings do not carry over: a
  // "Hareketsiz=0" left from an earlier case would bring Deniz into the later lists.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctstatus", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("acctstatus", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The header date is the run's today, not the report's range: it stays 5/3/1995 in the cases
    // that ask for other dates.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    // Comparing with a one-element list also checks that the footer was sent exactly once.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Acctstatus, SpreadsheetRows) {
  struct Case {
    const char* what;
    const char* ini;
    // The title row ends in a tab, whereas the account rows have tabs only between their five
    // cells. The sheet gets no footer row. In the second case Alfa passes "MinAlacak=200" with its
    // credit outside March, 30 + 216 = 246; its stored credit of 100 would fail, so the bound is
    // seen to work on the period sums.
    std::vector<std::string> rows;
  } cases[] = {
      {"stored totals", "",
       {"Cari Kodu\tCari Ünvanı\tBorç\tAlacak\tBakiye\t", "100\tAlfa Ticaret\t200\t100\t100",
        "200\tBeta Gıda\t300\t700\t400", "300\tÇınar Yapı\t400\t400\t0", "500\tEge Market\t100\t0\t100"}},
      {"period sums and the balance filter", "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\nMinAlacak=200\n",
       {"Cari Kodu\tCari Ünvanı\tBorç\tAlacak\tBakiye\t", "100\tAlfa Ticaret\t100\t246\t146"}},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctstatus", std::string("[Parametre]\n") + c.ini);
    kittest::Options o;
    o.sheet = true;
    // The 5 matches sheetColumns in the module definition.
    auto r = kittest::SheetRun("acctstatus", co, o, 5);
    EXPECT_EQ(kittest::Rows(r), c.rows);
  }
}

// NextSection adds to the running totals after Send has accepted the line. With Beta's line
// refused the footer must show Alfa alone, 200 against 100; adding before the send would give 500
// against 800 and turn the side to "A".
TEST(Acctstatus, ARefusedLineIsNotInTheTotals) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals(kittest::RunsOf("acctstatus", co),
                          {{2, {1, 0}, {kAlfa, kBeta + " refused"}, "[m:200|m:100|t:B|m:100|i:1]"}});
  // The title is row 1 and Alfa row 2, which makes Beta row 3.
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctstatus", co), {{3, 2}});  // the second account's row
}

TEST(Acctstatus, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("acctstatus", blank);
  // With both running totals zero the test debit > credit is false, so the side falls to "A".
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[m:0|m:0|t:A|m:0|i:1]"});

  kittest::Options o;
  o.sheet = true;
  // The title row does not depend on the card walk: it is sent even when the first SheetStep finds
  // no account and ends the sheet.
  r = kittest::Run("acctstatus", blank, o);
  EXPECT_EQ(kittest::Rows(r), std::vector<std::string>{"Cari Kodu\tCari Ünvanı\tBorç\tAlacak\tBakiye\t"});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
}

TEST(Acctstatus, TheTemplateExportFindsNoTemplate) {
  HINSTANCE lib = LoadLibrary("acctstatus");
  // LoadLibrary follows the 16-bit convention here: small values are error codes, not module
  // handles, so a null check would not be enough.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  using Find = HRSRC (*)();
  auto byOrdinal = reinterpret_cast<Find>(GetProcAddress(lib, MAKEINTRESOURCE(10)));
  ASSERT_NE(byOrdinal, nullptr);
  // Ordinal 10 and the exported name must lead to the same function, so callers may use either.
  EXPECT_EQ(reinterpret_cast<FARPROC>(byOrdinal), GetProcAddress(lib, "FINDREPORTTEMPLATE"));
  EXPECT_EQ(byOrdinal(), nullptr);
  // Freed last, since byOrdinal points into the module.
  FreeLibrary(lib);
}

// The dialog, driven as a user would.
using kittest::Set;
using kittest::Check;
using kittest::Press;
using kittest::Show;

// GoogleTest builds a new fixture object for each TEST_F, so settings saved by one dialog test are
// not passed on through it.
class AcctstatusDialog : public kittest::DialogTest {
 protected:
  AcctstatusDialog() : DialogTest("acctstatus", kFixture) {}
};

TEST_F(AcctstatusDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  std::string shown;
  ASSERT_EQ(Run({Show(), Press(IDOK)}, &shown), 0);
  // The edit limits are one below the sizes in kParams, leaving room for the terminator: 15 gives
  // 14 for a code, 40 gives 39 for a title. As "KodaGore" defaults to 1, the title edit 1001 and
  // the title search button 1028 are disabled while the code edit 1007 is enabled.
  for (const char* line : {"1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled",
                           "1032\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled",
                           "1034\tautocheckbox\tBorç\tBorç\t1\tenabled", "1035\tautocheckbox\tAlacak\tAlacak\t1\tenabled",
                           "1025\tautocheckbox\tHariç\tHariç\t0\tenabled", "1007\tedit\t\t\tlimit=14\tenabled",
                           "1001\tedit\t\t\tlimit=39\tdisabled", "1028\tbutton\t?\t?\t\tdisabled",
                           "1003\tedit\t\t\tlimit=9\tenabled", "1013\tedit\t\t\tlimit=19\tenabled",
                           "1016\tedit\t\t\tlimit=19\tenabled", "1023\tedit\t\t\tlimit=15\tenabled"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  // The whole file is compared, so the keys must come in the order of kParams; a key added or
  // moved there changes this text.
  EXPECT_EQ(ini(), "[Parametre]\r\nKodaGore=1\r\nHareketsiz=1\r\nBasUnvan=\r\nBitUnvan=\r\nBasKod=\r\nBitKod=\r\n"
                   "OzelKod1=\r\nOzelKod2=\r\nBasTarih=\r\nBitTarih=\r\nKodHaric=0\r\nUnvanHaric=0\r\n"
                   "Ozel1Haric=0\r\nOzel2Haric=0\r\nBorcHaric=0\r\nAlacakHaric=0\r\nBakiyeHaric=0\r\nTarihHaric=0\r\n"
                   "BorcTur=1\r\nAlacakTur=1\r\nMinBorc=\r\nMaxBorc=\r\nMinAlacak=\r\nMaxAlacak=\r\nMinBakiye=\r\n"
                   "MaxBakiye=\r\n");
}

TEST_F(AcctstatusDialog, EveryControlIsStored) {
  ASSERT_EQ(Run({Set(IDC_RANGE_SPECIAL1, "a?"), Press(IDC_LISTED), Set(IDC_MAX_DEBIT, "1000"), Check(IDC_EXCLUDE_DEBIT, true),
                 Set(IDC_MIN_CREDIT, "12345678901234567890"), Set(IDC_DATE_FROM, "1/3/1995"), Set(IDC_DATE_TO, "31/3/1995"), Check(IDC_EXCLUDE_DATES, true),
                 Check(IDC_CREDIT_SIDE, false), Press(IDOK)}),
            0);
  std::string text = ini();
  // "a?" is stored as "A?" because "OzelKod1" is declared with the upper-case flag. "BorcTur" was
  // not touched and must stay 1 beside "AlacakTur=0", which would expose swapped side boxes.
  for (const char* line : {"OzelKod1=A?\r\n", "Hareketsiz=0\r\n", "MaxBorc=1000\r\n", "BorcHaric=1\r\n",
                           "MinAlacak=1234567890123456789\r\n",  // 19 characters: what the key holds
                           "BasTarih=1/3/1995\r\n", "BitTarih=31/3/1995\r\n", "TarihHaric=1\r\n", "BorcTur=1\r\n",
                           "AlacakTur=0\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(AcctstatusDialog, SearchByCodeFillsCodeAndTitleOfItsRow) {
  // 1027 searches by code from the code-to edit: the first code at or
  // after "2" is 200, "Beta Gıda".
  ASSERT_EQ(Run({Set(IDC_RANGE_CODE_TO, "2"), Press(IDC_SEARCH_CODE_TO), Press(IDOK)}), 0);
  std::string text = ini();
  EXPECT_NE(text.find("BitKod=200\r\n"), std::string::npos) << text;
  // The title is stored in capitals although the card holds "Beta Gıda".
  EXPECT_NE(text.find("BitUnvan=BETA GIDA\r\n"), std::string::npos) << text;
  // Matching on into the next key proves that "BasKod" is empty: the search filled the "to" row
  // and left the "from" row alone.
  EXPECT_NE(text.find("BasKod=\r\nBitKod"), std::string::npos) << text;
  EXPECT_NE(text.find("BasUnvan=\r\n"), std::string::npos) << text;
}
