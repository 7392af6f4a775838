#include "host/blankfiles.h"

#include <cstdint>

#include "host/host.h"
#include "module.h"
#include "suite/cp1254.h"

namespace host {

int CreateBlankFiles(const std::string& dir, const std::string& suffix, const std::string& ownerUtf8,
                     std::string& error) {
  Settings s;
  ApplySettings(s);
  auto owner = suite::Utf8ToCp1254(ownerUtf8);
  if (!owner) {
    error = "the owner has a character without a Windows-1254 form";
    return 1;
  }
  Module m;
  if (!m.Load("blankfiles", error)) return 1;
  using CreateFn = std::int16_t (*)(const char*, const char*, char*, std::int16_t*, const char*);
  auto create = reinterpret_cast<CreateFn>(m.Ordinal(2));
  if (!create) {
    error = "the generator has no CREATEVORELANFILES";
    return 1;
  }
  char failed[256] = {};
  std::int16_t code = 0;
  if (create(dir.c_str(), suffix.c_str(), failed, &code, owner->c_str()) != 1) {
    error = "could not write " + suite::Cp1254ToUtf8(failed) + " (code " + std::to_string(code) + ")";
    return 1;
  }
  return 0;
}

}  // namespace host
