// Checks that many module tests share: runs with a [Parametre] section,
// the shown controls of a dialog, the runs with a refused section and the
// report of an empty company. They report through GoogleTest with the
// case they belong to in a scoped trace.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "kittest/kittest.h"

namespace kittest {

// Writes the module's INI file as "[Parametre]" followed by the UTF-8 lines
// `parameters`, and runs the module on one page.
Result RunParametre(const std::string& module, const Company& company, const std::string& parameters,
                    Options options = {});

// The module's INI file as UTF-8; empty when there is none.
std::string IniText(const Company& company, const std::string& module);

// One parameter set of a listing test: the [Parametre] lines `ini` (UTF-8),
// the body sections the run sends, and its page footer when that is not
// empty. ExpectListings runs each (exit code 0) with its `what` in the trace.
struct Listing {
  std::string what;
  std::string ini;
  std::vector<std::string> sections;
  std::string footer = {};
};
void ExpectListings(const std::function<Result(const std::string& ini)>& run, const std::vector<Listing>& cases);
// The footer of page 1 with the debit and credit totals both `total`:
// "[i:1|m:<total>|m:<total>]".
std::string PageOneTotals(const std::string& total);

// A control id and the line that the dialog shows for it (ShownLine).
struct ShownRow {
  int id;
  const char* line;
};
void ExpectShownLines(const std::string& shown, const std::vector<ShownRow>& rows);

// One run with the host refusing section `refuse`: the run ends with exit
// code 1 (0 when `refuse` is 0: a case without refusal to set the others
// against), OUTPUTSECTION answered `results`; the body sections sent are
// `sections` when that is not empty, their count is `sectionCount` when
// that is not negative, and the page footer is `footer` when that is not
// empty.
struct Refusal {
  int refuse = 0;
  std::vector<int> results;
  std::vector<std::string> sections;
  std::string footer = {};
  int sectionCount = -1;
};
void ExpectRefusals(const std::function<Result(const Options&)>& run, const std::vector<Refusal>& cases);

// One spreadsheet run with the host refusing row `refuse`: the run ends with
// exit code 1, the rows taken before it number `rows`, are `taken` when
// that is not empty, and XLDDEREPORT answers 0. The run is given options
// with `sheet` and `refuse` set.
struct SheetRefusal {
  int refuse;
  std::size_t rows;
  std::vector<std::string> taken = {};
};
void ExpectSheetRefusals(const std::function<Result(const Options&)>& run, const std::vector<SheetRefusal>& cases);

// The run that ExpectRefusals and ExpectSheetRefusals take for `module` on
// `company`: `options` with the case's `sheet` and `refuse`.
std::function<Result(const Options&)> RunsOf(const std::string& module, const Company& company, Options options = {});

// The print road of a report that lists nothing: exit code 0, no body
// section, one page header `header` and one page footer `footer`.
void ExpectEmptyPages(const Result& result, const std::string& header, const std::string& footer);

// A spreadsheet run of a module without the spreadsheet road: exit code 1
// with its error and no row.
void ExpectNoSheetRoad(const Result& result);

}  // namespace kittest
