// glledger through the real report host on a small company: the blank
// chart with 102.01 (B1), its child 102.01.001 (B1), 102.02 (B2) and
// 120.01 (M1); four journal slips of February and March 1995 and a line of
// 15/3 on 102.02 whose slip is not there.
#include <gtest/gtest.h>

#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "glledger_ids.h"

namespace {

// SOURCE_DIR has to be a string literal defined by the build. The journal amounts in this fixture
// are repeated by hand in the table of lines below, so a change to one needs a change to the
// other.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/ledger.json";

// The dialog tests compare this text as a whole, so the order of the keys and the CRLF line ends
// count as well as the values.
std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glledger"); }

using Lines = std::vector<std::string>;

// Account heads and lines by a short name.
const std::string& Line(const std::string& key) {
  // Built on the first call and kept until the program ends, so the references handed out stay
  // valid. A head is keyed by its account code, a line by a word for its account and the
  // day/month. Keys must be unique: a map keeps just one of two equal keys and reports nothing.
  static const std::map<std::string, std::string> lines = {
      {"100", "Başlık[t:100|t:Kasa]"},
      {"101", "Başlık[t:101|t:Alınan Çekler]"},
      {"102", "Başlık[t:102|t:Bankalar]"},
      {"102.01", "Başlık[t:102.01|t:Ziraat Bankası]"},
      {"102.01.001", "Başlık[t:102.01.001|t:Ziraat Şube]"},
      {"102.02", "Başlık[t:102.02|t:İş Bankası]"},
      {"120", "Başlık[t:120|t:Alıcılar]"},
      {"120.01", "Başlık[t:120.01|t:Ahmet Yılmaz]"},
      // 100
      {"kasa 1/2", "Kayıt[d:1/2/1995|t:Açılış|m:1|m:1000]"},
      {"kasa 1/3", "Kayıt[d:1/3/1995|t:Tahsil|m:10|m:118]"},
      {"kasa 31/3", "KKayıt[d:31/3/1995|t:Tediye|m:5|m:50]"},
      // 102.01, 102.01.001, 102.02
      {"ziraat 10/3", "Kayıt[d:10/3/1995|t:Mahsup|m:4000000000|m:300]"},
      {"şube 1/2", "KKayıt[d:1/2/1995|t:Açılış|m:1|m:1000]"},
      {"şube 31/3", "Kayıt[d:31/3/1995|t:Tediye|m:5|m:50]"},
      {"iş 10/3", "Kayıt[d:10/3/1995|t:Mahsup|m:4000000000|m:200]"},
      {"iş 15/3", "Kayıt[d:15/3/1995|t:|m:0|m:7]"},  // its slip is not there
      // 120.01
      {"ahmet 1/3", "KKayıt[d:1/3/1995|t:Tahsil|m:10|m:118]"},
      {"ahmet 10/3", "KKayıt[d:10/3/1995|t:Mahsup|m:4000000000|m:500]"},
  };
  // at() throws on a name that is not in the table, so a misspelt key fails the test; operator[]
  // would not even compile on a const map.
  return lines.at(key);
}

// The order of the keys is the expected order of output: a head, then the lines of that account by
// date.
Lines Of(std::initializer_list<const char*> keys) { return kittest::Picks(Line, keys); }

// The ini argument holds only key=value lines, without a section name; an empty string leaves the
// parameters at their defaults.
kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glledger", co, ini, o);
}

}  // namespace

// Which accounts and lines each parameter set lists, and the running
// totals of the lines sent.
TEST(Glledger, ListsTheAccountsOfTheRangeWithTheirLinesOfTheWindow) {
  // The footer text is page number, debit total, credit total. With the defaults the debits are
  // 1000+118+300+50+200+7 = 1675 and the credits 50+1000+118+500 = 1668; the difference of 7 is
  // the line without a slip. The account test is not given the slip filter, so filtering by slip
  // removes lines but keeps heads: with FisOzelKod=A* both 102.01 and 102.02 appear without a line
  // of their own. In the code range up to 102.01, the child 102.01.001 sorts after the upper bound
  // and stays out.
  const std::vector<kittest::Listing> cases = {
      {"defaults: accounts with movement below them too, own lines by date", "",
       Of({"100", "kasa 1/2", "kasa 1/3", "kasa 31/3", "102", "102.01", "ziraat 10/3", "102.01.001", "şube 1/2",
           "şube 31/3", "102.02", "iş 10/3", "iş 15/3", "120", "120.01", "ahmet 1/3", "ahmet 10/3"}),
       "[i:1|m:1675|m:1668]"},
      {"the end date is not in the window, but in the movement test: 102.01.001, moved in the window on its end "
       "date only, is listed without lines",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Of({"100", "kasa 1/3", "102", "102.01", "ziraat 10/3", "102.01.001", "102.02", "iş 10/3", "iş 15/3", "120",
           "120.01", "ahmet 1/3", "ahmet 10/3"}),
       "[i:1|m:625|m:618]"},
      {"an end date that is not a date reads as empty: the default end", "BasTarih=1/3/1995\nBitTarih=31/13/1995\n",
       Of({"100", "kasa 1/3", "kasa 31/3", "102", "102.01", "ziraat 10/3", "102.01.001", "şube 31/3", "102.02",
           "iş 10/3", "iş 15/3", "120", "120.01", "ahmet 1/3", "ahmet 10/3"}),
       "[i:1|m:675|m:668]"},
      {"accounts moved on the end date only: their heads, and 102.01 for the one below it",
       "BasTarih=15/3/1995\nBitTarih=31/3/1995\n", Of({"100", "102", "102.01", "102.01.001", "102.02", "iş 15/3"}),
       "[i:1|m:7|m:0]"},
      {"outside the window: before it and from the end date on",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n",
       Of({"100", "kasa 1/2", "kasa 31/3", "102", "102.01", "102.01.001", "şube 1/2", "şube 31/3"}),
       "[i:1|m:1050|m:1050]"},
      {"accounts without movement too, over a code range", "Hareketsiz=0\nBasKod=101\nBitKod=102.01\n",
       Of({"101", "102", "102.01", "ziraat 10/3"}), "[i:1|m:300|m:0]"},
      {"the code range excluded: its upper bound belongs to it", "KodHaric=1\nBasKod=102\nBitKod=120\n",
       Of({"100", "kasa 1/2", "kasa 1/3", "kasa 31/3", "120.01", "ahmet 1/3", "ahmet 10/3"}),
       "[i:1|m:1118|m:668]"},
      {"a special code, compared in capitals", "OzelKod1=b*\n",
       Of({"102.01", "ziraat 10/3", "102.01.001", "şube 1/2", "şube 31/3", "102.02", "iş 10/3", "iş 15/3"}),
       "[i:1|m:557|m:1000]"},
      {"slip types: a line without its slip counts as type 0", "Fis0=0\n",
       Of({"100", "kasa 1/3", "kasa 31/3", "102", "102.01", "ziraat 10/3", "102.01.001", "şube 31/3", "102.02",
           "iş 10/3", "120", "120.01", "ahmet 1/3", "ahmet 10/3"}),
       "[i:1|m:668|m:668]"},
      {"a slip pattern", "FisOzelKod=A*\n",
       Of({"100", "kasa 1/3", "kasa 31/3", "102", "102.01", "102.01.001", "şube 31/3", "102.02", "120", "120.01",
           "ahmet 1/3"}),
       "[i:1|m:168|m:168]"},
  };
  // One company serves the whole table; the cases differ only in their parameter text.
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// An account's head, its lines, one call without a section; a refused
// section ends the report and adds nothing to the totals.
TEST(Glledger, CallsAndRefusals) {
  kittest::Company co(kFixture);
  // One account and a half-open window: of the three lines of 100, that of 1/2 is too early and
  // that of 31/3 falls on the excluded end date, which leaves one.
  auto r = RunWith(co, "BasKod=100\nBitKod=100\nBasTarih=1/3/1995\nBitTarih=31/3/1995\n");
  // The four results are the head, the line of 1/3, the call that finds no further line and closes
  // the account, and the 0 that ends the report. The closing call returns 1 but sends nothing,
  // hence two sections for four calls.
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sections(r), Of({"100", "kasa 1/3"}));

  // Each row gives the number of the refused send, the call results, the sections and the footer.
  // NextSection returns before it adds the amount, so in the third row the debit total stays at
  // the 1000 already sent and the refused 118 is not in it.
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {Line("100") + " refused"}, "[i:1|m:0|m:0]"},
      {2, {1, 0}, {Line("100"), Line("kasa 1/2") + " refused"}, "[i:1|m:0|m:0]"},
      {3, {1, 1, 0}, {Line("100"), Line("kasa 1/2"), Line("kasa 1/3") + " refused"}, "[i:1|m:1000|m:0]"},
  });
}

TEST(Glledger, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("glledger", blank);
  // The last two header fields are empty because SendHeader passes empty texts for them. With no
  // line sent, both totals are still the zero set at the start.
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995|t:|t:]", "[i:1|m:0|m:0]");
  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("glledger", blank, o);
  // The title row is sent apart from the account walk, so it appears even when the first step
  // already finds no account.
  EXPECT_EQ(kittest::Rows(r), Lines{"Tarih\tFiş Tür\tFiş No\tBorç\tTarih\tFiş Tür\tFiş No\tAlacak"});
}

// Eight empty cells per account; a debit line in the first four cells, a
// credit line in the last four.
TEST(Glledger, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "BasKod=100\nBitKod=102.02\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // Account rows carry no code, so only their position tells them apart. The two empty rows in
  // succession are 102, listed for the movement below it but without own lines, and then 102.01.
  // Closing an account adds no row. The slip number 4000000000 is above 2147483647, so passing it
  // through a signed 32-bit integer would spoil these rows.
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  "Tarih\tFiş Tür\tFiş No\tBorç\tTarih\tFiş Tür\tFiş No\tAlacak",
                                  "\t\t\t\t\t\t\t",
                                  "=DATE(1995,2,1)\tAçılış\t1\t1000\t\t\t\t",
                                  "=DATE(1995,3,1)\tTahsil\t10\t118\t\t\t\t",
                                  "\t\t\t\t=DATE(1995,3,31)\tTediye\t5\t50",
                                  "\t\t\t\t\t\t\t",
                                  "\t\t\t\t\t\t\t",
                                  "=DATE(1995,3,10)\tMahsup\t4000000000\t300\t\t\t\t",
                                  "\t\t\t\t\t\t\t",
                                  "\t\t\t\t=DATE(1995,2,1)\tAçılış\t1\t1000",
                                  "=DATE(1995,3,31)\tTediye\t5\t50\t\t\t\t",
                                  "\t\t\t\t\t\t\t",
                                  "=DATE(1995,3,10)\tMahsup\t4000000000\t200\t\t\t\t",
                                  "=DATE(1995,3,15)\t\t0\t7\t\t\t\t",
                              }));
  // Eight columns are two groups of date, type, number and amount; the count must agree with the
  // title row and with the tabs SheetStep writes.
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  // The accounts moved on the end date only have their empty row and no lines.
  r = RunWith(co, "BasTarih=15/3/1995\nBitTarih=31/3/1995\n", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The window runs from 15/3 up to but not including 31/3. 100 and 102.01.001 are here for their
  // lines of 31/3, and 102 and 102.01 for the account below them. 120.01 last moved on 10/3, so
  // neither it nor 120 gets a row.
  EXPECT_EQ(kittest::Rows(r), (Lines{
                                  "Tarih\tFiş Tür\tFiş No\tBorç\tTarih\tFiş Tür\tFiş No\tAlacak",
                                  "\t\t\t\t\t\t\t",  // 100
                                  "\t\t\t\t\t\t\t",  // 102
                                  "\t\t\t\t\t\t\t",  // 102.01
                                  "\t\t\t\t\t\t\t",  // 102.01.001
                                  "\t\t\t\t\t\t\t",  // 102.02
                                  "=DATE(1995,3,15)\t\t0\t7\t\t\t\t",
                              }));

  kittest::ExpectSheetRefusals(
      [&](const kittest::Options& so) { return RunWith(co, "BasKod=100\nBitKod=102.02\n", so); }, {{3, 2}});
}

TEST(GlledgerDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  // The dialog writes its keys into the company's ini, so a first run needs a company that no
  // other dialog test has used.
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("glledger", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // The ids are written as numbers, so renumbering a control in the shared layout fails here. The
  // selected radio button 1021 corresponds to Hareketsiz=1 in the text below.
  kittest::ExpectShownLines(d.shown, {
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tenabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1013, "1013\tedit\t\t\tlimit=20\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=14\tenabled"},
      {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1022, "1022\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  // Fis5=1 is written although the list box shows only five types: the sixth flag has no entry to
  // deselect.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nHareketsiz=1\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\n"
            "Ozel1Haric=0\r\nOzel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n"
            "FisOzelKod=\r\nFisOzelKodHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n");
}

// The slip types as flags; the "?" beside the code-to edit fills the code
// and the title of its row; codes, titles, special codes and the slip
// pattern go into capitals.
TEST(GlledgerDialog, SelectionsSearchAndTexts) {
  kittest::Company co(kFixture);
  // The steps run in the order given. "12" must be in the code-to edit before its search button is
  // pressed, since the search starts from that text and replaces it with 120.
  auto d = kittest::Dialog("glledger", co,
                           {kittest::Select(IDC_SLIP_TYPES, {0, 4}), kittest::Set(IDC_SLIP_PATTERN, "a?"), kittest::Check(IDC_EXCLUDE_SLIP_PATTERN, true),
                            kittest::Press(IDC_LISTED), kittest::Set(IDC_CODE_TO, "12"), kittest::Press(IDC_SEARCH_CODE_TO),
                            kittest::Set(IDC_SPECIAL2, "m*"), kittest::Check(IDC_EXCLUDE_CODE, true), kittest::Set(IDC_DATE_TO, "1/4/1995"),
                            kittest::Press(1)});
  // Stops the test here, because the ini says nothing useful after a failed dialog.
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Entries 0 and 4 give Fis0=1 and Fis4=1, the three between them 0, and Fis5 stays 1. The search
  // also fills BitUnvan, where "Alıcılar" is stored as ALICILAR. The slip pattern is saved as A?
  // here, while gljournal's dialog saves it as typed.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nHareketsiz=0\r\nBasKod=\r\nBitKod=120\r\nKodHaric=1\r\nOzelKod1=\r\nOzelKod2=M*\r\n"
            "Ozel1Haric=0\r\nOzel2Haric=0\r\nBasUnvan=\r\nBitUnvan=ALICILAR\r\nBasTarih=\r\nBitTarih=1/4/1995\r\n"
            "TarihHaric=0\r\nFisOzelKod=A?\r\nFisOzelKodHaric=1\r\nFis0=1\r\nFis1=0\r\nFis2=0\r\nFis3=0\r\nFis4=1\r\n"
            "Fis5=1\r\n");
}
