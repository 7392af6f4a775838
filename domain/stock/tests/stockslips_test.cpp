// The slip selection of the slip-listing stock reports: type, special-code
// pattern and own warehouse, each on its own and together.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "stock/stockslips.h"

namespace {

// Value-initialising leaves every field not set here at zero. strcpy checks no length, so
// specialCode has to fit the slip's field together with its terminator.
StockSlip Slip(std::int16_t type, const char* specialCode, std::uint32_t warehouse, std::uint32_t target = 0) {
  StockSlip s{};
  s.slipType = type;
  std::strcpy(s.specialCode, specialCode);
  s.warehouseNo = warehouse;
  s.targetWarehouseNo = target;
  return s;
}

}  // namespace

TEST(StockSlipSelection, TakesBySlipTypePatternAndOwnWarehouse) {
  kit::StockSlipSelection all;
  // Every type is ticked here, so a row that expects a rejection fails on its own condition and
  // not on a type left off.
  for (std::int16_t& t : all.types) t = 1;
  kit::Warehouses one;
  one.flag[1] = 1;
  kit::Warehouses central;
  // Flag 0 stands for every warehouse: slips of warehouses 49 and 70 both pass with it, although
  // 70 has no flag of its own.
  central.flag[0] = 1;

  struct Case {
    const char* what;
    const char* pattern;
    std::int16_t exclude;
    int untickedType;  // -1: every type ticked
    const kit::Warehouses& warehouses;
    StockSlip slip;
    bool taken;
  } cases[] = {
      {"everything passes", "", 0, -1, one, Slip(0, "X1", 1), true},
      {"an unticked type", "", 0, 5, one, Slip(5, "X1", 1), false},
      {"types outside 0..16", "", 0, -1, one, Slip(17, "X1", 1), false},
      {"a negative type", "", 0, -1, one, Slip(-1, "X1", 1), false},
      {"the pattern matches", "X*", 0, -1, one, Slip(3, "X1", 1), true},
      {"the pattern does not match", "X*", 0, -1, one, Slip(3, "Y1", 1), false},
      {"excluded pattern, matching", "X*", 1, -1, one, Slip(3, "X1", 1), false},
      {"excluded pattern, not matching", "X*", 1, -1, one, Slip(3, "Y1", 1), true},
      {"another warehouse", "", 0, -1, one, Slip(0, "", 2), false},
      {"a transfer into the selected warehouse: its own is not", "", 0, -1, one, Slip(15, "", 2, 1), false},
      {"a transfer out of the selected warehouse", "", 0, -1, one, Slip(15, "", 1, 2), true},
      {"the central warehouse selects every warehouse", "", 0, -1, central, Slip(0, "", 49), true},
      {"and numbers beyond the flags", "", 0, -1, central, Slip(0, "", 70), true},
      {"a number beyond the flags otherwise never", "", 0, -1, one, Slip(0, "", 65537), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row keeps one row's pattern or cleared type from reaching the next.
    kit::StockSlipSelection s = all;
    std::strcpy(s.code, c.pattern);
    s.excludeCode = c.exclude;
    if (c.untickedType >= 0) s.types[c.untickedType] = 0;
    // Warehouse numbers have to be compared at full width: 65537 is 65536 + 1, so cut to 16 bits
    // it would become 1 and pass on flag 1. Types 17 and -1 have to be refused before they index
    // the 17 flags.
    EXPECT_EQ(s.Takes(c.slip, c.warehouses), c.taken);
  }
}

TEST(StockSlipSelection, ItsKeys) {
  kit::StockSlipSelection s;
  kit::Param p[kit::kStockSlipSelectionParamCount];
  kit::StockSlipSelectionParams(s, p);
  EXPECT_EQ(std::string(p[0].key), "FisOzelKod");
  EXPECT_EQ(p[0].size, 10);
  EXPECT_TRUE(p[0].upper);
  EXPECT_EQ(std::string(p[1].key), "FisOzelKodHaric");
  EXPECT_EQ(p[1].def, 0);
  // One key pattern serves all 17 flags, one for each slip type 0..16, and the default of 1 ticks
  // a type whose key is missing.
  EXPECT_EQ(std::string(p[2].key), "Fis%d");
  EXPECT_EQ(p[2].size, 17);
  EXPECT_EQ(p[2].def, 1);
}
