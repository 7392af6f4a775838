// The headless run of a module's parameter dialog.
#include <cstring>

#include "damage.h"
#include "host/host.h"
#include "module.h"
#include "suite/cp1254.h"
#include "win16_driver.h"

namespace host {
namespace {

// Runs a module's parameter dialog with no user: a scripted list of actions is played into it and
// its controls can be printed as text. RunDialog puts the settings in place, loads the module,
// fills the creation parameter and registers Drive with a Driving record as its context. Drive
// then works through the actions while DialogBoxParam is running, and leaves the first failure in
// that record. RunDialog turns the record, the dialog's result and any damaged data file into one
// exit code and reason.
std::string Utf8(const char* s) { return suite::Cp1254ToUtf8(s ? s : ""); }

struct Driving {
  const DialogOptions* options = nullptr;
  std::ostream* out = nullptr;
  std::string error;
};

// Writes one line per control with six tab-separated fields: id, kind, caption, text, state and
// enabled or disabled. What the state holds depends on the kind: the check value, the selected
// indices or the edit's limit.
void Show(HWND dialog, std::ostream& out) {
  int n = WinDialogControlCount(dialog);
  for (int i = 0; i < n; ++i) {
    HWND c = WinDialogControlAt(dialog, i);
    WinWindowInfo info{};
    if (!WinGetWindowInfo(c, &info)) continue;
    std::string text = Utf8(info.text);
    std::string state;
    switch (info.kind) {
      case WIN_KIND_CHECKBOX:
      case WIN_KIND_AUTOCHECKBOX:
      case WIN_KIND_RADIO:
      case WIN_KIND_AUTORADIO:
        state = std::to_string(info.check);
        break;
      case WIN_KIND_LISTBOX:
      case WIN_KIND_COMBOBOX: {
        // A list shows its items in place of the window text. With items A, B and C and the first
        // and third selected, text becomes "A;B;C" and state "0,2".
        text.clear();
        for (int k = 0; k < info.itemCount; ++k) {
          LPCSTR item = nullptr;
          BOOL selected = FALSE;
          WinGetListItem(c, k, &item, nullptr, &selected);
          if (k) text += ";";
          text += Utf8(item);
          if (!selected) continue;
          if (!state.empty()) state += ',';
          state += std::to_string(k);
        }
        break;
      }
      case WIN_KIND_EDIT:
        state = "limit=" + std::to_string(info.limit);
        break;
      default:
        break;
    }
    out << info.id << '\t' << info.kindName << '\t' << Utf8(info.caption) << '\t' << text << '\t' << state << '\t'
        << (info.enabled ? "enabled" : "disabled") << '\n';
  }
}

void Drive(HWND dialog, void* context) {
  auto& d = *static_cast<Driving*>(context);
  for (const DialogAction& a : d.options->actions) {
    // A press can end the dialog; the actions after it are then dropped without an error.
    if (WinDialogEnded(dialog, nullptr)) break;
    switch (a.kind) {
      case DialogAction::Set: {
        auto text = suite::Utf8ToCp1254(a.text);
        if (!text) {
          d.error = "--set " + std::to_string(a.id) + ": a character without a Windows-1254 form";
          return;
        }
        if (!WinDriveType(dialog, a.id, text->c_str()))
          d.error = "--set " + std::to_string(a.id) + ": no enabled edit with that id";
        break;
      }
      case DialogAction::Check:
        if (!WinDriveSetCheck(dialog, a.id, UINT(a.value)))
          d.error = "--check " + std::to_string(a.id) + ": no enabled check box with that id";
        break;
      case DialogAction::Select:
        if (!WinDriveSelect(dialog, a.id, a.indices.data(), int(a.indices.size())))
          d.error = "--select " + std::to_string(a.id) + ": no enabled list with those items";
        break;
      case DialogAction::Press:
        if (!WinDriveClick(dialog, a.id))
          d.error = "--press " + std::to_string(a.id) + ": no enabled button with that id";
        break;
      case DialogAction::Show:
        Show(dialog, *d.out);
        break;
    }
    if (!d.error.empty()) return;
  }
}

}  // namespace

int RunDialog(const DialogOptions& o, std::ostream& out, std::string& error) {
  ApplySettings(o.settings);
  Module m;
  if (!m.Load(o.module, error)) return 1;
  DLGPROC proc = m.dialog();
  if (!m.IsReportModule() || !proc) {
    error = o.module + " has no parameter dialog";
    return 1;
  }
  // The creation parameter: the data directory at offset 0, the company
  // suffix at offset 256.
  static char creation[512];
  // The buffer is static, so it is cleared on each call; copying at most 255 bytes into each half
  // then leaves both strings terminated.
  std::memset(creation, 0, sizeof creation);
  std::strncpy(creation, o.settings.dataDir.c_str(), 255);
  std::strncpy(creation + 256, o.settings.suffix.c_str(), 255);

  Driving d;
  d.options = &o;
  d.out = &out;
  DamageWatch damage;  // a list filled from a damaged file
  WinDialogDriver previous = WinSetDialogDriver(Drive, &d);
  int result = DialogBoxParam(m.instance(), MAKEINTRESOURCE(100), nullptr, proc, reinterpret_cast<LPARAM>(creation));
  WinSetDialogDriver(previous, nullptr);
  int code = 0;
  // The failed action's reason comes before the general one for -1, because it names the option
  // and the control id.
  if (!d.error.empty()) {
    error = d.error;
    code = 1;
  } else if (result == -1) {
    error = "the dialog could not run (no DIALOG 100, or it did not end)";
    code = 1;
  }
  return damage.Judge(code, error);
}

}  // namespace host
