// Speed of the money operations beside a plain double and an __int128
// baseline, measured in the same run. Every operation, the baselines too, is
// an out-of-line call through pointers (as the reports call AMTCALC), over a
// ring of 256 operand pairs of cents-sized amounts.
//
// The summary at the end prints each operation's time as a multiple of the
// __int128 and the double time; the goal is AmtAdd and AmtCompare within 3x
// of __int128.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "amtcalc.h"

namespace {

using i128 = __int128;
// Length of each operand vector and of the result ring. Binary and Comparing index up to kRing - 1
// unchecked, so the constructor must push one element to every vector per pass.
constexpr std::size_t kRing = 256;

// Parallel columns: index i holds the same amounts as money10, as whole cents and as a double, so
// the three variants of Add and Compare work on equal data. The divisors differ by type: money
// cycles through the texts below, while the integer and double columns cycle through 3 to 10.
struct Operands {
  std::vector<money10> amountA, amountB, rate, divisor, wideScale;
  std::vector<i128> centsA, centsB, rateInt, divisorInt;
  std::vector<double> doubleA, doubleB, rateDouble, divisorDouble;
  Operands() {
    // The fixed seed gives each run the same operands, so times from separate runs can be
    // compared.
    std::mt19937_64 rng(1994);
    std::uniform_int_distribution<long long> cents(-10000000, 100000000);  // -100 000.00 .. 1 000 000.00
    std::uniform_int_distribution<int> percent(1, 99);
    const char* divisors[] = {"100", "118", "1.18", "3", "30", "3000", "1.08", "12"};
    for (std::size_t i = 0; i < kRing; ++i) {
      long long a = cents(rng), b = cents(rng);
      int r = percent(rng);
      char text[40];
      auto money = [&](const char* t) {
        money10 m;
        AmtFromText(t, &m);
        return m;
      };
      // The integer part carries the sign and the remainder is taken from the magnitude: -12345
      // gives "-123" and "45", so "-123.45".
      std::snprintf(text, sizeof text, "%lld.%02lld", a / 100, (a < 0 ? -a : a) % 100);
      // From -99 to -1 cents the division gives 0 and loses the sign, so the text is written
      // again: -7 becomes "-0.07".
      if (a < 0 && a > -100) std::snprintf(text, sizeof text, "-0.%02lld", -a);
      amountA.push_back(money(text));
      std::snprintf(text, sizeof text, "%lld.%02lld", b / 100, (b < 0 ? -b : b) % 100);
      if (b < 0 && b > -100) std::snprintf(text, sizeof text, "-0.%02lld", -b);
      amountB.push_back(money(text));
      std::snprintf(text, sizeof text, "%d", r);
      rate.push_back(money(text));
      divisor.push_back(money(divisors[i % 8]));
      // AmtFromText keeps the places of an exact text, so r = 7 is stored as mantissa 7 at scale
      // 20. Aligning 1234.56 to it multiplies 123456 by 10^18, which is beyond 21 digits, so that
      // sum has to be rounded in Finish.
      std::snprintf(text, sizeof text, "0.%020d", r);  // scale 20: far from the amounts' 2
      wideScale.push_back(money(text));
      centsA.push_back(a);
      centsB.push_back(b);
      rateInt.push_back(r);
      divisorInt.push_back(static_cast<i128>(i % 8 + 3));
      doubleA.push_back(a / 100.0);
      doubleB.push_back(b / 100.0);
      rateDouble.push_back(r);
      divisorDouble.push_back(static_cast<double>(i % 8 + 3));
    }
  }
};

// Built on first use, while a benchmark's arguments are evaluated, so the setup falls outside the
// timed loop.
const Operands& Ops() {
  static const Operands o;
  return o;
}

// Baselines, kept out of line so that each costs a call as AMTCALC does.
template <class T>
__attribute__((noipa)) void Add(const T* a, const T* b, T* out) { *out = *a + *b; }
template <class T>
__attribute__((noipa)) void Mul(const T* a, const T* b, T* out) { *out = *a * *b; }
template <class T>
__attribute__((noipa)) void Div(const T* a, const T* b, T* out) { *out = *a / *b; }
// Same result type and values (1, 0, -1) as AmtCompare, so Comparing can take either.
template <class T>
__attribute__((noipa)) std::int16_t Compare(const T* a, const T* b) { return (*a > *b) - (*a < *b); }

// Times op over the ring. The index step is part of every measured time, alike for money and
// baselines, which pulls the ratios slightly towards 1.
template <class T, class F>
void Binary(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, F op) {
  std::vector<T> out(kRing);
  std::size_t i = 0;
  for (auto _ : state) {
    op(&a[i], &b[i], &out[i]);
    i = (i + 1) % kRing;
  }
  // Makes the stored results observable, so the compiler can't discard them; placed after the
  // loop, it adds nothing per iteration.
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
}

template <class T, class F>
void Comparing(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, F op) {
  int sink = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    sink += op(&a[i], &b[i]);
    i = (i + 1) % kRing;
  }
  benchmark::DoNotOptimize(sink);
}

// Both amounts are held at scale 2, even for whole values, so this measures the inline equal-scale
// road.
void AddMoney(benchmark::State& s) { Binary(s, Ops().amountA, Ops().amountB, AmtAdd); }
void AddInt128(benchmark::State& s) { Binary(s, Ops().centsA, Ops().centsB, Add<i128>); }
void AddDouble(benchmark::State& s) { Binary(s, Ops().doubleA, Ops().doubleB, Add<double>); }
// Scales 2 and 0 fail the inline test and are aligned on 64-bit mantissas in AddSubWide.
void AddMoneyMixedScale(benchmark::State& s) { Binary(s, Ops().amountA, Ops().rate, AmtAdd); }
void AddMoneyWideScale(benchmark::State& s) { Binary(s, Ops().amountA, Ops().wideScale, AmtAdd); }
void MulMoney(benchmark::State& s) { Binary(s, Ops().amountA, Ops().rate, AmtMul); }
void MulInt128(benchmark::State& s) { Binary(s, Ops().centsA, Ops().rateInt, Mul<i128>); }
void MulDouble(benchmark::State& s) { Binary(s, Ops().doubleA, Ops().rateDouble, Mul<double>); }
// Has no inline road: each call goes through Binary and DivNum, which scales the dividend for at
// least 22 quotient digits before Finish rounds.
void DivMoney(benchmark::State& s) { Binary(s, Ops().amountA, Ops().divisor, AmtDiv); }
void DivInt128(benchmark::State& s) { Binary(s, Ops().centsA, Ops().divisorInt, Div<i128>); }
void DivDouble(benchmark::State& s) { Binary(s, Ops().doubleA, Ops().divisorDouble, Div<double>); }
void CompareMoney(benchmark::State& s) { Comparing(s, Ops().amountA, Ops().amountB, AmtCompare); }
void CompareInt128(benchmark::State& s) { Comparing(s, Ops().centsA, Ops().centsB, Compare<i128>); }
void CompareDouble(benchmark::State& s) { Comparing(s, Ops().doubleA, Ops().doubleB, Compare<double>); }

// The function name becomes the benchmark name, and main looks results up by it, so a renamed
// function loses its summary row.
BENCHMARK(AddMoney);
BENCHMARK(AddInt128);
BENCHMARK(AddDouble);
BENCHMARK(AddMoneyMixedScale);
BENCHMARK(AddMoneyWideScale);
BENCHMARK(MulMoney);
BENCHMARK(MulInt128);
BENCHMARK(MulDouble);
BENCHMARK(DivMoney);
BENCHMARK(DivInt128);
BENCHMARK(DivDouble);
BENCHMARK(CompareMoney);
BENCHMARK(CompareInt128);
BENCHMARK(CompareDouble);

// Keeps the time per iteration of every benchmark for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Skips aggregates such as mean and median as well as failed runs; with repetitions the last one
  // overwrites the earlier. The base call keeps the normal console table.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) ns_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Returns 0 for a benchmark that did not run, which main uses as its mark for a missing time.
  double Ns(const std::string& name) const {
    auto it = ns_.find(name);
    return it == ns_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
  // Removes the flags it recognises from argv, so it must come before the check for leftover
  // arguments.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-10s %10s %10s %10s %12s %12s\n", "operation", "money ns", "int128 ns", "double ns",
              "x int128", "x double");
  bool goalMet = true;
  for (const char* op : {"Add", "Mul", "Div", "Compare"}) {
    std::string name = op;
    double money = reporter.Ns(name + "Money"), wide = reporter.Ns(name + "Int128"),
           dbl = reporter.Ns(name + "Double");
    // Also keeps the two divisions below from having a zero divisor.
    if (money == 0 || wide == 0 || dbl == 0) continue;  // filtered out
    double ratio = money / wide;
    bool goal = name == "Add" || name == "Compare";
    // Exactly 3.0 counts as met, here and in the printed row: 12 ns against 4 ns passes, 13 ns
    // gives 3.25 and misses.
    if (goal && ratio > 3.0) goalMet = false;
    std::printf("Amt%-7s %10.2f %10.2f %10.2f %11.2fx %11.2fx%s\n", op, money, wide, dbl, ratio, money / dbl,
                goal ? (ratio <= 3.0 ? "  (goal <= 3x: met)" : "  (goal <= 3x: MISSED)") : "");
  }
  std::printf("AmtAdd with scales 2 and 0: %.2f ns; with scales 2 and 20: %.2f ns\n",
              reporter.Ns("AddMoneyMixedScale"), reporter.Ns("AddMoneyWideScale"));
  std::printf("goal for AmtAdd and AmtCompare: %s\n", goalMet ? "met" : "missed");
  benchmark::Shutdown();
  return 0;
}
