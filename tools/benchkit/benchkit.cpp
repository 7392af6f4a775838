/*
 * Starts child programs, times them and samples their memory, and supplies the benchmarks' options
 * and small file reads. A measurement takes two processes: RunMeasured starts the benchmark's own
 * program with --measure, MeasureMain there spawns the target and prints one line of four numbers,
 * and RunMeasured parses that line. A child that cannot be started or measured ends the process
 * through Die, while the target's exit status comes back as data.
 */
#include "benchkit.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "demo.h"

extern char** environ;

namespace bench {

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Die(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
  std::exit(1);
}

std::string ProgramDir() {
  char exe[4096];
  // readlink adds no terminating zero, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return ".";
  exe[n] = 0;
  return std::filesystem::path(exe).parent_path().string();
}

std::string ReadText(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

std::vector<int> ParseScales(const std::string& s) {
  std::vector<int> out;
  std::size_t at = 0;
  // The test is <= so that "100," still reaches its empty last part and dies; "100,1000" yields
  // 100, moves to offset 4, yields 1000 and stops for lack of a comma.
  while (at <= s.size()) {
    std::size_t comma = s.find(',', at);
    std::string part = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    char* end = nullptr;
    long v = std::strtol(part.c_str(), &end, 10);
    if (part.empty() || *end || v < 1 || v > recdata::kDemoMaxScale)
      Die("--scales takes numbers from 1 to " + std::to_string(recdata::kDemoMaxScale) + ", e.g. 100,1000");
    out.push_back(int(v));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

Setup Defaults(const char* name, std::vector<int> scales) {
  Setup s;
  s.scales = std::move(scales);
  const char* tmp = std::getenv("TMPDIR");
  s.work = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
  s.self = ProgramDir() + "/" + name;
  s.host = ProgramDir() + "/reporthost";
  if (!std::getenv("WIN_MODULE_PATH")) setenv("WIN_MODULE_PATH", (ProgramDir() + "/../modules").c_str(), 1);
  return s;
}

// On success *i is left on the value, ready for the caller's own ++i. An option without a value
// after it is not taken, and a --runs value that atoi reads as 0 or less becomes 1.
bool TakeOption(int argc, char** argv, int* i, Setup& setup) {
  const std::string a = argv[*i];
  if (*i + 1 >= argc) return false;
  if (a == "--scales") setup.scales = ParseScales(argv[++*i]);
  else if (a == "--runs") setup.runs = std::max(1, std::atoi(argv[++*i]));
  else if (a == "--work") setup.work = argv[++*i];
  else return false;
  return true;
}

long PrivateKiB(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "RssAnon: %ld", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

int Spawn(const std::vector<std::string>& args, const char* out, const char* err, double* seconds,
          struct rusage* ru, long* peakPrivate) {
  // posix_spawn wants mutable char pointers, so they point into this copy, which must outlive the
  // call.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err) posix_spawn_file_actions_addopen(&fa, 2, err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  auto t0 = Clock::now();
  // The error comes back as the return value, not in errno. argv[0] is used as a path, with no
  // PATH search.
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) Die("cannot start " + args[0] + ": " + std::strerror(rc));
  int status = 0;
  for (;;) {
    // Without peakPrivate this blocks until the child ends. With it, WNOHANG returns 0 while the
    // child runs, which leaves time to sample; the wall time may then include part of the last 2
    // ms sleep.
    pid_t done = wait4(pid, &status, peakPrivate ? WNOHANG : 0, ru);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) Die("wait4 failed");
    if (done == 0) {
      *peakPrivate = std::max(*peakPrivate, PrivateKiB(pid));
      usleep(2000);
    }
  }
  *seconds = Seconds(t0, Clock::now());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

int MeasureMain(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  double seconds = 0;
  struct rusage ru {};
  long peakPrivate = 0;
  // The null err lets the target inherit this process's standard error, which RunMeasured has sent
  // to measure.err. Its stdout is dropped so that it cannot mix with the line printed below.
  int rc = Spawn(args, "/dev/null", nullptr, &seconds, &ru, &peakPrivate);
  std::printf("%d %.6f %ld %ld\n", rc, seconds, ru.ru_maxrss, peakPrivate);
  // The target's status travels in the printed line; a nonzero return here would make RunMeasured
  // report that the measuring failed.
  return 0;
}

Measured RunMeasured(const std::string& self, const std::vector<std::string>& args, const std::string& work) {
  std::vector<std::string> all = {self, "--measure"};
  all.insert(all.end(), args.begin(), args.end());
  std::string out = work + "/measure.out", err = work + "/measure.err";
  double seconds = 0;
  struct rusage ru {};
  if (Spawn(all, out.c_str(), err.c_str(), &seconds, &ru) != 0) Die("--measure failed: " + ReadText(err));
  Measured m;
  // The fields and their order must match the printf in MeasureMain.
  if (std::sscanf(ReadText(out).c_str(), "%d %lf %ld %ld", &m.status, &m.seconds, &m.peakKiB, &m.peakPrivateKiB) != 4)
    Die("no measurement of " + args[0]);
  m.errors = ReadText(err);
  return m;
}

}  // namespace bench
