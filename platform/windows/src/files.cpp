// OpenFile and the _l file functions over host files.
//
// Every name goes through the Windows path rule (suite/winpath.h): an
// existing file is found case-insensitively, a new file is created as spelt
// in its case-insensitively found directory. File handles are host file
// descriptors; only descriptors that these calls opened are accepted, so a
// stray handle never reaches a descriptor of the host program. Only regular
// files are opened: a FIFO, device, directory or socket in a file's place
// fails at once (access denied) with a note on stderr, and never blocks.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "internal.h"
#include "suite/regularfile.h"
#include "suite/winpath.h"

namespace {

std::set<int>& OpenHandles() {
  static std::set<int> handles;
  return handles;
}

bool Known(HFILE h) { return OpenHandles().count(h) != 0; }

bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

std::string DirOf(const std::string& p) {
  auto slash = p.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

// DOS error code of an errno.
WORD DosError(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      return Exists(DirOf(path)) ? WIN_DOS_FILE_NOT_FOUND : WIN_DOS_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return WIN_DOS_PATH_NOT_FOUND;
    case EEXIST:
      return WIN_DOS_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
      return WIN_DOS_DISK_FULL;
    case EWOULDBLOCK:
      return WIN_DOS_SHARING_VIOLATION;
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    default:
      return WIN_DOS_ACCESS_DENIED;  // EACCES, EPERM, EROFS, EISDIR, ...
  }
}

int AccessFlags(UINT mode) {
  switch (mode & 3) {
    case OF_WRITE: return O_WRONLY;
    case OF_READWRITE: return O_RDWR;
    default: return O_RDONLY;
  }
}

// Sharing through flock: exclusive sharing takes an exclusive lock, the deny
// modes a shared one; compatibility and deny-none take none. Returns false
// (errno EWOULDBLOCK) when another open holds a conflicting lock.
bool Share(int fd, UINT mode) {
  int share = mode & 0x70;
  int op = 0;
  if (share == OF_SHARE_EXCLUSIVE) op = LOCK_EX;
  else if (share == OF_SHARE_DENY_WRITE || share == OF_SHARE_DENY_READ) op = LOCK_SH;
  if (!op) return true;
  return ::flock(fd, op | LOCK_NB) == 0;
}

HFILE Track(int fd) {
  if (fd < 0) return HFILE_ERROR;
  try {
    OpenHandles().insert(fd);
  } catch (...) {
    ::close(fd);
    return HFILE_ERROR;
  }
  return fd;
}

void FillPath(OFSTRUCT* of, const std::string& path) {
  of->cBytes = sizeof(OFSTRUCT);
  of->fFixedDisk = 1;
  std::size_t n = path.size() < sizeof of->szPathName - 1 ? path.size() : sizeof of->szPathName - 1;
  std::memcpy(of->szPathName, path.data(), n);
  of->szPathName[n] = '\0';
}

}  // namespace

namespace win16 {

void NoteNotRegular(const std::string& path, const char* kind, const char* what) {
  std::fprintf(stderr, "WINDOWS: %s is %s, not a regular file; %s\n", path.c_str(), kind, what);
}

std::string PathForCreate(std::string_view windowsPath) {
  std::string existing = suite::ResolveExisting(windowsPath);
  if (Exists(existing)) return existing;
  std::string host = suite::HostPath(windowsPath);
  auto slash = host.find_last_of('/');
  if (slash == std::string::npos) return host;
  std::string dir = slash == 0 ? "/" : suite::ResolveExisting(host.substr(0, slash));
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + host.substr(slash + 1);
}

}  // namespace win16

// OpenFile: OF_EXIST tests that the file opens with the given access and
// closes it again (result 0 or more); OF_CREATE creates or truncates, and
// with OF_SUITE_NEW only creates (an existing file fails with 80 untouched);
// OF_DELETE deletes; OF_PARSE only fills szPathName. The sharing flags take effect
// through flock. On failure the result is HFILE_ERROR and nErrCode the DOS
// error code (2 not found, 3 path not found, 5 access denied, 32 sharing
// violation, 39 disk full, 80 exists).
SUITE_EXPORT HFILE OpenFile(LPCSTR fileName, OFSTRUCT* reOpen, UINT style) {
  return win16::Guard<HFILE>(HFILE_ERROR, [&]() -> HFILE {
    OFSTRUCT scratch;
    OFSTRUCT* of = reOpen ? reOpen : &scratch;
    std::memset(of, 0, sizeof *of);
    of->cBytes = sizeof(OFSTRUCT);
    if (!fileName || !*fileName) {
      of->nErrCode = WIN_DOS_FILE_NOT_FOUND;
      return HFILE_ERROR;
    }
    bool create = (style & OF_CREATE) != 0;
    std::string path = win16::PathForCreate(fileName);
    FillPath(of, path);
    if (style & OF_PARSE) return 0;
    if (style & OF_DELETE) {
      if (::unlink(path.c_str()) != 0) {
        of->nErrCode = DosError(errno, path);
        return HFILE_ERROR;
      }
      return 1;
    }
    // A new file is truncated only once its sharing lock is held, so a
    // refused open never empties a file that someone else holds.
    int flags = AccessFlags(style);
    if (create) flags = O_RDWR | O_CREAT | ((style & OF_SUITE_NEW) ? O_EXCL : 0);
    const char* kind = nullptr;
    int fd = suite::OpenRegular(path, flags, 0666, &kind);
    if (fd == suite::kNotRegular) {
      win16::NoteNotRegular(path, kind, "OpenFile refused it");
      of->nErrCode = WIN_DOS_ACCESS_DENIED;
      return HFILE_ERROR;
    }
    if (fd < 0) {
      of->nErrCode = DosError(errno, path);
      return HFILE_ERROR;
    }
    if (!Share(fd, style)) {
      of->nErrCode = DosError(errno, path);
      ::close(fd);
      return HFILE_ERROR;
    }
    if (style & OF_EXIST) {
      ::close(fd);
      return 0;
    }
    if (create && ::ftruncate(fd, 0) != 0) {
      of->nErrCode = DosError(errno, path);
      ::close(fd);
      return HFILE_ERROR;
    }
    return Track(fd);
  });
}

// _lopen: READ, WRITE or READ_WRITE, with the OF_SHARE_* flags of OpenFile.
SUITE_EXPORT HFILE _lopen(LPCSTR path, int mode) {
  return win16::Guard<HFILE>(HFILE_ERROR, [&]() -> HFILE {
    if (!path || !*path) return HFILE_ERROR;
    std::string host = suite::ResolveExisting(path);
    const char* kind = nullptr;
    int fd = suite::OpenRegular(host, AccessFlags(UINT(mode)), 0, &kind);
    if (fd == suite::kNotRegular) win16::NoteNotRegular(host, kind, "_lopen refused it");
    if (fd < 0) return HFILE_ERROR;
    if (!Share(fd, UINT(mode))) {
      ::close(fd);
      return HFILE_ERROR;
    }
    return Track(fd);
  });
}

// _lcreat: creates or truncates, opened for reading and writing; attribute
// bit 0 makes the new file read-only (for later opens).
SUITE_EXPORT HFILE _lcreat(LPCSTR path, int attribute) {
  return win16::Guard<HFILE>(HFILE_ERROR, [&]() -> HFILE {
    if (!path || !*path) return HFILE_ERROR;
    std::string host = win16::PathForCreate(path);
    mode_t perm = (attribute & 1) ? 0444 : 0666;
    const char* kind = nullptr;
    int fd = suite::OpenRegular(host, O_RDWR | O_CREAT | O_TRUNC, perm, &kind);
    if (fd == suite::kNotRegular) win16::NoteNotRegular(host, kind, "_lcreat refused it");
    return Track(fd);
  });
}

// Reads up to count bytes; fewer only at the end of the file. -1 on failure.
SUITE_EXPORT long _hread(HFILE file, void* buffer, long count) {
  if (!Known(file) || count < 0 || (!buffer && count)) return -1;
  char* p = static_cast<char*>(buffer);
  long done = 0;
  while (done < count) {
    ssize_t n = ::read(file, p + done, std::size_t(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

SUITE_EXPORT UINT _lread(HFILE file, void* buffer, UINT count) {
  long n = _hread(file, buffer, long(count));
  return n < 0 ? UINT(HFILE_ERROR) : UINT(n);
}

// Writes count bytes and returns count, or -1 on failure. A count of 0 cuts
// (or extends) the file at the current position, as the DOS write does.
SUITE_EXPORT long _hwrite(HFILE file, const void* buffer, long count) {
  if (!Known(file) || count < 0 || (!buffer && count)) return -1;
  if (count == 0) {
    off_t at = ::lseek(file, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(file, at) != 0) return -1;
    return 0;
  }
  const char* p = static_cast<const char*>(buffer);
  long done = 0;
  while (done < count) {
    ssize_t n = ::write(file, p + done, std::size_t(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += n;
  }
  return done;
}

SUITE_EXPORT UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  long n = _hwrite(file, buffer, long(count));
  return n < 0 ? UINT(HFILE_ERROR) : UINT(n);
}

// origin 0 from the start, 1 from the current position, 2 from the end.
// Returns the new position, or -1.
SUITE_EXPORT LONG _llseek(HFILE file, LONG offset, int origin) {
  if (!Known(file) || origin < 0 || origin > 2) return HFILE_ERROR;
  static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t at = ::lseek(file, offset, whence[origin]);
  if (at < 0 || at > 0x7FFFFFFF) return HFILE_ERROR;
  return LONG(at);
}

// 0 when closed, HFILE_ERROR for a handle that these calls did not open.
SUITE_EXPORT HFILE _lclose(HFILE file) {
  if (!Known(file)) return HFILE_ERROR;
  OpenHandles().erase(file);
  return ::close(file) == 0 ? 0 : HFILE_ERROR;
}
