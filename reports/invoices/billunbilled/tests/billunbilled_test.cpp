// billunbilled through the real report host on a small company.
//
// The fixture (fixtures/notes.json): accounts 1 "100" Ankara Ltd (special
// code 1 "A"), 2 "110" Bolu A.Ş. ("B"), 3 "120" Çorum Cam ("A");
// warehouses 1 "Depo A" and 2 "Depo B". Slips (all delivery notes or stock
// slips unless said otherwise), in the order of SFIS key 2:
//   id  date      type  no          account  wh   total
//    4   1/3/1994  5    14          120      2    40: no lines, expense 40
//    5   1/3/1994 12    15          100      1    a loss slip: never listed
//    2   2/3/1994  0    12          110      1    69: 10 x 5 at VAT 18, expense 10
//                                                 at an expense VAT of 18
//    3   2/3/1994  5    13          110      0    billed: not listed
//    1   2/3/1994  7    11          100      1    100: 4 x 25
//    6   5/3/1994  1    16          120      1    118: retail 1 x 118 at VAT 18
//    7   5/3/1994  3    17          100      2    94.4: 2 x 50 at VAT 18 less 10 %,
//                                                 special code "K1", slip
//                                                 discount 10: 90 - 10 + 14.4
//    8   6/3/1994  8    18          110      60   20: 1 x 20
//    9   6/3/1994  9    19          100      1    a stock slip type: not listed
//   11   7/3/1994  4    21          none     2    6: 3 x 2
//   10   7/3/1994  6    20          99 (missing) 1  59: retail 1 x 59 at VAT 18
//   12   8/3/1994 -1    22          100      1    no such type: not listed
//   13   5/1/2051  2    4000000000  100      1    7: 1 x 7
// and two invoices, of 1/1/1994 and 3/3/1994, which follow all the others
// in the key and are never listed.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/runchecks.h"
#include "billunbilled_ids.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/notes.json";

using List = std::vector<std::string>;

// The lines of the notes by slip id.
List S(std::initializer_list<int> ids) {
  static const std::map<int, std::string> lines = {
      {4, "Kayit[d:1/3/1994|m:14|t:Alis Irsaliyesi +|t:Çorum Cam|m:40]"},
      {2, "Kayit[d:2/3/1994|m:12|t:Toptan Satis Irsaliyesi -|t:Bolu A.Ş.|m:69]"},
      {1, "Kayit[d:2/3/1994|m:11|t:Toptan Satis Iade Irsaliyesi +|t:Ankara Ltd|m:100]"},
      {6, "Kayit[d:5/3/1994|m:16|t:Perakende Satis Irsaliyesi -|t:Çorum Cam|m:118]"},
      {7, "Kayit[d:5/3/1994|m:17|t:Konsinye Satis Irsaliyesi -|t:Ankara Ltd|m:94.4]"},
      {8, "Kayit[d:6/3/1994|m:18|t:Konsinye Satis Iade Irsaliyesi +|t:Bolu A.Ş.|m:20]"},
      {11, "Kayit[d:7/3/1994|m:21|t:Konsinye Alis Irsaliyesi +|t:|m:6]"},
      {10, "Kayit[d:7/3/1994|m:20|t:Perakende Satis Iade Irsaliyesi +|t:|m:59]"},
      {13, "Kayit[d:5/1/2051|m:4000000000|t:Alis Iade Irsaliyesi -|t:Ankara Ltd|m:7]"},
  };
  List out;
  for (int id : ids) out.push_back(lines.at(id));
  return out;
}

}  // namespace

TEST(Billunbilled, TheNotesNotYetInvoiced) {
  struct Case {
    const char* what;
    const char* ini;
    List sections;
    const char* footer;
  } cases[] = {
      {"no INI file: every note by date and type, none billed, no stock slip and no invoice", nullptr,
       S({4, 2, 1, 6, 7, 8, 11, 10, 13}), "[m:513.4|i:1]"},
      {"every warehouse but the central one: a number of 50 or more is not selected", "Ambar0=0\n",
       S({4, 2, 1, 6, 7, 11, 10, 13}), "[m:493.4|i:1]"},
      {"warehouse 1 not selected either", "Ambar0=0\nAmbar1=0\n", S({4, 7, 11}), "[m:140.4|i:1]"},
      {"the central warehouse selects them all", "Ambar0=1\nAmbar1=0\nAmbar2=0\n",
       S({4, 2, 1, 6, 7, 8, 11, 10, 13}), "[m:513.4|i:1]"},
      {"the slip's special code", "FisOzelKod=k*\n", S({7}), "[m:94.4|i:1]"},
      {"the slip's special code excluded", "FisOzelKod=k*\nFisOzelHaric=1\n", S({4, 2, 1, 6, 8, 11, 10, 13}),
       "[m:419|i:1]"},
      {"an account code range: notes without an account fail it", "BasKod=110\n", S({4, 2, 6, 8}),
       "[m:247|i:1]"},
      {"outside the code range: notes without an account pass", "BasKod=110\nBitKod=110\nKodHaric=1\n",
       S({4, 1, 6, 7, 11, 10, 13}), "[m:424.4|i:1]"},
      {"a title range; the code bounds are ignored", "KodaGore=0\nBasUnvan=b\nBitUnvan=bz\nBasKod=999\n",
       S({2, 8}), "[m:89|i:1]"},
      {"the account's special code 1", "OzelKod1=a\n", S({4, 1, 6, 7, 13}), "[m:359.4|i:1]"},
      {"the account's special code 1 excluded", "OzelKod1=a\nOzel1Haric=1\n", S({2, 8, 11, 10}),
       "[m:154|i:1]"},
  };
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ini) co.Ini("billunbilled", std::string("[Parametre]\n") + c.ini);
    auto r = kittest::Run("billunbilled", co);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), List{"[t:Deneme A.Ş.|d:5/3/1995]"});
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{c.footer});
  }
}

TEST(Billunbilled, TheRunningTotalCountsOnlyWhatWasPrinted) {
  kittest::Company co(kFixture);
  const List all = S({4, 2, 1, 6, 7, 8, 11, 10, 13});
  kittest::ExpectRefusals(kittest::RunsOf("billunbilled", co),
                          {
                              {1, kittest::CallsUpTo(0), kittest::SentUpTo(all, 0), "[m:0|i:1]"},
                              {3, kittest::CallsUpTo(2), kittest::SentUpTo(all, 2), "[m:109|i:1]"},
                          });
}

// A note of 400 lines of 1 x 1 at VAT 10 with a slip discount of 10 %:
// 400 - 40 + 36 = 396, every line counted; then 59 notes of 2. Each page's
// footer carries the sum of the totals printed up to its end.
TEST(Billunbilled, LongNotesAndTotalsOverThePages) {
  nlohmann::json f;
  f["SFIS"].push_back({{"id", 1}, {"slipType", 0}, {"slipNo", 1}, {"date", "1/1/1995"},
                       {"discountIsPercent", {1, 0, 0}}, {"discount", {"10", "0", "0"}}});
  for (int i = 0; i < 400; ++i)
    f["SHAR"].push_back({{"slipId", 1}, {"quantity", "1"}, {"unitPrice", "1"}, {"vatRate", "10"}});
  for (int id = 2; id <= 60; ++id) {
    f["SFIS"].push_back({{"id", id}, {"slipType", 5}, {"slipNo", id}, {"date", "2/1/1995"}});
    f["SHAR"].push_back({{"slipId", id}, {"quantity", "1"}, {"unitPrice", "2"}});
  }
  kittest::Company co(f.dump());
  auto r = kittest::Run("billunbilled", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  List sections = kittest::Sections(r);
  ASSERT_EQ(sections.size(), 60u);
  EXPECT_EQ(sections[0], "Kayit[d:1/1/1995|m:1|t:Toptan Satis Irsaliyesi -|t:|m:396]");
  EXPECT_EQ(sections[1], "Kayit[d:2/1/1995|m:2|t:Alis Irsaliyesi +|t:|m:2]");
  List expected;
  int printed = 0;
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j["export"] == "OUTPUTSECTION") printed += int(j["sections"].size());
    if (j["export"] == "OUTPUTFOOTER")
      expected.push_back("[m:" + std::to_string(printed ? 396 + 2 * (printed - 1) : 0) + "|i:" +
                         std::to_string(expected.size() + 1) + "]");
  }
  ASSERT_GE(expected.size(), 2u);
  EXPECT_EQ(expected.back(), "[m:514|i:" + std::to_string(expected.size()) + "]");
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), expected);
}

TEST(Billunbilled, SpreadsheetRows) {
  kittest::Company co(kFixture);
  co.Ini("billunbilled", "[Parametre]\nBasKod=100\nBitKod=100\n");
  kittest::Options o;
  o.sheet = true;
  // Each row ends with an empty sixth cell.
  const List all = {
      "İrsaliye Tarih\tFiş No\tFiştür\tCari Ünvan\tToplam\t",
      "=DATE(1994,3,2)\t11\tToptan Satis Iade Irsaliyesi +\tAnkara Ltd\t100\t",
      "=DATE(1994,3,5)\t17\tKonsinye Satis Irsaliyesi -\tAnkara Ltd\t94.4\t",
      "=DATE(2051,1,5)\t4000000000\tAlis Iade Irsaliyesi -\tAnkara Ltd\t7\t",
  };
  auto r = kittest::Run("billunbilled", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), all);
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{5});
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{1});

  o.refuse = 3;
  r = kittest::Run("billunbilled", co, o);
  EXPECT_EQ(kittest::Rows(r), (List{all[0], all[1]}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}

TEST(Billunbilled, AnEmptyCompanyAndMissingFiles) {
  kittest::Company blank;
  auto r = kittest::ExpectNothingListed("billunbilled", blank, 1);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), List{"[m:0|i:1]"});

  kittest::ExpectEachFileNeeded("billunbilled", {"CKRT", "SFIS", "SHAR"});
}

// The dialog, driven as a user would.
namespace {

// Every key of the table as OK writes it after a first run.
std::string TableKeys(const char* eol) {
  std::string s;
  s += kittest::CardRangeLines(eol) + kittest::IniLines({"FisOzelKod=", "FisOzelHaric=0"}, eol);
  return s;
}

}  // namespace

TEST(BillunbilledDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("billunbilled", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  struct Row {
    int id;
    const char* line;
  } rows[] = {
      {1004, "1004\tautoradio\t&Koda Göre\t&Koda Göre\t1\tenabled"},
      {1005, "1005\tautoradio\t&Ünvana Göre\t&Ünvana Göre\t0\tenabled"},
      {1007, "1007\tedit\t\t\tlimit=14\tenabled"},
      {1014, "1014\tbutton\t?\t?\t\tenabled"},
      {1015, "1015\tbutton\t?\t?\t\tenabled"},
      {1009, "1009\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      {1002, "1002\tedit\t\t\tlimit=39\tdisabled"},
      {1016, "1016\tbutton\t?\t?\t\tdisabled"},
      {1017, "1017\tbutton\t?\t?\t\tdisabled"},
      {1010, "1010\tautocheckbox\tHariç\tHariç\t0\tdisabled"},
      {1003, "1003\tedit\t\t\tlimit=9\tenabled"},
      {1019, "1019\tedit\t\t\tlimit=9\tenabled"},
      {1020, "1020\tautocheckbox\tHariç\tHariç\t0\tenabled"},
      // No warehouse key: every warehouse selected.
      {1018, "1018\tlistbox\t\tMerkez Ambar;Depo A;Depo B\t0,1,2\tenabled"},
  };
  for (const Row& r : rows) EXPECT_EQ(kittest::ShownLine(d.shown, r.id), r.line);
  EXPECT_EQ(kittest::IniText(co, "billunbilled"),
            "[Parametre]\r\nAmbar0=1\r\nAmbar1=1\r\nAmbar2=1\r\n" + TableKeys("\r\n"));
}

// Warehouses numbered 1, 5 and 7 (and 60, beyond the flags) with keys for
// the numbers 0 and 5, a removed warehouse 3 and a key added by hand.
TEST(BillunbilledDialog, WarehousesAreShownAndStoredByNumber) {
  const std::string samb =
      R"({"SAMB": [{"id": 1, "name": "Bir"}, {"id": 5, "name": "Beş"}, {"id": 7, "name": "Yedi"},
                   {"id": 60, "name": "Uzak"}]})";
  const std::string stored = "[Parametre]\nAmbar0=0\nAmbar5=0\nAmbar3=1\nElle=5\n";
  struct Case {
    const char* what;
    std::vector<host::DialogAction> actions;
    List present;
  } cases[] = {
      {"kept as they were, those without a key selected", {kittest::Press(1)},
       {"Ambar0=0", "Ambar1=1", "Ambar5=0", "Ambar7=1"}},
      {"a new selection", {kittest::Select(IDC_WAREHOUSES, {0, 2}), kittest::Press(1)},
       {"Ambar0=1", "Ambar1=0", "Ambar5=1", "Ambar7=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Company co(samb);
    co.Ini("billunbilled", stored);
    std::vector<host::DialogAction> actions = {kittest::Show()};
    actions.insert(actions.end(), c.actions.begin(), c.actions.end());
    auto d = kittest::Dialog("billunbilled", co, actions);
    ASSERT_EQ(d.exitCode, 0) << d.error;
    EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tlistbox\t\tMerkez Ambar;Bir;Beş;Yedi\t1,3\tenabled");
    std::string ini = kittest::IniText(co, "billunbilled");
    for (const std::string& key : c.present) EXPECT_TRUE(kittest::Has(ini, key + "\n")) << key << "\n" << ini;
    // The section is written over, not erased; warehouse 60 has no key.
    for (const char* kept : {"Ambar3=1\n", "Elle=5\n"}) EXPECT_TRUE(kittest::Has(ini, kept)) << kept << "\n" << ini;
    EXPECT_FALSE(kittest::Has(ini, "Ambar60")) << ini;
  }
}

TEST(BillunbilledDialog, WithoutTheWarehouseFileNoWarehouseKeyIsWritten) {
  kittest::Company co(kFixture);
  co.Remove("SAMB");
  co.Ini("billunbilled", "[Parametre]\nAmbar1=0\n");
  auto d = kittest::Dialog("billunbilled", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1018), "1018\tlistbox\t\t\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1001), "1001\tedit\t\t\tlimit=39\tdisabled");
  EXPECT_EQ(kittest::IniText(co, "billunbilled"), "[Parametre]\nAmbar1=0\n" + TableKeys("\n"));
}

TEST(BillunbilledDialog, TypedTextsAreStoredInCapitals) {
  kittest::Company co(kFixture);
  auto d = kittest::Dialog("billunbilled", co,
                           {kittest::Set(IDC_RANGE_CODE_FROM, "abc"), kittest::Set(IDC_SLIP_CODE, "k*"), kittest::Check(IDC_EXCLUDE_SLIP_CODE, true),
                            kittest::Set(IDC_RANGE_SPECIAL1, "a?"), kittest::Check(IDC_RANGE_EXCLUDE_SPECIAL1, true), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_TO, "çorum"), kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  // Title order: the code row is disabled, the title row enabled.
  EXPECT_EQ(kittest::ShownLine(d.shown, 1007), "1007\tedit\t\tabc\tlimit=14\tdisabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1017), "1017\tbutton\t?\t?\t\tenabled");
  std::string ini = kittest::IniText(co, "billunbilled");
  EXPECT_EQ(kittest::MissingLines(ini, {"BasKod=ABC", "BitUnvan=ÇORUM", "FisOzelKod=K*", "FisOzelHaric=1",
                                        "OzelKod1=A?", "Ozel1Haric=1", "KodaGore=0"}),
            List{})
      << ini;
}

TEST(BillunbilledDialog, SearchesFillTheirRowAndCancelWritesNothing) {
  kittest::Company co(kFixture);
  // The "?" beside the code-to edit searches by code, the one beside the
  // title-from edit by title; each fills the code and the title of its row.
  auto d = kittest::Dialog("billunbilled", co,
                           {kittest::Set(IDC_RANGE_CODE_TO, "11"), kittest::Press(IDC_SEARCH_CODE_TO), kittest::Press(IDC_RANGE_BY_TITLE),
                            kittest::Set(IDC_RANGE_TITLE_FROM, "ç"), kittest::Press(IDC_SEARCH_TITLE_FROM), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = kittest::IniText(co, "billunbilled");
  EXPECT_EQ(kittest::MissingLines(ini, {"BitKod=110", "BitUnvan=BOLU A.Ş.", "BasKod=120", "BasUnvan=ÇORUM CAM"}),
            List{})
      << ini;

  co.Ini("billunbilled", "[Parametre]\nBasKod=100\n");
  d = kittest::Dialog("billunbilled", co,
                      {kittest::Set(IDC_RANGE_CODE_FROM, "999"), kittest::Select(IDC_WAREHOUSES, {0}), kittest::Press(2)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::IniText(co, "billunbilled"), "[Parametre]\nBasKod=100\n");
}
