// blankfiles: writes the eighteen blank data files of a new company and its
// version file, from the file images it carries as "DATA" resources.
//
// The images are written byte for byte; a file that exists is never
// touched, so a failed run can be repeated once the cause is removed: the
// files written before the failure stay, with their owners.
#include <cstring>

#include "datafiles/names.h"
#include "datafiles/records.h"
#include "reckeep.h"
#include "win16.h"

namespace {

HINSTANCE instance = nullptr;

// Error codes of a file that could not be written.
constexpr std::int16_t kExists = 17;
constexpr std::int16_t kEmptyImage = 254;
constexpr std::int16_t kWriteFailed = 255;
// A name that does not fit the 256-byte name buffer (the DOS code for a
// file name out of range).
constexpr std::int16_t kNameTooLong = 206;

// Writes `size` bytes at `data` into the new file `name`. A file that exists
// gives kExists untouched; a failed create gives OpenFile's error code; no
// data gives kEmptyImage (the file stays, empty); a failed write gives
// kWriteFailed (what was written stays).
std::int16_t WriteImage(const char* name, DWORD size, const void* data) {
  OFSTRUCT of{};
  HFILE probe = OpenFile(name, &of, OF_EXIST | OF_SHARE_EXCLUSIVE | OF_WRITE);
  if (probe != HFILE_ERROR) return kExists;
  // Created only if it still does not exist, so that nothing is ever
  // written over, even by a file that appeared since the test.
  HFILE f = OpenFile(name, &of, OF_CREATE | OF_SHARE_EXCLUSIVE | OF_SUITE_NEW);
  if (f == HFILE_ERROR) return std::int16_t(of.nErrCode);
  if (size == 0 || !data) {
    _lclose(f);
    return kEmptyImage;
  }
  if (_hwrite(f, data, long(size)) == -1) {
    _lclose(f);
    return kWriteFailed;
  }
  _lclose(f);
  return 0;
}

// Writes the image of one data file from its resource.
std::int16_t WriteDataFile(const char* name, const char* prefix) {
  HRSRC res = FindResource(instance, prefix, "DATA");
  DWORD size = res ? SizeofResource(instance, res) : 0;
  HGLOBAL mem = res ? LoadResource(instance, res) : nullptr;
  const void* data = mem ? LockResource(mem) : nullptr;
  std::int16_t code = WriteImage(name, size, data);
  if (mem) {
    UnlockResource(mem);
    FreeResource(mem);
  }
  return code;
}

void WriteVersionFile(const char* dir, const char* suffix) {
  char name[256];
  if (!datafiles::DataFileName(dir, "VERS", suffix, name, sizeof name)) return;
  HGLOBAL mem = GlobalAlloc(GHND, sizeof(VersionRecord));
  if (!mem) return;
  if (auto* v = static_cast<VersionRecord*>(GlobalLock(mem))) {
    v->version = 150;
    v->revision = 0;
    std::memcpy(v->date, "Aug 22 1994", 11);
    WriteImage(name, sizeof(VersionRecord), v);
    GlobalUnlock(mem);
  }
  GlobalFree(mem);
}

}  // namespace

SUITE_EXPORT SHORT LibMain(HINSTANCE inst, WORD, WORD, LPSTR) {
  instance = inst;
  return 1;
}

// WEP (1).
std::int16_t WEP(std::int16_t) { return 1; }

// CREATEVORELANFILES (2): the data files named by strings 100, 101, ... in
// that order, then the version file. 1 when all data files were written;
// 0 with the failed file's full name and its error code otherwise.
std::int16_t CREATEVORELANFILES(const char* dataDirectory, const char* suffix, char* failedName,
                                std::int16_t* errorCode, const char* owner) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const char* dir = dataDirectory ? dataDirectory : "";
  const char* sfx = suffix ? suffix : "";
  char prefix[100];
  for (UINT id = 100; LoadString(instance, id, prefix, sizeof prefix) > 0; ++id) {
    char name[256];
    std::int16_t code;
    if (!datafiles::DataFileName(dir, prefix, sfx, name, sizeof name)) {
      lstrcpyn(name, dir, sizeof name);
      code = kNameTooLong;
    } else {
      code = WriteDataFile(name, prefix);
    }
    if (code != 0) {
      if (failedName) lstrcpy(failedName, name);
      if (errorCode) *errorCode = code;
      SetCursor(previous);
      return 0;
    }
    if (owner && *owner) {
      PositionBlock pb{};
      RecOpen(name, nullptr, RECKEEP_MODE_OWNER, &pb);
      RecSetOwner(&pb, owner);
      RecClose(&pb);
    }
  }
  WriteVersionFile(dir, sfx);
  SetCursor(previous);
  return 1;
}

WIN_EXPORT_TABLE(WIN_EXPORT(1, WEP), WIN_EXPORT(2, CREATEVORELANFILES));
