// Every report module the host lists, run on both roads and through its
// dialog (OK), over the demo company, over damaged copies of its files,
// over corrupt INI values and over a missing or read-only profile folder.
//
// Each case runs in a forked child with a timer, in a folder of its own
// (data/ and profile/ beside each other, named relatively, so that an INI
// that names a file of the data folder names the child's own copy). The
// child writes one line per module to its log as it goes; a case whose
// child dies (a signal, a sanitizer report, the timer) is reported with the
// module it was in and the damage, and the modules after it run in a new
// child. After each module the child compares every file of its data folder
// with what was there before, bytes and modification time.
//
// Damage that a reader can see (the structure of a file: its control page,
// its index and data pages, its definition) must fail the run (exit 1) or
// leave what the run sends exactly as over the sound files; damage to the
// bytes of a record beside its keys cannot be seen and only has to end
// cleanly.
//
// ROBUSTNESS_KEEP=1 keeps every case folder (under the temporary folder,
// "robustness-PID"), so that a failing run can be repeated by hand with
// `reporthost run MODULE --data data --profile-dir profile` inside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "datafiles/catalogue.h"
#include "demo.h"
#include "host/host.h"
#include "recdata.h"
#include "reckeep_tools.h"
#include "suite/cp1254.h"
#include "testfiles.h"
#include "win16.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuffix = "01";
constexpr const char* kToday = "31/12/1995";
constexpr unsigned kStepSeconds = 20;  // one module's runs; far above any sound run
constexpr int kOkButton = 1, kCancelButton = 2;

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
  Bytes out;
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return out;
  struct stat st{};
  if (fstat(fd, &st) == 0) {
    out.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    for (ssize_t n; got < out.size() && (n = read(fd, out.data() + got, out.size() - got)) > 0;) got += std::size_t(n);
    out.resize(got);
  }
  close(fd);
  return out;
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) out.push_back(part);
  return out;
}

// ---------------------------------------------------------------- one module

struct Module {
  std::string name;
  bool sheet = false;  // it has the spreadsheet road
};

// What a child did with one module.
struct Outcome {
  std::string module;
  int print = -1, sheet = -1, dialog = -1;  // exit codes; -1 not run
  std::size_t sections = 0, rows = 0;       // counted on traced runs only
  std::string printSent = "-", sheetSent = "-";  // digest of each road's trace (traced runs only)
  std::set<std::string> opened;             // data-folder files opened (watched runs only)
};

struct Pass {
  bool dialogFirst = false;  // the dialog before the roads (else after)
  bool trace = false;        // count sections and rows, digest what each road sends
  bool watch = false;        // note the files opened
  const std::string* typed = nullptr;  // UTF-8 text typed into every edit before OK (the dialog comes first)
  bool buttons = true;       // the dialog's other buttons pressed before OK
  bool fillLists = false;    // lists with nothing selected get every item
};

host::Settings ChildSettings(const std::string& profile) {
  host::Settings s;
  s.dataDir = "data";
  s.suffix = kSuffix;
  s.profileDir = profile;
  s.today = kToday;
  return s;
}

// FNV-1a of a text, in hex: what a road sent, to compare with another run.
std::string Digest(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

int RunRoad(const std::string& module, const std::string& profile, bool sheet, bool trace, std::size_t& count,
            std::string& sent) {
  host::RunOptions o;
  o.module = module;
  o.settings = ChildSettings(profile);
  o.company = "Demo Ticaret A.Ş.";
  o.sheet = sheet;
  std::ostream none(nullptr);
  std::ostringstream lines;
  std::string error;
  int code = host::Run(o, none, trace ? &lines : nullptr, error);
  if (trace) {
    sent = Digest(lines.str());
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (sheet && j.contains("sheet")) ++count;
      if (!sheet && j.value("export", "") == "OUTPUTSECTION") count += j["sections"].size();
    }
  }
  return code;
}

int RunDialog(const std::string& module, const std::string& profile, std::vector<host::DialogAction> actions,
              std::ostream& out) {
  host::DialogOptions o;
  o.module = module;
  o.settings = ChildSettings(profile);
  o.actions = std::move(actions);
  std::string error;
  return host::RunDialog(o, out, error);
}

// The dialog as a user meets it: optionally every list that has nothing
// selected given all its items (one, when it takes only one), the text
// typed into every enabled edit, then (when asked) every enabled button but
// OK and Cancel pressed (the searches, the table chooser and editor, the
// footnote), then OK (or Cancel).
struct DialogWay {
  const std::string* typed = nullptr;
  bool pressButtons = false;
  bool fillLists = false;
  int close = kOkButton;
};

int RunDialogThrough(const std::string& module, const std::string& profile, const DialogWay& way) {
  std::ostringstream shown;
  std::ostream none(nullptr);
  RunDialog(module, profile, {host::DialogAction::ShowControls(), host::DialogAction::PressButton(kCancelButton)},
            shown);
  std::vector<host::DialogAction> lists, edits, buttons;
  std::istringstream lines(shown.str());
  for (std::string line; std::getline(lines, line);) {
    auto f = Split(line, '\t');
    if (f.size() < 6 || f[5] != "enabled") continue;
    int id = std::stoi(f[0]);
    if (way.fillLists && f[1] == "listbox" && f[4].empty() && !f[3].empty()) {
      std::vector<int> all(Split(f[3], ';').size());
      for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);
      lists.push_back(host::DialogAction::SelectItems(id, all));
    }
    if (way.typed && f[1] == "edit") edits.push_back(host::DialogAction::SetText(id, *way.typed));
    if (way.pressButtons && f[1] == "button" && id != kOkButton && id != kCancelButton)
      buttons.push_back(host::DialogAction::PressButton(id));
  }
  auto run = [&] {
    std::vector<host::DialogAction> actions = lists;
    actions.insert(actions.end(), edits.begin(), edits.end());
    actions.insert(actions.end(), buttons.begin(), buttons.end());
    actions.push_back(host::DialogAction::PressButton(way.close));
    return RunDialog(module, profile, std::move(actions), none);
  };
  int code = run();
  if (code != 0 && !lists.empty()) {
    // A list that takes one item refuses them all.
    for (auto& a : lists) a.indices = {0};
    code = run();
  }
  return code;
}

Outcome RunModule(const Module& m, const std::string& profile, const Pass& pass) {
  Outcome r;
  r.module = m.name;
  int watch = -1;
  if (pass.watch) {
    watch = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(watch, "data", IN_OPEN);
  }
  if (pass.dialogFirst || pass.typed)
    r.dialog = RunDialogThrough(m.name, profile, {pass.typed, pass.buttons, pass.fillLists});
  r.print = RunRoad(m.name, profile, false, pass.trace, r.sections, r.printSent);
  if (m.sheet) r.sheet = RunRoad(m.name, profile, true, pass.trace, r.rows, r.sheetSent);
  if (!pass.dialogFirst && !pass.typed) r.dialog = RunDialogThrough(m.name, profile, {nullptr, pass.buttons});
  if (watch >= 0) {
    // The files that only the dialog's searches open count too; Cancel
    // keeps the INI as OK wrote it.
    RunDialogThrough(m.name, profile, {nullptr, true, false, kCancelButton});
    alignas(inotify_event) char buf[8192];
    for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;) {
      for (char* p = buf; p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len) r.opened.insert(e->name);
        p += sizeof(inotify_event) + e->len;
      }
    }
    close(watch);
  }
  return r;
}

// ---------------------------------------------------------------- the data folder as it was

struct Snapshot {
  struct Entry {
    Bytes bytes;
    timespec mtime{};
  };
  std::map<std::string, Entry> files;

  static Snapshot Take(const fs::path& dir) {
    Snapshot s;
    for (const auto& e : fs::directory_iterator(dir)) {
      struct stat st{};
      stat(e.path().c_str(), &st);
      s.files[e.path().filename().string()] = {ReadBytes(e.path()), st.st_mtim};
    }
    return s;
  }

  // What changed since: empty when nothing did.
  std::string Changes(const fs::path& dir) const {
    std::string out;
    std::set<std::string> seen;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      seen.insert(name);
      auto it = files.find(name);
      if (it == files.end()) {
        out += name + " appeared; ";
        continue;
      }
      struct stat st{};
      stat(e.path().c_str(), &st);
      if (st.st_mtim.tv_sec != it->second.mtime.tv_sec || st.st_mtim.tv_nsec != it->second.mtime.tv_nsec)
        out += name + " has a new modification time; ";
      if (ReadBytes(e.path()) != it->second.bytes) out += name + " has other bytes; ";
    }
    for (const auto& [name, entry] : files)
      if (!seen.count(name)) out += name + " vanished; ";
    return out;
  }
};

// Every file of the folder gets one old modification time, so that a
// write within the same second still shows.
void AgeFiles(const fs::path& dir) {
  const timespec old[2] = {{946684800, 0}, {946684800, 0}};
  for (const auto& e : fs::directory_iterator(dir)) utimensat(AT_FDCWD, e.path().c_str(), old, 0);
}

// ---------------------------------------------------------------- cases in children

struct Case {
  std::string label;                      // the damage, for the reports
  std::function<void()> prepare;          // in the child's folder: lays out data/ and profile/
  std::vector<Module> modules;
  Pass pass;
  std::string profile = "profile";        // the profile folder the runs name
  bool dropPrivileges = false;            // run as an unprivileged user (a read-only folder holds for root)
  std::function<std::string()> afterAll;  // a final check in the child; a non-empty text is a fault
  // The sound runs, by module: each road of this case (traced) must exit 1
  // or send exactly what the sound run sent.
  const std::map<std::string, Outcome>* sound = nullptr;
};

struct Report {
  std::vector<Outcome> outcomes;
  std::vector<std::string> faults;  // "module, damage: what happened"
};

void LogLine(int fd, const std::string& line) {
  std::string l = line + "\n";
  if (::write(fd, l.data(), l.size()) < 0) _exit(3);
}

std::string Joined(const std::set<std::string>& s) {
  std::string out;
  for (const auto& x : s) out += (out.empty() ? "" : ";") + x;
  return out;
}

[[noreturn]] void RunChild(const Case& c, std::size_t first, const fs::path& dir) {
  int log = open((dir / "log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  int err = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(3);
  dup2(err, 2);
  // The footnote button's program is noted, not started.
  setenv("WIN_EXEC_LOG", (dir / "exec.log").c_str(), 1);
  unsetenv("COMMDLG_OPEN_FILE");
  try {
    c.prepare();
    AgeFiles("data");
    Snapshot before = Snapshot::Take("data");
    if (c.dropPrivileges && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    for (std::size_t i = first; i < c.modules.size(); ++i) {
      const Module& m = c.modules[i];
      LogLine(log, "begin\t" + m.name);
      alarm(kStepSeconds);
      Outcome r = RunModule(m, c.profile, c.pass);
      alarm(0);
      std::string changes = before.Changes("data");
      if (!changes.empty()) {
        LogLine(log, "fault\t" + m.name + "\ta report wrote its data: " + changes);
        before = Snapshot::Take("data");  // the next module is judged on its own
      }
      LogLine(log, "end\t" + m.name + "\t" + std::to_string(r.print) + "\t" + std::to_string(r.sheet) + "\t" +
                       std::to_string(r.dialog) + "\t" + std::to_string(r.sections) + "\t" +
                       std::to_string(r.rows) + "\t" + r.printSent + "\t" + r.sheetSent + "\t" + Joined(r.opened));
    }
    if (c.afterAll) {
      std::string fault = c.afterAll();
      if (!fault.empty()) LogLine(log, "fault\t*\t" + fault);
    }
  } catch (const std::exception& e) {
    LogLine(log, std::string("fault\t*\tan exception: ") + e.what());
  }
  LogLine(log, "done");
  std::fflush(nullptr);
  _exit(0);
}

std::string Tail(const fs::path& file, std::size_t lines) {
  std::vector<std::string> all = Split(testfiles::ReadFile(file), '\n');
  std::string out;
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out += "\n    " + all[i];
  return out;
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) {
    int sig = WTERMSIG(status);
    if (sig == SIGALRM) return "did not end within " + std::to_string(kStepSeconds) + " s";
    return std::string("crashed (") + strsignal(sig) + ")";
  }
  return "died with exit status " + std::to_string(WEXITSTATUS(status));
}

// A damaged run that a reader can see fails, or it is the sound run.
void JudgeAgainstSound(const Case& c, const Outcome& o, Report& report) {
  auto it = c.sound->find(o.module);
  if (it == c.sound->end()) return;
  const Outcome& sound = it->second;
  if (o.print != 1 && o.printSent != sound.printSent)
    report.faults.push_back(o.module + ", " + c.label + ": the print road exits " + std::to_string(o.print) +
                            " with a report other than the sound one");
  if (o.sheet != -1 && o.sheet != 1 && o.sheetSent != sound.sheetSent)
    report.faults.push_back(o.module + ", " + c.label + ": the spreadsheet road exits " + std::to_string(o.sheet) +
                            " with rows other than the sound ones");
}

// Reads a child's log into the report. Returns the index of the module
// the child died in, or the number of modules when it finished.
std::size_t ReadLog(const Case& c, std::size_t first, const fs::path& dir, int status, Report& report) {
  std::string text = testfiles::ReadFile(dir / "log");
  std::size_t next = first;
  bool done = false;
  std::string current;
  for (const std::string& line : Split(text, '\n')) {
    auto f = Split(line, '\t');
    if (f.empty()) continue;
    if (f[0] == "begin" && f.size() >= 2) {
      current = f[1];
    } else if (f[0] == "end" && f.size() >= 9) {
      Outcome o;
      o.module = f[1];
      o.print = std::stoi(f[2]);
      o.sheet = std::stoi(f[3]);
      o.dialog = std::stoi(f[4]);
      o.sections = std::stoul(f[5]);
      o.rows = std::stoul(f[6]);
      o.printSent = f[7];
      o.sheetSent = f[8];
      if (f.size() >= 10)
        for (const auto& name : Split(f[9], ';')) o.opened.insert(name);
      if (c.sound) JudgeAgainstSound(c, o, report);
      report.outcomes.push_back(o);
      current.clear();
      ++next;
    } else if (f[0] == "fault" && f.size() >= 3) {
      report.faults.push_back(f[1] + ", " + c.label + ": " + f[2]);
    } else if (f[0] == "done") {
      done = true;
    }
  }
  if (!done) {
    std::string where = current.empty() ? "before the first module" : current;
    report.faults.push_back(where + ", " + c.label + ": " + HowItEnded(status) + Tail(dir / "stderr", 12));
    if (current.empty()) return c.modules.size();  // the case itself could not be laid out
    return next;
  }
  return c.modules.size();
}

// Runs the cases, a few children at a time.
Report RunCases(const std::vector<Case>& cases, const fs::path& root) {
  struct Job {
    const Case* c;
    std::size_t first;
  };
  struct Running {
    Job job;
    fs::path dir;
  };
  std::deque<Job> queue;
  for (const Case& c : cases) queue.push_back({&c, 0});
  std::map<pid_t, Running> running;
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  static int serial = 0;
  Report report;
  while (!queue.empty() || !running.empty()) {
    while (!queue.empty() && running.size() < workers) {
      Job job = queue.front();
      queue.pop_front();
      fs::path dir = root / ("case-" + std::to_string(serial++));
      fs::create_directories(dir);
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) RunChild(*job.c, job.first, dir);
      if (pid < 0) {
        report.faults.push_back("*, " + job.c->label + ": fork failed");
        continue;
      }
      running[pid] = {job, dir};
    }
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    auto it = running.find(pid);
    if (it == running.end()) continue;
    Running r = it->second;
    running.erase(it);
    std::size_t next = ReadLog(*r.job.c, r.job.first, r.dir, status, report);
    if (next < r.job.c->modules.size()) {
      // The child died in module `next`: the others go on in a new one.
      if (next + 1 < r.job.c->modules.size()) queue.push_back({r.job.c, next + 1});
    }
    std::error_code ec;
    fs::permissions(r.dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(r.dir, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    if (!getenv("ROBUSTNESS_KEEP")) fs::remove_all(r.dir, ec);
  }
  return report;
}

std::string Listed(const std::vector<std::string>& faults) {
  std::string out;
  std::size_t shown = std::min<std::size_t>(faults.size(), 40);
  for (std::size_t i = 0; i < shown; ++i) out += "\n  " + faults[i];
  if (faults.size() > shown) out += "\n  ... and " + std::to_string(faults.size() - shown) + " more";
  return out;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), to / e.path().filename());
}

// ---------------------------------------------------------------- damage

struct Damage {
  std::string name;
  std::function<void(Bytes&)> apply;
  bool structural = false;  // a reader can see it: the run exits 1 or sends what the sound run sends
};

std::uint32_t Get16(const Bytes& b, std::size_t at) { return at + 2 <= b.size() ? b[at] | (b[at + 1] << 8) : 0; }
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return at + 4 <= b.size() ? b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24) : 0;
}
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  if (at + 2 > b.size()) return;
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  if (at + 4 > b.size()) return;
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// The record manager's page layout, as much as the damage needs: the page
// size at offset 10 of page 0, each other page's type at its first byte, a
// 16-byte page header, the record length at offset 12 of page 0.
constexpr std::size_t kPageHeader = 16;
enum : std::uint8_t { kCollate = 2, kLeaf = 3, kInterior = 4, kData = 5 };

std::size_t PageSize(const Bytes& b) {
  std::size_t p = Get16(b, 10);
  return p >= 512 && p <= 32768 ? p : 1024;
}

// The size of a leaf entry of key k (its key length at offset 12 of the
// key's descriptor, and a position); 0 for a key the file does not have.
std::size_t LeafEntrySize(const Bytes& b, std::uint32_t k) {
  if (k >= Get16(b, 14) || k >= 16) return 0;
  return Get16(b, 96 + 64 * k + 12) + 4;
}

// Calls fn(page offset, page number) for every page of the given type.
void ForPages(Bytes& b, std::uint8_t type, const std::function<void(std::size_t, std::uint32_t)>& fn) {
  std::size_t size = PageSize(b);
  for (std::size_t at = size, page = 1; at + size <= b.size(); at += size, ++page)
    if (b[at] == type) fn(at, std::uint32_t(page));
}

// Calls fn(record offset, record length) for every record of the data pages.
void ForRecords(Bytes& b, const std::function<void(std::size_t, std::size_t)>& fn) {
  std::size_t length = Get16(b, 12);
  if (length == 0) return;
  std::size_t size = PageSize(b);
  ForPages(b, kData, [&](std::size_t at, std::uint32_t) {
    std::size_t count = Get16(b, at + 4);
    for (std::size_t slot = 0; slot < count && kPageHeader + (slot + 1) * length <= size; ++slot)
      fn(at + kPageHeader + slot * length, length);
  });
}

// Every field of every record that no key holds, set by `fill`: the keys
// stay as the index has them, so the scans reach the damaged values.
using FieldFill = std::function<void(std::uint8_t*, const datafiles::Field&, std::size_t element)>;

void DamageFields(Bytes& b, const datafiles::FileEntry& entry, const FieldFill& fill) {
  if (!entry.record) return;
  std::vector<bool> keyed(entry.recordLength, false);
  for (int k = 0; k < entry.keyCount; ++k)
    for (int s = 0; s < entry.keys[k].segmentCount; ++s)
      for (int i = 0; i < entry.keys[k].segments[s].length; ++i)
        if (entry.keys[k].segments[s].offset + i < entry.recordLength) keyed[entry.keys[k].segments[s].offset + i] = true;
  ForRecords(b, [&](std::size_t at, std::size_t n) {
    for (const datafiles::Field& f : entry.record->fields) {
      if (f.offset + f.width > n) continue;
      bool inKey = false;
      for (int i = 0; i < f.width; ++i) inKey = inKey || keyed[f.offset + i];
      if (inKey) continue;
      std::size_t each = f.type == datafiles::FieldType::Text ? f.width : f.width / f.count;
      for (std::size_t e = 0; e * each < f.width; ++e) fill(&b[at + f.offset + e * each], f, e);
    }
  });
}

void PutLE(std::uint8_t* p, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

struct FieldValues {
  const char* name;
  std::uint16_t int16;
  std::uint32_t int32;
  std::uint8_t date[4];
  std::uint8_t money[10];
  std::uint8_t text;  // every byte of the text, its last one too
};

const std::vector<FieldValues>& FieldDamage() {
  static const std::vector<FieldValues> v = {
      {"every number -1, dates and amounts all ones, texts without an end", 0xFFFF, 0xFFFFFFFF,
       {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF},
      {"every number at its largest, the largest amount, texts of capitals", 0x7FFF, 0x7FFFFFFF,
       {31, 12, 0xFF, 0x7F}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0}, 0xDE},
      {"every number at its smallest, impossible dates, a bad scale", 0x8000, 0x80000000,
       {32, 13, 0x00, 0x80}, {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 31}, 0},
      {"every number 10, dates 99/99/9999", 10, 10, {99, 99, 0x0F, 0x27}, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0}, '*'},
      {"every number 50, zero dates", 50, 50, {0, 0, 0, 0}, {50, 0, 0, 0, 0, 0, 0, 0, 0, 1}, '?'},
  };
  return v;
}

void ApplyFieldValues(Bytes& b, const datafiles::FileEntry& entry, const FieldValues& v) {
  DamageFields(b, entry, [&](std::uint8_t* p, const datafiles::Field& f, std::size_t) {
    switch (f.type) {
      case datafiles::FieldType::Int16:
      case datafiles::FieldType::UInt16: PutLE(p, v.int16, 2); break;
      case datafiles::FieldType::Int32:
      case datafiles::FieldType::UInt32: PutLE(p, v.int32, 4); break;
      case datafiles::FieldType::Date: std::memcpy(p, v.date, 4); break;
      case datafiles::FieldType::Money: std::memcpy(p, v.money, 10); break;
      case datafiles::FieldType::Text: std::memset(p, v.text, f.width); break;
    }
  });
}

const datafiles::FileEntry* EntryOf(const std::string& file) {
  std::string prefix = file.substr(0, file.find(kSuffix));
  return datafiles::FindFile(prefix.c_str());
}

std::vector<Damage> DataFileDamage(const datafiles::FileEntry& entry) {
  std::vector<Damage> out = {
      {"truncated to 0 bytes", [](Bytes& b) { b.clear(); }},
      {"truncated to half a page", [](Bytes& b) { b.resize(std::min(b.size(), PageSize(b) / 2)); }},
      {"truncated in the middle of a page in mid-file",
       [](Bytes& b) {
         std::size_t size = PageSize(b), pages = b.size() / size;
         b.resize(std::min(b.size(), (pages / 2) * size + size / 2 + 7));
       }},
      {"control page: the page count doubled", [](Bytes& b) { Put32(b, 16, Get32(b, 16) * 2); }},
      {"control page: the record length one short", [](Bytes& b) { Put16(b, 12, Get16(b, 12) - 1); }},
      {"control page: the first key's root one page on", [](Bytes& b) { Put32(b, 96, Get32(b, 96) + 1); }},
      {"control page: the first key's height 23", [](Bytes& b) { if (b.size() > 104) b[104] = 23; }},
      {"index pages: entry counts at their largest",
       [](Bytes& b) {
         ForPages(b, kLeaf, [&](std::size_t at, std::uint32_t) { Put16(b, at + 4, 0xFFFF); });
         ForPages(b, kInterior, [&](std::size_t at, std::uint32_t) { Put16(b, at + 4, 0xFFFF); });
       }},
      {"leaves: each its own right sibling",
       [](Bytes& b) { ForPages(b, kLeaf, [&](std::size_t at, std::uint32_t page) { Put32(b, at + 12, page); }); }},
      {"interior pages: each its own leftmost child",
       [](Bytes& b) {
         ForPages(b, kInterior, [&](std::size_t at, std::uint32_t page) { Put32(b, at + 8, page); });
       }},
      {"collating table: every weight 0",
       [](Bytes& b) {
         ForPages(b, kCollate, [&](std::size_t at, std::uint32_t) {
           std::fill(b.begin() + std::ptrdiff_t(at + kPageHeader), b.begin() + std::ptrdiff_t(at + kPageHeader + 256),
                     0);
         });
       }},
      {"data pages: record counts at their largest",
       [](Bytes& b) { ForPages(b, kData, [&](std::size_t at, std::uint32_t) { Put16(b, at + 4, 0xFFFF); }); }},
      {"leaves: entries in reverse order, each its own sibling both ways",
       [](Bytes& b) {
         ForPages(b, kLeaf, [&](std::size_t at, std::uint32_t page) {
           std::size_t entry = LeafEntrySize(b, Get16(b, at + 2)), count = Get16(b, at + 4);
           if (entry == 0 || kPageHeader + count * entry > PageSize(b)) return;
           for (std::size_t i = 0, j = count ? count - 1 : 0; i < j; ++i, --j)
             std::swap_ranges(b.begin() + std::ptrdiff_t(at + kPageHeader + i * entry),
                              b.begin() + std::ptrdiff_t(at + kPageHeader + (i + 1) * entry),
                              b.begin() + std::ptrdiff_t(at + kPageHeader + j * entry));
           Put32(b, at + 8, page);
           Put32(b, at + 12, page);
         });
       }},
  };
  // A key made 100 bytes long in the control page, its one text segment
  // with it: the file is still well formed, but its keys no longer fit the
  // readers' key buffers.
  for (int k = 0; k < entry.keyCount; ++k) {
    const RecKeyDef& key = entry.keys[k];
    if (key.segmentCount != 1 || key.segments[0].type != RECKEEP_SEG_ZSTRING ||
        key.segments[0].offset + RECKEEP_MAX_KEY_LENGTH > entry.recordLength)
      continue;
    out.push_back({"control page: key " + std::to_string(k) + " made 100 bytes long", [k](Bytes& b) {
                     Put16(b, 96 + 64 * std::size_t(k) + 12, RECKEEP_MAX_KEY_LENGTH);
                     Put16(b, 96 + 64 * std::size_t(k) + 16 + 2, RECKEEP_MAX_KEY_LENGTH);
                   }});
    break;
  }
  // Sound files of other definitions in its place.
  for (const char* other : {"USER", "HPLN", "CKRT"}) {
    if (std::string(other) == entry.prefix) continue;
    std::string name = std::string(other) + kSuffix + ".DAT";
    out.push_back({"replaced by a sound " + name, [name](Bytes& b) { b = ReadBytes(fs::path("data") / name); }});
  }
  for (Damage& d : out) d.structural = true;
  std::vector<Damage> records = {
      {"records: every third byte inverted",
       [](Bytes& b) {
         ForRecords(b, [&](std::size_t at, std::size_t n) {
           for (std::size_t i = 0; i < n; i += 3) b[at + i] ^= 0xFF;
         });
       }},
      {"records: every third byte from the second inverted",
       [](Bytes& b) {
         ForRecords(b, [&](std::size_t at, std::size_t n) {
           for (std::size_t i = 1; i < n; i += 3) b[at + i] ^= 0xFF;
         });
       }},
      {"records: every byte 0xFF",
       [](Bytes& b) {
         ForRecords(b, [&](std::size_t at, std::size_t n) {
           std::fill(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n), 0xFF);
         });
       }},
  };
  out.insert(out.end(), records.begin(), records.end());
  // Records whose key fields no longer agree with their index entries.
  const datafiles::FileEntry* e = &entry;
  auto keyFields = [e](Bytes& b, bool text) {
    ForRecords(b, [&](std::size_t at, std::size_t n) {
      for (int k = 0; k < e->keyCount; ++k)
        for (int s = 0; s < e->keys[k].segmentCount; ++s) {
          const RecSegmentDef& seg = e->keys[k].segments[s];
          if (seg.offset + seg.length > n) continue;
          if (text && seg.type == RECKEEP_SEG_ZSTRING) b[at + seg.offset] = '!';
          if (!text && seg.type != RECKEEP_SEG_ZSTRING) ++b[at + seg.offset];
        }
    });
  };
  out.push_back({"records: key texts that sort before their entries", [keyFields](Bytes& b) { keyFields(b, true); }});
  out.push_back({"records: key numbers one above their entries", [keyFields](Bytes& b) { keyFields(b, false); }});
  for (const FieldValues& v : FieldDamage()) {
    out.push_back({std::string("records beside their keys: ") + v.name,
                   [e, &v](Bytes& b) { ApplyFieldValues(b, *e, v); }});
  }
  return out;
}

// Text files of the data folder (the stored totals, the statement tables).
std::vector<Damage> TextFileDamage() {
  return {
      {"truncated to 0 bytes", [](Bytes& b) { b.clear(); }},
      {"truncated in the middle", [](Bytes& b) { b.resize(b.size() / 2 + 1); }},
      {"a byte inverted at each third", [](Bytes& b) {
         for (std::size_t k = 1; k <= 3 && !b.empty(); ++k) b[std::min(b.size() - 1, b.size() * k / 4)] ^= 0xFF;
       }},
      {"every 40th byte inverted", [](Bytes& b) {
         for (std::size_t i = 20; i < b.size(); i += 40) b[i] ^= 0xFF;
       }},
  };
}

// ---------------------------------------------------------------- corrupt INI values

struct Ini {
  std::vector<std::pair<std::string, std::string>> keys;  // of section "Parametre", in order
  std::string rest;                                        // every other line, as it was
};

Ini ParseIni(const std::string& text) {
  Ini ini;
  bool inParams = false;
  for (std::string line : Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') inParams = line == "[Parametre]";
    auto eq = line.find('=');
    if (inParams && eq != std::string::npos && line[0] != '[')
      ini.keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    else if (!inParams)
      ini.rest += line + "\r\n";
  }
  return ini;
}

std::string IniText(const Ini& ini) {
  std::string out = ini.rest + "[Parametre]\r\n";
  for (const auto& [k, v] : ini.keys) out += k + "=" + v + "\r\n";
  return out;
}

// Values that no dialog writes, Windows-1254.
const std::vector<std::pair<std::string, std::string>>& BadValues() {
  static const std::vector<std::pair<std::string, std::string>> v = {
      {"not a number", "abc"},
      {"a huge number", "99999999999999999999"},
      {"-1", "-1"},
      {"32767", "32767"},
      {"-32768", "-32768"},
      {"an over-long text", [] {
         std::string t;
         while (t.size() < 1000) t += "\xDE" "A\xDD*?120.";  // ŞAİ*?120.
         return t;
       }()},
      {"an impossible date", "99/99/99999"},
      {"an amount 1e999", "1e999"},
      {"an amount --5", "--5"},
      {"an empty value", ""},
  };
  return v;
}

// ---------------------------------------------------------------- the suite

struct Shared {
  fs::path root;
  std::vector<Module> modules;
  std::map<std::string, Outcome> demo;  // by module
  std::vector<std::string> demoFaults;
  std::string setupError;
};

Shared* g = nullptr;

class Robustness : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g = new Shared;
    g->root = fs::temp_directory_path() / ("robustness-" + std::to_string(getpid()));
    fs::remove_all(g->root);
    fs::create_directories(g->root / "base" / "profile");
    // Children that give up root's privileges still reach every folder.
    fs::permissions(g->root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    recdata::DemoOptions o;
    o.dir = (g->root / "base" / "data").string();
    o.suffix = kSuffix;
    o.profile = false;  // each module's dialog writes its INI below
    recdata::DemoSummary summary;
    if (!recdata::WriteDemo(o, &summary, &g->setupError)) return;
    // The default statement tables beside the data, where the statements'
    // dialogs look for them first.
    for (const auto& e : fs::directory_iterator(STATEMENT_TABLES))
      fs::copy_file(e.path(), g->root / "base" / "data" / e.path().filename());
    for (const host::ModuleInfo& m : host::ListModules()) g->modules.push_back({m.name, m.sheet});
    if (g->modules.empty()) {
      g->setupError = "the host lists no report module";
      return;
    }

    // The demo company: the dialog (OK) writes each module's INI, then
    // both roads run; the files each module opens are noted.
    fs::path base = g->root / "base";
    std::vector<Case> demo;
    for (const Module& m : g->modules) {
      Case c;
      c.label = "the demo company";
      c.modules = {m};
      c.pass = {.dialogFirst = true, .trace = true, .watch = true, .buttons = false, .fillLists = true};
      c.prepare = [base] {
        CopyFolder(base / "data", "data");
        fs::create_directories("profile");
        // The company's cash account, which the cash book takes from WIN.INI.
        const std::string win = "[Muhasebe]\r\n\xDEubeKasa=100.01\r\n";
        WriteBytes("profile/WIN.INI", Bytes(win.begin(), win.end()));
      };
      c.afterAll = [base] {
        // The INIs become the profile of every later case.
        for (const auto& e : fs::directory_iterator("profile"))
          fs::copy_file(e.path(), base / "profile" / e.path().filename(), fs::copy_options::overwrite_existing);
        return std::string();
      };
      demo.push_back(c);
    }
    Report r = RunCases(demo, g->root);
    g->demoFaults = r.faults;
    for (const Outcome& out : r.outcomes) g->demo[out.module] = out;
  }

  static void TearDownTestSuite() {
    std::error_code ec;
    if (!getenv("ROBUSTNESS_KEEP")) fs::remove_all(g->root, ec);
    delete g;
    g = nullptr;
  }

  void SetUp() override { ASSERT_TRUE(g->setupError.empty()) << g->setupError; }

  // A case over a copy of the demo company and the demo pass's INIs.
  static Case OverDemo(std::string label, std::vector<Module> modules,
                       std::function<void()> change = nullptr) {
    Case c;
    c.label = std::move(label);
    c.modules = std::move(modules);
    fs::path base = g->root / "base";
    c.prepare = [base, change] {
      CopyFolder(base / "data", "data");
      CopyFolder(base / "profile", "profile");
      if (change) change();
    };
    return c;
  }

  static void ExpectClean(const Report& r) {
    EXPECT_TRUE(r.faults.empty()) << r.faults.size() << " faults:" << Listed(r.faults);
    for (const Outcome& o : r.outcomes) {
      EXPECT_TRUE(o.print == 0 || o.print == 1) << o.module << " print road: " << o.print;
      EXPECT_TRUE(o.sheet == -1 || o.sheet == 0 || o.sheet == 1) << o.module << " sheet road: " << o.sheet;
      EXPECT_TRUE(o.dialog == 0 || o.dialog == 1) << o.module << " dialog: " << o.dialog;
    }
    EXPECT_GT(r.outcomes.size(), 0u);
  }
};

TEST_F(Robustness, DemoCompanyRunsEveryModule) {
  EXPECT_TRUE(g->demoFaults.empty()) << Listed(g->demoFaults);
  for (const Module& m : g->modules) {
    auto it = g->demo.find(m.name);
    ASSERT_NE(it, g->demo.end()) << m.name << " did not run";
    const Outcome& o = it->second;
    EXPECT_EQ(o.dialog, 0) << m.name << ": the dialog did not end with OK";
    EXPECT_EQ(o.print, 0) << m.name << ": the print road failed";
    EXPECT_GT(o.sections, 0u) << m.name << ": the print road sent no section";
    if (m.sheet) {
      EXPECT_EQ(o.sheet, 0) << m.name << ": the spreadsheet road failed";
      EXPECT_GT(o.rows, 0u) << m.name << ": the spreadsheet road sent no row";
    }
    EXPECT_FALSE(o.opened.empty()) << m.name << " opened no file of the company";
    EXPECT_TRUE(fs::exists(g->root / "base" / "profile" / (m.name + ".INI"))) << m.name << " wrote no INI";
  }
}

// The data folder's files, each in turn: the eighteen data files, the
// stored totals, the statement tables.
std::vector<std::string> DamagedFiles() {
  std::vector<std::string> out;
  for (const datafiles::FileEntry& f : datafiles::Catalogue()) out.push_back(std::string(f.prefix) + kSuffix + ".DAT");
  out.push_back(std::string("CARDS") + kSuffix + ".JSON");
  for (const auto& e : fs::directory_iterator(STATEMENT_TABLES)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The modules that open a file of the company over the demo.
std::vector<Module> ModulesOpening(const std::string& file) {
  std::vector<Module> modules;
  for (const Module& m : g->modules)
    if (g->demo.count(m.name) && g->demo[m.name].opened.count(file)) modules.push_back(m);
  return modules;
}

class DamagedFile : public Robustness, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedFile, EveryRunEndsAndWritesNothing) {
  const std::string file = GetParam();
  // Only the modules that open the file can meet its damage.
  std::vector<Module> modules = ModulesOpening(file);
  if (modules.empty()) GTEST_SKIP() << "no module opens " << file;
  const bool dat = file.size() > 4 && file.compare(file.size() - 4, 4, ".DAT") == 0;
  std::vector<Case> cases;
  for (const Damage& d : dat ? DataFileDamage(*EntryOf(file)) : TextFileDamage()) {
    auto apply = d.apply;
    Case c = OverDemo(file + " " + d.name, modules, [file, apply] {
      fs::path p = fs::path("data") / file;
      Bytes b = ReadBytes(p);
      apply(b);
      WriteBytes(p, b);
    });
    if (d.structural) {
      c.pass.trace = true;
      c.sound = &g->demo;
    }
    cases.push_back(c);
  }
  ExpectClean(RunCases(cases, g->root));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(DamagedFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

// Every page of the lines file zeroed in turn, over a small company: each
// run exits 1 or sends exactly what it sends over the sound company.
TEST_F(Robustness, EveryPageOfTheLinesFileZeroedInTurn) {
  const std::string file = std::string("CHAR") + kSuffix + ".DAT";
  const std::vector<Module> modules = ModulesOpening(file);
  ASSERT_FALSE(modules.empty());
  const fs::path small = g->root / "small", base = g->root / "base";
  std::ostringstream out, err;
  ASSERT_EQ(recdata::Main({"recdata", "load", (small / "data").string(), kSuffix, SMALL_COMPANY}, out, err), 0)
      << err.str();
  for (const auto& e : fs::directory_iterator(STATEMENT_TABLES))
    fs::copy_file(e.path(), small / "data" / e.path().filename());
  auto over = [&](std::string label, std::function<void()> change) {
    Case c;
    c.label = std::move(label);
    c.modules = modules;
    c.pass.trace = true;
    c.prepare = [small, base, change] {
      CopyFolder(small / "data", "data");
      CopyFolder(base / "profile", "profile");
      if (change) change();
    };
    return c;
  };
  Report soundReport = RunCases({over("the small company", nullptr)}, g->root);
  ExpectClean(soundReport);
  std::map<std::string, Outcome> sound;
  for (const Outcome& o : soundReport.outcomes) sound[o.module] = o;

  const std::size_t pages = fs::file_size(small / "data" / file) / 1024;
  ASSERT_GT(pages, 3u);
  std::vector<Case> cases;
  for (std::size_t page = 0; page < pages; ++page) {
    Case c = over(file + " page " + std::to_string(page) + " zeroed", [file, page] {
      fs::path p = fs::path("data") / file;
      Bytes b = ReadBytes(p);
      std::fill(b.begin() + std::ptrdiff_t(page * 1024), b.begin() + std::ptrdiff_t((page + 1) * 1024), 0);
      WriteBytes(p, b);
    });
    c.sound = &sound;
    cases.push_back(c);
  }
  ExpectClean(RunCases(cases, g->root));
}

// A run that meets a damaged file names it, its status and its page, marks
// the trace line of the call that met it, and exits 1, on both roads; so
// does a dialog whose list came from a damaged file.
TEST_F(Robustness, ADamagedFileIsNamedAndFailsTheRun) {
  const fs::path dir = g->root / "named";
  std::error_code ec;
  fs::remove_all(dir, ec);
  CopyFolder(g->root / "base" / "data", dir / "data");
  CopyFolder(g->root / "base" / "profile", dir / "profile");
  auto damage = [&](const std::string& file) {
    for (const Damage& d : DataFileDamage(*EntryOf(file)))
      if (d.name.rfind("leaves: entries in reverse order", 0) == 0) {
        Bytes b = ReadBytes(dir / "data" / file);
        d.apply(b);
        WriteBytes(dir / "data" / file, b);
      }
  };
  damage(std::string("CKRT") + kSuffix + ".DAT");
  damage(std::string("SAMB") + kSuffix + ".DAT");
  host::Settings settings = ChildSettings((dir / "profile").string());
  settings.dataDir = (dir / "data").string();
  const std::string named = (dir / "data" / (std::string("CKRT") + kSuffix + ".DAT")).string() +
                            " is damaged (record manager status 31, page ";
  for (bool sheet : {false, true}) {
    SCOPED_TRACE(sheet ? "spreadsheet road" : "print road");
    host::RunOptions o;
    o.module = "acctlist";
    o.settings = settings;
    o.sheet = sheet;
    std::ostringstream pages, trace;
    std::string error;
    EXPECT_EQ(host::Run(o, pages, &trace, error), 1);
    EXPECT_EQ(error.rfind(named, 0), 0u) << error;
    int marked = 0;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
      auto j = nlohmann::json::parse(line);
      if (!j.contains("damaged")) continue;
      ++marked;
      EXPECT_EQ(j["export"], sheet ? "XLDDEREPORT" : "OUTPUTSECTION");
      EXPECT_EQ(j["damaged"]["status"], RECKEEP_CORRUPT);
      EXPECT_EQ(named.rfind(j["damaged"]["file"].get<std::string>() + " is damaged", 0), 0u) << line;
    }
    EXPECT_EQ(marked, 1);
  }
  // A stock dialog lists the warehouses of SAMB.
  std::ostringstream shown;
  host::DialogOptions d;
  d.module = "invcount";
  d.settings = settings;
  d.actions = {host::DialogAction::PressButton(kCancelButton)};
  std::string error;
  EXPECT_EQ(host::RunDialog(d, shown, error), 1);
  EXPECT_NE(error.find(std::string("SAMB") + kSuffix + ".DAT is damaged"), std::string::npos) << error;
}

// The same values in every data file at once, so that a damaged slip meets
// damaged lines and cards.
TEST_F(Robustness, EveryDataFileDamagedAtOnce) {
  std::vector<Case> cases;
  for (const FieldValues& v : FieldDamage()) {
    const FieldValues* values = &v;
    cases.push_back(OverDemo(std::string("every data file's records beside their keys: ") + v.name, g->modules,
                             [values] {
                               for (const datafiles::FileEntry& f : datafiles::Catalogue()) {
                                 fs::path p = fs::path("data") / (std::string(f.prefix) + kSuffix + ".DAT");
                                 Bytes b = ReadBytes(p);
                                 ApplyFieldValues(b, f, *values);
                                 WriteBytes(p, b);
                               }
                             }));
  }
  ExpectClean(RunCases(cases, g->root));
}

// ---------------------------------------------------------------- values outside their tables

// The small integers of the records (types, states, levels, warehouse and
// unit numbers, flags) set to values that no table holds. The files are
// written anew through the record manager, so the keys agree with the
// records and every scan meets the values.
const std::vector<int>& OutOfRangeValues() {
  static const std::vector<int> v = {-1, 10, 50, 255, 32767, -32768};
  return v;
}

bool InUniqueKey(const datafiles::FileEntry& entry, const datafiles::Field& f) {
  for (int k = 0; k < entry.keyCount; ++k) {
    if (entry.keys[k].attributes & RECKEEP_KEY_DUPLICATES) continue;
    for (int s = 0; s < entry.keys[k].segmentCount; ++s) {
      const RecSegmentDef& seg = entry.keys[k].segments[s];
      if (f.offset < seg.offset + seg.length && seg.offset < f.offset + f.width) return true;
    }
  }
  return false;
}

// Writes the company into `dir` (the demo's files, `entry`'s records
// changed). When every field would make two records share a unique key,
// the fields of the unique keys keep their values; `note` says so.
bool WriteOutOfRange(const fs::path& demo, const fs::path& dir, const datafiles::FileEntry& entry, int value,
                     std::string& note, std::string& error) {
  std::ostringstream dump, err;
  if (recdata::Main({"recdata", "dump", demo.string(), kSuffix, entry.prefix}, dump, err) != 0) {
    error = err.str();
    return false;
  }
  for (bool keepUnique : {false, true}) {
    nlohmann::json records = nlohmann::json::array();
    std::istringstream lines(dump.str());
    for (std::string line; std::getline(lines, line);) {
      auto r = nlohmann::json::parse(line);
      for (const datafiles::Field& f : entry.record->fields) {
        if (f.type != datafiles::FieldType::Int16 && f.type != datafiles::FieldType::UInt16) continue;
        if (keepUnique && InUniqueKey(entry, f)) continue;
        int v = f.type == datafiles::FieldType::UInt16 ? (value & 0xFFFF) : value;
        std::string name = datafiles::JsonName(f);
        if (f.count > 1)
          r[name] = std::vector<int>(f.count, v);
        else
          r[name] = v;
      }
      records.push_back(r);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    CopyFolder(demo, dir);
    // An empty file of the same definition (a blank file may hold records
    // of its own, the chart of accounts), then the changed records.
    fs::path dat = dir / (std::string(entry.prefix) + kSuffix + ".DAT");
    fs::remove(dat);
    RecFileDef def = datafiles::Definition(entry);
    if (RecCreate(dat.c_str(), &def) != 0) {
      error = "cannot create " + dat.string();
      return false;
    }
    fs::path json = dir.parent_path() / (std::string(entry.prefix) + ".json");
    std::ofstream(json) << nlohmann::json{{entry.prefix, records}}.dump();
    std::ostringstream out, loadErr;
    int code = recdata::Main({"recdata", "load", dir.string(), kSuffix, json.string()}, out, loadErr);
    fs::remove(json);
    if (code == 0) {
      note = keepUnique ? " (unique keys kept)" : "";
      return true;
    }
    error = loadErr.str();
  }
  return false;
}

class OutOfRange : public Robustness, public ::testing::WithParamInterface<std::string> {};

TEST_P(OutOfRange, EveryRunEndsAndWritesNothing) {
  const std::string file = GetParam();
  const datafiles::FileEntry* entry = EntryOf(file);
  ASSERT_NE(entry, nullptr);
  std::vector<Module> modules = ModulesOpening(file);
  if (modules.empty() || entry->recordLength == 0) GTEST_SKIP() << "no module reads records of " << file;
  std::vector<Case> cases;
  for (int value : OutOfRangeValues()) {
    fs::path dir = g->root / "values" / (file + std::to_string(value)) / "data";
    std::string note, error;
    ASSERT_TRUE(WriteOutOfRange(g->root / "base" / "data", dir, *entry, value, note, error)) << file << ": " << error;
    Case c = OverDemo(file + " with every small integer " + std::to_string(value) + note, modules);
    fs::path base = g->root / "base";
    c.prepare = [base, dir] {
      CopyFolder(dir, "data");
      CopyFolder(base / "profile", "profile");
    };
    cases.push_back(c);
  }
  ExpectClean(RunCases(cases, g->root));
}

std::vector<std::string> DataFiles() {
  std::vector<std::string> out;
  for (const datafiles::FileEntry& f : datafiles::Catalogue()) out.push_back(std::string(f.prefix) + kSuffix + ".DAT");
  std::sort(out.begin(), out.end());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Files, OutOfRange, ::testing::ValuesIn(DataFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(0, info.param.find('.'));
                         });

TEST_F(Robustness, CorruptIniValuesEndCleanly) {
  std::vector<Case> cases;
  // Each bad value in every key at once, then the values mixed over the
  // keys so that each key also meets them beside sound ones.
  auto rewrite = [](std::function<void(Ini&)> change) {
    return [change] {
      for (const auto& e : fs::directory_iterator("profile")) {
        Bytes b = ReadBytes(e.path());
        Ini ini = ParseIni(std::string(b.begin(), b.end()));
        change(ini);
        std::string t = IniText(ini);
        WriteBytes(e.path(), Bytes(t.begin(), t.end()));
      }
    };
  };
  for (const auto& [name, value] : BadValues()) {
    std::string v = value;
    Case c = OverDemo("every key " + name, g->modules, rewrite([v](Ini& ini) {
                        for (auto& kv : ini.keys) kv.second = v;
                      }));
    cases.push_back(c);
  }
  for (std::size_t shift = 0; shift < 3; ++shift) {
    cases.push_back(OverDemo("bad values mixed over the keys (" + std::to_string(shift) + ")", g->modules,
                             rewrite([shift](Ini& ini) {
                               for (std::size_t i = 0; i < ini.keys.size(); ++i)
                                 if ((i + shift) % 2 == 0)
                                   ini.keys[i].second = BadValues()[(i + shift) % BadValues().size()].second;
                             })));
  }
  // Keys of the numbered families beyond their lists, and a warehouse far
  // beyond any table.
  cases.push_back(OverDemo("numbered keys beyond their lists", g->modules, rewrite([](Ini& ini) {
                             std::map<std::string, int> families;
                             for (const auto& [k, v] : ini.keys) {
                               std::size_t d = k.find_last_not_of("0123456789");
                               if (d != std::string::npos && d + 1 < k.size())
                                 families[k.substr(0, d + 1)] =
                                     std::max(families[k.substr(0, d + 1)], std::stoi(k.substr(d + 1)));
                             }
                             for (const auto& [prefix, last] : families)
                               for (int n : {last + 1, last + 2, 99, 999, 32767})
                                 ini.keys.emplace_back(prefix + std::to_string(n), "1");
                             ini.keys.emplace_back("Ambar999", "1");
                             ini.keys.emplace_back("Ambar50", "1");
                           })));
  // An INI file that is not one: lines without "=", a very long line,
  // NUL bytes, a section that never closes, the section twice.
  cases.push_back(OverDemo("damaged INI files", g->modules, [] {
    for (const auto& e : fs::directory_iterator("profile")) {
      Bytes b = ReadBytes(e.path());
      std::string t(b.begin(), b.end());
      t = "garbage without equals\r\n[Parametre\r\n" + std::string(5000, 'x') + "=" + std::string(5000, 'y') +
          "\r\n" + t + "\r\n[Parametre]\r\n=\r\n==\r\nTarih1=\r\n" + std::string("A\0B=1\r\n", 7) +
          "[Parametre]\r\nKey";
      WriteBytes(e.path(), Bytes(t.begin(), t.end()));
    }
  }));
  for (Case& c : cases) c.pass.dialogFirst = false;  // the roads read the bad INI first
  ExpectClean(RunCases(cases, g->root));
}

// The same values typed into every edit of each dialog, then OK: what the
// dialog writes, the roads read.
TEST_F(Robustness, BadValuesTypedIntoTheDialogs) {
  static std::vector<std::string> typed;
  typed.clear();
  for (const auto& [name, value] : BadValues()) typed.push_back(suite::Cp1254ToUtf8(value));
  std::vector<Case> cases;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    Case c = OverDemo("every edit typed " + BadValues()[i].first, g->modules);
    c.pass.typed = &typed[i];
    cases.push_back(c);
  }
  ExpectClean(RunCases(cases, g->root));
}

TEST_F(Robustness, MissingOrReadOnlyProfileFolder) {
  std::vector<Case> cases;
  Case missing = OverDemo("a missing profile folder", g->modules, [] { fs::remove_all("profile"); });
  cases.push_back(missing);

  Case readOnly = OverDemo("a read-only profile folder", g->modules, [] {
    for (const auto& e : fs::directory_iterator("profile")) fs::permissions(e.path(), fs::perms::owner_read |
                                                                                          fs::perms::group_read |
                                                                                          fs::perms::others_read);
    fs::permissions("profile", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  });
  readOnly.dropPrivileges = true;
  fs::path base = g->root / "base";
  readOnly.afterAll = [base] {
    // Nothing of the INIs is lost or changed.
    std::string out;
    for (const auto& e : fs::directory_iterator(base / "profile"))
      if (ReadBytes(e.path()) != ReadBytes(fs::path("profile") / e.path().filename()))
        out += e.path().filename().string() + " changed; ";
    return out;
  };
  cases.push_back(readOnly);
  ExpectClean(RunCases(cases, g->root));
}

}  // namespace
