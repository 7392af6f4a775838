// acctmonthly through the real report host on a small company.
//
// The fixture (fixtures/monthly.json), year 1995 unless a case says
// otherwise:
//   100 Alfa Ticaret
//     lines   15/3/1995 carry-over slip (7), debit 1000     -> "Devir" only
//             10/1/1995 special slip (5), debit 999         -> nowhere
//             20/1/1995 credit 250; 5/2 debit 400; 10/2 credit 400
//             3/1/1996 debit 77; 2/1/1994 carry-over debit 55
//     cheques slip 1 (received, 10/5/1995): 300 now endorsed (7) -> May credit,
//                200 given as collateral (9), 50 returned (5) -> nothing
//             slip 2 (given, 20/6/1995): the endorsed 300 (7) and 120
//                given (8) -> June debit 420; 80 still in the portfolio
//                (1) -> nothing
//             slip 3 (to a bank, 21/6/1995): 999 -> nothing
//     invoices 30/11/1995 service invoice (22): 1000 less 50, VAT 18 %,
//                expense 10 with VAT 18 %                -> debit 1132.8
//             15/12/1995 purchase (5): 2 x 100, VAT 8 %  -> credit 216
//             31/12/1995 wholesale (0): 10 x 5, VAT 18 % -> debit 59
//             10/12/1995 a delivery note                 -> nothing
//   200 Beta Gıda     one line, 10/10/1994, debit 100
//   300 Çınar Yapı    one special-slip line, 8/8/1995: it moved in 1995,
//                     and every line of it is zero
#include <gtest/gtest.h>

#include <map>

#include "host/host.h"
#include "kittest/blankruns.h"
#include "kittest/dialogtest.h"
#include "kittest/kittest.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "win16.h"
#include "acctmonthly_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/monthly.json";

// Index 0 is the carry-over line and 1 to 12 equal the month number, so a movement of 10/5/1995 is
// expected at index 5. The year total at index 13 has no label here, which is why Account tests i
// < 13 before it reads this array.
const char* const kNames[13] = {"Devir",  "Ocak",   "Şubat",   "Mart", "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

// "Tanim" and the fourteen lines of one account: the lines given by index
// (0 "Devir" .. 12 "Aralık", 13 the year total) as written, every other one
// even at zero.
std::vector<std::string> Account(const std::string& code, const std::string& name,
                                 const std::map<int, std::string>& lines) {
  // The code comes before the title here; the spreadsheet rows further down have them the other
  // way round.
  std::vector<std::string> out{"Tanim[t:" + code + "|t:" + name + "]"};
  // Fourteen lines: the thirteen of kNames and the year total. An index above 13 in the map is
  // never looked up, so a mistyped one shows up as a zero line, not as an error.
  for (int i = 0; i < 14; ++i) {
    auto it = lines.find(i);
    // The filler is a "Kayit", not a "KKayit". In the expected lines "KKayit" stands where debit
    // exceeds credit and "Kayit" where it does not, equal sums included (February: 400 and 400).
    // The last amount is the difference without a sign, so the section name alone tells its side.
    out.push_back(it != lines.end() ? it->second : "Kayit[t:" + std::string(i < 13 ? kNames[i] : "") + "|m:0|m:0|m:0]");
  }
  return out;
}

// Keeps the order of the parts, which matters because the tests compare whole lists: accounts must
// arrive in the order given here.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The year total includes the carry-over: debit 1000 + 400 + 420 + 1132.8 + 59 = 3011.8, credit
// 250 + 400 + 300 + 216 = 1166, difference 1845.8. November is (1000 - 50) x 1.18 = 1121 plus the
// expense 10 x 1.18 = 11.8. Changing an amount in the fixture means changing its month, this total
// and the spreadsheet row.
const std::vector<std::string> kAlfa1995 = Account("100", "Alfa Ticaret",
                                                   {{0, "KKayit[t:Devir|m:1000|m:0|m:1000]"},
                                                    {1, "Kayit[t:Ocak|m:0|m:250|m:250]"},
                                                    {2, "Kayit[t:Şubat|m:400|m:400|m:0]"},
                                                    {5, "Kayit[t:Mayıs|m:0|m:300|m:300]"},
                                                    {6, "KKayit[t:Haziran|m:420|m:0|m:420]"},
                                                    {11, "KKayit[t:Kasım|m:1132.8|m:0|m:1132.8]"},
                                                    {12, "Kayit[t:Aralık|m:59|m:216|m:157]"},
                                                    {13, "KKayit[t:|m:3011.8|m:1166|m:1845.8]"}});
const std::vector<std::string> kBetaZero = Account("200", "Beta Gıda", {});
// Same zeros as account 200 but a different meaning: this account has a line in 1995, so it is
// listed by default, while account 200 needs Hareketsiz=0.
const std::vector<std::string> kCinarZero = Account("300", "Çınar Yapı", {});

}  // namespace

// Runs the whole report once per case and compares the full list of sections, so an extra account,
// a missing zero line or a changed order fails as much as a wrong amount. The last case needs
// Hareketsiz=0 beside its special code: account 200 did not move in 1995 and would otherwise leave
// the list empty.
TEST(Acctmonthly, LinesOfEachAccountAndYear) {
  struct Case {
    const char* what;
    const char* ini;
    const char* today;
    std::vector<std::string> sections;
  } cases[] = {
      {"defaults: this year, only accounts that moved in it", "", "5/3/1995", Join({kAlfa1995, kCinarZero})},
      {"the year from today when the key is missing", "", "5/3/1996",
       Account("100", "Alfa Ticaret",
               {{1, "KKayit[t:Ocak|m:77|m:0|m:77]"}, {13, "KKayit[t:|m:77|m:0|m:77]"}})},
      {"a year given: its carry-over lines only in \"Devir\"", "HareketYili=1994\n", "5/3/1995",
       Join({Account("100", "Alfa Ticaret",
                     {{0, "KKayit[t:Devir|m:55|m:0|m:55]"}, {13, "KKayit[t:|m:55|m:0|m:55]"}}),
             Account("200", "Beta Gıda",
                     {{10, "KKayit[t:Ekim|m:100|m:0|m:100]"}, {13, "KKayit[t:|m:100|m:0|m:100]"}})})},
      {"accounts without movement listed too, with zero lines", "Hareketsiz=0\n", "5/3/1995",
       Join({kAlfa1995, kBetaZero, kCinarZero})},
      {"the card range still applies", "Hareketsiz=0\nOzelKod1=B\n", "5/3/1995", kBetaZero},
  };
  // One company serves all the cases. The case after HareketYili=1994 names no year and expects
  // 1995 again, so the cases rely on Ini leaving nothing of the previous text behind.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("acctmonthly", std::string("[Parametre]\n") + c.ini);
    kittest::Options o;
    o.today = c.today;
    auto r = kittest::Run("acctmonthly", co, o);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    // The header carries the day of the run, not the reported year: the 1994 case still expects
    // 5/3/1995.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER").front(), "[t:Deneme A.Ş.|d:" + std::string(c.today) + "]");
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER").front(), "TKayit[i:1]");
  }
}

// Each file of an account is read in one scan over the year: the scans
// begin at the year's first day and end at its last, and stop at the next
// account, whose records lie right after them in the keys.
TEST(Acctmonthly, OneScanPerFileFromTheYearsFirstDayToItsLast) {
  // Records lie on both sides of each year boundary, and the amounts are chosen so that a stray
  // one shows in the sums: 1, 10 and 100 belong to 1994, 5, 30 and 300 to 1996. Account 2 has a
  // line on the first day and an invoice on the last, next to the records of account 1, to catch a
  // scan that runs past its account.
  const char* const fixture = R"({
    "CKRT": [{"code": "100", "name": "Alfa"}, {"code": "200", "name": "Beta"}],
    "CHAR": [
      {"slipId": 1, "date": "31/12/1994", "accountId": 1, "side": 0, "amount": "1"},
      {"slipId": 2, "date": "1/1/1995", "accountId": 1, "side": 0, "amount": "2"},
      {"slipId": 3, "date": "31/12/1995", "accountId": 1, "side": 1, "amount": "3"},
      {"slipId": 4, "date": "31/12/1995", "accountId": 1, "side": 0, "amount": "4", "slipType": 7},
      {"slipId": 5, "date": "1/1/1996", "accountId": 1, "side": 0, "amount": "5", "slipType": 7},
      {"slipId": 6, "date": "1/1/1995", "accountId": 2, "side": 0, "amount": "7"}],
    "CSBO": [
      {"id": 1, "slipType": 0, "slipNo": 1, "date": "31/12/1994", "accountId": 1},
      {"id": 2, "slipType": 0, "slipNo": 2, "date": "1/1/1995", "accountId": 1},
      {"id": 3, "slipType": 0, "slipNo": 3, "date": "1/1/1996", "accountId": 1}],
    "CSHA": [
      {"inSlipId": 1, "amount": "10", "statusHistory": [1]},
      {"inSlipId": 2, "amount": "20", "statusHistory": [1]},
      {"inSlipId": 3, "amount": "30", "statusHistory": [1]}],
    "SFIS": [
      {"id": 1, "isInvoice": 1, "slipType": 0, "slipNo": 1, "date": "31/12/1994", "accountId": 1},
      {"id": 2, "isInvoice": 1, "slipType": 0, "slipNo": 2, "date": "1/1/1995", "accountId": 1},
      {"id": 3, "isInvoice": 1, "slipType": 0, "slipNo": 3, "date": "1/1/1996", "accountId": 1},
      {"id": 4, "isInvoice": 1, "slipType": 0, "slipNo": 4, "date": "31/12/1995", "accountId": 2}],
    "SHAR": [
      {"slipId": 1, "invoiceId": 1, "quantity": "1", "unitPrice": "100"},
      {"slipId": 2, "invoiceId": 2, "quantity": "1", "unitPrice": "50"},
      {"slipId": 3, "invoiceId": 3, "quantity": "1", "unitPrice": "300"},
      {"slipId": 4, "invoiceId": 4, "quantity": "1", "unitPrice": "9"}]})";
  // Company takes the JSON text itself here, where the other tests hand it the path of a file.
  kittest::Company co(fixture);
  // This run passes no Options and so no date of its own; the year has to come from the ini.
  co.Ini("acctmonthly", "[Parametre]\nHareketYili=1995\n");
  auto r = kittest::Run("acctmonthly", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // Account 100: the type 7 line of 31/12 gives the carry-over 4, not a December debit. January
  // debit is the line of 2 plus the invoice of 50, its credit the cheque of 20; December has the
  // credit of 3. Totals are 4 + 52 = 56 and 20 + 3 = 23, difference 33.
  EXPECT_EQ(kittest::Sections(r),
            Join({Account("100", "Alfa",
                          {{0, "KKayit[t:Devir|m:4|m:0|m:4]"},
                           {1, "KKayit[t:Ocak|m:52|m:20|m:32]"},
                           {12, "Kayit[t:Aralık|m:0|m:3|m:3]"},
                           {13, "KKayit[t:|m:56|m:23|m:33]"}}),
                  Account("200", "Beta",
                          {{1, "KKayit[t:Ocak|m:7|m:0|m:7]"},
                           {12, "KKayit[t:Aralık|m:9|m:0|m:9]"},
                           {13, "KKayit[t:|m:16|m:0|m:16]"}})}));
}

// Neither a year nor a date is set, so the expected 1995 figures depend on the default date of the
// test kit.
TEST(Acctmonthly, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("acctmonthly", co, o, 41);
  // Columns C to O hold the thirteen debits and P their sum, Q to AC the credits and AD theirs;
  // there is no balance column. Two title rows put the first account in row 3. Account 200 is left
  // out and takes no row, so account 300 follows in row 4, and its formulas must say 4.
  EXPECT_EQ(kittest::Rows(r),
            (std::vector<std::string>{
                "\t\t\tBorç Toplamları\t\t\t\t\t\t\t\t\t\t\t\t\tAlacak Toplamları",
                "Cari Ünvan\tCari Kodu\t"
                "Devir\tOcak\tŞubat\tMart\tNisan\tMayıs\tHaziran\tTemmuz\tAğustos\tEylül\tEkim\tKasım\tAralık\tToplam\t"
                "Devir\tOcak\tŞubat\tMart\tNisan\tMayıs\tHaziran\tTemmuz\tAğustos\tEylül\tEkim\tKasım\tAralık\tToplam\t",
                "Alfa Ticaret\t100\t"
                "1000\t0\t400\t0\t0\t0\t420\t0\t0\t0\t0\t1132.8\t59\t=SUM(C3:O3)\t"
                "0\t250\t400\t0\t0\t300\t0\t0\t0\t0\t0\t0\t216\t=SUM(Q3:AC3)",
                "Çınar Yapı\t300\t"
                "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t=SUM(C4:O4)\t"
                "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t=SUM(Q4:AC4)",
            }));
}

TEST(Acctmonthly, RefusalsEndTheReport) {
  kittest::Company co(kFixture);
  // The third section is refused: the calls answer 1, 1 and 0, and the record stops at the refused
  // line although twelve lines of the account were still to come.
  kittest::ExpectRefusals(kittest::RunsOf("acctmonthly", co),
                          {{3,  // the "Ocak" line of the first account
                            {1, 1, 0},
                            {"Tanim[t:100|t:Alfa Ticaret]", "KKayit[t:Devir|m:1000|m:0|m:1000]",
                             "Kayit[t:Ocak|m:0|m:250|m:250] refused"}}});
  // the second title row: no account row follows
  kittest::ExpectSheetRefusals(kittest::RunsOf("acctmonthly", co), {{2, 1}});
}

TEST(Acctmonthly, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("acctmonthly", blank);

  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("acctmonthly", blank, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The title rows do not depend on any account being found, unlike the printed report, which
  // lists nothing here.
  EXPECT_EQ(kittest::Rows(r).size(), 2u);  // the two title rows
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
}

// The dialog, driven as a user would.
using kittest::Set;
using kittest::Press;
using kittest::Show;

// The fixed date makes 1995 the year offered by default, which the first test below checks both in
// the edit and in the saved file.
class AcctmonthlyDialog : public kittest::DialogTest {
 protected:
  AcctmonthlyDialog() : DialogTest("acctmonthly", kFixture, "5/3/1995") {}
};

TEST_F(AcctmonthlyDialog, AFirstRunShowsThisYearAndOkWritesEveryKey) {
  std::string shown;
  // Show comes before OK, so the text captured is the dialog as it opened, before anything is
  // saved.
  ASSERT_EQ(Run({Show(), Press(IDOK)}, &shown), 0);
  EXPECT_NE(shown.find("1015\tedit\t\t1995\tlimit=10\tenabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1025\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1026\tautoradio\tListelensin\tListelensin\t0\tenabled"), std::string::npos) << shown;
  // The title search is disabled because the range starts in code mode (KodaGore=1); the search
  // test below has to switch to titles first.
  EXPECT_NE(shown.find("1023\tbutton\t?\t?\t\tdisabled"), std::string::npos) << shown;
  // An exact comparison: the order of the keys, the CRLF ends and the empty values all count, so a
  // new parameter must be added here at its place.
  EXPECT_EQ(ini(), "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
                   "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nHareketsiz=1\r\n"
                   "HareketYili=1995\r\n");
}

// Blanks around the number are dropped, but a text that is not a number throughout is stored as 0,
// not as its leading digits: "19a4" does not become 19. "99999" fits the edit's limit of 10
// characters and is stored as 0 too.
TEST_F(AcctmonthlyDialog, TheYearIsStoredAsTheNumberTyped) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"1994", "HareketYili=1994\r\n"}, {" 2001 ", "HareketYili=2001\r\n"},
               {"19a4", "HareketYili=0\r\n"},   {"99999", "HareketYili=0\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(Run({Set(IDC_MOVEMENT_YEAR, c.typed), Press(IDC_LISTED), Set(IDC_RANGE_SPECIAL1, "b*"), Press(IDOK)}), 0);
    std::string text = ini();
    EXPECT_NE(text.find(c.stored), std::string::npos) << text;
    EXPECT_NE(text.find("Hareketsiz=0\r\n"), std::string::npos) << text;
    // Typed in lower case, stored in upper case, with the pattern's asterisk kept.
    EXPECT_NE(text.find("OzelKod1=B*\r\n"), std::string::npos) << text;
  }
}

TEST_F(AcctmonthlyDialog, SearchByTitleFillsCodeAndTitleOfItsRow) {
  // 1023 searches by title from the title-from edit: the first title at or
  // after "Ç" is "Çınar Yapı", code 300.
  ASSERT_EQ(Run({Press(IDC_RANGE_BY_TITLE), Set(IDC_RANGE_TITLE_FROM, "Ç"), Press(IDC_SEARCH_TITLE_FROM), Press(IDOK)}), 0);
  std::string text = ini();
  EXPECT_NE(text.find("KodaGore=0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BasKod=300\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BasUnvan=\xC7INAR YAPI\r\n"), std::string::npos) << text;
  // The search fills the "from" row alone; the upper end of the range stays open.
  EXPECT_NE(text.find("BitKod=\r\n"), std::string::npos) << text;
}
