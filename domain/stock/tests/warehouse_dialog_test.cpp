// The stock pieces that need a module run, through a small test module and
// the real host: the warehouse list of the invoice dialogs (selections by
// warehouse number, a missing key selects its warehouse, nothing outside
// the list's keys is erased) and the stock card library's quantities over
// the selected warehouses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"

namespace {

class WarehouseDialog : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. The test module directory goes in front, so it is
  // searched before the directories already set; an unset variable gives null, which must not
  // reach std::string.
  static void SetUpTestSuite() {
    const char* modules = std::getenv("WIN_MODULE_PATH");
    std::string path = std::string(TEST_MODULE_DIR) + ":" + (modules ? modules : "");
    setenv("WIN_MODULE_PATH", path.c_str(), 1);
  }
};

// Warehouses 1, 5 and 7, and 60 beyond the flags.
const char kWarehouses[] =
    R"({"SAMB": [{"id": 1, "name": "Bir"}, {"id": 5, "name": "Beş"}, {"id": 7, "name": "Yedi"},
                 {"id": 60, "name": "Uzak"}]})";

}  // namespace

// The shown numbers are list positions, not warehouse numbers: 0 is the central warehouse and 1,
// 2, 3 are warehouses 1, 5 and 7. In the second row Ambar5=0 leaves position 2 out; selecting only
// position 2 then writes Ambar5=1 and 0 for the others. Ambar3 stays, as no listed warehouse has
// that number.
TEST_F(WarehouseDialog, InvoiceRuleByNumber) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<host::DialogAction> actions;
    const char* shown;
    std::string written;
  } cases[] = {
      {"no keys: every warehouse selected", "[Parametre]\nElle=5\n", {}, "0,1,2,3",
       "[Parametre]\nElle=5\nAmbar0=1\nAmbar1=1\nAmbar5=1\nAmbar7=1\nFisOzelKod=\n"},
      {"stored keys by number; a new selection", "[Parametre]\nAmbar0=1\nAmbar5=0\nAmbar3=1\nElle=5\n",
       {kittest::Select(1021, {2})}, "0,1,3",
       "[Parametre]\nAmbar0=0\nAmbar5=1\nAmbar3=1\nElle=5\nAmbar1=0\nAmbar7=0\nFisOzelKod=\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::Company co(kWarehouses);
    co.Ini("warehousetest", c.ini);
    // Show comes first, so the expected selection is the one loaded from the keys, before the
    // row's own actions change it.
    std::vector<host::DialogAction> actions = {kittest::Show()};
    actions.insert(actions.end(), c.actions.begin(), c.actions.end());
    actions.push_back(kittest::Press(1));
    auto d = kittest::Dialog("warehousetest", co, actions);
    ASSERT_EQ(d.exitCode, 0) << d.error;
    EXPECT_EQ(kittest::ShownLine(d.shown, 1021),
              std::string("1021\tlistbox\t\tMerkez Ambar;Bir;Beş;Yedi\t") + c.shown + "\tenabled");
    EXPECT_EQ(kittest::IniBytes(co, "warehousetest"), c.written);
  }
}

// With no list to read, no Ambar key may be rewritten. The typed x, stored as X, proves that the
// dialog did save.
TEST_F(WarehouseDialog, WithoutTheWarehouseFileTheStoredKeysStay) {
  kittest::Company co;
  co.Remove("SAMB");
  co.Ini("warehousetest", "[Parametre]\nAmbar1=0\n");
  auto d = kittest::Dialog("warehousetest", co, {kittest::Show(), kittest::Set(1022, "x"), kittest::Press(1)});
  ASSERT_EQ(d.exitCode, 0) << d.error;
  EXPECT_EQ(kittest::ShownLine(d.shown, 1021), "1021\tlistbox\t\t\t\tenabled");
  EXPECT_EQ(kittest::IniBytes(co, "warehousetest"), "[Parametre]\nAmbar1=0\nFisOzelKod=X\n");
}

TEST_F(WarehouseDialog, ItemCardTotalsOverTheSelectedWarehouses) {
  kittest::Company co(
      R"({"SKRT": [{"id": 1, "code": "S1"}, {"id": 2, "code": "S2"}],
          "cards": {"ITEMCARD": {"1": {"1": {"0": "100", "1": "10", "5": "20", "60": "1000"}, "2": {"1": "7"}}}}})");
  // A missing key selects its warehouse, so leaving warehouse 1 alone takes an explicit 0 for
  // warehouse 0 and for each of 2 to 49.
  std::string onlyWarehouse1 = "[Parametre]\nAmbar0=0\n";
  for (int w = 2; w < 50; ++w) onlyWarehouse1 += "Ambar" + std::to_string(w) + "=0\n";
  struct Case {
    // For S1, warehouse 0 gives its own 100 without adding the others; without it the sum is 10 +
    // 20 = 30, and the 1000 of warehouse 60 stays out.
    const char* what;
    std::string ini;
    std::vector<std::string> sections;
  } cases[] = {
      {"no keys: warehouse 0 is selected and taken alone", "[Parametre]\n", {"Kayit[t:S1|m:100]", "Kayit[t:S2|m:0]"}},
      {"every warehouse but 0: their sum, 60 beyond the flags left out", "[Parametre]\nAmbar0=0\n",
       {"Kayit[t:S1|m:30]", "Kayit[t:S2|m:0]"}},
      {"warehouse 1 alone", onlyWarehouse1, {"Kayit[t:S1|m:10]", "Kayit[t:S2|m:0]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co.Ini("warehousetest", c.ini);
    auto r = kittest::Run("warehousetest", co);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(kittest::Sections(r), c.sections);
  }
}
