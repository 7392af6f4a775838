// Runs on a blank company. With every data file there and empty, a run
// ends well without a section: OUTPUTSECTION is called once and answers 0.
// A module that cannot open one of its data files has STARTREPORT answer 0,
// so a printed run ends with exit code 1 before any section, and a
// spreadsheet run has XLDDEREPORT answer 0 without a row (exit code 1).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "kittest/kittest.h"

namespace kittest {

// Checks the printed run of `module` on the blank company `blank` and gives
// it back for the module's own checks (its header and footer values). With
// `sheetRows`, the spreadsheet road ends well too with that many rows (1:
// the title row alone, 0: a module without one).
inline Result ExpectNothingListed(const std::string& module, const Company& blank,
                                  std::optional<std::size_t> sheetRows = std::nullopt) {
  Result r = Run(module, blank);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(Sections(r).empty());
  EXPECT_EQ(Results(r, "OUTPUTSECTION"), std::vector<int>{0});
  if (sheetRows) {
    Options sheet;
    sheet.sheet = true;
    const Result s = Run(module, blank, sheet);
    EXPECT_EQ(Rows(s).size(), *sheetRows);
    EXPECT_EQ(Results(s, "XLDDEREPORT"), std::vector<int>{1});
  }
  return r;
}

// Checks the printed road of `module` (and with `sheet` the spreadsheet
// road) on blank companies, each lacking one of the files named by their
// prefixes ("CKRT").
inline void ExpectEachFileNeeded(const std::string& module, std::initializer_list<const char*> prefixes,
                                 bool sheet = true) {
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    Company co;
    co.Remove(prefix);
    Result r = Run(module, co);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Results(r, "STARTREPORT"), std::vector<int>{0});
    EXPECT_TRUE(Results(r, "OUTPUTSECTION").empty());
    if (!sheet) continue;
    Options o;
    o.sheet = true;
    r = Run(module, co, o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Results(r, "XLDDEREPORT"), std::vector<int>{0});
    EXPECT_TRUE(Rows(r).empty());
  }
}

}  // namespace kittest
