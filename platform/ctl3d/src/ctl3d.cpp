/*
 * Marks dialogs and answers colour messages without drawing, and exports both calls by ordinal.
 */
#include "ctl3d.h"

SUITE_EXPORT BOOL Ctl3dSubclassDlg(HWND dialog, WORD types) {
  // CTL3D_ALL gives 0x1FFFF.
  auto mark = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x10000u | types));
  return SetProp(dialog, CTL3D_PROPERTY, mark) ? TRUE : FALSE;
}

SUITE_EXPORT HBRUSH Ctl3dCtlColorEx(UINT, WPARAM, LPARAM) { return nullptr; }

WIN_EXPORT_TABLE(
    WIN_EXPORT(2, Ctl3dSubclassDlg),
    WIN_EXPORT(18, Ctl3dCtlColorEx));
