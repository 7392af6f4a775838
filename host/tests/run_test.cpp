// Runs through the report host: spreadsheet rows that reach the output while
// the report runs, and the modules that bind a card library over a company
// whose totals file is no file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "host/host.h"
#include "kittest/kittest.h"
#include "win16.h"

namespace fs = std::filesystem;

namespace {

// Three current accounts with stored totals: acctstmt lists each of them.
const char kCompany[] = R"({
  "CKRT": [{"id": 1, "code": "100", "name": "Ankara Ltd"}, {"id": 2, "code": "110", "name": "Bolu"},
           {"id": 3, "code": "120", "name": "Çorum"}],
  "cards": {"PARTYCARD": {"1": {"11": "5"}, "2": {"12": "7"}, "3": {"11": "1", "12": "1"}}}
})";

// An output that notes, at every write, whether the report still held its
// card library (PARTYCARD is bound from STARTREPORT to ENDREPORT).
class Watched : public std::streambuf {
 public:
  std::string text;
  int writes = 0, whileRunning = 0;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    Note();
    text.append(s, std::size_t(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    Note();
    text.push_back(char(c));
    return c;
  }

 private:
  void Note() {
    ++writes;
    if (GetModuleHandle("PARTYCARD")) ++whileRunning;
  }
};

host::RunOptions SheetRun(const kittest::Company& co, int refuse = 0) {
  host::RunOptions o;
  o.module = "acctstmt";
  o.settings.dataDir = co.dir();
  o.settings.suffix = co.suffix();
  o.settings.profileDir = co.profile();
  o.settings.today = "5/3/1995";
  o.sheet = true;
  o.refuse = refuse;
  return o;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

// Each row goes to the output (and the trace) as the module sends it, while
// the report still runs, not after it ended.
TEST(SheetRoad, RowsReachTheOutputWhileTheReportRuns) {
  kittest::Company co(kCompany);
  Watched out;
  std::ostream stream(&out);
  std::ostringstream trace;
  std::string error;
  ASSERT_EQ(host::Run(SheetRun(co), stream, &trace, error), 0) << error;
  std::vector<std::string> rows = Lines(out.text);
  ASSERT_EQ(rows.size(), 7u);  // the title row, then two rows per account
  EXPECT_EQ(rows[1], "\t100\tAnkara Ltd\t\t\t\t");
  EXPECT_GT(out.writes, 0);
  EXPECT_EQ(out.whileRunning, out.writes);
  EXPECT_EQ(GetModuleHandle("PARTYCARD"), nullptr);  // freed by the end
  // The trace: the column count, one line per row in order, the export.
  std::vector<std::string> lines = Lines(trace.str());
  ASSERT_EQ(lines.size(), rows.size() + 2);
  EXPECT_EQ(lines.front(), R"({"export": "GETNUMOFCOLSFORXL", "result": 8})");
  EXPECT_EQ(lines[2], R"({"sheet": "\t100\tAnkara Ltd\t\t\t\t"})");
  EXPECT_EQ(lines.back(), R"({"export": "XLDDEREPORT", "result": 1})");
}

// A refused row ends the run: the rows before it are in the output and the
// trace, the refused one and those after it nowhere; the host fails the run.
TEST(SheetRoad, ARefusedRowLeavesTheRowsBeforeIt) {
  kittest::Company co(kCompany);
  std::ostringstream full, fullTrace, out, trace;
  std::string error;
  ASSERT_EQ(host::Run(SheetRun(co), full, &fullTrace, error), 0) << error;
  EXPECT_EQ(host::Run(SheetRun(co, 3), out, &trace, error), 1);
  EXPECT_EQ(error, "a row was refused");
  std::vector<std::string> all = Lines(full.str()), some = Lines(out.str());
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(some, std::vector<std::string>(all.begin(), all.begin() + 2));
  std::vector<std::string> allTrace = Lines(fullTrace.str()), someTrace = Lines(trace.str());
  std::vector<std::string> want(allTrace.begin(), allTrace.begin() + 3);
  want.push_back(R"({"export": "XLDDEREPORT", "result": 0})");
  EXPECT_EQ(someTrace, want);
}

// The sixteen modules that bind a card library from STARTREPORT to
// ENDREPORT, over a company whose CARDS01.JSON is a directory or a FIFO:
// the library does not load, so STARTREPORT answers 0 on the print road and
// XLDDEREPORT 0 on the spreadsheet road, nothing is sent, the run fails with
// the file named on standard error; never a hang or a crash.
TEST(CardLibraryModules, ATotalsFileThatIsNoFileStopsTheReportAtItsStart) {
  struct Module {
    const char* name;
    const char* library;
    bool sheet;
  } modules[] = {
      {"acctstmt", "PARTYCARD", true},   {"acctstatus", "PARTYCARD", true}, {"acctcredit", "PARTYCARD", true},
      {"invcount", "ITEMCARD", true},    {"invsales", "ITEMCARD", true},    {"invconsign", "ITEMCARD", true},
      {"invorders", "ITEMCARD", true},   {"gltrial", "ACCTCHART", true},    {"finbalance", "ACCTCHART", true},
      {"finincome", "ACCTCHART", true},  {"fincostsales", "ACCTCHART", true}, {"finfunds", "ACCTCHART", true},
      {"fincashflow", "ACCTCHART", true}, {"finprofit", "ACCTCHART", true}, {"glbalance", "ACCTCHART", false},
      {"glincome", "ACCTCHART", true},
  };
  struct Stand {
    const char* what;
    void (*make)(const fs::path&);
  } stands[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  kittest::Company co(kCompany);
  const fs::path cards = fs::path(co.dir()) / "CARDS01.JSON";
  ::alarm(120);  // a blocking open of the FIFO would wait for ever
  for (const Stand& s : stands) {
    fs::remove_all(cards);
    s.make(cards);
    for (const Module& m : modules) {
      SCOPED_TRACE(std::string(m.name) + " over " + s.what);
      for (bool sheet : {false, true}) {
        if (sheet && !m.sheet) continue;
        kittest::Options o;
        o.sheet = sheet;
        ::testing::internal::CaptureStderr();
        kittest::Result r = kittest::Run(m.name, co, o);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(kittest::Results(r, sheet ? "XLDDEREPORT" : "STARTREPORT"), std::vector<int>{0});
        EXPECT_TRUE(kittest::Sections(r).empty());
        EXPECT_TRUE(kittest::Rows(r).empty());
        EXPECT_NE(err.find(std::string(m.library) + ": " + cards.string()), std::string::npos) << err;
      }
    }
  }
  ::alarm(0);
}
