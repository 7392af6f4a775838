/*
 * Runs a module's dialog in two ways: through the host with a list of actions, or by loading the
 * module directly and looking at its windows from a driver callback. Both take folders and suffix
 * from the test company.
 */
#include "kittest/dialog.h"

#include <cstring>
#include <sstream>

#include "testfiles.h"
#include "win16.h"
#include "win16_driver.h"

namespace kittest {

DialogRun Dialog(const std::string& module, const Company& company, std::vector<host::DialogAction> actions,
                 const std::string& today) {
  host::DialogOptions o;
  o.module = module;
  o.settings.profileDir = company.profile();
  o.settings.dataDir = company.dir();
  o.settings.suffix = company.suffix();
  o.settings.today = today;
  o.actions = std::move(actions);
  std::ostringstream out;
  DialogRun r;
  r.exitCode = host::RunDialog(o, out, r.error);
  r.shown = out.str();
  return r;
}

CalendarMarks DialogCalendarMarks(const std::string& module, const Company& company, const std::vector<int>& ids) {
  host::Settings settings;
  settings.profileDir = company.profile();
  settings.dataDir = company.dir();
  settings.suffix = company.suffix();
  host::ApplySettings(settings);
  CalendarMarks marks;
  HINSTANCE lib = LoadLibrary(module.c_str());
  // In Win16, LoadLibrary answers a value up to 32 as an error code, not a handle.
  if (reinterpret_cast<std::uintptr_t>(lib) <= 32) {
    marks.error = "cannot load " + module;
    return marks;
  }
  // DIALOGPROC is ordinal 8 of every report module.
  auto proc = reinterpret_cast<DLGPROC>(GetProcAddress(lib, MAKEINTRESOURCE(8)));
  // The driver lambda captures nothing, so it reaches this state through its context pointer. The
  // references are to locals of this call, which last until DialogBoxParam has returned.
  struct Watch {
    DLGPROC proc;
    const std::vector<int>& ids;
    CalendarMarks& marks;
    void Read(HWND dialog, std::vector<bool>& out) const {
      for (int id : ids) out.push_back(GetProp(GetDlgItem(dialog, id), "CAL") != nullptr);
    }
  } watch{proc, ids, marks};
  WinDialogDriver previous = WinSetDialogDriver(
      [](HWND dialog, void* context) {
        auto& w = *static_cast<Watch*>(context);
        w.Read(dialog, w.marks.opened);
        w.proc(dialog, WM_DESTROY, 0, 0);
        w.Read(dialog, w.marks.destroyed);
      },
      &watch);
  // One block holds two strings: the folder at offset 0 and the suffix at 256, each cut at 255
  // bytes. The clearing before the copies keeps both zero-terminated: "01" fills bytes 256 and
  // 257, and byte 258 stays 0.
  static char creation[512];
  std::memset(creation, 0, sizeof creation);
  std::strncpy(creation, company.dir().c_str(), 255);
  std::strncpy(creation + 256, company.suffix().c_str(), 255);
  // A module without the procedure gets the same -1 as a dialog that could not be created.
  int result = proc ? DialogBoxParam(lib, MAKEINTRESOURCE(100), nullptr, proc, reinterpret_cast<LPARAM>(creation)) : -1;
  WinSetDialogDriver(previous, nullptr);
  FreeLibrary(lib);
  // The size differs when the driver was never called, as `opened` is then still empty. With no
  // ids both sizes are 0 and only the result tells.
  if (result == -1 || marks.opened.size() != ids.size()) marks.error = "the dialog of " + module + " did not run";
  return marks;
}

std::string IniBytes(const Company& company, const std::string& module) {
  return testfiles::ReadFile(company.profile() + "/" + module + ".INI");
}

std::string ShownLine(const std::string& shown, int id) {
  std::istringstream lines(shown);
  // The tab belongs to the prefix, so that id 101 does not match a line starting with "1013".
  const std::string head = std::to_string(id) + "\t";
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, head.size(), head) == 0) return line;
  return {};
}

}  // namespace kittest
