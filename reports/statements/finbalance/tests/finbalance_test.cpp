// finbalance through the real report host on a small ledger.
//
// The fixture (fixtures/ledger.json), journal lines by slip date:
//   100 (through its sub-account 100.01): debit 1000 (slip 1/1/1995),
//       debit 300 (1/3/1995), credit 40 (slip of 30/3/1995, line of 31/3)
//   120: debit 790 (15/2/1995), credit 300 (1/3/1995)
//   391: credit 90 (15/2/1995)       500: credit 1000 (1/1/1995)
// So with no window: 100 1300/40, 120 790/300, 391 0/90, 500 0/1000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "testfiles.h"
#include "kittest/stmtlog.h"
#include "win16.h"
#include "win16_driver.h"

namespace {

const std::string kFixture = std::string(SOURCE_DIR) + "/fixtures/ledger.json";

// Nested assets, a shorter liability column.
const char kNested[] =
    "STMTDEF 1\n"
    "GRUP A | Aktifler\n"
    "  GRUP 10 | Hazır Değerler\n"
    "    HESAP 100 | Kasa\n"
    "  SON\n"
    "  HESAP 120 | Alıcılar\n"
    "SON Aktif Toplam\n"
    "GRUP P | Pasifler\n"
    "  HESAP 391 | Hesaplanan KDV\n"
    "  HESAP 500 | Sermaye\n"
    "SON Pasif Toplam\n";

// A shorter asset column, with a zero line on the right.
const char kShortAssets[] =
    "STMTDEF 1\n"
    "GRUP A | Aktifler\n"
    "  HESAP 100 | Kasa\n"
    "SON\n"
    "GRUP P | Pasifler\n"
    "  HESAP 391 | Hesaplanan KDV\n"
    "  HESAP 500 | Sermaye\n"
    "  HESAP 320 | Satıcılar\n"
    "SON\n";

// A rule on each side.
const char kRules[] =
    "STMTDEF 1\n"
    "GRUP A | Aktifler\n"
    "  CIZGI\n"
    "  HESAP 100 | Kasa\n"
    "SON\n"
    "GRUP P | Pasifler\n"
    "  HESAP 391 | Hesaplanan KDV\n"
    "  CIZGI\n"
    "  HESAP 500 | Sermaye\n"
    "SON\n";

// Two liability groups of level 0 and a zero asset line before a group end.
const char kTwoRight[] =
    "STMTDEF 1\n"
    "GRUP A | Aktifler\n"
    "  HESAP 100 | Kasa\n"
    "  HESAP 120 | Alıcılar\n"
    "  HESAP 101 | Alınan Çekler\n"
    "SON\n"
    "GRUP P | Pasifler\n"
    "  HESAP 391 | Hesaplanan KDV\n"
    "SON\n"
    "GRUP Q | Özkaynaklar\n"
    "  HESAP 500 | Sermaye\n"
    "SON\n";

// Account lines outside every group: one before the assets, one after the
// liability group.
const char kLevelZero[] =
    "STMTDEF 1\n"
    "HESAP 120 | Alıcılar\n"
    "GRUP A | Aktifler\n"
    "  HESAP 100 | Kasa\n"
    "SON\n"
    "GRUP P | Pasifler\n"
    "  HESAP 391 | Hesaplanan KDV\n"
    "SON\n"
    "HESAP 500 | Sermaye\n";

// Each band is written as its name and then its fields, t for text and m for an amount, the left
// column's fields before the right's. The first half of the name belongs to the left item and the
// second to the right. GBas stands for a group start or an empty side and has a code and a title;
// Hesap stands for an account line or a group end and adds debit, credit, balance and side.
const std::string kTop = "GBasGBas[t:A|t:Aktifler|t:P|t:Pasifler]";
// Eight cells, each closed by a tab, so the string ends in one. The count must agree with the 8
// that GETNUMOFCOLSFORXL answers.
const std::string kTitle = "Grup Kodu\tGrup Adı\tHesap Kodu\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t";
// A run loads the same table two times before it prints, and a log that begins with this has two
// releases before the shutdown.
const std::string kLoadBoth = "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtSetFile\nStmtLoad 1\n";

// gtest builds a new object for each test, so every test starts with its own company and statement
// log. The usual path is Table to write the input, kittest::Run to produce the report, then checks
// on the recorded bands and on the library calls that log.Take() returns.
class Finbalance : public ::testing::Test {
 protected:
  // Writes the table and the INI that names it.
  void Table(const char* text, const std::string& keys = "") const {
    // WriteTable is an argument here, so the table file is written before the INI that names it.
    // Calling this again in the same test sets up the next case in the same company.
    kittest::TableIni(co, "finbalance", kittest::WriteTable(co, text), keys);
  }

  // The company must stay declared above the log: members are built in declaration order, and the
  // log is constructed from the company.
  kittest::Company co{kFixture};
  kittest::StatementLog log{co};
};

}  // namespace

// Balances are printed without a sign, and the side tells the direction: B when debit exceeds
// credit, otherwise A, also for zero. For the nested table, 100 gives 1300 - 40 = 1260 B and 120
// gives 790 - 300 = 490 B, so the asset total is 2090 - 340 = 1750 B. On the right 90 + 1000 makes
// 1090 A.
TEST_F(Finbalance, TwoColumns) {
  struct Case {
    const char* what;
    const char* table;
    // Hareketsiz=0 brings in accounts without movement, such as 320 in kShortAssets, which are
    // otherwise left out.
    const char* ini;
    // Bands in the order sent. A row pairs the next item of each column, so one extra or skipped
    // line on either side shifts every pairing after it. In kNested the liability column has fewer
    // items, and its side goes on as an empty GBas.
    std::vector<std::string> sections;
    // Grand sums, first debit, credit, balance and side of the left column, then the same four for
    // the right.
    const char* footer;
  } cases[] = {
      {"a nested group adds into the group around it; the liability column ends first; the report ends with "
       "Error2 when the assets meet the liability group",
       kNested, "",
       {kTop, "GBasHesap[t:10|t:Hazır Değerler|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:100|t:Kasa|m:1300|m:40|m:1260|t:B|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]",
        "HesapHesap[t:|t:Hazır Değerler|m:1300|m:40|m:1260|t:B|t:|t:Pasif Toplam|m:0|m:1090|m:1090|t:A]",
        "HesapGBas[t:120|t:Alıcılar|m:790|m:300|m:490|t:B|t:|t:]",
        "HesapGBas[t:|t:Aktif Toplam|m:2090|m:340|m:1750|t:B|t:|t:]", "Error2[]"},
       "[i:1|m:2090|m:340|m:1750|t:B|m:0|m:1090|m:1090|t:A]"},
      {"the asset column ends first: the bar, then the liability column alone; a zero line is skipped",
       kShortAssets, "",
       {kTop, "HesapHesap[t:100|t:Kasa|m:1300|m:40|m:1260|t:B|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:|t:Aktifler|m:1300|m:40|m:1260|t:B|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]", "Error2[]",
        "GBasHesap[t:|t:|t:|t:Pasifler|m:0|m:1090|m:1090|t:A]"},
       "[i:1|m:1300|m:40|m:1260|t:B|m:0|m:1090|m:1090|t:A]"},
      {"zero lines listed", kShortAssets, "Hareketsiz=0\n",
       {kTop, "HesapHesap[t:100|t:Kasa|m:1300|m:40|m:1260|t:B|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:|t:Aktifler|m:1300|m:40|m:1260|t:B|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]", "Error2[]",
        "GBasHesap[t:|t:|t:320|t:Satıcılar|m:0|m:0|m:0|t:A]",
        "GBasHesap[t:|t:|t:|t:Pasifler|m:0|m:1090|m:1090|t:A]"},
       "[i:1|m:1300|m:40|m:1260|t:B|m:0|m:1090|m:1090|t:A]"},
      {"a rule on the left takes its step; a rule on the right comes before the left item's own row", kRules, "",
       {kTop, "AÇizgi[]", "HesapHesap[t:100|t:Kasa|m:1300|m:40|m:1260|t:B|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "Çizgi[]", "HesapGBas[t:|t:Aktifler|m:1300|m:40|m:1260|t:B|t:|t:]", "Error2[]",
        "GBasHesap[t:|t:|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]",
        "GBasHesap[t:|t:|t:|t:Pasifler|m:0|m:1090|m:1090|t:A]"},
       "[i:1|m:1300|m:40|m:1260|t:B|m:0|m:1090|m:1090|t:A]"},
      {"a right group end of level 0 keeps its sums until the next group start of level 0 clears them",
       kTwoRight, "",
       {kTop, "HesapHesap[t:100|t:Kasa|m:1300|m:40|m:1260|t:B|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:120|t:Alıcılar|m:790|m:300|m:490|t:B|t:|t:Pasifler|m:0|m:90|m:90|t:A]",
        "HesapGBas[t:|t:Aktifler|m:2090|m:340|m:1750|t:B|t:Q|t:Özkaynaklar]", "Error2[]",
        "GBasHesap[t:|t:|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]",
        "GBasHesap[t:|t:|t:|t:Özkaynaklar|m:0|m:1000|m:1000|t:A]"},
       "[i:1|m:2090|m:340|m:1750|t:B|m:0|m:1090|m:1090|t:A]"},
      {"lines outside every group count in their side's grand sums and in no group's sums", kLevelZero, "",
       {"HesapGBas[t:120|t:Alıcılar|m:790|m:300|m:490|t:B|t:P|t:Pasifler]",
        "GBasHesap[t:A|t:Aktifler|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:100|t:Kasa|m:1300|m:40|m:1260|t:B|t:|t:Pasifler|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:|t:Aktifler|m:1300|m:40|m:1260|t:B|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]", "Error2[]"},
       "[i:1|m:2090|m:340|m:1750|t:B|m:0|m:1090|m:1090|t:A]"},
      {"a slip window includes its last date", kNested, "BasTarih=1/3/1995\nBitTarih=30/3/1995\n",
       {kTop, "GBasHesap[t:10|t:Hazır Değerler|t:|t:Pasif Toplam|m:0|m:0|m:0|t:A]",
        "HesapGBas[t:100|t:Kasa|m:300|m:40|m:260|t:B|t:|t:]",
        "HesapGBas[t:|t:Hazır Değerler|m:300|m:40|m:260|t:B|t:|t:]",
        "HesapGBas[t:120|t:Alıcılar|m:0|m:300|m:300|t:A|t:|t:]",
        "HesapGBas[t:|t:Aktif Toplam|m:300|m:340|m:40|t:A|t:|t:]", "Error2[]"},
       "[i:1|m:300|m:340|m:40|t:A|m:0|m:0|m:0|t:A]"},
      {"outside the window, its last date left out", kNested, "BasTarih=1/3/1995\nBitTarih=30/3/1995\nTarihHaric=1\n",
       {kTop, "GBasHesap[t:10|t:Hazır Değerler|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A]",
        "HesapHesap[t:100|t:Kasa|m:1000|m:0|m:1000|t:B|t:500|t:Sermaye|m:0|m:1000|m:1000|t:A]",
        "HesapHesap[t:|t:Hazır Değerler|m:1000|m:0|m:1000|t:B|t:|t:Pasif Toplam|m:0|m:1090|m:1090|t:A]",
        "HesapGBas[t:120|t:Alıcılar|m:790|m:0|m:790|t:B|t:|t:]",
        "HesapGBas[t:|t:Aktif Toplam|m:1790|m:0|m:1790|t:B|t:|t:]", "Error2[]"},
       "[i:1|m:1790|m:0|m:1790|t:B|m:0|m:1090|m:1090|t:A]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table(c.table, c.ini);
    auto r = kittest::Run("finbalance", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // The two window cases split the ledger between them. Slips from 1/3 to 30/3/1995 give account
    // 100 300/40 and account 120 0/300; the credit of 40 is inside because its slip is of 30/3,
    // although its line is of 31/3. TarihHaric=1 leaves the rest, 1000/0 and 790/0, and both
    // halves add up to the unfiltered 1300/40 and 790/300.
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTHEADER"), std::vector<std::string>{"[t:Deneme A.Ş.|d:5/3/1995]"});
    // Comparing with a vector of one string also checks that a single footer was sent, so each
    // case has to fit on one page.
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    // The seek by the title Pasifler is what starts the right column at the liability group, so
    // every table above needs a group of that title. Take hands over only the calls made since the
    // last Take, which lets each case compare a complete log.
    EXPECT_EQ(log.Take(), kLoadBoth + "StmtSeekGroup Pasifler 1\nStmtRelease 1\nStmtRelease 1\nStmtShutdown\n");
  }
}

TEST_F(Finbalance, ErrorsAndRefusals) {
  // Nothing writes YOK.TAB, so the INI names a table that does not exist.
  co.Ini("finbalance", "[Parametre]\nTablo=" + co.dir() + "/YOK.TAB\n");
  auto r = kittest::Run("finbalance", co);
  EXPECT_EQ(kittest::Sections(r), std::vector<std::string>{"Error1[]"});
  // No load appears in the log, yet both releases and the shutdown still run, now with 0 where a
  // loaded table shows 1.
  EXPECT_EQ(log.Take(), "StmtInit 100\nStmtRelease 0\nStmtRelease 0\nStmtShutdown\n");

  // A refused row: "Error2", both tables given back; the refused row's line
  // is not in the footer.
  Table(kNested);
  kittest::Options o;
  // The host turns down the second band. The first, kTop, goes through, so the refusal falls on
  // the first row that carries an amount.
  o.refuse = 2;
  r = kittest::Run("finbalance", co, o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{kTop, "GBasHesap[t:10|t:Hazır Değerler|t:391|t:Hesaplanan KDV|m:0|m:90|m:90|t:A] refused",
                                      "Error2[]"}));
  // The refused row carried the 90 of account 391. Its absence here shows that a line enters the
  // grand sums only after its row has been accepted, and that the footer is still sent after a
  // refusal.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:0|m:0|t:A|m:0|m:0|m:0|t:A]"});
  EXPECT_EQ(log.Take(), kLoadBoth + "StmtSeekGroup Pasifler 1\nStmtRelease 1\nStmtRelease 1\nStmtShutdown\n");
}

// The sheet lists the table from top to bottom in a single column of rows instead of pairing two
// sides. A nested group's sums stay out of the group around it here: Aktif Toplam shows account
// 120 alone, 790/300, where the page shows 2090/340 with group 10 included.
TEST_F(Finbalance, SpreadsheetRowsReadTheWholeTable) {
  Table(kNested);
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::Run("finbalance", co, o);
  EXPECT_EQ(kittest::Rows(r),
            (std::vector<std::string>{kTitle, "A\tAktifler\t\t\t\t\t\t", "10\tHazır Değerler\t\t\t\t\t\t",
                                      "\t\t100\tKasa\t1300\t40\t1260\tB", "\tHazır Değerler\t\t\t1300\t40\t1260\tB",
                                      "\t\t120\tAlıcılar\t790\t300\t490\tB", "\tAktif Toplam\t\t\t790\t300\t490\tB",
                                      "P\tPasifler\t\t\t\t\t\t", "\t\t391\tHesaplanan KDV\t0\t90\t90\tA",
                                      "\t\t500\tSermaye\t0\t1000\t1000\tA", "\tPasif Toplam\t\t\t0\t1090\t1090\tA"}));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  // The whole table read: the export answers 0 and the run ends well.
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // There is no StmtSeekGroup in this log, as the sheet has no right column to position. Both
  // tables are loaded and released all the same.
  EXPECT_EQ(log.Take(), kLoadBoth + "StmtRelease 1\nStmtRelease 1\nStmtShutdown\n");

  // Without a Tablo key there is no table to read. The title row is still sent, followed by one
  // row with the error text in the fifth cell.
  co.Ini("finbalance", "[Parametre]\n");
  r = kittest::Run("finbalance", co, o);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{kTitle, "\t\t\t\tE R R O R  1  !\t\t\t"}));
  // The export answers 0 here just as it does after a full read, so only the exit code tells the
  // two runs apart.
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  EXPECT_EQ(r.exitCode, 1);
}

// Account lines without movement are skipped, but group starts and ends are printed even when
// their sums are zero. With 391 and 500 gone, the end of the liability group moves up beside the
// start of group 10.
TEST_F(Finbalance, AnEmptyCompany) {
  kittest::Company blank;
  kittest::TableIni(blank, "finbalance", kittest::WriteTable(blank, kNested));
  auto r = kittest::Run("finbalance", blank);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{kTop, "GBasHesap[t:10|t:Hazır Değerler|t:|t:Pasif Toplam|m:0|m:0|m:0|t:A]",
                                      "HesapGBas[t:|t:Hazır Değerler|m:0|m:0|m:0|t:A|t:|t:]",
                                      "HesapGBas[t:|t:Aktif Toplam|m:0|m:0|m:0|t:A|t:|t:]", "Error2[]"}));
}

TEST_F(Finbalance, TheDefaultTableOverTheFixture) {
  // The library's default balance sheet, as the dialog's editor writes it.
  ASSERT_EQ(kittest::Dialog("finbalance", co, {kittest::Press(1011), kittest::Press(IDOK)}).exitCode, 0);
  // Its liability column is the longer: after the bar the right column goes
  // on alone to the end of the table.
  kittest::Options o;
  // The default table is longer than the small ones above, and the checks below look at its bands
  // as one sequence.
  o.onePage = true;
  auto r = kittest::Run("finbalance", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  auto s = kittest::Sections(r);
  // This has to stop the test when bands are missing, because s[0] and s.back() below are
  // undefined on an empty vector.
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0], "GBasGBas[t:A|t:Aktifler|t:P|t:Pasifler]");
  // The bar is printed once, where the asset column ends, and not again when the liability column
  // reaches the end of the table.
  EXPECT_EQ(std::count(s.begin(), s.end(), "Error2[]"), 1);
  EXPECT_EQ(s.back(), "GBasHesap[t:|t:|t:|t:Pasifler Toplamı|m:0|m:1090|m:1090|t:A]");
  // The totals equal those of kNested because every account in the ledger is found in the default
  // table too.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER").back(), "[i:1|m:2090|m:340|m:1750|t:B|m:0|m:1090|m:1090|t:A]");
}

TEST_F(Finbalance, TheDialog) {
  std::string exec = co.dir() + "/exec.log";
  setenv("WIN_EXEC_LOG", exec.c_str(), 1);
  auto d = kittest::Dialog("finbalance", co, {kittest::Show(), kittest::Press(1015), kittest::Press(IDOK)});
  // The variable is removed before the first ASSERT, since a failing ASSERT leaves the test at
  // once and would keep it set for later tests in the process.
  unsetenv("WIN_EXEC_LOG");
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + co.dir() + "\\BILANCO.TAB\t\tenabled");
  EXPECT_EQ(testfiles::ReadFile(exec), "WRITE " + co.dir() + "\\BILANCO.WRI\n");
  // A byte comparison, so the order of the keys and the CRLF line ends count as well.
  EXPECT_EQ(kittest::IniBytes(co, "finbalance"),
            "[Parametre]\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKodu=\r\nTarihHaric=0\r\nFisHaric=0\r\n"
            "Fis0=1\r\nFis1=1\r\nFis2=1\r\nFis3=1\r\nFis4=1\r\nFis5=1\r\nTablo=" +
                co.dir() + "\\BILANCO.TAB\r\n");

  // Earlier messages must go first, or the count of 1 below would not belong to this dialog alone.
  WinMessageLogClear();
  // The log's directory does not exist, so starting Write fails and the dialog has to report it in
  // a message.
  setenv("WIN_EXEC_LOG", (co.dir() + "/no/such/dir/exec.log").c_str(), 1);
  kittest::Dialog("finbalance", co, {kittest::Press(1015), kittest::Press(IDCANCEL)});
  unsetenv("WIN_EXEC_LOG");
  ASSERT_EQ(WinMessageLogCount(), 1);
  WinMessageRecord m;
  ASSERT_TRUE(WinMessageLogAt(0, &m));
  // The caption is in the single-byte Turkish Windows code page, hence the escapes; the same text
  // typed in this UTF-8 source would not match.
  EXPECT_EQ(std::string(m.caption), "Write Program\xFD A\xE7\xFDl\xFDm\xFDnda Hata");
}
