// The exports of RECKEEP: the eleven operations of the report modules and
// the tools' extensions.
//
// Open files live in a table inside the library. Opens of the same OS file
// (same device and inode) share one File, so that every open sees the same
// pages; a writer open turns a shared read-only File into a writable one.
// The library is not thread-safe: the suite runs on one thread.
//
// POSITION BLOCK (142 bytes, little-endian):
//
//   OFFSET SIZE DESCRIPTION
//      0     4  magic "RKPB" (zero after RecClose or a failed RecOpen)
//      4     2  slot in the table of open files
//      6     2  zero
//      8     4  generation of that slot's open (a closed or reused slot differs)
//     12     1  cursor state: 0 none, 1 on a record, 2 before the first, 3 after the last
//     13     1  key number of the order the cursor follows
//     14     2  that key's length
//     16     4  hint: leaf page of the current entry
//     20     2  hint: slot in that leaf
//     22     2  zero
//     24     4  hint: the file's change count when the hint was taken
//     28     4  current record position (state 1)
//     32   100  current key bytes (state 1)
//    132    10  zero
//
// A block whose magic, slot or generation does not name an open file gives
// RECKEEP_NOT_OPEN; a block whose cursor part is damaged gives
// RECKEEP_NO_POSITION or a safe reseek, never a wild read.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "file.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "suite/winpath.h"
#include "tree.h"
#include "win16.h"

namespace reckeep {
namespace {

constexpr std::uint8_t kPbMagic[4] = {'R', 'K', 'P', 'B'};
enum State : std::uint8_t { kNone = 0, kOn = 1, kBeforeFirst = 2, kAfterLast = 3 };

struct Cursor {
  std::uint16_t slot = 0;
  std::uint32_t generation = 0;
  std::uint8_t state = kNone;
  std::uint8_t key = 0;
  std::uint16_t keyLength = 0;
  Loc hint;
  std::uint32_t changes = 0;
  std::uint32_t pos = 0;
  // The first keyLength bytes (at most RECKEEP_MAX_KEY_LENGTH) are the key;
  // nothing reads past them.
  std::uint8_t keyBytes[RECKEEP_MAX_KEY_LENGTH];
};

constexpr std::size_t kPbKey = 32;

// Writes the whole block: every byte that the layout does not give a value
// is zero.
void Store(const Cursor& c, PositionBlock* pb) {
  std::uint8_t* b = pb->bytes;
  std::memcpy(b, kPbMagic, 4);
  Put16(b + 4, c.slot);
  Put16(b + 6, 0);
  Put32(b + 8, c.generation);
  b[12] = c.state;
  b[13] = c.key;
  Put16(b + 14, c.keyLength);
  Put32(b + 16, c.hint.leaf);
  Put16(b + 20, c.hint.idx);
  Put16(b + 22, 0);
  Put32(b + 24, c.changes);
  Put32(b + 28, c.pos);
  std::size_t n = c.keyLength <= RECKEEP_MAX_KEY_LENGTH ? c.keyLength : 0;
  std::memcpy(b + kPbKey, c.keyBytes, n);
  std::memset(b + kPbKey + n, 0, sizeof pb->bytes - kPbKey - n);
}

void Load(const PositionBlock* pb, Cursor* c) {
  const std::uint8_t* b = pb->bytes;
  c->slot = Get16(b + 4);
  c->generation = Get32(b + 8);
  c->state = b[12];
  c->key = b[13];
  c->keyLength = Get16(b + 14);
  c->hint = Loc{Get32(b + 16), Get16(b + 20)};
  c->changes = Get32(b + 24);
  c->pos = Get32(b + 28);
  std::memcpy(c->keyBytes, b + kPbKey, c->keyLength <= RECKEEP_MAX_KEY_LENGTH ? c->keyLength : 0);
}

// Answers of exact lookups (GetEqual), kept for the same key bytes asked
// again: a report reads the same chart account, card or slip for line after
// line. An answer is a function of the file's bytes and the key bytes alone,
// so it holds while the file has not changed (its change count); the entry
// it names is still checked before it is used.
class EqualMemo {
 public:
  bool Find(const std::uint8_t* keyBytes, std::uint32_t length, std::uint32_t changes, Loc* loc,
            std::uint32_t* pos) const {
    const Slot& s = slots_[SlotOf(keyBytes, length)];
    if (!s.used || s.changes != changes || std::memcmp(s.key, keyBytes, length) != 0) return false;
    *loc = s.loc;
    *pos = s.pos;
    return true;
  }
  void Keep(const std::uint8_t* keyBytes, std::uint32_t length, std::uint32_t changes, const Loc& loc,
            std::uint32_t pos) {
    Slot& s = slots_[SlotOf(keyBytes, length)];
    s.used = true;
    s.changes = changes;
    s.loc = loc;
    s.pos = pos;
    std::memcpy(s.key, keyBytes, length);
  }

 private:
  static constexpr std::uint32_t kSlots = 256;
  struct Slot {
    bool used = false;
    std::uint32_t changes = 0;
    Loc loc;
    std::uint32_t pos = 0;
    std::uint8_t key[RECKEEP_MAX_KEY_LENGTH] = {};
  };
  static std::uint32_t SlotOf(const std::uint8_t* keyBytes, std::uint32_t length) {
    std::uint64_t h = length;
    for (std::uint32_t at = 0; at < length; at += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, keyBytes + at, std::min<std::uint32_t>(8, length - at));
      h = (h ^ w) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 29;
    }
    return std::uint32_t(h >> 32) % kSlots;
  }
  Slot slots_[kSlots];
};

struct Shared {
  std::unique_ptr<File> file;
  int handles = 0;
  int writers = 0;
  std::unique_ptr<EqualMemo> memo[RECKEEP_MAX_KEYS];  // made at a key's first GetEqual
};

struct Handle {
  Shared* shared = nullptr;
  std::uint32_t generation = 0;
  std::int16_t mode = 0;
};

struct Registry {
  std::vector<Handle> handles;
  std::vector<std::unique_ptr<Shared>> files;
  std::uint32_t nextGeneration = 1;
  ~Registry() {
    // Files still open for writing when the program ends keep their changes.
    for (auto& s : files)
      if (s && s->writers > 0) s->file->Flush();
  }
};

Registry& Reg() {
  static Registry r;
  return r;
}

// The open file named by a position block.
Rc Resolve(const PositionBlock* pb, Handle** h, Cursor* c) {
  if (!pb || std::memcmp(pb->bytes, kPbMagic, 4) != 0) return RECKEEP_NOT_OPEN;
  Load(pb, c);
  Registry& r = Reg();
  if (c->slot >= r.handles.size()) return RECKEEP_NOT_OPEN;
  Handle& hd = r.handles[c->slot];
  if (!hd.shared || hd.generation != c->generation) return RECKEEP_NOT_OPEN;
  *h = &hd;
  return kOk;
}

void Release(Registry& r, Handle& h) {
  Shared* s = h.shared;
  h.shared = nullptr;
  h.generation = 0;
  --s->handles;
  if (s->handles == 0) {
    for (auto& p : r.files)
      if (p.get() == s) {
        p.reset();
        break;
      }
  }
}

// Common checks of a keyed read.
Rc Prepare(PositionBlock* pb, void* record, std::int16_t length, Handle** h, Cursor* c) {
  if (Rc rc = Resolve(pb, h, c)) return rc;
  const File& f = *(*h)->shared->file;
  if (f.recordLength() > 0 && !record) return RECKEEP_BAD_ARGUMENT;
  if (length < 0 || std::uint32_t(length) < f.recordLength()) return RECKEEP_BUFFER_TOO_SMALL;
  return kOk;
}

// How many entries on in key order a delivered entry's records start loading.
constexpr std::uint32_t kAhead = 4;

// What a read is likely followed by: nothing near (an exact lookup, a step
// back), the entries after a point sought (the start of a range), or the
// next step forward.
enum class Then { Nothing, Range, Step };

// Makes the entry at loc current: copies its record and, when asked, its key.
Rc Deliver(File& f, std::uint32_t k, const Loc& loc, Cursor* c, PositionBlock* pb, void* record, void* keyOut,
           Then then) {
  const Key& key = f.key(k);
  const std::uint8_t* e = EntryAt(f, k, loc);
  std::uint32_t pos = Get32(e + key.length);
  // The record's lines load while its page header is checked.
  f.PrefetchRecord(pos);
  const std::uint8_t* rec;
  if (Rc rc = f.Record(pos, true, &rec)) {
    c->state = kNone;
    Store(*c, pb);
    return rc;
  }
  c->state = kOn;
  c->key = std::uint8_t(k);
  c->keyLength = key.length;
  c->hint = loc;
  c->changes = f.changes();
  c->pos = pos;
  std::memcpy(c->keyBytes, e, key.length);
  if (f.recordLength()) std::memcpy(record, rec, f.recordLength());
  if (keyOut) std::memcpy(keyOut, e, key.length);
  Store(*c, pb);
  // A read in key order is mostly followed by the next ones: the records of
  // the next kAhead entries (and the next leaf, where they run past this
  // one) load while the caller works on this one, so that their misses
  // overlap. A step within a leaf asks only for the farthest: the steps
  // before it asked for the nearer ones. An exact lookup asks for nothing:
  // what follows it is mostly a lookup elsewhere.
  if (then == Then::Nothing) return kOk;
  const std::uint8_t* leaf = f.Page(loc.leaf);
  const std::uint32_t count = Get16(leaf + kHdrCount);
  const bool step = then == Then::Step && loc.idx >= kAhead;
  for (std::uint32_t i = step ? loc.idx + kAhead : loc.idx + 1; i <= loc.idx + kAhead; ++i) {
    if (i >= count) {
      f.PrefetchPage(Get32(leaf + kHdrLink2));
      break;
    }
    f.PrefetchRecord(Get32(leaf + kPageHeader + i * key.leafEntry + key.length));
  }
  return kOk;
}

// Ends a read that found nothing or failed.
Rc Miss(Rc rc, bool found, State state, std::uint32_t k, Cursor* c, PositionBlock* pb, Rc notFound) {
  c->key = std::uint8_t(k);
  c->keyLength = 0;
  c->state = rc ? kNone : state;
  c->hint = Loc{};
  Store(*c, pb);
  (void)found;
  return rc ? rc : notFound;
}

enum class Seek { First, Equal, GreaterOrEqual, Greater };

Rc KeyedRead(PositionBlock* pb, void* record, std::int16_t length, void* keyBuf, std::int16_t keyNumber, Seek how) {
  Handle* h;
  Cursor c;
  if (Rc rc = Prepare(pb, record, length, &h, &c)) return rc;
  File& f = *h->shared->file;
  if (keyNumber < 0 || std::uint32_t(keyNumber) >= f.keyCount()) return RECKEEP_BAD_KEY_NUMBER;
  if (!keyBuf) return RECKEEP_BAD_ARGUMENT;
  std::uint32_t k = std::uint32_t(keyNumber);
  const Key& key = f.key(k);
  std::uint8_t wanted[RECKEEP_MAX_KEY_LENGTH];
  if (how != Seek::First) std::memcpy(wanted, keyBuf, key.length);
  Loc loc;
  bool found = false;
  Rc rc = kOk;
  EqualMemo* memo = nullptr;
  if (how == Seek::Equal) {
    std::unique_ptr<EqualMemo>& m = h->shared->memo[k];
    if (!m) m = std::make_unique<EqualMemo>();
    memo = m.get();
    std::uint32_t pos;
    if (memo->Find(wanted, key.length, f.changes(), &loc, &pos) && EntryHolds(f, k, loc, pos))
      return Deliver(f, k, loc, &c, pb, record, nullptr, Then::Nothing);
  }
  if (how == Seek::First) {
    rc = SeekFirst(f, k, &loc, &found);
  } else {
    const Point p{wanted, how == Seek::Greater ? kAfterAll : kBeforeAll};
    // A point near the record the block is on (the next account's lines
    // after the last one's, the same slip again for its next line, the
    // next id) is sought from its leaf; only a point beyond the leaf and
    // its right neighbour descends from the root.
    bool near = false;
    if (c.state == kOn && c.key == k && c.changes == f.changes())
      SeekAfterNear(f, k, p, c.hint.leaf, &loc, &found, &near);
    if (!near) rc = SeekAfter(f, k, p, &loc, &found);
  }
  if (!rc && found && how == Seek::Equal) {
    const std::uint8_t* e = EntryAt(f, k, loc);
    if (f.CompareKey(key, e, wanted) != 0)
      found = false;
    else
      memo->Keep(wanted, key.length, f.changes(), loc, Get32(e + key.length));
  }
  if (rc || !found) {
    if (how == Seek::Equal) return Miss(rc, found, kNone, k, &c, pb, RECKEEP_NOT_FOUND);
    return Miss(rc, found, kAfterLast, k, &c, pb, RECKEEP_END_OF_FILE);
  }
  if (how == Seek::Equal) return Deliver(f, k, loc, &c, pb, record, nullptr, Then::Nothing);
  return Deliver(f, k, loc, &c, pb, record, keyBuf, Then::Range);
}

Rc StepRead(PositionBlock* pb, void* record, std::int16_t length, void* keyBuf, bool forward) {
  Handle* h;
  Cursor c;
  if (Rc rc = Prepare(pb, record, length, &h, &c)) return rc;
  File& f = *h->shared->file;
  if (c.state == kNone || c.state > kAfterLast || c.key >= f.keyCount() ||
      (c.state == kOn && c.keyLength != f.key(c.key).length))
    return RECKEEP_NO_POSITION;
  std::uint32_t k = c.key;
  Loc loc;
  bool found = false;
  Rc rc = kOk;
  if (c.state == (forward ? kAfterLast : kBeforeFirst)) return RECKEEP_END_OF_FILE;
  if (c.state != kOn) {
    rc = forward ? SeekFirst(f, k, &loc, &found) : SeekLast(f, k, &loc, &found);
  } else if (const std::uint8_t* leaf; c.changes == f.changes() && HintHolds(f, k, c.hint, c.keyBytes, c.pos, &leaf)) {
    loc = c.hint;
    rc = forward ? StepNextOn(f, k, leaf, &loc, &found) : StepPrevOn(f, k, leaf, &loc, &found);
  } else {
    Point p{c.keyBytes, std::int64_t(c.pos)};
    rc = forward ? SeekAfter(f, k, p, &loc, &found) : SeekBefore(f, k, p, &loc, &found);
  }
  if (rc || !found) return Miss(rc, found, forward ? kAfterLast : kBeforeFirst, k, &c, pb, RECKEEP_END_OF_FILE);
  return Deliver(f, k, loc, &c, pb, record, keyBuf,
                 !forward ? Then::Nothing : c.state == kOn ? Then::Step : Then::Range);
}

Rc Open(const char* path, const char* owner, std::int16_t mode, const RecFileDef* expected, PositionBlock* pb) {
  if (!pb) return RECKEEP_BAD_ARGUMENT;
  std::memset(pb->bytes, 0, sizeof pb->bytes);
  if (!path) return RECKEEP_BAD_ARGUMENT;
  if (mode != RECKEEP_MODE_NORMAL && mode != RECKEEP_MODE_OWNER && mode != RECKEEP_MODE_READONLY)
    return RECKEEP_BAD_ARGUMENT;
  bool writable = mode != RECKEEP_MODE_READONLY;
  std::string host = suite::ResolveExisting(path);
  int fd;
  struct stat st;
  if (Rc rc = OpenRegular(host, writable, &fd, &st)) return rc;
  Registry& r = Reg();
  Shared* shared = nullptr;
  for (auto& s : r.files)
    if (s && s->file->dev() == st.st_dev && s->file->ino() == st.st_ino) shared = s.get();
  bool fresh = shared == nullptr;
  if (shared) {
    Rc rc = expected ? shared->file->CheckExpected(*expected) : kOk;
    if (!rc && !shared->file->OwnerMatches(owner)) rc = RECKEEP_WRONG_OWNER;
    if (rc) {
      ::close(fd);
      return rc;
    }
    if (writable && !shared->file->writable()) {
      if (Rc rc = shared->file->MakeWritable(fd)) return rc;
    } else {
      ::close(fd);
    }
  } else {
    std::unique_ptr<File> file;
    if (Rc rc = File::Open(fd, writable, host, expected, &file)) return rc;
    if (!file->OwnerMatches(owner)) return RECKEEP_WRONG_OWNER;
    auto s = std::make_unique<Shared>();
    s->file = std::move(file);
    shared = s.get();
    bool placed = false;
    for (auto& p : r.files)
      if (!p) {
        p = std::move(s);
        placed = true;
        break;
      }
    if (!placed) r.files.push_back(std::move(s));
  }
  std::size_t slot = 0;
  while (slot < r.handles.size() && r.handles[slot].shared) ++slot;
  if (slot > 0xFFFF) {
    if (fresh) {
      for (auto& p : r.files)
        if (p.get() == shared) p.reset();
    }
    return RECKEEP_IO_ERROR;
  }
  if (slot == r.handles.size()) r.handles.emplace_back();
  Handle& h = r.handles[slot];
  h.shared = shared;
  h.mode = mode;
  if (r.nextGeneration == 0) r.nextGeneration = 1;
  h.generation = r.nextGeneration++;
  ++shared->handles;
  if (writable) ++shared->writers;
  Cursor c;
  c.slot = std::uint16_t(slot);
  c.generation = h.generation;
  Store(c, pb);
  return kOk;
}

// The last RecOpen that failed (RecTakeOpenFailure).
struct OpenFailure {
  Rc status = kOk;
  std::string path;
};

OpenFailure& LastOpenFailure() {
  static OpenFailure f;
  return f;
}

void NoteOpenFailure(const char* path, Rc rc) noexcept {
  OpenFailure& f = LastOpenFailure();
  f.status = rc;
  try {
    f.path = path ? suite::ResolveExisting(path) : std::string();
  } catch (...) {
    f.path.clear();  // the status alone
  }
}

Rc Close(PositionBlock* pb) {
  Handle* h;
  Cursor c;
  if (Rc rc = Resolve(pb, &h, &c)) return rc;
  Rc rc = kOk;
  Shared* s = h->shared;
  if (h->mode != RECKEEP_MODE_READONLY && --s->writers == 0) rc = s->file->Flush();
  Release(Reg(), *h);
  std::memset(pb->bytes, 0, sizeof pb->bytes);
  return rc;
}

Rc Insert(PositionBlock* pb, void* record, std::int16_t length) {
  Handle* h;
  Cursor c;
  if (Rc rc = Resolve(pb, &h, &c)) return rc;
  if (h->mode == RECKEEP_MODE_READONLY) return RECKEEP_READ_ONLY;
  File& f = *h->shared->file;
  if (!record) return RECKEEP_BAD_ARGUMENT;
  if (f.recordLength() == 0) return RECKEEP_NO_RECORDS;
  if (length < 0 || std::uint32_t(length) < f.recordLength()) return RECKEEP_BUFFER_TOO_SMALL;

  std::vector<std::uint8_t> rec(static_cast<std::uint8_t*>(record),
                                static_cast<std::uint8_t*>(record) + f.recordLength());
  std::int32_t next = f.nextAuto();
  bool assigned = false;
  if (f.autoOffset() >= 0) {
    std::int32_t v = std::int32_t(Get32(rec.data() + f.autoOffset()));
    if (v == 0) {
      if (next <= 0 || next == INT32_MAX) return RECKEEP_FILE_FULL;  // the counter is used up
      assigned = true;
      v = next;
      Put32(rec.data() + f.autoOffset(), std::uint32_t(v));
      next = v + 1;
    } else if (v >= next) {
      next = v == INT32_MAX ? INT32_MAX : v + 1;
    }
  }
  std::uint8_t keys[RECKEEP_MAX_KEYS][RECKEEP_MAX_KEY_LENGTH];
  bool inKey[RECKEEP_MAX_KEYS] = {};
  std::uint32_t pagesNeeded = 1;
  for (std::uint32_t k = 0; k < f.keyCount(); ++k) {
    const Key& key = f.key(k);
    f.ExtractKey(key, rec.data(), keys[k]);
    if (f.IsNull(key, keys[k])) continue;
    inKey[k] = true;
    pagesNeeded += InsertPagesNeeded(f, k);
    if (key.attributes & RECKEEP_KEY_DUPLICATES) continue;
    // A number just taken from the counter is above every number in the file.
    if (assigned && key.segmentCount == 1 && key.seg[0].type == RECKEEP_SEG_AUTOINCREMENT) continue;
    bool equal = false;
    if (Rc rc = HasEqual(f, k, keys[k], &equal)) return rc;
    if (equal) return RECKEEP_DUPLICATE;
  }
  if (!f.FitsPages(pagesNeeded)) return RECKEEP_FILE_FULL;
  std::uint32_t pos;
  if (Rc rc = f.AppendRecord(rec.data(), &pos)) return rc;
  for (std::uint32_t k = 0; k < f.keyCount(); ++k)
    if (inKey[k])
      if (Rc rc = reckeep::Insert(f, k, keys[k], pos)) return rc;
  f.SetNextAuto(next);
  f.Changed();
  if (f.autoOffset() >= 0) std::memcpy(static_cast<std::uint8_t*>(record) + f.autoOffset(), rec.data() + f.autoOffset(), 4);
  return kOk;
}

}  // namespace
}  // namespace reckeep

using namespace reckeep;

// The exports. None lets an exception out: a failed allocation is an I/O error.
#define RK_GUARD(expr)            \
  try {                           \
    return (expr);                \
  } catch (...) {                 \
    return RECKEEP_IO_ERROR;      \
  }

// With RECKEEP_LOG naming a file, every RecOpen and RecOpenAs appends to it one line: its
// status, a tab and the host path it tried (what the benchmarks walk).
namespace {
void LogOpen(const char* path, std::int16_t rc) noexcept {
  const char* log = std::getenv("RECKEEP_LOG");
  if (!log || !*log || !path) return;
  try {
    std::string line = std::to_string(rc) + "\t" + suite::ResolveExisting(path) + "\n";
    int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;
    [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
  } catch (...) {
  }
}

// RecOpen and RecOpenAs: the open, with its line in the log.
std::int16_t LoggedOpen(const char* path, const char* owner, std::int16_t mode, const RecFileDef* expected,
                        PositionBlock* pb) noexcept {
  std::int16_t rc;
  try {
    rc = Open(path, owner, mode, expected, pb);
  } catch (...) {
    rc = RECKEEP_IO_ERROR;
  }
  if (rc) NoteOpenFailure(path, rc);
  LogOpen(path, rc);
  return rc;
}
}  // namespace

/* RecOpen (RECKEEP.5): opens a data file into the caller's position block.
 * mode -2 opens the OS file read-only and never writes it; modes 0 and 1
 * open it for reading and writing (the tools; mode 1 to give a new file its
 * owner). A file with an owner opens only when owner hashes to the stored
 * value; a null or other owner gives RECKEEP_WRONG_OWNER. A file without an
 * owner opens with any owner. A path that names no regular file (a FIFO, a
 * device, a directory) gives RECKEEP_NOT_A_DATA_FILE at once: the open does
 * not wait. On failure the block is left closed and the failure kept as the
 * last open failure (RecTakeOpenFailure). */
SUITE_EXPORT std::int16_t RecOpen(const char* path, const char* owner, std::int16_t mode, PositionBlock* pb) {
  return LoggedOpen(path, owner, mode, nullptr, pb);
}

/* RecClose (RECKEEP.6): closes the block; the last writer of a file writes
 * its changed pages. The block is closed even when that write fails. */
SUITE_EXPORT std::int16_t RecClose(PositionBlock* pb) { RK_GUARD(Close(pb)) }

/* RecGetEqual (RECKEEP.10): the first record (of equal duplicates) whose key
 * equals the whole KeyBuffer. The KeyBuffer is not written. Not found gives
 * RECKEEP_NOT_FOUND and leaves no current record. */
SUITE_EXPORT std::int16_t RecGetEqual(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                      std::int16_t keyNumber) {
  RK_GUARD(KeyedRead(pb, record, length, key, keyNumber, Seek::Equal))
}

/* RecGetNext (RECKEEP.13): the next record in the order of the key that
 * positioned the block, found from the block alone: the KeyBuffer's content
 * and the keyNumber argument are not read. The key is written back.
 * RECKEEP_END_OF_FILE past the last; RECKEEP_NO_POSITION when nothing
 * positioned the block. */
SUITE_EXPORT std::int16_t RecGetNext(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                     std::int16_t keyNumber) {
  (void)keyNumber;
  RK_GUARD(StepRead(pb, record, length, key, true))
}

/* RecGetPrevious (RECKEEP.14): the previous record in that order. */
SUITE_EXPORT std::int16_t RecGetPrevious(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                         std::int16_t keyNumber) {
  (void)keyNumber;
  RK_GUARD(StepRead(pb, record, length, key, false))
}

/* RecGetGreater (RECKEEP.15): the first record whose key is greater than the
 * KeyBuffer; every duplicate equal to it is skipped. */
SUITE_EXPORT std::int16_t RecGetGreater(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                        std::int16_t keyNumber) {
  RK_GUARD(KeyedRead(pb, record, length, key, keyNumber, Seek::Greater))
}

/* RecGetGreaterOrEqual (RECKEEP.16): the first record whose key is greater
 * than or equal to the KeyBuffer. Zero or empty trailing segments sort first
 * in their segment, so {account, 0/0/0, 0} finds an account's first line. */
SUITE_EXPORT std::int16_t RecGetGreaterOrEqual(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                               std::int16_t keyNumber) {
  RK_GUARD(KeyedRead(pb, record, length, key, keyNumber, Seek::GreaterOrEqual))
}

/* RecGetFirst (RECKEEP.19): the first record in key order; the KeyBuffer is
 * only written. An empty key gives RECKEEP_END_OF_FILE. */
SUITE_EXPORT std::int16_t RecGetFirst(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                      std::int16_t keyNumber) {
  RK_GUARD(KeyedRead(pb, record, length, key, keyNumber, Seek::First))
}

/* RecSetOwner (RECKEEP.26): gives a file opened in mode 0 or 1 its owner (a
 * fresh random salt and the salted SHA-256 of the text); an empty or null
 * owner removes it. Written at close. RECKEEP_READ_ONLY in mode -2. */
SUITE_EXPORT std::int16_t RecSetOwner(PositionBlock* pb, const char* owner) {
  try {
    Handle* h;
    Cursor c;
    if (Rc rc = Resolve(pb, &h, &c)) return rc;
    if (h->mode == RECKEEP_MODE_READONLY) return RECKEEP_READ_ONLY;
    return h->shared->file->SetOwner(owner);
  } catch (...) {
    return RECKEEP_IO_ERROR;
  }
}

/* RecGetDirect (RECKEEP.30): reads the record at a RecordPosition and makes
 * it current in the order of keyNumber; RecGetNext continues after it and
 * RecGetPrevious before it. The key is written back. A record left out of a
 * null key is current at the place its key would have. A key that does not
 * hold the record's own entry (a damaged index, whose entry for the record
 * carries other key bytes) gives RECKEEP_CORRUPT: a walk that comes back to
 * a record by its position must go on from the entry it came from, and an
 * entry elsewhere could send it round the same records for ever. */
SUITE_EXPORT std::int16_t RecGetDirect(PositionBlock* pb, RecordPosition position, void* record,
                                       std::int16_t length, void* key, std::int16_t keyNumber) {
  try {
    Handle* h;
    Cursor c;
    if (Rc rc = Prepare(pb, record, length, &h, &c)) return rc;
    File& f = *h->shared->file;
    if (keyNumber < 0 || std::uint32_t(keyNumber) >= f.keyCount()) return RECKEEP_BAD_KEY_NUMBER;
    if (!key) return RECKEEP_BAD_ARGUMENT;
    const std::uint8_t* rec;
    if (Rc rc = f.Record(position, false, &rec)) return rc;
    const Key& k = f.key(std::uint32_t(keyNumber));
    c.state = kOn;
    c.key = std::uint8_t(keyNumber);
    c.keyLength = k.length;
    c.hint = Loc{};
    c.changes = f.changes();
    c.pos = position;
    f.ExtractKey(k, rec, c.keyBytes);
    if (!f.IsNull(k, c.keyBytes)) {
      Loc loc;
      bool found = false;
      if (Rc rc = SeekAfter(f, std::uint32_t(keyNumber), Point{c.keyBytes, std::int64_t(position) - 1}, &loc, &found))
        return rc;
      const std::uint8_t* leaf;
      if (!found || !HintHolds(f, std::uint32_t(keyNumber), loc, c.keyBytes, position, &leaf))
        return RK_CORRUPT(f, found ? loc.leaf : position / f.pageSize());
      c.hint = loc;
    }
    std::memcpy(record, rec, f.recordLength());
    std::memcpy(key, c.keyBytes, k.length);
    Store(c, pb);
    return kOk;
  } catch (...) {
    return RECKEEP_IO_ERROR;
  }
}

/* RecGetPosition (RECKEEP.31): the current record's RecordPosition;
 * RECKEEP_NO_POSITION when there is no current record. */
SUITE_EXPORT std::int16_t RecGetPosition(PositionBlock* pb, RecordPosition* out) {
  Handle* h;
  Cursor c;
  if (Rc rc = Resolve(pb, &h, &c)) return rc;
  if (!out) return RECKEEP_BAD_ARGUMENT;
  if (c.state != kOn) return RECKEEP_NO_POSITION;
  *out = c.pos;
  return kOk;
}

/* RecTakeOpenFailure (RECKEEP.113): see reckeep_tools.h. */
SUITE_EXPORT std::int16_t RecTakeOpenFailure(char* path, std::int16_t size) {
  OpenFailure& f = LastOpenFailure();
  if (path && size > 0) {
    std::size_t n = std::min(f.path.size(), std::size_t(size - 1));
    std::memcpy(path, f.path.data(), n);
    path[n] = 0;
  }
  Rc rc = f.status;
  f.status = kOk;
  f.path.clear();
  return rc;
}

/* RecCreate (RECKEEP.100): see reckeep_tools.h. */
SUITE_EXPORT std::int16_t RecCreate(const char* path, const RecFileDef* definition) {
  try {
    if (!path || !definition) return RECKEEP_BAD_ARGUMENT;
    std::unique_ptr<File> blank;
    if (Rc rc = File::CreateBlank(*definition, &blank)) return rc;
    struct stat st;
    if (::stat(suite::ResolveExisting(path).c_str(), &st) == 0) return RECKEEP_FILE_EXISTS;
    std::string host = suite::HostPath(path);
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) return RECKEEP_FILE_EXISTS;
      return (errno == ENOENT || errno == ENOTDIR) ? RECKEEP_FILE_NOT_FOUND : RECKEEP_IO_ERROR;
    }
    Rc rc = blank->WriteAll(fd);
    if (::close(fd) != 0 && rc == kOk) rc = RECKEEP_IO_ERROR;
    if (rc) ::unlink(host.c_str());  // only what this call created
    return rc;
  } catch (...) {
    return RECKEEP_IO_ERROR;
  }
}

/* RecInsert (RECKEEP.101): see reckeep_tools.h. */
SUITE_EXPORT std::int16_t RecInsert(PositionBlock* pb, void* record, std::int16_t length) {
  RK_GUARD(Insert(pb, record, length))
}

/* RecGetDefinition (RECKEEP.103). */
SUITE_EXPORT std::int16_t RecGetDefinition(PositionBlock* pb, RecFileDef* out) {
  Handle* h;
  Cursor c;
  if (Rc rc = Resolve(pb, &h, &c)) return rc;
  if (!out) return RECKEEP_BAD_ARGUMENT;
  h->shared->file->Definition(out);
  return kOk;
}

/* RecGetStat (RECKEEP.104). */
SUITE_EXPORT std::int16_t RecGetStat(PositionBlock* pb, RecFileStat* out) {
  Handle* h;
  Cursor c;
  if (Rc rc = Resolve(pb, &h, &c)) return rc;
  if (!out) return RECKEEP_BAD_ARGUMENT;
  const File& f = *h->shared->file;
  std::memset(out, 0, sizeof *out);
  out->recordCount = f.recordCount();
  out->nextAutoIncrement = f.nextAuto();
  out->pageCount = f.pageCount();
  out->hasOwner = f.hasOwner() ? 1 : 0;
  for (std::uint32_t k = 0; k < f.keyCount(); ++k) out->entryCount[k] = f.key(k).entries;
  return kOk;
}

/* RecOpenAs (RECKEEP.110): see reckeep_tools.h. */
SUITE_EXPORT std::int16_t RecOpenAs(const char* path, const char* owner, std::int16_t mode,
                                    const RecFileDef* expected, PositionBlock* pb) {
  if (!expected) {
    if (pb) std::memset(pb->bytes, 0, sizeof pb->bytes);
    return RECKEEP_BAD_ARGUMENT;
  }
  return LoggedOpen(path, owner, mode, expected, pb);
}

/* RecFirstHardError (RECKEEP.111): see reckeep_tools.h. */
SUITE_EXPORT std::int16_t RecFirstHardError(RecHardError* out) {
  const HardError& e = FirstHardError();
  if (!out) return RECKEEP_BAD_ARGUMENT;
  // The host asks after every call into a module: the answer "none" stays
  // cheap (an empty record, not the whole path buffer cleared).
  if (!e.kept) {
    out->status = 0;
    out->page = 0;
    out->path[0] = 0;
    return RECKEEP_NOT_FOUND;
  }
  std::memset(out, 0, sizeof *out);
  out->status = e.status;
  out->page = e.page;
  std::size_t n = std::min(e.path.size(), sizeof out->path - 1);
  std::memcpy(out->path, e.path.data(), n);
  return kOk;
}

/* RecClearHardError (RECKEEP.112). */
SUITE_EXPORT std::int16_t RecClearHardError() {
  FirstHardError() = HardError{};
  return kOk;
}

WIN_EXPORT_TABLE(
    WIN_EXPORT(RECKEEP_ORD_OPEN, RecOpen),
    WIN_EXPORT(RECKEEP_ORD_CLOSE, RecClose),
    WIN_EXPORT(RECKEEP_ORD_GETEQUAL, RecGetEqual),
    WIN_EXPORT(RECKEEP_ORD_GETNEXT, RecGetNext),
    WIN_EXPORT(RECKEEP_ORD_GETPREVIOUS, RecGetPrevious),
    WIN_EXPORT(RECKEEP_ORD_GETGREATER, RecGetGreater),
    WIN_EXPORT(RECKEEP_ORD_GETGREATEROREQUAL, RecGetGreaterOrEqual),
    WIN_EXPORT(RECKEEP_ORD_GETFIRST, RecGetFirst),
    WIN_EXPORT(RECKEEP_ORD_SETOWNER, RecSetOwner),
    WIN_EXPORT(RECKEEP_ORD_GETDIRECT, RecGetDirect),
    WIN_EXPORT(RECKEEP_ORD_GETPOSITION, RecGetPosition),
    WIN_EXPORT(RECKEEP_ORD_CREATE, RecCreate),
    WIN_EXPORT(RECKEEP_ORD_INSERT, RecInsert),
    WIN_EXPORT(RECKEEP_ORD_CHECK, RecCheck),
    WIN_EXPORT(RECKEEP_ORD_GETDEFINITION, RecGetDefinition),
    WIN_EXPORT(RECKEEP_ORD_GETSTAT, RecGetStat),
    WIN_EXPORT(RECKEEP_ORD_OPENAS, RecOpenAs),
    WIN_EXPORT(RECKEEP_ORD_FIRSTHARDERROR, RecFirstHardError),
    WIN_EXPORT(RECKEEP_ORD_CLEARHARDERROR, RecClearHardError),
    WIN_EXPORT(RECKEEP_ORD_TAKEOPENFAILURE, RecTakeOpenFailure));
