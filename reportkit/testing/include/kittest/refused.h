// Runs whose output host refuses a section or a row. The report ends at
// the refusal and the run with exit code 1; what was taken before the
// refused call stays sent. On the printed road every OUTPUTSECTION call
// before the refused one answers 1 and the refused one 0; on the
// spreadsheet road XLDDEREPORT answers 0.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/kittest.h"

namespace kittest {

// Runs the printed road of `module` with `options`, the output host
// refusing section `refuse` (1: the first), checks how the run ends and
// gives it back for its sections and page values.
inline Result SectionsRefused(const std::string& module, const Company& company, Options options, int refuse) {
  options.sheet = false;
  options.refuse = refuse;
  Result r = Run(module, company, options);
  EXPECT_EQ(r.exitCode, 1);
  std::vector<int> results(refuse > 0 ? std::size_t(refuse) : 0, 1);
  if (!results.empty()) results.back() = 0;
  EXPECT_EQ(Results(r, "OUTPUTSECTION"), results);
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
