// What a user or an adversary puts where the programs read and write: a
// FIFO, a directory or a link to /dev/zero in the place of a module's INI,
// WIN.INI, a statement table or a blank file; an INI of several mebibytes;
// a file-size limit; an owner with Turkish letters; a --today that is no
// date. The programs run as the user runs them (reporthost and recdata as
// child processes), each under a time limit: a run that does not end in
// time is killed and reported as hanging.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::NotRegular;
using testfiles::ReadFile;
using testfiles::TempDir;
using testfiles::WriteFile;

namespace {

constexpr int kSeconds = 20;  // a sound run takes well under a second

struct Ran {
  int status = -1;   // the exit status; -1 when a signal ended it
  int signal = 0;
  bool hung = false;  // still running after kSeconds: killed
  std::string out, err;
};

// A program started with its arguments, with the file-size limit
// `fileLimit` (bytes; 0 none); Finish waits for it, and kills it when it
// takes longer than kSeconds.
class Started {
 public:
  Started(const std::string& program, const std::vector<std::string>& args, rlim_t fileLimit = 0);
  pid_t pid() const { return pid_; }
  Ran Finish();

 private:
  TempDir scratch_{"inputs-run"};
  std::string outFile_ = scratch_ / "out", errFile_ = scratch_ / "err";
  pid_t pid_ = -1;
};

Started::Started(const std::string& program, const std::vector<std::string>& args, rlim_t fileLimit) {
  const std::string& outFile = outFile_;
  const std::string& errFile = errFile_;
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(125);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (fileLimit) {
      rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(126);
  }
  pid_ = pid;
}

Ran Started::Finish() {
  pid_t pid = pid_;
  Ran r;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.hung = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = ReadFile(outFile_);
  r.err = ReadFile(errFile_);
  return r;
}

Ran Run(const std::string& program, const std::vector<std::string>& args, rlim_t fileLimit = 0) {
  return Started(program, args, fileLimit).Finish();
}

Ran Host(const std::vector<std::string>& args, rlim_t fileLimit = 0) { return Run(REPORTHOST, args, fileLimit); }
Ran Recdata(const std::vector<std::string>& args) { return Run(RECDATA, args); }

std::string Describe(const Ran& r) {
  if (r.hung) return "hung";
  if (r.signal) return std::string("ended by ") + strsignal(r.signal);
  return "exit " + std::to_string(r.status) + ", stderr: " + r.err;
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

const char* const kBlankPrefixes[] = {"SKRT", "SHAR", "SFIS", "CKRT", "CHAR", "CFIS", "CKOL", "SKOL", "USER",
                                      "CSBO", "CSHA", "MFIS", "MHAR", "HPLN", "SAMB", "BFIS", "BHAR", "BKRT"};

// The demo company, written once; every test reads it and writes its own
// profile folder.
class Inputs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    company = new TempDir("inputs-company");
    Ran r = Recdata({"demo", company->path(), "01"});
    ASSERT_EQ(r.status, 0) << Describe(r);
  }
  static void TearDownTestSuite() {
    delete company;
    company = nullptr;
  }
  static TempDir* company;

  TempDir profile{"inputs-profile"};

  // reporthost run MODULE over the demo company with this test's profile.
  Ran Report(const std::string& module, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"run", module, "--data", company->path(), "--suffix", "01", "--profile-dir",
                                  profile.path(), "--today", "31/12/1995"};
    args.insert(args.end(), more.begin(), more.end());
    return Host(args);
  }
};

TempDir* Inputs::company = nullptr;

// ---------------------------------------------------------------- a FIFO, a directory, a device

TEST_F(Inputs, AnythingButARegularFileInAnInputsPlaceIsRefusedAtOnce) {
  const std::string table = profile / "BILANCO.TAB";
  struct Place {
    const char* what;
    std::string path;         // where the entry is put
    std::string ini;          // an INI written first (module name and text), when the place is not the INI
    std::string module;
    std::string note;         // the end of the Windows layer's note
    std::string shown;        // a text the report shows all the same
  } places[] = {
      {"the module's INI", profile / "acctlist.INI", "", "acctlist", "its keys read as their defaults",
       "120.001"},
      {"WIN.INI", profile / "WIN.INI", "", "glcash", "its keys read as their defaults", "Kasa"},
      {"the statement table", table, "[Parametre]\r\nTablo=" + table + "\r\n", "finbalance", "_lopen refused it",
       ""},
  };
  for (NotRegular k : testfiles::EveryNotRegular()) {
    for (const Place& p : places) {
      SCOPED_TRACE(std::string(p.what) + " as " + testfiles::Describe(k));
      if (!p.ini.empty()) WriteFile(profile / (p.module + ".INI"), p.ini);
      ASSERT_TRUE(testfiles::PutNotRegular(k, p.path));
      Ran r = Report(p.module);
      EXPECT_FALSE(r.hung || r.signal) << Describe(r);
      EXPECT_NE(r.err.find("WINDOWS: " + p.path + " is "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(", not a regular file; " + p.note), std::string::npos) << r.err;
      EXPECT_NE(r.out.find(p.shown), std::string::npos) << r.out;
      // The dialog's OK writes the INI: nothing takes the entry's place.
      Ran d = Host({"dialog", p.module, "--profile-dir", profile.path(), "--press", "1"});
      EXPECT_EQ(d.status, 0) << Describe(d);
      EXPECT_TRUE(testfiles::StillNotRegular(k, p.path));
      fs::remove(p.path);
    }
  }
}

TEST_F(Inputs, AStatementTableThatIsNoFileGivesTheErrorBand) {
  const std::string table = profile / "BILANCO.TAB";
  WriteFile(profile / "finbalance.INI", "[Parametre]\r\nTablo=" + table + "\r\n");
  ASSERT_TRUE(testfiles::PutNotRegular(NotRegular::Fifo, table));
  std::string trace = profile / "trace";
  Ran r = Report("finbalance", {"--trace", trace});
  EXPECT_FALSE(r.hung || r.signal) << Describe(r);
  std::string sent = ReadFile(trace);
  EXPECT_NE(sent.find("\"name\": \"Error1\""), std::string::npos) << sent;
  EXPECT_EQ(sent.find("\"name\": \"Error2\""), std::string::npos) << sent;
}

TEST_F(Inputs, ABlankFileTargetThatIsNoFileStopsTheGenerator) {
  for (NotRegular k : testfiles::EveryNotRegular()) {
    SCOPED_TRACE(testfiles::Describe(k));
    TempDir dir("inputs-blank");
    ASSERT_TRUE(testfiles::PutNotRegular(k, dir / "CFIS01.DAT"));
    Ran r = Host({"blankfiles", dir.path(), "01", "--owner", "Gizli-Öğe"});
    EXPECT_EQ(r.status, 1) << Describe(r);
    EXPECT_NE(r.err.find("could not write " + dir.path() + "\\CFIS01.DAT (code 80: the file exists)"),
              std::string::npos)
        << r.err;
    std::set<std::string> want{"CFIS01.DAT"};
    for (int i = 0; i < 5; ++i) want.insert(std::string(kBlankPrefixes[i]) + "01.DAT");
    EXPECT_EQ(Names(dir.path()), want);
    EXPECT_TRUE(testfiles::StillNotRegular(k, dir / "CFIS01.DAT"));
  }
}

// ---------------------------------------------------------------- sizes

TEST_F(Inputs, AnIniOfMoreThanOneMebibyteIsNotRead) {
  Ran plain = Report("acctlist");
  ASSERT_EQ(plain.status, 0) << Describe(plain);
  // One account selected by the first lines, then comments up to the size.
  auto ini = [](std::size_t size) {
    std::string t = "[Parametre]\r\nKodaGore=1\r\nBasKod=120.002\r\nBitKod=120.002\r\n";
    while (t.size() < size) t += ";" + std::string(98, 'x') + "\r\n";
    t.resize(size, 'x');
    return t;
  };
  // A large INI that is allowed is read, and honoured.
  WriteFile(profile / "acctlist.INI", ini(1000 * 1000));
  Ran allowed = Report("acctlist");
  EXPECT_EQ(allowed.status, 0) << Describe(allowed);
  EXPECT_NE(allowed.out.find("120.002"), std::string::npos);
  EXPECT_EQ(allowed.out.find("120.001"), std::string::npos) << "the range of the INI";
  // One beyond the limit: the defaults, as without an INI, and a note.
  for (std::size_t size : {std::size_t(1 << 20) + 1, std::size_t(16) << 20}) {
    SCOPED_TRACE(size);
    WriteFile(profile / "acctlist.INI", ini(size));
    Ran big = Report("acctlist");
    EXPECT_EQ(big.status, 0) << Describe(big);
    EXPECT_EQ(big.out, plain.out);
    EXPECT_NE(big.err.find("WINDOWS: " + profile / "acctlist.INI" + " is larger than 1 MiB"), std::string::npos)
        << big.err;
  }
}

TEST_F(Inputs, ARecdataEndedBySignalLeavesNothingBehind) {
  // The demo at a scale that takes a while: ended once its first files are
  // being written, it leaves the folder as it found it.
  TempDir dir("inputs-ended");
  Started demo(RECDATA, {"demo", dir.path(), "01", "--scale", "400"});
  auto writing = [&] {
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".recdata-") != std::string::npos) return true;
    return false;
  };
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
  while (!writing() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(writing()) << "the demo wrote no file";
  kill(demo.pid(), SIGTERM);
  Ran r = demo.Finish();
  EXPECT_EQ(r.signal, SIGTERM) << Describe(r);
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST_F(Inputs, BlankFilesUnderAFileSizeLimitFailAsAWrite) {
  // 100 KiB: every image fits but the chart of accounts (133 KiB).
  TempDir dir("inputs-limit");
  Ran r = Host({"blankfiles", dir.path(), "01", "--owner", "Gizli-Öğe"}, 100 * 1024);
  EXPECT_EQ(r.status, 1) << Describe(r);
  EXPECT_EQ(r.err, "reporthost: could not write " + dir.path() + "\\HPLN01.DAT (code 255: the write failed)\n");
  std::set<std::string> want;
  for (int i = 0; i <= 13; ++i) want.insert(std::string(kBlankPrefixes[i]) + "01.DAT");
  EXPECT_EQ(Names(dir.path()), want) << "the files before it, the part written, and nothing else";
}

// ---------------------------------------------------------------- owners and dates

TEST_F(Inputs, AnOwnerWithTurkishLettersOpensTheCompanyEverywhere) {
  const std::string owner = "Gizli-Öğe";
  TempDir root("inputs-owner");
  const std::string demo = root / "demo", blank = root / "blank", loaded = root / "loaded";
  ASSERT_EQ(Recdata({"demo", demo, "01", "--owner", owner}).status, 0);
  ASSERT_EQ(Host({"blankfiles", blank, "01", "--owner", owner}).status, 1) << "no such folder yet";
  fs::create_directories(blank);
  ASSERT_EQ(Host({"blankfiles", blank, "01", "--owner", owner}).status, 0);
  WriteFile(root / "one.json", R"({"CKRT": [{"code": "120.900", "name": "Öğe Ltd."}]})");
  ASSERT_EQ(Recdata({"load", loaded, "01", root / "one.json", "--owner", owner}).status, 0);
  for (const std::string& dir : {demo, blank, loaded}) {
    SCOPED_TRACE(dir);
    auto run = [&](std::vector<std::string> more) {
      std::vector<std::string> args{"run", "acctlist", "--data", dir, "--suffix", "01", "--profile-dir", profile.path(),
                                    "--today", "31/12/1995"};
      args.insert(args.end(), more.begin(), more.end());
      return Host(args);
    };
    Ran ok = run({"--owner", owner});
    EXPECT_EQ(ok.status, 0) << Describe(ok);
    EXPECT_EQ(run({}).status, 1) << "no owner, no company";
    EXPECT_EQ(run({"--owner", "Gizli-Oge"}).status, 1) << "another text";
    // The tools take it as the host does.
    EXPECT_EQ(Recdata({"check", dir, "01", "--owner", owner}).status, 0);
    EXPECT_EQ(Recdata({"dump", dir, "01", "CKRT", "--owner", owner}).status, 0);
  }
  EXPECT_NE(Host({"run", "acctlist", "--data", loaded, "--suffix", "01", "--profile-dir", profile.path(), "--owner",
                  owner})
                .out.find("Öğe Ltd."),
            std::string::npos);
  Ran wide = Host({"run", "acctlist", "--data", loaded, "--owner", "漢字"});
  EXPECT_EQ(wide.status, 1);
  EXPECT_NE(wide.err.find("the owner has a character without a Windows-1254 form"), std::string::npos) << wide.err;
}

TEST_F(Inputs, ATodayThatIsNoDateIsBadUsage) {
  for (const char* text : {"32/1/1995", "30/2/1995", "29/2/1995", "29/2/1900", "1/13/1995", "0/1/1995", "5/3/95",
                           "5/3/1995 ", "05.03-1995", "tomorrow", ""}) {
    SCOPED_TRACE(text);
    Ran r = Host({"run", "acctlist", "--data", company->path(), "--suffix", "01", "--profile-dir", profile.path(),
                  "--today", text});
    EXPECT_EQ(r.status, 2) << Describe(r);
    EXPECT_NE(r.err.find(std::string("--today \"") + text + "\" is not a date (D/M/YYYY)"), std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  for (const char* text : {"29/2/1996", "29/2/2000", "05.03.1995", "5-3-1995", "31/12/2050"}) {
    SCOPED_TRACE(text);
    Ran r = Host({"run", "acctlist", "--data", company->path(), "--suffix", "01", "--profile-dir", profile.path(),
                  "--today", text});
    EXPECT_EQ(r.status, 0) << Describe(r);
  }
}

}  // namespace
