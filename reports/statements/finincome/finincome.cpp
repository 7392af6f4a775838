// finincome: "Gelir Tablosu", the income statement of the group "Mali Tablolar",
// laid out from a statement table in one column.
#include "reportkit/report.h"
#include "statements/onecolumn.h"

namespace {

const kit::OneColumnDef kStatement = {
    .sheet = {.titleStrings = {14, 15, 20, 21, 16, 17, 18, 19},
              .debitSideString = 22,
              .creditSideString = 23,
              .startErrorCell = "E R R O R  1  !"},
    .dialog = {.defaultTable = "GELIR.TAB", .footnoteFile = "GELIR.WRI", .footnoteCaption = kit::W<"Write'la Bağlantı Kurulamadı! ">},
    .totals = kit::FinTotals::StoredOrLineDate,
    .endDefault = kit::kDateEndDecember,
    .skipZeroLines = true,
    .error2AtEnd = false,
    .emptyGroupCode = false,
};

kit::OneColumnStatement statement(kStatement);

const kit::ModuleDef kDef = kit::OneColumnModule<statement>("finincome", kit::kAcctChartLibrary, kit::kLedgerTotalsExport);

}  // namespace

KIT_REPORT_MODULE(kDef);
