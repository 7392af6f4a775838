// A module that cannot open one of its data files: STARTREPORT answers 0,
// so a printed run ends with exit code 1 before any section, and a
// spreadsheet run has XLDDEREPORT answer 0 without a row.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "kittest/kittest.h"

namespace kittest {

// Checks both roads of `module` on blank companies, each lacking one of
// the files named by their prefixes ("CKRT").
inline void ExpectEachFileNeeded(const std::string& module, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    Company co;
    co.Remove(prefix);
    Result r = Run(module, co);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Results(r, "STARTREPORT"), std::vector<int>{0});
    EXPECT_TRUE(Results(r, "OUTPUTSECTION").empty());
    Options sheet;
    sheet.sheet = true;
    r = Run(module, co, sheet);
    EXPECT_EQ(Results(r, "XLDDEREPORT"), std::vector<int>{0});
    EXPECT_TRUE(Rows(r).empty());
  }
}

}  // namespace kittest
