// glslipdetail through the real report host on a small company: seven
// journal slips of February to April 1995 over the blank chart and a few
// sub-accounts (102.01, 102.02, 120.01, 120.01.001, 391.01, 600.01); one
// slip has no lines, one a line whose account is not in the chart.
#include <gtest/gtest.h>

#include <map>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "glslipdetail_ids.h"

namespace {

// SOURCE_DIR must be defined by the build as a string. Starting from it keeps the fixture path
// independent of the directory the test runs in.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/slips.json";

// The dialog tests compare this text after OK, so they check what was stored and not only what the
// controls showed.
std::string Ini(const kittest::Company& co) { return kittest::IniText(co, "glslipdetail"); }

using Lines = std::vector<std::string>;

// The sections of each slip, worked out from its lines: debit groups
// first, by main code, each group's lines by code and amount.
const Lines& Slip(const std::string& key) {
  static const std::map<std::string, Lines> slips = {
      {"S6",
       {"Başlık[d:28/2/1995|t:Kapanış|m:1|t:Şubat kapanış]", "Kayıt[t:100|t:Kasa|m:7]",
        "Detay[t:100|t:Kasa|t:Sayım|m:7]", "KKayıt[t:120|t:Alıcılar|m:7]",
        "Detay[t:120.01|t:Ahmet Yılmaz|t:Devir|m:7]", "Toplam[m:7|m:7]"}},
      {"S1",
       {"Başlık[d:1/3/1995|t:Tahsil|m:1|t:Peşin satış]", "Kayıt[t:100|t:Kasa|m:118]",
        "Detay[t:100|t:Kasa|t:Tahsilat|m:118]", "KKayıt[t:391|t:Hesaplanan KDV|m:18]",
        "Detay[t:391.01|t:KDV %18|t:KDV|m:18]", "KKayıt[t:600|t:Yurtiçi Satışlar|m:100]",
        "Detay[t:600.01|t:Mal Satışları|t:Satış|m:100]", "Toplam[m:118|m:118]"}},
      {"S2",
       {"Başlık[d:10/3/1995|t:Mahsup|m:4000000000|t:Banka virmanı]", "Kayıt[t:102|t:Bankalar|m:500]",
        "Detay[t:102.01|t:Ziraat Bankası|t:Ziraat|m:300]", "Detay[t:102.02|t:İş Bankası|t:İş|m:200]",
        "KKayıt[t:120|t:Alıcılar|m:500]", "Detay[t:120.01|t:Ahmet Yılmaz|t:Ahmet|m:500]",
        "Toplam[m:500|m:500]"}},
      {"S3", {"Başlık[d:15/3/1995|t:Tediye|m:1|t:Boş fiş]", "Toplam[m:0|m:0]"}},
      {"S7",
       {"Başlık[d:20/3/1995|t:Tahsil|m:2|t:Eksik hesap]", "Kayıt[t:|t:|m:5]", "Detay[t:|t:|t:Eksik|m:5]",
        "KKayıt[t:100|t:Kasa|m:5]", "Detay[t:100|t:Kasa|t:Kasa çıkış|m:5]", "Toplam[m:5|m:5]"}},
      {"S4",
       {"Başlık[d:31/3/1995|t:Mahsup|m:2|t:Ay sonu]", "Kayıt[t:120|t:Alıcılar|m:75]",
        "Detay[t:120|t:Alıcılar|t:Doğrudan|m:10]", "Detay[t:120.01.001|t:Ahmet Şube|t:Fatura 2|m:25]",
        "Detay[t:120.01.001|t:Ahmet Şube|t:Fatura 1|m:40]", "KKayıt[t:102|t:Bankalar|m:75]",
        "Detay[t:102.01|t:Ziraat Bankası|t:Havale|m:75]", "Toplam[m:75|m:75]"}},
      {"S5",
       {"Başlık[d:5/4/1995|t:Açılış|m:1|t:Nisan açılış]", "Kayıt[t:100|t:Kasa|m:50]",
        "Detay[t:100|t:Kasa|t:Açılış kasa|m:50]", "KKayıt[t:102|t:Bankalar|m:50]",
        "Detay[t:102.01|t:Ziraat Bankası|t:Açılış banka|m:50]", "Toplam[m:50|m:50]"}},
  };
  // at() throws for an unknown key, so a mistyped label fails the test instead of quietly
  // expecting nothing. The map is static, so the returned reference stays valid after the call.
  return slips.at(key);
}

// The order of the keys is the order in which the slips are expected, so a listing also checks the
// sort by date.
Lines Slips(std::initializer_list<const char*> keys) { return kittest::Picks(Slip, keys); }

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("glslipdetail", co, ini, o);
}

}  // namespace

// Which slips each parameter set lists, and the running totals of the
// groups sent.
TEST(Glslipdetail, SelectsSlipsByDateTypeAndPattern) {
  // One figure serves both footer totals because debit and credit are equal in every slip of the
  // fixture. The defaults give 7 + 118 + 500 + 0 + 5 + 75 + 50 = 755; with Fis3=0 the two Mahsup
  // slips S2 and S4 drop out, which leaves 180. The pattern is given once as a* and once as A*
  // with FisHaric: the two listings share no slip and together hold all seven, 243 + 512 = 755.
  const std::vector<kittest::Listing> cases = {
      {"defaults: every slip in date order, by type within a day", "",
       Slips({"S6", "S1", "S2", "S3", "S7", "S4", "S5"}), kittest::PageOneTotals("755")},
      {"a window: both ends included", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n",
       Slips({"S1", "S2", "S3", "S7", "S4"}), kittest::PageOneTotals("698")},
      {"outside the window: a slip of the end date is left out",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Slips({"S6", "S5"}), kittest::PageOneTotals("57")},
      {"slip types", "Fis3=0\n", Slips({"S6", "S1", "S3", "S7", "S5"}), kittest::PageOneTotals("180")},
      {"a slip pattern", "FisOzelKodu=a*\n", Slips({"S1", "S4", "S5"}), kittest::PageOneTotals("243")},
      {"a slip pattern excluded", "FisOzelKodu=A*\nFisHaric=1\n", Slips({"S6", "S2", "S3", "S7"}),
       kittest::PageOneTotals("512")},
      {"the account keys are stored and select nothing",
       "BasKod=600\nBitKod=600\nKodHaric=0\nOzelKod1=Z*\nHareketsiz=0\n",
       Slips({"S6", "S1", "S2", "S3", "S7", "S4", "S5"}), kittest::PageOneTotals("755")},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// One call per section; the call between two groups and the one after the
// last group send nothing; a slip that fails the filters costs one call.
TEST(Glslipdetail, CallsAndRefusals) {
  kittest::Company co(kFixture);
  // The first window takes eleven calls that return 1. S2 needs nine: head, group, two lines, a
  // call without a section, group, line, another call without a section, Toplam. S3 has no lines
  // and so no group to close, and needs two. The 0 comes when the next slip, of 20/3, lies past
  // the end date. With the pattern B2 six slips fail at one call each and the one that passes,
  // with a single debit and a single credit line, takes eight: 14 in all, then the file ends.
  struct Case {
    const char* ini;
    std::vector<int> results;
  } cases[] = {
      {"BasTarih=10/3/1995\nBitTarih=15/3/1995\n", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"FisOzelKodu=B2\n", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    // Names the parameter set in a failure message, since both cases share the same check.
    SCOPED_TRACE(c.ini);
    auto r = RunWith(co, c.ini);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), c.results);
  }
  // The same window seen by its output: the eleven successful calls leave nine sections, because
  // two of them only closed a group.
  auto r = RunWith(co, "BasTarih=10/3/1995\nBitTarih=15/3/1995\n");
  EXPECT_EQ(kittest::Sections(r), Slips({"S2", "S3"}));

  // A refused section ends the report; a refused group adds nothing.
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {Slip("S6")[0] + " refused"}, "[i:1|m:0|m:0]"},
      {2, {1, 0}, {Slip("S6")[0], Slip("S6")[1] + " refused"}, "[i:1|m:0|m:0]"},
      {3, {1, 1, 0}, {Slip("S6")[0], Slip("S6")[1], Slip("S6")[2] + " refused"}, "[i:1|m:7|m:0]"},
      {4, {1, 1, 1, 1, 0}, {Slip("S6")[0], Slip("S6")[1], Slip("S6")[2], Slip("S6")[3] + " refused"},
       "[i:1|m:7|m:0]"},
  });
}

TEST(Glslipdetail, AnEmptyCompanyAndNoSpreadsheetRoad) {
  kittest::Company blank;
  // With no slip in the file the first positioned read finds nothing and the report ends at once,
  // so the footer shows the totals as Start cleared them.
  auto r = kittest::Run("glslipdetail", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0]");

  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("glslipdetail", blank, o);
  kittest::ExpectNoSheetRoad(r);
}

TEST(GlslipdetailDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // Show has to come before the press of OK, which closes the dialog; it records the controls as a
  // first run fills them.
  auto d = kittest::Dialog("glslipdetail", co, {kittest::Show(), kittest::Press(1)});
  // An assertion that stops the test here, because the shown lines and the stored text mean
  // nothing when the dialog itself failed.
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tenabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1013, "1013\tedit\t\t\tlimit=20\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=10\tenabled"},
      {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1022, "1022\tautoradio\tListelensin\tListelensin\t0\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
  });
  // The keys stand in the order in which the report adds its parameter groups: account range,
  // Hareketsiz, dates, slip filter. Moving one of the params.Add calls changes this text. Fis5 is
  // written as 1 although the list box offers only five types, for Fis0 to Fis4.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\n"
            "Ozel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n"
            "FisOzelKodu=\r\nFisHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n");
}

// No slip type selected: Fis0..Fis4 "0" and Fis5 "1", and no slip is
// listed. The "?" beside the code-to edit fills the code and the title of
// its row from the chart; texts are stored in capitals.
TEST(GlslipdetailDialog, SelectionsSearchAndTexts) {
  kittest::Company co(kFixture);
  // The steps run in order, so the code-to edit must hold "12" before its search button is
  // pressed; the search then replaces it with 120 and fills the title.
  auto d = kittest::Dialog("glslipdetail", co,
                           {kittest::Select(IDC_SLIP_TYPES, {}), kittest::Set(IDC_SLIP_PATTERN, "a*"), kittest::Check(IDC_EXCLUDE_SLIP_PATTERN, true),
                            kittest::Press(IDC_LISTED), kittest::Set(IDC_CODE_TO, "12"), kittest::Press(IDC_SEARCH_CODE_TO),
                            kittest::Set(IDC_SPECIAL1, "m?"), kittest::Set(IDC_DATE_FROM, "1/3/1995"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = Ini(co);
  // Each key is looked for with the line end before and after it, so only a whole line matches:
  // "BasKod=" is found only when its value is empty. The section line at the top gives even the
  // first key a line end before it.
  for (const char* key : {"Fis0=0", "Fis1=0", "Fis2=0", "Fis3=0", "Fis4=0", "Fis5=1", "FisOzelKodu=A*", "FisHaric=1",
                          "Hareketsiz=0", "BitKod=120", "BitUnvan=ALICILAR", "BasKod=", "BasUnvan=", "OzelKod1=M?",
                          "BasTarih=1/3/1995"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\r\n"), std::string::npos) << key << "\n" << ini;
  // Runs the report on the settings the dialog has just stored. The excluded pattern alone would
  // still leave S6, S2, S3 and S7, so the empty listing shows that the cleared type flags are
  // applied. Each slip that fails still returns 1, so the run ends normally with no sections.
  auto r = kittest::Run("glslipdetail", co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(kittest::Sections(r).empty());
}
