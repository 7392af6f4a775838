// glmonthly through the real report host on the blank chart with 100.01
// "Merkez Kasa" (special code K1) below 100 Kasa and 102.01 "Ziraat
// Bankası" (B1) below 102 Bankalar. Journal lines, with their own slip
// types:
//   100     2/1/1995 debit 1000 (type 0), 2/1/1995 debit 50 (type 1),
//           28/2/1995 credit 30, 10/3/1995 debit 40 and credit 40,
//           31/12/1995 credit 100 (type 4), 2/1/1996 debit 999 (type 0),
//           20/12/1994 debit 77 (type 1)
//   100.01  15/1/1995 credit 20
//   102.01  5/5/1995 debit 5 with slip type 9, outside the value set
//   120     1/6/1994 credit 12
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "glmonthly_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/months.json";

using Lines = std::vector<std::string>;

const char* const kRowNames[] = {"Açılış", "Ocak",  "Şubat", "Mart",  "Nisan",  "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık", "Toplam"};

// The fifteen sections of one account: "Tanim", then its fourteen rows;
// `rows` gives the section of each row that is not all zero.
Lines Account(const std::string& code, const std::string& name, const std::map<std::string, std::string>& rows) {
  Lines out{"Tanim[t:" + code + "|t:" + name + "]"};
  for (const char* row : kRowNames) {
    auto it = rows.find(row);
    out.push_back(it != rows.end() ? it->second : std::string("Kayit[t:") + row + "|m:0|m:0|m:0|m:0]");
  }
  return out;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Lines kKasa = Account("100", "Kasa",
                            {{"Açılış", "KKayit[t:Açılış|m:1000|m:0|m:1000|m:0]"},
                             {"Ocak", "KKayit[t:Ocak|m:50|m:20|m:30|m:0]"},
                             {"Şubat", "Kayit[t:Şubat|m:0|m:30|m:0|m:30]"},
                             {"Mart", "Kayit[t:Mart|m:40|m:40|m:0|m:0]"},
                             {"Aralık", "Kayit[t:Aralık|m:0|m:100|m:0|m:100]"},
                             {"Toplam", "KKayit[t:Toplam|m:1090|m:190|m:900|m:0]"}});
const Lines kMerkez = Account("100.01", "Merkez Kasa",
                              {{"Ocak", "Kayit[t:Ocak|m:0|m:20|m:0|m:20]"}, {"Toplam", "Kayit[t:Toplam|m:0|m:20|m:0|m:20]"}});
const Lines kBankalar = Account("102", "Bankalar", {});
const Lines kZiraat = Account("102.01", "Ziraat Bankası", {});

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glmonthly", co, ini, o);
}

}  // namespace

// Which accounts each parameter set lists with which rows, and the footer
// totals of the main accounts' rows "Açılış" to "Aralık".
TEST(Glmonthly, RowsAccountsAndFooter) {
  const std::vector<kittest::Listing> cases = {
      {"defaults: this year; an opening line counts in Açılış only; equal sides give two zero balances; "
       "lines of other years count nowhere; a line of any type is a movement, only ticked types count",
       "", Join({kKasa, kMerkez, kBankalar, kZiraat}), "[i:1|m:1090|m:190|m:1030|m:130]"},
      {"the opening slips not ticked: Açılış is zero, the months stay", "Fis0=0\nBitKod=100.99\n",
       Join({Account("100", "Kasa",
                     {{"Ocak", "KKayit[t:Ocak|m:50|m:20|m:30|m:0]"},
                      {"Şubat", "Kayit[t:Şubat|m:0|m:30|m:0|m:30]"},
                      {"Mart", "Kayit[t:Mart|m:40|m:40|m:0|m:0]"},
                      {"Aralık", "Kayit[t:Aralık|m:0|m:100|m:0|m:100]"},
                      {"Toplam", "Kayit[t:Toplam|m:90|m:190|m:0|m:100]"}}),
             kMerkez}),
       "[i:1|m:90|m:190|m:30|m:130]"},
      {"another year: accounts with lines of that year only", "Yil=1994\n",
       Join({Account("100", "Kasa",
                     {{"Aralık", "KKayit[t:Aralık|m:77|m:0|m:77|m:0]"},
                      {"Toplam", "KKayit[t:Toplam|m:77|m:0|m:77|m:0]"}}),
             Account("120", "Alıcılar",
                     {{"Haziran", "Kayit[t:Haziran|m:0|m:12|m:0|m:12]"},
                      {"Toplam", "Kayit[t:Toplam|m:0|m:12|m:0|m:12]"}})}),
       "[i:1|m:77|m:12|m:77|m:12]"},
      {"a sub-account alone leaves the footer at zero", "OzelKod1=k*\n", kMerkez, "[i:1|m:0|m:0|m:0|m:0]"},
      {"accounts without movement listed", "Hareketsiz=0\nBasKod=120\nBitKod=120\n", Account("120", "Alıcılar", {}),
       "[i:1|m:0|m:0|m:0|m:0]"},
      {"the range excluded, no upper bound: the accounts below it", "BasKod=102\nKodHaric=1\n",
       Join({kKasa, kMerkez}), "[i:1|m:1090|m:190|m:1030|m:130]"},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// Fifteen calls per account; a refused section ends the report and a
// refused row adds nothing to the footer.
TEST(Glmonthly, CallsAndRefusals) {
  kittest::Company co(kFixture);
  auto r = RunWith(co, "BasKod=102\nBitKod=102\n");
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {}, "[i:1|m:0|m:0|m:0|m:0]"},
      {3, {1, 1, 0}, {}, "[i:1|m:1000|m:0|m:1000|m:0]"},
  });
}

TEST(Glmonthly, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("glmonthly", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0|m:0|m:0]");
}

// Two title lines; per account the thirteen debits and their sum, then the
// thirteen credits and theirs, on sheet lines from 3.
TEST(Glmonthly, SpreadsheetRows) {
  const Lines titles = {
      "\t\tBorç Toplam\t\t\t\t\t\t\t\t\t\t\t\t\t\tAlacak Toplam",
      "Hesap Kodu\tHesap Adı\tAçılış\tOcak\tŞubat\tMart\tNisan\tMayıs\tHaziran\tTemmuz\tAğustos\tEylül\tEkim\tKasım\t"
      "Aralık\tToplam\tAçılış\tOcak\tŞubat\tMart\tNisan\tMayıs\tHaziran\tTemmuz\tAğustos\tEylül\tEkim\tKasım\t"
      "Aralık\tToplam\t",
  };
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "BitKod=100.99\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  Lines expected = titles;
  expected.push_back("100\tKasa\t1000\t50\t0\t40\t0\t0\t0\t0\t0\t0\t0\t0\t0\t=SUM(C3:O3)\t"
                     "0\t20\t30\t40\t0\t0\t0\t0\t0\t0\t0\t0\t100\t=SUM(Q3:AC3)");
  expected.push_back("100.01\tMerkez Kasa\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t=SUM(C4:O4)\t"
                     "0\t20\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t=SUM(Q4:AC4)");
  EXPECT_EQ(kittest::Rows(r), expected);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{30});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectSheetRefusals(
      [&](const kittest::Options& so) { return RunWith(co, "BitKod=100.99\n", so); }, {{1, 0}, {2, 1}, {4, 3}});

  kittest::Company blank;
  o.refuse = 0;
  r = kittest::Run("glmonthly", blank, o);
  EXPECT_EQ(kittest::Rows(r), titles);
}

class GlmonthlyDialog : public ::testing::Test {
 protected:
  void SetUp() override { setenv("CALDATE_TODAY", "5/3/1995", 1); }
};

TEST_F(GlmonthlyDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("glmonthly", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tenabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1024, "1024\tedit\t\t1995\tlimit=10\tenabled"},
      {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  EXPECT_EQ(kittest::IniText(co, "glmonthly"),
            "[Parametre]\r\nHareketsiz=1\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\n"
            "Ozel1Haric=0\r\nOzel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\nYil=1995\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\n"
            "Fis3=1\r\nFis4=1\r\nFis5=1\r\n");
}

// A title stands beside its code only when the code is set, as typed; the
// "?" fills the code and title of its row; codes and special codes go into
// capitals; the list as flags.
TEST_F(GlmonthlyDialog, TitlesSearchAndTexts) {
  kittest::Company co(kFixture);
  co.Ini("glmonthly", "[Parametre]\nBasUnvan=Eski\nBitKod=102\nBitUnvan=Bankalar\nYil=1994\n");
  auto d = kittest::Dialog("glmonthly", co,
                           {kittest::Show(), kittest::Set(IDC_CODE_TO, "12"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Set(IDC_SPECIAL1, "k*"),
                            kittest::Check(IDC_EXCLUDE_SPECIAL1, true), kittest::Select(IDC_SLIP_TYPES, {1, 2}), kittest::Press(IDC_LISTED),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t\tlimit=39\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1002), "1002\tedit\t\tBankalar\tlimit=39\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1024), "1024\tedit\t\t1994\tlimit=10\tenabled");
  std::string ini = kittest::IniText(co, "glmonthly");
  std::erase(ini, '\r');  // the line ends of the file as it was
  for (const char* key : {"BasUnvan=", "BitKod=120", "BitUnvan=Alıcılar", "OzelKod1=K*", "Ozel1Haric=1", "Yil=1994",
                          "Fis0=0", "Fis1=1", "Fis2=1", "Fis3=0", "Fis4=0", "Fis5=1", "Hareketsiz=0"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}

// The year is read as an unsigned number: anything else stores 0.
TEST_F(GlmonthlyDialog, TheYearBox) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"1996", "Yil=1996"}, {"", "Yil=0"}, {"19x6", "Yil=0"}, {"-1995", "Yil=0"}, {"70000", "Yil=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kittest::Company co(kFixture);
    auto d = kittest::Dialog("glmonthly", co, {kittest::Set(IDC_MOVEMENT_YEAR, c.typed), kittest::Press(1)});
    ASSERT_EQ(d.exitCode, 0) << d.error;
    std::string ini = kittest::IniText(co, "glmonthly");
    EXPECT_NE(ini.find(std::string("\n") + c.stored + "\r\n"), std::string::npos) << ini;
  }
}
