/*
 * Runs a parameter dialog from a table of control descriptions. On WM_INITDIALOG the stored
 * parameters are read into their targets and shown; on OK the controls are read back into the same
 * targets and the parameters are written. The targets are thus the state shared by the stored
 * values, the screen and the module's own hooks. Search buttons load a card library for one call,
 * and commands the table does not know go to onCommand.
 */
#include "reportkit/dialog.h"

#include "ctl3d.h"
#include "reportkit/frame.h"
#include "txtutil.h"

namespace kit {
namespace {

const char kCalendar[] = "CAL";

void FillControls(const DialogDef& def, HWND dialog) {
  for (int i = 0; i < def.controlCount; ++i) {
    const Control& c = def.controls[i];
    const Param& p = *c.param;
    switch (c.kind) {
      case ControlKind::Edit:
      case ControlKind::DateEdit:
        SetDlgItemText(dialog, c.id, static_cast<const char*>(p.target));
        // Without a limit of its own the field takes size - 1 characters, which leaves room for
        // the closing null when ReadControls copies the text back.
        SendDlgItemMessage(dialog, c.id, EM_LIMITTEXT, WPARAM(c.limit ? c.limit : p.size - 1), 0);
        break;
      case ControlKind::Static:
        SetDlgItemText(dialog, c.id, static_cast<const char*>(p.target));
        break;
      case ControlKind::NumberEdit:
        // The detour over uint16_t keeps the sign from spreading into the upper half of a wider
        // UINT.
        SetDlgItemInt(dialog, c.id, UINT(std::uint16_t(*static_cast<std::int16_t*>(p.target))), FALSE);
        SendDlgItemMessage(dialog, c.id, EM_LIMITTEXT, WPARAM(c.limit ? c.limit : 5), 0);
        break;
      case ControlKind::Check:
        CheckDlgButton(dialog, c.id, *static_cast<std::int16_t*>(p.target) ? 1 : 0);
        break;
      case ControlKind::RadioPair: {
        // Each radio by itself: CheckRadioButton over the pair's ids would
        // also clear every check box whose id lies between them (gltrial's
        // 1024/1027 around box 1026).
        bool on = *static_cast<std::int16_t*>(p.target) != 0;
        CheckDlgButton(dialog, c.id, on ? 1 : 0);
        CheckDlgButton(dialog, c.id2, on ? 0 : 1);
        break;
      }
      case ControlKind::List: {
        const auto* flags = static_cast<const std::int16_t*>(p.target);
        int entries = c.entries ? c.entries : p.size;
        for (int k = 0; k < entries; ++k) {
          char text[128];
          LoadString(Instance(), UINT(c.id2 + k), text, int(sizeof text));
          SendDlgItemMessage(dialog, c.id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        for (int k = 0; k < entries && k < p.size; ++k)
          if (flags[k]) SendDlgItemMessage(dialog, c.id, LB_SETSEL, 1, k);
        SendDlgItemMessage(dialog, c.id, LB_SETCARETINDEX, 0, 0);
        break;
      }
    }
  }
}

void MarkDateEdits(const DialogDef& def, HWND dialog) {
  for (int i = 0; i < def.controlCount; ++i)
    if (def.controls[i].kind == ControlKind::DateEdit)
      SetProp(GetDlgItem(dialog, def.controls[i].id), kCalendar, reinterpret_cast<HANDLE>(1));
}

// Static texts are read back too, since a hook may have put a new value there, as the statement
// dialog does with its table path.
void ReadControls(const DialogDef& def, HWND dialog) {
  for (int i = 0; i < def.controlCount; ++i) {
    const Control& c = def.controls[i];
    const Param& p = *c.param;
    switch (c.kind) {
      case ControlKind::Edit:
      case ControlKind::DateEdit:
      case ControlKind::Static: {
        char* t = static_cast<char*>(p.target);
        GetDlgItemText(dialog, c.id, t, p.size);
        if (p.upper && !def.textsAsTyped) TxtUpperCase(t, t);
        break;
      }
      case ControlKind::NumberEdit: {
        BOOL translated = FALSE;
        // An empty field, text that is no number and anything above 32767 all store 0; 40000 gives
        // 0, 32767 stays.
        UINT v = GetDlgItemInt(dialog, c.id, &translated, FALSE);
        *static_cast<std::int16_t*>(p.target) = translated && v <= 32767 ? std::int16_t(v) : 0;
        break;
      }
      case ControlKind::Check:
        *static_cast<std::int16_t*>(p.target) = IsDlgButtonChecked(dialog, c.id) ? 1 : 0;
        break;
      case ControlKind::RadioPair:
        *static_cast<std::int16_t*>(p.target) = IsDlgButtonChecked(dialog, c.id) ? 1 : 0;
        break;
      case ControlKind::List: {
        auto* flags = static_cast<std::int16_t*>(p.target);
        // An entry the list does not have answers LB_ERR, which is non-zero.
        for (int k = 0; k < p.size; ++k)
          flags[k] = SendDlgItemMessage(dialog, c.id, LB_GETSEL, WPARAM(k), 0) != 0 ? 1 : 0;
        break;
      }
    }
  }
}

}  // namespace

void EnableOrder(const OrderSwitch& order, HWND dialog) {
  BOOL byCode = IsDlgButtonChecked(dialog, order.codeRadio) ? TRUE : FALSE;
  for (int i = 0; i < order.codeCount; ++i) EnableWindow(GetDlgItem(dialog, order.codeControls[i]), byCode);
  for (int i = 0; i < order.titleCount; ++i) EnableWindow(GetDlgItem(dialog, order.titleControls[i]), !byCode);
}

void SearchCard(const DialogDef& def, const SearchButton& b, HWND dialog) {
  HINSTANCE lib = LoadLibrary(def.searchLibrary);
  // 16-bit Windows answers a failed LoadLibrary with an error code up to 32, not with null.
  if (reinterpret_cast<std::uintptr_t>(lib) <= 32) {
    MessageBeep(0);
    return;
  }
  auto search = reinterpret_cast<CardSearchProc>(GetProcAddress(lib, def.searchExport));
  if (!search) {
    MessageBeep(0);
    FreeLibrary(lib);
    return;
  }
  char code[20] = {};
  char name[50] = {};
  // Mode 1 passes the code field and every other mode the title field; the other buffer goes in
  // empty.
  if (b.mode == 1) GetDlgItemText(dialog, b.codeEdit, code, int(sizeof code));
  else GetDlgItemText(dialog, b.titleEdit, name, int(sizeof code));
  if (search(dialog, code, name, b.mode)) {
    // Unless the search fills both, only the field searched by is written; with a titleEdit of 0
    // there is no title field to fill.
    if (def.searchFillsBoth || b.mode == 1) SetDlgItemText(dialog, b.codeEdit, code);
    if ((def.searchFillsBoth || b.mode == 2) && b.titleEdit) SetDlgItemText(dialog, b.titleEdit, name);
  }
  FreeLibrary(lib);
}

SHORT RunDialog(const DialogDef& def, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOR:
      // The brush handle is a 16-bit value, as the dialog result carries it.
      return SHORT(reinterpret_cast<std::uintptr_t>(Ctl3dCtlColorEx(message, wParam, lParam)));
    case WM_INITDIALOG:
      Ctl3dSubclassDlg(dialog, 0xFFFF);
      ReadParams(def.params, def.paramCount, true);
      // The controls need the targets ReadParams has just filled, and EnableOrder needs the radios
      // FillControls has set. An onFill that answers false ends the set-up there, without order
      // switch, date marks or onInit.
      FillControls(def, dialog);
      if (def.onFill && !def.onFill(dialog, lParam)) return 1;
      if (def.order) EnableOrder(*def.order, dialog);
      MarkDateEdits(def, dialog);
      if (def.onInit) def.onInit(dialog, lParam);
      return 1;
    case WM_DESTROY:
      if (!def.removesCalendar) return 0;
      // Windows wants window properties removed before the window is gone.
      for (int i = 0; i < def.controlCount; ++i)
        if (def.controls[i].kind == ControlKind::DateEdit) RemoveProp(GetDlgItem(dialog, def.controls[i].id), kCalendar);
      return 0;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      int notify = HIWORD(lParam);
      if (id == IDOK) {
        // onOk runs between the two steps, so it sees the values just typed and can still change
        // what WriteParams stores.
        ReadControls(def, dialog);
        if (def.onOk) def.onOk(dialog);
        WriteParams(def.params, def.paramCount);
        EndDialog(dialog, 1);
        return 1;
      }
      if (id == IDCANCEL) {
        // Cancel closes with the same result as OK, but reads no control and writes no parameter.
        EndDialog(dialog, 1);
        return 1;
      }
      if (def.order && (id == def.order->codeRadio || id == def.order->titleRadio)) {
        EnableOrder(*def.order, dialog);
        return 0;
      }
      // A search button is handled here and never reaches onCommand.
      for (int i = 0; i < def.searchCount; ++i) {
        if (def.searches[i].id == id) {
          SearchCard(def, def.searches[i], dialog);
          return 0;
        }
      }
      if (def.onCommand) def.onCommand(dialog, id, notify);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace kit
