// The cases that the income statement's four sister modules share (the
// cost-of-sales, funds-flow, cash-flow and profit-distribution statements):
// each is the one-column statement with "Error2" at the end of the table,
// run through the real report host on the income statement's ledger
// (fixtures/ledger.json of the module's tests) and table.
//
// The fixture: stored totals 600 credit 5000, its sub-account 600.01.001
// credit 2000, 632 debit 400, 602 debit 7 and credit 7; journal lines on
// 15/2/1995 (slip "ABC"): 600 credit 500, 600.01.001 credit 200; on
// 31/3/1995: 632 debit 40.
//
// A module's test includes this file once, names its own values in a
// Sister and instantiates SisterStatement with it (SISTER_STATEMENT).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/stmtlog.h"
#include "win16.h"

#include "income_table.h"

namespace sister {

struct Sister {
  const char* module;
  const char* start60;       // the page's heading of group 60 ...
  const char* start63;       // ... and of group 63 (with or without their codes)
  const char* title;         // the spreadsheet's title row
  const char* errorRow;      // the spreadsheet's row of a start without a table
  const char* defaultTable;  // the dialog's table in the data directory
  // More checks of the page text of a statement run; may be null.
  void (*page)(const std::string& out) = nullptr;
};

using income::kTable;

inline const std::string kOnce = "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtRelease 1\nStmtShutdown\n";

// The company with the table in its folder and the statement log kept.
class SisterStatement : public ::testing::TestWithParam<Sister> {
 protected:
  void Ini(const std::string& keys) const { kittest::TableIni(co, s.module, table, keys); }

  const Sister& s = GetParam();
  kittest::Company co{std::string(SOURCE_DIR) + "/fixtures/ledger.json"};
  kittest::StatementLog log{co};
  std::string table = kittest::WriteTable(co, kTable);
};

TEST_P(SisterStatement, TheStatementEndsWithError2) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> sections;
    const char* footer;
  } cases[] = {
      {"stored totals", "",
       {s.start60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000]",
        "Kayıt[t:602|t:Diğer Gelirler|m:7|m:7|m:0]", "GrupSon[t:Brüt Satışlar|m:7|m:7007|m:7000|t:A]", "Çizgi[]",
        s.start63, "KKayıt[t:632|t:Genel Yönetim Giderleri|m:400|m:0|m:400]",
        "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]", "GrupSon[t:Faaliyet Giderleri|m:405|m:0|m:405|t:B]", "Error2[]"},
       "[i:1|m:412|m:7007|m:6595|t:A]"},
      {"journal lines dated before the last date", "BitTarih=31/3/1995\n",
       {s.start60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:700|m:700]",
        "GrupSon[t:Brüt Satışlar|m:0|m:700|m:700|t:A]", "Çizgi[]", s.start63,
        "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]", "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]", "Error2[]"},
       "[i:1|m:5|m:700|m:695|t:A]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ini(c.ini);
    auto r = kittest::Run(s.module, co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
    EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION").back(), 0);
    EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    EXPECT_EQ(log.Take(), kOnce);
    if (s.page) s.page(r.out);
  }
}

TEST_P(SisterStatement, ErrorsAndRefusals) {
  // No table: "Error1" alone, and the start error row.
  co.Ini(s.module, "[Parametre]\n");
  auto r = kittest::Run(s.module, co);
  EXPECT_EQ(kittest::Sections(r), std::vector<std::string>{"Error1[]"});
  kittest::Options sheet;
  sheet.sheet = true;
  r = kittest::Run(s.module, co, sheet);
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{s.title, s.errorRow}));
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  EXPECT_EQ(r.exitCode, 1);

  // A refused section: "Error2" and the table given back.
  Ini("");
  log.Take();
  kittest::Options o;
  o.refuse = 2;
  r = kittest::Run(s.module, co, o);
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{s.start60, "Kayıt[t:600|t:Yurtiçi Satışlar|m:0|m:7000|m:7000] refused",
                                      "Error2[]"}));
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|m:0|m:0|m:0|t:A]"});
  EXPECT_EQ(log.Take(), kOnce);
}

TEST_P(SisterStatement, SpreadsheetRows) {
  Ini("");
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::Run(s.module, co, o);
  EXPECT_EQ(kittest::Rows(r),
            (std::vector<std::string>{s.title, "60\tBrüt Satışlar\t\t\t\t\t\t", "\t\t600\tYurtiçi Satışlar\t0\t7000\t7000\tA",
                                      "\t\t601\tYurtdışı Satışlar\t0\t0\t0\tA", "\t\t602\tDiğer Gelirler\t7\t7\t0\tA",
                                      "\tBrüt Satışlar\t\t\t7\t7007\t7000\tA", "-----\t-----\t\t\t\t\t\t",
                                      "63\tFaaliyet Giderleri\t\t\t\t\t\t",
                                      "\t\t632\tGenel Yönetim Giderleri\t400\t0\t400\tB", "\t\tX\tSabit\t5\t0\t5\tB",
                                      "\tFaaliyet Giderleri\t\t\t405\t0\t405\tB"}));
  EXPECT_EQ(kittest::Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{8});
  // The whole table read: the export answers 0 and the run ends well.
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
  EXPECT_EQ(r.exitCode, 0) << r.error;
}

TEST_P(SisterStatement, AnEmptyCompany) {
  kittest::Company blank;
  kittest::TableIni(blank, s.module, kittest::WriteTable(blank, kTable));
  auto r = kittest::Run(s.module, blank);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r),
            (std::vector<std::string>{s.start60, "GrupSon[t:Brüt Satışlar|m:0|m:0|m:0|t:A]", "Çizgi[]", s.start63,
                                      "KKayıt[t:X|t:Sabit|m:5|m:0|m:5]",
                                      "GrupSon[t:Faaliyet Giderleri|m:5|m:0|m:5|t:B]", "Error2[]"}));
}

TEST_P(SisterStatement, TheDialog) {
  auto d = kittest::Dialog(s.module, co, {kittest::Show(), kittest::Set(1008, "ab*"), kittest::Select(1003, {0}),
                                          kittest::Press(IDOK)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  const std::string table = co.dir() + "\\" + s.defaultTable;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1012), "1012\tstatic\t\t" + table + "\t\tenabled");
  EXPECT_EQ(kittest::ShownLine(d.shown, 1015), "");  // no footnote button
  EXPECT_NE(kittest::ShownLine(d.shown, 1011), "");
  EXPECT_EQ(kittest::IniBytes(co, s.module),
            "[Parametre]\r\nHareketsiz=1\r\nBasTarih=\r\nBitTarih=\r\nFisOzelKodu=AB*\r\nTarihHaric=0\r\n"
            "FisHaric=0\r\nFis0=1\r\nFis1=0\r\nFis2=0\r\nFis3=0\r\nFis4=0\r\nFis5=1\r\nTablo=" +
                table + "\r\n");
}

// A case's name in the test list: the module's.
inline void PrintTo(const Sister& s, std::ostream* os) { *os << s.module; }
inline std::string ModuleName(const ::testing::TestParamInfo<Sister>& info) { return info.param.module; }

}  // namespace sister

// The module's cases: SISTER_STATEMENT(Finfunds, kFunds).
#define SISTER_STATEMENT(Name, sisterValue)                                                           \
  namespace sister {                                                                                    \
  INSTANTIATE_TEST_SUITE_P(Name, SisterStatement, ::testing::Values(sisterValue), ::sister::ModuleName); \
  }
