#include "suite/regularfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace suite {
namespace {

// What lies at `path` when it exists and is not a regular file, or null.
const char* NotRegularAt(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
  return FileKind(st.st_mode);
}

}  // namespace

const char* FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

int OpenRegular(const std::string& path, int flags, mode_t mode, const char** kind, struct stat* st) {
  const char* unusedKind;
  struct stat unusedStat;
  if (!kind) kind = &unusedKind;
  if (!st) st = &unusedStat;
  // Looked at first, so that a device or FIFO is not even opened.
  if ((*kind = NotRegularAt(path))) {
    if (!(flags & O_EXCL)) return kNotRegular;
    errno = EEXIST;
    return -1;
  }
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    int err = errno;
    // Put in place since the look: a directory opened for writing, a FIFO
    // without a reader.
    if (!(flags & O_EXCL) && (*kind = NotRegularAt(path))) return kNotRegular;
    errno = err;
    return -1;
  }
  if (::fstat(fd, st) != 0) {
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  if (!S_ISREG(st->st_mode)) {
    *kind = FileKind(st->st_mode);
    ::close(fd);
    return kNotRegular;
  }
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

}  // namespace suite
