// The data-file format of RECKEEP.
//
// FORMAT DETAILS
//
// A data file is a sequence of pages of one size (a power of two, 512 to
// 32768 bytes), numbered from 0. All integers are little-endian. A page
// number of 0 in any link means "no page": page 0 is the control page and is
// never a child, a sibling or a data page.
//
// Page 0, the file control record:
//
//   OFFSET SIZE DESCRIPTION
//      0     8  magic "RECKEEP\x1A"
//      8     2  format version (1)
//     10     2  page size
//     12     2  record length (0: the file holds no records)
//     14     2  number of keys
//     16     4  number of pages in the file
//     20     4  number of records
//     24     4  next autoincrement value (int32; 1 in a new file)
//     28     4  page of the collating table, 0 when no segment collates
//     32     4  last data page: the page that the next record goes to
//     36     4  number of data pages
//     40     1  collating sequence of the stored table (0 none, 1 TURKUPPE, 2 TURK2)
//     41     7  zero
//     48    16  owner salt
//     64    32  owner hash: SHA-256 of salt || owner text; salt and hash all zero = no owner
//     96  64*n  key descriptors, one per key
//    ...        zero up to the end of the page
//
// Key descriptor (64 bytes):
//
//      0     4  root page
//      4     4  number of index entries
//      8     1  height: levels above the leaves (0 = the root is a leaf)
//      9     1  attributes: 0x01 duplicates, 0x02 modifiable, 0x04 null
//     10     1  number of segments (1..8)
//     11     1  zero
//     12     2  key length = sum of the segment lengths (1..100)
//     14     2  zero
//     16  6*8   segments: offset u16, length u16, type u8, collation u8;
//               unused segments zero
//
// Every other page starts with a 16-byte header:
//
//      0     1  page type: 2 collating table, 3 leaf, 4 interior, 5 data
//      1     1  level in the tree (leaves 0, their parents 1, ...); 0 otherwise
//      2     2  key number (index pages); 0 otherwise
//      4     2  number of entries (index pages), records (data), 256 (collating)
//      6     2  zero
//      8     4  leaf: left sibling; interior: leftmost child; otherwise 0
//     12     4  leaf: right sibling; otherwise 0
//
// Collating page: the 256-byte weight table at offset 16 (weight[b] is the
// sort place of byte b; suite/collate.h). Keys compare through this stored
// table, not through the program's own copy.
//
// Leaf page of a key with key length K: entries of K + 4 bytes from offset 16,
// in ascending order of (key, record position):
//
//     | header | key bytes (K), position u32 | key bytes, position | ... free ... |
//
// Interior page: entries of K + 8 bytes from offset 16, each a separator
// (key bytes, position u32) and the child u32 that holds the entries from
// that separator up to the next one; the leftmost child (header offset 8)
// holds the entries below the first separator.
//
// Data page: fixed-length records from offset 16, slot after slot. A
// RecordPosition is the byte offset of a record in the file:
// page * page size + 16 + slot * record length.
//
// A new (blank) file is exactly: the control page, the collating page when
// some zstring segment names a sequence, one empty leaf per key as its root
// (in key order), and one empty data page. Nothing in it depends on the time
// or on chance; an owner adds a random salt.
//
// KEY ORDER
//
// A key is its segments in order; the first unequal segment decides.
// Unsigned, logical and autoincrement (signed int32) and integer (signed)
// segments compare numerically; date segments by (year, month, day) with the
// zero date before every other date; zstring segments up to the first zero
// or the segment length, through the stored collating table (byte order when
// the segment names no sequence). Entries with equal keys are ordered by
// record position, which grows as records are appended, so duplicates keep
// their insertion order in both directions.
//
// INVARIANTS
//
//  (1) The page count of the control page times the page size is at most the
//      file size; pages beyond the count are ignored.
//  (2) Every page but 0 is exactly one of: the collating page, a page of one
//      key's tree, a data page.
//  (3) All leaves of a key are at level 0 and the root is at the key's height;
//      each child is one level below its parent. A tree is at most 24 levels.
//  (4) Entries in a page are in ascending (key, position) order; an interior
//      separator is the first entry of its child's subtree.
//  (5) The leaves of a key form a chain through their sibling links in
//      ascending order; only the root leaf of an empty key holds no entry.
//  (6) Records are never deleted or moved. Every data page but the last is
//      full, and data pages are added at the end of the file, so record
//      positions grow in insertion order.
//  (7) Every record appears once in every key, except that a key with the
//      null attribute leaves out records whose key bytes are all zero.
//  (8) A unique key holds no two entries with equal keys (under the
//      collating sequence: "abc" equals "ABC" in TURKUPPE).
//  (9) The next autoincrement value is above every autoincrement field.
//
// Readers check (1) at open and (3), (5) and the bounds of every page they
// touch (page number, type, key number, level, entry count, record slot);
// a failed check gives RECKEEP_CORRUPT, never a crash or an endless walk.
// A data page found full is remembered while the file is open (it stays
// full: (6)), and a record in it is then bounded by its slot alone.
// GetDirect also checks that the key holds the record's own entry (its key
// bytes and position), so that a walk that comes back to a record by its
// position always goes on from the entry it came from.
// (4) and (5) are checked on the pages as they are used, never over a whole
// file: an index page that a seek searches or a step moves in is checked to
// be in order the first time (and remembered while the file is open);
// moving between leaves checks that the link names another page, that the
// next leaf's first entry comes after the last one read and that its left
// link points back; a descent through a separator must reach a leaf that
// does not begin above the point sought (only the first leaf may), and a
// seek whose answer lies in a neighbouring leaf compares that answer with
// the point. So a seek answers as over the sound file or fails, and every
// step moves strictly on in key order: a walk meets no entry twice, and a
// cycle or a disordered leaf ends it with RECKEEP_CORRUPT.
// RecCheck verifies all nine. A clean read does not prove that the file is
// sound.
//
// CURSOR STATES
//
// The PositionBlock holds the cursor (see api.cpp for the byte layout):
//
//   NONE ──GetFirst/GetEqual/GetGreater/GetGreaterOrEqual/GetDirect──▶ ON (key, position)
//   ON ──GetNext past the last──▶ AFTER_LAST ──GetPrevious──▶ ON (last entry)
//   ON ──GetPrevious past the first──▶ BEFORE_FIRST ──GetNext──▶ ON (first entry)
//   any ──GetEqual not found, corrupt page──▶ NONE
//
// ON names a point (key bytes, record position) in the key's order; the next
// entry is the first above that point, so a cursor survives inserts made
// through another block. The leaf page and slot kept beside it are a hint,
// used only when the file has not changed since they were taken and the
// entry there is still the point.
#pragma once

#include <cstdint>
#include <cstring>

namespace reckeep {

inline constexpr char kMagic[8] = {'R', 'E', 'C', 'K', 'E', 'E', 'P', '\x1A'};
inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::uint32_t kPageHeader = 16;
inline constexpr std::uint32_t kControlFixed = 96;
inline constexpr std::uint32_t kKeyDescriptor = 64;
inline constexpr int kMaxHeight = 24;

enum PageType : std::uint8_t { kPageCollate = 2, kPageLeaf = 3, kPageInterior = 4, kPageData = 5 };

// Control page offsets.
enum : std::uint32_t {
  kCtlVersion = 8, kCtlPageSize = 10, kCtlRecordLength = 12, kCtlKeyCount = 14, kCtlPageCount = 16,
  kCtlRecordCount = 20, kCtlNextAuto = 24, kCtlCollatePage = 28, kCtlLastData = 32, kCtlDataPages = 36,
  kCtlCollation = 40, kCtlSalt = 48, kCtlHash = 64,
};
// Page header offsets.
enum : std::uint32_t { kHdrType = 0, kHdrLevel = 1, kHdrKey = 2, kHdrCount = 4, kHdrLink1 = 8, kHdrLink2 = 12 };

inline std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
  p[2] = std::uint8_t(v >> 16);
  p[3] = std::uint8_t(v >> 24);
}

}  // namespace reckeep
