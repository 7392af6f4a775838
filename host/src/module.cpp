/*
 * Keeps one library of the Windows layer loaded while the object lives, and looks up its exports
 * by ordinal or by name.
 */
#include "module.h"

#include <cstdlib>

namespace host {

bool Module::Load(const std::string& nameOrPath, std::string& error) {
  std::string name = nameOrPath;
  auto slash = nameOrPath.rfind('/');
  if (slash != std::string::npos) {
    // A path: its folder goes first in the module path.
    std::string dir = nameOrPath.substr(0, slash);
    const char* path = std::getenv("WIN_MODULE_PATH");
    // Loading "/x/a.so" with the path "/m" makes it "/x:/m". The change lasts for the process, so
    // later loads search there too.
    std::string value = dir + (path && *path ? std::string(":") + path : std::string());
    setenv("WIN_MODULE_PATH", value.c_str(), 1);
    name = nameOrPath.substr(slash + 1);
  }
  HINSTANCE h = LoadLibrary(name.c_str());
  // LoadLibrary reports failure as a value up to 32 instead of a handle.
  if (reinterpret_cast<std::uintptr_t>(h) <= 32) {
    error = "cannot load module " + nameOrPath + " (error " +
            std::to_string(reinterpret_cast<std::uintptr_t>(h)) + ")";
    return false;
  }
  lib_ = h;
  return true;
}

Module::~Module() {
  if (lib_) FreeLibrary(lib_);
}

FARPROC Module::Ordinal(int ordinal) const {
  return lib_ ? GetProcAddress(lib_, MAKEINTRESOURCE(ordinal)) : nullptr;
}

// Checked by name because ordinals are ambiguous: ordinal 2 of the blank-file generator is a
// different function.
bool Module::IsReportModule() const {
  return lib_ && GetProcAddress(lib_, "IDENTIFYGROUPANDREPORT") && GetProcAddress(lib_, "STARTREPORT");
}

}  // namespace host
