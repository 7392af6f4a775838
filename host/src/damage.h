// The record manager's first hard error of a run: a data file found damaged
// (or one that the system would not read) while the report ran. The module
// ends its scan there as at the end of its data; the host fails the run and
// names the file.
#pragma once

#include <string>

#include "reckeep_tools.h"

namespace host {

// "data/CHAR01.DAT is damaged (record manager status 31, page 7)"
inline std::string DamageText(const RecHardError& e) {
  const char* what = e.status == RECKEEP_CORRUPT ? "is damaged" : "could not be read or written";
  return std::string(e.path) + " " + what + " (record manager status " + std::to_string(e.status) + ", page " +
         std::to_string(e.page) + ")";
}

// Watches one run: clears the record manager's record when it is made, so
// that an earlier run of the same process does not count.
class DamageWatch {
 public:
  DamageWatch() { RecClearHardError(); }
  // The hard error, the first time it is seen; null before and after.
  const RecHardError* New() {
    if (taken_ || RecFirstHardError(&error_) != 0) return nullptr;
    taken_ = true;
    return &error_;
  }
  // A run that met one fails, whatever the module answered; the reason
  // names the file first.
  int Judge(int code, std::string& error) {
    New();
    if (!taken_) return code;
    error = DamageText(error_) + (code != 0 && !error.empty() ? "; " + error : "");
    return 1;
  }

 private:
  bool taken_ = false;
  RecHardError error_{};
};

}  // namespace host
