/*
 * Keeps fixed-length records and their ordered indexes in a file of equal pages, and moves those
 * pages between disk and memory. Open bounds everything in the control page before using it, then
 * maps the file read-only or loads it into chunks that can be changed; CreateBlank builds the same
 * chunks from a definition. While a file is open the members hold the control data, and page 0 is
 * rebuilt from them when Flush or WriteAll runs. Page and record lookups check headers before
 * handing out pointers, and bitmaps remember pages that already passed.
 */
#include "file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sha256.h"
#include "suite/collate.h"
#include "suite/regularfile.h"

namespace reckeep {
namespace {

// Pages within a chunk are contiguous in memory, which lets neighbours be read or written in one
// call. Adding a chunk does not move the earlier ones, so page pointers stay valid as the file
// grows.
constexpr std::uint32_t kChunkPages = 64;
constexpr std::uint64_t kMaxFileBytes = std::uint64_t(1) << 32;  // positions are 32-bit

// A power of two shares no bit with its predecessor: 1024 & 1023 is 0, while 1536 & 1535 is 1024.
// Record relies on this to split a position by shift and mask.
bool PowerOfTwoPage(std::uint32_t n) { return n >= 512 && n <= 32768 && (n & (n - 1)) == 0; }

// SetupKey picks a comparison by type and length, so a length it has no comparison for must be
// refused here, as must an unknown type.
bool SegmentLengthFits(std::uint8_t type, std::uint16_t length) {
  switch (type) {
    case RECKEEP_SEG_AUTOINCREMENT: return length == 4;
    case RECKEEP_SEG_UNSIGNED:
    case RECKEEP_SEG_INTEGER: return length == 2 || length == 4;
    case RECKEEP_SEG_LOGICAL: return length == 2;
    case RECKEEP_SEG_DATE: return length == 4;
    case RECKEEP_SEG_ZSTRING: return length >= 1 && length <= RECKEEP_MAX_KEY_LENGTH;
    default: return false;
  }
}

// pwrite may write less than asked or be interrupted by a signal; the loop carries on from where
// it stopped. The file offset of the descriptor is not used.
bool WriteFull(int fd, const std::uint8_t* p, std::size_t n, off_t at) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= std::size_t(w);
    at += w;
  }
  return true;
}

// Reaching the end of the file before n bytes have arrived is a failure, not a short success.
bool ReadFull(int fd, std::uint8_t* p, std::size_t n, off_t at) {
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, at);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) return false;
    p += r;
    n -= std::size_t(r);
    at += r;
  }
  return true;
}

// Asks the system call first and turns to the device file just for the bytes still lacking.
void RandomBytes(std::uint8_t* p, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::getrandom(p + got, n - got, 0);
    if (r > 0) {
      got += std::size_t(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    break;
  }
  if (got < n) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      ReadFull(fd, p + got, n - got, 0);
      ::close(fd);
    }
  }
}

// The salt goes in first, then the owner string without its terminator. The owner must not be
// null; both callers see to that.
void OwnerHash(const std::uint8_t salt[16], const char* owner, std::uint8_t out[32]) {
  Sha256 h;
  h.Update(salt, 16);
  h.Update(owner, std::strlen(owner));
  h.Final(out);
}

bool AllZero(const std::uint8_t* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

}  // namespace

// Tells apart the failures a caller can act on: something other than a regular file, a missing
// path, and any other error. The descriptor is handed over only on success.
Rc OpenRegular(const std::string& hostPath, bool writable, int* fd, struct stat* st) {
  int f = suite::OpenRegular(hostPath, (writable ? O_RDWR : O_RDONLY) | O_NOCTTY, 0, nullptr, st);
  if (f == suite::kNotRegular) return RECKEEP_NOT_A_DATA_FILE;
  if (f < 0) return (errno == ENOENT || errno == ENOTDIR) ? RECKEEP_FILE_NOT_FOUND : RECKEEP_IO_ERROR;
  *fd = f;
  return kOk;
}

// One record serves the whole process, shared by every open file.
HardError& FirstHardError() {
  static HardError e;
  return e;
}

void NoteHardError(const std::string& path, Rc status, std::uint32_t page) {
  HardError& e = FirstHardError();
  // The first error is kept and later ones are dropped, since they are often just consequences of
  // it.
  if (e.kept) return;
  e.kept = true;
  e.path = path;
  e.status = status;
  e.page = page;
}

File::~File() {
  if (map_) ::munmap(map_, mapSize_);
  if (fd_ >= 0) ::close(fd_);
}

Rc File::Corrupt(std::uint32_t page, const char* where, int line) const {
  // The environment is read once, at the first corrupt page, so a later change to the variable has
  // no effect. A value that starts with 0 counts as off.
  static const bool trace = [] {
    const char* v = std::getenv("RECKEEP_TRACE");
    return v && *v && *v != '0';
  }();
  if (trace) std::fprintf(stderr, "RECKEEP: corrupt page %u at %s:%d\n", page, where, line);
  NoteHardError(path_, RECKEEP_CORRUPT, page);
  return RECKEEP_CORRUPT;
}

Rc File::IoError(std::uint32_t page) const {
  NoteHardError(path_, RECKEEP_IO_ERROR, page);
  return RECKEEP_IO_ERROR;
}

// Keys and segments must agree in order as well as in content. Comparing the key count first keeps
// the loops within the keys that both sides have.
bool File::SameDefinition(const RecFileDef& d) const {
  if (d.pageSize != pageSize_ || d.recordLength != recordLength_ || d.keyCount != keyCount_) return false;
  for (unsigned k = 0; k < keyCount_; ++k) {
    const Key& key = keys_[k];
    const RecKeyDef& want = d.keys[k];
    if (want.attributes != key.attributes || want.segmentCount != key.segmentCount) return false;
    for (unsigned s = 0; s < key.segmentCount; ++s) {
      const RecSegmentDef& w = want.segments[s];
      const Segment& seg = key.seg[s];
      if (w.offset != seg.offset || w.length != seg.length || w.type != seg.type || w.collation != seg.collation)
        return false;
    }
  }
  return true;
}

// The index was ordered by the table stored in the file. If the suite's table for that sequence
// differs, searches and inserts could disagree about the order, so the mismatch counts as
// corruption.
Rc File::CheckCollation() const {
  if (!collatePage_) return kOk;
  const suite::CollationTable* t = suite::TableFor(suite::Collation(collation_));
  if (!t || std::memcmp(collate_, *t, sizeof collate_) != 0) return RK_CORRUPT(*this, collatePage_);
  return kOk;
}

// A different definition is reported as the caller's mismatch before the table is looked at,
// because a mismatch there reports the file as corrupt.
Rc File::CheckExpected(const RecFileDef& expected) const {
  if (!SameDefinition(expected)) return RECKEEP_WRONG_DEFINITION;
  return CheckCollation();
}

// Used for new files and, through ParseControl, for files read from disk, so both meet the same
// limits. A rule tightened here also stops existing files that break it from opening.
Rc File::CheckDefinition(const RecFileDef& d) {
  if (!PowerOfTwoPage(d.pageSize)) return RECKEEP_BAD_DEFINITION;
  // A record length of zero is allowed and means a file that has keys but stores no records.
  if (d.recordLength > d.pageSize - kPageHeader) return RECKEEP_BAD_DEFINITION;
  if (d.keyCount < 1 || d.keyCount > RECKEEP_MAX_KEYS) return RECKEEP_BAD_DEFINITION;
  // All key descriptors have to fit in the control page behind its fixed part.
  if (d.keyCount > (d.pageSize - kControlFixed) / kKeyDescriptor) return RECKEEP_BAD_DEFINITION;
  int collation = -1, autoOffset = -1;
  for (unsigned k = 0; k < d.keyCount; ++k) {
    const RecKeyDef& key = d.keys[k];
    if (key.attributes & ~unsigned(RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE | RECKEEP_KEY_NULL))
      return RECKEEP_BAD_DEFINITION;
    if (key.segmentCount < 1 || key.segmentCount > RECKEEP_MAX_SEGMENTS) return RECKEEP_BAD_DEFINITION;
    unsigned total = 0;
    for (unsigned s = 0; s < key.segmentCount; ++s) {
      const RecSegmentDef& seg = key.segments[s];
      if (!SegmentLengthFits(seg.type, seg.length)) return RECKEEP_BAD_DEFINITION;
      // Without records there is no record length to measure the segments against, so just their
      // own lengths count.
      if (d.recordLength != 0 && unsigned(seg.offset) + seg.length > d.recordLength) return RECKEEP_BAD_DEFINITION;
      if (seg.type != RECKEEP_SEG_ZSTRING && seg.collation != 0) return RECKEEP_BAD_DEFINITION;
      if (seg.collation > RECKEEP_COLLATE_TURK2) return RECKEEP_BAD_DEFINITION;
      if (seg.collation != 0) {
        // A file has one collating page, so all segments that collate must name the same sequence.
        // Segments with collation 0 compare by bytes and do not count.
        if (collation >= 0 && collation != seg.collation) return RECKEEP_BAD_DEFINITION;
        collation = seg.collation;
      }
      if (seg.type == RECKEEP_SEG_AUTOINCREMENT) {
        // Several keys may contain the autoincrement field, but it must be the same field, since
        // the file keeps one offset and one counter for it.
        if (autoOffset >= 0 && autoOffset != seg.offset) return RECKEEP_BAD_DEFINITION;
        autoOffset = seg.offset;
      }
      total += seg.length;
    }
    if (total > RECKEEP_MAX_KEY_LENGTH) return RECKEEP_BAD_DEFINITION;
    // An interior entry takes the key plus eight bytes and a leaf entry the key plus four, so four
    // of the larger kind fitting means that four of either do.
    if ((d.pageSize - kPageHeader) / (total + 8) < 4) return RECKEEP_BAD_DEFINITION;
  }
  return kOk;
}

// Derives what is not stored in the file: where each segment lies in the packed key, how it
// compares, and how many entries a page holds. Segments of 4, 2 and 20 bytes get key offsets 0, 4
// and 6, and the key length must then be 26.
bool File::SetupKey(Key& k) const {
  unsigned off = 0;
  for (unsigned s = 0; s < k.segmentCount; ++s) {
    Segment& seg = k.seg[s];
    seg.keyOffset = std::uint16_t(off);
    off += seg.length;
    switch (seg.type) {
      case RECKEEP_SEG_UNSIGNED:
      case RECKEEP_SEG_LOGICAL: seg.cmp = seg.length == 2 ? Cmp::U16 : Cmp::U32; break;
      case RECKEEP_SEG_INTEGER:
      case RECKEEP_SEG_AUTOINCREMENT: seg.cmp = seg.length == 2 ? Cmp::I16 : Cmp::I32; break;
      case RECKEEP_SEG_DATE: seg.cmp = Cmp::Date; break;
      case RECKEEP_SEG_ZSTRING: seg.cmp = seg.collation ? Cmp::ZCollate : Cmp::ZBytes; break;
      default: return false;
    }
  }
  if (off != k.length) return false;
  k.leafEntry = k.length + 4u;
  k.interiorEntry = k.length + 8u;
  k.leafCap = (pageSize_ - kPageHeader) / k.leafEntry;
  k.interiorCap = (pageSize_ - kPageHeader) / k.interiorEntry;
  return true;
}

// Fills the members from the control page, in an order where each value is bounded before another
// check or a loop depends on it. Failures after the version test count as corruption of page 0,
// while a wrong magic or version just means that this is not a data file.
Rc File::ParseControl(const std::uint8_t* p, std::uint64_t fileSize) {
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) return RECKEEP_NOT_A_DATA_FILE;
  if (Get16(p + kCtlVersion) != kFormatVersion) return RECKEEP_NOT_A_DATA_FILE;
  pageSize_ = Get16(p + kCtlPageSize);
  if (!PowerOfTwoPage(pageSize_)) return RK_CORRUPT(*this, 0);
  // The shift turns a position into its page number; for 4096-byte pages it is 12.
  pageShift_ = std::uint32_t(__builtin_ctz(pageSize_));
  if (fileSize < pageSize_) return RK_CORRUPT(*this, 0);
  recordLength_ = Get16(p + kCtlRecordLength);
  keyCount_ = Get16(p + kCtlKeyCount);
  pageCount_ = Get32(p + kCtlPageCount);
  recordCount_ = Get32(p + kCtlRecordCount);
  nextAuto_ = std::int32_t(Get32(p + kCtlNextAuto));
  collatePage_ = Get32(p + kCtlCollatePage);
  lastData_ = Get32(p + kCtlLastData);
  dataPages_ = Get32(p + kCtlDataPages);
  collation_ = p[kCtlCollation];
  std::memcpy(salt_, p + kCtlSalt, sizeof salt_);
  std::memcpy(hash_, p + kCtlHash, sizeof hash_);

  if (recordLength_ > pageSize_ - kPageHeader) return RK_CORRUPT(*this, 0);
  recordsPerPage_ = recordLength_ ? (pageSize_ - kPageHeader) / recordLength_ : 0;
  // The product is formed in 64 bits because 131072 pages of 32768 bytes would wrap to 0 in 32.
  // Two pages are the least, one for control and one for data. A file longer than its page count
  // is accepted, and the extra bytes are ignored.
  if (pageCount_ < 2 || std::uint64_t(pageCount_) * pageSize_ > fileSize ||
      std::uint64_t(pageCount_) * pageSize_ > kMaxFileBytes)
    return RK_CORRUPT(*this, 0);
  if (keyCount_ < 1 || keyCount_ > RECKEEP_MAX_KEYS || keyCount_ > (pageSize_ - kControlFixed) / kKeyDescriptor)
    return RK_CORRUPT(*this, 0);
  if (lastData_ == 0 || lastData_ >= pageCount_ || dataPages_ == 0 || dataPages_ >= pageCount_)
    return RK_CORRUPT(*this, 0);
  if (collatePage_ >= pageCount_ || collation_ > RECKEEP_COLLATE_TURK2) return RK_CORRUPT(*this, 0);
  // This is an upper limit only; the exact count is compared by RecCheck, which reads every data
  // page.
  if (recordsPerPage_ && std::uint64_t(recordCount_) > std::uint64_t(dataPages_) * recordsPerPage_)
    return RK_CORRUPT(*this, 0);
  if (!recordsPerPage_ && recordCount_ != 0) return RK_CORRUPT(*this, 0);

  // The stored keys are copied into a plain definition as they are parsed, so that CheckDefinition
  // can judge them.
  RecFileDef def{};
  def.pageSize = std::uint16_t(pageSize_);
  def.recordLength = std::uint16_t(recordLength_);
  def.keyCount = std::uint16_t(keyCount_);
  bool collates = false;
  for (unsigned k = 0; k < keyCount_; ++k) {
    const std::uint8_t* d = p + kControlFixed + k * kKeyDescriptor;
    Key& key = keys_[k];
    key.root = Get32(d);
    key.entries = Get32(d + 4);
    key.height = d[8];
    key.attributes = d[9];
    key.segmentCount = d[10];
    key.length = Get16(d + 12);
    if (key.root == 0 || key.root >= pageCount_ || key.height > kMaxHeight) return RK_CORRUPT(*this, 0);
    // Must come before the segment loop, which uses the count as its limit for both segment
    // arrays.
    if (key.segmentCount < 1 || key.segmentCount > RECKEEP_MAX_SEGMENTS) return RK_CORRUPT(*this, 0);
    RecKeyDef& kd = def.keys[k];
    kd.attributes = key.attributes;
    kd.segmentCount = key.segmentCount;
    for (unsigned s = 0; s < key.segmentCount; ++s) {
      const std::uint8_t* sd = d + 16 + 6 * s;
      Segment& seg = key.seg[s];
      seg.offset = Get16(sd);
      seg.length = Get16(sd + 2);
      seg.type = sd[4];
      seg.collation = sd[5];
      kd.segments[s] = RecSegmentDef{seg.offset, seg.length, seg.type, seg.collation};
      if (seg.collation) collates = true;
    }
  }
  // The result is turned into corruption because the bad definition came from the file, not from
  // the caller.
  if (CheckDefinition(def) != kOk) return RK_CORRUPT(*this, 0);
  for (unsigned k = 0; k < keyCount_; ++k) {
    if (!SetupKey(keys_[k])) return RK_CORRUPT(*this, 0);
    for (unsigned s = 0; s < keys_[k].segmentCount; ++s) {
      const Segment& seg = keys_[k].seg[s];
      if (seg.collation && seg.collation != collation_) return RK_CORRUPT(*this, 0);
      if (seg.type == RECKEEP_SEG_AUTOINCREMENT) autoOffset_ = seg.offset;
    }
  }
  // A collating page must exist exactly when some segment collates; either one without the other
  // is damage.
  if (collates != (collatePage_ != 0)) return RK_CORRUPT(*this, 0);
  return kOk;
}

// Mirrors ParseControl field by field, so a change of layout has to be made in both. Clearing the
// page first gives the unused bytes of each descriptor a fixed value of zero.
void File::BuildControl(std::uint8_t* p) const {
  std::memset(p, 0, pageSize_);
  std::memcpy(p, kMagic, sizeof kMagic);
  Put16(p + kCtlVersion, kFormatVersion);
  Put16(p + kCtlPageSize, pageSize_);
  Put16(p + kCtlRecordLength, recordLength_);
  Put16(p + kCtlKeyCount, keyCount_);
  Put32(p + kCtlPageCount, pageCount_);
  Put32(p + kCtlRecordCount, recordCount_);
  Put32(p + kCtlNextAuto, std::uint32_t(nextAuto_));
  Put32(p + kCtlCollatePage, collatePage_);
  Put32(p + kCtlLastData, lastData_);
  Put32(p + kCtlDataPages, dataPages_);
  p[kCtlCollation] = collation_;
  std::memcpy(p + kCtlSalt, salt_, sizeof salt_);
  std::memcpy(p + kCtlHash, hash_, sizeof hash_);
  for (unsigned k = 0; k < keyCount_; ++k) {
    std::uint8_t* d = p + kControlFixed + k * kKeyDescriptor;
    const Key& key = keys_[k];
    Put32(d, key.root);
    Put32(d + 4, key.entries);
    d[8] = key.height;
    d[9] = key.attributes;
    d[10] = key.segmentCount;
    Put16(d + 12, key.length);
    for (unsigned s = 0; s < key.segmentCount; ++s) {
      std::uint8_t* sd = d + 16 + 6 * s;
      Put16(sd, key.seg[s].offset);
      Put16(sd + 2, key.seg[s].length);
      sd[4] = key.seg[s].type;
      sd[5] = key.seg[s].collation;
    }
  }
}

// The memory is zeroed, so a newly allocated page starts with zero counts, links and level, and
// callers set just the fields that differ.
void File::AddChunk() {
  chunks_.push_back(std::make_unique<std::uint8_t[]>(std::size_t(kChunkPages) * pageSize_));
  std::memset(chunks_.back().get(), 0, std::size_t(kChunkPages) * pageSize_);
}

// Copies every page into chunks, from the map if there is one and otherwise from the descriptor.
// The new page list replaces the old one only at the end, so a failed read leaves the old list in
// place; chunks already allocated are used again by a later try.
Rc File::LoadIntoMemory() {
  std::vector<std::uint8_t*> pages(pageCount_);
  while (chunks_.size() * kChunkPages < pageCount_) AddChunk();
  for (std::uint32_t n = 0; n < pageCount_; ++n)
    pages[n] = chunks_[n / kChunkPages].get() + std::size_t(n % kChunkPages) * pageSize_;
  if (map_) {
    for (std::uint32_t n = 0; n < pageCount_; ++n) std::memcpy(pages[n], Page(n), pageSize_);
  } else {
    // One read fills one chunk, the last perhaps in part: with 70 pages the first read takes 64
    // and the second takes 6, starting at page 64.
    for (std::uint32_t c = 0; c * kChunkPages < pageCount_; ++c) {
      std::uint32_t first = c * kChunkPages;
      std::uint32_t n = std::min(kChunkPages, pageCount_ - first);
      if (!ReadFull(fd_, chunks_[c].get(), std::size_t(n) * pageSize_, off_t(first) * pageSize_))
        return IoError(first);
    }
  }
  pages_.swap(pages);
  // Memory now equals the file, so no page needs writing.
  dirty_.assign(pageCount_, 0);
  return kOk;
}

// Takes over the descriptor at once, so every return closes it except success, when the File in
// out keeps it. Nothing is stored in out on failure.
Rc File::Open(int fd, bool writable, std::string path, const RecFileDef* expected, std::unique_ptr<File>* out) {
  std::unique_ptr<File> f(new File());
  f->fd_ = fd;
  f->path_ = std::move(path);
  struct stat st;
  if (::fstat(fd, &st) != 0) return f->IoError(0);
  if (!S_ISREG(st.st_mode)) return RECKEEP_NOT_A_DATA_FILE;
  f->dev_ = st.st_dev;
  f->ino_ = st.st_ino;
  std::uint64_t size = std::uint64_t(st.st_size);
  std::uint8_t head[kControlFixed + RECKEEP_MAX_KEYS * kKeyDescriptor] = {};
  // A file too short to hold the magic cannot be told from any other small file, so it is not
  // called corrupt.
  if (size < sizeof kMagic) return RECKEEP_NOT_A_DATA_FILE;
  std::size_t headLen = std::size_t(std::min<std::uint64_t>(size, sizeof head));
  if (!ReadFull(fd, head, headLen, 0)) return f->IoError(0);
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return RECKEEP_NOT_A_DATA_FILE;
  if (headLen < kControlFixed) return RK_CORRUPT(*f, 0);
  // ParseControl reads key descriptors only after it has bounded the key
  // count by the page size and the page size by the file size, so what it
  // reads lies within the bytes read here.
  if (Rc rc = f->ParseControl(head, size)) return rc;
  // The bitmaps need one entry per page and can be sized only now that the page count has been
  // bounded.
  f->ordered_.Resize(f->pageCount_);
  f->fullData_.Resize(f->pageCount_);
  // Buffers made for another definition are never handed this file's
  // records or keys: nothing past the control page has been read.
  if (expected && !f->SameDefinition(*expected)) return RECKEEP_WRONG_DEFINITION;

  f->writable_ = writable;
  if (writable) {
    if (Rc rc = f->LoadIntoMemory()) return rc;
  } else {
    std::size_t len = std::size_t(f->pageCount_) * f->pageSize_;
    // ParseControl has shown that this length lies within the file; touching mapped pages beyond
    // the end of the file would raise SIGBUS.
    void* m = ::mmap(nullptr, len, PROT_READ, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED) return f->IoError(0);
    // Stored only after the failure test, so the destructor does not try to unmap MAP_FAILED.
    f->map_ = static_cast<std::uint8_t*>(m);
    f->mapSize_ = len;
  }
  if (f->collatePage_) {
    const std::uint8_t* cp = f->Page(f->collatePage_);
    // The table has one byte for each of the 256 character values, so any other count cannot be a
    // collating page.
    if (cp[kHdrType] != kPageCollate || Get16(cp + kHdrCount) != 256) return RK_CORRUPT(*f, f->collatePage_);
    std::memcpy(f->collate_, cp + kPageHeader, 256);
  }
  // Callers that pass no definition, as RecCheck does, get the file even if its table differs from
  // the suite's.
  if (expected)
    if (Rc rc = f->CheckCollation()) return rc;
  *out = std::move(f);
  return kOk;
}

// Lays out a new file in memory: control page, collating page if needed, one empty root leaf per
// key, then a data page. With two keys and a collation these are page 0, page 1, pages 2 and 3,
// and page 4. The data page is made even if records have no length, because ParseControl insists
// on one.
Rc File::CreateBlank(const RecFileDef& def, std::unique_ptr<File>* out) {
  if (Rc rc = CheckDefinition(def)) return rc;
  std::unique_ptr<File> f(new File());
  f->writable_ = true;
  f->pageSize_ = def.pageSize;
  f->pageShift_ = std::uint32_t(__builtin_ctz(def.pageSize));
  f->recordLength_ = def.recordLength;
  f->recordsPerPage_ = def.recordLength ? (def.pageSize - kPageHeader) / def.recordLength : 0;
  f->keyCount_ = def.keyCount;
  f->nextAuto_ = 1;
  std::uint8_t collation = 0;
  for (unsigned k = 0; k < def.keyCount; ++k)
    for (unsigned s = 0; s < def.keys[k].segmentCount; ++s)
      if (def.keys[k].segments[s].collation) collation = def.keys[k].segments[s].collation;
  f->collation_ = collation;
  // Page 0 is set up by hand because AllocatePage returns 0 to mean that the file is full.
  f->pageCount_ = 1;
  f->ordered_.Resize(1);
  f->fullData_.Resize(1);
  f->AddChunk();
  f->pages_.push_back(f->chunks_[0].get());
  f->dirty_.push_back(1);
  if (collation) {
    f->collatePage_ = f->AllocatePage();
    std::uint8_t* cp = f->MutPage(f->collatePage_);
    cp[kHdrType] = kPageCollate;
    Put16(cp + kHdrCount, 256);
    std::memcpy(cp + kPageHeader, *suite::TableFor(suite::Collation(collation)), 256);
    std::memcpy(f->collate_, cp + kPageHeader, 256);
  }
  for (unsigned k = 0; k < def.keyCount; ++k) {
    Key& key = f->keys_[k];
    key.attributes = def.keys[k].attributes;
    key.segmentCount = def.keys[k].segmentCount;
    unsigned len = 0;
    for (unsigned s = 0; s < key.segmentCount; ++s) {
      const RecSegmentDef& sd = def.keys[k].segments[s];
      // The last two values are placeholders; SetupKey below works out the key offset and the
      // comparison.
      key.seg[s] = Segment{sd.offset, sd.length, sd.type, sd.collation, 0, Cmp::U16};
      len += sd.length;
      if (sd.type == RECKEEP_SEG_AUTOINCREMENT) f->autoOffset_ = sd.offset;
    }
    key.length = std::uint16_t(len);
    f->SetupKey(key);
    key.root = f->AllocatePage();
    // Type and key number are all that must be set. Level, count and links are already zero, which
    // IndexPage accepts as an empty leaf.
    std::uint8_t* lp = f->MutPage(key.root);
    lp[kHdrType] = kPageLeaf;
    Put16(lp + kHdrKey, k);
  }
  f->lastData_ = f->AllocatePage();
  f->MutPage(f->lastData_)[kHdrType] = kPageData;
  f->dataPages_ = 1;
  *out = std::move(f);
  return kOk;
}

// Takes over rwFd whatever the outcome: it is closed if the file is already writable or loading
// fails, and otherwise it replaces the read-only descriptor.
Rc File::MakeWritable(int rwFd) {
  if (writable_) {
    ::close(rwFd);
    return kOk;
  }
  // Loading has to come before the unmapping, since it copies from the map. If it fails, the map
  // and the old descriptor are untouched and the file can still be read.
  if (Rc rc = LoadIntoMemory()) {
    ::close(rwFd);
    return rc;
  }
  ::munmap(map_, mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
  ::close(fd_);
  fd_ = rwFd;
  writable_ = true;
  return kOk;
}

// Keeps every position within 32 bits. With 4096-byte pages the limit is 1048576 pages.
bool File::FitsPages(std::uint32_t more) const {
  return (std::uint64_t(pageCount_) + more) * pageSize_ <= kMaxFileBytes;
}

// Adds a zeroed page at the end and returns its number, or 0 if the file is full; callers that may
// meet the limit must test for that. The page is dirty from the start because the file on disk
// does not have it yet.
std::uint32_t File::AllocatePage() {
  if (!FitsPages(1)) return 0;
  std::uint32_t n = pageCount_;
  if (n >= chunks_.size() * kChunkPages) AddChunk();
  pages_.push_back(chunks_[n / kChunkPages].get() + std::size_t(n % kChunkPages) * pageSize_);
  dirty_.push_back(1);
  ++pageCount_;
  ordered_.Resize(pageCount_);
  fullData_.Resize(pageCount_);
  controlDirty_ = true;
  return n;
}

// Writes the changed pages first and the control page after them, so the new page count is not
// written before the pages it covers. A read-only file, or one without a descriptor, has nothing
// to write and succeeds.
Rc File::Flush() {
  if (!writable_ || fd_ < 0) return kOk;
  bool any = controlDirty_;
  for (std::uint32_t n = 1; n < pageCount_ && !any; ++n) any = dirty_[n] != 0;
  if (!any) return kOk;
  // Runs of changed pages within one chunk go out in one write.
  std::uint32_t n = 1;
  while (n < pageCount_) {
    if (!dirty_[n]) {
      ++n;
      continue;
    }
    // A run stops at a chunk boundary because the next chunk is a separate block of memory. Dirty
    // pages 62 to 66 go out as 62 to 63 and then 64 to 66.
    std::uint32_t end = n + 1;
    while (end < pageCount_ && dirty_[end] && end % kChunkPages != 0) ++end;
    if (!WriteFull(fd_, pages_[n], std::size_t(end - n) * pageSize_, off_t(n) * pageSize_)) return IoError(n);
    for (std::uint32_t i = n; i < end; ++i) dirty_[i] = 0;
    n = end;
  }
  // Page 0 in memory may be stale until now, since changes to the counts, roots and owner are made
  // in the members.
  BuildControl(pages_[0]);
  if (!WriteFull(fd_, pages_[0], pageSize_, 0)) return IoError(0);
  if (::fdatasync(fd_) != 0) return IoError(0);
  dirty_[0] = 0;
  controlDirty_ = false;
  return kOk;
}

// Writes the complete file to another descriptor and leaves the dirty flags alone, so a later
// Flush is not affected. It reads the in-memory page list and therefore needs a file that was
// created blank or made writable, not a mapped one.
Rc File::WriteAll(int fd) const {
  // A separate buffer is used because this method is const and must not change page 0.
  std::vector<std::uint8_t> control(pageSize_);
  BuildControl(control.data());
  if (!WriteFull(fd, control.data(), pageSize_, 0)) return RECKEEP_IO_ERROR;
  for (std::uint32_t n = 1; n < pageCount_; ++n)
    if (!WriteFull(fd, pages_[n], pageSize_, off_t(n) * pageSize_)) return RECKEEP_IO_ERROR;
  if (::fsync(fd) != 0) return RECKEEP_IO_ERROR;
  return kOk;
}

bool File::hasOwner() const { return !(AllZero(salt_, sizeof salt_) && AllZero(hash_, sizeof hash_)); }

// A file without an owner matches whatever is passed, null included; a file with one never matches
// null.
bool File::OwnerMatches(const char* owner) const {
  if (!hasOwner()) return true;
  if (!owner) return false;
  std::uint8_t h[32];
  OwnerHash(salt_, owner, h);
  unsigned diff = 0;  // constant time: no early exit on the first differing byte
  for (int i = 0; i < 32; ++i) diff |= unsigned(h[i] ^ hash_[i]);
  return diff == 0;
}

// Changes the members only; the new owner reaches the disk with the next Flush or WriteAll. A null
// or empty owner removes the present one.
Rc File::SetOwner(const char* owner) {
  if (!owner || !*owner) {
    std::memset(salt_, 0, sizeof salt_);
    std::memset(hash_, 0, sizeof hash_);
  } else {
    // A new salt is drawn on every call, so setting the same owner again gives a different hash.
    do RandomBytes(salt_, sizeof salt_);
    while (AllZero(salt_, sizeof salt_));
    OwnerHash(salt_, owner, hash_);
  }
  controlDirty_ = true;
  return kOk;
}

void File::Definition(RecFileDef* out) const {
  // Unused key and segment slots are zeroed too, so the caller gets no leftover bytes in them.
  std::memset(out, 0, sizeof *out);
  out->pageSize = std::uint16_t(pageSize_);
  out->recordLength = std::uint16_t(recordLength_);
  out->keyCount = std::uint16_t(keyCount_);
  for (unsigned k = 0; k < keyCount_; ++k) {
    out->keys[k].attributes = keys_[k].attributes;
    out->keys[k].segmentCount = keys_[k].segmentCount;
    for (unsigned s = 0; s < keys_[k].segmentCount; ++s) {
      const Segment& seg = keys_[k].seg[s];
      out->keys[k].segments[s] = RecSegmentDef{seg.offset, seg.length, seg.type, seg.collation};
    }
  }
}

// Returns page n if its header fits key k. A negative level accepts whatever level the page
// states. Checking the count against the capacity is what keeps later entry arithmetic inside the
// page.
Rc File::IndexPage(std::uint32_t n, std::uint32_t k, int level, const std::uint8_t** out) const {
  if (n == 0 || n >= pageCount_) return RK_CORRUPT(*this, n);
  const std::uint8_t* p = Page(n);
  const Key& key = keys_[k];
  // Catches a link that has strayed into the tree of another key, whose entries could have a
  // different size.
  if (Get16(p + kHdrKey) != k) return RK_CORRUPT(*this, n);
  if (level >= 0 && p[kHdrLevel] != level) return RK_CORRUPT(*this, n);
  std::uint32_t count = Get16(p + kHdrCount);
  if (p[kHdrLevel] == 0) {
    if (p[kHdrType] != kPageLeaf || count > key.leafCap) return RK_CORRUPT(*this, n);
  } else {
    if (p[kHdrType] != kPageInterior || count > key.interiorCap) return RK_CORRUPT(*this, n);
  }
  *out = p;
  return kOk;
}

// Requires strictly rising entries, where equal keys are told apart by their record positions. The
// page should have passed IndexPage first, since the count is trusted here. Success is remembered
// per page; a page with fewer than two entries passes at once.
bool File::CheckOrder(std::uint32_t n, std::uint32_t k, const std::uint8_t* page) const {
  const Key& key = keys_[k];
  const std::uint32_t size = page[kHdrLevel] == 0 ? key.leafEntry : key.interiorEntry;
  const std::uint32_t count = Get16(page + kHdrCount);
  const std::uint8_t* e = page + kPageHeader;
  for (std::uint32_t i = 1; i < count; ++i, e += size)
    if (CompareEntry(key, e + size, Point{e, std::int64_t(Get32(e + key.length))}) <= 0) return false;
  ordered_.Set(n);
  return true;
}

// Turns a position into a pointer after checking that it falls exactly on a used slot of a data
// page. With 4096-byte pages, position 8300 is page 2, offset 108.
Rc File::Record(std::uint32_t pos, bool fromIndex, const std::uint8_t** out) const {
  // The same bad position means damage when an index entry supplied it, but merely a wrong
  // argument when the caller did.
  Rc bad = fromIndex ? RECKEEP_CORRUPT : RECKEEP_BAD_POSITION;
  std::uint32_t page = pos >> pageShift_;  // the page size is a power of two
  std::uint32_t off = pos & (pageSize_ - 1);
  if (recordLength_ == 0 || page == 0 || page >= pageCount_ || off < kPageHeader) {
    return fromIndex ? RK_CORRUPT(*this, page) : bad;
  }
  std::uint32_t slot = (off - kPageHeader) / recordLength_;
  // The division rounds down, so multiplying back exposes a position inside a record: 150 bytes
  // past the header with 100-byte records gives slot 1, which starts at 100.
  if (slot * recordLength_ != off - kPageHeader || slot >= recordsPerPage_)
    return fromIndex ? RK_CORRUPT(*this, page) : bad;
  const std::uint8_t* p = Page(page);
  // A page once found a full data page holds a record in every slot: its
  // header (most often a line of its own, far from the record) is not read
  // again.
  if (!fullData_.Test(page)) {
    if (p[kHdrType] != kPageData || Get16(p + kHdrCount) > recordsPerPage_ || slot >= Get16(p + kHdrCount))
      return fromIndex ? RK_CORRUPT(*this, page) : bad;
    if (Get16(p + kHdrCount) == recordsPerPage_) fullData_.Set(page);
  }
  *out = p + off;
  return kOk;
}

// Stores the record in the last data page, or in a new one if that is full, and returns its
// position. The keys are not touched, so the caller has to add the index entries. It works on the
// in-memory pages and needs a writable file.
Rc File::AppendRecord(const std::uint8_t* rec, std::uint32_t* pos) {
  if (recordsPerPage_ == 0) return RECKEEP_NO_RECORDS;
  const std::uint8_t* last = pages_[lastData_];
  if (last[kHdrType] != kPageData) return RK_CORRUPT(*this, lastData_);
  std::uint32_t count = Get16(last + kHdrCount);
  if (count > recordsPerPage_) return RK_CORRUPT(*this, lastData_);
  if (count == recordsPerPage_) {
    std::uint32_t n = AllocatePage();
    // Nothing has been changed yet when the file is full, so the counts still agree with the
    // pages.
    if (n == 0) return RECKEEP_FILE_FULL;
    MutPage(n)[kHdrType] = kPageData;
    lastData_ = n;
    ++dataPages_;
    count = 0;
  }
  std::uint8_t* p = MutPage(lastData_);
  // The position handed back is the byte offset in the file: page 3 of 4096 bytes with offset 108
  // gives 12396. Record takes it apart again.
  std::uint32_t off = kPageHeader + count * recordLength_;
  std::memcpy(p + off, rec, recordLength_);
  Put16(p + kHdrCount, count + 1);
  *pos = lastData_ * pageSize_ + off;
  ++recordCount_;
  controlDirty_ = true;
  return kOk;
}

// Starts at a given segment, for a caller that already knows the earlier ones are equal. The first
// segment that differs decides.
int File::CompareKeyFrom(const Key& k, unsigned first, const std::uint8_t* a, const std::uint8_t* b) const {
  for (unsigned s = first; s < k.segmentCount; ++s)
    if (int c = CompareSegment(k.seg[s], a, b)) return c;
  return 0;
}

// Gathers the segments, which may lie anywhere in the record, into one packed key. A 4-byte
// segment at record offset 10 followed by a 2-byte one at offset 0 lands at key offsets 0 and 4.
// The output needs room for the whole key length.
void File::ExtractKey(const Key& k, const std::uint8_t* rec, std::uint8_t* out) const {
  for (unsigned s = 0; s < k.segmentCount; ++s)
    std::memcpy(out + k.seg[s].keyOffset, rec + k.seg[s].offset, k.seg[s].length);
}

// A key is null only if it has the attribute and all of its bytes, across all segments, are zero.
// An integer 0 in a single-segment key with the attribute is therefore null, and RecCheck expects
// no index entry for it.
bool File::IsNull(const Key& k, const std::uint8_t* keyBytes) const {
  return (k.attributes & RECKEEP_KEY_NULL) && AllZero(keyBytes, k.length);
}

}  // namespace reckeep
