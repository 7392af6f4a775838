// gltrial through the real report host on a small company: the blank chart
// with 102.01 and 102.02 (special codes B1, B2) below 102 Bankalar, and
// 120.01 with 120.01.001 (M1) below 120 Alıcılar. Journal lines:
//   102.01  debit 100 (slip 1, Tahsil, A1, 1/3)  credit 40 (slip 2, Mahsup, B1, 10/3)
//   102.02  debit 10 (slip 2)                    credit 30 (slip 1)
//   120     debit 50 (slip 3, Açılış, A2, 2/1)
//   120.01  debit 5 and credit 5 (slip 2)
//   120.01.001 credit 20 (slip 4, Tediye, no code, 31/3)
//   100     debit 7 (15/3, its slip 99 is not there), credit 3 (slip 4)
// Stored totals of ACCTCHART: 100 1000/200, 102 debit 1, 102.01 100/40,
// 102.02 10/30, 600 credit 500.
#include <gtest/gtest.h>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "gltrial_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/trial.json";

using Lines = std::vector<std::string>;

kittest::Result RunWith(const kittest::Company& co, const std::string& ini, kittest::Options o = {}) {
  return kittest::RunParametre("gltrial", co, ini, o);
}

// The lines of the fixture in a window that holds every journal line.
const Lines kAllLines = {
    "Kayıt[t:100|t:Kasa|m:7|m:3|m:4|m:0]",
    "Kayıt[t:102|t:Bankalar|m:110|m:70|m:60|m:20]",
    "KKayıt[t:102.01|t:Ziraat Bankası|m:100|m:40|m:60|m:0]",
    "KKayıt[t:102.02|t:İş Bankası|m:10|m:30|m:0|m:20]",
    "Kayıt[t:120|t:Alıcılar|m:55|m:25|m:50|m:20]",
    "KKayıt[t:120.01|t:Ahmet Yılmaz|m:5|m:25|m:0|m:20]",
    "KKayıt[t:120.01.001|t:Ahmet Şube|m:0|m:20|m:0|m:20]",
};
const char kAllLinesFooter[] = "[i:1|m:172|m:98|m:114|m:40]";

}  // namespace

// Which accounts are listed with which sums, from which source, and the
// footer totals of the main accounts.
TEST(Gltrial, SumsBalancesSourcesAndFilters) {
  const std::vector<kittest::Listing> cases = {
      {"defaults: the stored totals; accounts without any are left out", "",
       {"Kayıt[t:100|t:Kasa|m:1000|m:200|m:800|m:0]", "Kayıt[t:102|t:Bankalar|m:111|m:70|m:61|m:20]",
        "KKayıt[t:102.01|t:Ziraat Bankası|m:100|m:40|m:60|m:0]", "KKayıt[t:102.02|t:İş Bankası|m:10|m:30|m:0|m:20]",
        "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:500|m:0|m:500]"},
       "[i:1|m:1111|m:770|m:861|m:520]"},
      {"an end date: the journal lines; a line without its slip counts as type 0; equal own sides add "
       "nothing to either balance",
       "BitTarih=1/4/1995\n", kAllLines, kAllLinesFooter},
      {"one balance of the totals", "BitTarih=1/4/1995\nBakiyeTur=0\n",
       {"Kayıt[t:100|t:Kasa|m:7|m:3|m:4|m:0]", "Kayıt[t:102|t:Bankalar|m:110|m:70|m:40|m:0]",
        "KKayıt[t:102.01|t:Ziraat Bankası|m:100|m:40|m:60|m:0]", "KKayıt[t:102.02|t:İş Bankası|m:10|m:30|m:0|m:20]",
        "Kayıt[t:120|t:Alıcılar|m:55|m:25|m:30|m:0]", "KKayıt[t:120.01|t:Ahmet Yılmaz|m:5|m:25|m:0|m:20]",
        "KKayıt[t:120.01.001|t:Ahmet Şube|m:0|m:20|m:0|m:20]"},
       "[i:1|m:172|m:98|m:74|m:0]"},
      {"the end date is not in the window", "BitTarih=31/3/1995\n",
       {"Kayıt[t:100|t:Kasa|m:7|m:0|m:7|m:0]", "Kayıt[t:102|t:Bankalar|m:110|m:70|m:60|m:20]",
        "KKayıt[t:102.01|t:Ziraat Bankası|m:100|m:40|m:60|m:0]", "KKayıt[t:102.02|t:İş Bankası|m:10|m:30|m:0|m:20]",
        "Kayıt[t:120|t:Alıcılar|m:55|m:5|m:50|m:0]", "KKayıt[t:120.01|t:Ahmet Yılmaz|m:5|m:5|m:0|m:0]"},
       "[i:1|m:172|m:75|m:117|m:20]"},
      {"outside the window: before it, then from the end date on",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n",
       {"Kayıt[t:100|t:Kasa|m:0|m:3|m:0|m:3]", "Kayıt[t:120|t:Alıcılar|m:50|m:20|m:50|m:20]",
        "KKayıt[t:120.01|t:Ahmet Yılmaz|m:0|m:20|m:0|m:20]", "KKayıt[t:120.01.001|t:Ahmet Şube|m:0|m:20|m:0|m:20]"},
       "[i:1|m:50|m:23|m:50|m:23]"},
      {"a slip pattern: the lines of slips whose code passes", "FisOzelKodu=a*\n",
       {"Kayıt[t:102|t:Bankalar|m:100|m:30|m:100|m:30]", "KKayıt[t:102.01|t:Ziraat Bankası|m:100|m:0|m:100|m:0]",
        "KKayıt[t:102.02|t:İş Bankası|m:0|m:30|m:0|m:30]", "Kayıt[t:120|t:Alıcılar|m:50|m:0|m:50|m:0]"},
       "[i:1|m:150|m:30|m:150|m:30]"},
      {"one slip type not ticked: the lines of the others, the slipless line with type 0 too", "Fis0=0\n",
       {"Kayıt[t:100|t:Kasa|m:0|m:3|m:0|m:3]", "Kayıt[t:102|t:Bankalar|m:110|m:70|m:60|m:20]",
        "KKayıt[t:102.01|t:Ziraat Bankası|m:100|m:40|m:60|m:0]", "KKayıt[t:102.02|t:İş Bankası|m:10|m:30|m:0|m:20]",
        "Kayıt[t:120|t:Alıcılar|m:5|m:25|m:0|m:20]", "KKayıt[t:120.01|t:Ahmet Yılmaz|m:5|m:25|m:0|m:20]",
        "KKayıt[t:120.01.001|t:Ahmet Şube|m:0|m:20|m:0|m:20]"},
       "[i:1|m:115|m:98|m:60|m:43]"},
      {"even the sixth slip flag, which no slip type has, takes the lines", "Fis5=0\n", kAllLines,
       kAllLinesFooter},
      {"a level not ticked: not listed, still counted in its parent", "BitTarih=1/4/1995\nSeviye1=0\n",
       {kAllLines[0], kAllLines[1], kAllLines[4], kAllLines[6]}, kAllLinesFooter},
      // Each account's own lines are summed once, for the first account
      // above it that is listed; an account listed without its parent
      // sums its own subtree.
      {"no main account ticked: each sub-account over its own subtree; nothing in the footer",
       "BitTarih=1/4/1995\nSeviye0=0\n", {kAllLines[2], kAllLines[3], kAllLines[5], kAllLines[6]},
       "[i:1|m:0|m:0|m:0|m:0]"},
      {"a slip pattern over nested accounts, the middle level not ticked", "FisOzelKodu=a*\nSeviye1=0\n",
       {"Kayıt[t:102|t:Bankalar|m:100|m:30|m:100|m:30]", "Kayıt[t:120|t:Alıcılar|m:50|m:0|m:50|m:0]"},
       "[i:1|m:150|m:30|m:150|m:30]"},
      {"a special code excluded", "BitTarih=1/4/1995\nOzelKod1=b*\nOzel1Haric=1\n",
       {kAllLines[0], kAllLines[1], kAllLines[4], kAllLines[5], kAllLines[6]}, kAllLinesFooter},
      {"a code range of full codes", "BitTarih=1/4/1995\nBasKod=102\nBitKod=120.01\n",
       {kAllLines[1], kAllLines[2], kAllLines[3], kAllLines[4], kAllLines[5]}, "[i:1|m:165|m:95|m:110|m:40]"},
      // A lower bound inside a main account starts inside its subtree; only
      // main accounts feed the footer.
      {"a lower bound below a main account", "BitTarih=1/4/1995\nBasKod=120.01\n", {kAllLines[5], kAllLines[6]},
       "[i:1|m:0|m:0|m:0|m:0]"},
      // Above the range lies 120.01.001, inside main account 120.
      {"the code range excluded", "BitTarih=1/4/1995\nBasKod=102\nBitKod=120.01\nKodHaric=1\n",
       {kAllLines[0], "KKayıt[t:120.01.001|t:Ahmet Şube|m:0|m:20|m:0|m:20]"}, "[i:1|m:7|m:3|m:4|m:0]"},
      {"accounts without movement listed", "BasKod=120\nBitKod=120.99\nHareketsiz=0\n",
       {"Kayıt[t:120|t:Alıcılar|m:0|m:0|m:0|m:0]", "KKayıt[t:120.01|t:Ahmet Yılmaz|m:0|m:0|m:0|m:0]",
        "KKayıt[t:120.01.001|t:Ahmet Şube|m:0|m:0|m:0|m:0]"},
       "[i:1|m:0|m:0|m:0|m:0]"},
  };
  kittest::Company co(kFixture);
  kittest::ExpectListings([&](const std::string& ini) { return RunWith(co, ini); }, cases);
}

// A refused section ends the report; a refused main account adds nothing
// to the footer, and a sub-account never does.
TEST(Gltrial, Refusals) {
  kittest::Company co(kFixture);
  kittest::ExpectRefusals([&](const kittest::Options& o) { return RunWith(co, "", o); }, {
      {1, {0}, {}, "[i:1|m:0|m:0|m:0|m:0]", 1},
      {2, {1, 0}, {}, "[i:1|m:1000|m:200|m:800|m:0]", 2},
      {3, {1, 1, 0}, {}, "[i:1|m:1111|m:270|m:861|m:20]", 3},
  });
}

TEST(Gltrial, AnEmptyCompany) {
  kittest::Company blank;
  auto r = kittest::Run("gltrial", blank);
  kittest::ExpectEmptyPages(r, "[t:Deneme A.Ş.|d:5/3/1995]", "[i:1|m:0|m:0|m:0|m:0]");
  kittest::Options o;
  o.sheet = true;
  r = kittest::Run("gltrial", blank, o);
  EXPECT_TRUE(kittest::Rows(r).empty());
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});
}

// No title row; code, name and the two totals per account.
TEST(Gltrial, SpreadsheetRows) {
  kittest::Company co(kFixture);
  kittest::Options o;
  o.sheet = true;
  auto r = RunWith(co, "", o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), (Lines{"100\tKasa\t1000\t200", "102\tBankalar\t111\t70",
                                     "102.01\tZiraat Bankası\t100\t40", "102.02\tİş Bankası\t10\t30",
                                     "600\tYurtiçi Satışlar\t0\t500"}));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{4});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  kittest::ExpectSheetRefusals([&](const kittest::Options& so) { return RunWith(co, "", so); }, {{2, 1}});
}

TEST(GltrialDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("gltrial", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  kittest::ExpectShownLines(d.shown, {
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1001, "1001\tedit\t\t\tlimit=39\tenabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1013, "1013\tedit\t\t\tlimit=20\tenabled"},
      {1025, "1025\tedit\t\t\tlimit=10\tenabled"},
      {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t1\tenabled"},
      {1024, "1024\tautoradio\tÇift\tÇift\t1\tenabled"},
      {1027, "1027\tautoradio\tTek\tTek\t0\tenabled"},
      {1015, "1015\tlistbox\t\tAçılış;Tahsil;Tediye;Mahsup;Kapanış\t0,1,2,3,4\tenabled"},
      {1023, "1023\tlistbox\t\tAna Hesap;Muavin Hesap;Alt Hesap;Diğerleri\t0,1,2,3\tenabled"},
  });
  // Seviye4 is read by the report and never written.
  EXPECT_EQ(kittest::IniText(co, "gltrial"),
            "[Parametre]\r\nHareketsiz=1\r\nBasKod=\r\nBitKod=\r\nKodHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\n"
            "Ozel1Haric=0\r\nOzel2Haric=0\r\nBasUnvan=\r\nBitUnvan=\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=0\r\n"
            "FisOzelKodu=\r\nFisHaric=0\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n"
            "BakiyeTur=1\r\nSeviye0=1\r\nSeviye1=1\r\nSeviye2=1\r\nSeviye3=1\r\n");
}

// A title stands beside its code only when the code is set; the lists as
// flags; the balance radios; the "?" search fills its row; every text goes
// into capitals, the titles and the slip pattern included.
TEST(GltrialDialog, SelectionsSearchAndTexts) {
  kittest::Company co(kFixture);
  co.Ini("gltrial", "[Parametre]\nBasUnvan=Eski\nBitKod=120\nBitUnvan=Alıcılar\nSeviye4=0\n");
  auto d = kittest::Dialog("gltrial", co,
                           {kittest::Show(), kittest::Set(IDC_CODE_FROM, "10"), kittest::Press(IDC_SEARCH_CODE_FROM),
                            kittest::Select(IDC_LEVELS, {0, 2}), kittest::Select(IDC_SLIP_TYPES, {1, 3}), kittest::Press(IDC_SINGLE_COLUMN),
                            kittest::Press(IDC_LISTED), kittest::Set(IDC_SPECIAL1, "b*"), kittest::Set(IDC_SLIP_PATTERN, "a?"),
                            kittest::Check(IDC_EXCLUDE_SLIP_PATTERN, true), kittest::Set(IDC_DATE_TO, "31/12/1995"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t\tlimit=39\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1002), "1002\tedit\t\tALICILAR\tlimit=39\tenabled");
  std::string ini = kittest::IniText(co, "gltrial");
  std::erase(ini, '\r');
  for (const char* key : {"BasKod=100", "BasUnvan=KASA", "BitKod=120", "BitUnvan=ALICILAR", "Seviye0=1", "Seviye1=0",
                          "Seviye2=1", "Seviye3=0", "Seviye4=0", "Fis0=0", "Fis1=1", "Fis2=0", "Fis3=1", "Fis4=0",
                          "Fis5=1", "BakiyeTur=0", "Hareketsiz=0", "OzelKod1=B*", "FisOzelKodu=A?", "FisHaric=1",
                          "BitTarih=31/12/1995"})
    EXPECT_NE(ini.find(std::string("\n") + key + "\n"), std::string::npos) << key << "\n" << ini;
}

// Every box and radio shows its stored key and OK writes it back
// unchanged, "FisHaric" too: the balance radios 1024 and 1027 lie around
// the pattern's box 1026 and its edit 1025.
TEST(GltrialDialog, EveryFlagRoundTrips) {
  const std::string ini =
      "[Parametre]\r\nHareketsiz=0\r\nBasKod=\r\nBitKod=\r\nKodHaric=1\r\nOzelKod1=\r\nOzelKod2=\r\n"
      "Ozel1Haric=1\r\nOzel2Haric=1\r\nBasUnvan=\r\nBitUnvan=\r\nBasTarih=\r\nBitTarih=\r\nTarihHaric=1\r\n"
      "FisOzelKodu=A*\r\nFisHaric=1\r\nFis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\n"
      "BakiyeTur=0\r\nSeviye0=1\r\nSeviye1=1\r\nSeviye2=1\r\nSeviye3=1\r\n";
  for (const char* balance : {"BakiyeTur=0", "BakiyeTur=1"}) {
    SCOPED_TRACE(balance);
    std::string stored = ini;
    stored.replace(stored.find("BakiyeTur=0"), 11, balance);
    kittest::Company co(kFixture);
    co.Ini("gltrial", stored);
    auto d = kittest::Dialog("gltrial", co, {kittest::Show(), kittest::Press(1)});
    ASSERT_EQ(d.exitCode, 0) << d.error;
    const bool single = balance[10] == '0';
    const std::string cift = std::string("1024\tautoradio\tÇift\tÇift\t") + (single ? "0" : "1") + "\tenabled";
    const std::string tek = std::string("1027\tautoradio\tTek\tTek\t") + (single ? "1" : "0") + "\tenabled";
    kittest::ExpectShownLines(d.shown, {
        {1009, "1009\tautocheckbox\tHariç\tHariç\t1\tenabled"},
        {1011, "1011\tautocheckbox\tHariç\tHariç\t1\tenabled"},
        {1012, "1012\tautocheckbox\tHariç\tHariç\t1\tenabled"},
        {1016, "1016\tautocheckbox\tHariç\tHariç\t1\tenabled"},
        {1025, "1025\tedit\t\tA*\tlimit=10\tenabled"},
        {1026, "1026\tautocheckbox\tHariç\tHariç\t1\tenabled"},
        {1021, "1021\tautoradio\tListelenmesin\tListelenmesin\t0\tenabled"},
        {1022, "1022\tautoradio\tListelensin\tListelensin\t1\tenabled"},
        {1024, cift.c_str()},
        {1027, tek.c_str()},
    });
    EXPECT_EQ(kittest::IniText(co, "gltrial"), stored);
  }
}
