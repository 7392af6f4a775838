/*
 * Moves a year between a dialog field and a 16-bit value, and appends amounts and sum formulas to
 * a tab-separated sheet row. The append functions need a row that is already zero-terminated and
 * has room left, as they check no length.
 */
#include "reportkit/monthly.h"

#include "amtcalc.h"
#include "reportkit/sheet.h"
#include "txtutil.h"

namespace kit {

void ShowYear(HWND dialog, int editId, std::int16_t year) {
  SetDlgItemInt(dialog, editId, UINT(std::uint16_t(year)), FALSE);
  SendDlgItemMessage(dialog, editId, EM_LIMITTEXT, 10, 0);
}

std::int16_t ReadYear(HWND dialog, int editId) {
  BOOL translated = FALSE;
  UINT v = GetDlgItemInt(dialog, editId, &translated, FALSE);
  // Empty, non-numeric or too large input gives 0; 40000 does, for example.
  return translated && v <= 32767 ? std::int16_t(v) : std::int16_t(0);
}

void AppendSheetAmount(char* row, const money10& amount) {
  // A 30-byte cell: AmtToText writes at most 19 characters and the zero.
  char cell[30];
  AmtToText(&amount, cell);
  TxtAdjustSheetAmount(cell);
  lstrcat(row, cell);
  lstrcat(row, "\t");
}

void AppendSheetSum(char* row, std::int16_t first, std::int16_t last, int sheetRow, bool tab) {
  char a[4], b[4], cell[32];
  SheetColumnName(first, a);
  SheetColumnName(last, b);
  lstrcat(row, "=SUM(");
  wsprintf(cell, "%s%d", a, sheetRow);
  lstrcat(row, cell);
  // For columns named B and D and sheet row 5 the result is =SUM(B5:D5), with a tab behind it if
  // asked.
  wsprintf(cell, tab ? ":%s%d)\t" : ":%s%d)", b, sheetRow);
  lstrcat(row, cell);
}

}  // namespace kit
