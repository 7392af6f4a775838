// Host files that the suite reads or writes are regular files only: a FIFO
// blocks an open for ever, a device such as /dev/zero never ends, a
// directory is no file.
#pragma once

#include <sys/stat.h>

#include <string>

namespace suite {

// What lies at a path that is not a regular file, for messages: "a FIFO",
// "a directory", "a device", "a socket", "not a regular file".
const char* FileKind(mode_t mode);

// OpenRegular opens `path` with the open(2) `flags` and `mode` without
// blocking and keeps it only when it is a regular file (then in blocking
// mode again; O_CLOEXEC is added). A FIFO, device, directory or socket in
// the file's place is refused before anything is read or written, and a
// device or FIFO is not even opened: the result is kNotRegular and *kind
// says what lies there. With O_EXCL such an entry is an existing file (-1,
// errno EEXIST). Otherwise -1 with errno, or the descriptor; *st (when not
// null) is then the open file's status.
inline constexpr int kNotRegular = -2;
int OpenRegular(const std::string& path, int flags, mode_t mode, const char** kind, struct stat* st = nullptr);

}  // namespace suite
