// The exports of every report module and the state of one run.
#include "reportkit/frame.h"

#include <cstring>

#include "amtcalc.h"
#include "datafiles/catalogue.h"
#include "reportkit/dialog.h"
#include "reportkit/money.h"
#include "suite/datafilename.h"

namespace kit {
namespace {

// One set of values for the whole library, so a single run can be under way at a time. It is
// filled by STARTREPORT and read by modules through the small accessors below.
struct RunState {
  HINSTANCE instance = nullptr;
  char companyLine[256] = {};
  date4 today{};
  std::int16_t page = 1;
  money10 zero{};
  HINSTANCE cardLibrary = nullptr;
  FARPROC cardExport = nullptr;
  bool started = false;  // STARTREPORT returned 1 and ENDREPORT has not come
  bool ended = false;    // OUTPUTSECTION answered 0
  char iniFile[64] = {};
};

RunState& State() {
  static RunState s;
  return s;
}

// Runs the file's own step over a freshly read record, if it has one. It is applied only after a
// read with status 0, when the buffer holds a record.
void Seal(DataFile& f, void* buffer) {
  if (f.seal) f.seal(buffer);
}

void CloseAll() {
  for (DataFile* f : kModule.files) {
    if (f->open) {
      RecClose(&f->pb);
      f->open = false;
    }
  }
  RunState& s = State();
  if (s.cardLibrary) {
    FreeLibrary(s.cardLibrary);
    s.cardLibrary = nullptr;
  }
  s.cardExport = nullptr;
  s.started = false;
}

}  // namespace

HINSTANCE Instance() { return State().instance; }
const char* CompanyLine() { return State().companyLine; }
const date4& Today() { return State().today; }
std::int16_t PageNumber() { return State().page; }
FARPROC CardExport() { return State().cardExport; }
const money10& Zero() { return State().zero; }

const char* IniFile() {
  RunState& s = State();
  if (!s.iniFile[0]) {
    // The name is cut to 59 characters and a null, so that with the four of .INI it fills at most
    // the 64 bytes. The result is built once and kept.
    lstrcpyn(s.iniFile, kModule.name, int(sizeof s.iniFile) - 4);
    lstrcat(s.iniFile, ".INI");
  }
  return s.iniFile;
}

// Reads into the file's own record buffer and returns the status unchanged, so callers must test
// for 0 before they use the record.
#define KIT_READ(call)                                \
  std::int16_t st = call;                             \
  if (st == 0) Seal(*this, record);                   \
  return st

std::int16_t DataFile::First(std::int16_t key, void* kb) { KIT_READ(RecGetFirst(&pb, record, length, kb, key)); }
std::int16_t DataFile::Next(std::int16_t key, void* kb) { KIT_READ(RecGetNext(&pb, record, length, kb, key)); }
std::int16_t DataFile::Previous(std::int16_t key, void* kb) {
  KIT_READ(RecGetPrevious(&pb, record, length, kb, key));
}
std::int16_t DataFile::Equal(std::int16_t key, void* kb) { KIT_READ(RecGetEqual(&pb, record, length, kb, key)); }
std::int16_t DataFile::Greater(std::int16_t key, void* kb) {
  KIT_READ(RecGetGreater(&pb, record, length, kb, key));
}
std::int16_t DataFile::GreaterOrEqual(std::int16_t key, void* kb) {
  KIT_READ(RecGetGreaterOrEqual(&pb, record, length, kb, key));
}
std::int16_t DataFile::Direct(RecordPosition position, std::int16_t key, void* kb) {
  KIT_READ(RecGetDirect(&pb, position, record, length, kb, key));
}
std::int16_t DataFile::Position(RecordPosition* out) { return RecGetPosition(&pb, out); }
#undef KIT_READ

// The same as above, but into a buffer of the caller, which leaves the file's record as it was.
// The buffer must hold at least length bytes, because no size is passed with it.
#define KIT_READ_INTO(call)                           \
  std::int16_t st = call;                             \
  if (st == 0) Seal(*this, buffer);                   \
  return st

std::int16_t DataFile::EqualInto(void* buffer, std::int16_t key, void* kb) {
  KIT_READ_INTO(RecGetEqual(&pb, buffer, length, kb, key));
}
std::int16_t DataFile::GreaterOrEqualInto(void* buffer, std::int16_t key, void* kb) {
  KIT_READ_INTO(RecGetGreaterOrEqual(&pb, buffer, length, kb, key));
}
std::int16_t DataFile::NextInto(void* buffer, std::int16_t key, void* kb) {
  KIT_READ_INTO(RecGetNext(&pb, buffer, length, kb, key));
}
std::int16_t DataFile::GreaterInto(void* buffer, std::int16_t key, void* kb) {
  KIT_READ_INTO(RecGetGreater(&pb, buffer, length, kb, key));
}
std::int16_t DataFile::DirectInto(void* buffer, RecordPosition position, std::int16_t key, void* kb) {
  KIT_READ_INTO(RecGetDirect(&pb, position, buffer, length, kb, key));
}
#undef KIT_READ_INTO

}  // namespace kit

using kit::kModule;
using kit::State;
using kit::CloseAll;

// Library entry: keeps the instance handle for every resource lookup.
SUITE_EXPORT SHORT LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  // LoadString and FindResource need this handle, so it must be stored before any export looks for
  // a resource.
  State().instance = instance;
  return 1;
}

// WEP (1): unload hook.
std::int16_t WEP(std::int16_t) { return 1; }

// IDENTIFYGROUPANDREPORT (2): string 1 (group) and string 2 (title), each cut
// to the size the host gives.
std::int16_t IDENTIFYGROUPANDREPORT(char* group, std::int16_t groupSize, char* title, std::int16_t titleSize) {
  if (group && groupSize > 0) LoadString(State().instance, 1, group, groupSize);
  if (title && titleSize > 0) LoadString(State().instance, 2, title, titleSize);
  return 1;
}

// STARTREPORT (3).
std::int16_t STARTREPORT(std::int16_t, const char* companyLine, const char* dataDirectory, const char* suffix,
                         const char* owner) {
  kit::RunState& s = State();
  if (s.started) CloseAll();  // a run that the host never ended
  s.ended = false;
  if (kModule.cardLibrary) {
    HINSTANCE lib = LoadLibrary(kModule.cardLibrary);
    if (reinterpret_cast<std::uintptr_t>(lib) <= 32) return 0;
    FARPROC proc = GetProcAddress(lib, kModule.cardExport);
    if (!proc) {
      FreeLibrary(lib);
      return 0;
    }
    s.cardLibrary = lib;
    s.cardExport = proc;
  }
  s.started = true;  // from here ENDREPORT releases what was taken
  lstrcpyn(s.companyLine, companyLine ? companyLine : "", int(sizeof s.companyLine));
  CalToday(&s.today);
  for (kit::DataFile* f : kModule.files) {
    char path[256];
    if (!datafiles::DataFileName(dataDirectory ? dataDirectory : "", f->prefix, suffix ? suffix : "", path,
                                 sizeof path))
      return 0;
    if (datafiles::OpenDataFile(f->prefix, path, owner, RECKEEP_MODE_READONLY, &f->pb) != 0) return 0;
    f->open = true;
  }
  s.page = 1;
  AmtFromText("0", &s.zero);
  if (kModule.start && !kModule.start()) return 0;
  return 1;
}

// OUTPUTSECTION (4): the next step of the module's scan.
std::int16_t OUTPUTSECTION(ReportHandle handle) {
  kit::RunState& s = State();
  // Once a section has answered 0 the module is not asked again, however often the host calls.
  if (!s.started || s.ended || !kModule.section) return 0;
  std::int16_t r = kModule.section(handle);
  if (r == 0) s.ended = true;
  // The host gets plain 1 or 0, whatever non-zero value the module returned.
  return r ? 1 : 0;
}

// OUTPUTHEADER (5): the page-header values; refusals are ignored.
std::int16_t OUTPUTHEADER(ReportHandle handle) {
  if (kModule.header) kModule.header(handle);
  return 1;
}

// OUTPUTFOOTER (6): the page-footer values, then the page is counted.
std::int16_t OUTPUTFOOTER(ReportHandle handle) {
  if (kModule.footer) kModule.footer(handle);
  // Counted after the footer, so header and footer of one page see the same number.
  ++State().page;
  return 1;
}

// ENDREPORT (7): closes what STARTREPORT opened.
std::int16_t ENDREPORT(std::int16_t) {
  CloseAll();
  return 1;
}

// DIALOGPROC (8): the module's parameter dialog.
std::int16_t DIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // A table definition takes precedence over a hand-written dialog procedure; with neither, each
  // message is answered 0.
  if (kModule.dialogDef) return kit::RunDialog(kModule.dialogDef(), dialog, message, wParam, lParam);
  return kModule.dialog ? kModule.dialog(dialog, message, wParam, lParam) : 0;
}

// FINDREPORTDESIGNRES (9): the layout resource.
HRSRC FINDREPORTDESIGNRES() { return FindResource(State().instance, MAKEINTRESOURCE(101), "REPDESIGN"); }

// FINDREPORTTEMPLATE (10): resource 102 of type "TEMPLATE"; no module carries
// one, so the answer is 0.
HRSRC FINDREPORTTEMPLATE() { return FindResource(State().instance, MAKEINTRESOURCE(102), "TEMPLATE"); }

// GETNUMOFCOLSFORXL (20).
std::int16_t GETNUMOFCOLSFORXL() { return kModule.sheetColumns; }

// XLDDEREPORT (21): the spreadsheet road, a whole run of its own. It answers
// 1 at the end of the data, 0 when it stopped early and, as the statement
// modules' export does, 0 when their table was read to its end.
std::int16_t XLDDEREPORT(ReportHandle handle, const char* companyLine, const char* dataDirectory,
                         const char* suffix, const char* owner) {
  // A failed start may have left files open or a library loaded, so the run is ended here too.
  if (!STARTREPORT(0, companyLine, dataDirectory, suffix, owner)) {
    ENDREPORT(0);
    return 0;
  }
  if (kModule.sheetTitle && !kModule.sheetTitle(handle)) {
    ENDREPORT(0);
    return 0;
  }
  for (;;) {
    // A module without a step function ends at once and counts as a success. Otherwise the loop
    // goes on while the step answers kSheetMore, so a step has to reach an end or a refusal.
    kit::SheetResult r = kModule.sheetStep ? kModule.sheetStep(handle) : kit::kSheetEnd;
    if (r == kit::kSheetMore) continue;
    ENDREPORT(0);
    // The end of the table gives 1, a refused row gives 0; the run is closed either way.
    return r == kit::kSheetEnd ? 1 : 0;
  }
}
