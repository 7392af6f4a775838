// A statement module run on both roads through the real report host: the
// body sections and the page footer of the printed run, then the rows of the
// spreadsheet run; both runs end well.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/kittest.h"

namespace statements {

inline void ExpectBothRoads(const std::string& module, const kittest::Company& co,
                            const std::vector<std::string>& sections, const std::string& footer,
                            const std::vector<std::string>& rows) {
  auto r = kittest::Run(module, co);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Sections(r), sections);
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{footer});

  kittest::Options o;
  o.sheet = true;
  r = kittest::Run(module, co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), rows);
}

}  // namespace statements
