// The subset of the 16-bit Windows interface that the suite's libraries call,
// provided on Linux by the WINDOWS shared library (platform/windows).
//
// Far pointers are plain pointers. Handles are opaque pointers; a library or
// instance handle of 32 or less is an error value, as on 16-bit Windows. The
// export calling convention of the original is the platform's C convention
// here, so WINAPI and CALLBACK expand to nothing.
//
// Settings (environment variables, read at the moment of use):
//   WIN_MODULE_PATH   directories searched by LoadLibrary, separated by ':'
//   WIN_PROFILE_DIR   the one directory of every INI file, WIN.INI included
//                     (default: the current directory)
//   WIN_DRIVE_<X>     root of drive X: in Windows-form paths (suite/winpath.h)
//   WIN_EXEC_LOG      when set, WinExec appends its command line to this file
//                     instead of starting the program
//   WIN_PROGRAM_<P>   the host program that WinExec starts for program P
//                     (P in capitals, without ".EXE"), before PATH is searched
#pragma once

#include <cstdarg>
#include <cstdint>

#include "suite/export.h"

#define WINAPI
#define CALLBACK
#define FAR
#define NEAR
#define PASCAL

extern "C" {

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int16_t SHORT;
typedef std::int32_t LONG;
typedef int INT;
typedef unsigned int UINT;
typedef int BOOL;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef int HFILE;
typedef DWORD COLORREF;

#define DECLARE_SUITE_HANDLE(name) \
  struct name##__;                 \
  typedef struct name##__* name
DECLARE_SUITE_HANDLE(HINSTANCE);
DECLARE_SUITE_HANDLE(HWND);
DECLARE_SUITE_HANDLE(HRSRC);
DECLARE_SUITE_HANDLE(HGLOBAL);
DECLARE_SUITE_HANDLE(HLOCAL);
DECLARE_SUITE_HANDLE(HCURSOR);
DECLARE_SUITE_HANDLE(HBRUSH);
DECLARE_SUITE_HANDLE(HDC);
typedef HINSTANCE HMODULE;
typedef void* HANDLE;
#undef DECLARE_SUITE_HANDLE

// An export's address. void (*)() is the one function pointer type that the
// compiler lets a cast turn into any other without -Wcast-function-type, so
// `reinterpret_cast<SHORT (*)(SHORT)>(GetProcAddress(lib, ...))` compiles clean.
typedef void (*FARPROC)();
typedef SHORT (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define TRUE 1
#define FALSE 0
#define HFILE_ERROR (-1)

// Integer resources and ordinals travel in the low word of a name pointer.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) (static_cast<LONG>((static_cast<WORD>(lo)) | (static_cast<DWORD>(static_cast<WORD>(hi)) << 16)))

// ---------------------------------------------------------------- libraries
//
// A library that LoadLibrary can bind declares, once, the table of its
// exports with their ordinals and, through the resource compiler, the table
// of its resources; it may define the library-entry hook LibMain:
//
//   WIN_EXPORT_TABLE(
//       WIN_EXPORT(1, WEP),
//       WIN_EXPORT(2, IDENTIFYGROUPANDREPORT))
//
// LoadLibrary calls LibMain(instance, 0, 0, "") after loading; a 0 result
// fails the load. FreeLibrary calls the export named "WEP" (if any) with 0
// before unloading.

typedef void (*WinAnyProc)();
struct WinExport {
  WORD ordinal;             // 0 ends the table
  const char* name;
  WinAnyProc address;
};
#define WIN_EXPORT(ord, fn) WinExport{ord, #fn, reinterpret_cast<WinAnyProc>(&fn)}
#define WIN_EXPORT_TABLE(...) \
  SUITE_EXPORT const WinExport WinModuleExports[] = {__VA_ARGS__, WinExport{0, nullptr, nullptr}}

// One resource: type and name are each a MAKEINTRESOURCE value or a text.
struct WinResource {
  LPCSTR type;              // nullptr ends the table
  LPCSTR name;
  const BYTE* data;
  DWORD size;
};
// Defined by the source that the resource compiler generates for a library.
// SUITE_EXPORT const WinResource WinModuleResources[];

typedef SHORT (*WinLibraryEntry)(HINSTANCE, WORD dataSeg, WORD heapSize, LPSTR cmdLine);

SUITE_EXPORT HINSTANCE LoadLibrary(LPCSTR fileName);
SUITE_EXPORT BOOL FreeLibrary(HINSTANCE lib);
SUITE_EXPORT FARPROC GetProcAddress(HINSTANCE lib, LPCSTR nameOrOrdinal);
SUITE_EXPORT HINSTANCE GetModuleHandle(LPCSTR moduleName);
SUITE_EXPORT int GetModuleFileName(HINSTANCE lib, LPSTR buffer, int size);

// Error values of LoadLibrary (all <= 32).
#define WIN_ERROR_FILE_NOT_FOUND 2
#define WIN_ERROR_BAD_FORMAT 11
#define WIN_ERROR_INIT_FAILED 20

// ---------------------------------------------------------------- resources

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)

SUITE_EXPORT int LoadString(HINSTANCE inst, UINT id, LPSTR buffer, int bufferSize);
SUITE_EXPORT HRSRC FindResource(HINSTANCE inst, LPCSTR name, LPCSTR type);
SUITE_EXPORT HGLOBAL LoadResource(HINSTANCE inst, HRSRC res);
SUITE_EXPORT void* LockResource(HGLOBAL mem);
SUITE_EXPORT BOOL UnlockResource(HGLOBAL mem);
SUITE_EXPORT DWORD SizeofResource(HINSTANCE inst, HRSRC res);
SUITE_EXPORT BOOL FreeResource(HGLOBAL mem);

// ---------------------------------------------------------------- profile files

SUITE_EXPORT int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                                         int size, LPCSTR fileName);
SUITE_EXPORT UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
SUITE_EXPORT BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
SUITE_EXPORT int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size);
SUITE_EXPORT UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
SUITE_EXPORT BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// ---------------------------------------------------------------- dialogs and controls

#define WM_DESTROY 0x0002
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CTLCOLOR 0x0019
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
// WM_COMMAND carries, as on 16-bit Windows, the control id in wParam and the
// control's window in LOWORD(lParam), the notification code in HIWORD(lParam).
// WM_CTLCOLOR carries the device context in wParam (0 here: nothing is
// painted) and MAKELONG(window, CTLCOLOR_*) in lParam.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

#define IDOK 1
#define IDCANCEL 2

#define BN_CLICKED 0
#define LBN_SELCHANGE 1
#define CBN_SELCHANGE 1
#define EN_CHANGE 0x0300

#define EM_LIMITTEXT 0x0415
#define BM_GETCHECK 0x0400
#define BM_SETCHECK 0x0401
#define LB_ADDSTRING 0x0401
#define LB_INSERTSTRING 0x0402
#define LB_DELETESTRING 0x0403
#define LB_RESETCONTENT 0x0405
#define LB_SETSEL 0x0406
#define LB_SETCURSEL 0x0407
#define LB_GETSEL 0x0408
#define LB_GETCURSEL 0x0409
#define LB_GETTEXT 0x040A
#define LB_GETTEXTLEN 0x040B
#define LB_GETCOUNT 0x040C
#define LB_GETSELCOUNT 0x0411
#define LB_GETSELITEMS 0x0412
#define LB_SETCARETINDEX 0x041F
#define LB_GETCARETINDEX 0x0420
#define LB_SETITEMDATA 0x041B
#define LB_GETITEMDATA 0x041A
#define LB_OKAY 0
#define LB_ERR (-1)
#define CB_LIMITTEXT 0x0401
#define CB_ADDSTRING 0x0403
#define CB_RESETCONTENT 0x040B
#define CB_GETCOUNT 0x0406
#define CB_GETCURSEL 0x0407
#define CB_SETCURSEL 0x040E
#define CB_GETLBTEXT 0x0408
#define CB_GETLBTEXTLEN 0x0409
#define CB_SETITEMDATA 0x0411
#define CB_GETITEMDATA 0x0410
#define CB_ERR (-1)

#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONEXCLAMATION 0x0030
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define SW_SHOW 5
#define SW_SHOWNORMAL 1

SUITE_EXPORT int DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
SUITE_EXPORT int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc);
SUITE_EXPORT void EndDialog(HWND dialog, int result);
SUITE_EXPORT HWND GetDlgItem(HWND dialog, int id);
SUITE_EXPORT int GetDlgCtrlID(HWND control);
SUITE_EXPORT HWND GetParent(HWND window);
SUITE_EXPORT int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
SUITE_EXPORT void SetDlgItemText(HWND dialog, int id, LPCSTR text);
SUITE_EXPORT UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
SUITE_EXPORT void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
SUITE_EXPORT int GetWindowText(HWND window, LPSTR buffer, int size);
SUITE_EXPORT void SetWindowText(HWND window, LPCSTR text);
SUITE_EXPORT void CheckDlgButton(HWND dialog, int id, UINT check);
SUITE_EXPORT void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
SUITE_EXPORT UINT IsDlgButtonChecked(HWND dialog, int id);
SUITE_EXPORT LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
SUITE_EXPORT LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
SUITE_EXPORT BOOL EnableWindow(HWND window, BOOL enable);
SUITE_EXPORT BOOL IsWindowEnabled(HWND window);
SUITE_EXPORT BOOL SetProp(HWND window, LPCSTR name, HANDLE value);
SUITE_EXPORT HANDLE GetProp(HWND window, LPCSTR name);
SUITE_EXPORT HANDLE RemoveProp(HWND window, LPCSTR name);
SUITE_EXPORT HWND SetFocus(HWND window);
SUITE_EXPORT BOOL MessageBeep(UINT type);
SUITE_EXPORT int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---------------------------------------------------------------- files and memory

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000
// An extension of ours: with OF_CREATE, the file is created only when it does
// not exist yet. An existing file (also one found case-insensitively, or a
// link) fails with nErrCode WIN_DOS_FILE_EXISTS and is neither opened nor
// truncated, so a file that appears after an existence test is never written
// over. Without OF_CREATE the flag has no effect.
#define OF_SUITE_NEW 0x0080

#define READ 0
#define WRITE 1
#define READ_WRITE 2

// nErrCode values of OpenFile (DOS error codes).
#define WIN_DOS_FILE_NOT_FOUND 2
#define WIN_DOS_PATH_NOT_FOUND 3
#define WIN_DOS_ACCESS_DENIED 5
#define WIN_DOS_SHARING_VIOLATION 32
#define WIN_DOS_FILE_EXISTS 80
#define WIN_DOS_DISK_FULL 39

struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[128];
};

SUITE_EXPORT HFILE OpenFile(LPCSTR fileName, OFSTRUCT* reOpen, UINT style);
SUITE_EXPORT HFILE _lopen(LPCSTR path, int mode);
SUITE_EXPORT HFILE _lcreat(LPCSTR path, int attribute);
SUITE_EXPORT UINT _lread(HFILE file, void* buffer, UINT count);
SUITE_EXPORT long _hread(HFILE file, void* buffer, long count);
SUITE_EXPORT UINT _lwrite(HFILE file, const void* buffer, UINT count);
SUITE_EXPORT long _hwrite(HFILE file, const void* buffer, long count);
SUITE_EXPORT LONG _llseek(HFILE file, LONG offset, int origin);
SUITE_EXPORT HFILE _lclose(HFILE file);

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

SUITE_EXPORT HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
SUITE_EXPORT void* GlobalLock(HGLOBAL mem);
SUITE_EXPORT BOOL GlobalUnlock(HGLOBAL mem);
SUITE_EXPORT HGLOBAL GlobalFree(HGLOBAL mem);
SUITE_EXPORT DWORD GlobalSize(HGLOBAL mem);
SUITE_EXPORT HLOCAL LocalAlloc(UINT flags, UINT bytes);
SUITE_EXPORT void* LocalLock(HLOCAL mem);
SUITE_EXPORT BOOL LocalUnlock(HLOCAL mem);
SUITE_EXPORT HLOCAL LocalFree(HLOCAL mem);
SUITE_EXPORT UINT LocalSize(HLOCAL mem);

// ---------------------------------------------------------------- text

SUITE_EXPORT int wsprintf(LPSTR out, LPCSTR format, ...);
SUITE_EXPORT int wvsprintf(LPSTR out, LPCSTR format, va_list args);
SUITE_EXPORT LPSTR lstrcpy(LPSTR dest, LPCSTR src);
SUITE_EXPORT LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int size);
SUITE_EXPORT LPSTR lstrcat(LPSTR dest, LPCSTR src);
SUITE_EXPORT int lstrlen(LPCSTR text);
SUITE_EXPORT int lstrcmp(LPCSTR a, LPCSTR b);
SUITE_EXPORT int lstrcmpi(LPCSTR a, LPCSTR b);

// ---------------------------------------------------------------- programs and cursors

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_WAIT MAKEINTRESOURCE(32514)

SUITE_EXPORT UINT WinExec(LPCSTR commandLine, UINT show);
SUITE_EXPORT HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
SUITE_EXPORT HCURSOR SetCursor(HCURSOR cursor);

}  // extern "C"
