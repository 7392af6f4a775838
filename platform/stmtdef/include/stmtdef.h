// STMTDEF, the statement-table library of the financial statements.
//
// A statement table is an ordered list of items: group starts, group ends
// and lines; a line is a rule, an account line naming a main account of the
// chart by its code, or a line with fixed amounts. A report module loads a
// table into a cursor of its own and takes the items one by one.
//
// Exports, bound by ordinal (the export table) or by name:
//   10  StmtEditTable(dialog, path)        the table editor, headless
//   11  StmtLoad(cursor)                   loads the file of StmtSetFile
//   12  StmtRelease(cursor)                gives the table back
//   13  StmtSeekGroup(cursor, caption, 0)  positions at a group start
//   14  StmtNextItem(cursor, item)         the next item: a fetch code
//   15  StmtInit(100)                      before the first load of a run
//   16  StmtShutdown()                     after the releases of a run
//   17  StmtSetFile(handle)                the open table file for StmtLoad
//
// The ".TAB" file: UTF-8 text, one statement a line; blank lines and lines
// whose first non-blank character is '#' are ignored; a line may end in CR
// LF; a UTF-8 byte-order mark at the start is skipped. Keywords are ASCII,
// in capitals; the fields after a keyword are separated by '|' and trimmed
// of blanks (so a caption cannot hold a '|'). Texts are stored in
// Windows-1254: a character without a Windows-1254 form refuses the table.
//
//   STMTDEF 1                               the first statement: format 1
//   GRUP code | caption                     a group starts (code may be empty,
//                                           caption may not); the items up to
//                                           its SON are one level deeper
//   SON [caption]                           the innermost open group ends; its
//                                           caption is the one given here, or
//                                           the group's own when none is; its
//                                           code is empty
//   HESAP code | caption                    an account line for the main account
//                                           with that code (hasAccount 1)
//   SATIR code | caption [| debit | credit] a line with fixed amounts (default
//                                           0), delivered as they stand
//   CIZGI                                   a rule line
//
// Levels: a group start and its end have the number of groups open around
// them (0 at the top); every other item has the number of groups open at
// it. Groups nest at most nine deep (group levels 0..8, so items stay within
// 0..9). Lines of every kind (HESAP, SATIR, CIZGI) may stand inside a group
// or outside every group, at level 0. Limits: code 19 bytes, caption 133
// bytes (Windows-1254), file 1 MiB, 20000 items. A table that breaks any rule (unknown keyword,
// wrong field count, SON without an open group, a group left open at the
// end, an amount that AMTCALC does not read exactly (more than 21
// significant digits or 30 decimal places, or beyond its range), a NUL
// byte, malformed UTF-8, ...) is not loaded: StmtLoad answers 0.
//
// Settings (environment, read at each call):
//   STMTDEF_LOG  when set, every call but StmtNextItem appends one line to
//                this file ("StmtInit 100", "StmtLoad 1", "StmtLoad 0 line 3:
//                ...", "StmtSeekGroup Pasifler 1", "StmtRelease 1",
//                "StmtShutdown", "StmtEditTable <path> created"), texts as
//                passed (Windows-1254).
#pragma once

#include <cstdint>

#include "suite/export.h"
#include "suite/types.h"
#include "win16.h"

extern "C" {

// The cursor of one loaded table: 16 bytes owned by the module, opaque to
// it. A zero-filled cursor holds no table.
struct __attribute__((packed)) StmtCursor {
  std::uint8_t bytes[16];
};
static_assert(sizeof(StmtCursor) == 16);

// The item that StmtNextItem fills.
struct __attribute__((packed)) StmtItem {
  std::int16_t kind;        // with fetch code 4: STMT_KIND_RULE, STMT_KIND_ACCOUNT or STMT_KIND_FIXED; 0 for groups
  std::int16_t reserved;    // 0
  std::int16_t level;       // nesting depth, 0..9
  char caption[134];        // zero-terminated
  char code[20];            // zero-terminated; an account line's main-account code
  std::int16_t hasAccount;  // 1: an account line, whose amounts the module fills
  money10 debit;            // the line's amounts; zero for all but SATIR lines
  money10 credit;
};
static_assert(sizeof(StmtItem) == 182);
static_assert(__builtin_offsetof(StmtItem, level) == 4 && __builtin_offsetof(StmtItem, caption) == 6 &&
              __builtin_offsetof(StmtItem, code) == 140 && __builtin_offsetof(StmtItem, hasAccount) == 160 &&
              __builtin_offsetof(StmtItem, debit) == 162 && __builtin_offsetof(StmtItem, credit) == 172);

// StatementFetchCode: the answer of StmtNextItem.
enum StatementFetchCode : std::int16_t {
  STMT_END = 1,          // no further item (also for a cursor that holds no table)
  STMT_GROUP_START = 2,  // the item holds the group's code and caption
  STMT_GROUP_END = 3,    // the item holds the group end's caption and level, and an empty code
  STMT_LINE = 4,         // a rule (kind 1) or a line
};

#define STMT_KIND_RULE 1
#define STMT_KIND_ACCOUNT 2
#define STMT_KIND_FIXED 3

// The table editor. Headless: when no file exists at `path`, it writes a
// new table there: the library's default table of that file name
// (BILANCO.TAB, GELIR.TAB, SATISMAL.TAB, FONAKIM.TAB, NAKAKIM.TAB,
// KARDAGIT.TAB, HESAPLIS.TAB, matched without regard to case) or else an
// empty table of one group; an existing file is left as it is, and
// nothing is written where a FIFO, directory or the like lies. Returns 1
// when a file lies at the path afterwards, 0 otherwise.
SUITE_EXPORT std::int16_t StmtEditTable(HWND dialog, const char* path);
// The library's default table of a file name (matched as above): its
// length in bytes, of which at most `size` are copied into `buffer` (which
// may be null to ask the length); 0 when the library has none of that
// name. For the tools that set up a company's tables (recdata demo).
SUITE_EXPORT std::int32_t StmtDefaultTable(const char* name, char* buffer, std::int32_t size);
// Reads the whole file handed over by StmtSetFile, closes it and loads the
// table into the cursor (a table the cursor still held is released first).
// 1 loaded; 0 no file was handed over, it could not be read, or the table
// breaks the format (the cursor then holds no table).
SUITE_EXPORT std::int16_t StmtLoad(StmtCursor* cursor);
// Frees the cursor's table and empties the cursor; 0 when it held none.
SUITE_EXPORT std::int16_t StmtRelease(StmtCursor* cursor);
// Positions the cursor at the first group start (from the top of the table)
// whose caption equals `caption` byte for byte, so that the next
// StmtNextItem delivers that group start; without such a group the cursor
// goes to the end of the table. 1 found, 0 not. The third argument is not
// used.
SUITE_EXPORT std::int16_t StmtSeekGroup(StmtCursor* cursor, const char* caption, std::int16_t unused);
// Fills `item` with the next item and answers its fetch code; at the end of
// the table, and for a cursor without a table, the item is zero-filled and
// the answer is STMT_END.
SUITE_EXPORT std::int16_t StmtNextItem(StmtCursor* cursor, StmtItem* item);
// Starts a run: tables that an earlier run left loaded and a file handed
// over but never loaded are given back. The argument is not used. Returns 1.
SUITE_EXPORT std::int16_t StmtInit(std::int16_t unused);
// Ends a run: every table still loaded is given back, a file handed over
// but not loaded is closed. Returns 1.
SUITE_EXPORT std::int16_t StmtShutdown(void);
// Hands over an open table file (a _lopen handle) for the next StmtLoad,
// which closes it; a file handed over before and not loaded is closed.
// Returns 1.
SUITE_EXPORT std::int16_t StmtSetFile(std::int16_t file);

}  // extern "C"
