// A report module loaded through the Windows layer.
#pragma once

#include <cstdint>
#include <string>

#include "prthost.h"
#include "win16.h"

namespace host {

class Module {
 public:
  // Loads a module by name ("acctlist") or by the path of its library.
  bool Load(const std::string& nameOrPath, std::string& error);
  ~Module();
  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  HINSTANCE instance() const { return lib_; }
  FARPROC Ordinal(int ordinal) const;

  // The exports, typed. Each is null when the module lacks it.
  using IdentifyFn = std::int16_t (*)(char*, std::int16_t, char*, std::int16_t);
  using StartFn = std::int16_t (*)(std::int16_t, const char*, const char*, const char*, const char*);
  using OutputFn = std::int16_t (*)(ReportHandle);
  using EndFn = std::int16_t (*)(std::int16_t);
  using FindResFn = HRSRC (*)();
  using ColumnsFn = std::int16_t (*)();
  using SheetFn = std::int16_t (*)(ReportHandle, const char*, const char*, const char*, const char*);

  IdentifyFn identify() const { return reinterpret_cast<IdentifyFn>(Ordinal(2)); }
  StartFn start() const { return reinterpret_cast<StartFn>(Ordinal(3)); }
  OutputFn section() const { return reinterpret_cast<OutputFn>(Ordinal(4)); }
  OutputFn header() const { return reinterpret_cast<OutputFn>(Ordinal(5)); }
  OutputFn footer() const { return reinterpret_cast<OutputFn>(Ordinal(6)); }
  EndFn end() const { return reinterpret_cast<EndFn>(Ordinal(7)); }
  DLGPROC dialog() const { return reinterpret_cast<DLGPROC>(Ordinal(8)); }
  FindResFn findDesign() const { return reinterpret_cast<FindResFn>(Ordinal(9)); }
  ColumnsFn columns() const { return reinterpret_cast<ColumnsFn>(Ordinal(20)); }
  SheetFn sheet() const { return reinterpret_cast<SheetFn>(Ordinal(21)); }

  // True when the library is a report module (it exports
  // IDENTIFYGROUPANDREPORT and STARTREPORT by name).
  bool IsReportModule() const;

 private:
  HINSTANCE lib_ = nullptr;
};

}  // namespace host
