// RecCheck: verifies the invariants of format.h over a whole file.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "file.h"
#include "reckeep_tools.h"
#include "suite/collate.h"
#include "suite/winpath.h"

namespace reckeep {
namespace {

// The problem that reaches this count is reported with the closing notice instead of its own text,
// so at most 199 findings arrive with their details.
constexpr int kMaxReports = 200;
// kFree is zero, so the value-initialised role vector starts with no page reached.
enum Role : std::uint8_t { kFree = 0, kControl = 1, kCollate = 2, kIndex = 3, kData = 4 };

// One pass over one open file. The role vector records what each page was reached as, and that is
// how both doubly linked and orphaned pages come to light.
class Checker {
 public:
  Checker(const File& f, RecCheckReport report, void* ctx) : f_(f), report_(report), ctx_(ctx), role_(f.pageCount()) {}

  int problems() const { return problems_; }

  // The order matters. The collating page and the index trees claim their pages first, because
  // CheckData looks only at pages still marked kFree, and the last loop treats whatever remains as
  // orphaned. CheckData also needs the positions that CheckKey gathers.
  void Run() {
    role_[0] = kControl;
    CheckCollate();
    for (std::uint32_t k = 0; k < f_.keyCount(); ++k) CheckKey(k);
    CheckData();
    for (std::uint32_t n = 1; n < f_.pageCount(); ++n)
      if (role_[n] == kFree) Problem("page %u belongs to no key and holds no records", n);
  }

 private:
  // Counting goes on after the reports stop and also works without a callback, so problems() still
  // decides the result of the check.
  __attribute__((format(printf, 2, 3))) void Problem(const char* fmt, ...) {
    ++problems_;
    if (problems_ > kMaxReports || !report_) return;
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    report_(ctx_, problems_ == kMaxReports ? "too many problems; the rest are not reported" : text);
  }

  // Gives a page its one role. Refusing a page that already has a role also ends the recursion in
  // Walk when damaged child links form a loop.
  bool Claim(std::uint32_t n, Role r) {
    if (n == 0 || n >= f_.pageCount()) {
      Problem("link to page %u, outside the file", n);
      return false;
    }
    if (role_[n] != kFree) {
      Problem("page %u is reached twice", n);
      return false;
    }
    role_[n] = r;
    return true;
  }

  // A file without a collating page has nothing to compare here. The definition check at open
  // allows one nonzero sequence per file, so it does not matter which segment supplies it.
  void CheckCollate() {
    std::uint32_t n = f_.collatePage();
    if (n == 0) return;
    if (!Claim(n, kCollate)) return;
    // The reader has already checked the page type; the table should be the
    // one the file's sequence names.
    const std::uint8_t* p = f_.Page(n);
    std::uint8_t collation = 0;
    for (std::uint32_t k = 0; k < f_.keyCount(); ++k)
      for (unsigned s = 0; s < f_.key(k).segmentCount; ++s)
        if (f_.key(k).seg[s].collation) collation = f_.key(k).seg[s].collation;
    const suite::CollationTable* t = suite::TableFor(suite::Collation(collation));
    if (t && std::memcmp(p + kPageHeader, *t, 256) != 0)
      Problem("collating page %u differs from the table of sequence %u", n, collation);
  }

  // Limits a subtree inherits from the separators around it. Entries must not sort before lo, must
  // sort before hi, and null leaves that side open.
  struct Bound {
    const std::uint8_t* lo;  // entry (key bytes + position) or null
    const std::uint8_t* hi;
  };

  // Checks one key in two stages: Walk proves the tree's shape and order and lists its leaves from
  // left to right, then the leaves are compared with the sibling links and with the records.
  void CheckKey(std::uint32_t k) {
    const Key& key = f_.key(k);
    std::vector<std::uint32_t> leaves;
    std::uint64_t entries = 0;
    Walk(k, key.root, key.height, Bound{nullptr, nullptr}, &leaves, &entries);
    if (entries != key.entries)
      Problem("key %u: %llu entries in the tree, %u in the control record", k, (unsigned long long)entries,
              key.entries);
    // The sibling chain runs through the leaves in tree order.
    for (std::size_t i = 0; i < leaves.size(); ++i) {
      const std::uint8_t* p = f_.Page(leaves[i]);
      // Zero marks either end of the chain. For leaves 5, 9, 7 in tree order, leaf 9 must link to
      // 5 and 7, leaf 5 has left link 0 and leaf 7 has right link 0.
      std::uint32_t prev = i ? leaves[i - 1] : 0, next = i + 1 < leaves.size() ? leaves[i + 1] : 0;
      if (Get32(p + kHdrLink1) != prev) Problem("key %u: leaf %u: left link %u, expected %u", k, leaves[i], Get32(p + kHdrLink1), prev);
      if (Get32(p + kHdrLink2) != next) Problem("key %u: leaf %u: right link %u, expected %u", k, leaves[i], Get32(p + kHdrLink2), next);
    }
    // Entries and records: every entry names a record with that key, no
    // record twice, no null key, no equal keys in a unique key.
    std::vector<std::uint32_t> positions;
    // The stored count may be damaged: reserve no more than the leaves hold.
    positions.reserve(std::min<std::uint64_t>(key.entries, entries));
    const std::uint8_t* prevEntry = nullptr;
    for (std::uint32_t leaf : leaves) {
      const std::uint8_t* p = f_.Page(leaf);
      std::uint32_t count = Get16(p + kHdrCount);
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = p + kPageHeader + i * key.leafEntry;
        // A leaf entry is the key bytes followed by the four-byte position of the record.
        std::uint32_t pos = Get32(e + key.length);
        positions.push_back(pos);
        const std::uint8_t* rec;
        if (f_.Record(pos, true, &rec) != kOk) {
          Problem("key %u: leaf %u slot %u: position %u names no record", k, leaf, i, pos);
        } else {
          // The key is rebuilt from the record and compared byte for byte, so a difference that
          // the collating order would call equal is still reported.
          std::uint8_t kb[RECKEEP_MAX_KEY_LENGTH];
          f_.ExtractKey(key, rec, kb);
          if (std::memcmp(kb, e, key.length) != 0)
            Problem("key %u: leaf %u slot %u: entry differs from the key of record %u", k, leaf, i, pos);
        }
        if (f_.IsNull(key, e)) Problem("key %u: leaf %u slot %u: a null key is in the index", k, leaf, i);
        // The previous entry is carried over from leaf to leaf, so a repeat that straddles two
        // leaves is found too.
        if (prevEntry && !(key.attributes & RECKEEP_KEY_DUPLICATES) && f_.CompareKey(key, prevEntry, e) == 0)
          Problem("key %u: leaf %u slot %u: a unique key repeats", k, leaf, i);
        prevEntry = e;
      }
    }
    // Entries come in key order, not position order; sorting puts two entries for the same record
    // side by side.
    std::sort(positions.begin(), positions.end());
    for (std::size_t i = 1; i < positions.size(); ++i)
      if (positions[i] == positions[i - 1]) Problem("key %u: record %u is in the key twice", k, positions[i]);
    // Pushed once per key even if the walk broke off early, so the index into this vector stays
    // the key number.
    keyPositions_.push_back(std::move(positions));
  }

  // Descends from page n, which must lie at the given level, and appends the leaves it meets from
  // left to right. A page that fails its claim or its header check is left out with everything
  // below it, so the entry total then falls short as well.
  void Walk(std::uint32_t k, std::uint32_t n, int level, Bound b, std::vector<std::uint32_t>* leaves,
            std::uint64_t* entries) {
    const Key& key = f_.key(k);
    if (!Claim(n, kIndex)) return;
    const std::uint8_t* p;
    if (f_.IndexPage(n, k, level, &p) != kOk) {
      Problem("key %u: page %u is not an index page of level %d of this key", k, n, level);
      return;
    }
    std::uint32_t count = Get16(p + kHdrCount);
    std::uint32_t size = level == 0 ? key.leafEntry : key.interiorEntry;
    const std::uint8_t* prev = b.lo;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = p + kPageHeader + i * size;
      Point pt{e, std::int64_t(Get32(e + key.length))};
      // A positive result means the previous entry sorts after this one. Equality is accepted just
      // once, between the lower bound and slot 0; two equal neighbours within a page are an error,
      // since the position is part of the order.
      if (prev) {
        int c = f_.CompareEntry(key, prev, pt);
        // The first entry of a subtree equals its separator.
        if (c > 0 || (c == 0 && !(i == 0 && prev == b.lo)))
          Problem("key %u: page %u slot %u: out of order", k, n, i);
      }
      if (b.hi && f_.CompareEntry(key, b.hi, pt) <= 0) Problem("key %u: page %u slot %u: beyond its parent's bound", k, n, i);
      prev = e;
    }
    if (level == 0) {
      // The one leaf that may be empty is the root of a key whose control record counts no
      // entries, which is how CreateBlank leaves a new key.
      if (count == 0 && !(n == key.root && key.entries == 0)) Problem("key %u: leaf %u is empty", k, n);
      leaves->push_back(n);
      *entries += count;
      return;
    }
    if (count == 0) Problem("key %u: interior page %u has no separator", k, n);
    for (std::uint32_t i = 0; i <= count; ++i) {
      // A page with count separators has count + 1 children: the leftmost is in the header link,
      // the others follow the key and position of their separator. With two separators, child 1
      // comes from entry 0 and is bounded by entries 0 and 1.
      std::uint32_t child = i == 0 ? Get32(p + kHdrLink1) : Get32(p + kPageHeader + (i - 1) * size + key.length + 4);
      Bound cb{i == 0 ? b.lo : p + kPageHeader + (i - 1) * size, i == count ? b.hi : p + kPageHeader + i * size};
      Walk(k, child, level - 1, cb, leaves, entries);
    }
  }

  // Recounts pages, records and keys from the data pages alone and compares the totals with the
  // control record and with the index entries found earlier.
  void CheckData() {
    std::uint32_t dataPages = 0, records = 0, highest = 0;
    std::vector<std::uint32_t> notFull;
    // This start value lies below every 32-bit number and so means that no record was seen.
    std::int64_t maxAuto = INT64_MIN;
    std::vector<std::uint64_t> inKey(f_.keyCount(), 0);
    for (std::uint32_t n = 1; n < f_.pageCount(); ++n) {
      if (role_[n] != kFree) continue;
      const std::uint8_t* p = f_.Page(n);
      if (p[kHdrType] != kPageData) continue;
      role_[n] = kData;
      ++dataPages;
      highest = n;
      std::uint32_t count = Get16(p + kHdrCount);
      // Such a count would lead the record loop past the end of the page, so the page's records
      // are neither read nor added to the total.
      if (count > f_.recordsPerPage()) {
        Problem("data page %u holds %u records, more than %u", n, count, f_.recordsPerPage());
        continue;
      }
      if (count < f_.recordsPerPage()) notFull.push_back(n);
      records += count;
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* rec = p + kPageHeader + i * f_.recordLength();
        if (f_.autoOffset() >= 0) maxAuto = std::max<std::int64_t>(maxAuto, std::int32_t(Get32(rec + f_.autoOffset())));
        for (std::uint32_t k = 0; k < f_.keyCount(); ++k) {
          std::uint8_t kb[RECKEEP_MAX_KEY_LENGTH];
          f_.ExtractKey(f_.key(k), rec, kb);
          if (!f_.IsNull(f_.key(k), kb)) ++inKey[k];
        }
      }
    }
    if (dataPages != f_.dataPages()) Problem("%u data pages, %u in the control record", dataPages, f_.dataPages());
    if (records != f_.recordCount()) Problem("%u records, %u in the control record", records, f_.recordCount());
    if (highest != f_.lastDataPage()) Problem("last data page is %u, the control record says %u", highest, f_.lastDataPage());
    // Records are appended to the last data page until it is full, so no earlier page may have a
    // free slot.
    for (std::uint32_t n : notFull)
      if (n != f_.lastDataPage()) Problem("data page %u is not full but is not the last", n);
    // A counter already at INT32_MAX cannot go above the highest value in use, so it is exempt.
    if (f_.autoOffset() >= 0 && maxAuto != INT64_MIN && maxAuto >= f_.nextAuto() && f_.nextAuto() != INT32_MAX)
      Problem("next autoincrement value %d is not above %lld", f_.nextAuto(), (long long)maxAuto);
    // The entries were already shown to name matching records without repeats. An equal count
    // therefore shows that no record is missing from the key.
    for (std::uint32_t k = 0; k < f_.keyCount() && k < keyPositions_.size(); ++k)
      if (inKey[k] != keyPositions_[k].size())
        Problem("key %u: %llu records belong in the key, it holds %zu", k, (unsigned long long)inKey[k],
                keyPositions_[k].size());
  }

  const File& f_;
  RecCheckReport report_;
  void* ctx_;
  std::vector<std::uint8_t> role_;
  std::vector<std::vector<std::uint32_t>> keyPositions_;
  int problems_ = 0;
};

}  // namespace
}  // namespace reckeep

using namespace reckeep;

/* RecCheck (RECKEEP.102): see reckeep_tools.h. */
SUITE_EXPORT std::int16_t RecCheck(const char* path, const char* owner, RecCheckReport report, void* context) {
  // Exceptions, such as a failed allocation, become a return code here and do not cross the
  // exported interface.
  try {
    if (!path) return RECKEEP_BAD_ARGUMENT;
    std::string host = suite::ResolveExisting(path);
    int fd;
    struct stat st;
    if (Rc rc = OpenRegular(host, false, &fd, &st)) return rc;
    std::unique_ptr<File> f;
    // Passing no expected definition lets a file with a differing collating table open, so that
    // the checker can report it. The File object owns the descriptor from here on and closes it on
    // failure too.
    if (Rc rc = File::Open(fd, false, host, nullptr, &f)) return rc;
    if (!f->OwnerMatches(owner)) return RECKEEP_WRONG_OWNER;
    Checker c(*f, report, context);
    c.Run();
    return c.problems() ? RECKEEP_CORRUPT : kOk;
  } catch (...) {
    return RECKEEP_IO_ERROR;
  }
}
