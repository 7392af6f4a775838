// finfunds: "Fon Akım Tablosu", the funds-flow statement of the group "Mali Tablolar",
// laid out from a statement table in one column.
#include "reportkit/report.h"
#include "statements/onecolumn.h"

namespace {

const kit::OneColumnDef kStatement = {
    .sheet = {.titleStrings = {9, 10, 11, 12, 13, 14, 15, 16},
              .debitSideString = 17,
              .creditSideString = 18,
              .startErrorCell = "  E R R O R  1  !"},
    .dialog = {.defaultTable = "FONAKIM.TAB", .footnoteFile = nullptr, .footnoteCaption = nullptr},
    .totals = kit::FinTotals::StoredOrLineDate,
    .endDefault = kit::kDateEndDecember,
    .skipZeroLines = true,
    .error2AtEnd = true,
    .emptyGroupCode = false,
};

kit::OneColumnStatement statement(kStatement);

const kit::ModuleDef kDef = kit::OneColumnModule<statement>("finfunds", kit::kAcctChartLibrary, kit::kLedgerTotalsExport);

}  // namespace

KIT_REPORT_MODULE(kDef);
