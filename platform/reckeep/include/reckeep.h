// RECKEEP: the suite's record manager over the keyed data files
// (platform/reckeep). These are the operations the report modules and the
// generator call; the tools' extensions are in reckeep_tools.h.
//
// Every operation returns 0 for success and a RECKEEP_* status otherwise.
#pragma once

#include <cstdint>

#include "suite/export.h"

extern "C" {

// Caller-owned block, one per open file; its content belongs to RECKEEP.
struct PositionBlock {
  std::uint8_t bytes[142];
};
static_assert(sizeof(PositionBlock) == 142);

typedef std::uint32_t RecordPosition;

}  // extern "C"

#define RECKEEP_ORD_OPEN 5
#define RECKEEP_ORD_CLOSE 6
#define RECKEEP_ORD_GETEQUAL 10
#define RECKEEP_ORD_GETNEXT 13
#define RECKEEP_ORD_GETPREVIOUS 14
#define RECKEEP_ORD_GETGREATER 15
#define RECKEEP_ORD_GETGREATEROREQUAL 16
#define RECKEEP_ORD_GETFIRST 19
#define RECKEEP_ORD_SETOWNER 26
#define RECKEEP_ORD_GETDIRECT 30
#define RECKEEP_ORD_GETPOSITION 31

// Open modes.
#define RECKEEP_MODE_NORMAL 0     // read and write (the tools)
#define RECKEEP_MODE_OWNER 1      // a new file, opened to give it its owner
#define RECKEEP_MODE_READONLY (-2)

// Status values (0 = success).
#define RECKEEP_NOT_FOUND 4
#define RECKEEP_DUPLICATE 5
#define RECKEEP_BAD_KEY_NUMBER 6
#define RECKEEP_NOT_OPEN 8          // bad or unopened position block
#define RECKEEP_END_OF_FILE 9
#define RECKEEP_FILE_NOT_FOUND 12
#define RECKEEP_IO_ERROR 2
#define RECKEEP_NOT_A_DATA_FILE 30
#define RECKEEP_CORRUPT 31
#define RECKEEP_BUFFER_TOO_SMALL 22
#define RECKEEP_WRONG_OWNER 46
#define RECKEEP_READ_ONLY 47
#define RECKEEP_NO_POSITION 43      // no current record for GetNext/Previous/Position
#define RECKEEP_BAD_POSITION 44     // a RecordPosition that names no record
#define RECKEEP_BAD_ARGUMENT 1      // unknown open mode, null path, record or key buffer

// path: Windows-form or host path (suite/winpath.h); owner: owner text or null.
SUITE_EXPORT std::int16_t RecOpen(const char* path, const char* owner, std::int16_t mode, PositionBlock* pb);
SUITE_EXPORT std::int16_t RecClose(PositionBlock* pb);
SUITE_EXPORT std::int16_t RecGetEqual(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                      std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecGetNext(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                     std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecGetPrevious(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                         std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecGetGreater(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                        std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecGetGreaterOrEqual(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                               std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecGetFirst(PositionBlock* pb, void* record, std::int16_t length, void* key,
                                      std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecSetOwner(PositionBlock* pb, const char* owner);
SUITE_EXPORT std::int16_t RecGetDirect(PositionBlock* pb, RecordPosition position, void* record,
                                       std::int16_t length, void* key, std::int16_t keyNumber);
SUITE_EXPORT std::int16_t RecGetPosition(PositionBlock* pb, RecordPosition* out);
