// CTL3D loaded as the dialogs load it: by file name, bound by ordinal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "ctl3d.h"
#include "win16_driver.h"
#include "wintest_ids.h"

namespace {

struct Bound {
  BOOL (*subclass)(HWND, WORD) = nullptr;
  HBRUSH (*color)(UINT, WPARAM, LPARAM) = nullptr;
  BOOL subclassed = FALSE;
  // Starts as 1, so a null at the end shows that the call really answered.
  HBRUSH colorAnswer = reinterpret_cast<HBRUSH>(1);
  int colorCalls = 0;
};
// Lets Proc reach the test's local data; it must be set before the dialog opens and cleared before
// that data goes.
Bound* bound = nullptr;

SHORT Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) bound->subclassed = bound->subclass(dlg, CTL3D_ALL);
  if (msg == WM_CTLCOLOR) {
    ++bound->colorCalls;
    bound->colorAnswer = bound->color(msg, wp, lp);
    return SHORT(reinterpret_cast<std::uintptr_t>(bound->colorAnswer));
  }
  // The 1 becomes the dialog's result, which the test checks.
  if (msg == WM_COMMAND && wp == IDCANCEL) EndDialog(dlg, 1);
  return 0;
}

void Driver(HWND dlg, void*) {
  // Asks in small letters for the property set as "CTL3D": names match whatever their case. The
  // value is 0x10000 | 0xFFFF.
  HANDLE mark = GetProp(dlg, "ctl3d");
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(mark), 0x1FFFFu);
  WinDriveCancel(dlg);
}

TEST(Ctl3d, SubclassMarksTheDialogAndColouringIsTheDefault) {
  // The folder is added after the existing path; an unset variable counts as empty, because a
  // string cannot be built from null.
  std::string path = std::string(::getenv("WIN_MODULE_PATH") ? ::getenv("WIN_MODULE_PATH") : "") + ":" + WINTEST_LIB_DIR;
  ::setenv("WIN_MODULE_PATH", path.c_str(), 1);
  HINSTANCE ctl3d = LoadLibrary("CTL3D.DLL");
  // Small values are LoadLibrary's error codes, not handles.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(ctl3d), 32u);
  HINSTANCE lib = LoadLibrary("WINTEST.DLL");
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  Bound b;
  bound = &b;
  b.subclass = reinterpret_cast<BOOL (*)(HWND, WORD)>(GetProcAddress(ctl3d, MAKEINTRESOURCE(2)));
  b.color = reinterpret_cast<HBRUSH (*)(UINT, WPARAM, LPARAM)>(GetProcAddress(ctl3d, MAKEINTRESOURCE(18)));
  ASSERT_NE(b.subclass, nullptr);
  ASSERT_NE(b.color, nullptr);
  EXPECT_EQ(GetProcAddress(ctl3d, "Ctl3dSubclassDlg"), reinterpret_cast<FARPROC>(b.subclass));

  WinSetDialogDriver(Driver, nullptr);
  EXPECT_EQ(DialogBoxParam(lib, MAKEINTRESOURCE(IDD_PARAMS), nullptr, Proc, 0), 1);
  WinSetDialogDriver(nullptr, nullptr);
  EXPECT_TRUE(b.subclassed);
  EXPECT_GT(b.colorCalls, 0);
  EXPECT_EQ(b.colorAnswer, nullptr);
  EXPECT_FALSE(b.subclass(nullptr, CTL3D_ALL));  // not a window
  bound = nullptr;
  FreeLibrary(lib);
  // The functions in b point into this library, so it is freed after their last call.
  FreeLibrary(ctl3d);
}

}  // namespace
