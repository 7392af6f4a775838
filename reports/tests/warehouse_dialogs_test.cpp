// Every dialog with a warehouse list, through the real report host, on a
// company without its warehouse file: the list stays empty, OK erases
// nothing and writes no warehouse key. The dialogs of invbyacct, invbyitem,
// invmoves, invstmt, invslips, billlist and billreport stop their set-up
// at the list: every control of the range stays enabled and the date edits
// get no "CAL"; the others set themselves up to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"

TEST(WarehouseDialogs, WithoutTheWarehouseFile) {
  struct Case {
    const char* module;
    int list;
    bool stops;
    std::vector<int> dateEdits;
  } cases[] = {
      {"invbyacct", 1028, true, {1014, 1015}},   {"invbyitem", 1028, true, {1014, 1015}},
      {"invmoves", 1026, true, {1014, 1015}},    {"invstmt", 1025, true, {1014, 1015}},
      {"invslips", 1026, true, {1014, 1015}},    {"billlist", 1021, true, {1013, 1019}},
      {"billreport", 1022, true, {1014, 1020}},  {"billunbilled", 1018, false, {}},
      {"invvalue", 1020, false, {1014, 1019}},   {"invcount", 1022, false, {1014, 1015}},
      {"invmonthly", 1021, false, {}},           {"invsales", 1018, false, {}},
      {"invcarry", 1018, false, {}},             {"invconsign", 1018, false, {}},
      {"invorders", 1018, false, {}},
  };
  const std::string stored = "[Parametre]\nAmbar1=1\nElle=5\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    kittest::Company co;
    co.Remove("SAMB");
    co.Ini(c.module, stored);
    auto d = kittest::Dialog(c.module, co, {kittest::Show(), kittest::Press(1)});
    ASSERT_EQ(d.exitCode, 0) << d.error;
    EXPECT_EQ(kittest::ShownLine(d.shown, c.list), std::to_string(c.list) + "\tlistbox\t\t\t\tenabled");
    // Code order: the title edit is disabled once the set-up has run to its end.
    EXPECT_EQ(kittest::ShownLine(d.shown, 1001),
              std::string("1001\tedit\t\t\tlimit=39\t") + (c.stops ? "enabled" : "disabled"));
    std::string ini = kittest::IniText(co, c.module);
    EXPECT_EQ(ini.rfind(stored, 0), 0u) << ini;
    EXPECT_EQ(ini.find("Ambar", stored.size()), std::string::npos) << ini;

    auto marks = kittest::DialogCalendarMarks(c.module, co, c.dateEdits);
    ASSERT_EQ(marks.error, "");
    EXPECT_EQ(marks.opened, std::vector<bool>(c.dateEdits.size(), !c.stops));
  }
}
