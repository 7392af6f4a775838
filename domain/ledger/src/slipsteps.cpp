/*
 * Sends a slip's lines to a sheet one row at a time, with running sums, and ends with a row of
 * overall totals. Start clears everything, Begin opens a slip, and SendLineRow counts a line only
 * once the sheet has taken it.
 */
#include "ledger/slipsteps.h"

#include "reportkit/lookups.h"
#include "reportkit/report.h"
#include "txtutil.h"
#include "win16.h"

namespace kit {

void SlipLineSteps::Start() {
  slipDebit = slipCredit = Zero();
  totalDebit = totalCredit = Zero();
  lines_.Clear();
  inside_ = false;
}

void SlipLineSteps::Begin() {
  inside_ = true;
  next_ = 0;
  // Only the slip sums restart here; the overall totals run on across slips.
  slipDebit = slipCredit = Zero();
  lastName_[0] = lastDescription_[0] = 0;
}

void SlipLineSteps::Take(const SlipLineEntry& e) {
  (e.side == 0 ? slipDebit : slipCredit) += e.amount;
  (e.side == 0 ? totalDebit : totalCredit) += e.amount;
  ++next_;
}

SheetResult SlipLineSteps::SendLineRow(ReportHandle handle) {
  const SlipLineEntry& e = lines_[next_];
  // Works on copies, so a row that the sheet does not accept leaves the sums and next_ untouched.
  // After a debit of 100, a debit of 50 shows 150.
  Amount d = slipDebit, c = slipCredit;
  (e.side == 0 ? d : c) += e.amount;
  char row[512], a[20], b[20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", e.code.c_str(), e.name.c_str(), e.description.c_str(), AmountCell(d, a),
           AmountCell(c, b));
  TxtAdjustSheetLine(row);
  SheetResult r = SheetRow(handle, row);
  if (r != kSheetMore) return r;
  lstrcpyn(lastName_, e.name.c_str(), int(sizeof lastName_));
  lstrcpyn(lastDescription_, e.description.c_str(), int(sizeof lastDescription_));
  Take(e);
  return r;
}

SheetResult SlipLineSteps::SendClosingRow(ReportHandle handle) {
  inside_ = false;
  char row[512], a[20], b[20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", "", lastName_, lastDescription_, AmountCell(totalDebit, a),
           AmountCell(totalCredit, b));
  TxtAdjustSheetLine(row);
  return SheetRow(handle, row);
}

}  // namespace kit
