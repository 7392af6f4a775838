// A run of the spreadsheet road that ends well: GETNUMOFCOLSFORXL answers
// the module's column count and XLDDEREPORT answers 1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/kittest.h"

namespace kittest {

// Runs the spreadsheet road of `module` with `options`, checks that it ends
// well with `columns` columns, and gives the run back for its rows.
inline Result SheetRun(const std::string& module, const Company& company, Options options, int columns) {
  options.sheet = true;
  Result r = Run(module, company, options);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(Results(r, "GETNUMOFCOLSFORXL"), std::vector<int>{columns});
  EXPECT_EQ(Results(r, "XLDDEREPORT"), std::vector<int>{1});
  return r;
}

}  // namespace kittest
