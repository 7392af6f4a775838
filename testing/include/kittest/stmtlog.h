// Test support for the statement modules: the statement table a test
// writes into a company's folder, and the calls of the statement-table
// library (STMTDEF) logged while a test runs.
#pragma once

#include <string>

#include "kittest/kittest.h"

namespace kittest {

// Writes `text` as TABLO.TAB in the company's folder; returns its path.
std::string WriteTable(const Company& company, const std::string& text);

// Writes the module's INI naming `table` ("Tablo" of [Parametre]), with
// `keys` (lines "Key=value\n") after it.
void TableIni(const Company& company, const std::string& module, const std::string& table,
              const std::string& keys = "");

// While it lives, the statement-table library logs its calls into
// stmtdef.log in the company's folder (STMTDEF_LOG is set, and unset at
// the end).
class StatementLog {
 public:
  explicit StatementLog(const Company& company);
  ~StatementLog();
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  // The calls logged since the last Take (or the start); the log starts
  // again empty.
  std::string Take();

 private:
  std::string path_;
};

}  // namespace kittest
