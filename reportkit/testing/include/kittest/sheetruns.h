// Runs of the spreadsheet road. One that ends well has GETNUMOFCOLSFORXL
// answer the module's column count and XLDDEREPORT answer 1. One whose
// output host refuses a row ends there, the run with exit code 1 and
// XLDDEREPORT answering 0, and the rows taken before the refused one stay
// sent.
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

// Runs the spreadsheet road of `module` with `options`, the output host
// refusing row `refuse` (1: the first title row), checks how the run ends
// and gives back the rows taken.
inline std::vector<std::string> RowsBeforeRefusal(const std::string& module, const Company& company, Options options,
                                                  int refuse) {
  options.sheet = true;
  options.refuse = refuse;
  Result r = Run(module, company, options);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Results(r, "XLDDEREPORT"), std::vector<int>{0});
  return Rows(r);
}

}  // namespace kittest
