// Dialogs and controls, headless.
//
// DialogBoxParam builds the dialog and its controls from a dialog template
// resource (win16_resformat.h), sends WM_INITDIALOG with the creation
// parameter, then WM_CTLCOLOR for the dialog and each control (what painting
// would ask), then calls the installed driver (win16_driver.h). A dialog still
// open after the driver gets WM_COMMAND IDCANCEL, and is ended with -1 if even
// that does not end it. The procedure then gets WM_DESTROY, with every control
// still there, and DialogBoxParam returns the EndDialog value.
//
// Window handles are 16-bit numbers from 0x100 up, so that a handle fits in
// LOWORD(lParam) of WM_COMMAND and WM_CTLCOLOR. A handle that is not (or no
// longer) a window is answered as Windows answers a missing window: nothing
// happens, and the result is 0 (empty text, unchecked, no control).
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "internal.h"
#include "win16_driver.h"
#include "win16_resformat.h"

namespace {

using win16::Guard;

// Default edit limit and the largest one accepted; EM_LIMITTEXT and CB_LIMITTEXT fall back to it
// for 0 and for anything above it.
constexpr int kMaxEditLimit = 32767;
// Sent instead of EN_CHANGE when WinDriveType types into a combo box that has an edit.
constexpr int kCbnEditChange = 5;

// One entry of a list box or combo box. LB_GETITEMDATA and CB_GETITEMDATA hand data back
// unchanged.
struct Item {
  std::string text;
  LPARAM data = 0;
  // Used by multiple-selection list boxes. Single-selection lists and combo boxes leave it false
  // and record their choice in Window::curSel.
  bool selected = false;
};

// A dialog or a control; both live in the Windows() table under their handle. Links between
// windows are stored as handles and looked up again with Find, so a destroyed window is found
// missing instead of being reached through a dangling pointer.
struct Window {
  std::uintptr_t handle = 0;
  bool isDialog = false;
  std::uintptr_t dialog = 0;  // a control's dialog
  int id = -1;
  int kind = WIN_KIND_OTHER;
  DWORD style = 0;
  std::string className;
  std::string caption;  // the template's text
  std::string text;
  // 0, 1 or 2 (indeterminate); BM_SETCHECK and Click let 2 stand only on three-state buttons.
  UINT check = 0;
  bool enabled = true;
  // Applied when the driver types. Text set by the program through WM_SETTEXT is stored whole, and
  // lowering the limit does not shorten text already there.
  int limit = kMaxEditLimit;
  std::vector<Item> items;
  // Index of the single selection, -1 for none. It stays -1 in a multiple-selection list, where
  // Item::selected counts.
  int curSel = -1;
  int caret = 0;
  std::vector<std::pair<std::string, HANDLE>> props;
  int x = 0, y = 0, cx = 0, cy = 0;
  // Dialogs only.
  std::vector<std::uintptr_t> controls;
  // May be null; CallProc then answers 0 to every message.
  DLGPROC proc = nullptr;
  HWND parent = nullptr;
  // Focus is kept per dialog, so a nested dialog does not disturb the focus of the one beneath it.
  HWND focus = nullptr;
  // Set by EndDialog or by the fallback in RunDialog. The window and its controls still exist
  // afterwards, until RunDialog destroys them after WM_DESTROY.
  bool ended = false;
  int result = 0;
};

// Owns every window. The map's ascending key order is what lets Create find the lowest free
// handle, and the unique_ptr keeps a Window at one address while others come and go.
std::map<std::uintptr_t, std::unique_ptr<Window>>& Windows() {
  static std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
  return windows;
}

// Handles of the dialogs inside RunDialog, outermost first; WinActiveDialog answers with the last.
std::vector<std::uintptr_t>& OpenDialogs() {
  static std::vector<std::uintptr_t> open;
  return open;
}

// The driver and its context travel together, so a call cannot pair one driver with another's
// context.
struct DriverSlot {
  WinDialogDriver driver = nullptr;
  void* context = nullptr;
};
DriverSlot& Driver() {
  static DriverSlot slot;
  return slot;
}

HWND H(std::uintptr_t h) { return reinterpret_cast<HWND>(h); }
HWND H(const Window* w) { return w ? H(w->handle) : nullptr; }

Window* Find(HWND hwnd) {
  auto it = Windows().find(reinterpret_cast<std::uintptr_t>(hwnd));
  return it == Windows().end() ? nullptr : it->second.get();
}

// As Find, but the handle of a control gives nullptr, so dialog calls made on a control do
// nothing.
Window* FindDialog(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->isDialog ? w : nullptr;
}

// The first control in template order wins when ids repeat, as with several static texts of id -1.
// A null dialog is accepted, so callers can pass on the result of OpenDialog or FindDialog
// unchecked.
Window* Control(Window* dialog, int id) {
  if (!dialog) return nullptr;
  for (auto h : dialog->controls) {
    Window* c = Find(H(h));
    if (c && c->id == id) return c;
  }
  return nullptr;
}

Window* Control(HWND dialog, int id) { return Control(FindDialog(dialog), id); }

// Adds an empty window under the lowest free handle from 0x100 up, or returns nullptr when all
// 65280 handles are taken. Handles of destroyed windows are given out again, so a handle kept
// after its dialog closed may name a different window.
Window* Create() {
  std::uintptr_t h = 0x100;
  for (const auto& [k, w] : Windows()) {
    // Keys come in ascending order, so the first mismatch is a gap: with 0x100, 0x101 and 0x103 in
    // use, h stops at 0x102.
    if (k != h) break;
    ++h;
  }
  if (h > 0xFFFF) return nullptr;
  auto w = std::make_unique<Window>();
  w->handle = h;
  Window* p = w.get();
  Windows().emplace(h, std::move(w));
  return p;
}

// The kinds that hold a check state. Push buttons can be clicked but read as 0, and group boxes
// count as neither.
bool IsCheckKind(int k) {
  return k == WIN_KIND_CHECKBOX || k == WIN_KIND_AUTOCHECKBOX || k == WIN_KIND_RADIO || k == WIN_KIND_AUTORADIO;
}
bool IsButtonKind(int k) { return IsCheckKind(k) || k == WIN_KIND_BUTTON || k == WIN_KIND_DEFBUTTON; }
bool IsRadioKind(int k) { return k == WIN_KIND_RADIO || k == WIN_KIND_AUTORADIO; }
bool IsMultiSelect(const Window* w) {
  return w->kind == WIN_KIND_LISTBOX && (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
// Meaningful for buttons alone, since the same low style bits mean something else in other
// classes.
bool IsThreeState(const Window* w) {
  DWORD t = w->style & BS_TYPEMASK;
  return t == BS_3STATE || t == BS_AUTO3STATE;
}
// A style with neither kind bit set also counts as having an edit; just the drop-down list does
// not.
bool ComboHasEdit(const Window* w) { return (w->style & 3u) != CBS_DROPDOWNLIST; }

// Maps a template's class and style to a WinControlKind. For a button the low four style bits
// decide: style 0x50010009 gives 9, an automatic radio button. Types without a case of their own,
// such as BS_OWNERDRAW, become push buttons.
int KindOf(std::uint8_t cls, DWORD style) {
  switch (cls) {
    case WIN_CLASS_BUTTON:
      switch (style & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON: return WIN_KIND_DEFBUTTON;
        case BS_CHECKBOX:
        case BS_3STATE: return WIN_KIND_CHECKBOX;
        case BS_AUTOCHECKBOX:
        case BS_AUTO3STATE: return WIN_KIND_AUTOCHECKBOX;
        case BS_RADIOBUTTON: return WIN_KIND_RADIO;
        case BS_AUTORADIOBUTTON: return WIN_KIND_AUTORADIO;
        case BS_GROUPBOX: return WIN_KIND_GROUPBOX;
        default: return WIN_KIND_BUTTON;
      }
    case WIN_CLASS_EDIT: return WIN_KIND_EDIT;
    case WIN_CLASS_STATIC: return WIN_KIND_STATIC;
    case WIN_CLASS_LISTBOX: return WIN_KIND_LISTBOX;
    case WIN_CLASS_COMBOBOX: return WIN_KIND_COMBOBOX;
    case WIN_CLASS_SCROLLBAR: return WIN_KIND_SCROLLBAR;
    default: return WIN_KIND_OTHER;
  }
}

// The table is indexed by WinControlKind, so its order must follow the enum, and a new kind needs
// its name at the same position. The range check relies on WIN_KIND_OTHER being the last value.
const char* KindName(int kind) {
  static const char* const names[] = {"dialog",   "edit",     "button",  "defbutton", "checkbox",
                                      "autocheckbox", "radio", "autoradio", "groupbox", "static",
                                      "listbox",  "combobox", "scrollbar", "other"};
  return kind >= 0 && kind <= WIN_KIND_OTHER ? names[kind] : "other";
}

// ---------------------------------------------------------------- templates

struct Reader {
  // The next unread byte; every read checks the bytes left before end and moves it forward.
  const BYTE* p;
  const BYTE* end;
  bool ok = true;
  // Failure sticks: once a read would pass the end, ok stays false and every later read gives 0 or
  // an empty text. ParseTemplate can therefore read field after field and test ok afterwards. The
  // size is compared with the bytes left, so no pointer past the end is formed.
  bool Need(std::size_t n) {
    if (!ok || std::size_t(end - p) < n) ok = false;
    return ok;
  }
  std::uint32_t U(int bytes) {
    if (!Need(std::size_t(bytes))) return 0;
    std::uint32_t v = 0;
    // The lowest byte comes first: the bytes 34 12 (hex) give 0x1234.
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(p[i]) << (8 * i);
    p += bytes;
    return v;
  }
  // The cast restores the sign: 0xFFF6 is read as 65526 and becomes -10.
  int S16() { return static_cast<std::int16_t>(U(2)); }
  // If the length itself cannot be read, n is 0, and Need(0) still reports the earlier failure.
  std::string Text() {
    std::size_t n = U(2);
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
  }
};

// One control as stored in the template, before RunDialog turns it into a Window.
struct ControlTemplate {
  int id;
  std::uint8_t cls;
  DWORD style;
  int x, y, cx, cy;
  std::string text, className;
};

struct DialogTemplate {
  DWORD style;
  int x, y, cx, cy;
  std::string caption, font;
  int pointSize;
  std::vector<ControlTemplate> controls;
};

// Returns false for a wrong magic or a template cut short; t may then be partly filled and must
// not be used. Bytes after the last control are ignored.
bool ParseTemplate(const BYTE* data, DWORD size, DialogTemplate* t) {
  Reader r{data, data + size};
  // Need comes first, so that memcmp does not read past a resource shorter than four bytes.
  if (!r.Need(4) || std::memcmp(r.p, WIN_DLGTEMPLATE_MAGIC, 4) != 0) return false;
  r.p += 4;
  t->style = r.U(4);
  t->x = r.S16();
  t->y = r.S16();
  t->cx = r.S16();
  t->cy = r.S16();
  t->pointSize = int(r.U(2));
  std::size_t count = r.U(2);
  t->caption = r.Text();
  t->font = r.Text();
  // Testing ok here ends the loop at the first failed read, so a count of 65535 in a short
  // resource does not run through all its rounds.
  for (std::size_t i = 0; i < count && r.ok; ++i) {
    ControlTemplate c;
    // The sign extension turns the stored 0xFFFF back into the id -1.
    c.id = static_cast<std::int16_t>(r.U(2));
    c.cls = std::uint8_t(r.U(1));
    c.style = r.U(4);
    c.x = r.S16();
    c.y = r.S16();
    c.cx = r.S16();
    c.cy = r.S16();
    c.text = r.Text();
    c.className = r.Text();
    if (r.ok) t->controls.push_back(std::move(c));
  }
  return r.ok;
}

// ---------------------------------------------------------------- messages

LRESULT CallProc(Window* dialog, UINT msg, WPARAM w, LPARAM l) {
  if (!dialog || !dialog->proc) return 0;
  DLGPROC proc = dialog->proc;
  return proc(H(dialog), msg, w, l);
}

// Reports a user's act to the control's dialog. Handle 0x0105 with code 5 gives lParam 0x00050105;
// an id of -1 arrives as 0xFFFF in wParam.
void Notify(Window* control, int code) {
  Window* d = Find(H(control->dialog));
  if (!d) return;
  CallProc(d, WM_COMMAND, WPARAM(WORD(control->id)), MAKELONG(WORD(control->handle), WORD(code)));
}

// Adds an item and returns its index. An index outside 0..n, such as the -1 of LB_ADDSTRING, means
// the end of the list.
int Insert(Window* w, int at, std::string text) {
  bool sorted = (w->kind == WIN_KIND_LISTBOX && (w->style & LBS_SORT)) ||
                (w->kind == WIN_KIND_COMBOBOX && (w->style & CBS_SORT));
  int n = int(w->items.size());
  if (at < 0 || at > n) at = n;
  if (sorted) {
    // In a sorted list the text decides the place. Items that compare equal are passed over, so a
    // new equal item lands after the old ones: "b" put into "a", "b", "d" goes to index 2.
    at = 0;
    while (at < n && win16::CompareFolded(w->items[std::size_t(at)].text, text) <= 0) ++at;
  }
  w->items.insert(w->items.begin() + at, Item{std::move(text), 0, false});
  // Keeps the same item selected: with curSel 2, an insertion at index 1 or 2 moves it to 3.
  if (w->curSel >= at) ++w->curSel;
  return at;
}

// WPARAM is unsigned, so an index of -1 turns into a huge value and is refused by the same
// comparison.
bool InRange(const Window* w, WPARAM index) { return index < w->items.size(); }

// CopyOut takes an int, so larger sizes are capped first; a plain cast could turn them negative.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  if (size > 0x7FFFFFFF) size = 0x7FFFFFFF;
  return win16::CopyOut(text, reinterpret_cast<LPSTR>(buffer), int(size));
}

// Answers the text messages that dialogs and controls share. The flag is needed because 0 is also
// a valid answer, for example the length of an empty text.
LRESULT TextMessage(Window* w, UINT msg, WPARAM wp, LPARAM lp, bool* handled) {
  *handled = true;
  switch (msg) {
    case WM_SETTEXT:
      w->text = win16::TextOrEmpty(reinterpret_cast<LPCSTR>(lp));
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->text, wp, lp);
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
  }
  *handled = false;
  return 0;
}

// The list box messages. Indices are checked before use and a bad one gives LB_ERR; an unknown
// message answers 0. Messages for one selection mode are mostly refused in the other.
LRESULT ListMessage(Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  bool multi = IsMultiSelect(w);
  int n = int(w->items.size());
  switch (msg) {
    case LB_ADDSTRING:
      return Insert(w, -1, std::string(win16::TextOrEmpty(reinterpret_cast<LPCSTR>(lp))));
    case LB_INSERTSTRING: {
      // Going through a signed type lets the caller's -1, meaning append, arrive as -1.
      int at = int(static_cast<std::intptr_t>(wp));
      if (at != -1 && (at < 0 || at > n)) return LB_ERR;
      return Insert(w, at, std::string(win16::TextOrEmpty(reinterpret_cast<LPCSTR>(lp))));
    }
    case LB_DELETESTRING: {
      if (!InRange(w, wp)) return LB_ERR;
      int at = int(wp);
      w->items.erase(w->items.begin() + at);
      // The selection follows its item: with curSel 3, deleting item 1 leaves 2, while deleting
      // item 3 leaves no selection.
      if (w->curSel == at) w->curSel = -1;
      else if (w->curSel > at) --w->curSel;
      // Keeps the caret on an existing item, or at 0 once the list is empty.
      if (w->caret >= int(w->items.size())) w->caret = w->items.empty() ? 0 : int(w->items.size()) - 1;
      return LRESULT(w->items.size());
    }
    case LB_RESETCONTENT:
      w->items.clear();
      w->curSel = -1;
      w->caret = 0;
      return 0;
    case LB_GETCOUNT:
      return n;
    case LB_SETSEL: {  // wParam select, lParam index (-1 = every item)
      if (!multi) return LB_ERR;
      int index = int(lp);
      if (index == -1) {
        for (auto& it : w->items) it.selected = wp != 0;
        return LB_OKAY;
      }
      if (index < 0 || index >= n) return LB_ERR;
      w->items[std::size_t(index)].selected = wp != 0;
      return LB_OKAY;
    }
    case LB_GETSEL:
      if (!InRange(w, wp)) return LB_ERR;
      return multi ? (w->items[wp].selected ? 1 : 0) : (int(wp) == w->curSel ? 1 : 0);
    case LB_SETCURSEL: {
      if (multi) return LB_ERR;
      int index = int(static_cast<std::intptr_t>(wp));
      // An index of -1 is the usual way to clear the selection, so LB_ERR is the normal answer to
      // it, not a sign that nothing happened.
      if (index < 0 || index >= n) {
        w->curSel = -1;
        return LB_ERR;
      }
      w->curSel = index;
      w->caret = index;
      return index;
    }
    case LB_GETCURSEL:
      // A multiple selection has no single current item, so the caret item is answered instead.
      if (multi) return n ? w->caret : LB_ERR;
      return w->curSel;
    case LB_GETTEXT:
      if (!InRange(w, wp)) return LB_ERR;
      // Copies the whole text and its zero without knowing the buffer's size: the caller must
      // provide the LB_GETTEXTLEN answer plus one byte.
      if (lp) std::memcpy(reinterpret_cast<char*>(lp), w->items[wp].text.c_str(), w->items[wp].text.size() + 1);
      return LRESULT(w->items[wp].text.size());
    case LB_GETTEXTLEN:
      return InRange(w, wp) ? LRESULT(w->items[wp].text.size()) : LB_ERR;
    case LB_SETCARETINDEX:
      if (!InRange(w, wp)) return LB_ERR;
      w->caret = int(wp);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return w->caret;
    case LB_SETITEMDATA:
      if (!InRange(w, wp)) return LB_ERR;
      w->items[wp].data = lp;
      return LB_OKAY;
    case LB_GETITEMDATA:
      return InRange(w, wp) ? w->items[wp].data : LB_ERR;
    case LB_GETSELCOUNT: {
      if (!multi) return LB_ERR;
      int c = 0;
      for (const auto& it : w->items) c += it.selected;
      return c;
    }
    case LB_GETSELITEMS: {  // wParam the room, lParam an int array
      if (!multi) return LB_ERR;
      int* out = reinterpret_cast<int*>(lp);
      int c = 0;
      // Stops when the array is full: with items 1, 3 and 4 selected and room for two, it writes 1
      // and 3 and returns 2. A null array gives 0.
      for (int i = 0; i < n && WPARAM(c) < wp && out; ++i)
        if (w->items[std::size_t(i)].selected) out[c++] = i;
      return c;
    }
  }
  return 0;
}

// The combo box messages. Unlike in a list box, a change of selection also rewrites the control's
// text, which is what WM_GETTEXT and GetDlgItemText read.
LRESULT ComboMessage(Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  int n = int(w->items.size());
  switch (msg) {
    case CB_ADDSTRING:
      return Insert(w, -1, std::string(win16::TextOrEmpty(reinterpret_cast<LPCSTR>(lp))));
    case CB_RESETCONTENT:
      w->items.clear();
      w->curSel = -1;
      // A drop-down list shows just its selected item, so its text goes with the items; a box with
      // an edit keeps its text.
      if (!ComboHasEdit(w)) w->text.clear();
      return 0;
    case CB_GETCOUNT:
      return n;
    case CB_GETCURSEL:
      return w->curSel;
    case CB_SETCURSEL: {
      int index = int(static_cast<std::intptr_t>(wp));
      if (index < 0 || index >= n) {
        w->curSel = -1;
        w->text.clear();
        return CB_ERR;
      }
      w->curSel = index;
      w->text = w->items[std::size_t(index)].text;
      return index;
    }
    case CB_GETLBTEXT:
      if (!InRange(w, wp)) return CB_ERR;
      // As with LB_GETTEXT, the buffer must hold the CB_GETLBTEXTLEN answer plus the zero.
      if (lp) std::memcpy(reinterpret_cast<char*>(lp), w->items[wp].text.c_str(), w->items[wp].text.size() + 1);
      return LRESULT(w->items[wp].text.size());
    case CB_GETLBTEXTLEN:
      return InRange(w, wp) ? LRESULT(w->items[wp].text.size()) : CB_ERR;
    case CB_SETITEMDATA:
      if (!InRange(w, wp)) return CB_ERR;
      w->items[wp].data = lp;
      return 0;
    case CB_GETITEMDATA:
      return InRange(w, wp) ? w->items[wp].data : CB_ERR;
  }
  return 0;
}

// The single entry for messages from the program, used by SendMessage, SendDlgItemMessage and the
// text calls. It notifies nobody; the driver's acts change the windows directly and call Notify
// themselves.
LRESULT Send(Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  if (!w) return 0;
  if (w->isDialog) {
    bool handled;
    // Text messages to a dialog are answered here and do not reach its procedure; everything else
    // does.
    LRESULT r = TextMessage(w, msg, wp, lp, &handled);
    return handled ? r : CallProc(w, msg, wp, lp);
  }
  bool handled;
  // A list box has no text of its own, so it skips the shared text messages; WM_GETTEXT is
  // answered with an empty text further down.
  if (w->kind != WIN_KIND_LISTBOX) {
    LRESULT r = TextMessage(w, msg, wp, lp, &handled);
    if (handled) return r;
  }
  switch (w->kind) {
    case WIN_KIND_EDIT:
      if (msg == EM_LIMITTEXT) {
        w->limit = (wp == 0 || wp > WPARAM(kMaxEditLimit)) ? kMaxEditLimit : int(wp);
        return 0;
      }
      return 0;
    case WIN_KIND_LISTBOX:
      if (msg == WM_GETTEXT) return CopyText("", wp, lp);
      return ListMessage(w, msg, wp, lp);
    case WIN_KIND_COMBOBOX:
      if (msg == CB_LIMITTEXT) {
        w->limit = (wp == 0 || wp > WPARAM(kMaxEditLimit)) ? kMaxEditLimit : int(wp);
        return TRUE;
      }
      return ComboMessage(w, msg, wp, lp);
    default:
      if (IsButtonKind(w->kind)) {
        if (msg == BM_GETCHECK) return IsCheckKind(w->kind) ? LRESULT(w->check) : 0;
        if (msg == BM_SETCHECK) {
          // A value above 2 counts as checked, and the next line turns 2 into 1 on a two-state
          // button. Other radio buttons of the group are left as they are; CheckRadioButton and a
          // driver's click clear those.
          if (IsCheckKind(w->kind)) w->check = UINT(wp) > 2 ? 1 : UINT(wp);
          if (w->check == BST_INDETERMINATE && !IsThreeState(w)) w->check = BST_CHECKED;
          return 0;
        }
      }
      return 0;
  }
}

// ---------------------------------------------------------------- acting as the user

Window* OpenDialog(HWND hwnd) {
  Window* d = FindDialog(hwnd);
  return d && !d->ended ? d : nullptr;
}

// The radio buttons of the control's group: the controls from the nearest
// one at or before it that has WS_GROUP up to the next one with WS_GROUP.
void UncheckGroup(Window* dialog, Window* radio) {
  auto& cs = dialog->controls;
  std::size_t at = 0;
  while (at < cs.size() && cs[at] != radio->handle) ++at;
  if (at == cs.size()) return;
  // Walks back to the start of the group, or to the first control when none before it has
  // WS_GROUP. With WS_GROUP on controls 2 and 5 and the click on 3, the radio buttons among 2 and
  // 4 are cleared.
  std::size_t first = at;
  while (first > 0 && !(Find(H(cs[first]))->style & WS_GROUP)) --first;
  for (std::size_t i = first; i < cs.size(); ++i) {
    Window* c = Find(H(cs[i]));
    // The test skips the first control, whose own WS_GROUP opens the group instead of ending it.
    if (i > first && (c->style & WS_GROUP)) break;
    if (c != radio && IsRadioKind(c->kind)) c->check = BST_UNCHECKED;
  }
}

// The common click of WinDriveClick, WinDriveSetCheck and Press. Kinds that are not automatic keep
// their state here, and their procedure changes it on BN_CLICKED.
bool Click(Window* dialog, Window* c) {
  if (!c->enabled || !IsButtonKind(c->kind)) return false;
  if (c->kind == WIN_KIND_AUTOCHECKBOX) {
    // Three-state boxes go 0, 1, 2 and back to 0; two-state boxes switch between 0 and 1.
    c->check = IsThreeState(c) ? (c->check + 1) % 3 : (c->check ? 0 : 1);
  } else if (c->kind == WIN_KIND_AUTORADIO) {
    c->check = BST_CHECKED;
    UncheckGroup(dialog, c);
  }
  // State and focus are set before the notification, so the procedure reads the new check state
  // and a SetFocus it makes is not overwritten.
  dialog->focus = H(c);
  Notify(c, BN_CLICKED);
  return true;
}

bool Press(HWND hwnd, int id) {
  Window* d = OpenDialog(hwnd);
  if (!d) return false;
  // A control with this id takes the whole act: if it is disabled or not a button, Click refuses
  // and no WM_COMMAND is sent. A dialog whose Cancel button is disabled is therefore ended with -1
  // by RunDialog when the driver leaves it open.
  if (Window* c = Control(d, id)) return Click(d, c);
  CallProc(d, WM_COMMAND, WPARAM(id), MAKELONG(0, BN_CLICKED));
  return true;
}

// The controls go first, because the list of their handles belongs to the dialog. Texts handed out
// by WinGetWindowInfo and WinGetListItem for these windows become invalid here.
void Destroy(Window* dialog) {
  for (auto h : dialog->controls) Windows().erase(h);
  Windows().erase(dialog->handle);
}

// Runs one dialog from template to result. A missing resource, a malformed template or a lack of
// handles gives -1 before the procedure has received any message.
int RunDialog(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
  HRSRC res = FindResource(inst, templateName, RT_DIALOG);
  const BYTE* data;
  DWORD size;
  if (!res || !win16::ResourceData(inst, res, &data, &size)) return -1;
  DialogTemplate t;
  if (!ParseTemplate(data, size, &t)) return -1;

  Window* d = Create();
  if (!d) return -1;
  d->isDialog = true;
  d->kind = WIN_KIND_DIALOG;
  d->style = t.style;
  d->caption = d->text = t.caption;
  d->x = t.x, d->y = t.y, d->cx = t.cx, d->cy = t.cy;
  d->proc = proc;
  d->parent = parent;
  d->enabled = (t.style & WS_DISABLED) == 0;
  HWND firstTab = nullptr;
  for (const auto& ct : t.controls) {
    Window* c = Create();
    if (!c) {
      // Each control is entered in d->controls as soon as it is set up, so Destroy also frees the
      // ones already made.
      Destroy(d);
      return -1;
    }
    c->dialog = d->handle;
    c->id = ct.id;
    c->kind = KindOf(ct.cls, ct.style);
    c->style = ct.style;
    c->className = ct.className;
    c->caption = c->text = ct.text;
    c->enabled = (ct.style & WS_DISABLED) == 0;
    c->x = ct.x, c->y = ct.y, c->cx = ct.cx, c->cy = ct.cy;
    // The template text of a list box remains readable as its caption but does not count as its
    // current text.
    if (c->kind == WIN_KIND_LISTBOX) c->text.clear();
    d->controls.push_back(c->handle);
    // The first enabled tab stop gets the focus and is passed to WM_INITDIALOG; it is null when
    // there is none.
    if (!firstTab && (ct.style & WS_TABSTOP) && c->enabled) firstTab = H(c);
  }
  // Set before WM_INITDIALOG, so a SetFocus made by the procedure stands. The procedure's return
  // value is not used.
  d->focus = firstTab;
  std::uintptr_t dh = d->handle;
  OpenDialogs().push_back(dh);

  // Each step looks the dialog up again: a procedure may run other dialogs.
  auto live = [&] { return Find(H(dh)); };
  CallProc(live(), WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), initParam);
  if (!live()->ended) {
    CallProc(live(), WM_CTLCOLOR, 0, MAKELONG(WORD(dh), CTLCOLOR_DLG));
    // A copy, so that the loop holds no reference into the window while the procedure runs.
    std::vector<std::uintptr_t> controls = live()->controls;
    for (auto h : controls) {
      if (live()->ended) break;
      Window* c = Find(H(h));
      // Group boxes and controls of their own class keep this default, as IsButtonKind does not
      // include group boxes.
      int type = CTLCOLOR_STATIC;
      if (c->kind == WIN_KIND_EDIT || c->kind == WIN_KIND_COMBOBOX) type = CTLCOLOR_EDIT;
      else if (c->kind == WIN_KIND_LISTBOX) type = CTLCOLOR_LISTBOX;
      else if (c->kind == WIN_KIND_SCROLLBAR) type = CTLCOLOR_SCROLLBAR;
      else if (IsButtonKind(c->kind)) type = CTLCOLOR_BTN;
      // No painting takes place, so wParam, where a device context would be passed, is 0.
      CallProc(live(), WM_CTLCOLOR, 0, MAKELONG(WORD(h), WORD(type)));
    }
  }
  // A copy, so a driver that installs another one does not affect this call; dialogs opened from
  // then on use the new one.
  DriverSlot driver = Driver();
  if (!live()->ended && driver.driver) driver.driver(H(dh), driver.context);
  // The answer of Press does not matter; whether the dialog ended is tested next.
  if (!live()->ended) Press(H(dh), IDCANCEL);
  if (!live()->ended) {
    live()->ended = true;
    live()->result = -1;
  }
  // The dialog counts as ended by now, so an EndDialog call during WM_DESTROY cannot change the
  // result, while the procedure can still read controls and remove properties.
  CallProc(live(), WM_DESTROY, 0, 0);
  int result = live()->result;
  // The entry is found by its handle instead of being taken blindly from the end, so the entries
  // of other dialogs stay.
  auto& open = OpenDialogs();
  for (std::size_t i = open.size(); i-- > 0;)
    if (open[i] == dh) open.erase(open.begin() + long(i));
  Destroy(live());
  return result;
}

// Gives atoms and texts one common form: atom 18 becomes "#18", which is also what the text "#18"
// names.
std::string PropName(LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return name;
  std::string atom = "#";
  atom += std::to_string(LOWORD(reinterpret_cast<std::uintptr_t>(name)));
  return atom;
}

}  // namespace

// ---------------------------------------------------------------- dialogs

SUITE_EXPORT int DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
  return Guard(-1, [&] { return RunDialog(inst, templateName, parent, proc, initParam); });
}

SUITE_EXPORT int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(inst, templateName, parent, proc, 0);
}

// The first EndDialog's result stands; the dialog closes when its procedure
// returns to DialogBoxParam.
SUITE_EXPORT void EndDialog(HWND dialog, int result) {
  Window* d = FindDialog(dialog);
  if (!d || d->ended) return;
  d->ended = true;
  d->result = result;
}

SUITE_EXPORT HWND GetDlgItem(HWND dialog, int id) { return H(Control(dialog, id)); }

SUITE_EXPORT int GetDlgCtrlID(HWND control) {
  Window* w = Find(control);
  return w && !w->isDialog ? w->id : 0;
}

// A dialog answers with the parent given to DialogBoxParam, a control with its dialog.
SUITE_EXPORT HWND GetParent(HWND window) {
  Window* w = Find(window);
  if (!w) return nullptr;
  return w->isDialog ? w->parent : H(w->dialog);
}

SUITE_EXPORT int GetWindowText(HWND window, LPSTR buffer, int size) {
  Window* w = Find(window);
  if (!w) return win16::CopyOut("", buffer, size);
  // A negative size is passed on as 0, since a conversion to the unsigned WPARAM would make it
  // huge.
  return Guard(0, [&] { return int(Send(w, WM_GETTEXT, WPARAM(size < 0 ? 0 : size), LPARAM(buffer))); });
}

SUITE_EXPORT void SetWindowText(HWND window, LPCSTR text) {
  win16::GuardVoid([&] { Send(Find(window), WM_SETTEXT, 0, LPARAM(text)); });
}

// GetDlgItemText: the control's text, at most size-1 bytes and the zero; an
// absent control gives the empty text.
SUITE_EXPORT int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

SUITE_EXPORT void SetDlgItemText(HWND dialog, int id, LPCSTR text) { SetWindowText(GetDlgItem(dialog, id), text); }

// GetDlgItemInt: the text as a decimal number (blanks around it allowed, a
// sign only when isSigned); *translated FALSE and result 0 otherwise, or when
// it does not fit 32 bits.
SUITE_EXPORT UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Cleared first, so that each early return below reports a failure.
  if (translated) *translated = FALSE;
  Window* c = Control(dialog, id);
  if (!c) return 0;
  std::string_view s = c->text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && s[0] == '-' && isSigned) {
    // Blanks after the sign are not skipped: "- 5" fails at the blank, and a lone "-" leaves
    // nothing to read. A leading "+" is refused too.
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  std::uint64_t v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + std::uint64_t(ch - '0');
    // Tested after each digit, so v stays within 32 bits before the next multiplication and the
    // 64-bit value cannot overflow, however long the text is.
    if (v > 0xFFFFFFFFull) return 0;
  }
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
  if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // Two's complement in unsigned arithmetic: "-5" gives 0xFFFFFFFB, which the caller casts to int.
  return negative ? UINT(0u - std::uint32_t(v)) : UINT(v);
}

SUITE_EXPORT void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The longest text, "-2147483648", needs 12 bytes with its zero.
  char buf[16];
  if (isSigned) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else std::snprintf(buf, sizeof buf, "%u", value);
  SetDlgItemText(dialog, id, buf);
}

// CheckDlgButton and IsDlgButtonChecked act on check boxes and radio buttons
// only; on any other control (or none) they do nothing and answer 0.
SUITE_EXPORT void CheckDlgButton(HWND dialog, int id, UINT check) {
  Send(Control(dialog, id), BM_SETCHECK, check, 0);
}

// Checks checkId and unchecks every other button whose id lies in
// firstId..lastId.
SUITE_EXPORT void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  Window* d = FindDialog(dialog);
  if (!d) return;
  for (auto h : d->controls) {
    Window* c = Find(H(h));
    // Check boxes in the range are changed as well as radio buttons, and group borders play no
    // part. A checkId outside the range leaves the whole range unchecked.
    if (c->id >= firstId && c->id <= lastId && IsCheckKind(c->kind)) c->check = c->id == checkId ? 1 : 0;
  }
}

SUITE_EXPORT UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(Send(Control(dialog, id), BM_GETCHECK, 0, 0));
}

// SendDlgItemMessage on an absent control answers 0.
SUITE_EXPORT LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guard<LRESULT>(0, [&] { return Send(Control(dialog, id), msg, wParam, lParam); });
}

SUITE_EXPORT LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guard<LRESULT>(0, [&] { return Send(Find(window), msg, wParam, lParam); });
}

// Returns non-zero when the window was disabled before.
SUITE_EXPORT BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Find(window);
  if (!w) return FALSE;
  BOOL wasDisabled = !w->enabled;
  // Disabling stops the driver's acts; messages from the program still work, and the focus stays
  // where it is.
  w->enabled = enable != 0;
  return wasDisabled;
}

SUITE_EXPORT BOOL IsWindowEnabled(HWND window) {
  Window* w = Find(window);
  return w && w->enabled;
}

// Returns the previous focus of the same dialog. It sends no message and does not check whether
// the window is enabled.
SUITE_EXPORT HWND SetFocus(HWND window) {
  Window* w = Find(window);
  if (!w) return nullptr;
  Window* d = w->isDialog ? w : Find(H(w->dialog));
  if (!d) return nullptr;
  HWND previous = d->focus;
  d->focus = window;
  return previous;
}

// Window properties: names (texts, or atoms through MAKEINTRESOURCE) compare
// case-insensitively; setting a name again replaces its value.
SUITE_EXPORT BOOL SetProp(HWND window, LPCSTR name, HANDLE value) {
  return Guard<BOOL>(FALSE, [&]() -> BOOL {
    Window* w = Find(window);
    if (!w || !name) return FALSE;
    std::string n = PropName(name);
    for (auto& [k, v] : w->props) {
      if (win16::SameFolded(k, n)) {
        // Replacing keeps the property's place and the spelling of its first name, so the order
        // seen by WinGetWindowProp does not change.
        v = value;
        return TRUE;
      }
    }
    w->props.emplace_back(std::move(n), value);
    return TRUE;
  });
}

SUITE_EXPORT HANDLE GetProp(HWND window, LPCSTR name) {
  return Guard<HANDLE>(nullptr, [&]() -> HANDLE {
    Window* w = Find(window);
    if (!w || !name) return nullptr;
    std::string n = PropName(name);
    for (auto& [k, v] : w->props)
      if (win16::SameFolded(k, n)) return v;
    // A property that was never set and one set to a null value give the same answer.
    return nullptr;
  });
}

SUITE_EXPORT HANDLE RemoveProp(HWND window, LPCSTR name) {
  return Guard<HANDLE>(nullptr, [&]() -> HANDLE {
    Window* w = Find(window);
    if (!w || !name) return nullptr;
    std::string n = PropName(name);
    for (auto it = w->props.begin(); it != w->props.end(); ++it) {
      if (win16::SameFolded(it->first, n)) {
        // Read before the erase, which invalidates the iterator. The value goes back to the
        // caller; nothing it refers to is freed.
        HANDLE v = it->second;
        w->props.erase(it);
        return v;
      }
    }
    return nullptr;
  });
}

// ---------------------------------------------------------------- the driver

SUITE_EXPORT WinDialogDriver WinSetDialogDriver(WinDialogDriver driver, void* context) {
  WinDialogDriver previous = Driver().driver;
  Driver() = DriverSlot{driver, context};
  return previous;
}

SUITE_EXPORT BOOL WinDriveType(HWND dialog, int id, LPCSTR text) {
  return Guard<BOOL>(FALSE, [&]() -> BOOL {
    Window* d = OpenDialog(dialog);
    Window* c = Control(d, id);
    if (!c || !c->enabled) return FALSE;
    bool combo = c->kind == WIN_KIND_COMBOBOX && ComboHasEdit(c);
    if (c->kind != WIN_KIND_EDIT && !combo) return FALSE;
    std::string_view t = win16::TextOrEmpty(text);
    // With a limit of 3, "abcd" is stored as "abc".
    c->text = std::string(t.substr(0, std::size_t(c->limit)));
    d->focus = H(c);
    Notify(c, combo ? kCbnEditChange : EN_CHANGE);
    return TRUE;
  });
}

SUITE_EXPORT BOOL WinDriveClick(HWND dialog, int id) {
  return Guard<BOOL>(FALSE, [&]() -> BOOL {
    Window* d = OpenDialog(dialog);
    Window* c = Control(d, id);
    return c && Click(d, c);
  });
}

SUITE_EXPORT BOOL WinDriveSetCheck(HWND dialog, int id, UINT check) {
  return Guard<BOOL>(FALSE, [&]() -> BOOL {
    Window* d = OpenDialog(dialog);
    Window* c = Control(d, id);
    if (!c || !c->enabled || !IsCheckKind(c->kind)) return FALSE;
    // Already in the wanted state: the act succeeds, but no BN_CLICKED is sent and the focus does
    // not move.
    if (c->check == check) return TRUE;
    return Click(d, c);
  });
}

SUITE_EXPORT BOOL WinDriveSelect(HWND dialog, int id, const int* indices, int count) {
  return Guard<BOOL>(FALSE, [&]() -> BOOL {
    Window* d = OpenDialog(dialog);
    Window* c = Control(d, id);
    if (!c || !c->enabled || count < 0 || (count > 0 && !indices)) return FALSE;
    if (c->kind != WIN_KIND_LISTBOX && c->kind != WIN_KIND_COMBOBOX) return FALSE;
    // All indices are checked before anything changes, so a refused act leaves the old selection
    // in place.
    for (int i = 0; i < count; ++i)
      if (indices[i] < 0 || indices[i] >= int(c->items.size())) return FALSE;
    if (IsMultiSelect(c)) {
      for (auto& it : c->items) it.selected = false;
      for (int i = 0; i < count; ++i) c->items[std::size_t(indices[i])].selected = true;
      // Clearing the selection with count 0 leaves the caret where it was.
      if (count) c->caret = indices[count - 1];
    } else {
      if (count != 1) return FALSE;
      c->curSel = indices[0];
      c->caret = indices[0];
      if (c->kind == WIN_KIND_COMBOBOX) c->text = c->items[std::size_t(indices[0])].text;
    }
    d->focus = H(c);
    // Sent even when the selection is the same as before, and last, because the procedure may
    // change the items.
    Notify(c, c->kind == WIN_KIND_COMBOBOX ? CBN_SELCHANGE : LBN_SELCHANGE);
    return TRUE;
  });
}

SUITE_EXPORT BOOL WinDriveOk(HWND dialog) {
  return Guard<BOOL>(FALSE, [&] { return BOOL(Press(dialog, IDOK)); });
}

SUITE_EXPORT BOOL WinDriveCancel(HWND dialog) {
  return Guard<BOOL>(FALSE, [&] { return BOOL(Press(dialog, IDCANCEL)); });
}

// Gives an answer while the dialog's window exists, that is until DialogBoxParam returns. When it
// answers FALSE, result is left untouched.
SUITE_EXPORT BOOL WinDialogEnded(HWND dialog, int* result) {
  Window* d = FindDialog(dialog);
  if (!d || !d->ended) return FALSE;
  if (result) *result = d->result;
  return TRUE;
}

SUITE_EXPORT HWND WinActiveDialog(void) {
  // A dialog that has ended is still named here until RunDialog takes it off the list, so also
  // during its WM_DESTROY.
  return OpenDialogs().empty() ? nullptr : H(OpenDialogs().back());
}

SUITE_EXPORT int WinDialogControlCount(HWND dialog) {
  Window* d = FindDialog(dialog);
  return d ? int(d->controls.size()) : 0;
}

SUITE_EXPORT HWND WinDialogControlAt(HWND dialog, int index) {
  Window* d = FindDialog(dialog);
  if (!d || index < 0 || index >= int(d->controls.size())) return nullptr;
  return H(d->controls[std::size_t(index)]);
}

// Fills in every field, so info needs no preparation. Fields that do not apply get neutral values:
// a limit of 0 outside edits and combo boxes, and a curSel of -1 for a multiple selection.
SUITE_EXPORT BOOL WinGetWindowInfo(HWND window, WinWindowInfo* info) {
  Window* w = Find(window);
  if (!w || !info) return FALSE;
  info->id = w->isDialog ? -1 : w->id;
  info->kind = w->kind;
  info->kindName = KindName(w->kind);
  info->className = w->className.c_str();
  info->caption = w->caption.c_str();
  info->text = w->text.c_str();
  info->check = w->check;
  info->enabled = w->enabled;
  info->limit = (w->kind == WIN_KIND_EDIT || w->kind == WIN_KIND_COMBOBOX) ? w->limit : 0;
  info->multiSelect = IsMultiSelect(w);
  info->itemCount = int(w->items.size());
  int selected = 0;
  for (const auto& it : w->items) selected += it.selected;
  info->curSel = info->multiSelect ? -1 : w->curSel;
  info->selCount = info->multiSelect ? selected : (w->curSel >= 0 ? 1 : 0);
  info->caret = w->caret;
  info->propCount = int(w->props.size());
  info->style = w->style;
  info->x = w->x, info->y = w->y, info->cx = w->cx, info->cy = w->cy;
  return TRUE;
}

SUITE_EXPORT BOOL WinGetListItem(HWND control, int item, LPCSTR* text, LPARAM* data, BOOL* selected) {
  Window* w = Find(control);
  if (!w || item < 0 || item >= int(w->items.size())) return FALSE;
  const Item& it = w->items[std::size_t(item)];
  if (text) *text = it.text.c_str();
  if (data) *data = it.data;
  // The two ways of recording a selection meet here: the item's own flag in a multiple-selection
  // list, the comparison with curSel elsewhere.
  if (selected) *selected = IsMultiSelect(w) ? it.selected : item == w->curSel;
  return TRUE;
}

SUITE_EXPORT BOOL WinGetWindowProp(HWND window, int index, LPCSTR* name, HANDLE* value) {
  Window* w = Find(window);
  if (!w || index < 0 || index >= int(w->props.size())) return FALSE;
  // The name points into the property list, so setting or removing a property may invalidate it.
  if (name) *name = w->props[std::size_t(index)].first.c_str();
  if (value) *value = w->props[std::size_t(index)].second;
  return TRUE;
}
