// Profile (INI) files.
//
// Where the files lie: a name without a directory names a file of the profile
// directory (WIN_PROFILE_DIR, default the current directory), found there
// case-insensitively, so "acctlist.INI" and "ACCTLIST.INI" are one file; a
// name with a directory goes through the Windows path rule. WIN.INI is the
// profile directory's "WIN.INI".
//
// How a file is read: the file is Windows-1254 bytes, one entry per line,
// lines ending in CR LF or LF.
//   "[name]"       starts a section; blanks around the name are dropped and
//                  anything after the "]" is ignored
//   "key=value"    an entry; blanks around the key and the value are dropped
//   ";..."         a comment
//   anything else  (a blank line, a line without "=", "[" without "]", an
//                  empty key) is skipped
// Section and key names compare case-insensitively (ASCII letters and the
// Turkish letter pairs). Entries before the first section belong to none. A
// name that occurs twice is one section; the first entry of a key wins.
//
// Which files are read: a regular file of at most 1 MiB. A FIFO, device or
// directory in its place, or a larger file, is never read: every key reads
// as its default, every write of it fails, and one note on stderr says why.
// A file is read once and kept: a later call reads it again only when the
// file has changed since (another inode, size, modification or change
// time), or when it had changed so shortly before it was read that a change
// within the same timestamp could go unseen. A write of this layer makes
// the next call read the file again, so the calls see their own writes.
//
// How a file is written: the file is read, changed line by line and written
// to a copy beside it that then replaces it by rename, so a reader never sees
// half a file. Every line that the change does not touch stays byte for byte;
// a changed entry is written "key=value" with the key as the file spelt it;
// a new entry goes after the last entry of its section, a new section at the
// end after a blank line. New lines take the line ending of the file's first
// line (a new file: CR LF). A name or value that would break the file's
// structure (a line break in any of them, "]" in a section name, "=" in a key,
// a key starting with ";" or "[") is refused and nothing is written.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "internal.h"
#include "suite/regularfile.h"
#include "suite/winpath.h"

namespace {

using win16::SameFolded;

struct Line {
  std::string raw;   // the line without its ending
  std::string eol;   // "\r\n", "\n" or "" (last line)
  enum Kind { Other, Section, Entry } kind = Other;
  std::string name;  // section name or key, trimmed
  std::string value; // entry value, trimmed
};

struct Profile {
  std::vector<Line> lines;
  std::string eol = "\r\n";
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

void Classify(Line& l) {
  std::string_view t = Trim(l.raw);
  l.kind = Line::Other;
  if (t.empty() || t[0] == ';') return;
  if (t[0] == '[') {
    auto close = t.find(']');
    if (close == std::string_view::npos) return;
    l.kind = Line::Section;
    l.name = std::string(Trim(t.substr(1, close - 1)));
    return;
  }
  auto eq = t.find('=');
  if (eq == std::string_view::npos) return;
  std::string_view key = Trim(t.substr(0, eq));
  if (key.empty()) return;
  l.kind = Line::Entry;
  l.name = std::string(key);
  l.value = std::string(Trim(t.substr(eq + 1)));
}

Profile Parse(std::string_view data) {
  Profile p;
  bool eolSeen = false;
  std::size_t at = 0;
  while (at < data.size()) {
    auto nl = data.find('\n', at);
    Line l;
    if (nl == std::string_view::npos) {
      l.raw = std::string(data.substr(at));
      at = data.size();
    } else {
      std::string_view body = data.substr(at, nl - at);
      if (!body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
        l.eol = "\r\n";
      } else {
        l.eol = "\n";
      }
      l.raw = std::string(body);
      at = nl + 1;
      if (!eolSeen) {
        p.eol = l.eol;
        eolSeen = true;
      }
    }
    Classify(l);
    p.lines.push_back(std::move(l));
  }
  return p;
}

constexpr std::size_t kMaxProfileBytes = std::size_t(1) << 20;

// What tells a file's versions apart.
struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
};

Stamp StampOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Same(const Stamp& a, const Stamp& b) {
  return a.dev == b.dev && a.ino == b.ino && a.size == b.size && SameTime(a.mtime, b.mtime) &&
         SameTime(a.ctime, b.ctime);
}

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// True when the file's last change lies well before `readStart`, so that a
// later change gets a later timestamp: more than two seconds before on a
// file system that keeps whole seconds (both fractions zero), which may
// step by two; a tenth of a second otherwise, far above the kernel's clock
// step.
bool Settled(const Stamp& s, const timespec& readStart) {
  std::int64_t last = std::max(Nanoseconds(s.mtime), Nanoseconds(s.ctime));
  bool wholeSeconds = s.mtime.tv_nsec == 0 && s.ctime.tv_nsec == 0;
  std::int64_t margin = wholeSeconds ? 2000000000 : 100000000;
  return last + margin < Nanoseconds(readStart);
}

struct Cached {
  Stamp stamp;
  bool settled = false;
  bool unusable = false;  // refused or unreadable
  Profile profile;
};

std::mutex& CacheLock() {
  static std::mutex m;
  return m;
}

std::map<std::string, Cached>& Cache() {
  static std::map<std::string, Cached> cache;
  return cache;
}

const Profile& NoFile() {
  static const Profile empty;
  return empty;
}

// Reads the whole file into `c`; c.unusable when it is not read.
void ReadInto(const std::string& path, Cached& c) {
  timespec start{};
  ::clock_gettime(CLOCK_REALTIME, &start);
  c.unusable = true;
  const char* kind = nullptr;
  int fd = suite::OpenRegular(path, O_RDONLY, 0, &kind);
  if (fd == suite::kNotRegular) {
    win16::NoteNotRegular(path, kind, "its keys read as their defaults");
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) c.stamp = StampOf(st);
    c.settled = true;  // the same entry is refused again without a second note
    return;
  }
  if (fd < 0) return;
  struct stat before, after;
  std::string data;
  bool ok = ::fstat(fd, &before) == 0;
  bool tooLarge = ok && std::size_t(before.st_size) > kMaxProfileBytes;
  char buf[65536];
  while (ok && !tooLarge) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    data.append(buf, std::size_t(n));
    tooLarge = data.size() > kMaxProfileBytes;
  }
  ok = ok && ::fstat(fd, &after) == 0;
  ::close(fd);
  if (!ok) return;
  c.stamp = StampOf(before);
  if (tooLarge) {
    std::fprintf(stderr, "WINDOWS: %s is larger than 1 MiB; its keys read as their defaults\n", path.c_str());
    c.settled = true;
    return;
  }
  c.unusable = false;
  c.settled = Same(c.stamp, StampOf(after)) && Settled(c.stamp, start);
  c.profile = Parse(data);
}

// The parsed file: empty when there is none, null when a file is there that
// is not read (refused, or unreadable). Called with CacheLock held; the
// result holds until the next call.
const Profile* Load(const std::string& path) {
  auto& cache = Cache();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    cache.erase(path);
    return errno == ENOENT || errno == ENOTDIR ? &NoFile() : nullptr;
  }
  auto it = cache.find(path);
  if (it == cache.end() || !it->second.settled || !Same(it->second.stamp, StampOf(st))) {
    if (it == cache.end()) {
      if (cache.size() >= 64) cache.clear();
      it = cache.emplace(path, Cached{}).first;
    }
    it->second = Cached{};
    ReadInto(path, it->second);
  }
  return it->second.unusable ? nullptr : &it->second.profile;
}

// Visits the entries of every section named `section`, in file order; the
// visitor returns false to stop.
template <typename F>
void ForEachEntry(const Profile& p, std::string_view section, F&& visit) {
  bool inside = false;
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    const Line& l = p.lines[i];
    if (l.kind == Line::Section) inside = SameFolded(l.name, section);
    else if (inside && l.kind == Line::Entry && !visit(i, l)) return;
  }
}

const Line* FindEntry(const Profile& p, std::string_view section, std::string_view key) {
  const Line* found = nullptr;
  ForEachEntry(p, section, [&](std::size_t, const Line& l) {
    if (SameFolded(l.name, key)) {
      found = &l;
      return false;
    }
    return true;
  });
  return found;
}

// A value loses one pair of equal quotes (' or ") around it.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Copies a list of names, each followed by a zero, and a closing zero. When
// the list does not fit, it is cut at size-2 bytes and closed with two zeros;
// the result is then size-2. Otherwise the result counts every byte but the
// closing zero.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::string all;
  for (const auto& n : names) {
    all += n;
    all += '\0';
  }
  if (int(all.size()) + 1 <= size) {
    std::memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = '\0';
    return int(all.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, all.data(), std::size_t(size - 2));
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

void AddUnique(std::vector<std::string>& names, const std::string& n) {
  for (const auto& m : names)
    if (SameFolded(m, n)) return;
  names.push_back(n);
}

int GetString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size, const std::string& path) {
  if (!buffer || size <= 0) return 0;
  // Trailing blanks of the default are dropped (leading ones are kept).
  std::string_view defText = win16::TextOrEmpty(defaultText);
  while (!defText.empty() && IsBlank(defText.back())) defText.remove_suffix(1);
  std::lock_guard<std::mutex> hold(CacheLock());
  const Profile* loaded = Load(path);
  const Profile& p = loaded ? *loaded : NoFile();
  if (!section) {  // the names of every section
    std::vector<std::string> names;
    for (const auto& l : p.lines)
      if (l.kind == Line::Section) AddUnique(names, l.name);
    return CopyList(names, buffer, size);
  }
  std::string_view sec = Trim(section);
  if (!key) {  // the keys of one section; none: the default
    std::vector<std::string> names;
    ForEachEntry(p, sec, [&](std::size_t, const Line& l) {
      AddUnique(names, l.name);
      return true;
    });
    if (!names.empty()) return CopyList(names, buffer, size);
    return win16::CopyOut(defText, buffer, size);
  }
  const Line* e = FindEntry(p, sec, Trim(key));
  if (!e) return win16::CopyOut(defText, buffer, size);
  return win16::CopyOut(Unquote(e->value), buffer, size);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

// Writes the whole file to a copy beside it, then renames the copy over it.
bool Store(const std::string& path, const Profile& p) {
  std::string data;
  for (const auto& l : p.lines) {
    data += l.raw;
    data += l.eol;
  }
  auto slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  static unsigned counter = 0;
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  struct stat st;
  bool ok = true;
  if (::stat(path.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  Cache().erase(path);  // read again by the next call
  return ok;
}

Line MakeLine(std::string raw, const std::string& eol) {
  Line l;
  l.raw = std::move(raw);
  l.eol = eol;
  Classify(l);
  return l;
}

// Gives the last line an ending before something follows it.
void CloseLastLine(Profile& p) {
  if (!p.lines.empty() && p.lines.back().eol.empty()) p.lines.back().eol = p.eol;
}

// Section ranges: the index of each header named `section` and the index
// after its last line.
std::vector<std::pair<std::size_t, std::size_t>> SectionRanges(const Profile& p, std::string_view section) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    if (p.lines[i].kind != Line::Section || !SameFolded(p.lines[i].name, section)) continue;
    std::size_t end = i + 1;
    while (end < p.lines.size() && p.lines[end].kind != Line::Section) ++end;
    out.emplace_back(i, end);
  }
  return out;
}

BOOL WriteString(LPCSTR section, LPCSTR key, LPCSTR value, const std::string& path) {
  if (!section) {  // a flush: the next call reads the file again
    if (key || value) return FALSE;
    std::lock_guard<std::mutex> hold(CacheLock());
    Cache().erase(path);
    return TRUE;
  }
  std::string_view sec = Trim(section);
  if (sec.empty() || HasLineBreak(sec) || sec.find(']') != std::string_view::npos) return FALSE;
  std::string_view k = key ? Trim(key) : std::string_view();
  if (key && (k.empty() || HasLineBreak(k) || k.find('=') != std::string_view::npos || k[0] == ';' ||
              k[0] == '['))
    return FALSE;
  if (value && HasLineBreak(value)) return FALSE;

  std::lock_guard<std::mutex> hold(CacheLock());
  const Profile* loaded = Load(path);
  if (!loaded) return FALSE;  // a file is there that is not read: it is not replaced either
  Profile p = *loaded;
  auto ranges = SectionRanges(p, sec);

  if (!key) {  // erase the section, every occurrence of it
    if (ranges.empty()) return TRUE;
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
      p.lines.erase(p.lines.begin() + long(it->first), p.lines.begin() + long(it->second));
    return Store(path, p);
  }

  if (!value) {  // delete the key wherever the section holds it
    bool changed = false;
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
      for (std::size_t i = it->second; i-- > it->first + 1;) {
        if (p.lines[i].kind == Line::Entry && SameFolded(p.lines[i].name, k)) {
          p.lines.erase(p.lines.begin() + long(i));
          changed = true;
        }
      }
    }
    return changed ? Store(path, p) : TRUE;
  }

  for (const auto& [first, end] : ranges) {
    for (std::size_t i = first + 1; i < end; ++i) {
      Line& l = p.lines[i];
      if (l.kind == Line::Entry && SameFolded(l.name, k)) {
        std::string raw = l.name + "=" + value;
        if (raw == l.raw) return TRUE;
        l = MakeLine(std::move(raw), l.eol);
        return Store(path, p);
      }
    }
  }
  std::string entry = std::string(k) + "=" + value;
  if (!ranges.empty()) {
    // After the last non-blank line of the first occurrence of the section.
    std::size_t at = ranges.front().second;
    while (at > ranges.front().first + 1 && Trim(p.lines[at - 1].raw).empty()) --at;
    if (p.lines[at - 1].eol.empty()) p.lines[at - 1].eol = p.eol;
    p.lines.insert(p.lines.begin() + long(at), MakeLine(std::move(entry), p.eol));
    return Store(path, p);
  }
  CloseLastLine(p);
  if (!p.lines.empty() && !Trim(p.lines.back().raw).empty()) p.lines.push_back(MakeLine("", p.eol));
  p.lines.push_back(MakeLine("[" + std::string(sec) + "]", p.eol));
  p.lines.push_back(MakeLine(std::move(entry), p.eol));
  return Store(path, p);
}

std::string ProfileDir() {
  const char* d = std::getenv("WIN_PROFILE_DIR");
  std::string dir = (d && *d) ? d : ".";
  if (dir.back() != '/') dir += '/';
  return dir;
}

bool HasDirectory(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos || (name.size() >= 2 && name[1] == ':');
}

bool ParseInt(std::string_view s, UINT* out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  std::uint32_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + std::uint32_t(s[i] - '0');
  *out = negative ? 0u - v : v;
  return true;
}

UINT GetInt(LPCSTR section, LPCSTR key, int defaultValue, const std::string& path) {
  if (!section || !key) return UINT(defaultValue);
  std::lock_guard<std::mutex> hold(CacheLock());
  const Profile* p = Load(path);
  const Line* e = p ? FindEntry(*p, Trim(section), Trim(key)) : nullptr;
  UINT v;
  if (!e || !ParseInt(Unquote(e->value), &v)) return UINT(defaultValue);
  return v;
}

}  // namespace

namespace win16 {

std::string ProfilePath(std::string_view fileName, bool forWriting) {
  if (HasDirectory(fileName)) {
    return forWriting ? PathForCreate(fileName) : suite::ResolveExisting(fileName);
  }
  std::string dir = ProfileDir();
  std::string name(fileName);
  struct stat st;
  if (::stat((dir + name).c_str(), &st) == 0) return dir + name;
  // Spelt otherwise: of the names that match, the first in byte order, so
  // every call picks the same file.
  std::string found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string_view n = e->d_name;
      if (SameFolded(n, name) && (found.empty() || n < found)) found = std::string(n);
    }
    ::closedir(d);
  }
  return dir + (found.empty() ? name : found);
}

}  // namespace win16

// GetPrivateProfileString: the value of the key, or the default (nullptr =
// ""), copied with at most size-1 bytes and the zero; returns the bytes
// copied. A null key lists the section's keys, a null section every section's
// name, each followed by a zero with a closing zero (cut as CopyList tells).
SUITE_EXPORT int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                                         int size, LPCSTR fileName) {
  return win16::Guard(0, [&] {
    if (!fileName || !*fileName) return win16::CopyOut("", buffer, size);
    return GetString(section, key, defaultText, buffer, size, win16::ProfilePath(fileName, false));
  });
}

// GetPrivateProfileInt: the leading decimal digits of the value, with an
// optional sign; the default when the key is missing or its value does not
// start with a number.
SUITE_EXPORT UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  return win16::Guard(UINT(defaultValue), [&] {
    if (!fileName || !*fileName) return UINT(defaultValue);
    return GetInt(section, key, defaultValue, win16::ProfilePath(fileName, false));
  });
}

// WritePrivateProfileString: sets the key (creating file, section and key as
// needed); a null value deletes the key, a null key erases the section.
// FALSE when the file could not be written or a name is refused.
SUITE_EXPORT BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  return win16::Guard<BOOL>(FALSE, [&]() -> BOOL {
    if (!fileName || !*fileName) return FALSE;
    return WriteString(section, key, value, win16::ProfilePath(fileName, true));
  });
}

SUITE_EXPORT int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, defaultText, buffer, size, "WIN.INI");
}

SUITE_EXPORT UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

SUITE_EXPORT BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, "WIN.INI");
}
