// Refused by tools/scanrules/scanrules.sh: a local declared before the scan's start
// (rule 2 of reportkit/scan.h). `count` is 0 again after every yield.
#include "reportkit/scan.h"

kit::Scan scan;

std::int16_t Next() {
  int count = 0;
  KIT_SCAN_BEGIN(scan);
  while (count < 3) {
    ++count;
    KIT_YIELD(scan);
  }
  KIT_SCAN_END(scan);
}
