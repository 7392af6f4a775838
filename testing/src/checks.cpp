/*
 * Turns tables of expected values into module runs and GoogleTest expectations. The table checks
 * take the run as a callable, hand it a case's INI text or refusal options, and compare the trace
 * of the result with the case. RunsOf builds the callable for the two refusal checks. Mismatches
 * are reported with EXPECT, so one wrong case does not keep the later ones from running.
 */
#include "kittest/checks.h"

#include <gtest/gtest.h>

#include "kittest/dialog.h"
#include "suite/cp1254.h"

namespace kittest {

Result RunParametre(const std::string& module, const Company& company, const std::string& parameters,
                    Options options) {
  company.Ini(module, "[Parametre]\n" + parameters);
  // Overrides whatever the caller's options say about onePage.
  options.onePage = true;
  return Run(module, company, options);
}

std::string IniText(const Company& company, const std::string& module) {
  return suite::Cp1254ToUtf8(IniBytes(company, module));
}

void ExpectListings(const std::function<Result(const std::string& ini)>& run, const std::vector<Listing>& cases) {
  for (const Listing& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = run(c.ini);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    // Compared even when the case's list is empty: such a case demands that no section is sent,
    // unlike in ExpectRefusals.
    EXPECT_EQ(Sections(r), c.sections);
    if (!c.footer.empty()) {
      EXPECT_EQ(Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    }
  }
}

std::string PageOneTotals(const std::string& total) { return "[i:1|m:" + total + "|m:" + total + "]"; }

void ExpectShownLines(const std::string& shown, const std::vector<ShownRow>& rows) {
  // A control that was not shown gives an empty line, so a row with "" checks its absence.
  for (const ShownRow& r : rows) EXPECT_EQ(ShownLine(shown, r.id), r.line) << "control " << r.id;
}

void ExpectRefusals(const std::function<Result(const Options&)>& run, const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.refuse ? "refused section " + std::to_string(c.refuse) : std::string("no refusal"));
    Options o;
    o.refuse = c.refuse;
    Result r = run(o);
    EXPECT_EQ(r.exitCode, c.refuse ? 1 : 0) << r.error;
    // Compared in every case: for a refusal of section 3 the expected list is {1, 1, 0}, which
    // CallsUpTo(2) builds.
    EXPECT_EQ(Results(r, "OUTPUTSECTION"), c.results);
    if (!c.sections.empty()) {
      EXPECT_EQ(Sections(r), c.sections);
    }
    // An empty `sections` skips the comparison above, so a case that expects no section at all has
    // to say so with a count of 0.
    if (c.sectionCount >= 0) {
      EXPECT_EQ(Sections(r).size(), std::size_t(c.sectionCount));
    }
    if (!c.footer.empty()) {
      EXPECT_EQ(Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{c.footer});
    }
  }
}

void ExpectSheetRefusals(const std::function<Result(const Options&)>& run, const std::vector<SheetRefusal>& cases) {
  for (const SheetRefusal& c : cases) {
    SCOPED_TRACE("refused row " + std::to_string(c.refuse));
    Options o;
    o.sheet = true;
    o.refuse = c.refuse;
    Result r = run(o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Rows(r).size(), c.rows);
    if (!c.taken.empty()) {
      EXPECT_EQ(Rows(r), c.taken);
    }
    EXPECT_EQ(Results(r, "XLDDEREPORT"), std::vector<int>{0});
  }
}

std::function<Result(const Options&)> RunsOf(const std::string& module, const Company& company, Options options) {
  // The company is held by reference and must outlive the returned callable; module and options
  // are copies. Only `sheet` and `refuse` come from the case, so a date or onePage has to be given
  // to RunsOf itself.
  return [module, &company, options](const Options& c) {
    Options o = options;
    o.sheet = c.sheet;
    o.refuse = c.refuse;
    return Run(module, company, o);
  };
}

void ExpectEmptyPages(const Result& result, const std::string& header, const std::string& footer) {
  EXPECT_EQ(result.exitCode, 0) << result.error;
  EXPECT_TRUE(Sections(result).empty());
  // Comparing with a list of one also fails a run that sends a second page header.
  EXPECT_EQ(Sent(result, "OUTPUTHEADER"), std::vector<std::string>{header});
  EXPECT_EQ(Sent(result, "OUTPUTFOOTER"), std::vector<std::string>{footer});
}

void ExpectNoSheetRoad(const Result& result) {
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.error, "the module has no spreadsheet road");
  EXPECT_TRUE(Rows(result).empty());
}

}  // namespace kittest
