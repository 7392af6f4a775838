// The spreadsheet road: cells, rows and column names.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "prthost.h"
#include "suite/types.h"

namespace kit {

// Column letters of a 1-based column: 1..26 "A".."Z", 27..256 two letters
// ("AA" for 27, "IV" for 256); the empty text outside 1..256. `out` holds
// at least 3 bytes.
void SheetColumnName(std::int16_t column, char* out);

// "=DATE(year,month,day)" into `out` (at least 24 bytes).
const char* DateCell(const date4& date, char* out);

// AmtToText of an amount into `out` (at least 20 bytes).
const char* AmountCell(const money10& amount, char* out);

// Sends one finished row; 1 taken, 0 refused.
std::int16_t SendRow(ReportHandle handle, const char* row);

// Loads strings first..first+count-1 and sends them as one title row, each
// cell followed by a tab when `closingTab`, else joined by tabs.
std::int16_t SendTitleRow(ReportHandle handle, int firstString, int count, bool closingTab);
// The same with the strings listed, in the order given.
std::int16_t SendTitleRow(ReportHandle handle, std::initializer_list<int> strings, bool closingTab);

}  // namespace kit
