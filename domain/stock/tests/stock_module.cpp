// The stock helpers under test run outside a report module; the frame's
// INI file is "stocktest.INI" in the profile directory the test sets.
#include "reportkit/frame.h"

namespace {
const kit::ModuleDef kStockTest{.name = "stocktest", .sheetColumns = 0};
}
const kit::ModuleDef& kit::kModule = kStockTest;
