// Writing a company's files all together or not at all, and the file
// helpers of recdata.
//
// A CompanyWrite holds an exclusive lock on the company's folder for its
// life (flock on the folder itself, so no file appears in it): a second
// recdata that writes into the folder fails at once. Each file is prepared
// under a temporary name beside its place ("<file>.recdata-<pid>"); Commit
// puts them all in place:
//   - a file that replaces one that was there keeps the original under a
//     second name ("<file>.recdata-<pid>.old", a hard link) until every new
//     file is in place; the original must still be the file that was read;
//   - a new file goes in only where still nothing is: a file that appeared
//     meanwhile is never written over;
//   - a new folder (AddFolder) is made where still nothing is, before the
//     files that go into it;
//   - when a step fails, every file put in place is taken back and every
//     original put back (the same inode: bytes, times and all), so the
//     folder is as it was.
// The temporary files go on every path: after Commit, when the object is
// destroyed without a Commit, and on SIGINT, SIGTERM and SIGHUP (the
// handler removes them and ends the program as the signal would). SIGXFSZ
// is ignored while the object lives, so a write beyond the file-size limit
// fails as a write and takes that path too.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recdata {

// Opens an existing file for reading without blocking and keeps it only
// when it is a regular file (suite/regularfile.h). -1 with *why ("is a
// FIFO, not a regular file", "cannot be read: No such file or directory")
// otherwise; *st is the file's status.
int OpenRegularFile(const std::string& path, struct stat* st, std::string* why);
// The whole of a regular file (its status in *st when not null). False
// with *why.
bool ReadRegularFile(const std::string& path, std::string* out, std::string* why, struct stat* st = nullptr);
// Writes a new file (never an existing one) and syncs it; a short write is
// a failure, and the part written is removed.
bool WriteNewFile(const std::string& path, const void* data, std::size_t size);
// Copies the open file `from` into the new file `path`, as WriteNewFile.
bool CopyToNewFile(int from, const std::string& path);

// Gives a new data file its owner (nothing to do for a null or empty
// text): 0, or the record manager's status.
std::int16_t GiveOwner(const std::string& path, const char* owner);

class CompanyWrite {
 public:
  CompanyWrite() = default;
  ~CompanyWrite();
  CompanyWrite(const CompanyWrite&) = delete;
  CompanyWrite& operator=(const CompanyWrite&) = delete;

  // Creates the folder (a host path) when it is missing and takes its lock.
  // False with the reason.
  bool Begin(const std::string& hostDir, std::string* error);
  // A file to write at `target` (a host path in the folder); the result is
  // the temporary path to write it to (nothing is there). `original` is the
  // status of the file at `target` that the new one replaces, or null when
  // nothing may be there.
  std::string Add(const std::string& target, const struct stat* original);
  // A new folder to make at `target` (a host path in the folder) when the
  // files are put in place; nothing may be there. Files added after it with
  // targets inside it are prepared beside it ("<folder>.recdata-<pid>.<name>")
  // and go into it once it is made.
  void AddFolder(const std::string& target);
  // Puts every file in place, or none (see above). False with the reason,
  // which says whether a file could not be put back.
  bool Commit(std::string* error);

  // The call that moves a prepared file into its place (rename(2) over an
  // original, link(2) where nothing may be): 0 or -1 with errno. A test
  // may put another in to make a step fail.
  static int (*place)(const char* temp, const char* target, bool replaces);

 private:
  struct Entry {
    std::string target, temp, backup;
    bool replaces = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool kept = false;      // its original also under backup
    bool placed = false;    // in its place
    bool onlyCopy = false;  // the original could not be put back: backup is its one name
    bool folder = false;    // a folder to make (no temporary, no original)
  };
  void Undo(std::string* error);
  void RemoveTemporaries();

  std::vector<Entry> entries_;
  std::string dir_;
  int lock_ = -1;
  bool committed_ = false;
};

}  // namespace recdata
