#include "cards_common.h"

#include <errno.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "amtcalc.h"
#include "datafiles/catalogue.h"
#include "reckeep.h"
#include "suite/datafilename.h"
#include "suite/winpath.h"

namespace cards {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

void Copy(char* out, std::size_t size, const char* from, std::size_t width) {
  std::size_t n = strnlen(from, width);
  if (n >= size) n = size - 1;
  std::memcpy(out, from, n);
  out[n] = 0;
}

// The stored totals of the company, read from its totals file in one pass
// (no document tree is built) into one sorted table: a library, the card
// id and one or two more numbers (item; or kind and warehouse), and the
// amount. A company with many cards holds 24 bytes a total.
enum Library : std::uint8_t { kParty, kItem, kChart, kNoLibrary };

Library LibraryOf(const std::string& name) {
  if (name == "PARTYCARD") return kParty;
  if (name == "ITEMCARD") return kItem;
  if (name == "ACCTCHART") return kChart;
  return kNoLibrary;
}

struct Stored {
  std::uint32_t id;
  std::int32_t a, b;  // item (b 0); or kind and warehouse
  money10 value;
  std::uint8_t library;
  bool operator<(const Stored& o) const {
    return library != o.library ? library < o.library : id != o.id ? id < o.id : a != o.a ? a < o.a : b < o.b;
  }
  bool SameKey(const Stored& o) const { return library == o.library && id == o.id && a == o.a && b == o.b; }
};
static_assert(sizeof(Stored) == 24);

// A key of the totals file as a number: an optional "-" and decimal digits.
template <class Int>
bool Number(const std::string& s, long long lo, long long hi, Int* out) {
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.size() - i > 10) return false;
  long long v = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] < '0' || s[j] > '9') return false;
    v = v * 10 + (s[j] - '0');
  }
  if (i) v = -v;
  if (v < lo || v > hi) return false;
  *out = Int(v);
  return true;
}

// Reads {"LIBRARY": {"<id>": {"<item>": money}}} and, for ITEMCARD, one
// level more; every other shape in the file is passed over.
class Reader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<Stored> totals;

  bool null() override { return Leaf(nullptr, nullptr); }
  bool boolean(bool) override { return Leaf(nullptr, nullptr); }
  bool number_integer(number_integer_t v) override { return Number(double(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(double(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Number(v); }
  bool string(string_t& v) override { return Leaf(&v, nullptr); }
  bool binary(binary_t&) override { return Leaf(nullptr, nullptr); }
  bool start_object(std::size_t) override {
    path_.push_back(pendingKey_);
    pendingKey_.clear();
    return true;
  }
  bool key(string_t& k) override {
    pendingKey_ = k;
    return true;
  }
  bool end_object() override {
    path_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    path_.push_back(pendingKey_);
    inArray_.push_back(path_.size());
    return true;
  }
  bool end_array() override {
    path_.pop_back();
    inArray_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Number(double v) { return Leaf(nullptr, &v); }

  // A value at path_ (whose first entry is the root's empty key) under the
  // key pendingKey_.
  bool Leaf(const std::string* text, const double* number) {
    if (!inArray_.empty() || path_.size() < 3) return true;
    Library lib = LibraryOf(path_[1]);
    std::size_t depth = lib == kItem ? 4 : 3;  // root, library, id, [kind,] then the value's key
    if (lib == kNoLibrary || path_.size() != depth) return true;
    Stored t{};
    t.library = lib;
    std::int64_t id = 0;
    if (!cards::Number(path_[2], 0, 4294967295LL, &id)) return true;
    t.id = std::uint32_t(id);
    if (lib == kItem) {
      if (!cards::Number(path_[3], -32768, 32767, &t.a) || !cards::Number(pendingKey_, -2147483648LL, 2147483647LL, &t.b))
        return true;
    } else if (!cards::Number(pendingKey_, -32768, 32767, &t.a)) {
      return true;
    }
    if (text) {
      if (AmtFromText(text->c_str(), &t.value) != 0) AmtFromText("0", &t.value);
    } else if (number) {
      AmtFromDouble(*number, &t.value);
    } else {
      return true;
    }
    totals.push_back(t);
    return true;
  }

  std::vector<std::string> path_;
  std::vector<std::size_t> inArray_;
  std::string pendingKey_;
};

struct Totals {
  std::string path;
  struct timespec mtime {};
  off_t size = -1;
  std::vector<Stored> totals;  // sorted, one per key
};

// Tells whether anything in the folder of the totals file (or the file
// itself, through a link too) may have changed since it was started: an
// inotify instance whose queue is read without waiting. Reading an empty
// queue touches no file system, where a stat() walks the whole path.
class FolderWatch {
 public:
  FolderWatch() = default;
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch() { Stop(); }

  // Watches the folder of an absolute path, and the file when it exists.
  // False when that cannot be done (no inotify, no watches left, a
  // relative path): the caller then looks at the file on every call.
  bool Start(const std::string& file) {
    Stop();
    std::size_t slash = file.rfind('/');
    if (file.empty() || file[0] != '/' || slash == std::string::npos) return false;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    const std::uint32_t entries = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                  IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    const std::uint32_t itself = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    std::string folder = slash == 0 ? "/" : file.substr(0, slash);
    if (::inotify_add_watch(fd_, folder.c_str(), entries | IN_ONLYDIR) < 0 ||
        (::inotify_add_watch(fd_, file.c_str(), itself) < 0 && errno != ENOENT)) {
      Stop();
      return false;
    }
    return true;
  }

  void Stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // True while no event has arrived since Start.
  bool Quiet() {
    if (fd_ < 0) return false;
    alignas(struct inotify_event) char events[4096];
    ssize_t n = ::read(fd_, events, sizeof events);
    return n < 0 && errno == EAGAIN;
  }

 private:
  int fd_ = -1;
};

// The totals of the company that CARDS_DATA_DIR and CARDS_SUFFIX name. The
// file is looked at again (path, size and time, read again when they
// differ) when either variable changed or the folder watch saw an event;
// without a watch, on every call.
const Totals& LoadTotals() {
  static Totals cache;
  static FolderWatch watch;
  static bool watched = false;  // cache is current while the watch is quiet
  static std::string dirSeen, suffixSeen;
  const char* dirVar = std::getenv("CARDS_DATA_DIR");
  const char* suffixVar = std::getenv("CARDS_SUFFIX");
  if (!dirVar) dirVar = "";
  if (!suffixVar) suffixVar = "";
  if (watched && dirSeen == dirVar && suffixSeen == suffixVar && watch.Quiet()) return cache;
  dirSeen = dirVar;
  suffixSeen = suffixVar;
  const std::string& dir = dirSeen;
  std::string path = suite::ResolveExisting(dir + (dir.empty() || dir.back() == '/' || dir.back() == '\\' ? "" : "/") +
                                            "CARDS" + suffixSeen + ".JSON");
  // The watch starts before the file is looked at: a change made after this
  // look is an event that the next call sees.
  watched = watch.Start(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    cache = Totals{};
    return cache;
  }
  if (path == cache.path && st.st_size == cache.size && st.st_mtim.tv_sec == cache.mtime.tv_sec &&
      st.st_mtim.tv_nsec == cache.mtime.tv_nsec)
    return cache;
  cache = Totals{};
  cache.path = path;
  cache.mtime = st.st_mtim;
  cache.size = st.st_size;
  std::ifstream in(path, std::ios::binary);
  Reader reader;
  // A damaged totals file reads as no totals at all.
  if (!nlohmann::json::sax_parse(in, &reader)) return cache;
  std::vector<Stored>& t = reader.totals;
  // A key given twice keeps its last value.
  std::stable_sort(t.begin(), t.end());
  std::vector<Stored> unique;
  unique.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i)
    if (i + 1 == t.size() || !t[i].SameKey(t[i + 1])) unique.push_back(t[i]);
  cache.totals = std::move(unique);
  return cache;
}

}  // namespace

std::int16_t Search(const CardFile& file, char* code, char* name, std::int16_t mode) {
  std::string scripted = Env("CARDS_SEARCH");
  if (scripted == "cancel") return 0;
  const char* typed = mode == 1 ? code : name;
  std::string text = !scripted.empty() ? scripted : std::string(typed ? typed : "");

  char path[256];
  if (!datafiles::DataFileName(Env("CARDS_DATA_DIR").c_str(), file.prefix, Env("CARDS_SUFFIX").c_str(), path,
                               sizeof path))
    return 0;
  PositionBlock pb{};
  if (datafiles::OpenDataFile(file.prefix, path, nullptr, RECKEEP_MODE_READONLY, &pb) != 0) return 0;
  unsigned char record[1024] = {};
  unsigned char key[128] = {};
  std::int16_t keyNumber;
  if (mode == 1) {
    std::size_t n = std::min(text.size(), file.codeWidth - 1);
    std::memcpy(key + file.codePrefixBytes, text.data(), n);
    keyNumber = file.codeKey;
  } else {
    std::size_t n = std::min(text.size(), file.nameWidth - 1);
    std::memcpy(key, text.data(), n);
    keyNumber = file.nameKey;
  }
  std::int16_t st = RecGetGreaterOrEqual(&pb, record, sizeof record, key, keyNumber);
  // A card of the chart below a main account is not offered by the code search.
  if (st == 0 && mode == 1 && file.parentOffset != SIZE_MAX) {
    std::uint32_t parent;
    std::memcpy(&parent, record + file.parentOffset, 4);
    if (parent != 0) st = 1;
  }
  RecClose(&pb);
  if (st != 0) return 0;
  Copy(code, 20, reinterpret_cast<const char*>(record + file.codeOffset), file.codeWidth);
  Copy(name, 50, reinterpret_cast<const char*>(record + file.nameOffset), file.nameWidth);
  return 1;
}

void StoredTotal(TotalsOf library, std::uint32_t id, std::int32_t item, std::int32_t warehouse, money10* out) {
  AmtFromText("0", out);
  const std::vector<Stored>& totals = LoadTotals().totals;
  Stored key{};
  key.library = library == TotalsOf::Party ? kParty : library == TotalsOf::Item ? kItem : kChart;
  key.id = id;
  key.a = item;
  key.b = library == TotalsOf::Item ? warehouse : 0;
  auto it = std::lower_bound(totals.begin(), totals.end(), key);
  if (it != totals.end() && it->SameKey(key)) *out = it->value;
}

}  // namespace cards
