// The pieces the benchmarks share: timing, child runs measured for time and
// memory, the work folder's small files, the scale option.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b);

// Prints "PROGRAM: what" on standard error and exits 1.
[[noreturn]] void Die(const std::string& what);

// The folder of the running program.
std::string ProgramDir();

// The whole content of a file; empty when it cannot be read.
std::string ReadText(const std::string& path);

// "A,B,...": demo scales from 1 to the demo's largest; dies on anything else.
std::vector<int> ParseScales(const std::string& text);

// The private (anonymous) resident memory of a running process, in KiB;
// -1 when it cannot be read.
long PrivateKiB(pid_t pid);

// Starts a program (no shell) with stdout sent to a file, and stderr too
// unless err is null; its exit status (128 when it did not exit), wall time
// and rusage, and (when peakPrivate is given) the highest private memory
// seen every 2 ms.
int Spawn(const std::vector<std::string>& args, const char* out, const char* err, double* seconds,
          struct rusage* ru, long* peakPrivate = nullptr);

// What every benchmark is given and where it finds its programs.
struct Setup {
  std::vector<int> scales;
  int runs = 3;
  std::string work;  // default: $TMPDIR/NAME, or /tmp/NAME
  std::string self;  // the benchmark's own program (for --measure)
  std::string host;  // reporthost beside it
};

// The defaults of benchmark `name` (a program in the folder of reporthost);
// sets WIN_MODULE_PATH to the build's modules when it is not set.
Setup Defaults(const char* name, std::vector<int> scales);

// Takes argv[*i] (and its value) when it is --scales, --runs or --work.
bool TakeOption(int argc, char** argv, int* i, Setup& setup);

// One measured run of a program.
struct Measured {
  int status = 0;           // the program's exit status
  double seconds = 0;
  long peakKiB = 0;         // resident: private memory and the data files' pages read
  long peakPrivateKiB = 0;  // private memory only
  std::string errors;       // its standard error
};

// `BENCH --measure PROGRAM ARGS...` runs the program and prints its exit
// status, wall time, peak resident memory and peak private memory. A
// child's peak starts from what its parent held when it was started, so
// a benchmark starts the measured program from this small process, never
// from itself after it has built a company. main() hands its arguments
// after "--measure" here.
int MeasureMain(int argc, char** argv);

// Runs `self --measure args...` (self: the benchmark's own program), with
// the measurer's output and the program's standard error in files of
// `work`; dies when the measurer fails.
Measured RunMeasured(const std::string& self, const std::vector<std::string>& args, const std::string& work);

}  // namespace bench
