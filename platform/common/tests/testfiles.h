// Files of the tests: a scratch folder removed again, an environment
// variable set for a scope, whole files read and written as bytes, what a
// test puts where a regular file belongs, a deadline for calls that could
// block.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace testfiles {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& stem = "suitetest") {
    std::string t = (std::filesystem::temp_directory_path() / (stem + ".XXXXXX")).string();
    path_ = ::mkdtemp(t.data()) ? t : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::string operator/(const std::string& name) const { return File(name); }

 private:
  std::string path_;
};

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old, had_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Texts and numbers joined into one text, each appended in turn:
// Cat("K", 7, ".DAT") is "K7.DAT". (GCC 12 at -O3 reports a false overlap
// for a text added in front of a temporary string, "K" + std::to_string(7).)
template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  auto add = [&out](const auto& part) {
    using T = std::decay_t<decltype(part)>;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) out += std::to_string(part);
    else out += part;
  };
  (add(parts), ...);
  return out;
}

// What a test puts in the place of a file that must be a regular one.
enum class NotRegular { Fifo, Directory, DeviceLink };

inline const std::vector<NotRegular>& EveryNotRegular() {
  static const std::vector<NotRegular> all{NotRegular::Fifo, NotRegular::Directory, NotRegular::DeviceLink};
  return all;
}

inline const char* Describe(NotRegular k) {
  switch (k) {
    case NotRegular::Fifo: return "a FIFO";
    case NotRegular::Directory: return "a directory";
    case NotRegular::DeviceLink: return "a link to /dev/zero";
  }
  return "?";
}

// Puts it at `path` (nothing may be there); false when that failed.
inline bool PutNotRegular(NotRegular k, const std::string& path) {
  switch (k) {
    case NotRegular::Fifo: return ::mkfifo(path.c_str(), 0666) == 0;
    case NotRegular::Directory: return ::mkdir(path.c_str(), 0777) == 0;
    case NotRegular::DeviceLink: return ::symlink("/dev/zero", path.c_str()) == 0;
  }
  return false;
}

// True while the entry at `path` is still what PutNotRegular put there.
inline bool StillNotRegular(NotRegular k, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  switch (k) {
    case NotRegular::Fifo: return fs::is_fifo(fs::symlink_status(path, ec));
    case NotRegular::Directory: return fs::is_directory(fs::symlink_status(path, ec)) && fs::is_empty(path, ec);
    case NotRegular::DeviceLink: return fs::is_symlink(fs::symlink_status(path, ec)) && fs::read_symlink(path, ec) == "/dev/zero";
  }
  return false;
}

// Ends the test program with SIGALRM when the scope lasts longer than
// `seconds`: a call that blocks for ever fails the test instead of hanging.
class Deadline {
 public:
  explicit Deadline(unsigned seconds) { ::alarm(seconds); }
  ~Deadline() { ::alarm(0); }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
};

}  // namespace testfiles
