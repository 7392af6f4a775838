// Binary forms of the string-table and dialog-template resources, written by
// the resource compiler (tools/rc, suite_rc) and read by the WINDOWS library.
//
// Every number is little-endian. A "text" is a 16-bit length followed by that
// many Windows-1254 bytes, without a terminating zero.
//
// String blocks (type RT_STRING)
//   Strings are kept in blocks of sixteen. String id n lives in the block
//   named MAKEINTRESOURCE(n / 16 + 1), at entry n % 16. A block is sixteen
//   texts in entry order; an absent string is a text of length 0, so an empty
//   string and a missing one are the same (LoadString answers 0 for both).
//
// Dialog templates (type RT_DIALOG)
//   offset  size  field
//   0       4     magic "DLG1"
//   4       4     dialog style (WS_* and DS_* bits)
//   8       2     x         (int16, dialog units)
//   10      2     y
//   12      2     cx
//   14      2     cy
//   16      2     font point size, 0 when the template names no font
//   18      2     control count
//   20      text  caption
//   ..      text  font face name
//   then, per control, in template order:
//           2     id (uint16; the id -1 is stored as 0xFFFF)
//           1     class (WinControlClass)
//           4     style (WS_* bits and the class's own bits)
//           2     x, y, cx, cy (int16 each, 8 bytes in all)
//           text  control text
//           text  class name as written in the script, empty for the
//                 predefined classes
//   A reader never reads past the resource's size: a template whose counts or
//   lengths run past the end is malformed and the dialog does not open.
#pragma once

#include <cstdint>

// Control classes (the values of the predefined window-class atoms).
enum WinControlClass : std::uint8_t {
  WIN_CLASS_OTHER = 0x00,  // a class of its own, named in the template
  WIN_CLASS_BUTTON = 0x80,
  WIN_CLASS_EDIT = 0x81,
  WIN_CLASS_STATIC = 0x82,
  WIN_CLASS_LISTBOX = 0x83,
  WIN_CLASS_SCROLLBAR = 0x84,
  WIN_CLASS_COMBOBOX = 0x85,
};

#define WIN_DLGTEMPLATE_MAGIC "DLG1"
#define WIN_STRINGS_PER_BLOCK 16

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u

// Dialog styles.
#define DS_ABSALIGN 0x0001u
#define DS_SYSMODAL 0x0002u
#define DS_3DLOOK 0x0004u
#define DS_LOCALEDIT 0x0020u
#define DS_SETFONT 0x0040u
#define DS_MODALFRAME 0x0080u
#define DS_NOIDLEMSG 0x0100u
#define DS_SETFOREGROUND 0x0200u
#define DS_CONTROL 0x0400u
#define DS_CENTER 0x0800u

// Button styles; the low four bits are the button's kind.
#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_CHECKBOX 0x0002u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_RADIOBUTTON 0x0004u
#define BS_3STATE 0x0005u
#define BS_AUTO3STATE 0x0006u
#define BS_GROUPBOX 0x0007u
#define BS_USERBUTTON 0x0008u
#define BS_AUTORADIOBUTTON 0x0009u
#define BS_OWNERDRAW 0x000Bu
#define BS_TYPEMASK 0x000Fu
#define BS_LEFTTEXT 0x0020u

// Edit styles.
#define ES_LEFT 0x0000u
#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_MULTILINE 0x0004u
#define ES_UPPERCASE 0x0008u
#define ES_LOWERCASE 0x0010u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_NOHIDESEL 0x0100u
#define ES_OEMCONVERT 0x0400u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u

// Static styles.
#define SS_LEFT 0x0000u
#define SS_CENTER 0x0001u
#define SS_RIGHT 0x0002u
#define SS_ICON 0x0003u
#define SS_BLACKRECT 0x0004u
#define SS_GRAYRECT 0x0005u
#define SS_WHITERECT 0x0006u
#define SS_BLACKFRAME 0x0007u
#define SS_GRAYFRAME 0x0008u
#define SS_WHITEFRAME 0x0009u
#define SS_SIMPLE 0x000Bu
#define SS_LEFTNOWORDWRAP 0x000Cu
#define SS_NOPREFIX 0x0080u

// List box styles.
#define LBS_NOTIFY 0x0001u
#define LBS_SORT 0x0002u
#define LBS_NOREDRAW 0x0004u
#define LBS_MULTIPLESEL 0x0008u
#define LBS_OWNERDRAWFIXED 0x0010u
#define LBS_OWNERDRAWVARIABLE 0x0020u
#define LBS_HASSTRINGS 0x0040u
#define LBS_USETABSTOPS 0x0080u
#define LBS_NOINTEGRALHEIGHT 0x0100u
#define LBS_MULTICOLUMN 0x0200u
#define LBS_WANTKEYBOARDINPUT 0x0400u
#define LBS_EXTENDEDSEL 0x0800u
#define LBS_DISABLENOSCROLL 0x1000u
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Combo box styles; the low two bits are the box's kind.
#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_OWNERDRAWFIXED 0x0010u
#define CBS_OWNERDRAWVARIABLE 0x0020u
#define CBS_AUTOHSCROLL 0x0040u
#define CBS_OEMCONVERT 0x0080u
#define CBS_SORT 0x0100u
#define CBS_HASSTRINGS 0x0200u
#define CBS_NOINTEGRALHEIGHT 0x0400u
#define CBS_DISABLENOSCROLL 0x0800u

// Scroll bar styles.
#define SBS_HORZ 0x0000u
#define SBS_VERT 0x0001u
