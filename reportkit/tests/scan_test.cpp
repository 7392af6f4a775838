// The resumable-scan macros: a scan written as nested loops delivers one
// item per call and goes on where it stopped; an exhausted scan answers 0
// until it is restarted.
#include "reportkit/scan.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

kit::Scan scan;
int outer = 0, inner = 0;
bool skip = false;

// (outer, inner) for outer 0..2, inner 0..outer, leaving out (1, 1); the
// inner choice is a switch that holds no yield.
std::int16_t NextPair() {
  KIT_SCAN_BEGIN(scan);
  for (outer = 0; outer < 3; ++outer) {
    for (inner = 0; inner <= outer; ++inner) {
      skip = false;
      switch (outer * 10 + inner) {
        case 11:
          skip = true;
          break;
        default:
          break;
      }
      if (!skip) KIT_YIELD(scan);
    }
  }
  KIT_SCAN_END(scan);
}

std::vector<std::pair<int, int>> Drain() {
  std::vector<std::pair<int, int>> got;
  while (NextPair()) got.emplace_back(outer, inner);
  return got;
}

}  // namespace

TEST(Scan, ResumesAfterEachYieldAndEndsOnce) {
  const std::vector<std::pair<int, int>> all = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
  scan.Restart();
  EXPECT_EQ(Drain(), all);
  EXPECT_EQ(scan.resume, kit::kScanExhausted);
  EXPECT_EQ(NextPair(), 0);  // exhausted: 0 again, nothing changes
  EXPECT_EQ(outer, 3);
  scan.Restart();
  ASSERT_EQ(NextPair(), 1);
  ASSERT_EQ(NextPair(), 1);
  EXPECT_EQ(std::make_pair(outer, inner), std::make_pair(1, 0));
  scan.Restart();  // in the middle: back to the beginning
  EXPECT_EQ(Drain(), all);
}
