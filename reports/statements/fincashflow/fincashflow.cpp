// fincashflow: "Nakit Akım Tablosu", the cash-flow statement of the group "Mali Tablolar",
// laid out from a statement table in one column.
#include "reportkit/onecolumn.h"
#include "reportkit/report.h"

namespace {

// Zero lines are skipped and an "Error2" bar closes the table. emptyGroupCode blanks the code in
// the page's group headings only; sheet rows keep it. No footnote file is named.
const kit::OneColumnDef kStatement = {
    .sheet = {.titleStrings = {9, 10, 11, 12, 13, 14, 15, 16},
              .debitSideString = 17,
              .creditSideString = 18,
              .startErrorCell = "E R R O R  1  !"},
    .dialog = {.defaultTable = "NAKAKIM.TAB", .footnoteFile = nullptr, .footnoteCaption = nullptr},
    .totals = kit::FinTotals::StoredOrLineDate,
    .endDefault = kit::kLedgerEndDecember,
    .skipZeroLines = true,
    .error2AtEnd = true,
    .emptyGroupCode = true,
};

// Must stay between kStatement and kDef: it is built from the first, and the second takes its file
// list.
kit::OneColumnStatement statement(kStatement);

// The callbacks all work on the one statement object, which carries the state from Start through
// the steps to the footer. It has static storage, so the lambdas reach it without a capture.
const kit::ModuleDef kDef = {
    .name = "fincashflow",
    .files = statement.files.list,
    .fileCount = 3,
    .sheetColumns = 8,
    .cardLibrary = "ACCTCHART.DLL",
    .cardExport = "HesapExtra",
    .start = [] { return statement.Start(); },
    .section = [](ReportHandle h) { return statement.Step(h); },
    .header = [](ReportHandle h) { statement.SendHeader(h); },
    .footer = [](ReportHandle h) { statement.SendFooter(h); },
    .sheetTitle = [](ReportHandle h) { return statement.SheetTitle(h); },
    .sheetStep = [](ReportHandle h) { return statement.SheetStep(h); },
    .dialogDef = []() -> const kit::DialogDef& { return statement.Dialog(); },
};

}  // namespace

KIT_REPORT_MODULE(kDef);
