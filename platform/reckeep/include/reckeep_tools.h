// RECKEEP extensions for the suite's own code: creating a data file from its
// definition, inserting records and checking a file's structure (the tools:
// recdata, the generator's build); opening a file as a given definition (the
// report frame and every reader that knows which file it expects); and the
// first hard error of the process (the report host). No report module
// writes through these; the reports only read.
//
// Every operation returns 0 for success and a RECKEEP_* status otherwise
// (reckeep.h lists the common ones; the tools' own are below).
#pragma once

#include <cstdint>

#include "reckeep.h"

#define RECKEEP_ORD_CREATE 100
#define RECKEEP_ORD_INSERT 101
#define RECKEEP_ORD_CHECK 102
#define RECKEEP_ORD_GETDEFINITION 103
#define RECKEEP_ORD_GETSTAT 104
#define RECKEEP_ORD_OPENAS 110
#define RECKEEP_ORD_FIRSTHARDERROR 111
#define RECKEEP_ORD_CLEARHARDERROR 112
#define RECKEEP_ORD_TAKEOPENFAILURE 113

// Status values of the tools' operations.
#define RECKEEP_FILE_EXISTS 59       // RecCreate: the file is already there; it is left untouched
#define RECKEEP_BAD_DEFINITION 29    // RecCreate: the definition breaks a rule listed below
#define RECKEEP_NO_RECORDS 23        // RecInsert: the file has record length 0 and holds no records
#define RECKEEP_FILE_FULL 18         // RecInsert: the file would pass 4 GiB or its page count limit
#define RECKEEP_WRONG_DEFINITION 32  // RecOpenAs: a sound data file, but not of the definition expected

// Limits.
#define RECKEEP_MAX_KEYS 16          // also at most (page size - 96) / 64 keys
#define RECKEEP_MAX_SEGMENTS 8       // per key
#define RECKEEP_MAX_KEY_LENGTH 100   // bytes, sum of a key's segment lengths

// Segment types.
#define RECKEEP_SEG_AUTOINCREMENT 1  // int32; 0 on insert = take the next number
#define RECKEEP_SEG_UNSIGNED 2       // 2 or 4 bytes
#define RECKEEP_SEG_INTEGER 3        // signed, 2 or 4 bytes
#define RECKEEP_SEG_LOGICAL 4        // 2 bytes, compared as unsigned
#define RECKEEP_SEG_DATE 5           // date4: day u8, month u8, year i16
#define RECKEEP_SEG_ZSTRING 6        // text up to its zero or the segment length, 1..100 bytes

// Collating sequences of zstring segments (the values of suite::Collation).
#define RECKEEP_COLLATE_NONE 0       // byte order
#define RECKEEP_COLLATE_TURKUPPE 1
#define RECKEEP_COLLATE_TURK2 2

// Key attributes.
#define RECKEEP_KEY_DUPLICATES 0x01  // else unique
#define RECKEEP_KEY_MODIFIABLE 0x02  // recorded only: records are never changed
#define RECKEEP_KEY_NULL 0x04        // a record whose key bytes are all zero is not in this key

extern "C" {

struct RecSegmentDef {
  std::uint16_t offset;     // from the start of the record
  std::uint16_t length;
  std::uint8_t type;        // RECKEEP_SEG_*
  std::uint8_t collation;   // RECKEEP_COLLATE_*, zstring segments only (0 otherwise)
};

struct RecKeyDef {
  std::uint8_t attributes;  // RECKEEP_KEY_*
  std::uint8_t segmentCount;
  RecSegmentDef segments[RECKEEP_MAX_SEGMENTS];
};

// The definition of a data file. Rules that RecCreate checks:
//  - page size a power of two from 512 to 32768;
//  - record length at most page size - 16; a record length of 0 makes a
//    file that holds no records (its keys are declared, never filled);
//  - 1..RECKEEP_MAX_KEYS keys, and at most (page size - 96) / 64;
//  - every key 1..8 segments, lengths as the segment types above allow,
//    within the record (when the record length is not 0), at most 100 bytes
//    in all, and at least four entries fit in an index page;
//  - every zstring segment that names a collating sequence names the same
//    one (a file stores one table); all autoincrement segments lie at one
//    offset (a file keeps one counter).
struct RecFileDef {
  std::uint16_t pageSize;
  std::uint16_t recordLength;
  std::uint16_t keyCount;
  RecKeyDef keys[RECKEEP_MAX_KEYS];
};

struct RecFileStat {
  std::uint32_t recordCount;
  std::int32_t nextAutoIncrement;
  std::uint32_t pageCount;
  std::uint8_t hasOwner;    // 1 when the file has an owner
  std::uint32_t entryCount[RECKEEP_MAX_KEYS];  // index entries per key
};

// Called once per problem that RecCheck finds; the text is plain ASCII.
typedef void (*RecCheckReport)(void* context, const char* problem);

// The first hard error of the process (RecFirstHardError).
struct RecHardError {
  std::int16_t status;    // RECKEEP_CORRUPT: a damaged file; RECKEEP_IO_ERROR: the system refused a read or write
  std::uint32_t page;     // the page where it was met; 0 the control page (or no page)
  char path[1024];        // the file's host path, cut to fit, zero-terminated
};

}  // extern "C"

// Writes a new blank data file: control page, the collating page (when a
// zstring segment names a sequence), one empty root page per key and one
// empty data page. The bytes depend on the definition alone. Refuses a path
// that exists (RECKEEP_FILE_EXISTS) and never writes over a file.
SUITE_EXPORT std::int16_t RecCreate(const char* path, const RecFileDef* definition);

// Adds a record to a file opened in mode 0 or 1. length must be at least the
// record length; that many bytes are taken. An autoincrement field holding 0
// receives the next number, written back into the caller's record; a
// non-zero value is kept and the counter moves past it. A record that would
// repeat the value of a unique key is refused with RECKEEP_DUPLICATE and
// nothing changes. Keys with the null attribute leave out a record whose key
// bytes are all zero. The change is in memory until RecClose writes it.
SUITE_EXPORT std::int16_t RecInsert(PositionBlock* pb, void* record, std::int16_t length);

// Walks every page and every key of the file at path and calls report for
// each problem found (at most 200 calls). Returns 0 when the file is sound,
// RECKEEP_CORRUPT when a problem was reported, or the status of an open that
// failed (the owner rule of RecOpen holds).
SUITE_EXPORT std::int16_t RecCheck(const char* path, const char* owner, RecCheckReport report, void* context);

// The definition and counters of an open file.
SUITE_EXPORT std::int16_t RecGetDefinition(PositionBlock* pb, RecFileDef* out);
SUITE_EXPORT std::int16_t RecGetStat(PositionBlock* pb, RecFileStat* out);

// The last open failure: the status of the last RecOpen that failed since
// the last call of this one (0 when none failed), and the host path that
// the open tried, copied into path cut to size - 1 bytes (empty when none
// failed). The record is cleared. The report host names the file that
// kept a report from starting by it.
SUITE_EXPORT std::int16_t RecTakeOpenFailure(char* path, std::int16_t size);

// A short text for a status, for messages ("file not found").
inline const char* RecStatusText(std::int16_t status) {
  switch (status) {
    case 0: return "success";
    case RECKEEP_BAD_ARGUMENT: return "bad argument";
    case RECKEEP_IO_ERROR: return "input/output error";
    case RECKEEP_FILE_NOT_FOUND: return "file not found";
    case RECKEEP_NOT_A_DATA_FILE: return "not a data file";
    case RECKEEP_CORRUPT: return "corrupt file";
    case RECKEEP_WRONG_OWNER: return "wrong or missing owner";
    default: return "record manager error";
  }
}

// RecOpen, and the file must be of the expected definition: the same page
// size, record length and key count, and every key with the same attributes
// and segments (offset, length, type, collating sequence). A file of another
// definition is refused with RECKEEP_WRONG_DEFINITION and none of its records
// is read; a collating table that is not its sequence's is RECKEEP_CORRUPT.
// A reader whose record and key buffers are sized for the definition thus
// never gets more bytes than they hold.
SUITE_EXPORT std::int16_t RecOpenAs(const char* path, const char* owner, std::int16_t mode,
                                    const RecFileDef* expected, PositionBlock* pb);

// Hard errors: a file met damaged (RECKEEP_CORRUPT, by an open, a read, a
// walk) or a read or write the system refused (RECKEEP_IO_ERROR). The first
// one of the process is kept, with the file and the page, however the
// caller took the status (a scan ends at it as at the end of its data); the
// report host names it and fails the run. Returns 0 and fills *out when one
// is kept, RECKEEP_NOT_FOUND (status 0, page 0, an empty path) when none is.
SUITE_EXPORT std::int16_t RecFirstHardError(RecHardError* out);
// Forgets the kept hard error (a host that runs several reports in one
// process clears it before each).
SUITE_EXPORT std::int16_t RecClearHardError();
