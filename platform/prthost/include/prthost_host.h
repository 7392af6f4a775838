// The report host's side of PRTHOST: open a report on a layout, drive its
// pages, collect what the module sent.
//
// Page model. A page is `pageLength` layout units tall: the page-header band
// at the top, the page-footer band at the bottom, the body between. Body
// sections are placed one under the other by their band heights. The page
// has room while the tallest section band still fits under what it holds,
// so the host asks for the next section only when it will fit. A section
// that does not fit all the same (a step that sends several) is carried to
// the next page (a page break before it) and the page counts as full. A section
// taller than the whole body goes on an empty page anyway. In one-page mode
// nothing is ever carried and every section lands on the one page.
//
// Rendering. Pages are rendered as UTF-8 text on a character grid: one
// column per `unitsPerColumn` layout units across, one row per
// `unitsPerRow` down. Money prints with its field's decimals in Turkish
// form ("1.234.567,89"), alignment 1 right and 2 centred; dates print short
// ("05.03.1995") or long ("5 Mart 1995"); labels print their captions,
// rules print as lines; text fields print at most their length and, when
// marked multi-line, wrap over the field's rows. Pages are separated by a
// form feed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "prthost.h"
#include "suite/types.h"

#define PRT_API __attribute__((visibility("default")))

namespace prt {

enum class Phase { Header, Body, Footer };

struct Options {
  int refuseSection = 0;   // refuse the Nth body section (1-based); 0 = none
  int refuseRow = 0;       // refuse the Nth spreadsheet row (1-based); 0 = none
  bool onePage = false;
  int pageLength = 2800;   // layout units
  int unitsPerRow = 45;
  int unitsPerColumn = 16;
  bool record = true;      // keep what was sent for TakeSections (the trace)
  // Where spreadsheet rows go as the module sends them: called by each
  // SendSheetLine before it returns, with the row (Windows-1254) and whether
  // the output host refused it. For a row not refused, the sink answers
  // whether it took it; false (its output failed) makes SendSheetLine answer
  // 0 as for a refusal. Unset: the rows taken are kept for TakeRows.
  std::function<bool(std::string_view row, bool refused)> rowSink;
};

// One value as the output host read it. `text` is the trace form: the text
// itself (Windows-1254), "D/M/YYYY" for a date, the number for an integer,
// AmtToText for money.
struct Value {
  char type;  // 't', 'd', 'i', 'm'
  std::string text;
};

struct Section {
  std::string name;            // Windows-1254
  std::vector<Value> values;
  bool known = true;           // false: no band of that name (nothing printed)
  bool refused = false;
};

// Opens report `handle` on a layout resource. False with a one-line reason
// when the layout is malformed.
PRT_API bool Open(ReportHandle handle, const std::uint8_t* layout, std::size_t size, const Options& options,
                  std::string& error);
PRT_API void Close(ReportHandle handle);

PRT_API void SetPhase(ReportHandle handle, Phase phase);
PRT_API void BeginPage(ReportHandle handle);
// True while the page can take another body section.
PRT_API bool PageHasRoom(ReportHandle handle);
// True while sections carried from a full page wait for the next one.
PRT_API bool HasCarried(ReportHandle handle);
// True while the page holds no body section (none placed, none carried in).
PRT_API bool PageIsBlank(ReportHandle handle);
// Ends the page and returns it rendered (UTF-8, without the separator).
PRT_API std::string EndPage(ReportHandle handle);

// What the module sent since the last call (sections of every phase, and
// spreadsheet rows in Windows-1254 when no row sink is set).
PRT_API std::vector<Section> TakeSections(ReportHandle handle);
PRT_API std::vector<std::string> TakeRows(ReportHandle handle);
// Number of sections or rows refused so far (rows that the sink could not
// take included).
PRT_API int Refusals(ReportHandle handle);

// Text forms used by the renderer, exposed for tests and the host.
PRT_API std::string FormatMoney(const money10& value, int decimals);  // "1.234,50"
PRT_API std::string FormatShortDate(const date4& d);                    // "05.03.1995"
PRT_API std::string FormatLongDate(const date4& d);                     // "5 Mart 1995" (1254)

}  // namespace prt
