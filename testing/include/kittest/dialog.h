// Test support for report-module dialogs: DIALOG 100 of a module driven
// through the report host's dialog driver against a test company's profile
// directory, with the INI file and the shown controls read back.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "kittest/kittest.h"

namespace kittest {

struct DialogRun {
  int exitCode = 0;
  std::string error;
  std::string shown;  // the lines of every Show action, UTF-8
};

// Runs the module's dialog with the actions in order; `today` (D/M/YYYY) is
// the date the dialog sees, the machine's date when empty.
DialogRun Dialog(const std::string& module, const Company& company, std::vector<host::DialogAction> actions,
                 const std::string& today = {});

// The actions, by their short names.
inline host::DialogAction Set(int id, std::string utf8) { return host::DialogAction::SetText(id, std::move(utf8)); }
inline host::DialogAction Check(int id, bool on) { return host::DialogAction::SetCheck(id, on); }
inline host::DialogAction Select(int id, std::vector<int> items) {
  return host::DialogAction::SelectItems(id, std::move(items));
}
inline host::DialogAction Press(int id) { return host::DialogAction::PressButton(id); }
inline host::DialogAction Show() { return host::DialogAction::ShowControls(); }

// The window property "CAL" of controls of the module's dialog, true where
// it is set: `opened` once the dialog has set itself up, `destroyed` after
// its procedure has answered WM_DESTROY (sent while the controls are still
// there, as the dialog's end sends it). `error` is set when the dialog
// could not run.
struct CalendarMarks {
  std::vector<bool> opened, destroyed;
  std::string error;
};
CalendarMarks DialogCalendarMarks(const std::string& module, const Company& company, const std::vector<int>& ids);

// The module's INI file as it lies in the profile directory (its bytes,
// Windows-1254); empty when there is none.
std::string IniBytes(const Company& company, const std::string& module);

// The first shown line of control `id` ("1013\tedit\t\t34*\tlimit=6\tenabled"),
// without its line end; empty when the control was not shown.
std::string ShownLine(const std::string& shown, int id);

}  // namespace kittest
