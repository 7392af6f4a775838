// PRTHOST: the output host (platform/prthost). The report modules call the
// two ordinals below; the report host drives pages through prthost_host.h.
#pragma once

#include <cstdint>

#include "suite/export.h"

// Chosen by the report host, handed to the modules' output exports, passed
// back as the first argument of every output call. Never interpreted by a
// module.
typedef std::uint16_t ReportHandle;

#define PRTHOST_ORD_PRINTSECTION 200
#define PRTHOST_ORD_SENDSHEETLINE 201

// One section: the handle, the section name (Windows-1254), then one value
// per data field of the band that bears that name, in the band's field
// order: text as const char*, date as date4 by value, integer as an int16
// (promoted to int), money as money10 by value. During the page header the
// values fill the layout's first band and during the page footer its
// second band, whatever the name. Returns 0 when the section is refused.
SUITE_EXPORT std::int16_t PrintSection(ReportHandle handle, const char* sectionName, ...);

// One spreadsheet row: cells joined by tabs, no line end. 0 = refused.
SUITE_EXPORT std::int16_t SendSheetLine(ReportHandle handle, const char* line);
