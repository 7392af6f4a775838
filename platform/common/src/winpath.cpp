/*
 * Turns Windows paths into host paths and finds existing files whose names differ in case. The
 * textual conversion comes first and touches no file; the lookup then tries that path as it is and
 * only on failure walks it from the left, reading directories for the components that don't exist
 * as spelled.
 */
#include "suite/winpath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "suite/collate.h"

namespace suite {
namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

std::uint8_t Fold(char c) {
  auto b = static_cast<std::uint8_t>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<std::uint8_t>(b + 32);
  // Fold both i's and both I's together so "ACCTLIST.INI" finds "acctlist.INI".
  std::uint8_t u = TurkishUpper(b);
  // 'I' has already become 'i' above, and 'i' uppercases to 0xDD, so this line brings it back to
  // the same 'i'.
  if (u == 0xDD) return 'i';
  if (u >= 'A' && u <= 'Z') return static_cast<std::uint8_t>(u + 32);
  return u;
}

bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

}  // namespace

std::string HostPath(std::string_view w) {
  std::string out;
  if (w.size() >= 2 && w[1] == ':' &&
      ((w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= 'a' && w[0] <= 'z'))) {
    // Clearing bit 0x20 makes the letter a capital, so c: and C: read the same variable.
    char drive = static_cast<char>(w[0] & ~0x20);
    std::string var = std::string("WIN_DRIVE_") + drive;
    const char* root = std::getenv(var.c_str());
    out = (root && *root) ? root : "/";
    w.remove_prefix(2);
    if (!out.empty() && out.back() != '/') out += '/';
  }
  for (char c : w) {
    char d = (c == '\\') ? '/' : c;
    // Drops repeated separators, including the one between the root's own slash and the path's
    // first backslash.
    if (d == '/' && !out.empty() && out.back() == '/') continue;
    out += d;
  }
  return out;
}

std::string ResolveExisting(std::string_view windowsPath) {
  std::string direct = HostPath(windowsPath);
  if (direct.empty() || Exists(direct)) return direct;

  // Walk component by component, matching case-insensitively where needed.
  std::vector<std::string> parts;
  std::size_t start = 0;
  bool absolute = direct[0] == '/';
  // Runs one past the end so that the last component is taken too.
  for (std::size_t i = 0; i <= direct.size(); ++i) {
    if (i == direct.size() || direct[i] == '/') {
      if (i > start) parts.push_back(direct.substr(start, i - start));
      start = i + 1;
    }
  }
  std::string cur = absolute ? "/" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    std::string cand = cur + part;
    if (!Exists(cand)) {
      std::string found;
      int matches = 0;
      if (DIR* d = ::opendir(cur.empty() ? "." : cur.c_str())) {
        while (dirent* e = ::readdir(d)) {
          if (SameFolded(e->d_name, part)) {
            if (matches++ == 0) found = e->d_name;
          }
        }
        ::closedir(d);
      }
      // No match or several: the path is returned as converted, never with only some components
      // corrected.
      if (matches != 1) return direct;
      cand = cur + found;
    }
    cur = cand;
    if (k + 1 < parts.size()) cur += '/';
  }
  return cur;
}

}  // namespace suite
