// finchart: "Hesap Planı", the chart-of-accounts statement of the group "Mali Tablolar",
// laid out from a statement table in one column.
#include "reportkit/report.h"
#include "statements/onecolumn.h"

namespace {

const kit::OneColumnDef kStatement = {
    .sheet = {.titleStrings = {9, 1018, 1017, 1016, 10, 14, 16, 15},
              .debitSideString = 1019,
              .creditSideString = 1020,
              .startErrorCell = "E R R O R  1  !"},
    .dialog = {.defaultTable = "HESAPLIS.TAB", .footnoteFile = nullptr, .footnoteCaption = nullptr},
    .totals = kit::FinTotals::SlipDate,
    .endDefault = kit::kDateEndJanuary,
    .skipZeroLines = false,
    .error2AtEnd = false,
    .emptyGroupCode = false,
};

kit::OneColumnStatement statement(kStatement);

const kit::ModuleDef kDef = kit::OneColumnModule<statement>("finchart");

}  // namespace

KIT_REPORT_MODULE(kDef);
