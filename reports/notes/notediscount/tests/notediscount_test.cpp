// notediscount through the real report host: the rediscount of single
// instruments, and the selection and totals over a small company.
#include <gtest/gtest.h>

#include <map>

#include "kittest/blankruns.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "kittest/sheetruns.h"
#include "suite/cp1254.h"
#include "notediscount_ids.h"

namespace {

// The texts in Line and the footer totals further down restate the amounts, due dates and types of
// this JSON, so a change to the fixture has to be carried over to them.
const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/discount.json";

// The module's INI file as UTF-8 text.
std::string Ini(const kittest::Company& co) { return suite::Cp1254ToUtf8(kittest::IniBytes(co, "notediscount")); }

// With the rate 3 and today 5/3/1995, every instrument of the fixture has
// a present value without a fraction.
std::string Line(int no) {
  // Number 5 is due 27 days after 5/3/1995, so its divisor is 1 + 3 x 27 / 3000 = 1.027; 2054 /
  // 1.027 = 2000 leaves a rediscount of 54. Number 4 was due on 1/3, before today, so its days
  // count as 0 and the full 50 stays.
  static const std::map<int, std::string> lines = {
      {1, "Kayit[m:1|t:Müşteri Çekleri |d:4/4/1995|m:1030|m:30|m:1000]"},     // 30 days
      {2, "Kayit[m:2|t:Müşteri Çekleri |d:31/3/1995|m:1026|m:26|m:1000]"},    // 26 days
      {3, "Kayit[m:3|t:Kendi Çeklerimiz |d:20/3/1995|m:1015|m:15|m:1000]"},   // 15 days
      {4, "Kayit[m:4|t:Müşteri Senetleri |d:1/3/1995|m:50|m:0|m:50]"},        // overdue
      {5, "Kayit[m:5|t:Kendi Senetlerimiz |d:1/4/1995|m:2054|m:54|m:2000]"},  // 27 days
  };
  // at() throws for a number that is not in the table, so a mistyped number in a case fails the
  // test instead of comparing against an empty text.
  return lines.at(no);
}

// Lines({2, 1}) stands for the texts of Line(2) and Line(1), in that order.
const kittest::PicksOf Lines{Line};

}  // namespace

// The present value and the rediscount of one instrument: amount / (1 +
// rate x days / 3000), days from today to the due date.
TEST(Notediscount, PresentValueOfOneInstrument) {
  // At the rate 30 each day adds 30 / 3000 = 0.01 to the divisor, so an amount of 100 plus the
  // number of days has a present value of exactly 100. From 15/11/1995 to 10/2/1996 are 15 + 31 +
  // 31 + 10 = 87 days: 187 / 1.87 = 100. A leap day counted wrongly would turn the 100 into a
  // fraction.
  struct Case {
    const char* what;
    const char* today;
    const char* due;
    const char* amount;
    const char* rate;
    const char* values;  // amount, rediscount, present value
  } cases[] = {
      {"30 days at 3 percent", "5/3/1995", "4/4/1995", "1030", "3", "m:1030|m:30|m:1000"},
      {"due today: no days", "5/3/1995", "5/3/1995", "500", "3", "m:500|m:0|m:500"},
      {"overdue: no days", "5/3/1995", "1/2/1995", "200", "3", "m:200|m:0|m:200"},
      {"no rate", "5/3/1995", "4/4/1995", "1030", "", "m:1030|m:0|m:1030"},
      {"a rate of 0", "5/3/1995", "4/4/1995", "1030", "0", "m:1030|m:0|m:1030"},
      {"an amount of 0", "5/3/1995", "4/4/1995", "0", "3", "m:0|m:0|m:0"},
      {"87 days over the turn of the year", "15/11/1995", "10/2/1996", "187", "30", "m:187|m:87|m:100"},
      {"55 days over the February of a leap year", "15/1/1996", "10/3/1996", "155", "30", "m:155|m:55|m:100"},
      {"2000 is a leap year", "15/2/2000", "15/3/2000", "129", "30", "m:129|m:29|m:100"},
      {"2100 is not", "15/2/2100", "15/3/2100", "128", "30", "m:128|m:28|m:100"},
      {"no rounding to cents: 100 / 1.001", "5/3/1995", "6/3/1995", "100", "3", "m:100|m:0.0999000999000999|m:99.9000999000999001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A company with one cheque and no slip or account. Its portfolio number 7 and type 0 come
    // back in the expected section as "m:7" and "Müşteri Çekleri".
    kittest::Company co(std::string(R"({"CSHA": [{"noteType": 0, "portfolioNo": 7, "dueDate": ")") + c.due +
                        R"(", "amount": ")" + c.amount + R"("}]})");
    // The end of the range has to lie after the latest due date of the table, 15/3/2100, or that
    // cheque would not be listed. An empty rate is written as "Reeskont=" with nothing behind it.
    co.Ini("notediscount", std::string("[Parametre]\nReeskont=") + c.rate + "\nBitTarih=1/1/2200\n");
    kittest::Options o;
    // The days are counted from this date, so the leap year cases set their own.
    o.today = c.today;
    auto r = kittest::Run("notediscount", co, o);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // The whole list is compared, so a second section fails the case as much as a wrong amount
    // does.
    EXPECT_EQ(kittest::Sections(r),
              std::vector<std::string>{std::string("Kayit[m:7|t:Müşteri Çekleri |d:") + c.due + "|" + c.values + "]"});
  }
}

// Which instruments each parameter set takes, and the three footer totals:
// amounts, rediscounts, present values.
TEST(Notediscount, SelectsTheInstrumentsAndTotalsThem) {
  struct Case {
    const char* what;
    const char* ini;
    // The order counts: types follow one another, and within a type the earlier due date comes
    // first. Number 2, due 31/3, therefore stands before number 1, due 4/4.
    std::vector<std::string> lines;
    // The sums of the listed lines. For numbers 3 and 4 they are 1015 + 50 = 1065, 15 + 0 = 15 and
    // 1000 + 50 = 1050. The range and its exclusion share out all five instruments: 1065 + 4110 =
    // 5175, the amount of the default case.
    const char* footer;
  } cases[] = {
      {"defaults: every type and every state", "", Lines({2, 1, 3, 4, 5}), "[i:1|m:5175|m:125|m:5050]"},
      {"the range stops before its last day", "BasTarih=1/3/1995\nBitTarih=31/3/1995\n", Lines({3, 4}),
       "[i:1|m:1065|m:15|m:1050]"},
      {"excluded: before the first day and from the last day on",
       "BasTarih=1/3/1995\nBitTarih=31/3/1995\nTarihHaric=1\n", Lines({2, 1, 5}), "[i:1|m:4110|m:110|m:4000]"},
      {"customer cheques not ticked", "CekSenet0=0\n", Lines({3, 4, 5}), "[i:1|m:3119|m:69|m:3050]"},
      {"a maximum excluded", "MaxTutar=1030\nTutarHaric=1\n", Lines({5}), "[i:1|m:2054|m:54|m:2000]"},
      {"account code range", "BasKod=200\nBitKod=200\n", Lines({3, 5}), "[i:1|m:3069|m:69|m:3000]"},
      {"special code pattern; an instrument without a slip has no account", "OzelKod1=a*\n", Lines({2, 1}),
       "[i:1|m:2056|m:56|m:2000]"},
  };
  // One company serves all cases, so the keys of one case must be gone in the next. If
  // "TarihHaric=1" and its dates stayed, the case without customer cheques would list number 5
  // alone.
  kittest::Company co(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The keys of the case continue the [Parametre] section, so each has to end with its own line
    // break. The rate 3 is the one the texts of Line are worked out for.
    co.Ini("notediscount", std::string("[Parametre]\nReeskont=3\n") + c.ini);
    auto r = kittest::Run("notediscount", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.lines);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
  }
}

TEST(Notediscount, ARefusedInstrumentIsNotInTheTotals) {
  kittest::Company co(kFixture);
  co.Ini("notediscount", "[Parametre]\nReeskont=3\n");
  // Number 2 is accepted and number 1, the next in order, is refused. The footer holds the amounts
  // of number 2 alone; with number 1 counted in, it would read 2056, 56 and 2000.
  kittest::ExpectRefusals(kittest::RunsOf("notediscount", co),
                          {{2, {1, 0}, {Line(2), Line(1) + " refused"}, "[i:1|m:1026|m:26|m:1000]"}});
}

TEST(Notediscount, AnEmptyCompany) {
  kittest::Company blank;
  // Header and footer are sent even when no instrument is listed, the footer with three zero
  // totals.
  auto r = kittest::ExpectNothingListed("notediscount", blank);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:0|m:0]"});
}

// The titles name the cells: after the amount come the present value and
// the rediscount.
TEST(Notediscount, SpreadsheetRows) {
  kittest::Company co(kFixture);
  // Without the two types of notes the three cheques remain, numbers 2, 1 and 3.
  co.Ini("notediscount", "[Parametre]\nReeskont=3\nCekSenet2=0\nCekSenet3=0\n");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::SheetRun("notediscount", co, o, 6);
  // The last two cells stand the other way round than in print: number 2 prints 1026, 26, 1000,
  // but its row has 1026, 1000, 26. The parentheses around the vector keep the commas of its list
  // from splitting the macro argument.
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{
                                  "Portföy No\tÇekSenet Türü\tVade\tTutar\tNet Değer\tFaiz\t",
                                  "2\tMüşteri Çekleri \t=DATE(1995,3,31)\t1026\t1000\t26",
                                  "1\tMüşteri Çekleri \t=DATE(1995,4,4)\t1030\t1000\t30",
                                  "3\tKendi Çeklerimiz \t=DATE(1995,3,20)\t1015\t1000\t15",
                              }));
}

TEST(NotediscountDialog, AFirstRunShowsTheDefaultsAndOkWritesEveryKey) {
  kittest::Company co(kFixture);
  // Show comes before the press of OK, so the snapshot holds the controls as they were opened,
  // without an INI file behind them.
  auto d = kittest::Dialog("notediscount", co, {kittest::Show(), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string& shown = d.shown;
  EXPECT_EQ(kittest::ShownLine(shown, 1010),
            "1010\tlistbox\t\tMüşteri Çekleri ;Kendi Çeklerimiz ;Müşteri Senetleri ;Kendi Senetlerimiz \t0,1,2,3\t"
            "enabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1026), "1026\tedit\t\t\tlimit=19\tenabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1005), "1005\tedit\t\t\tlimit=20\tenabled");
  EXPECT_EQ(kittest::ShownLine(shown, 1009), "");  // no state list
  // The complete file is compared, so the order of the keys and the line ends count too. With
  // nothing changed in the dialog the type flags are written as 1, the exclusions as 0 and the
  // texts empty.
  EXPECT_EQ(Ini(co),
            "[Parametre]\r\nKodaGore=1\r\nBasKod=\r\nBitKod=\r\nBasUnvan=\r\nBitUnvan=\r\nKodHaric=0\r\n"
            "UnvanHaric=0\r\nOzelKod1=\r\nOzelKod2=\r\nOzel1Haric=0\r\nOzel2Haric=0\r\nBasTarih=\r\nBitTarih=\r\n"
            "MinTutar=\r\nMaxTutar=\r\nTutarHaric=0\r\nReeskont=\r\nTarihHaric=0\r\nCekSenet0=1\r\nCekSenet1=1\r\n"
            "CekSenet2=1\r\nCekSenet3=1\r\n");
}

TEST(NotediscountDialog, TheRateAndTheTypeSelection) {
  kittest::Company co(kFixture);
  // Selecting entry 1 replaces the selection of all four types, so the other three flags must be
  // written as 0.
  auto d = kittest::Dialog("notediscount", co,
                          {kittest::Set(IDC_DISCOUNT_RATE, "3,5"), kittest::Select(IDC_NOTE_TYPES, {1}), kittest::Set(IDC_CODE_FROM, "abc"),
                           kittest::Check(IDC_EXCLUDE_DATES, true), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  std::string ini = Ini(co);
  // The rate keeps its decimal comma, while the code typed as "abc" is stored in capitals. The
  // line end added to each key makes the search match the full value, not just its beginning.
  for (const char* key : {"Reeskont=3,5", "CekSenet0=0", "CekSenet1=1", "CekSenet2=0", "CekSenet3=0", "BasKod=ABC",
                          "TarihHaric=1"})
    EXPECT_NE(ini.find(std::string(key) + "\r\n"), std::string::npos) << key << "\n" << ini;
}
