// One open data file: its control record, its pages and the key order.
//
// A file opened only for reading maps the OS file read-only (PROT_READ,
// never written); page n lies at n times the page size in the mapping, and
// every page is checked when it is used. A file opened for writing is read
// into memory in chunks of pages, reached through a table of page
// pointers, grows there, and its changed pages are written back by Flush
// (page 0 last, then fdatasync). Page pointers stay valid while the file is
// open: chunks never move, and the mapping stays until the file closes.
// A read-only file holds two bits per page (the index pages found in order,
// the data pages found full) and nothing else that grows with it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "format.h"
#include "reckeep_tools.h"

namespace reckeep {

using Rc = std::int16_t;
inline constexpr Rc kOk = 0;

// How a segment compares, fixed when the file is opened.
enum class Cmp : std::uint8_t { U16, U32, I16, I32, Date, ZCollate, ZBytes };

struct Segment {
  std::uint16_t offset;     // in the record
  std::uint16_t length;
  std::uint8_t type;        // RECKEEP_SEG_*
  std::uint8_t collation;
  std::uint16_t keyOffset;  // in the key bytes
  Cmp cmp;
};

struct Key {
  std::uint32_t root = 0;
  std::uint32_t entries = 0;
  std::uint8_t height = 0;
  std::uint8_t attributes = 0;
  std::uint8_t segmentCount = 0;
  std::uint16_t length = 0;
  Segment seg[RECKEEP_MAX_SEGMENTS] = {};
  std::uint32_t leafEntry = 0, interiorEntry = 0;  // entry sizes
  std::uint32_t leafCap = 0, interiorCap = 0;      // entries per page
  std::uint32_t lastLeaf = 0;                      // rightmost leaf, 0 = not known (memory only)
};

// A point in a key's order: key bytes and a record position; -1 lies before
// every position, kAfterAll after every position.
struct Point {
  const std::uint8_t* key;
  std::int64_t pos;
};
inline constexpr std::int64_t kBeforeAll = -1;
inline constexpr std::int64_t kAfterAll = std::int64_t(1) << 32;

// Opens a host path for a data file through suite::OpenRegular (without
// blocking: a FIFO in a file's place would wait for a writer) and accepts
// only a regular file: anything else is RECKEEP_NOT_A_DATA_FILE. On success
// *fd is open (blocking again) and *st describes it.
Rc OpenRegular(const std::string& hostPath, bool writable, int* fd, struct stat* st);

// The first hard error of the process: the first time a file was found
// damaged (RECKEEP_CORRUPT) or could not be read or written
// (RECKEEP_IO_ERROR). Later errors leave it as it is until it is cleared.
struct HardError {
  bool kept = false;
  std::string path;  // the host path of the file
  Rc status = 0;
  std::uint32_t page = 0;
};
HardError& FirstHardError();
void NoteHardError(const std::string& path, Rc status, std::uint32_t page);

// Asks the processor to start loading the cache line at p. GCC takes a
// function whose only statements are __builtin_prefetch for one without
// effect and drops every call to it (PrefetchPage and PrefetchRecord
// compiled to nothing), so on x86 the instruction is written out.
inline void Prefetch(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

// One bit for each page of a file.
class PageBits {
 public:
  // Makes room for pages 0 to pages - 1; bits already set stay set.
  void Resize(std::uint32_t pages) {
    std::size_t words = (std::size_t(pages) + 63) / 64;
    if (words > bits_.size()) bits_.resize(words, 0);
  }
  bool Test(std::uint32_t n) const { return (bits_[n >> 6] >> (n & 63)) & 1; }
  void Set(std::uint32_t n) { bits_[n >> 6] |= std::uint64_t(1) << (n & 63); }

 private:
  std::vector<std::uint64_t> bits_;
};

class File {
 public:
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens the file behind fd (which the File then owns); path names it in
  // the hard-error record. writable: read it into memory so that it can
  // change; otherwise map it read-only. expected (may be null): the
  // definition the caller's buffers are made for; a file of another one is
  // refused with RECKEEP_WRONG_DEFINITION before any page past the control
  // page is read (see CheckExpected).
  static Rc Open(int fd, bool writable, std::string path, const RecFileDef* expected, std::unique_ptr<File>* out);
  // A new blank file in memory, from a definition already checked.
  static Rc CreateBlank(const RecFileDef& def, std::unique_ptr<File>* out);
  static Rc CheckDefinition(const RecFileDef& def);

  // Turns a read-only file into a writable one that writes through rwFd.
  Rc MakeWritable(int rwFd);
  // Writes every changed page, page 0 last, and syncs. No-op when clean.
  Rc Flush();
  // Writes all pages to a new file descriptor (RecCreate).
  Rc WriteAll(int fd) const;

  // RECKEEP_WRONG_DEFINITION unless the page size, the record length, the
  // key count and every key (attributes and segments) equal expected;
  // RECKEEP_CORRUPT when a collating file's stored table is not the table
  // of its sequence (the sequence is part of the definition, the table is
  // what the keys compare by).
  Rc CheckExpected(const RecFileDef& expected) const;

  bool writable() const { return writable_; }
  const std::string& path() const { return path_; }
  dev_t dev() const { return dev_; }
  ino_t ino() const { return ino_; }

  // ---- layout
  std::uint32_t pageSize() const { return pageSize_; }
  std::uint32_t recordLength() const { return recordLength_; }
  std::uint32_t keyCount() const { return keyCount_; }
  std::uint32_t pageCount() const { return pageCount_; }
  std::uint32_t recordCount() const { return recordCount_; }
  std::int32_t nextAuto() const { return nextAuto_; }
  std::uint32_t collatePage() const { return collatePage_; }
  std::uint32_t lastDataPage() const { return lastData_; }
  std::uint32_t dataPages() const { return dataPages_; }
  std::uint32_t recordsPerPage() const { return recordsPerPage_; }
  std::uint32_t changes() const { return changes_; }
  Key& key(std::uint32_t k) { return keys_[k]; }
  const Key& key(std::uint32_t k) const { return keys_[k]; }
  bool hasOwner() const;
  bool OwnerMatches(const char* owner) const;
  Rc SetOwner(const char* owner);
  void Definition(RecFileDef* out) const;

  // ---- pages (n < pageCount unless stated)
  const std::uint8_t* Page(std::uint32_t n) const { return map_ ? map_ + std::size_t(n) * pageSize_ : pages_[n]; }
  std::uint8_t* MutPage(std::uint32_t n) {
    dirty_[n] = 1;
    return pages_[n];
  }
  // Asks the processor to start loading page n, or the record at pos with
  // its page header, ahead of the checked load that reads it (a hint: it
  // reads nothing, and a number outside the file is passed over).
  void PrefetchPage(std::uint32_t n) const {
    if (n >= pageCount_) return;
    const std::uint8_t* p = Page(n);
    for (std::uint32_t at = 0; at < pageSize_; at += 64) Prefetch(p + at);
  }
  void PrefetchRecord(std::uint32_t pos) const {
    std::uint32_t page = pos >> pageShift_;
    if (page >= pageCount_ || recordLength_ == 0) return;
    const std::uint8_t* p = Page(page);
    std::uint32_t off = pos & (pageSize_ - 1);
    if (!fullData_.Test(page)) Prefetch(p);  // the header that Record checks
    for (std::uint32_t at = off & ~63u; at < off + recordLength_ && at < pageSize_; at += 64) Prefetch(p + at);
  }
  // Checked loads. level -1 accepts any level.
  Rc IndexPage(std::uint32_t n, std::uint32_t k, int level, const std::uint8_t** out) const;
  // Whether the entries (leaf) or separators (interior) of index page n of
  // key k, already checked by IndexPage, ascend. A search relies on the
  // order of every page it passes through. A page found in order is
  // remembered (one bit per page), so that each page is checked at most
  // once while the file is open. Inserts keep a page in order (an entry
  // goes in at its place, a split halves an ordered run), so a change
  // through this File keeps the mark.
  bool InOrder(std::uint32_t n, std::uint32_t k, const std::uint8_t* page) const {
    return ordered_.Test(n) || CheckOrder(n, k, page);
  }
  // A record by position; fromIndex: a failure is corruption, else a bad position.
  Rc Record(std::uint32_t pos, bool fromIndex, const std::uint8_t** out) const;
  // Adds a zeroed page at the end; 0 when the file is full.
  std::uint32_t AllocatePage();
  // Appends a record's bytes to the data pages; returns its position.
  Rc AppendRecord(const std::uint8_t* rec, std::uint32_t* pos);
  void SetNextAuto(std::int32_t v) { nextAuto_ = v; }
  void Changed() { ++changes_; }
  bool FitsPages(std::uint32_t more) const;

  // ---- keys
  int CompareKey(const Key& k, const std::uint8_t* a, const std::uint8_t* b) const {
    return CompareKeyFrom(k, 0, a, b);
  }
  // The segments from `first` on decide.
  int CompareKeyFrom(const Key& k, unsigned first, const std::uint8_t* a, const std::uint8_t* b) const;
  // One segment of two keys' bytes.
  inline int CompareSegment(const Segment& seg, const std::uint8_t* a, const std::uint8_t* b) const;
  // The same for a segment that compares as C (seg.cmp == C): a search
  // picks C once for its page and compares in line.
  template <Cmp C>
  [[gnu::always_inline]] inline int CompareAs(const Segment& seg, const std::uint8_t* a, const std::uint8_t* b) const;
  // Compares an index entry (key bytes then u32 position) with a point. The
  // first segment, which decides most comparisons of a search, is compared
  // in line.
  int CompareEntry(const Key& k, const std::uint8_t* entry, const Point& p) const {
    int c = CompareSegment(k.seg[0], entry, p.key);
    if (c == 0 && k.segmentCount > 1) c = CompareKeyFrom(k, 1, entry, p.key);
    if (c != 0) return c;
    std::int64_t pos = Get32(entry + k.length);
    return pos < p.pos ? -1 : (pos > p.pos ? 1 : 0);
  }
  void ExtractKey(const Key& k, const std::uint8_t* rec, std::uint8_t* out) const;
  bool IsNull(const Key& k, const std::uint8_t* keyBytes) const;
  int autoOffset() const { return autoOffset_; }

  // Reports corruption of a page: every corrupt-data path returns through
  // here, which keeps the first one in the hard-error record (set
  // RECKEEP_TRACE=1 to log "corrupt page N at file.cpp:LINE").
  Rc Corrupt(std::uint32_t page, const char* where, int line) const;

 private:
  File() = default;
  Rc ParseControl(const std::uint8_t* p0, std::uint64_t fileSize);
  bool CheckOrder(std::uint32_t n, std::uint32_t k, const std::uint8_t* page) const;
  bool SameDefinition(const RecFileDef& expected) const;
  Rc CheckCollation() const;
  // Notes an operating-system failure in the hard-error record.
  Rc IoError(std::uint32_t page) const;
  void BuildControl(std::uint8_t* p0) const;
  Rc LoadIntoMemory();
  void AddChunk();
  bool SetupKey(Key& k) const;
  inline int CompareCollated(const Segment& seg, const std::uint8_t* x, const std::uint8_t* y) const;

  int fd_ = -1;
  std::string path_;
  bool writable_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::uint8_t* map_ = nullptr;
  std::size_t mapSize_ = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::vector<std::uint8_t*> pages_;  // a writable file's pages
  std::vector<std::uint8_t> dirty_;
  bool controlDirty_ = false;

  std::uint32_t pageShift_ = 0;  // log2 of the page size
  std::uint32_t pageSize_ = 0, recordLength_ = 0, keyCount_ = 0, pageCount_ = 0, recordCount_ = 0;
  std::int32_t nextAuto_ = 1;
  std::uint32_t collatePage_ = 0, lastData_ = 0, dataPages_ = 0, recordsPerPage_ = 0;
  std::uint8_t collation_ = 0;
  std::uint8_t collate_[256] = {};
  std::uint8_t salt_[16] = {};
  std::uint8_t hash_[32] = {};
  int autoOffset_ = -1;
  std::uint32_t changes_ = 0;
  Key keys_[RECKEEP_MAX_KEYS];
  // One bit per page: an index page found in order (InOrder).
  mutable PageBits ordered_;
  // One bit per page: a data page found full (Record). A full data page
  // stays full and a data page: records are never deleted or moved.
  mutable PageBits fullData_;
};

template <class T>
inline int Compare3(T u, T v) {
  return (u > v) - (u < v);
}

template <Cmp C>
inline int File::CompareAs(const Segment& seg, const std::uint8_t* a, const std::uint8_t* b) const {
  const std::uint8_t* x = a + seg.keyOffset;
  const std::uint8_t* y = b + seg.keyOffset;
  if constexpr (C == Cmp::U16) return Compare3(Get16(x), Get16(y));
  if constexpr (C == Cmp::U32) return Compare3(Get32(x), Get32(y));
  if constexpr (C == Cmp::I16) return Compare3(std::int16_t(Get16(x)), std::int16_t(Get16(y)));
  if constexpr (C == Cmp::I32) return Compare3(std::int32_t(Get32(x)), std::int32_t(Get32(y)));
  if constexpr (C == Cmp::Date) {
    // The zero date comes first; then (year, month, day).
    std::uint32_t rx = Get32(x), ry = Get32(y);
    if (rx == 0 || ry == 0) return int(rx != 0) - int(ry != 0);
    std::int64_t u = std::int64_t(std::int16_t(Get16(x + 2))) * 65536 + x[1] * 256 + x[0];
    std::int64_t v = std::int64_t(std::int16_t(Get16(y + 2))) * 65536 + y[1] * 256 + y[0];
    return Compare3(u, v);
  }
  if constexpr (C == Cmp::ZCollate) return CompareCollated(seg, x, y);
  if constexpr (C == Cmp::ZBytes) {
    for (unsigned i = 0; i < seg.length; ++i) {
      if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
      if (x[i] == 0) break;
    }
    return 0;
  }
  return 0;
}

inline int File::CompareSegment(const Segment& seg, const std::uint8_t* a, const std::uint8_t* b) const {
  switch (seg.cmp) {
    case Cmp::U16: return CompareAs<Cmp::U16>(seg, a, b);
    case Cmp::U32: return CompareAs<Cmp::U32>(seg, a, b);
    case Cmp::I16: return CompareAs<Cmp::I16>(seg, a, b);
    case Cmp::I32: return CompareAs<Cmp::I32>(seg, a, b);
    case Cmp::Date: return CompareAs<Cmp::Date>(seg, a, b);
    case Cmp::ZCollate: return CompareAs<Cmp::ZCollate>(seg, a, b);
    case Cmp::ZBytes: return CompareAs<Cmp::ZBytes>(seg, a, b);
  }
  return 0;
}

// suite::CollateCompare over two segments of one length, through the
// file's stored table, in line: equal bytes need no table lookup.
inline int File::CompareCollated(const Segment& seg, const std::uint8_t* x, const std::uint8_t* y) const {
  for (unsigned i = 0; i < seg.length; ++i) {
    const unsigned a = x[i], b = y[i];
    if (a == b) {
      if (a == 0) return 0;
      continue;
    }
    if (a == 0 || b == 0) return a == 0 ? -1 : 1;
    if (int d = int(collate_[a]) - int(collate_[b])) return d;
  }
  return 0;
}

#define RK_CORRUPT(file, page) (file).Corrupt((page), __FILE__, __LINE__)

}  // namespace reckeep
