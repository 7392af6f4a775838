// The B+-tree of one key: positioning, stepping and inserting entries.
#pragma once

#include "file.h"

namespace reckeep {

// An entry's place: leaf page and slot.
struct Loc {
  std::uint32_t leaf = 0;
  std::uint32_t idx = 0;
};

// Each positioning sets *found; when it is false, *loc is unchanged.
Rc SeekFirst(const File& f, std::uint32_t k, Loc* loc, bool* found);
Rc SeekLast(const File& f, std::uint32_t k, Loc* loc, bool* found);
Rc SeekAfter(const File& f, std::uint32_t k, const Point& p, Loc* loc, bool* found);   // first entry > p
Rc SeekBefore(const File& f, std::uint32_t k, const Point& p, Loc* loc, bool* found);  // last entry < p
// From an entry to its neighbour; loc must name an entry.
Rc StepNext(const File& f, std::uint32_t k, Loc* loc, bool* found);
Rc StepPrev(const File& f, std::uint32_t k, Loc* loc, bool* found);

// The entry at loc (key bytes, then the u32 position). loc must come from
// one of the calls above on the unchanged file.
inline const std::uint8_t* EntryAt(const File& f, std::uint32_t k, const Loc& loc) {
  return f.Page(loc.leaf) + kPageHeader + loc.idx * f.key(k).leafEntry;
}

// True when loc still names an entry of key k that equals the point exactly;
// never reports corruption (a hint that fails is simply not used). *page is
// then the leaf, checked as IndexPage checks a leaf.
bool HintHolds(const File& f, std::uint32_t k, const Loc& loc, const std::uint8_t* keyBytes, std::uint32_t pos,
               const std::uint8_t** page);
// True when loc names an entry of key k whose record position is pos; never
// reports corruption.
bool EntryHolds(const File& f, std::uint32_t k, const Loc& loc, std::uint32_t pos);
// StepNext and StepPrev from an entry of a leaf that HintHolds has checked.
Rc StepNextOn(const File& f, std::uint32_t k, const std::uint8_t* page, Loc* loc, bool* found);
Rc StepPrevOn(const File& f, std::uint32_t k, const std::uint8_t* page, Loc* loc, bool* found);

// SeekAfter from a leaf the cursor was on, for a point near it: when p lies
// within the leaf's entries, or between its last entry and its right
// neighbour's first (or after the last leaf's last), the answer is found
// without a descent and *used is true. Otherwise (a leaf that fails its
// checks included; it was only a hint) *used is false and nothing is set.
void SeekAfterNear(const File& f, std::uint32_t k, const Point& p, std::uint32_t leaf, Loc* loc, bool* found,
                   bool* used);

// Whether some entry has a key equal to keyBytes.
Rc HasEqual(const File& f, std::uint32_t k, const std::uint8_t* keyBytes, bool* equal);

// Pages that inserting one entry into key k may add at most.
std::uint32_t InsertPagesNeeded(const File& f, std::uint32_t k);
// Adds (key bytes, pos); pos must be above every position in the key.
Rc Insert(File& f, std::uint32_t k, const std::uint8_t* keyBytes, std::uint32_t pos);

}  // namespace reckeep
