// The reports that show one year month by month: the year key
// "HareketYili" with its dialog edit, and the cells of their spreadsheet
// rows (amounts through TxtAdjustSheetAmount, and the sum formula over a
// run of month cells).
#pragma once

#include <cstdint>

#include "reportkit/params.h"
#include "suite/types.h"
#include "win16.h"

namespace kit {

// "HareketYili": the year of the report. A missing key stands for the year
// of today: the module sets the Param's default to that year before the key
// is read (in STARTREPORT and when the dialog opens).
inline Param YearParam(std::int16_t* year) { return NumberParam("HareketYili", year, 0); }

// The dialog's year edit: the year shown as an unsigned number, the edit
// limited to 10 characters.
void ShowYear(HWND dialog, int editId, std::int16_t year);
// The year typed, read as an unsigned number; a text that is no number, or
// a number beyond what a date's year holds (32767), gives 0.
std::int16_t ReadYear(HWND dialog, int editId);

// Appends the AmtToText text of the amount, passed through
// TxtAdjustSheetAmount, and a tab.
void AppendSheetAmount(char* row, const money10& amount);

// Appends "=SUM(<first><row>:<last><row>)" over the columns first..last
// (1-based, lettered by SheetColumnName) of sheet row `sheetRow`, followed
// by a tab when `tab` is set.
void AppendSheetSum(char* row, std::int16_t first, std::int16_t last, int sheetRow, bool tab);

}  // namespace kit
