// The headless side of the WINDOWS library: what a program or a test uses to
// act as the user of a dialog, to read what the user would see, and to read
// the beeps and message boxes that the libraries produced.
//
// A dialog runs modally inside DialogBoxParam. After WM_INITDIALOG the
// installed driver is called once with the dialog's window; it acts through
// the calls below (each of which sends the dialog procedure what a user's act
// would send) and returns. A dialog that is still open when the driver
// returns, or when no driver is installed, gets WM_COMMAND IDCANCEL as if the
// user had pressed Cancel; a procedure that still does not end it is ended
// with -1, so a dialog never waits for anyone. The driver is called for every
// dialog, so also for one that a dialog procedure opens while the driver acts
// on another (WinActiveDialog names the innermost).
//
// Notifications follow the 16-bit form of WM_COMMAND: wParam is the control
// id, LOWORD(lParam) the control's window and HIWORD(lParam) the notification
// code (BN_CLICKED, EN_CHANGE, LBN_SELCHANGE, CBN_SELCHANGE). Window handles of
// dialogs and controls fit in 16 bits for that reason. Only the driver's acts
// notify; changes made by the program itself (SetDlgItemText, LB_SETSEL, ...)
// send nothing, so a procedure never sees its own changes come back.
//
// Every call acting on a dialog answers FALSE when the window is not an open
// dialog, when it has already ended, when the control is missing or of the
// wrong kind, or when the control is disabled.
#pragma once

#include "win16.h"

extern "C" {

// ---------------------------------------------------------------- the driver

typedef void (*WinDialogDriver)(HWND dialog, void* context);

// Installs the driver that DialogBoxParam calls for every dialog (nullptr:
// none, every dialog is cancelled). Returns the previous one.
SUITE_EXPORT WinDialogDriver WinSetDialogDriver(WinDialogDriver driver, void* context);

// Types text into an edit (or the edit of a combo box that has one): the
// control's text becomes the first `limit` characters of `text`; then EN_CHANGE.
SUITE_EXPORT BOOL WinDriveType(HWND dialog, int id, LPCSTR text);
// Clicks a button, check box or radio button: an auto check box toggles, an
// auto radio button checks itself and unchecks the other radio buttons of its
// group, before BN_CLICKED is sent.
SUITE_EXPORT BOOL WinDriveClick(HWND dialog, int id);
// Brings a check box to the given state (0 or 1); it clicks only when the state
// differs. A check box that is not automatic is clicked, and its procedure
// decides.
SUITE_EXPORT BOOL WinDriveSetCheck(HWND dialog, int id, UINT check);
// Makes the selection of a list box exactly the given item indices (a
// single-selection list takes exactly one; a combo box exactly one), moves the
// caret to the last index given, then LBN_SELCHANGE (CBN_SELCHANGE). An index
// outside the list refuses the whole act. count 0 clears a multiple selection.
SUITE_EXPORT BOOL WinDriveSelect(HWND dialog, int id, const int* indices, int count);
// Presses OK (id 1) or Cancel (id 2): a click on that button when the dialog
// has one, else the bare WM_COMMAND, as the Enter and Escape keys send it.
SUITE_EXPORT BOOL WinDriveOk(HWND dialog);
SUITE_EXPORT BOOL WinDriveCancel(HWND dialog);

// TRUE when the dialog has ended (EndDialog was called), with its result.
SUITE_EXPORT BOOL WinDialogEnded(HWND dialog, int* result);
// The innermost dialog that is open (running DialogBoxParam), or nullptr.
SUITE_EXPORT HWND WinActiveDialog(void);

// ---------------------------------------------------------------- reading a dialog

enum WinControlKind {
  WIN_KIND_DIALOG = 0,
  WIN_KIND_EDIT = 1,
  WIN_KIND_BUTTON = 2,        // push button
  WIN_KIND_DEFBUTTON = 3,     // default push button
  WIN_KIND_CHECKBOX = 4,      // check box (also three-state)
  WIN_KIND_AUTOCHECKBOX = 5,  // automatic check box (also three-state)
  WIN_KIND_RADIO = 6,
  WIN_KIND_AUTORADIO = 7,
  WIN_KIND_GROUPBOX = 8,
  WIN_KIND_STATIC = 9,
  WIN_KIND_LISTBOX = 10,
  WIN_KIND_COMBOBOX = 11,
  WIN_KIND_SCROLLBAR = 12,
  WIN_KIND_OTHER = 13,
};

// What a user would see of one window. Texts point into the library and stay
// valid until that window changes or is destroyed.
struct WinWindowInfo {
  int id;                  // control id; -1 for a dialog
  int kind;                // WinControlKind
  LPCSTR kindName;         // "dialog", "edit", "button", "defbutton", "checkbox",
                           // "autocheckbox", "radio", "autoradio", "groupbox",
                           // "static", "listbox", "combobox", "scrollbar", "other"
  LPCSTR className;        // class name of a control of its own class, else ""
  LPCSTR caption;          // text of the template
  LPCSTR text;             // current text
  UINT check;              // BST_UNCHECKED / BST_CHECKED (2 = indeterminate)
  BOOL enabled;
  int limit;               // edit limit in characters (edits and combo boxes)
  BOOL multiSelect;        // list box with LBS_MULTIPLESEL or LBS_EXTENDEDSEL
  int itemCount;           // list and combo box items
  int curSel;              // selected item of a single selection, -1 none
  int selCount;            // selected items (single selection: 0 or 1)
  int caret;               // caret item of a list box
  int propCount;           // window properties
  DWORD style;
  int x, y, cx, cy;        // dialog units, from the template
};

SUITE_EXPORT int WinDialogControlCount(HWND dialog);
SUITE_EXPORT HWND WinDialogControlAt(HWND dialog, int index);  // template order
SUITE_EXPORT BOOL WinGetWindowInfo(HWND window, WinWindowInfo* info);
// One item of a list or combo box; any out-pointer may be nullptr.
SUITE_EXPORT BOOL WinGetListItem(HWND control, int item, LPCSTR* text, LPARAM* data, BOOL* selected);
// One window property, in the order they were set; a property set by atom is
// named "#<atom>".
SUITE_EXPORT BOOL WinGetWindowProp(HWND window, int index, LPCSTR* name, HANDLE* value);

// ---------------------------------------------------------------- beeps and message boxes

enum WinMessageKind { WIN_MESSAGE_BEEP = 0, WIN_MESSAGE_BOX = 1 };

// One MessageBeep or MessageBox call. Texts are Windows-1254 as passed.
struct WinMessageRecord {
  int kind;                // WinMessageKind
  UINT type;               // the beep's or the box's type argument
  HWND owner;              // message box owner
  LPCSTR text;             // message box text ("" for a beep)
  LPCSTR caption;          // message box caption ("" for a beep)
  int answer;              // the button the box answered with
};

SUITE_EXPORT int WinMessageLogCount(void);
SUITE_EXPORT BOOL WinMessageLogAt(int index, WinMessageRecord* record);  // valid until cleared
SUITE_EXPORT void WinMessageLogClear(void);
// The answer of the next message boxes: 0 (the default) answers with the
// box's first button (IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO);
// any other value is returned as it is. Every box also writes a one-line
// note to stderr.
SUITE_EXPORT void WinSetMessageBoxAnswer(int answer);

// ---------------------------------------------------------------- the open-file dialog

// Answers the common open-file dialog: fill `path` (a zero-terminated text of
// at most pathSize bytes, zero included) and return non-zero, or return 0 for
// a cancelled dialog.
typedef int (*WinOpenFileHook)(HWND owner, LPCSTR filter, LPCSTR title, LPSTR path, int pathSize,
                               void* context);
// Installs the hook (nullptr: none). Returns the previous one.
SUITE_EXPORT WinOpenFileHook WinSetOpenFileHook(WinOpenFileHook hook, void* context);
// Asks the installed hook; *answered is FALSE when no hook is installed.
// Used by COMMDLG.
SUITE_EXPORT BOOL WinAskOpenFile(HWND owner, LPCSTR filter, LPCSTR title, LPSTR path, int pathSize,
                                 BOOL* answered);

// ---------------------------------------------------------------- failed loads

// The last load failure: the result of the last LoadLibrary that failed
// since the last call of this one (2 no file was found, 11 the file does
// not load, 20 its start-up refused; 0 when none failed), and the name it
// was given, copied into name (at most size bytes, zero included; empty
// when none failed). The record is cleared. The report host names the card
// library that kept a report from starting by it.
SUITE_EXPORT UINT WinTakeLoadFailure(LPSTR name, int size);

// ---------------------------------------------------------------- cursors

// The cursor made current by the last SetCursor (the arrow at start).
SUITE_EXPORT HCURSOR WinCurrentCursor(void);

}  // extern "C"
