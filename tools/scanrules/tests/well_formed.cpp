// Compiles and passes tools/scanrules: the control for the two refusals
// beside it (the same harness, a scan that keeps both rules).
#include "reportkit/scan.h"

kit::Scan scan;
int phase = 0;

std::int16_t Next() {
  static constexpr int kPhases = 2;
  KIT_SCAN_BEGIN(scan);
  for (phase = 0; phase < kPhases; ++phase) {
    if (phase == 0) KIT_YIELD(scan);
  }
  KIT_SCAN_END(scan);
}
