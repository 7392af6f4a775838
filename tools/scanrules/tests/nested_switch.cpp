// Must not compile: a KIT_YIELD inside a switch of the scan's own (rule 1
// of reportkit/scan.h). Its case label would bind to the inner switch.
#include "reportkit/scan.h"

kit::Scan scan;
int phase = 0;

std::int16_t Next() {
  KIT_SCAN_BEGIN(scan);
  for (phase = 0; phase < 2; ++phase) {
    switch (phase) {
      case 0:
        KIT_YIELD(scan);
        break;
      default:
        break;
    }
  }
  KIT_SCAN_END(scan);
}
