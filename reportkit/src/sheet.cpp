#include "reportkit/sheet.h"

#include <charconv>
#include <cstddef>
#include <cstring>

#include "amtcalc.h"
#include "reportkit/frame.h"
#include "win16.h"

namespace kit {

// The letters have no zero digit, hence the extra -1 on the first one: 27 gives 26 / 26 - 1 = 0
// and 26 % 26 = 0, so AA, and 256 gives IV. The buffer needs three bytes.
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

// The text of wsprintf's "=DATE(%d,%d,%d)", written directly: a cell of
// every dated row.
const char* DateCell(const date4& d, char* out) {
  char* w = out;
  std::memcpy(w, "=DATE(", 6);
  w += 6;
  w = std::to_chars(w, w + 6, int(d.year)).ptr;
  *w++ = ',';
  w = std::to_chars(w, w + 3, int(d.month)).ptr;
  *w++ = ',';
  w = std::to_chars(w, w + 3, int(d.day)).ptr;
  *w++ = ')';
  *w = '\0';
  return out;
}

const char* AmountCell(const money10& amount, char* out) {
  AmtToText(&amount, out);
  return out;
}

std::int16_t SendRow(ReportHandle handle, const char* row) { return SendSheetLine(handle, row) ? 1 : 0; }

namespace {

// A title row of `count` strings, the ith being `idOf(i)`. A cell holds at
// most 63 bytes; a title that would not fit the row ends it.
template <class IdOf>
std::int16_t SendTitles(ReportHandle handle, std::size_t count, IdOf idOf, bool closingTab) {
  char row[1000] = {};
  for (std::size_t i = 0; i < count; ++i) {
    char title[64];
    LoadString(Instance(), UINT(idOf(i)), title, int(sizeof title));
    // The 2 leaves room for the tab and the terminating zero.
    if (lstrlen(row) + lstrlen(title) + 2 > int(sizeof row)) break;
    lstrcat(row, title);
    if (closingTab || i + 1 < count) lstrcat(row, "\t");
  }
  return SendRow(handle, row);
}

}  // namespace

std::int16_t SendTitleRow(ReportHandle handle, int firstString, int count, bool closingTab) {
  return SendTitles(handle, count > 0 ? std::size_t(count) : 0, [&](std::size_t i) { return firstString + int(i); },
                    closingTab);
}

std::int16_t SendTitleRow(ReportHandle handle, std::initializer_list<int> strings, bool closingTab) {
  return SendTitles(handle, strings.size(), [&](std::size_t i) { return strings.begin()[i]; }, closingTab);
}

}  // namespace kit
