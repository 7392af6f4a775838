// Small helpers of the Windows layer's tests.
#pragma once

#include <string>

#include "suite/cp1254.h"
#include "testfiles.h"

namespace wintest {

using testfiles::ReadFile;
using testfiles::ScopedEnv;
using testfiles::TempDir;
using testfiles::WriteFile;

// Windows-1254 bytes of a UTF-8 literal.
inline std::string W(const char* utf8) { return *suite::Utf8ToCp1254(utf8); }

}  // namespace wintest
