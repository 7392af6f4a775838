/*
 * Converts the owner to Windows-1254, loads the generator library and calls its export at ordinal
 * 2, then turns the failed file and code it hands back into one error line.
 */
#include "host/blankfiles.h"

#include <cstdint>

#include "host/host.h"
#include "module.h"
#include "suite/cp1254.h"

namespace host {
namespace {

// What the generator's error code of a file means.
const char* CodeMeaning(int code) {
  switch (code) {
    case 17:
    case 80: return "the file exists";
    case 2:
    case 3: return "the directory does not exist";
    case 5: return "access denied";
    case 32: return "the file is in use";
    case 39: return "the disk is full";
    case 206: return "the name is too long";
    case 254: return "the image is empty or missing";
    case 255: return "the write failed";
    default: return "the file could not be created";
  }
}

}  // namespace

int CreateBlankFiles(const std::string& dir, const std::string& suffix, const std::string& ownerUtf8,
                     std::string& error) {
  // Default settings leave the profile directory and the date as the environment has them, but
  // give the loader a module path when none is set. They also set the card directory and suffix
  // variables to empty.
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
    // The library fills this buffer, so its last byte is forced to zero before the text is read as
    // a C string.
    failed[sizeof failed - 1] = '\0';
    error = "could not write " + suite::Cp1254ToUtf8(failed) + " (code " + std::to_string(code) + ": " +
            CodeMeaning(code) + ")";
    return 1;
  }
  return 0;
}

}  // namespace host
