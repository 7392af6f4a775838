/*
 * Runs CalToday with fixed, missing and unusable settings, and checks the library's export table.
 * The tests change the process environment, which CalToday reads, so the fixture saves
 * CALDATE_TODAY before each of its tests and restores it afterwards. Where the machine's date is
 * expected, the result is compared with the local clock.
 */
#include "caldate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "../../common/tests/export_table.h"

namespace {

date4 D(int day, int month, int year) {
  return date4{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::int16_t>(year)};
}

date4 LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm_mon counts from 0 and tm_year from 1900: March 1995 is held as 2 and 95.
  return D(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
}

// Sets or clears CALDATE_TODAY for one test and puts the old value back.
class CalTodayTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied as a string because a later setenv may invalidate getenv's pointer; saved_ stays
    // empty when the variable was not set, which TearDown tells apart from an empty text.
    if (const char* v = getenv("CALDATE_TODAY")) saved_ = v;
  }
  void TearDown() override {
    if (saved_) {
      setenv("CALDATE_TODAY", saved_->c_str(), 1);
    } else {
      unsetenv("CALDATE_TODAY");
    }
  }
  static void Set(const char* v) {
    if (v) {
      setenv("CALDATE_TODAY", v, 1);
    } else {
      unsetenv("CALDATE_TODAY");
    }
  }
  // The machine's date, allowing for midnight passing during the call.
  static void ExpectMachineDate(int wantStatus) {
    // 9/9/9999 matches neither clock reading, so a call that leaves out unwritten fails.
    date4 before = LocalToday(), out = D(9, 9, 9999);
    EXPECT_EQ(CalToday(&out), wantStatus);
    date4 after = LocalToday();
    EXPECT_TRUE(out == before || out == after) << int(out.day) << "/" << int(out.month) << "/" << out.year;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(CalTodayTest, FixedBySetting) {
  struct Row { const char* setting; date4 want; } rows[] = {
      /* 0 */ {"5/3/1995", D(5, 3, 1995)},
      /* 1 */ {"05.03.1995", D(5, 3, 1995)},
      /* 2 */ {"29/2/1996", D(29, 2, 1996)},
      /* 3 */ {"31/12/2050", D(31, 12, 2050)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.setting);
    Set(r.setting);
    // Fresh for each row: rows 0 and 1 want the same date, so a leftover result could hide a
    // missing write.
    date4 out{};
    EXPECT_EQ(CalToday(&out), 0);
    EXPECT_EQ(out, r.want);
  }
}

TEST_F(CalTodayTest, ReadAtEveryCall) {
  date4 out{};
  Set("10/5/1995");
  CalToday(&out);
  EXPECT_EQ(out, D(10, 5, 1995));
  Set("15/2/1996");
  CalToday(&out);
  EXPECT_EQ(out, D(15, 2, 1996));
  Set(nullptr);
  ExpectMachineDate(0);
}

TEST_F(CalTodayTest, MachineDateWithoutAUsableSetting) {
  // Status 0 means the setting counts as absent, 1 that it was refused; the machine's date is
  // written in both cases.
  struct Row { const char* setting; int status; } rows[] = {
      /* 0 */ {nullptr, 0},
      /* 1 */ {"", 0},
      /* 2 */ {"bugün", 1},
      /* 3 */ {"32/1/1995", 1},
      /* 4 */ {"5/3/95", 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.setting ? r.setting : "(not set)");
    Set(r.setting);
    ExpectMachineDate(r.status);
  }
  // The null check comes before the setting is read, so the "5/3/95" left by the last row plays no
  // part.
  EXPECT_NE(CalToday(nullptr), 0);
}

// 2 is the value of CALDATE_ORD_TODAY, under which CalToday is exported.
TEST(CalExports, OrdinalTable) { CheckExportTable("CALDATE.so", {{2, "CalToday"}}); }

}  // namespace
