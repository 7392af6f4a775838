// Runs whose output host refuses a section or a row. The report ends at
// the refusal and the run with exit code 1; what was taken before the
// refused call stays sent. On the printed road every OUTPUTSECTION call
// before the refused one answers 1 and the refused one 0; on the
// spreadsheet road XLDDEREPORT answers 0.
//
// The one form of a refusal check is a table of cases (checks.h):
// ExpectRefusals with `Refusal` rows for the printed road and
// ExpectSheetRefusals with `SheetRefusal` rows for the spreadsheet road,
// each run through RunsOf(module, company). SentUpTo and CallsUpTo build a
// case's expected sections and answers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/checks.h"
#include "kittest/kittest.h"

namespace kittest {

// The sections that a run sends when the output host refuses the one after
// the first `printed` of `all`: those, then that one marked " refused".
// Without `refused` the first `printed` alone.
inline std::vector<std::string> SentUpTo(const std::vector<std::string>& all, std::size_t printed,
                                         bool refused = true) {
  std::vector<std::string> out(all.begin(), all.begin() + long(printed));
  if (refused) out.push_back(all.at(printed) + " refused");
  return out;
}

// The results of the section calls of such a run: 1 for each printed
// section, then the 0 of the refusal or of the end.
inline std::vector<int> CallsUpTo(std::size_t printed) {
  std::vector<int> results(printed, 1);
  results.push_back(0);
  return results;
}

}  // namespace kittest
