// The report host as its users meet it: the exit status of every case of
// its command line, the one-line reason that names what kept a report from
// starting, --help, and the pages of a report whose last section fills its
// page. The command line runs as a child process; the pages through the
// host's own Run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kittest/kittest.h"
#include "testfiles.h"
#include "win16.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string out, err;
};

// reporthost with these arguments, its environment changed by `env`
// ("NAME=VALUE"), without a shell.
Ran Host(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  testfiles::TempDir io("hosttest");
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& v : env) replaced = replaced || entry.compare(0, v.find('=') + 1, v, 0, v.find('=') + 1) == 0;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> argv{const_cast<char*>(REPORTHOST)}, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string out = io / "out", err = io / "err";
  pid_t pid = fork();
  if (pid == 0) {
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0) _exit(126);
    dup2(o, 1);
    dup2(e, 2);
    execve(REPORTHOST, argv.data(), envp.data());
    _exit(127);
  }
  Ran r;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = testfiles::ReadFile(out);
  r.err = testfiles::ReadFile(err);
  return r;
}

const std::string kFrameTest = std::string(TEST_MODULE_DIR) + "/frametest.so";

std::string Cards(int n) {
  std::string json = "{\"CKRT\": [";
  for (int i = 0; i < n; ++i) json += testfiles::Cat(i ? "," : "", "{\"code\": \"K", 100 + i, "\"}");
  return json + "]}";
}

}  // namespace

// Every exit status of the README's paragraph, each case with the line it
// gives on standard error (a damaged data file is the record manager's
// matter and has its own tests).
TEST(ReportHost, ExitStatusOfEveryCase) {
  kittest::Company co(Cards(3));
  kittest::Company missing(Cards(3));
  missing.Remove("CHAR");
  testfiles::TempDir scratch("hosttest");
  // A company whose files have an owner, and a folder where the blank
  // files cannot all be written.
  std::string owned = scratch / "owned", taken = scratch / "taken";
  fs::create_directories(owned);
  ASSERT_EQ(Host({"blankfiles", owned, "01", "--owner", "Muhasebe"}).status, 0);
  fs::create_directories(taken);
  testfiles::WriteFile(taken + "/CKRT01.DAT", "mine");
  // A module folder without the card library.
  std::string modules = scratch / "modules";
  fs::create_directories(modules);
  fs::create_symlink(fs::path(REPORT_MODULE_DIR) / "acctcredit.so", fs::path(modules) / "acctcredit.so");

  const std::string data = co.dir(), gone = missing.dir();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error; "" for none at all
    std::vector<std::string> env = {};
  } cases[] = {
      {"the report ran to its end", {"run", kFrameTest, "--data", data, "--suffix", "01"}, 0, ""},
      {"the sheet ran to its end", {"run", kFrameTest, "--data", data, "--suffix", "01", "--sheet"}, 0, ""},
      {"a section was refused", {"run", kFrameTest, "--data", data, "--suffix", "01", "--refuse", "2"}, 1,
       "reporthost: a section was refused\n"},
      {"a row was refused", {"run", kFrameTest, "--data", data, "--suffix", "01", "--sheet", "--refuse", "1"}, 1,
       "reporthost: a row was refused\n"},
      {"STARTREPORT answered 0: a data file is missing",
       {"run", kFrameTest, "--data", gone, "--suffix", "01"}, 1,
       "reporthost: STARTREPORT answered 0: the data file " + gone +
           "/CHAR01.DAT did not open (record manager status 12, file not found)\n"},
      {"XLDDEREPORT answered 0: a data file is missing",
       {"run", kFrameTest, "--data", gone, "--suffix", "01", "--sheet"}, 1,
       "reporthost: XLDDEREPORT answered 0: the data file " + gone +
           "/CHAR01.DAT did not open (record manager status 12, file not found)\n"},
      {"STARTREPORT answered 0: the files have another owner",
       {"run", kFrameTest, "--data", owned, "--suffix", "01"}, 1,
       "reporthost: STARTREPORT answered 0: the data file " + owned +
           "/CKRT01.DAT did not open (record manager status 46, wrong or missing owner)\n"},
      {"STARTREPORT answered 0: the data folder's name is too long",
       {"run", kFrameTest, "--data", std::string(300, 'd'), "--suffix", "01"}, 1,
       "reporthost: STARTREPORT answered 0: the report could not start\n"},
      {"STARTREPORT answered 0: the card library is missing", {"run", "acctcredit", "--data", data, "--suffix", "01"},
       1,
       "reporthost: STARTREPORT answered 0: the card library PARTYCARD.DLL did not load (error 2, not found in the "
       "module path)\n",
       {"WIN_MODULE_PATH=" + modules}},
      {"the run could not start: no such module", {"run", "nosuchmodule", "--data", data}, 1,
       "reporthost: cannot load module nosuchmodule"},
      {"the run could not start: a company line without a Windows-1254 form",
       {"run", kFrameTest, "--data", data, "--suffix", "01", "--company", "\xE6\x97\xA5"}, 1,
       "reporthost: the company line has a character without a Windows-1254 form\n"},
      {"the run could not start: the output cannot be written",
       {"run", kFrameTest, "--data", data, "--suffix", "01", "--out", scratch / "no/such/folder/out.txt"}, 1,
       "reporthost: cannot write the output file"},
      {"a blank file could not be written", {"blankfiles", taken, "01"}, 1, "CKRT01.DAT (code 17: the file exists)\n"},
      {"usage: no command", {}, 2, "usage: reporthost"},
      {"usage: an unknown command", {"print"}, 2, "usage: reporthost"},
      {"usage: run without --data", {"run", kFrameTest}, 2, "reporthost: run needs --data DIR\nusage: reporthost"},
      {"usage: an unknown option", {"run", kFrameTest, "--data", data, "--pages"}, 2, "unknown option --pages"},
      {"usage: a bad value", {"run", kFrameTest, "--data", data, "--refuse", "0"}, 2, "--refuse needs a valid value"},
      {"usage: a bad dialog action", {"dialog", kFrameTest, "--check", "1001=2"}, 2, "--check needs ID=0 or ID=1"},
      {"usage: blankfiles without its suffix", {"blankfiles", taken}, 2, "blankfiles needs DIR and SUFFIX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ran r = Host(c.args, c.env);
    EXPECT_EQ(r.status, c.status);
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // A reason is one line; the usage follows only a wrong command line.
    if (c.status == 1) {
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(r.err.find("usage:") != std::string::npos, c.status == 2) << r.err;
  }
  // Nothing was written over.
  EXPECT_EQ(testfiles::ReadFile(taken + "/CKRT01.DAT"), "mine");
}

// --help anywhere an option may stand: the usage on standard output, exit 0.
TEST(ReportHost, HelpPrintsTheUsageOnStandardOutput) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--help"}, {"run", "--help"}, {"run", "acctlist", "--data", "x", "--help"}, {"dialog", "--help"},
           {"blankfiles", "--help"}, {"list", "--help"}}) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args.back() : ""));
    Ran r = Host(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: reporthost list\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("reporthost --help\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// The reason names what this run met, not a failure that came before it.
TEST(ReportHost, TheReasonIsTheRunsOwn) {
  testfiles::ScopedEnv path("WIN_MODULE_PATH", std::string(TEST_MODULE_DIR) + ":" + REPORT_MODULE_DIR);
  kittest::Company co(Cards(3));
  co.Remove("CFIS");
  // A library that did not load before the run is not what stopped it.
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(LoadLibrary("NOSUCHCARDS.DLL")), 32u);
  for (bool sheet : {false, true}) {
    kittest::Options o;
    o.sheet = sheet;
    auto r = kittest::Run("frametest", co, o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.error, std::string(sheet ? "XLDDEREPORT" : "STARTREPORT") + " answered 0: the data file " + co.dir() +
                           "/CFIS01.DAT did not open (record manager status 12, file not found)");
  }
}

// A report whose last section fills its page ends there: no blank page
// follows, and each printed footer carries the page number the module sent.
// frametest's page holds 58 sections (2800 units, 90 + 90 for header and
// footer, 45 a section); its footer shows the page number and the count
// printed so far.
TEST(ReportHost, NoBlankPageAfterAFullLastPage) {
  testfiles::ScopedEnv path("WIN_MODULE_PATH", std::string(TEST_MODULE_DIR) + ":" + REPORT_MODULE_DIR);
  struct Row {
    int cards;
    std::vector<int> shown;  // per printed page: the count in its footer
  } rows[] = {
      {0, {0}}, {1, {1}}, {57, {57}}, {58, {58}}, {59, {58, 59}}, {116, {58, 116}}, {117, {58, 116, 117}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.cards << " cards");
    kittest::Company co(Cards(row.cards));
    auto r = kittest::Run("frametest", co);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    std::vector<std::string> pages;
    for (std::size_t at = 0, next; (next = r.out.find("\f\n", at)) != std::string::npos; at = next + 2)
      pages.push_back(r.out.substr(at, next - at));
    ASSERT_EQ(pages.size(), row.shown.size()) << r.out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // The footer is the page's last line: its number, then the count.
      std::string page = pages[p];
      while (!page.empty() && page.back() == '\n') page.pop_back();
      std::string footer = page.substr(page.rfind('\n') + 1);
      EXPECT_NE(footer.find(testfiles::Cat(p + 1, " ")), std::string::npos) << footer;
      EXPECT_EQ(footer.substr(footer.find_last_not_of("0123456789") + 1), std::to_string(row.shown[p])) << footer;
    }
  }
}
