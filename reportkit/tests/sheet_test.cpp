// The cells of the spreadsheet road.
#include <gtest/gtest.h>

#include <cstring>

#include "reportkit/sheet.h"
#include "win16.h"

// A date cell is the text wsprintf makes of "=DATE(%d,%d,%d)", for every
// date a record can hold.
TEST(SheetCells, DateCells) {
  struct Row { date4 date; const char* cell; } rows[] = {
      /* 0 */ {{5, 3, 1994}, "=DATE(1994,3,5)"},
      /* 1 */ {{31, 12, 2050}, "=DATE(2050,12,31)"},
      /* 2 */ {{0, 0, 0}, "=DATE(0,0,0)"},
      /* 3 */ {{255, 255, 32767}, "=DATE(32767,255,255)"},
      /* 4 */ {{1, 1, -32768}, "=DATE(-32768,1,1)"},
      /* 5 */ {{10, 10, 10}, "=DATE(10,10,10)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
    char cell[24], printed[64];
    std::memset(cell, 'x', sizeof cell);
    EXPECT_STREQ(kit::DateCell(r.date, cell), r.cell);
    wsprintf(printed, "=DATE(%d,%d,%d)", int(r.date.year), int(r.date.month), int(r.date.day));
    EXPECT_STREQ(cell, printed);
  }
}
