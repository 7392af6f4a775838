// STMTDEF: the loaded tables, their cursors and the headless table editor.
#include "stmtdef.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/winpath.h"
#include "table.h"

namespace {

// The cursor's bytes: which slot of the library holds the table, the serial
// of that load (so a cursor of a table given back never reaches a later
// table in the same slot) and the index of the next item.
struct CursorState {
  std::uint32_t magic;
  std::uint32_t slot;
  std::uint32_t serial;
  std::uint32_t position;
};
// Read and Write copy the whole struct to and from the cursor's bytes, so both must stay 16 bytes.
static_assert(sizeof(CursorState) == sizeof(StmtCursor));
// A zero-filled cursor has magic 0 and so fails the check in Held before its slot or serial is
// looked at.
constexpr std::uint32_t kMagic = 0x54424154;  // "TABT"

struct Loaded {
  std::uint32_t serial;
  stmtdef::Table table;
};

struct Library {
  // A null entry is a free slot that StmtLoad fills again. Because entries are pointers, a Loaded
  // keeps its address when the vector grows.
  std::vector<std::unique_ptr<Loaded>> slots;
  // FreeAll leaves this counter alone, so cursors from an earlier run do not match tables loaded
  // in a later one.
  std::uint32_t nextSerial = 1;
  int pendingFile = -1;  // handed over by StmtSetFile, not loaded yet
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Opens and closes the file for each line, so a changed STMTDEF_LOG takes effect at the next call.
// A log that cannot be opened or written does not change the answer of the export.
void Log(const std::string& line) {
  const char* path = std::getenv("STMTDEF_LOG");
  if (!path || !*path) return;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return;
  std::string l = line + "\n";
  [[maybe_unused]] ssize_t n = ::write(fd, l.data(), l.size());
  ::close(fd);
}

// Copied with memcpy because the packed cursor may lie at any address, while CursorState needs
// aligned access.
CursorState Read(const StmtCursor* c) {
  CursorState s{};
  std::memcpy(&s, c->bytes, sizeof s);
  return s;
}

void Write(StmtCursor* c, const CursorState& s) { std::memcpy(c->bytes, &s, sizeof s); }

// The table a cursor holds, or null.
Loaded* Held(const StmtCursor* c) {
  if (!c) return nullptr;
  CursorState s = Read(c);
  Library& lib = Lib();
  // The slot is checked against the vector before it is used as an index, since the bytes come
  // from the caller and may be anything.
  if (s.magic != kMagic || s.slot >= lib.slots.size()) return nullptr;
  Loaded* l = lib.slots[s.slot].get();
  // The slot may be empty or hold a later load; only an equal serial proves that it is still this
  // cursor's table.
  return l && l->serial == s.serial ? l : nullptr;
}

void ClosePending() {
  Library& lib = Lib();
  if (lib.pendingFile >= 0) _lclose(lib.pendingFile);
  // Reset to -1 so that the same handle is not closed twice.
  lib.pendingFile = -1;
}

void FreeAll() {
  Lib().slots.clear();
  ClosePending();
}

bool ReadAll(int file, std::string& out) {
  char buf[65536];
  while (true) {
    UINT n = _lread(file, buf, sizeof buf);
    if (n == UINT(HFILE_ERROR)) return false;
    if (n == 0) return true;
    out.append(buf, n);
    // The test follows the append, so a file of exactly 1 MiB is still read to its end, and an
    // oversized one stops at most one buffer beyond the limit.
    if (out.size() > stmtdef::kMaxTableBytes) return true;  // the parser refuses it
  }
}

// 1 a regular file is at the path, 0 nothing is, -1 something else is (a
// FIFO, a directory, ...).
int Existing(const char* path) {
  struct stat st;
  // stat looks at the path without opening it, so a FIFO cannot block the call. Any failure of
  // stat counts as nothing there, and creating the file then decides.
  if (::stat(suite::ResolveExisting(path).c_str(), &st) != 0) return 0;
  return S_ISREG(st.st_mode) ? 1 : -1;
}

// The file name of a Windows-form or host path.
std::string FileName(const std::string& path) {
  // "C:\DATA\GELIR.TAB" and "C:GELIR.TAB" both give "GELIR.TAB"; a path ending in a separator
  // gives an empty name.
  std::size_t at = path.find_last_of("/\\:");
  return at == std::string::npos ? path : path.substr(at + 1);
}

const char kEmptyTable[] =
    "# A new statement table (format: see the table library).\n"
    "STMTDEF 1\n"
    "GRUP 1 | Yeni Grup\n"
    "SON\n";

// The library's default table of that file name, from its resources.
bool DefaultTable(const std::string& name, std::string& out) {
  HINSTANCE self = LoadLibrary("STMTDEF.DLL");
  // LoadLibrary reports failure as a value of 32 or less, not only as null.
  if (reinterpret_cast<std::uintptr_t>(self) <= 32) return false;
  bool found = false;
  if (HRSRC res = FindResource(self, name.c_str(), "STMTTABLE")) {
    HGLOBAL mem = LoadResource(self, res);
    if (const void* data = mem ? LockResource(mem) : nullptr) {
      // The text is copied out before the resource and the library are given back, since the
      // pointer is not to be used after that.
      out.assign(static_cast<const char*>(data), SizeofResource(self, res));
      found = true;
      UnlockResource(mem);
    }
    if (mem) FreeResource(mem);
  }
  FreeLibrary(self);
  return found;
}

}  // namespace

extern "C" {

SUITE_EXPORT std::int16_t StmtEditTable(HWND, const char* path) {
  if (!path || !*path) {
    Log("StmtEditTable (no path)");
    return 0;
  }
  // Both 1 and -1 enter this branch, so only a path with nothing at it goes on to be created.
  if (int existing = Existing(path)) {
    Log(std::string("StmtEditTable ") + path + (existing > 0 ? " kept" : " is not a regular file"));
    return existing > 0 ? 1 : 0;
  }
  std::string text;
  if (!DefaultTable(FileName(path), text)) text = kEmptyTable;  // a table of the user's own
  OFSTRUCT of{};
  HFILE f = OpenFile(path, &of, OF_CREATE | OF_WRITE | OF_SUITE_NEW);
  if (f == HFILE_ERROR) {
    Log(std::string("StmtEditTable ") + path + " not created");
    return 0;
  }
  // A short write counts as a failure.
  bool ok = _lwrite(f, text.data(), UINT(text.size())) == UINT(text.size());
  _lclose(f);
  Log(std::string("StmtEditTable ") + path + (ok ? " created" : " not written"));
  return ok ? 1 : 0;
}

SUITE_EXPORT std::int32_t StmtDefaultTable(const char* name, char* buffer, std::int32_t size) {
  std::string text;
  if (!name || !DefaultTable(name, text)) return 0;
  // No terminating zero is added, and the answer is the full length even when the copy was cut:
  // with size 7, seven bytes are written.
  if (buffer && size > 0) std::memcpy(buffer, text.data(), std::min(text.size(), std::size_t(size)));
  return std::int32_t(text.size());
}

SUITE_EXPORT std::int16_t StmtLoad(StmtCursor* cursor) {
  if (!cursor) return 0;
  Library& lib = Lib();
  // The old table goes before anything can fail, so every later return of 0 leaves the cursor
  // empty.
  if (Loaded* old = Held(cursor)) {
    for (auto& s : lib.slots)
      if (s.get() == old) s.reset();
  }
  std::memset(cursor->bytes, 0, sizeof cursor->bytes);
  if (lib.pendingFile < 0) {
    Log("StmtLoad 0 no file was handed over");
    return 0;
  }
  std::string bytes;
  bool read = ReadAll(lib.pendingFile, bytes);
  // Closed whether or not the read succeeded; each load therefore needs its own StmtSetFile.
  ClosePending();
  auto loaded = std::make_unique<Loaded>();
  std::string error = "the file could not be read";
  // When the read failed, ParseTable is not called and the preset message is logged. The table is
  // parsed outside the library, so a refused one does not occupy a slot.
  if (!read || !stmtdef::ParseTable(bytes, loaded->table, error)) {
    Log("StmtLoad 0 " + error);
    return 0;
  }
  loaded->serial = lib.nextSerial++;
  // Takes the lowest free slot: with slots 0 and 1 loaded and 0 released, the next table goes into
  // 0 under a new serial.
  std::size_t slot = 0;
  while (slot < lib.slots.size() && lib.slots[slot]) ++slot;
  if (slot == lib.slots.size()) lib.slots.emplace_back();
  CursorState s{kMagic, std::uint32_t(slot), loaded->serial, 0};
  lib.slots[slot] = std::move(loaded);
  Write(cursor, s);
  Log("StmtLoad 1");
  return 1;
}

SUITE_EXPORT std::int16_t StmtRelease(StmtCursor* cursor) {
  Loaded* held = Held(cursor);
  if (held) {
    // The slot number must be read before the cursor is zeroed. After the reset, held is only
    // tested for null and must not be followed.
    Lib().slots[Read(cursor).slot].reset();
    std::memset(cursor->bytes, 0, sizeof cursor->bytes);
  }
  Log(held ? "StmtRelease 1" : "StmtRelease 0");
  return held ? 1 : 0;
}

SUITE_EXPORT std::int16_t StmtSeekGroup(StmtCursor* cursor, const char* caption, std::int16_t) {
  Loaded* held = Held(cursor);
  std::int16_t found = 0;
  if (held) {
    const auto& items = held->table.items;
    // Stands for the end of the table unless a group is found, so a failed search makes
    // StmtNextItem answer STMT_END.
    std::size_t at = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].fetch == STMT_GROUP_START && caption && items[i].caption == caption) {
        at = i;
        found = 1;
        break;
      }
    }
    CursorState s = Read(cursor);
    s.position = std::uint32_t(at);
    Write(cursor, s);
  }
  Log(std::string("StmtSeekGroup ") + (caption ? caption : "") + " " + (found ? "1" : "0"));
  return found;
}

SUITE_EXPORT std::int16_t StmtNextItem(StmtCursor* cursor, StmtItem* item) {
  Loaded* held = Held(cursor);
  StmtItem out{};
  std::int16_t code = STMT_END;
  if (held) {
    CursorState s = Read(cursor);
    const auto& items = held->table.items;
    if (s.position < items.size()) {
      const stmtdef::Entry& e = items[s.position];
      out.kind = e.kind;
      out.level = e.level;
      // No terminator is copied: out is zero-filled and the parser keeps captions to 133 bytes and
      // codes to 19, so the last byte of each field stays zero.
      std::memcpy(out.caption, e.caption.data(), e.caption.size());
      std::memcpy(out.code, e.code.data(), e.code.size());
      out.hasAccount = e.hasAccount;
      out.debit = e.debit;
      out.credit = e.credit;
      code = e.fetch;
      ++s.position;
      Write(cursor, s);
    }
  }
  // Written at the end of the table too, which clears what the caller's item held before.
  if (item) *item = out;
  return code;
}

SUITE_EXPORT std::int16_t StmtInit(std::int16_t value) {
  FreeAll();
  Log("StmtInit " + std::to_string(value));
  return 1;
}

SUITE_EXPORT std::int16_t StmtShutdown(void) {
  FreeAll();
  Log("StmtShutdown");
  return 1;
}

SUITE_EXPORT std::int16_t StmtSetFile(std::int16_t file) {
  // Closes the earlier file first; storing the new handle before that would close the new one and
  // lose the old.
  ClosePending();
  Lib().pendingFile = file;
  Log("StmtSetFile");
  return 1;
}

}  // extern "C"

// Callers may bind by these numbers, so an existing export must keep its ordinal.
WIN_EXPORT_TABLE(WIN_EXPORT(10, StmtEditTable), WIN_EXPORT(11, StmtLoad), WIN_EXPORT(12, StmtRelease),
                 WIN_EXPORT(13, StmtSeekGroup), WIN_EXPORT(14, StmtNextItem), WIN_EXPORT(15, StmtInit),
                 WIN_EXPORT(16, StmtShutdown), WIN_EXPORT(17, StmtSetFile), WIN_EXPORT(20, StmtDefaultTable));
