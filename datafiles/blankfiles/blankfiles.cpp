// blankfiles: writes the eighteen blank data files of a new company and its
// version file, from the file images it carries as "DATA" resources.
//
// Strings 100, 101, ... name the files in the order they are written (the
// run of strings ends the list); the "DATA" resource of the same name is the
// file's image, written byte for byte. A file that exists is never touched:
// the run stops there, and the files written before it stay, with their
// owners, so a failed run can be repeated once the cause is removed. A file
// that cannot be given its owner is removed and fails the run as a write
// does (255): no file of the company is left without its owner.
//
// Error codes of the file that failed:
//   17       the file exists; it is left untouched
//   n        the create failed: OpenFile's nErrCode (3 no such directory,
//            5 access denied, 39 disk full, 80 a file or link appeared in
//            its place that the existence test did not see)
//   206      the name does not fit the 256-byte name buffer; nothing is
//            written for it
//   254      the image is empty or missing; the file stays, empty
//   255      the write failed; what was written stays. Or the owner could
//            not be given; the file is removed
#include <cstring>

#include "datafiles/records.h"
#include "reckeep.h"
#include "suite/datafilename.h"
#include "win16.h"

namespace {

HINSTANCE instance = nullptr;

constexpr std::int16_t kExists = 17;
constexpr std::int16_t kAccessDenied = 5;
constexpr std::int16_t kOutOfMemory = 8;     // the DOS code for it
constexpr std::int16_t kNameTooLong = 206;   // the DOS code for a name out of range
constexpr std::int16_t kEmptyImage = 254;
constexpr std::int16_t kWriteFailed = 255;

constexpr int kNameSize = 256;    // the caller's failed-name buffer
constexpr int kPrefixSize = 100;

// The image writer: `size` bytes at `data` into the new file `name`.
// Returns 0 when written, or the error code of the file.
std::int16_t WriteImage(const char* name, DWORD size, const void* data) {
  OFSTRUCT of{};
  if (OpenFile(name, &of, OF_EXIST | OF_SHARE_EXCLUSIVE | OF_WRITE) != HFILE_ERROR) return kExists;
  // Created only while it still does not exist, so that a file that
  // appeared since the test is not written over either.
  HFILE f = OpenFile(name, &of, OF_CREATE | OF_SHARE_EXCLUSIVE | OF_SUITE_NEW);
  if (f == HFILE_ERROR) return of.nErrCode ? std::int16_t(of.nErrCode) : kAccessDenied;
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

// One data file from the "DATA" resource named by its prefix; a missing
// resource counts as an empty image.
std::int16_t WriteDataFile(const char* name, const char* prefix) {
  HRSRC res = FindResource(instance, prefix, "DATA");
  DWORD size = res ? SizeofResource(instance, res) : 0;
  HGLOBAL mem = res ? LoadResource(instance, res) : nullptr;
  const void* data = mem ? LockResource(mem) : nullptr;
  std::int16_t code = WriteImage(name, size, data);
  if (mem) {
    if (data) UnlockResource(mem);
    FreeResource(mem);
  }
  return code;
}

// Gives a newly written file its owner. When that fails the file is
// removed again, so that no file is left that any report would open, and
// the file fails as a write does.
std::int16_t GiveOwner(const char* name, const char* owner) {
  PositionBlock pb{};
  std::int16_t rc = RecOpen(name, nullptr, RECKEEP_MODE_OWNER, &pb);
  if (rc == 0) {
    rc = RecSetOwner(&pb, owner);
    std::int16_t closed = RecClose(&pb);
    if (rc == 0) rc = closed;
  }
  if (rc == 0) return 0;
  OFSTRUCT of{};
  OpenFile(name, &of, OF_DELETE);
  return kWriteFailed;
}

// The version file: 150, 0, "Aug 22 1994", zero up to byte 20. Its outcome
// is not part of the result; one that exists stays as it is.
void WriteVersionFile(const char* dir, const char* suffix) {
  char name[kNameSize];
  if (!datafiles::DataFileName(dir, "VERS", suffix, name, sizeof name)) return;
  HGLOBAL mem = GlobalAlloc(GHND, sizeof(VersionRecord));
  if (!mem) return;
  if (auto* v = static_cast<VersionRecord*>(GlobalLock(mem))) {
    v->at0 = 150;
    v->at2 = 0;
    std::memcpy(v->at4, "Aug 22 1994", 11);
    WriteImage(name, sizeof(VersionRecord), v);
    GlobalUnlock(mem);
  }
  GlobalFree(mem);
}

std::int16_t Fail(const char* name, std::int16_t code, char* failedName, std::int16_t* errorCode) {
  if (failedName) lstrcpyn(failedName, name, kNameSize);
  if (errorCode) *errorCode = code;
  return 0;
}

std::int16_t CreateFiles(const char* dir, const char* suffix, char* failedName, std::int16_t* errorCode,
                         const char* owner) {
  char name[kNameSize] = "";
  try {
    char prefix[kPrefixSize];
    for (UINT id = 100; LoadString(instance, id, prefix, sizeof prefix) > 0; ++id) {
      if (!datafiles::DataFileName(dir, prefix, suffix, name, sizeof name)) {
        // The whole name does not fit; the directory says where.
        lstrcpyn(name, dir, sizeof name);
        return Fail(name, kNameTooLong, failedName, errorCode);
      }
      std::int16_t code = WriteDataFile(name, prefix);
      if (code == 0 && owner && *owner) code = GiveOwner(name, owner);
      if (code) return Fail(name, code, failedName, errorCode);
    }
    WriteVersionFile(dir, suffix);
    return 1;
  } catch (...) {
    return Fail(name, kOutOfMemory, failedName, errorCode);
  }
}

}  // namespace

// Library entry: keeps the instance handle for the resource lookups.
SUITE_EXPORT SHORT LibMain(HINSTANCE inst, WORD, WORD, LPSTR) {
  instance = inst;
  return 1;
}

// WEP (1): unload hook; does nothing.
std::int16_t WEP(std::int16_t) { return 1; }

// CREATEVORELANFILES (2): writes the data files named by strings 100, 101,
// ... into dataDirectory (the name rule of suite/datafilename.h, with suffix),
// gives each the owner when the owner text is not empty, then writes the
// version file. Returns 1 when every data file was written; otherwise 0, with
// the failed file's full name in failedName (256 bytes) and its code in
// errorCode. The wait cursor is current during the call; the previous one is
// back on every return. Null texts count as empty.
std::int16_t CREATEVORELANFILES(const char* dataDirectory, const char* suffix, char* failedName,
                                std::int16_t* errorCode, const char* owner) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  std::int16_t result = CreateFiles(dataDirectory ? dataDirectory : "", suffix ? suffix : "", failedName,
                                    errorCode, owner);
  SetCursor(previous);
  return result;
}

WIN_EXPORT_TABLE(WIN_EXPORT(1, WEP), WIN_EXPORT(2, CREATEVORELANFILES));
