// Every report module over the demo company, on both roads, beside the cost
// of reading the files it opens.
//
// For each scale:
//  1. the demo company is written (recdata demo, in-process), with its
//     profile folder PROFIL01 beside the data, on which every module
//     prints;
//  2. each module that `reporthost list` names runs as a child process on
//     the print road (`reporthost run MODULE ... --out /dev/null`) and on
//     the spreadsheet road (the same with --sheet): once to warm the file
//     cache, with RECKEEP_LOG naming the files it opens, then --runs times;
//     the best wall time counts, and the highest private memory sampled
//     (RssAnon every 2 ms) in any of the runs;
//  3. every file a module opened (on either road) is walked in this
//     process: RecGetFirst then RecGetNext through key 0 to the end, every
//     record read; best of --runs after a warm walk. A module's walk is the
//     sum over its files, each counted once.
// The table sets each road's time beside its walk (the ratio), with the
// private memory of each road and the growth of each road's time from the
// first scale to the last.
//
//   modbench [--scales A,B] [--runs N] [--modules M1,M2,...] [--work DIR] [--keep]
//
// Defaults: scales 100 and 1000, 3 runs, every module, work folder
// $TMPDIR/modbench (or /tmp/modbench). The companies are removed after
// their scale unless --keep is given; with --keep a company found in the
// work folder is used again instead of written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "benchkit.h"
#include "demo.h"
#include "reckeep.h"

namespace {

using bench::Clock;
using bench::Die;
using bench::Seconds;
namespace fs = std::filesystem;

const char* const kSuffix = "01";

// ---------------------------------------------------------------- the company

struct Company {
  std::string data, profile;
  double writeSeconds = 0;  // 0: found from an earlier run
};

Company Prepare(const fs::path& dir, int scale, bool keep) {
  Company c;
  c.data = (dir / "data").string();
  if (!(keep && fs::exists(dir / "data" / (std::string("CKRT") + kSuffix + ".DAT")))) {
    fs::remove_all(dir);
    recdata::DemoOptions o;
    o.dir = c.data;
    o.suffix = kSuffix;
    o.scale = scale;
    recdata::DemoSummary summary;
    std::string error;
    auto t0 = Clock::now();
    if (!recdata::WriteDemo(o, &summary, &error)) Die("demo: " + error);
    c.writeSeconds = Seconds(t0, Clock::now());
  }
  // recdata demo writes the profile folder PROFIL<suffix> beside the data.
  c.profile = (dir / "data" / (std::string("PROFIL") + kSuffix)).string();
  if (!fs::is_directory(c.profile)) Die("recdata demo wrote no profile folder " + c.profile);
  return c;
}

// ---------------------------------------------------------------- the walk

// One ordered walk of every record of a data file (key 0); best of `runs`
// after a warm walk.
double Walk(const std::string& path, int runs) {
  PositionBlock pb;
  if (std::int16_t rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb))
    Die("cannot open " + path + " (" + std::to_string(rc) + ")");
  static std::uint8_t record[32767], key[1024];
  double best = 0;
  for (int run = 0; run <= runs; ++run) {
    std::size_t n = 0;
    auto t0 = Clock::now();
    std::int16_t rc = RecGetFirst(&pb, record, std::int16_t(sizeof record), key, 0);
    for (; rc == 0; rc = RecGetNext(&pb, record, std::int16_t(sizeof record), key, 0)) n += record[0];
    double t = Seconds(t0, Clock::now());
    if (rc != RECKEEP_END_OF_FILE) Die("the walk of " + path + " stopped with " + std::to_string(rc));
    if (n == std::size_t(-1)) std::printf("?");  // keep the reads
    if (run == 1 || (run > 1 && t < best)) best = t;
  }
  RecClose(&pb);
  return best;
}

// ---------------------------------------------------------------- the runs

struct Road {
  bool ran = false;     // false: the module has no such road
  bool failed = false;  // the run did not end with status 0
  double seconds = 0;
  long privateKiB = 0;
};

struct Result {
  Road print, sheet;
  std::set<std::string> files;  // host paths opened on either road
  double walk = 0;
};

// The files that the log names as opened, as absolute paths.
void ReadOpenLog(const std::string& log, std::set<std::string>& files) {
  std::istringstream in(bench::ReadText(log));
  std::string line;
  while (std::getline(in, line)) {
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.compare(0, tab, "0") != 0) continue;
    files.insert(fs::absolute(line.substr(tab + 1)).lexically_normal().string());
  }
}

Road RunRoad(const std::string& self, const std::string& host, const std::string& module, const Company& c,
             bool sheet, int runs, const std::string& work, std::set<std::string>& files, std::string& errors) {
  std::vector<std::string> args = {host,     "run",         module,     "--data",       c.data,
                                   "--suffix", kSuffix,     "--profile-dir", c.profile, "--today",
                                   "31/12/1995", "--company", "Demo Ticaret A.Ş.", "--out", "/dev/null"};
  if (sheet) args.push_back("--sheet");
  const std::string log = work + "/open.log";
  fs::remove(log);
  setenv("RECKEEP_LOG", log.c_str(), 1);
  bench::Measured warm = bench::RunMeasured(self, args, work);
  unsetenv("RECKEEP_LOG");
  ReadOpenLog(log, files);
  Road r;
  if (warm.status != 0) {
    if (sheet && warm.errors.find("no spreadsheet road") != std::string::npos) return r;
    r.ran = r.failed = true;
    errors += module + (sheet ? " --sheet" : "") + ": " + warm.errors;
    return r;
  }
  r.ran = true;
  r.privateKiB = warm.peakPrivateKiB;
  for (int i = 0; i < runs; ++i) {
    bench::Measured m = bench::RunMeasured(self, args, work);
    if (m.status != 0) {
      r.failed = true;
      errors += module + (sheet ? " --sheet" : "") + ": " + m.errors;
      return r;
    }
    if (i == 0 || m.seconds < r.seconds) r.seconds = m.seconds;
    r.privateKiB = std::max(r.privateKiB, m.peakPrivateKiB);
  }
  return r;
}

std::vector<std::string> ListModules(const std::string& host, const std::string& work) {
  const std::string out = work + "/list.out";
  double seconds = 0;
  struct rusage ru {};
  if (bench::Spawn({host, "list"}, out.c_str(), nullptr, &seconds, &ru) != 0) Die("reporthost list failed");
  std::vector<std::string> names;
  std::istringstream in(bench::ReadText(out));
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) names.push_back(line.substr(0, line.find('\t')));
  return names;
}

std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty()) out.push_back(part);
  return out;
}

// ---------------------------------------------------------------- the table

std::string Time(const Road& r) {
  char b[16];
  if (!r.ran) return "-";
  if (r.failed) return "fail";
  std::snprintf(b, sizeof b, "%.3f", r.seconds);
  return b;
}

std::string Ratio(const Road& r, double walk) {
  char b[16];
  if (!r.ran || r.failed || walk <= 0) return "-";
  std::snprintf(b, sizeof b, "%.1f", r.seconds / walk);
  return b;
}

std::string MiB(const Road& r) {
  char b[16];
  if (!r.ran || r.failed) return "-";
  std::snprintf(b, sizeof b, "%.1f", double(r.privateKiB) / 1024.0);
  return b;
}

std::string Growth(const Road& a, const Road& b) {
  char s[16];
  if (!a.ran || a.failed || !b.ran || b.failed || a.seconds <= 0) return "-";
  std::snprintf(s, sizeof s, "%.1f", b.seconds / a.seconds);
  return s;
}

// The prefix of a data file's name ("CKRT" of ".../CKRT01.DAT").
std::string Prefix(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  return name.size() > 4 ? name.substr(0, 4) : name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--measure") == 0) return bench::MeasureMain(argc - 2, argv + 2);
  bench::Setup setup = bench::Defaults("modbench", {100, 1000});
  bool keep = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (bench::TakeOption(argc, argv, &i, setup)) continue;
    std::string a = argv[i];
    if (a == "--modules" && i + 1 < argc) only = SplitCommas(argv[++i]);
    else if (a == "--keep") keep = true;
    else {
      std::fprintf(stderr, "usage: modbench [--scales A,B] [--runs N] [--modules M1,M2,...] [--work DIR] [--keep]\n");
      return 2;
    }
  }
  const std::vector<int>& scales = setup.scales;
  const int runs = setup.runs;
  const std::string& self = setup.self;
  const std::string& host = setup.host;
  for (const char* v : {"WIN_PROFILE_DIR", "CALDATE_TODAY", "CARDS_SEARCH", "COMMDLG_OPEN_FILE", "STMTDEF_LOG"})
    unsetenv(v);
  fs::create_directories(setup.work);
  const std::string work = fs::absolute(setup.work).string();

  std::vector<std::string> modules = ListModules(host, work);
  if (!only.empty()) {
    for (const std::string& m : only)
      if (std::find(modules.begin(), modules.end(), m) == modules.end()) Die("reporthost list names no module " + m);
    modules = only;
  }

  // results[scale index][module]
  std::vector<std::map<std::string, Result>> results(scales.size());
  std::vector<double> writeSeconds;
  std::string errors;
  for (std::size_t s = 0; s < scales.size(); ++s) {
    const fs::path dir = fs::path(work) / ("scale" + std::to_string(scales[s]));
    Company c = Prepare(dir, scales[s], keep);
    writeSeconds.push_back(c.writeSeconds);
    std::fprintf(stderr, "modbench: scale %d (%s), %zu modules\n", scales[s], c.data.c_str(), modules.size());
    std::map<std::string, double> walks;  // by file
    for (const std::string& m : modules) {
      Result& r = results[s][m];
      r.print = RunRoad(self, host, m, c, false, runs, work, r.files, errors);
      r.sheet = RunRoad(self, host, m, c, true, runs, work, r.files, errors);
      for (const std::string& f : r.files) {
        auto it = walks.find(f);
        if (it == walks.end()) it = walks.emplace(f, Walk(f, runs)).first;
        r.walk += it->second;
      }
    }
    if (!keep) fs::remove_all(dir);
  }

  std::printf("Every report module over the demo company: best of %d runs (after a warm one) as a child process,\n"
              "beside one ordered RECKEEP walk (key 0) of every record of the files the module opens.\n"
              "print: `reporthost run MODULE ... --out /dev/null`; sheet: the same with --sheet; x: time / walk;\n"
              "MiB: peak private memory (RssAnon); growth: time at scale %d / time at scale %d.\n\n",
              runs, scales.back(), scales.front());
  std::printf("%-12s %5s", "", "");
  for (int scale : scales) std::printf(" | %-51s", ("scale " + std::to_string(scale)).c_str());
  std::printf(" | %-11s\n", "growth");
  std::printf("%-12s %5s", "module", "files");
  for (std::size_t s = 0; s < scales.size(); ++s)
    std::printf(" | %7s %7s %6s %7s %6s %6s %6s", "walk s", "print s", "x", "sheet s", "x", "MiB p", "MiB s");
  std::printf(" | %5s %5s\n", "print", "sheet");
  std::vector<std::string> over;
  for (const std::string& m : modules) {
    std::printf("%-12s %5zu", m.c_str(), results.back()[m].files.size());
    for (std::size_t s = 0; s < scales.size(); ++s) {
      const Result& r = results[s][m];
      std::printf(" | %7.3f %7s %6s %7s %6s %6s %6s", r.walk, Time(r.print).c_str(), Ratio(r.print, r.walk).c_str(),
                  Time(r.sheet).c_str(), Ratio(r.sheet, r.walk).c_str(), MiB(r.print).c_str(), MiB(r.sheet).c_str());
    }
    const Result& a = results.front()[m];
    const Result& b = results.back()[m];
    std::printf(" | %5s %5s\n", Growth(a.print, b.print).c_str(), Growth(a.sheet, b.sheet).c_str());
    auto slow = [&](const Road& road) { return road.ran && !road.failed && b.walk > 0 && road.seconds > 3 * b.walk; };
    if (slow(b.print) || slow(b.sheet)) over.push_back(m);
  }
  std::printf("\nover 3x its walk at scale %d (either road): %zu of %zu modules", scales.back(), over.size(),
              modules.size());
  for (const std::string& m : over) std::printf(" %s", m.c_str());
  if (over.empty()) std::printf(" none");
  std::printf("\nfiles opened:");
  std::map<std::string, std::vector<std::string>> bySet;  // prefixes -> modules
  for (const std::string& m : modules) {
    std::string set;
    for (const std::string& f : results.back()[m].files) set += (set.empty() ? "" : " ") + Prefix(f);
    bySet[set].push_back(m);
  }
  for (const auto& [set, ms] : bySet) {
    std::printf("\n  %s:", set.empty() ? "(none)" : set.c_str());
    for (const std::string& m : ms) std::printf(" %s", m.c_str());
  }
  std::printf("\n(the demo companies took");
  for (double t : writeSeconds) std::printf(t > 0 ? " %.1fs" : " -", t);
  std::printf(" to write)\n");
  if (!errors.empty()) {
    std::fprintf(stderr, "modbench: runs that failed:\n%s", errors.c_str());
    return 1;
  }
  return 0;
}
