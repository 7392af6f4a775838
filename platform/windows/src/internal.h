// Pieces shared by the sources of the WINDOWS library.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "suite/collate.h"
#include "win16.h"

namespace win16 {

// Runs the body of an exported call; any exception (in practice bad_alloc)
// becomes the call's failure value, so nothing escapes through the C
// interface.
template <typename R, typename F>
R Guard(R failure, F&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}
template <typename F>
void GuardVoid(F&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// Case folding of names (profile sections and keys, window properties,
// resource names, lstrcmpi): ASCII letters and the Turkish letter pairs of
// Windows-1254 fold to their capitals, and the dotted capital İ folds together
// with I, so that "i", "I", "ı" and "İ" all meet.
inline std::uint8_t FoldByte(char c) {
  std::uint8_t u = suite::TurkishUpper(static_cast<std::uint8_t>(c));
  return u == 0xDD ? std::uint8_t('I') : u;
}

inline int CompareFolded(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t x = FoldByte(a[i]), y = FoldByte(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

inline bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareFolded(a, b) == 0;
}

// ASCII-only case-insensitive equality (library file and resource names).
inline bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  return true;
}

inline std::string_view TextOrEmpty(LPCSTR s) { return s ? std::string_view(s) : std::string_view(); }

// Copies text into a caller's buffer of `size` bytes: at most size-1 bytes and
// the zero. Returns the number of bytes copied (0 when nothing fits).
inline int CopyOut(std::string_view text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::size_t n = text.size();
  if (n > std::size_t(size - 1)) n = std::size_t(size - 1);
  if (n) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

// The profile directory (WIN_PROFILE_DIR, default the current directory) and
// the host path of a profile file name; see profile.cpp.
std::string ProfilePath(std::string_view fileName, bool forWriting);

// One line on stderr: "WINDOWS: <path> is a FIFO, not a regular file; <what>".
void NoteNotRegular(const std::string& path, const char* kind, const char* what);

// The host path of a file to be created: an existing file of that name
// (matched case-insensitively) is taken as it is, otherwise the directory is
// resolved case-insensitively and the last component is kept as spelt.
std::string PathForCreate(std::string_view windowsPath);

// Resources of an instance: the data and size of a resource handle found by
// FindResource, or false; see module.cpp.
bool ResourceData(HINSTANCE inst, HRSRC res, const BYTE** data, DWORD* size);

// Memory handles for LoadResource (memory.cpp): a handle over read-only data
// that belongs to `owner`, counted per resource entry.
HGLOBAL ResourceHandle(HINSTANCE owner, const void* entry, const BYTE* data, DWORD size);
void DropResourceHandles(HINSTANCE owner);

}  // namespace win16
