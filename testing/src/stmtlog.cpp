/*
 * Writes a table file and the INI text that points to it, and directs the statement log into the
 * company's data folder. The log path travels in a process-wide environment variable, so keep one
 * StatementLog alive at a time.
 */
#include "kittest/stmtlog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "testfiles.h"

namespace kittest {

std::string WriteTable(const Company& company, const std::string& text) {
  std::string path = company.dir() + "/TABLO.TAB";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void TableIni(const Company& company, const std::string& module, const std::string& table,
              const std::string& keys) {
  company.Ini(module, "[Parametre]\nTablo=" + table + "\n" + keys);
}

StatementLog::StatementLog(const Company& company) : path_(company.dir() + "/stmtdef.log") {
  setenv("STMTDEF_LOG", path_.c_str(), 1);
}

StatementLog::~StatementLog() { unsetenv("STMTDEF_LOG"); }

std::string StatementLog::Take() {
  std::string s = testfiles::ReadFile(path_);
  // Keeps text already returned out of the next Take.
  std::remove(path_.c_str());
  return s;
}

}  // namespace kittest
