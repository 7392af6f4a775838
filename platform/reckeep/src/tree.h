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
// never reports corruption (a hint that fails is simply not used).
bool HintHolds(const File& f, std::uint32_t k, const Loc& loc, const std::uint8_t* keyBytes, std::uint32_t pos);

// Whether some entry has a key equal to keyBytes.
Rc HasEqual(const File& f, std::uint32_t k, const std::uint8_t* keyBytes, bool* equal);

// Pages that inserting one entry into key k may add at most.
std::uint32_t InsertPagesNeeded(const File& f, std::uint32_t k);
// Adds (key bytes, pos); pos must be above every position in the key.
Rc Insert(File& f, std::uint32_t k, const std::uint8_t* keyBytes, std::uint32_t pos);

}  // namespace reckeep
