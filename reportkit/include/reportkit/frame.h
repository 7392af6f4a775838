// The report-module frame: the exports every report module has, with their
// fixed names and ordinals, and the state of one report run.
//
// A module gives only its own values, in one ModuleDef:
//
//   const kit::ModuleDef kDef = {
//       .name = "acctlist", .files = kFiles, .sheetColumns = 6,
//       .start = Start, .section = NextSection, .header = SendHeader,
//       .footer = SendFooter, .sheetTitle = SheetTitle, .sheetStep = SheetStep,
//       .dialog = Dialog};
//   KIT_REPORT_MODULE(kDef);
//
// and the frame does the rest:
//   STARTREPORT  binds the card library (when the module names one), keeps
//                the company line, asks CALDATE for today, opens every data
//                file in the module's order read-only and as the catalogue
//                defines it (stopping at the first that fails; a file of
//                another definition fails, so the record and key buffers
//                always hold what a read delivers), sets the page number to
//                1, makes the zero and calls the module's start (parameters,
//                totals, restart flags).
//   OUTPUTHEADER / OUTPUTFOOTER  call the module's header and footer values;
//                the footer then counts the page. Both always answer 1.
//   OUTPUTSECTION  calls the module's step; once it has answered 0 (end or
//                refusal) every later call answers 0 and changes nothing.
//   ENDREPORT    closes exactly the files that opened and frees the card
//                library when it loaded.
//   XLDDEREPORT  a whole run of its own: STARTREPORT, the title rows, the
//                module's sheet steps, ENDREPORT on every way out.
#pragma once

#include <cstdint>
#include <span>

#include "caldate.h"
#include "datafiles/records.h"
#include "prthost.h"
#include "reckeep.h"
#include "suite/types.h"
#include "win16.h"

namespace kit {

// One data file of a module: its prefix, its position block and the record
// buffer that the scans read into.
struct DataFile {
  const char* prefix;        // "CKRT"
  void* record;              // the module's record buffer
  std::int16_t length;       // its size: the file's record length
  void (*seal)(void* record) = nullptr;  // terminates the record's text fields
  PositionBlock pb{};
  bool open = false;

  // The reads, on the module's record buffer. Each returns the record
  // manager's status (0 = a record was read). After a read every text field
  // of the record is terminated within its width, so a damaged record can
  // never make a text run past its field.
  std::int16_t First(std::int16_t key, void* keyBuffer);
  std::int16_t Next(std::int16_t key, void* keyBuffer);
  std::int16_t Previous(std::int16_t key, void* keyBuffer);
  std::int16_t Equal(std::int16_t key, void* keyBuffer);
  std::int16_t Greater(std::int16_t key, void* keyBuffer);
  std::int16_t GreaterOrEqual(std::int16_t key, void* keyBuffer);
  std::int16_t Direct(RecordPosition position, std::int16_t key, void* keyBuffer);
  std::int16_t Position(RecordPosition* out);

  // Reads into another buffer of this file's record type (lookups that must
  // not disturb the scan's record). Same rules.
  std::int16_t EqualInto(void* buffer, std::int16_t key, void* keyBuffer);
  std::int16_t GreaterOrEqualInto(void* buffer, std::int16_t key, void* keyBuffer);
  std::int16_t NextInto(void* buffer, std::int16_t key, void* keyBuffer);
  std::int16_t GreaterInto(void* buffer, std::int16_t key, void* keyBuffer);
  std::int16_t DirectInto(void* buffer, RecordPosition position, std::int16_t key, void* keyBuffer);
};

// Terminates every text field of a record within its width.
template <class Record>
void SealTexts(void* record) {
  auto* bytes = static_cast<char*>(record);
  for (const datafiles::Field& f : datafiles::FieldsOf<Record>::fields)
    if (f.type == datafiles::FieldType::Text) bytes[f.offset + f.width - 1] = 0;
}

// A data file typed by its record.
template <class Record>
struct File : DataFile {
  Record rec{};
  explicit File(const char* prefix) : DataFile{prefix, nullptr, sizeof(Record), SealTexts<Record>} { record = &rec; }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
};

struct DialogDef;  // reportkit/dialog.h

// Result of one spreadsheet step. XLDDEREPORT answers 1 after kSheetEnd
// and 0 after the other two ends.
enum SheetResult : std::int16_t {
  kSheetEnd = 0,        // the end of the data: the whole report was sent
  kSheetMore = 1,       // go on with the next step
  kSheetRefused = -1,   // a row was refused, or the export stopped early
  kSheetTableRead = 2,  // a statement table was read to its end: the whole report was sent, and the
                        // statement modules' export answers 0 for it
};

struct ModuleDef {
  const char* name;                  // module name; the INI file is name + ".INI"
  // In the order STARTREPORT opens them. Given as the module's array
  // (`.files = kFiles`), whose length is the count: no count to keep apart.
  std::span<DataFile* const> files = {};
  std::int16_t sheetColumns;         // GETNUMOFCOLSFORXL
  const char* cardLibrary = nullptr; // "PARTYCARD.DLL" for the modules that take stored totals
  const char* cardExport = nullptr;  // "CariExtra"
  // STARTREPORT, after the files opened: read the parameters, reset totals
  // and restart flags. False fails STARTREPORT.
  bool (*start)() = nullptr;
  // One OUTPUTSECTION step: 1 go on, 0 end of data or a refused section.
  std::int16_t (*section)(ReportHandle) = nullptr;
  void (*header)(ReportHandle) = nullptr;
  void (*footer)(ReportHandle) = nullptr;
  // Title rows of the spreadsheet road; 0 when one was refused. May be null.
  std::int16_t (*sheetTitle)(ReportHandle) = nullptr;
  // One spreadsheet step.
  SheetResult (*sheetStep)(ReportHandle) = nullptr;
  // The parameter dialog: a table that the frame's DIALOGPROC runs
  // (reportkit/dialog.h), or a procedure of the module's own.
  const DialogDef& (*dialogDef)() = nullptr;
  DLGPROC dialog = nullptr;
};

// The module's definition, bound by KIT_REPORT_MODULE.
extern const ModuleDef& kModule;

// State of the run, valid from a successful STARTREPORT.
HINSTANCE Instance();
const char* CompanyLine();
const date4& Today();
std::int16_t PageNumber();
// The bound total export of the card library (null when none).
FARPROC CardExport();

// The module's INI file name ("acctlist.INI").
const char* IniFile();

}  // namespace kit

// The exports, defined by the frame.
extern "C" {
std::int16_t WEP(std::int16_t exitCode);
std::int16_t IDENTIFYGROUPANDREPORT(char* group, std::int16_t groupSize, char* title, std::int16_t titleSize);
std::int16_t STARTREPORT(std::int16_t unused, const char* companyLine, const char* dataDirectory,
                         const char* suffix, const char* owner);
std::int16_t OUTPUTSECTION(ReportHandle handle);
std::int16_t OUTPUTHEADER(ReportHandle handle);
std::int16_t OUTPUTFOOTER(ReportHandle handle);
std::int16_t ENDREPORT(std::int16_t unused);
std::int16_t DIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HRSRC FINDREPORTDESIGNRES();
HRSRC FINDREPORTTEMPLATE();
std::int16_t GETNUMOFCOLSFORXL();
std::int16_t XLDDEREPORT(ReportHandle handle, const char* companyLine, const char* dataDirectory,
                         const char* suffix, const char* owner);
}

#define KIT_COMMON_EXPORTS                                                                   \
  WIN_EXPORT(1, WEP), WIN_EXPORT(2, IDENTIFYGROUPANDREPORT), WIN_EXPORT(3, STARTREPORT),     \
      WIN_EXPORT(4, OUTPUTSECTION), WIN_EXPORT(5, OUTPUTHEADER), WIN_EXPORT(6, OUTPUTFOOTER), \
      WIN_EXPORT(7, ENDREPORT), WIN_EXPORT(8, DIALOGPROC), WIN_EXPORT(9, FINDREPORTDESIGNRES)

// Binds the module's definition and declares the exports of a report
// module with the spreadsheet road.
#define KIT_REPORT_MODULE(def)                \
  const ::kit::ModuleDef& ::kit::kModule = def; \
  WIN_EXPORT_TABLE(KIT_COMMON_EXPORTS, WIN_EXPORT(20, GETNUMOFCOLSFORXL), WIN_EXPORT(21, XLDDEREPORT))
// Without the spreadsheet road.
#define KIT_REPORT_MODULE_NO_SHEET(def)       \
  const ::kit::ModuleDef& ::kit::kModule = def; \
  WIN_EXPORT_TABLE(KIT_COMMON_EXPORTS)
// With FINDREPORTTEMPLATE as well.
#define KIT_REPORT_MODULE_WITH_TEMPLATE(def)                                                 \
  const ::kit::ModuleDef& ::kit::kModule = def;                                              \
  WIN_EXPORT_TABLE(KIT_COMMON_EXPORTS, WIN_EXPORT(10, FINDREPORTTEMPLATE),                   \
                   WIN_EXPORT(20, GETNUMOFCOLSFORXL), WIN_EXPORT(21, XLDDEREPORT))
