// The suite program's call of the blank-file generator.
#pragma once

#include <string>

namespace host {

// Calls CREATEVORELANFILES of the generator library `blankfiles` for the
// directory and suffix; the owner is UTF-8 (empty = none). Returns 0 when
// all files were written, 1 with `error` naming the failed file, its code
// and what the code means otherwise.
int CreateBlankFiles(const std::string& dir, const std::string& suffix, const std::string& owner,
                     std::string& error);

}  // namespace host
