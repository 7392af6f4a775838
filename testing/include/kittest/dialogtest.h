// A test fixture for the dialog of one module: a company loaded from a
// fixture, the module's dialog run against it, and its INI file read back.
//
//   class AcctlistDialog : public kittest::DialogTest {
//    protected:
//     AcctlistDialog() : DialogTest("acctlist", kFixture) {}
//   };
//   TEST_F(AcctlistDialog, ...) { ASSERT_EQ(Run({Set(1007, "100"), Press(IDOK)}), 0); ... ini() ... }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kittest/dialog.h"

namespace kittest {

class DialogTest : public ::testing::Test {
 protected:
  // `today` (D/M/YYYY) is the date the dialog sees, the machine's date when empty.
  DialogTest(std::string module, const std::string& fixture, std::string today = {})
      : co(fixture), module_(std::move(module)), today_(std::move(today)) {}

  // Runs the dialog with the actions in order and gives its exit code; the
  // lines of its Show actions go to `shown` when given.
  int Run(std::vector<host::DialogAction> actions, std::string* shown = nullptr) const {
    DialogRun r = Dialog(module_, co, std::move(actions), today_);
    if (shown) *shown = std::move(r.shown);
    return r.exitCode;
  }
  // The module's INI file as it lies in the profile directory (Windows-1254).
  std::string ini() const { return IniBytes(co, module_); }

  Company co;

 private:
  std::string module_, today_;
};

}  // namespace kittest
