/*
 * Drives a module's dialog through the host on a company's directories and reads back what it
 * left: the shown lines from the captured output, the INI from the profile directory.
 */
#include "kittest/dialog.h"

#include <sstream>

#include "testfiles.h"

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

std::string IniBytes(const Company& company, const std::string& module) {
  return testfiles::ReadFile(company.profile() + "/" + module + ".INI");
}

std::string ShownLine(const std::string& shown, int id) {
  std::istringstream lines(shown);
  // The tab belongs to the match: without it, id 101 would also find the line of control 1013.
  const std::string head = std::to_string(id) + "\t";
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, head.size(), head) == 0) return line;
  return {};
}

}  // namespace kittest
