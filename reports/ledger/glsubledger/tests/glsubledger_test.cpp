// glsubledger through the real report host on a small company: the blank
// chart with 102.01 (B1), its child 102.01.001 (B1), 102.02 (B2) and
// 120.01 (M1); four journal slips of February and March 1995 and a line of
// 15/3 on 102.02 whose slip is not there.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "glsubledger_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/subledger.json";

std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glsubledger"); }

using Lines = std::vector<std::string>;

// Account heads, and lines with the balance they show when the account's
// lines are listed from its first.
const std::string& Line(const std::string& key) {
  static const std::map<std::string, std::string> lines = {
      {"100", "Başlık[t:100|t:Kasa]"},
      {"101", "Başlık[t:101|t:Alınan Çekler]"},
      {"102", "Başlık[t:102|t:Bankalar]"},
      {"102.01", "Başlık[t:102.01|t:Ziraat Bankası]"},
      {"102.01.001", "Başlık[t:102.01.001|t:Ziraat Şube]"},
      {"102.02", "Başlık[t:102.02|t:İş Bankası]"},
      {"120", "Başlık[t:120|t:Alıcılar]"},
      {"120.01", "Başlık[t:120.01|t:Ahmet Yılmaz]"},
      // 100: three debits
      {"kasa 1/2", "Kayıt[d:1/2/1995|t:Açılış|m:1|t:Açılış fişi|t:Açılış kasa|m:1000|m:1000|t:B]"},
      {"kasa 1/3", "Kayıt[d:1/3/1995|t:Tahsil|m:10|t:Peşin satış|t:Tahsilat|m:50|m:1050|t:B]"},
      {"kasa 31/3", "Kayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kasa|m:30|m:1080|t:B]"},
      // 102.01.001
      {"şube 1/2", "KKayıt[d:1/2/1995|t:Açılış|m:1|t:Açılış fişi|t:Açılış banka|m:1000|m:1000|t:A]"},
      // 102.02: a credit, then a debit whose slip is not there
      {"iş 10/3", "KKayıt[d:10/3/1995|t:Mahsup|m:4000000000|t:Banka virmanı|t:İş virman|m:80|m:80|t:A]"},
      {"iş 15/3", "Kayıt[d:15/3/1995|t:|m:0|t:|t:Kayıp fiş|m:7|m:73|t:A]"},
      // 120.01: credit 50, debit 80, credit 30
      {"ahmet 1/3", "KKayıt[d:1/3/1995|t:Tahsil|m:10|t:Peşin satış|t:Ahmet ödedi|m:50|m:50|t:A]"},
      {"ahmet 10/3", "Kayıt[d:10/3/1995|t:Mahsup|m:4000000000|t:Banka virmanı|t:Virman|m:80|m:30|t:B]"},
      {"ahmet 31/3", "KKayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kapama|m:30|m:0|t:A]"},
  };
  return lines.at(key);
}

// Sections by their short names; a whole section ("Kayıt[...]") stands
// for itself.
Lines Of(std::initializer_list<const char*> keys) {
  Lines out;
  for (const char* k : keys) out.push_back(std::strchr(k, '[') ? std::string(k) : Line(k));
  return out;
}

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glsubledger", co, ini, o);
}

}  // namespace

// Which accounts and lines each parameter set lists, and the footer's
// totals of the account in progress at the end (the last one listed).
TEST(Glsubledger, ListsTheAccountsFromTheBoundWithTheirRunningBalances) {
  const std::vector<kittest::Listing> cases = {
      {"defaults; equal sides give a zero balance on the credit side", "",
       Of({"100", "kasa 1/2", "kasa 1/3", "kasa 31/3", "102", "102.01", "102.01.001", "şube 1/2", "102.02", "iş 10/3",
           "iş 15/3", "120", "120.01", "ahmet 1/3", "ahmet 10/3", "ahmet 31/3"}),
       "[i:1|m:80|m:80]"},
      {"the end date is in the window", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Of({"100", "Kayıt[d:1/3/1995|t:Tahsil|m:10|t:Peşin satış|t:Tahsilat|m:50|m:50|t:B]",
           "Kayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kasa|m:30|m:80|t:B]", "102", "102.02", "iş 10/3", "iş 15/3",
           "120", "120.01", "ahmet 1/3", "ahmet 10/3", "ahmet 31/3"}),
       "[i:1|m:80|m:80]"},
      {"accounts moved on the end date only: listed with that line", "BasTarih=20/3/1995\nBitTarih=31/3/1995\n",
       Of({"100", "Kayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kasa|m:30|m:30|t:B]", "120", "120.01",
           "KKayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kapama|m:30|m:30|t:A]"}),
       "[i:1|m:0|m:30]"},
      {"outside the window: a line dated on the end date is inside it",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n",
       Of({"100", "kasa 1/2", "102", "102.01", "102.01.001", "şube 1/2"}), "[i:1|m:0|m:1000]"},
      {"from the account whose full code is the lower bound", "BasKod=102.01.001\nBitKod=120\n",
       Of({"102.01.001", "şube 1/2", "102.02", "iş 10/3", "iş 15/3", "120"}), "[i:1|m:0|m:0]"},
      {"a lower bound that no account has lists nothing", "BasKod=102.03\n", {}, "[i:1|m:0|m:0]"},
      {"the code range excluded: after the account that is the upper bound",
       "KodHaric=1\nBasKod=102\nBitKod=102.02\n",
       Of({"100", "kasa 1/2", "kasa 1/3", "kasa 31/3", "120", "120.01", "ahmet 1/3", "ahmet 10/3", "ahmet 31/3"}),
       "[i:1|m:80|m:80]"},
      {"accounts without movement too", "Hareketsiz=0\nBasKod=101\nBitKod=102.01\n",
       Of({"101", "102", "102.01"}), "[i:1|m:0|m:0]"},
      {"a special code", "OzelKod1=m*\n", Of({"120.01", "ahmet 1/3", "ahmet 10/3", "ahmet 31/3"}),
       "[i:1|m:80|m:80]"},
      {"a slip pattern, compared in capitals", "FisOzelKod=a*\n",
       Of({"100", "Kayıt[d:1/3/1995|t:Tahsil|m:10|t:Peşin satış|t:Tahsilat|m:50|m:50|t:B]",
           "Kayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kasa|m:30|m:80|t:B]", "102", "102.01", "102.01.001", "102.02",
           "120", "120.01", "ahmet 1/3", "KKayıt[d:31/3/1995|t:Tediye|m:5|t:Ay sonu|t:Kapama|m:30|m:80|t:A]"}),
       "[i:1|m:0|m:80]"},
      {"the slip types are stored and select nothing", "Fis0=0\nFis1=0\nFis2=0\nFis3=0\nFis4=0\n",
       Of({"100", "kasa 1/2", "kasa 1/3", "kasa 31/3", "102", "102.01", "102.01.001", "şube 1/2", "102.02", "iş 10/3",
           "iş 15/3", "120", "120.01", "ahmet 1/3", "ahmet 10/3", "ahmet 31/3"}),
       "[i:1|m:80|m:80]"},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// The footer of each page shows the totals of the account in progress when
// the page ends: 70 debit lines of 1 on 100 run over the first page, then
// 102 has two credit lines of 5.
TEST(Glsubledger, EachPageFooterShowsTheAccountInProgress) {
  std::string lines;
  for (int i = 0; i < 70; ++i)
    lines += R"({"slipId": 1, "date": "1/3/1995", "accountId": 1, "side": 0, "amount": "1"},)";
  lines += R"({"slipId": 1, "date": "1/3/1995", "accountId": 3, "side": 1, "amount": "5"},)";
  lines += R"({"slipId": 1, "date": "1/3/1995", "accountId": 3, "side": 1, "amount": "5"})";
  kittest::Company co(R"({"MFIS": [{"id": 1, "slipType": 3, "slipNo": 1, "date": "1/3/1995"}], "MHAR": [)" + lines +
                      "]}");
  auto r = kittest::Run("glsubledger", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The debit lines before the first page's footer.
  int onFirstPage = 0;
  for (const std::string& t : r.trace) {
    if (t.find(R"("export": "OUTPUTFOOTER")") != std::string::npos) break;
    if (t.find(R"("name": "Kayıt")") != std::string::npos) ++onFirstPage;
  }
  EXPECT_GT(onFirstPage, 0);
  EXPECT_LT(onFirstPage, 70);
  Lines footers = kittest::Sent(r, "OUTPUTFOOTER");
  ASSERT_EQ(footers.size(), 2u);
  EXPECT_EQ(footers[0], "[i:1|m:" + std::to_string(onFirstPage) + "|m:0]");
  EXPECT_EQ(footers[1], "[i:2|m:0|m:10]");
}

// An account's head, its lines, one call without a section; a refused
// section ends the report and adds nothing to the totals.
TEST(Glsubledger, CallsAndRefusals) {
  kittest::Company co(kFixture);
  auto r = RunWith(co, "BasKod=100\nBitKod=100\n");
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(kittest::Sections(r), Of({"100", "kasa 1/2", "kasa 1/3", "kasa 31/3"}));

  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {Line("100") + " refused"}, "[i:1|m:0|m:0]"},
      {2, {1, 0}, {Line("100"), Line("kasa 1/2") + " refused"}, "[i:1|m:0|m:0]"},
      {3, {1, 1, 0}, {Line("100"), Line("kasa 1/2"), Line("kasa 1/3") + " refused"}, "[i:1|m:1000|m:0]"},
      // A refused head keeps the totals of the account before it.
      {5, {1, 1, 1, 1, 1, 0}, {Line("100"), Line("kasa 1/2"), Line("kasa 1/3"), Line("kasa 31/3"), Line("102") + " refused"},
       "[i:1|m:1080|m:0]"},
  });
}

TEST(Glsubledger, AnEmptyCompanyAndNoSpreadsheetRoad) {
  kittest::Company blank;
  auto r = kittest::Run("glsubledger", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0]");

  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("glsubledger", blank, o);
  kittest::ExpectNoSheetRoad(r);
}

TEST(GlsubledgerDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("glsubledger", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1008, "1008\tedit\t\t\tlimit=14\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tenabled"},
      {1006, "1006\tedit\t\t\tlimit=9\tenabled"},
      {1014, "1014\tedit\t\t\tlimit=20\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=9\tenabled"},
      {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nHareketsiz=1\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\n"
            "Ozel1Haric=0\r\nOzel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n"
            "FisOzelKod=\r\nFisOzelKodHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n");
}

// The slip types as flags; the "?" beside the code-from edit fills the
// code and the title of its row; codes, titles, special codes and the slip
// pattern go into capitals.
TEST(GlsubledgerDialog, SelectionsSearchAndTexts) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("glsubledger", co,
                           {kittest::Select(IDC_SLIP_TYPES, {2}), kittest::Set(IDC_SLIP_PATTERN, "b*"), kittest::Set(IDC_CODE_FROM, "10"),
                            kittest::Press(IDC_SEARCH_CODE_FROM), kittest::Set(IDC_SPECIAL1, "m?"), kittest::Check(IDC_EXCLUDE_SPECIAL1, true),
                            kittest::Press(IDC_LISTED), kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Check(IDC_EXCLUDE_DATES, true),
                            kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nHareketsiz=0\r\nBasKod=100\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=M?\r\nOzelKod2=\r\n"
            "Ozel1Haric=1\r\nOzel2Haric=0\r\nBasUnvan=KASA\r\nBitUnvan=\r\nBasTarih=1/3/1995\r\nBitTarih=\r\n"
            "TarihHaric=1\r\nFisOzelKod=B*\r\nFisOzelKodHaric=0\r\nFis0=0\r\nFis1=0\r\nFis2=1\r\nFis3=0\r\nFis4=0\r\n"
            "Fis5=1\r\n");
}
