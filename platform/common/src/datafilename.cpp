/*
 * Builds the whole name in a string before touching the caller's buffer, so a name that is too
 * long is never delivered cut; the host form starts from that same checked name.
 */
#include <cstring>

#include "suite/datafilename.h"
#include "suite/winpath.h"

namespace datafiles {

bool DataFileName(const char* directory, const char* prefix, const char* suffix, char* out, std::size_t size) {
  if (!out || size == 0) return false;
  out[0] = '\0';
  if (!prefix) return false;
  std::string name = directory ? directory : "";
  if (!name.empty() && name.back() != '\\') name += '\\';
  name += prefix;
  if (suffix) name += suffix;
  name += ".DAT";
  // A 15-character name therefore needs a size of 16.
  if (name.size() + 1 > size) return false;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return true;
}

std::string DataFileHostPath(const char* directory, const char* prefix, const char* suffix) {
  char name[256];
  if (!DataFileName(directory, prefix, suffix, name, sizeof name)) return {};
  return suite::HostPath(name);
}

}  // namespace datafiles
