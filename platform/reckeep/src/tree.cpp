#include "tree.h"

#include <cstring>
#include <vector>

namespace reckeep {
namespace {

// Which child Descend takes. Upper goes right of a separator equal to the point, Lower goes left
// of it; Leftmost and Rightmost ignore the point, which may then be null.
enum class Mode { Upper, Lower, Leftmost, Rightmost };

inline std::uint32_t Count(const std::uint8_t* page) { return Get16(page + kHdrCount); }
inline const std::uint8_t* Leaf(const Key& key, const std::uint8_t* page, std::uint32_t i) {
  return page + kPageHeader + i * key.leafEntry;
}
// An interior entry is a leaf entry (key bytes, position) followed by the child, so CompareEntry
// works on both kinds and a separator can be copied straight from a leaf.
inline const std::uint8_t* Sep(const Key& key, const std::uint8_t* page, std::uint32_t i) {
  return page + kPageHeader + i * key.interiorEntry;
}
// The point borrows the key bytes inside the page and copies nothing.
inline Point EntryPoint(const Key& key, const std::uint8_t* e) { return Point{e, std::int64_t(Get32(e + key.length))}; }

// Bound for a key whose first segment compares as C.
template <Cmp C>
std::uint32_t BoundAs(const File& f, const Key& key, const std::uint8_t* first, std::uint32_t count,
                      std::uint32_t size, const Point& p, bool upper) {
  const Segment& lead = key.seg[0];
  const bool more = key.segmentCount > 1;
  std::uint32_t lo = 0, hi = count;
  while (lo < hi) {
    std::uint32_t mid = (lo + hi) / 2;
    const std::uint8_t* e = first + mid * size;
    int c = f.CompareAs<C>(lead, e, p.key);
    if (c == 0 && more) c = f.CompareKeyFrom(key, 1, e, p.key);
    if (c == 0) {
      std::int64_t pos = Get32(e + key.length);
      c = pos < p.pos ? -1 : (pos > p.pos ? 1 : 0);
    }
    if (upper ? c <= 0 : c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Number of entries of a sorted run that lie below p (Lower) or at or below p (Upper).
std::uint32_t Bound(const File& f, const Key& key, const std::uint8_t* first, std::uint32_t count,
                    std::uint32_t size, const Point& p, bool upper) {
  switch (key.seg[0].cmp) {
    case Cmp::U16: return BoundAs<Cmp::U16>(f, key, first, count, size, p, upper);
    case Cmp::U32: return BoundAs<Cmp::U32>(f, key, first, count, size, p, upper);
    case Cmp::I16: return BoundAs<Cmp::I16>(f, key, first, count, size, p, upper);
    case Cmp::I32: return BoundAs<Cmp::I32>(f, key, first, count, size, p, upper);
    case Cmp::Date: return BoundAs<Cmp::Date>(f, key, first, count, size, p, upper);
    case Cmp::ZCollate: return BoundAs<Cmp::ZCollate>(f, key, first, count, size, p, upper);
    case Cmp::ZBytes: return BoundAs<Cmp::ZBytes>(f, key, first, count, size, p, upper);
  }
  return 0;
}

// Walks from the root to a leaf.
Rc Descend(const File& f, std::uint32_t k, const Point* p, Mode mode, std::uint32_t* leaf, const std::uint8_t** page) {
  const Key& key = f.key(k);
  std::uint32_t pg = key.root;
  int level = key.height;
  for (;;) {
    const std::uint8_t* pp;
    // The search probes lines all over the page: they load together (but
    // the root, which every descent reads, is mostly loaded already).
    if (level != key.height) f.PrefetchPage(pg);
    if (Rc rc = f.IndexPage(pg, k, level, &pp)) return rc;
    if (!f.InOrder(pg, k, pp)) return RK_CORRUPT(f, pg);
    if (level == 0) {
      // The outermost leaves have no neighbour beyond them.
      if (mode == Mode::Leftmost && Get32(pp + kHdrLink1) != 0) return RK_CORRUPT(f, pg);
      if (mode == Mode::Rightmost && Get32(pp + kHdrLink2) != 0) return RK_CORRUPT(f, pg);
      *leaf = pg;
      *page = pp;
      return kOk;
    }
    std::uint32_t count = Count(pp), j;
    switch (mode) {
      case Mode::Leftmost: j = 0; break;
      case Mode::Rightmost: j = count; break;
      default: j = Bound(f, key, pp + kPageHeader, count, key.interiorEntry, *p, mode == Mode::Upper); break;
    }
    pg = j == 0 ? Get32(pp + kHdrLink1) : Get32(Sep(key, pp, j - 1) + key.length + 4);
    --level;
  }
}

// The right neighbour of a leaf, checked against it.
Rc NextLeaf(const File& f, std::uint32_t k, std::uint32_t leaf, const std::uint8_t* page, std::uint32_t* next,
            const std::uint8_t** nextPage) {
  const Key& key = f.key(k);
  std::uint32_t n = Get32(page + kHdrLink2);
  *next = n;
  if (n == 0) return kOk;
  if (n == leaf) return RK_CORRUPT(f, leaf);
  const std::uint8_t* np;
  if (Rc rc = f.IndexPage(n, k, 0, &np)) return rc;
  std::uint32_t count = Count(page), ncount = Count(np);
  if (count == 0) return RK_CORRUPT(f, leaf);
  if (ncount == 0 || Get32(np + kHdrLink1) != leaf) return RK_CORRUPT(f, n);
  const std::uint8_t* last = Leaf(key, page, count - 1);
  if (f.CompareEntry(key, Leaf(key, np, 0), EntryPoint(key, last)) <= 0) return RK_CORRUPT(f, n);
  *nextPage = np;
  return kOk;
}

Rc PrevLeaf(const File& f, std::uint32_t k, std::uint32_t leaf, const std::uint8_t* page, std::uint32_t* prev,
            const std::uint8_t** prevPage) {
  const Key& key = f.key(k);
  std::uint32_t n = Get32(page + kHdrLink1);
  *prev = n;
  if (n == 0) return kOk;
  if (n == leaf) return RK_CORRUPT(f, leaf);
  const std::uint8_t* pp;
  if (Rc rc = f.IndexPage(n, k, 0, &pp)) return rc;
  std::uint32_t count = Count(page), pcount = Count(pp);
  if (count == 0) return RK_CORRUPT(f, leaf);
  if (pcount == 0 || Get32(pp + kHdrLink2) != leaf) return RK_CORRUPT(f, n);
  const std::uint8_t* first = Leaf(key, page, 0);
  if (f.CompareEntry(key, Leaf(key, pp, pcount - 1), EntryPoint(key, first)) >= 0) return RK_CORRUPT(f, n);
  *prevPage = pp;
  return kOk;
}

// First entry of the leaf or, when it is empty past idx, of the next leaf.
Rc FirstFrom(const File& f, std::uint32_t k, std::uint32_t leaf, const std::uint8_t* page, std::uint32_t idx,
             Loc* loc, bool* found) {
  if (idx < Count(page)) {
    *loc = Loc{leaf, idx};
    *found = true;
    return kOk;
  }
  std::uint32_t next;
  const std::uint8_t* np = nullptr;
  if (Count(page) == 0 && Get32(page + kHdrLink2) != 0) return RK_CORRUPT(f, leaf);
  if (Count(page) == 0) {
    *found = false;
    return kOk;
  }
  // The leaf has entries but idx is past them, so the answer can only be slot 0 of the right
  // neighbour, which NextLeaf has shown to be non-empty.
  if (Rc rc = NextLeaf(f, k, leaf, page, &next, &np)) return rc;
  *found = next != 0;
  if (next) *loc = Loc{next, 0};
  return kOk;
}

// Last entry before slot idx of the leaf or, when there is none, of the previous leaf.
Rc LastBefore(const File& f, std::uint32_t k, std::uint32_t leaf, const std::uint8_t* page, std::uint32_t idx,
              Loc* loc, bool* found) {
  if (idx > 0) {
    *loc = Loc{leaf, idx - 1};
    *found = true;
    return kOk;
  }
  if (Count(page) == 0) {
    if (Get32(page + kHdrLink1) != 0) return RK_CORRUPT(f, leaf);
    *found = false;
    return kOk;
  }
  std::uint32_t prev;
  const std::uint8_t* pp = nullptr;
  if (Rc rc = PrevLeaf(f, k, leaf, page, &prev, &pp)) return rc;
  *found = prev != 0;
  // PrevLeaf has refused an empty page, so the subtraction cannot wrap.
  if (prev) *loc = Loc{prev, Count(pp) - 1};
  return kOk;
}

// Tests a leaf number that may be stale without reporting corruption: a page that no longer fits
// is simply no use as a hint. The count limit keeps later slot arithmetic inside the page.
bool QuietLeaf(const File& f, std::uint32_t n, std::uint32_t k, const std::uint8_t** out) {
  if (n == 0 || n >= f.pageCount()) return false;
  const std::uint8_t* p = f.Page(n);
  if (p[kHdrType] != kPageLeaf || p[kHdrLevel] != 0 || Get16(p + kHdrKey) != k || Count(p) > f.key(k).leafCap)
    return false;
  *out = p;
  return true;
}

// Leaves the entry count and both links alone; they are zero in a newly allocated page until the
// caller sets them.
void WriteHeader(std::uint8_t* p, PageType type, unsigned level, std::uint32_t k) {
  p[kHdrType] = type;
  p[kHdrLevel] = std::uint8_t(level);
  Put16(p + kHdrKey, k);
}

}  // namespace

Rc SeekFirst(const File& f, std::uint32_t k, Loc* loc, bool* found) {
  std::uint32_t leaf;
  const std::uint8_t* page;
  if (Rc rc = Descend(f, k, nullptr, Mode::Leftmost, &leaf, &page)) return rc;
  return FirstFrom(f, k, leaf, page, 0, loc, found);
}

Rc SeekLast(const File& f, std::uint32_t k, Loc* loc, bool* found) {
  std::uint32_t leaf;
  const std::uint8_t* page;
  if (Rc rc = Descend(f, k, nullptr, Mode::Rightmost, &leaf, &page)) return rc;
  // Passing the count as the slot makes LastBefore take the last entry; in an empty key it is 0
  // and nothing is found.
  return LastBefore(f, k, leaf, page, Count(page), loc, found);
}

// A seek answers as it would over the sound file, or finds the damage. Every
// page it searches is in order (Descend). The leaf a descent reaches
// through a separator begins with that separator, so only the first leaf
// can place the point before its first entry. An answer in the next leaf
// (after) lies above the point and starts an ordered leaf; an answer before
// the point at the end of a leaf is checked against the next leaf's start.
Rc SeekAfter(const File& f, std::uint32_t k, const Point& p, Loc* loc, bool* found) {
  std::uint32_t leaf;
  const std::uint8_t* page;
  if (Rc rc = Descend(f, k, &p, Mode::Upper, &leaf, &page)) return rc;
  const Key& key = f.key(k);
  std::uint32_t idx = Bound(f, key, page + kPageHeader, Count(page), key.leafEntry, p, true);
  if (idx == 0 && Get32(page + kHdrLink1) != 0) return RK_CORRUPT(f, leaf);
  if (Rc rc = FirstFrom(f, k, leaf, page, idx, loc, found)) return rc;
  if (*found && loc->leaf != leaf &&
      (!f.InOrder(loc->leaf, k, f.Page(loc->leaf)) || f.CompareEntry(key, EntryAt(f, k, *loc), p) <= 0))
    return RK_CORRUPT(f, loc->leaf);
  return kOk;
}

Rc SeekBefore(const File& f, std::uint32_t k, const Point& p, Loc* loc, bool* found) {
  std::uint32_t leaf;
  const std::uint8_t* page;
  if (Rc rc = Descend(f, k, &p, Mode::Lower, &leaf, &page)) return rc;
  const Key& key = f.key(k);
  const std::uint32_t count = Count(page);
  std::uint32_t idx = Bound(f, key, page + kPageHeader, count, key.leafEntry, p, false);
  if (idx == 0 && Get32(page + kHdrLink1) != 0) return RK_CORRUPT(f, leaf);
  if (idx == count && count > 0) {
    std::uint32_t next;
    const std::uint8_t* np = nullptr;
    if (Rc rc = NextLeaf(f, k, leaf, page, &next, &np)) return rc;
    if (next && (!f.InOrder(next, k, np) || f.CompareEntry(key, Leaf(key, np, 0), p) < 0)) return RK_CORRUPT(f, next);
  }
  return LastBefore(f, k, leaf, page, idx, loc, found);
}

// A step moves inside a leaf found in order, or across leaves as NextLeaf
// and PrevLeaf check: every step moves strictly on in key order, so no walk
// meets an entry twice and every walk ends, whatever the pages hold. (The
// first step in a leaf checks its order; the others only look it up.)
Rc StepNextOn(const File& f, std::uint32_t k, const std::uint8_t* page, Loc* loc, bool* found) {
  if (loc->idx >= Count(page)) return RK_CORRUPT(f, loc->leaf);
  if (!f.InOrder(loc->leaf, k, page)) return RK_CORRUPT(f, loc->leaf);
  return FirstFrom(f, k, loc->leaf, page, loc->idx + 1, loc, found);
}

Rc StepPrevOn(const File& f, std::uint32_t k, const std::uint8_t* page, Loc* loc, bool* found) {
  if (loc->idx >= Count(page)) return RK_CORRUPT(f, loc->leaf);
  if (!f.InOrder(loc->leaf, k, page)) return RK_CORRUPT(f, loc->leaf);
  return LastBefore(f, k, loc->leaf, page, loc->idx, loc, found);
}

Rc StepNext(const File& f, std::uint32_t k, Loc* loc, bool* found) {
  const std::uint8_t* page;
  if (Rc rc = f.IndexPage(loc->leaf, k, 0, &page)) return rc;
  return StepNextOn(f, k, page, loc, found);
}

Rc StepPrev(const File& f, std::uint32_t k, Loc* loc, bool* found) {
  const std::uint8_t* page;
  if (Rc rc = f.IndexPage(loc->leaf, k, 0, &page)) return rc;
  return StepPrevOn(f, k, page, loc, found);
}

// The key is compared byte for byte, not by collation, so the hint holds only for the very entry
// the cursor names.
bool HintHolds(const File& f, std::uint32_t k, const Loc& loc, const std::uint8_t* keyBytes, std::uint32_t pos,
               const std::uint8_t** page) {
  if (!QuietLeaf(f, loc.leaf, k, page) || loc.idx >= Count(*page)) return false;
  const Key& key = f.key(k);
  const std::uint8_t* e = Leaf(key, *page, loc.idx);
  return Get32(e + key.length) == pos && std::memcmp(e, keyBytes, key.length) == 0;
}

bool EntryHolds(const File& f, std::uint32_t k, const Loc& loc, std::uint32_t pos) {
  const std::uint8_t* page;
  if (!QuietLeaf(f, loc.leaf, k, &page) || loc.idx >= Count(page)) return false;
  const Key& key = f.key(k);
  return Get32(Leaf(key, page, loc.idx) + key.length) == pos;
}

void SeekAfterNear(const File& f, std::uint32_t k, const Point& p, std::uint32_t leaf, Loc* loc, bool* found,
                   bool* used) {
  *used = false;
  const std::uint8_t* page;
  if (!QuietLeaf(f, leaf, k, &page) || !f.InOrder(leaf, k, page)) return;
  const Key& key = f.key(k);
  const std::uint32_t count = Count(page);
  // Every entry left of this leaf lies below its first entry, so nothing
  // there is above p when the first entry is not.
  if (count == 0 || f.CompareEntry(key, Leaf(key, page, 0), p) > 0) return;
  if (f.CompareEntry(key, Leaf(key, page, count - 1), p) > 0) {
    *loc = Loc{leaf, Bound(f, key, page + kPageHeader, count, key.leafEntry, p, true)};
    *found = true;
    *used = true;
    return;
  }
  // p lies at or after the last entry: the answer is the right neighbour's
  // first entry, when that lies above p, or nothing after the last leaf.
  const std::uint32_t next = Get32(page + kHdrLink2);
  if (next == 0) {
    *found = false;
    *used = true;
    return;
  }
  const std::uint8_t* np;
  if (!QuietLeaf(f, next, k, &np) || Count(np) == 0 || Get32(np + kHdrLink1) != leaf || !f.InOrder(next, k, np)) return;
  if (f.CompareEntry(key, Leaf(key, np, 0), p) <= 0) return;
  *loc = Loc{next, 0};
  *found = true;
  *used = true;
}

Rc HasEqual(const File& f, std::uint32_t k, const std::uint8_t* keyBytes, bool* equal) {
  Loc loc;
  bool found = false;
  // Position -1 sorts before every real entry with this key, so the search lands on the first
  // entry whose key is equal or greater; one comparison then settles it.
  if (Rc rc = SeekAfter(f, k, Point{keyBytes, kBeforeAll}, &loc, &found)) return rc;
  *equal = found && f.CompareKey(f.key(k), EntryAt(f, k, loc), keyBytes) == 0;
  return kOk;
}

// Worst case: one new leaf, one new page for each interior level, and a new root. Height 0 needs 2
// pages, height 2 needs 4.
std::uint32_t InsertPagesNeeded(const File& f, std::uint32_t k) { return f.key(k).height + 2u; }

Rc Insert(File& f, std::uint32_t k, const std::uint8_t* keyBytes, std::uint32_t pos) {
  Key& key = f.key(k);
  const Point p{keyBytes, pos};
  const std::uint32_t le = key.leafEntry, ie = key.interiorEntry;

  // Appending to the rightmost leaf needs no descent (sequential loads).
  const std::uint8_t* lp;
  // lastLeaf is only a memory of an earlier insert, so it must still be a leaf of this key with no
  // right neighbour. The entry must also sort after the last one there and fit; otherwise the full
  // descent below decides.
  if (key.lastLeaf && QuietLeaf(f, key.lastLeaf, k, &lp) && Get32(lp + kHdrLink2) == 0) {
    std::uint32_t count = Count(lp);
    if (count > 0 && count < key.leafCap && f.CompareEntry(key, Leaf(key, lp, count - 1), p) < 0) {
      std::uint8_t* w = f.MutPage(key.lastLeaf);
      std::uint8_t* e = w + kPageHeader + count * le;
      std::memcpy(e, keyBytes, key.length);
      Put32(e + key.length, pos);
      Put16(w + kHdrCount, count + 1);
      ++key.entries;
      f.Changed();
      return kOk;
    }
  }

  // One interior page on the way down: j is the slot where a separator for a split child will go,
  // and rightmost tells whether the page is the last of its level.
  struct Step {
    std::uint32_t page, j;
    bool rightmost;
  };
  Step path[kMaxHeight + 1];
  int depth = 0;
  std::uint32_t pg = key.root;
  bool rightmost = true;
  for (int level = key.height; level > 0; --level) {
    const std::uint8_t* ip;
    if (Rc rc = f.IndexPage(pg, k, level, &ip)) return rc;
    std::uint32_t count = Count(ip);
    // Upper keeps each separator the lowest entry of its child: an entry goes into a child only
    // when it is not below that child's separator.
    std::uint32_t j = Bound(f, key, ip + kPageHeader, count, ie, p, true);
    path[depth++] = Step{pg, j, rightmost};
    rightmost = rightmost && j == count;
    pg = j == 0 ? Get32(ip + kHdrLink1) : Get32(Sep(key, ip, j - 1) + key.length + 4);
  }
  const std::uint8_t* leafPage;
  if (Rc rc = f.IndexPage(pg, k, 0, &leafPage)) return rc;
  std::uint32_t count = Count(leafPage);
  std::uint32_t idx = Bound(f, key, leafPage + kPageHeader, count, le, p, true);
  std::uint32_t oldNext = Get32(leafPage + kHdrLink2);
  // A split writes the neighbour's left link, so the neighbour is checked here, before anything
  // changes; an error later would leave a half-changed tree.
  if (oldNext != 0) {
    const std::uint8_t* np;
    if (Rc rc = f.IndexPage(oldNext, k, 0, &np)) return rc;
  }

  if (count < key.leafCap) {
    std::uint8_t* w = f.MutPage(pg);
    std::uint8_t* e = w + kPageHeader + idx * le;
    // The ranges overlap, hence memmove. At the end of the leaf idx equals count and no bytes
    // move.
    std::memmove(e + le, e, (count - idx) * le);
    std::memcpy(e, keyBytes, key.length);
    Put32(e + key.length, pos);
    Put16(w + kHdrCount, count + 1);
    if (oldNext == 0) key.lastLeaf = pg;
    ++key.entries;
    f.Changed();
    return kOk;
  }

  // Split the leaf. At the right end of the key the new entry starts a leaf
  // of its own, so that loads in key order fill their pages.
  if (!f.FitsPages(InsertPagesNeeded(f, k)) || key.height >= kMaxHeight) return RECKEEP_FILE_FULL;
  // The room test above covers the whole chain of splits, so no allocation from here on can run
  // out halfway up.
  std::uint32_t right = f.AllocatePage();
  std::uint8_t* L = f.MutPage(pg);
  std::uint8_t* R = f.MutPage(right);
  WriteHeader(R, kPageLeaf, 0, k);
  if (idx == count && oldNext == 0) {
    std::memcpy(R + kPageHeader, keyBytes, key.length);
    Put32(R + kPageHeader + key.length, pos);
    Put16(R + kHdrCount, 1);
  } else {
    // The entries and the new one are laid out in order in a buffer, then dealt to both leaves.
    // With 4 old entries there are 5, half is 2, and the leaves get 2 and 3.
    std::vector<std::uint8_t> all(std::size_t(count + 1) * le);
    std::memcpy(all.data(), L + kPageHeader, idx * le);
    std::memcpy(all.data() + idx * le, keyBytes, key.length);
    Put32(all.data() + idx * le + key.length, pos);
    std::memcpy(all.data() + (idx + 1) * le, L + kPageHeader + idx * le, (count - idx) * le);
    std::uint32_t half = (count + 1) / 2;
    // Wipes the slots of the entries that move right, so the free part of the page stays zero.
    std::memset(L + kPageHeader, 0, f.pageSize() - kPageHeader);
    std::memcpy(L + kPageHeader, all.data(), half * le);
    std::memcpy(R + kPageHeader, all.data() + half * le, (count + 1 - half) * le);
    Put16(L + kHdrCount, half);
    Put16(R + kHdrCount, count + 1 - half);
  }
  Put32(R + kHdrLink1, pg);
  Put32(R + kHdrLink2, oldNext);
  Put32(L + kHdrLink2, right);
  if (oldNext) Put32(f.MutPage(oldNext) + kHdrLink1, right);
  if (oldNext == 0) key.lastLeaf = right;

  // The first entry of the right leaf becomes its separator in the parent.
  std::vector<std::uint8_t> sep(R + kPageHeader, R + kPageHeader + le);  // key bytes + position
  std::uint32_t child = right;

  // Each turn places the pair (sep, child) in the parent of the page just split, and a parent that
  // splits hands up a new pair.
  while (depth > 0) {
    const Step s = path[--depth];
    std::uint8_t* I = f.MutPage(s.page);
    std::uint32_t n = Count(I);
    std::vector<std::uint8_t> ent(ie);
    std::memcpy(ent.data(), sep.data(), le);
    Put32(ent.data() + le, child);
    // With room here the climb ends: the page keeps its number and its own separator, so the pages
    // above need no change.
    if (n < key.interiorCap) {
      std::uint8_t* e = I + kPageHeader + s.j * ie;
      std::memmove(e + ie, e, (n - s.j) * ie);
      std::memcpy(e, ent.data(), ie);
      Put16(I + kHdrCount, n + 1);
      ++key.entries;
      f.Changed();
      return kOk;
    }
    std::vector<std::uint8_t> all(std::size_t(n + 1) * ie);
    std::memcpy(all.data(), I + kPageHeader, s.j * ie);
    std::memcpy(all.data() + s.j * ie, ent.data(), ie);
    std::memcpy(all.data() + (s.j + 1) * ie, I + kPageHeader + s.j * ie, (n - s.j) * ie);
    // The separator at `mid` moves up; its child becomes the new page's leftmost.
    std::uint32_t mid = (s.j == n && s.rightmost) ? n - 1 : (n + 1) / 2;
    std::uint32_t newPage = f.AllocatePage();
    std::uint8_t* N = f.MutPage(newPage);
    WriteHeader(N, kPageInterior, I[kHdrLevel], k);
    const std::uint8_t* up = all.data() + mid * ie;
    Put32(N + kHdrLink1, Get32(up + le));
    // With n = 4 there are 5 entries. A middle split has mid 2: entries 0 and 1 stay, 2 moves up,
    // 3 and 4 go right. Appending at the right end has mid 3, so 3 stay and 1 goes right, which
    // keeps pages fuller in sequential loads.
    std::uint32_t rightCount = n - mid;
    std::memcpy(N + kPageHeader, up + ie, rightCount * ie);
    Put16(N + kHdrCount, rightCount);
    std::memset(I + kPageHeader, 0, f.pageSize() - kPageHeader);
    std::memcpy(I + kPageHeader, all.data(), mid * ie);
    Put16(I + kHdrCount, mid);
    sep.assign(up, up + le);
    child = newPage;
  }

  // The root split: a new root above the old one.
  std::uint32_t root = f.AllocatePage();
  // Reached when there was no parent left with room, including a split of a root that was a leaf.
  // The old root keeps its page and becomes the leftmost child; the last split-off page hangs
  // under the single separator.
  std::uint8_t* T = f.MutPage(root);
  WriteHeader(T, kPageInterior, key.height + 1u, k);
  Put32(T + kHdrLink1, key.root);
  std::memcpy(T + kPageHeader, sep.data(), le);
  Put32(T + kPageHeader + le, child);
  Put16(T + kHdrCount, 1);
  key.root = root;
  ++key.height;
  ++key.entries;
  f.Changed();
  return kOk;
}

}  // namespace reckeep
