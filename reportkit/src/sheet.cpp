#include "reportkit/sheet.h"

#include <string>
#include <vector>

#include "amtcalc.h"
#include "reportkit/frame.h"
#include "win16.h"

namespace kit {

void SheetColumnName(std::int16_t column, char* out) {
  if (column < 1 || column > 256) {
    out[0] = 0;
    return;
  }
  if (column <= 26) {
    out[0] = char('A' + column - 1);
    out[1] = 0;
    return;
  }
  out[0] = char('A' + (column - 1) / 26 - 1);
  out[1] = char('A' + (column - 1) % 26);
  out[2] = 0;
}

const char* DateCell(const date4& d, char* out) {
  wsprintf(out, "=DATE(%d,%d,%d)", int(d.year), int(d.month), int(d.day));
  return out;
}

const char* AmountCell(const money10& amount, char* out) {
  AmtToText(&amount, out);
  return out;
}

std::int16_t SendRow(ReportHandle handle, const char* row) { return SendSheetLine(handle, row) ? 1 : 0; }

namespace {

std::int16_t SendTitles(ReportHandle handle, const int* strings, std::size_t count, bool closingTab) {
  std::string row;
  for (std::size_t i = 0; i < count; ++i) {
    char title[64];
    LoadString(Instance(), UINT(strings[i]), title, int(sizeof title));
    row += title;
    if (closingTab || i + 1 < count) row += '\t';
  }
  return SendRow(handle, row.c_str());
}

}  // namespace

std::int16_t SendTitleRow(ReportHandle handle, int firstString, int count, bool closingTab) {
  std::vector<int> strings;
  for (int i = 0; i < count; ++i) strings.push_back(firstString + i);
  return SendTitles(handle, strings.data(), strings.size(), closingTab);
}

std::int16_t SendTitleRow(ReportHandle handle, std::initializer_list<int> strings, bool closingTab) {
  return SendTitles(handle, strings.begin(), strings.size(), closingTab);
}

}  // namespace kit
