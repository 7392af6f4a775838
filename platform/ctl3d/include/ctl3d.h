// CTL3D, the 3-D look of dialog controls, as the suite's dialogs call it.
// Nothing is drawn headlessly: subclassing a dialog only marks it with the
// window property "CTL3D" (its value the control types asked for, plus
// 0x10000 so that it is never null), and the colouring answer is always the
// default one.
//
// Exports (by ordinal through the export table, or by name):
//   2   Ctl3dSubclassDlg(dialog, types)   gives the dialog's controls the look
//   18  Ctl3dCtlColorEx(msg, wParam, lParam)  answers WM_CTLCOLOR
#pragma once

#include "win16.h"

#define CTL3D_BUTTONS 0x0001
#define CTL3D_LISTBOXES 0x0002
#define CTL3D_EDITS 0x0004
#define CTL3D_COMBOS 0x0008
#define CTL3D_STATICTEXTS 0x0010
#define CTL3D_STATICFRAMES 0x0020
#define CTL3D_ALL 0xFFFF

#define CTL3D_PROPERTY "CTL3D"

// 1 when the dialog is a window, 0 otherwise.
SUITE_EXPORT BOOL Ctl3dSubclassDlg(HWND dialog, WORD types);
// The brush for WM_CTLCOLOR: always 0, the default colouring.
SUITE_EXPORT HBRUSH Ctl3dCtlColorEx(UINT msg, WPARAM wParam, LPARAM lParam);
