// The spreadsheet cells of the month-by-month reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "amtcalc.h"
#include "reportkit/monthly.h"

TEST(MonthlySheet, SumFormulas) {
  // Columns count from 1, so 4 is D, 15 is O, 28 is AB and 256 is IV; tab decides whether the cell
  // is closed with a tab.
  struct Row {
    int first, last, row;
    bool tab;
    const char* cell;
  } rows[] = {
      {4, 15, 2, true, "=SUM(D2:O2)\t"},
      {17, 28, 7, false, "=SUM(Q7:AB7)"},
      {3, 15, 3, false, "=SUM(C3:O3)"},
      {17, 29, 12345, true, "=SUM(Q12345:AC12345)\t"},
      {27, 256, 1, false, "=SUM(AA1:IV1)"},
  };
  for (const Row& r : rows) {
    // Starts with text already in the buffer, to show that the formula is added behind it.
    char text[64] = "x\t";
    kit::AppendSheetSum(text, std::int16_t(r.first), std::int16_t(r.last), r.row, r.tab);
    EXPECT_EQ(std::string(text), std::string("x\t") + r.cell) << r.cell;
  }
}

TEST(MonthlySheet, AmountCells) {
  struct Row {
    const char* value;
    const char* cell;
  } rows[] = {{"0", "0\t"}, {"1132.80", "1132.8\t"}, {"-25", "-25\t"}, {"999999999999999999", "999999999999999999\t"}};
  // Trailing zeros go, and eighteen digits come back exactly, which a double could not hold.
  for (const Row& r : rows) {
    money10 m;
    AmtFromText(r.value, &m);
    char text[64] = "";
    kit::AppendSheetAmount(text, m);
    EXPECT_STREQ(text, r.cell);
  }
}
