// Report runs on the print road and the spreadsheet road, and the list of
// modules.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "damage.h"
#include "host/host.h"
#include "module.h"
#include "prthost_host.h"
#include "reckeep_tools.h"
#include "suite/cp1254.h"
#include "win16_driver.h"

namespace host {
namespace {

// The layout is opened, fed by the module's exports and closed under this one handle, so only one
// report can be open at a time.
constexpr ReportHandle kHandle = 1;

// The trace's mark of the call in which the run met a damaged file.
std::string DamagedField(const RecHardError* e) {
  if (!e) return "";
  return ", \"damaged\": {\"file\": " + JsonString(e->path) + ", \"status\": " + std::to_string(e->status) +
         ", \"page\": " + std::to_string(e->page) + "}";
}

std::string Utf8(const std::string& cp1254) { return suite::Cp1254ToUtf8(cp1254); }

// The folder of the modules beside this program: <bin>/../modules.
std::string DefaultModuleDir() {
  char exe[4096];
  // readlink adds no terminating zero, so one byte is held back for it. A program at
  // /opt/bin/reporthost gives /opt/bin/../modules.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "modules";
  exe[n] = 0;
  std::string path(exe);
  auto slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  return dir + "/../modules";
}

class Trace {
 public:
  explicit Trace(std::ostream* out) : out_(out) {}
  void Export(const char* name, int result, const std::vector<prt::Section>& sections, const RecHardError* damaged) {
    if (!out_) return;
    *out_ << "{\"export\": " << JsonString(name) << ", \"result\": " << result << DamagedField(damaged)
          << ", \"sections\": [";
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const prt::Section& s = sections[i];
      if (i) *out_ << ", ";
      *out_ << "{\"name\": " << JsonString(Utf8(s.name)) << ", \"values\": [";
      for (std::size_t k = 0; k < s.values.size(); ++k) {
        if (k) *out_ << ", ";
        *out_ << JsonString(std::string(1, s.values[k].type) + ":" + Utf8(s.values[k].text));
      }
      *out_ << "]";
      if (!s.known) *out_ << ", \"unknown\": true";
      if (s.refused) *out_ << ", \"refused\": true";
      *out_ << "}";
    }
    *out_ << "]}\n";
  }
  void Plain(const char* name, int result, const RecHardError* damaged = nullptr) {
    if (out_) *out_ << "{\"export\": " << JsonString(name) << ", \"result\": " << result << DamagedField(damaged) << "}\n";
  }
  void Row(const std::string& utf8) {
    if (out_) *out_ << "{\"sheet\": " << JsonString(utf8) << "}\n";
  }

 private:
  std::ostream* out_;
};

// What the stand-in layers saw go wrong, read before a report starts (to
// forget what came earlier) and again when it did not start: the last data
// file that the record manager could not open and the last library that
// the Windows layer could not load.
struct StartFailures {
  std::int16_t openStatus = 0;
  std::string openPath;
  UINT loadError = 0;
  std::string library;

  static StartFailures Take() {
    StartFailures f;
    char text[1024];
    f.openStatus = RecTakeOpenFailure(text, sizeof text);
    f.openPath = text;
    f.loadError = WinTakeLoadFailure(text, sizeof text);
    f.library = text;
    return f;
  }
};

const char* LoadErrorText(UINT code) {
  switch (code) {
    case WIN_ERROR_FILE_NOT_FOUND: return "not found in the module path";
    case WIN_ERROR_BAD_FORMAT: return "the file does not load";
    case WIN_ERROR_INIT_FAILED: return "its start-up refused";
    default: return "load error";
  }
}

// The one-line reason of a report that did not start: the card library
// that did not load (the frame gives up at it, before the data files), or
// the data file that did not open.
std::string NotStarted(const char* exportName) {
  StartFailures f = StartFailures::Take();
  std::string why = std::string(exportName) + " answered 0: ";
  if (f.loadError)
    return why + "the card library " + Utf8(f.library) + " did not load (error " + std::to_string(f.loadError) +
           ", " + LoadErrorText(f.loadError) + ")";
  if (f.openStatus)
    return why + "the data file " + f.openPath + " did not open (record manager status " +
           std::to_string(f.openStatus) + ", " + RecStatusText(f.openStatus) + ")";
  return why + "the report could not start";
}

bool LoadLayout(const Module& m, const prt::Options& po, std::string& error) {
  auto find = m.findDesign();
  if (!find) {
    error = "the module has no FINDREPORTDESIGNRES";
    return false;
  }
  HRSRC res = find();
  HGLOBAL mem = res ? LoadResource(m.instance(), res) : nullptr;
  const void* data = mem ? LockResource(mem) : nullptr;
  if (!data) {
    error = "the module carries no REPDESIGN 101 layout";
    return false;
  }
  bool ok = prt::Open(kHandle, static_cast<const std::uint8_t*>(data), SizeofResource(m.instance(), res), po, error);
  UnlockResource(mem);
  FreeResource(mem);
  if (!ok) error = "bad layout: " + error;
  return ok;
}

// The error cell of a row that a statement module sends when its table is
// unusable or a group-end row was refused ("E R R O R  1  !", "  E R R O R
// 1  !", "E R R O R  2  !"): the row's one non-empty cell, without its
// leading blanks. Empty for every other row.
std::string ErrorCell(std::string_view row) {
  std::string cells;
  for (char c : row)
    if (c != '\t') cells += c;
  std::size_t start = cells.find_first_not_of(' ');
  cells.erase(0, start == std::string::npos ? cells.size() : start);
  for (const char* error : {"E R R O R  1  !", "E R R O R  2  !"})
    if (cells == error) return cells;
  return {};
}

// What the host saw of a spreadsheet run, row by row as the rows came (the
// rows themselves went on to the trace and the output and are not kept).
struct SheetSeen {
  long rows = 0;          // rows taken
  long refused = 0;       // rows the output host refused
  std::string errorCell;  // of the first error row taken

  // The output host's row sink: a row taken goes to the trace and the
  // output at once.
  bool Row(std::string_view row, bool wasRefused, std::ostream& out, Trace& trace) {
    if (wasRefused) {
      ++refused;
      return false;
    }
    std::string text = suite::Cp1254ToUtf8(row);
    trace.Row(text);
    out << text << '\n';
    ++rows;
    if (errorCell.empty()) errorCell = ErrorCell(row);
    return true;
  }
};

int RunPrint(const Module& m, const std::string& company, const RunOptions& o, std::ostream& out, Trace& trace,
             DamageWatch& damage, std::string& error) {
  auto start = m.start();
  auto section = m.section();
  auto header = m.header();
  auto footer = m.footer();
  auto end = m.end();
  if (!start || !section || !header || !footer || !end) {
    error = "the module lacks one of the report exports";
    return 1;
  }
  // Each export's line carries the sections sent during that call, so
  // the call comes before the sections are taken.
  auto call = [&](const char* name, auto&& fn) {
    int result = fn();
    trace.Export(name, result, prt::TakeSections(kHandle), damage.New());
    return result;
  };
  StartFailures::Take();  // what happened before belongs to no run
  int r = call("STARTREPORT", [&] {
    return start(0, company.c_str(), o.settings.dataDir.c_str(), o.settings.suffix.c_str(),
                 o.owner.empty() ? nullptr : o.owner.c_str());
  });
  if (!r) {
    call("ENDREPORT", [&] { return end(0); });
    error = NotStarted("STARTREPORT");
    return 1;
  }
  bool more = true;
  bool firstPage = true;
  bool printed = false;
  while (firstPage || more || prt::HasCarried(kHandle)) {
    firstPage = false;
    prt::BeginPage(kHandle);
    prt::SetPhase(kHandle, prt::Phase::Header);
    call("OUTPUTHEADER", [&] { return header(kHandle); });
    prt::SetPhase(kHandle, prt::Phase::Body);
    bool called = false;
    while (more && (prt::PageHasRoom(kHandle) || !called)) {
      // At least one step per page, so that a page that cannot hold a
      // section still moves the report on.
      called = true;
      more = call("OUTPUTSECTION", [&] { return section(kHandle); }) != 0;
    }
    prt::SetPhase(kHandle, prt::Phase::Footer);
    call("OUTPUTFOOTER", [&] { return footer(kHandle); });
    std::string page = prt::EndPage(kHandle);
    // A report whose last section filled its page learns of its end on the
    // next page, which then holds no body: that page is not printed (its
    // calls still come, in the frame's order). The first page always is.
    if (printed && !more && prt::PageIsBlank(kHandle)) break;
    printed = true;
    out << page << '\f' << '\n';
  }
  call("ENDREPORT", [&] { return end(0); });
  if (prt::Refusals(kHandle) > 0) {
    error = "a section was refused";
    return 1;
  }
  return 0;
}

int RunSheet(const Module& m, const std::string& company, const RunOptions& o, const SheetSeen& seen, Trace& trace,
             DamageWatch& damage, std::string& error) {
  auto columns = m.columns();
  auto sheet = m.sheet();
  if (!columns || !sheet) {
    error = "the module has no spreadsheet road";
    return 1;
  }
  trace.Plain("GETNUMOFCOLSFORXL", columns());
  // The rows reach the trace and the output while the module runs.
  StartFailures::Take();
  int r = sheet(kHandle, company.c_str(), o.settings.dataDir.c_str(), o.settings.suffix.c_str(),
                o.owner.empty() ? nullptr : o.owner.c_str());
  trace.Plain("XLDDEREPORT", r, damage.New());
  // The run is judged by what the host saw, not by the export's answer
  // alone: a statement module's export answers 0 when it has read its whole
  // table, and marks each of its early ends with a refusal, an error row or
  // (a start that failed) no row at all.
  if (seen.refused > 0) {
    error = "a row was refused";
    return 1;
  }
  if (!seen.errorCell.empty()) {
    error = "the report stopped with the error row \"" + seen.errorCell + "\"";
    return 1;
  }
  if (!r && seen.rows == 0) {
    error = NotStarted("XLDDEREPORT");
    return 1;
  }
  return 0;
}

}  // namespace

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  // The bytes are read as unsigned so that those of a multi-byte UTF-8 character, 0x80 and above,
  // pass through unchanged. As negative values they would fall below 0x20 and be escaped as
  // control characters.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

void ApplySettings(const Settings& s) {
  if (!s.profileDir.empty()) setenv("WIN_PROFILE_DIR", s.profileDir.c_str(), 1);
  if (!s.today.empty()) setenv("CALDATE_TODAY", s.today.c_str(), 1);
  // Unlike the profile directory and the date, these two are set even when empty, so values from
  // an earlier call do not linger.
  setenv("CARDS_DATA_DIR", s.dataDir.c_str(), 1);
  setenv("CARDS_SUFFIX", s.suffix.c_str(), 1);
  // A module path already in the environment wins over the default folder.
  const char* path = std::getenv("WIN_MODULE_PATH");
  if (!path || !*path) setenv("WIN_MODULE_PATH", DefaultModuleDir().c_str(), 1);
}

int Run(const RunOptions& given, std::ostream& out, std::ostream* traceOut, std::string& error) {
  ApplySettings(given.settings);
  auto company = suite::Utf8ToCp1254(given.company);
  if (!company) {
    error = "the company line has a character without a Windows-1254 form";
    return 1;
  }
  // The files keep the hash of the owner's Windows-1254 form, as recdata
  // and the generator give it.
  auto owner = suite::Utf8ToCp1254(given.owner);
  if (!owner) {
    error = "the owner has a character without a Windows-1254 form";
    return 1;
  }
  RunOptions o = given;
  o.owner = *owner;
  Module m;
  if (!m.Load(o.module, error)) return 1;
  if (!m.IsReportModule()) {
    error = o.module + " is not a report module";
    return 1;
  }
  Trace trace(traceOut);
  SheetSeen seen;
  prt::Options po;
  po.onePage = o.onePage;
  if (o.sheet) {
    po.refuseRow = o.refuse;
    po.record = false;  // no section belongs to this road
    po.rowSink = [&](std::string_view row, bool refused) { return seen.Row(row, refused, out, trace); };
  } else {
    po.refuseSection = o.refuse;
    po.record = traceOut != nullptr;
  }
  if (!LoadLayout(m, po, error)) return 1;
  DamageWatch damage;
  int code = o.sheet ? RunSheet(m, *company, o, seen, trace, damage, error)
                     : RunPrint(m, *company, o, out, trace, damage, error);
  prt::Close(kHandle);
  return damage.Judge(code, error);
}

std::vector<ModuleInfo> ListModules() {
  Settings none;
  const char* path = std::getenv("WIN_MODULE_PATH");
  if (!path || !*path) setenv("WIN_MODULE_PATH", DefaultModuleDir().c_str(), 1);
  std::string dirs = std::getenv("WIN_MODULE_PATH");
  std::set<std::string> stems;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0) stems.insert(n.substr(0, n.size() - 3));
      }
      closedir(d);
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  std::vector<ModuleInfo> out;
  for (const std::string& stem : stems) {
    Module m;
    std::string error;
    if (!m.Load(stem, error) || !m.IsReportModule()) continue;
    char group[128] = {}, title[128] = {};
    m.identify()(group, sizeof group, title, sizeof title);
    out.push_back({stem, Utf8(group), Utf8(title), m.sheet() != nullptr});
  }
  return out;
}

}  // namespace host
