/*
 * Puts a set of files into a folder all together, or takes everything back. Begin locks the folder
 * and installs the signal handlers, Add hands out a temporary path for each file, the caller fills
 * those paths, and Commit links the originals aside and moves the new files in. The entry list
 * carries the state between these steps, and Undo and RemoveTemporaries read its flags to know
 * what to reverse. The registered slots repeat the temporary paths for the signal handler, which
 * has no access to the object.
 */
#include "commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "reckeep.h"
#include "suite/regularfile.h"

namespace recdata {
namespace {

// ---------------------------------------------------------------- what the signal handler removes

// The temporary files of every CompanyWrite alive, for the handler: copies
// of the paths in fixed slots, read there without a lock.
constexpr int kSlots = 256;
// A null slot is free. A slot owns its strdup copy from Register until Unregister swaps it back to
// null.
std::atomic<char*> registered[kSlots];

// Claims the first free slot by swapping null for the copy, so two callers cannot take the same
// one.
int Register(const std::string& path) {
  char* copy = ::strdup(path.c_str());
  if (!copy) return -1;
  for (int i = 0; i < kSlots; ++i) {
    char* none = nullptr;
    if (registered[i].compare_exchange_strong(none, copy)) return i;
  }
  std::free(copy);
  return -1;  // more than fit: removed on the other paths only
}

// The slot is emptied before the copy is freed, so a handler that runs after the swap finds null.
// A path that never got a slot is passed over.
void Unregister(const std::string& path) {
  for (auto& slot : registered) {
    char* p = slot.load();
    if (p && path == p && slot.compare_exchange_strong(p, nullptr)) {
      std::free(p);
      return;
    }
  }
}

// The slots hold temporary paths and no backups: backups are made only inside Commit, where these
// signals are held back. A signal is blocked while its handler runs, so the raised one takes its
// default action once this returns.
extern "C" void RemoveTemporariesAndEnd(int sig) {
  for (auto& slot : registered)
    if (char* p = slot.load()) ::unlink(p);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP};

// Installed by the first CompanyWrite that begins, given back by the last.
int alive = 0;
struct sigaction previous[3], previousXfsz;

// Only the step from 0 to 1 saves the old handlers; a second save would store our own handler as
// the previous one.
void Hold() {
  if (alive++ > 0) return;
  struct sigaction act{};
  act.sa_handler = RemoveTemporariesAndEnd;
  sigemptyset(&act.sa_mask);
  for (int i = 0; i < 3; ++i) ::sigaction(kEnding[i], &act, &previous[i]);
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previousXfsz);
}

void Release() {
  if (--alive > 0) return;
  for (int i = 0; i < 3; ++i) ::sigaction(kEnding[i], &previous[i], nullptr);
  ::sigaction(SIGXFSZ, &previousXfsz, nullptr);
}

// Holds SIGINT, SIGTERM and SIGHUP back for its scope: the files are never
// left half in place.
class Uninterrupted {
 public:
  Uninterrupted() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEnding) sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~Uninterrupted() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  // The mask as it was, so a signal the caller had already blocked stays blocked afterwards.
  sigset_t old_;
};

// rename replaces the target in one step, so the name is never absent. link fails with EEXIST when
// something is there, and on success leaves the temporary name as a second name of the same file.
int DefaultPlace(const char* temp, const char* target, bool replaces) {
  return replaces ? ::rename(temp, target) : ::link(temp, target);
}

// Undo asks this before it removes a new file: after link the temporary and the target share one
// inode, so another inode means a file that is not ours, and it stays. The temporaries must
// therefore still exist while Undo runs.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

std::string Errno() { return std::strerror(errno); }

// Syncs the folder's own entries, so that the new names reach the disk and not only the contents
// of the files.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool WriteAll(int fd, const char* p, std::size_t size) {
  while (size > 0) {
    ssize_t w = ::write(fd, p, size);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;  // beyond the file-size limit, the disk full, ...
    // A short write goes on from where it stopped: 60 of 100 bytes taken moves p by 60 and leaves
    // size at 40.
    p += w;
    size -= std::size_t(w);
  }
  return true;
}

// Creates the file, lets fill write it and syncs it. close runs even when fill failed, and its own
// failure counts too. The unlink can only hit a file made here, since O_EXCL has already failed
// the open for an existing one.
template <class Fill>
bool WriteNew(const std::string& path, Fill&& fill) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = fill(fd) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- files

int OpenRegularFile(const std::string& path, struct stat* st, std::string* why) {
  const char* kind = nullptr;
  int fd = suite::OpenRegular(path, O_RDONLY, 0, &kind, st);
  if (fd == suite::kNotRegular) *why = std::string("is ") + kind + ", not a regular file";
  else if (fd < 0) *why = "cannot be read: " + Errno();
  return fd < 0 ? -1 : fd;
}

bool ReadRegularFile(const std::string& path, std::string* out, std::string* why, struct stat* st) {
  struct stat local;
  int fd = OpenRegularFile(path, st ? st : &local, why);
  if (fd < 0) return false;
  out->clear();
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = "cannot be read: " + Errno();
      ok = false;
    }
    if (n <= 0) break;
    out->append(buf, std::size_t(n));
  }
  ::close(fd);
  return ok;
}

bool WriteNewFile(const std::string& path, const void* data, std::size_t size) {
  return WriteNew(path, [&](int fd) { return WriteAll(fd, static_cast<const char*>(data), size); });
}

bool CopyToNewFile(int from, const std::string& path) {
  return WriteNew(path, [&](int fd) {
    // Static, to keep a megabyte off the stack; all calls share it, so two copies must not run at
    // the same time.
    static char buf[1 << 20];
    // pread with an offset of its own starts at byte 0 whatever was read from the descriptor
    // before, and leaves its position alone.
    for (off_t at = 0;;) {
      ssize_t n = ::pread(from, buf, sizeof buf, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      if (!WriteAll(fd, buf, std::size_t(n))) return false;
      at += n;
    }
  });
}

std::int16_t GiveOwner(const std::string& path, const char* owner) {
  if (!owner || !*owner) return 0;
  PositionBlock pb;
  std::int16_t rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_OWNER, &pb);
  if (rc == 0) {
    rc = RecSetOwner(&pb, owner);
    std::int16_t closed = RecClose(&pb);
    if (rc == 0) rc = closed;
  }
  return rc;
}

// ---------------------------------------------------------------- the write

int (*CompanyWrite::place)(const char*, const char*, bool) = DefaultPlace;

// A lock_ of -1 means that Begin did not succeed, so Hold was not called and Release must not be
// either.
CompanyWrite::~CompanyWrite() {
  if (!committed_) RemoveTemporaries();
  if (lock_ >= 0) {
    ::close(lock_);  // the lock goes with it
    Release();
  }
}

bool CompanyWrite::Begin(const std::string& hostDir, std::string* error) {
  std::string dir = hostDir.empty() ? "." : hostDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open the folder " + dir + ": " + Errno();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *error = errno == EWOULDBLOCK ? "another program is writing the company in " + dir + "; nothing was written"
                                  : "cannot lock the folder " + dir + ": " + Errno();
    ::close(fd);
    return false;
  }
  lock_ = fd;
  dir_ = dir;
  Hold();
  return true;
}

std::string CompanyWrite::Add(const std::string& target, const struct stat* original) {
  Entry e;
  e.target = target;
  e.temp = target + ".recdata-" + std::to_string(::getpid());
  // A file inside a folder still to be made cannot have its temporary there. With the folder D/P,
  // the target D/P/x and process 42, the temporary is D/P.recdata-42.x. The folder must have been
  // added first to be found here.
  const std::string parent = std::filesystem::path(target).parent_path().string();
  for (const Entry& f : entries_)
    if (f.folder && f.target == parent)
      e.temp = f.target + ".recdata-" + std::to_string(::getpid()) + "." + std::filesystem::path(target).filename().string();
  e.backup = e.temp + ".old";
  if (original) {
    e.replaces = true;
    e.dev = original->st_dev;
    e.ino = original->st_ino;
  }
  // Names of this program alone, under the company's lock: what lies there
  // is left over from a run that was killed.
  ::unlink(e.temp.c_str());
  ::unlink(e.backup.c_str());
  Register(e.temp);
  entries_.push_back(e);
  return e.temp;
}

void CompanyWrite::AddFolder(const std::string& target) {
  Entry e;
  e.target = target;
  e.folder = true;
  entries_.push_back(e);
}

bool CompanyWrite::Commit(std::string* error) {
  Uninterrupted hold;
  // The originals stay reachable until every new file is in place.
  for (Entry& e : entries_) {
    if (!e.replaces) continue;
    if (::link(e.target.c_str(), e.backup.c_str()) != 0) {
      *error = "cannot keep the original of " + e.target + " while it is replaced: " + Errno();
      Undo(error);
      return false;
    }
    // Set before the check below, so that a failed check still gets the extra name removed. The
    // check looks at the backup and not at the target, because the backup is the very file that
    // would be put back.
    e.kept = true;
    struct stat st;
    if (::stat(e.backup.c_str(), &st) != 0 || st.st_dev != e.dev || st.st_ino != e.ino) {
      *error = e.target + " was replaced by another program while it was loaded";
      Undo(error);
      return false;
    }
  }
  // Entries go in by the order they were added, so a folder is there before its files.
  for (Entry& e : entries_) {
    if (e.folder ? ::mkdir(e.target.c_str(), 0755) != 0 : place(e.temp.c_str(), e.target.c_str(), e.replaces) != 0) {
      *error = !e.replaces && errno == EEXIST ? e.target + " appeared while the company was written"
                                              : "cannot put " + e.target + " in place: " + Errno();
      Undo(error);
      return false;
    }
    e.placed = true;
  }
  committed_ = true;
  RemoveTemporaries();
  for (const Entry& e : entries_)
    if (e.folder) SyncFolder(e.target);
  SyncFolder(dir_);
  return true;
}

// Takes back what was put in place and puts the originals back.
void CompanyWrite::Undo(std::string* error) {
  std::string lost;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Entry& e = *it;
    // An entry that was not placed still has its original at the target; its backup is a spare
    // name that RemoveTemporaries drops.
    if (!e.placed) continue;
    if (e.folder) {
      ::rmdir(e.target.c_str());  // its files were taken back before it
    } else if (e.replaces) {
      if (::rename(e.backup.c_str(), e.target.c_str()) == 0) {
        e.kept = false;
      } else {
        e.onlyCopy = true;
        lost += "; " + e.target + " could not be put back (" + Errno() + "): its original is kept as " + e.backup;
      }
    } else if (SameFile(e.temp, e.target)) {
      ::unlink(e.target.c_str());
    }
    e.placed = false;
  }
  *error += lost.empty() ? "; no file was changed" : lost;
  RemoveTemporaries();
}

// Runs a second time from the destructor after an Undo: the repeated unlink then finds nothing,
// and kept is already cleared for the backups that were removed.
void CompanyWrite::RemoveTemporaries() {
  for (Entry& e : entries_) {
    if (e.folder) continue;
    ::unlink(e.temp.c_str());
    Unregister(e.temp);
    if (e.kept && !e.onlyCopy) {
      ::unlink(e.backup.c_str());
      e.kept = false;
    }
  }
}

}  // namespace recdata
