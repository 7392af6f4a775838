/*
 * Turns one answer, taken from the driver's hook or else from the environment, into the filled
 * fields of an open-file request. The request is validated first, then the answer is completed
 * with the default extension, checked against the disk, and only then copied out. The outcome's
 * reason stays in one variable that each new request clears, so it must be read before the next
 * one.
 */
#include "commdlg.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "suite/winpath.h"
#include "win16_driver.h"

namespace {

DWORD lastError = 0;

// Empties the file buffer only if there is one with room for the zero, so even a request rejected
// for its buffer can pass through here.
BOOL Failure(DWORD error, OPENFILENAME* ofn) {
  lastError = error;
  if (ofn && ofn->lpstrFile && ofn->nMaxFile > 0) ofn->lpstrFile[0] = '\0';
  return FALSE;
}

bool Exists(const std::string& path, bool directory) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  return directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

BOOL Open(OPENFILENAME* ofn) {
  lastError = 0;
  if (!ofn) return Failure(CDERR_INITIALIZATION, nullptr);
  if (ofn->lStructSize != sizeof(OPENFILENAME) && ofn->lStructSize != OPENFILENAME_SIZE_16)
    return Failure(CDERR_STRUCTSIZE, ofn);
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) return Failure(CDERR_INITIALIZATION, ofn);

  std::string answer;
  char buf[1024];
  BOOL answered = FALSE;
  // A cancel in the hook still sets answered, which keeps the environment from being asked; both
  // routes to a cancel leave answer empty.
  if (WinAskOpenFile(ofn->hwndOwner, ofn->lpstrFilter, ofn->lpstrTitle, buf, sizeof buf, &answered)) {
    answer = buf;
  } else if (!answered) {
    const char* env = std::getenv("COMMDLG_OPEN_FILE");
    if (env) answer = env;
  }
  if (answer.empty()) return FALSE;  // cancelled

  // A name starts after the last slash, backslash or colon, and a dot before that point belongs to
  // a directory.
  std::size_t nameAt = answer.find_last_of("/\\:");
  nameAt = nameAt == std::string::npos ? 0 : nameAt + 1;
  std::size_t dot = answer.find_last_of('.');
  bool hasExtension = dot != std::string::npos && dot >= nameAt;
  if (!hasExtension && ofn->lpstrDefExt && *ofn->lpstrDefExt) {
    answer += ".";
    answer += ofn->lpstrDefExt;
    // With "TAB" added to C:\TAB\BILANCO the length is 18, so dot is 18 - 3 - 1 = 14 and the
    // extension starts at 15.
    dot = answer.size() - std::strlen(ofn->lpstrDefExt) - 1;
    hasExtension = true;
  }
  if (ofn->Flags & OFN_FILEMUSTEXIST) {
    if (!Exists(suite::ResolveExisting(answer), false)) return FALSE;
  } else if ((ofn->Flags & OFN_PATHMUSTEXIST) && nameAt > 0) {
    if (!Exists(suite::ResolveExisting(answer.substr(0, nameAt - 1)), true)) return FALSE;
  }
  // The second limit keeps both offsets within a WORD.
  if (answer.size() + 1 > ofn->nMaxFile || answer.size() > 0xFFFF) return Failure(FNERR_BUFFERTOOSMALL, ofn);
  std::memcpy(ofn->lpstrFile, answer.c_str(), answer.size() + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = answer.substr(nameAt);
    // Unlike the path, the title may be cut, with one byte kept for its zero.
    std::size_t n = title.size() < ofn->nMaxFileTitle - 1 ? title.size() : ofn->nMaxFileTitle - 1;
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  ofn->nFileOffset = WORD(nameAt);
  ofn->nFileExtension = WORD(hasExtension ? dot + 1 : answer.size());
  return TRUE;
}

}  // namespace

SUITE_EXPORT BOOL GetOpenFileName(OPENFILENAME* ofn) {
  try {
    // No C++ exception may leave through the C interface.
    return Open(ofn);
  } catch (...) {
    return Failure(CDERR_INITIALIZATION, ofn);
  }
}

SUITE_EXPORT DWORD CommDlgExtendedError(void) { return lastError; }

WIN_EXPORT_TABLE(
    WIN_EXPORT(1, GetOpenFileName),
    WIN_EXPORT(26, CommDlgExtendedError));
