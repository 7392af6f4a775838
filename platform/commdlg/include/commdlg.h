// COMMDLG, the common file-open dialog, headless.
//
// GetOpenFileName takes its answer from the dialog driver's open-file hook
// when one is installed (win16_driver.h, WinSetOpenFileHook), otherwise from
// the environment variable COMMDLG_OPEN_FILE: a path, or empty or unset for
// a cancelled dialog.
//
// Exports (by ordinal through the export table, or by name):
//   1   GetOpenFileName(ofn)
//   26  CommDlgExtendedError()
#pragma once

#include "win16.h"

extern "C" {

typedef UINT (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
  DWORD lStructSize;          // sizeof(OPENFILENAME), or 72 as a 16-bit caller sets it
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;         // pairs of zero-terminated texts, closed by a second zero
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;            // in: initial name; out: the chosen path
  DWORD nMaxFile;             // size of lpstrFile, zero included
  LPSTR lpstrFileTitle;       // out: the chosen file's name without its directory
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;                // OFN_*
  WORD nFileOffset;           // out: offset of the file name in lpstrFile
  WORD nFileExtension;        // out: offset of the extension, or of the zero
  LPCSTR lpstrDefExt;         // appended (with a ".") to a name without extension
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAME* LPOPENFILENAME;

#define OPENFILENAME_SIZE_16 72

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000

// CommDlgExtendedError values.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_BUFFERTOOSMALL 0x3003

// Non-zero when a file was chosen: lpstrFile holds its path (as answered),
// lpstrFileTitle its name, nFileOffset and nFileExtension point into the
// path. 0 when the dialog was cancelled, when OFN_FILEMUSTEXIST (or
// OFN_PATHMUSTEXIST) finds no such file (or directory), or on an error that
// CommDlgExtendedError then names: a wrong lStructSize, no file buffer, or a
// path that does not fit lpstrFile (never cut short, since a shorter path
// names another file; lpstrFile then holds the empty text).
SUITE_EXPORT BOOL GetOpenFileName(OPENFILENAME* ofn);
// The reason of the last failed GetOpenFileName; 0 after a success or a
// cancel.
SUITE_EXPORT DWORD CommDlgExtendedError(void);

}  // extern "C"
