// STMTDEF: the table format, the cursor operations and the headless editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "amtcalc.h"
#include "datafiles/catalogue.h"
#include "stmtdef.h"
#include "suite/cp1254.h"
#include "table.h"
#include "testfiles.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs and Windows-1254 bytes as they are, which the byte comparisons of
// written tables need.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Amount(const money10& m) {
  char t[32];
  AmtToText(&m, t);
  return t;
}

// An item as "fetch/kind/level code|caption|debit|credit" (UTF-8).
std::string Show(const stmtdef::Entry& e) {
  // The trailing " +" marks an item with hasAccount set, so "4/2/2 100|Kasa|0|0 +" is fetch code
  // 4, kind 2, level 2, code 100, caption Kasa, two zero amounts and an account.
  return std::to_string(e.fetch) + "/" + std::to_string(e.kind) + "/" + std::to_string(e.level) + " " +
         suite::Cp1254ToUtf8(e.code) + "|" + suite::Cp1254ToUtf8(e.caption) + "|" + Amount(e.debit) + "|" +
         Amount(e.credit) + (e.hasAccount ? " +" : "");
}

// Gives the same text as the Entry overload, so one expected list serves both the parser and the
// cursor. The fetch code comes in separately because the cursor hands it back as the result of
// StmtNextItem.
std::string Show(std::int16_t fetch, const StmtItem& i) {
  return std::to_string(fetch) + "/" + std::to_string(i.kind) + "/" + std::to_string(i.level) + " " +
         suite::Cp1254ToUtf8(i.code) + "|" + suite::Cp1254ToUtf8(i.caption) + "|" + Amount(i.debit) + "|" +
         Amount(i.credit) + (i.hasAccount ? " +" : "");
}

class TempDir : public testfiles::TempDir {
 public:
  TempDir() : testfiles::TempDir("stmtdef") {}
  std::string Write(const std::string& name, const std::string& text) const {
    testfiles::WriteFile(File(name), text);
    return File(name);
  }
  std::string Path(const std::string& name) const { return File(name); }
};

// Loads a file into a cursor through the exports, as a module does.
std::int16_t LoadFile(const std::string& path, StmtCursor& c) {
  // StmtLoad takes only the cursor, so the file has to be handed over through StmtSetFile first.
  // The -1 for a file that does not open stays apart from the 0 and 1 the tests expect of
  // StmtLoad.
  HFILE h = _lopen(path.c_str(), READ);
  if (h == HFILE_ERROR) return -1;
  StmtSetFile(std::int16_t(h));
  return StmtLoad(&c);
}

// Collects items until STMT_END, which is not put in the list. The limit `max` keeps a cursor that
// never reports its end from hanging the test.
std::vector<std::string> Walk(StmtCursor& c, int max = 100) {
  std::vector<std::string> out;
  StmtItem item;
  for (int i = 0; i < max; ++i) {
    std::int16_t r = StmtNextItem(&c, &item);
    if (r == STMT_END) break;
    out.push_back(Show(r, item));
  }
  return out;
}

const char kSmall[] =
    "# a small table\r\n"
    "STMTDEF 1\r\n"
    "\r\n"
    "GRUP A | Aktifler\r\n"
    "  GRUP 10 | Hazır Değerler\r\n"
    "    HESAP 100 | Kasa\r\n"
    "    SATIR X | Düzeltme | 12,5 | -3\r\n"
    "  SON\r\n"
    "  CIZGI\r\n"
    "SON Aktifler Toplamı\r\n"
    "GRUP | Pasifler\r\n"
    "  HESAP 300 |\r\n"
    "SON\r\n";

// A group end's code is empty; a bare SON takes its group's caption.
const std::vector<std::string> kSmallItems = {
    "2/0/0 A|Aktifler|0|0",        "2/0/1 10|Hazır Değerler|0|0", "4/2/2 100|Kasa|0|0 +",
    "4/3/2 X|Düzeltme|12.5|-3",    "3/0/1 |Hazır Değerler|0|0", "4/1/1 ||0|0",
    "3/0/0 |Aktifler Toplamı|0|0", "2/0/0 |Pasifler|0|0",        "4/2/1 300||0|0 +",
    "3/0/0 |Pasifler|0|0"};

}  // namespace

TEST(StmtdefFormat, ItemsLevelsAndTexts) {
  stmtdef::Table t;
  std::string error;
  ASSERT_TRUE(stmtdef::ParseTable(kSmall, t, error)) << error;
  std::vector<std::string> shown;
  for (const auto& e : t.items) shown.push_back(Show(e));
  EXPECT_EQ(shown, kSmallItems);
  // Texts are Windows-1254.
  EXPECT_EQ(t.items[1].caption, "Haz\xFDr De\xF0" "erler");

  // Lines of every kind outside every group have level 0.
  ASSERT_TRUE(stmtdef::ParseTable("STMTDEF 1\nHESAP 100 | Kasa\nGRUP 1 | G\nSON\nSATIR X | Sabit | 5 | 0\nCIZGI\n", t,
                                  error))
      << error;
  shown.clear();
  for (const auto& e : t.items) shown.push_back(Show(e));
  EXPECT_EQ(shown, (std::vector<std::string>{"4/2/0 100|Kasa|0|0 +", "2/0/0 1|G|0|0", "3/0/0 |G|0|0",
                                             "4/3/0 X|Sabit|5|0", "4/1/0 ||0|0"}));

  // A byte-order mark, an empty table and the longest texts are accepted.
  std::string longCaption(133, 'x'), longCode(19, '9');
  for (std::string text : {std::string("\xEF\xBB\xBFSTMTDEF 1\n"), std::string("STMTDEF 1"),
                           "STMTDEF 1\nGRUP " + longCode + " | " + longCaption + "\nSON\n"})
    EXPECT_TRUE(stmtdef::ParseTable(text, t, error)) << text << ": " << error;
}

TEST(StmtdefFormat, MalformedTablesAreRefusedWithTheLine) {
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "GRUP | G\n";
  std::string closeNine;
  for (int i = 0; i < 9; ++i) closeNine += "SON\n";
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "does not begin"},
      {"# only a comment\n", "does not begin"},
      {"GRUP 1 | A\nSON\n", "line 1: the table must begin"},
      {"STMTDEF 2\n", "line 1: format version \"2\""},
      {"STMTDEF 1\nGRUB 1 | A\n", "line 2: unknown statement \"GRUB\""},
      {"STMTDEF 1\ngrup 1 | A\nSON\n", "line 2: unknown statement"},
      {"STMTDEF 1\nGRUP A\nSON\n", "line 2: GRUP takes a code and a caption"},
      {"STMTDEF 1\nGRUP 1 | A | B\nSON\n", "line 2: GRUP takes"},
      {"STMTDEF 1\nGRUP 1 |\nSON\n", "line 2: a group needs a caption"},
      {"STMTDEF 1\nSON\n", "line 2: SON without an open group"},
      {"STMTDEF 1\nGRUP 1 | Aktifler\nHESAP 100 | Kasa\n", "group \"Aktifler\" is not closed"},
      {"STMTDEF 1\nHESAP | Kasa\n", "line 2: an account line needs the code"},
      {"STMTDEF 1\nGRUP | G\nHESAP | Kasa\nSON\n", "line 3: an account line needs the code"},
      {"STMTDEF 1\nGRUP | G\nHESAP 100\nSON\n", "line 3: HESAP takes"},
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | 5\nSON\n", "line 3: SATIR takes"},
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | 5 TL | 0\nSON\n", "line 3: \"5 TL\" is not an amount"},
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | 0 |\nSON\n", "line 3: \"\" is not an amount"},
      // Amounts that AMTCALC would round or saturate.
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | 1.0000000000000000000000001 | 0\nSON\n",
       "line 3: \"1.0000000000000000000000001\" has more digits than an amount keeps"},
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | 0 | 1234567890123456789.12\nSON\n", "line 3: \"1234567890123456789.12\""},
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | -0,0000000000000000000000000000001 | 0\nSON\n", "more digits"},
      {"STMTDEF 1\nGRUP | G\nSATIR 1 | A | 1000000000000000000 | 0\nSON\n", "is not an amount"},
      {"STMTDEF 1\nCIZGI x\n", "line 2: CIZGI takes nothing"},
      {"STMTDEF 1\n" + nine + "GRUP | G\n" + "SON\n" + closeNine, "line 11: groups nest deeper than nine levels"},
      {"STMTDEF 1\nGRUP | " + std::string(134, 'x') + "\nSON\n", "line 2: the caption is longer than 133 bytes"},
      {"STMTDEF 1\nGRUP " + std::string(20, '1') + " | A\nSON\n", "line 2: the code is longer than 19 bytes"},
      {"STMTDEF 1\nGRUP 1 | \xCE\xA9mega\nSON\n", "line 2: the caption holds a character without"},
      {"STMTDEF 1\nGRUP 1 | \xC3(\nSON\n", "line 2: the caption holds a character without"},
      {std::string("STMTDEF 1\nGRUP 1 | A\0\nSON\n", 25), "NUL byte"},
      {"STMTDEF 1\n" + std::string(stmtdef::kMaxTableBytes, '#'), "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    stmtdef::Table t;
    std::string error;
    EXPECT_FALSE(stmtdef::ParseTable(c.text, t, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(t.items.empty());
  }
  // Nine levels of groups are the most: the innermost line has level 9.
  stmtdef::Table t;
  std::string error;
  ASSERT_TRUE(stmtdef::ParseTable("STMTDEF 1\n" + nine + "HESAP 100 | Kasa\n" + closeNine, t, error)) << error;
  EXPECT_EQ(t.items[9].level, 9);
  EXPECT_EQ(t.items[8].level, 8);
}

TEST(StmtdefFormat, AmountsThatAmtcalcKeepsExactlyAreRead) {
  struct Row {
    const char* text;
    const char* shown;  // AmtToText of what was read
  } rows[] = {
      {"1.50", "1.5"},
      {"-0,000", "0"},
      {"+007", "7"},
      {"123456789012345678.901", "123456789012345679"},  // 21 digits kept; the text form rounds
      {"999999999999999999", "999999999999999999"},
      {"0.000000000000000000000000000001", "0"},          // 30 places
      {"12.3400000000000000000000000000000000", "12.34"}, // trailing zeros are no digits
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    stmtdef::Table t;
    std::string error;
    ASSERT_TRUE(stmtdef::ParseTable(std::string("STMTDEF 1\nGRUP | G\nSATIR 1 | A | ") + r.text + " | 0\nSON\n", t,
                                    error))
        << error;
    EXPECT_EQ(Amount(t.items[1].debit), r.shown);
    money10 want;
    ASSERT_EQ(AmtFromText(r.text, &want), 0);
    EXPECT_EQ(AmtCompare(&t.items[1].debit, &want), 0);
  }
}

TEST(StmtdefFormat, TheDefaultTablesNameMainAccountsOfTheBlankChart) {
  std::set<std::string> codes;
  for (const auto& a : datafiles::BlankChart()) codes.insert(a.code);
  for (const char* name : {"BILANCO.TAB", "GELIR.TAB", "SATISMAL.TAB", "FONAKIM.TAB", "NAKAKIM.TAB", "KARDAGIT.TAB",
                           "HESAPLIS.TAB"}) {
    SCOPED_TRACE(name);
    stmtdef::Table t;
    std::string error;
    ASSERT_TRUE(stmtdef::ParseTable(Read(fs::path(TABLE_DIR) / name), t, error)) << error;
    int accounts = 0;
    for (const auto& e : t.items) {
      if (!e.hasAccount) continue;
      ++accounts;
      EXPECT_TRUE(codes.count(e.code)) << e.code;
      EXPECT_GE(e.level, 1);
    }
    // Without this count a table with no account lines would pass, because the checks in the loop
    // would never run.
    EXPECT_GT(accounts, 0);
  }
  // The balance sheet's liability part begins with the group "Pasifler", and
  // the chart listing names every main account once.
  stmtdef::Table bil, chart;
  std::string error;
  ASSERT_TRUE(stmtdef::ParseTable(Read(fs::path(TABLE_DIR) / "BILANCO.TAB"), bil, error));
  int pasifler = 0;
  for (const auto& e : bil.items) pasifler += e.fetch == STMT_GROUP_START && e.caption == "Pasifler";
  EXPECT_EQ(pasifler, 1);
  ASSERT_TRUE(stmtdef::ParseTable(Read(fs::path(TABLE_DIR) / "HESAPLIS.TAB"), chart, error));
  std::set<std::string> listed;
  for (const auto& e : chart.items)
    if (e.hasAccount) {
      // insert answers false in `second` for a code already listed, which catches duplicates; the
      // set comparison after the loop catches codes missing from either side.
      EXPECT_TRUE(listed.insert(e.code).second) << e.code;
    }
  EXPECT_EQ(listed, codes);
}

TEST(Stmtdef, ACursorDeliversTheItemsThenTheEnd) {
  TempDir dir;
  StmtInit(100);
  StmtCursor c{};
  ASSERT_EQ(LoadFile(dir.Write("T.TAB", kSmall), c), 1);
  EXPECT_EQ(Walk(c), kSmallItems);
  // The end is answered again and again, with a zero-filled item.
  StmtItem item;
  // Without this fill, the zeros compared below might have been in the item before the call, and
  // would not show that STMT_END clears it.
  std::memset(&item, 0x5A, sizeof item);
  EXPECT_EQ(StmtNextItem(&c, &item), STMT_END);
  EXPECT_EQ(StmtNextItem(&c, &item), STMT_END);
  StmtItem zero{};
  EXPECT_EQ(std::memcmp(&item, &zero, sizeof item), 0);

  // Seeking a group: the next item is its start; an unknown caption goes to
  // the end.
  EXPECT_EQ(StmtSeekGroup(&c, "Pasifler", 0), 1);
  EXPECT_EQ(Walk(c), (std::vector<std::string>(kSmallItems.begin() + 7, kSmallItems.end())));
  // The cursor stands at the end after the walk, so finding Aktifler, the first item, shows that a
  // seek is not limited to the items still ahead.
  EXPECT_EQ(StmtSeekGroup(&c, "Aktifler", 0), 1);
  EXPECT_EQ(Walk(c).size(), kSmallItems.size());
  EXPECT_EQ(StmtSeekGroup(&c, "Aktifler Toplamı", 0), 0);  // a group end is no group start
  EXPECT_EQ(StmtNextItem(&c, &item), STMT_END);

  // Only the first release answers 1. The cursor then reads as ended and a second release answers
  // 0.
  EXPECT_EQ(StmtRelease(&c), 1);
  EXPECT_EQ(StmtNextItem(&c, &item), STMT_END);
  EXPECT_EQ(StmtRelease(&c), 0);
  StmtShutdown();
}

TEST(Stmtdef, TwoCursorsOverOneFileAndStaleCursors) {
  TempDir dir;
  std::string path = dir.Write("T.TAB", kSmall);
  StmtInit(100);
  StmtCursor left{}, right{};
  ASSERT_EQ(LoadFile(path, left), 1);
  ASSERT_EQ(LoadFile(path, right), 1);
  StmtSeekGroup(&right, "Pasifler", 0);
  StmtItem a, b;
  EXPECT_EQ(StmtNextItem(&left, &a), STMT_GROUP_START);
  EXPECT_EQ(StmtNextItem(&right, &b), STMT_GROUP_START);
  EXPECT_STREQ(a.caption, "Aktifler");
  EXPECT_STREQ(b.caption, "Pasifler");

  // A released cursor does not reach a later table loaded into its slot.
  StmtCursor stale = left;
  // `stale` keeps the cursor bytes from before the release, so it has to be recognised as old even
  // after the next load. The last check of this group shows that the refused release of `stale`
  // left `again` untouched.
  StmtRelease(&left);
  StmtCursor again{};
  ASSERT_EQ(LoadFile(path, again), 1);
  EXPECT_EQ(StmtNextItem(&stale, &a), STMT_END);
  EXPECT_EQ(StmtRelease(&stale), 0);
  EXPECT_EQ(StmtNextItem(&again, &a), STMT_GROUP_START);

  // A cursor of bytes that no load wrote holds no table.
  StmtCursor junk;
  std::memset(junk.bytes, 0xA5, sizeof junk.bytes);
  EXPECT_EQ(StmtNextItem(&junk, &a), STMT_END);
  EXPECT_EQ(StmtNextItem(nullptr, &a), STMT_END);
  // The first item of `again` was taken above, so this is the second, the start of the nested
  // group 10: a null item pointer still moves the cursor on.
  EXPECT_EQ(StmtNextItem(&again, nullptr), STMT_GROUP_START);  // the item is taken, nothing written

  // Shutdown gives back every table.
  StmtShutdown();
  EXPECT_EQ(StmtNextItem(&right, &b), STMT_END);
  EXPECT_EQ(StmtNextItem(&again, &b), STMT_END);
}

TEST(Stmtdef, LoadFailures) {
  TempDir dir;
  StmtInit(100);
  StmtCursor c{};
  // Has to run before the first StmtSetFile, while there is no file for StmtLoad to read.
  EXPECT_EQ(StmtLoad(&c), 0);  // no file handed over
  EXPECT_EQ(StmtLoad(nullptr), 0);
  ASSERT_EQ(LoadFile(dir.Write("OK.TAB", kSmall), c), 1);
  // A malformed table leaves the cursor empty, and the table it held is
  // given back.
  EXPECT_EQ(LoadFile(dir.Write("BAD.TAB", "STMTDEF 1\nGRUP 1 | A\n"), c), 0);
  StmtItem item;
  EXPECT_EQ(StmtNextItem(&c, &item), STMT_END);
  StmtCursor zero{};
  // The failed load leaves every byte of the cursor zero, not merely a cursor that reads as ended.
  EXPECT_EQ(std::memcmp(&c, &zero, sizeof c), 0);
  // A handle that is no open file.
  StmtSetFile(999);
  EXPECT_EQ(StmtLoad(&c), 0);
  StmtShutdown();
}

TEST(Stmtdef, ExportsByOrdinal) {
  HINSTANCE lib = LoadLibrary("STMTDEF.DLL");
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  const char* names[] = {"StmtEditTable", "StmtLoad",     "StmtRelease", "StmtSeekGroup",
                         "StmtNextItem",  "StmtInit",     "StmtShutdown", "StmtSetFile"};
  for (int i = 0; i < 8; ++i) {
    FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCE(10 + i));
    EXPECT_NE(byOrdinal, nullptr) << names[i];
    EXPECT_EQ(byOrdinal, GetProcAddress(lib, names[i])) << names[i];
  }
  EXPECT_EQ(reinterpret_cast<FARPROC>(&StmtNextItem), GetProcAddress(lib, MAKEINTRESOURCE(14)));
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(20)), GetProcAddress(lib, "StmtDefaultTable"));
  EXPECT_NE(GetProcAddress(lib, MAKEINTRESOURCE(20)), nullptr);
  FreeLibrary(lib);
}

TEST(Stmtdef, TheEditorWritesADefaultTableWhereNoneIs) {
  TempDir dir;
  // A default name (in any case) gets the library's table of that name.
  ASSERT_EQ(StmtEditTable(nullptr, dir.Path("bilanco.tab").c_str()), 1);
  EXPECT_EQ(Read(dir.Path("bilanco.tab")), Read(fs::path(TABLE_DIR) / "BILANCO.TAB"));
  // Any other name: an empty table of one group, which loads.
  ASSERT_EQ(StmtEditTable(nullptr, dir.Path("OWN.TAB").c_str()), 1);
  StmtInit(100);
  StmtCursor c{};
  ASSERT_EQ(LoadFile(dir.Path("OWN.TAB"), c), 1);
  EXPECT_EQ(Walk(c), (std::vector<std::string>{"2/0/0 1|Yeni Grup|0|0", "3/0/0 |Yeni Grup|0|0"}));
  StmtShutdown();
  // An existing file is kept as it is.
  std::string own = dir.Write("GELIR.TAB", "mine");
  EXPECT_EQ(StmtEditTable(nullptr, own.c_str()), 1);
  EXPECT_EQ(Read(own), "mine");
  // Nothing is written where something other than a file lies.
  for (testfiles::NotRegular k : testfiles::EveryNotRegular()) {
    SCOPED_TRACE(testfiles::Describe(k));
    std::string path = dir.Path("BILANCO.TAB");
    fs::remove(path);
    ASSERT_TRUE(testfiles::PutNotRegular(k, path));
    testfiles::Deadline deadline(10);
    EXPECT_EQ(StmtEditTable(nullptr, path.c_str()), 0);
    EXPECT_TRUE(testfiles::StillNotRegular(k, path));
  }
  // No path, or a directory that does not exist.
  EXPECT_EQ(StmtEditTable(nullptr, ""), 0);
  EXPECT_EQ(StmtEditTable(nullptr, nullptr), 0);
  EXPECT_EQ(StmtEditTable(nullptr, dir.Path("none/GELIR.TAB").c_str()), 0);
}

// The default tables as the tools take them: each of the seven by its
// name in any case, whole or cut to the buffer; no other name.
TEST(Stmtdef, DefaultTablesByName) {
  for (const char* name : {"BILANCO.TAB", "GELIR.TAB", "SATISMAL.TAB", "FONAKIM.TAB", "NAKAKIM.TAB", "KARDAGIT.TAB",
                           "HESAPLIS.TAB"}) {
    SCOPED_TRACE(name);
    std::string want = Read(fs::path(TABLE_DIR) / name);
    ASSERT_EQ(StmtDefaultTable(name, nullptr, 0), std::int32_t(want.size()));
    std::string got(want.size(), '\0');
    EXPECT_EQ(StmtDefaultTable(name, got.data(), std::int32_t(got.size())), std::int32_t(want.size()));
    EXPECT_EQ(got, want);
    char cut[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    EXPECT_EQ(StmtDefaultTable(name, cut, 7), std::int32_t(want.size()));
    EXPECT_EQ(std::string(cut, 8), want.substr(0, 7) + "#");
  }
  EXPECT_GT(StmtDefaultTable("bilanco.tab", nullptr, 0), 0);
  EXPECT_EQ(StmtDefaultTable("OWN.TAB", nullptr, 0), 0);
  EXPECT_EQ(StmtDefaultTable("", nullptr, 0), 0);
  EXPECT_EQ(StmtDefaultTable(nullptr, nullptr, 0), 0);
}

TEST(Stmtdef, TheCallLog) {
  TempDir dir;
  std::string log = dir.Path("calls.log");
  // Set before StmtInit, since the expected log starts with that call, and removed after
  // StmtShutdown so that later tests in this process run without it.
  setenv("STMTDEF_LOG", log.c_str(), 1);
  StmtInit(100);
  StmtCursor c{};
  LoadFile(dir.Write("T.TAB", kSmall), c);
  LoadFile(dir.Write("B.TAB", "STMTDEF 1\nSON\n"), c);
  // The failed load emptied the cursor, so seek and release both log 0 although T.TAB has a group
  // Pasifler.
  StmtSeekGroup(&c, "Pasifler", 0);
  StmtRelease(&c);
  StmtShutdown();
  unsetenv("STMTDEF_LOG");
  EXPECT_EQ(Read(log),
            "StmtInit 100\nStmtSetFile\nStmtLoad 1\nStmtSetFile\nStmtLoad 0 line 2: SON without an open group\n"
            "StmtSeekGroup Pasifler 0\nStmtRelease 0\nStmtShutdown\n");
}

// Damaged tables: every cut of a good table and every single byte changed
// either loads or is refused; nothing crashes, and a loaded table still
// keeps its items within the limits.
TEST(StmtdefFormat, EveryCutAndEveryChangedByteIsSafe) {
  const std::string good = kSmall;
  // Accepts either outcome but holds each to its rules: a refusal needs a message and an empty
  // table, a loaded table needs balanced groups and sizes within the limits.
  auto check = [](const std::string& text) {
    stmtdef::Table t;
    std::string error;
    if (!stmtdef::ParseTable(text, t, error)) {
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(t.items.empty());
      return;
    }
    int depth = 0;
    for (const auto& e : t.items) {
      EXPECT_GE(e.level, 0);
      EXPECT_LE(e.level, 9);
      EXPECT_LE(e.caption.size(), stmtdef::kMaxCaption);
      EXPECT_LE(e.code.size(), stmtdef::kMaxCode);
      // Counts +1 for a group start, -1 for an end and 0 for a line. Never below 0, and 0 at the
      // end, means that no end comes without an open group and that every group is closed.
      depth += e.fetch == STMT_GROUP_START ? 1 : e.fetch == STMT_GROUP_END ? -1 : 0;
      EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
  };
  for (std::size_t n = 0; n <= good.size(); ++n) check(good.substr(0, n));
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The replacements hit bytes that matter to the format: NUL, line end, field separator,
    // comment sign, the first letter of GRUP, a UTF-8 lead byte, and a byte that UTF-8 never uses.
    for (char c : {'\0', '\n', '|', '#', 'G', '\xC3', '\xFF'}) {
      std::string text = good;
      text[i] = c;
      check(text);
    }
  }
}
