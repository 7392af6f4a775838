/*
 * Sends the lines of slips as sheet rows with running debit and credit sums. Start clears the
 * report totals, Begin resets the slip sums and the position for one slip, and SendClosingRow ends
 * with the totals. Read loads the records of the current entry without moving on; Take adds its
 * amount and advances.
 */
#include "reportkit/slipsteps.h"

#include "reportkit/notes.h"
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
  slipDebit = slipCredit = Zero();
  lastName_[0] = lastDescription_[0] = 0;
}

const SlipLineEntry& SlipLineSteps::Read() {
  const SlipLineEntry& e = lines_[next_];
  ReadJournalLine(lineFile_, e.lineId);
  ReadById(chart_, lineFile_.rec.accountId);
  return e;
}

void SlipLineSteps::Take(const SlipLineEntry& e) {
  (e.side == 0 ? slipDebit : slipCredit) += e.amount;
  (e.side == 0 ? totalDebit : totalCredit) += e.amount;
  ++next_;
}

SheetResult SlipLineSteps::SendLineRow(ReportHandle handle) {
  const SlipLineEntry& e = Read();
  // The row's sums are worked out on copies: with slipDebit at 100, a debit line of 40 shows 140
  // while slipDebit stays 100 until Take.
  Amount d = slipDebit, c = slipCredit;
  (e.side == 0 ? d : c) += e.amount;
  char row[512], a[20], b[20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", e.code.c_str(), chart_.rec.name, lineFile_.rec.description, AmountCell(d, a),
           AmountCell(c, b));
  TxtAdjustSheetLine(row);
  SheetResult r = SheetRow(handle, row);
  // Any other result leaves the sums and the position as they were, so the next call builds the
  // same line again.
  if (r != kSheetMore) return r;
  lstrcpyn(lastName_, chart_.rec.name, int(sizeof lastName_));
  lstrcpyn(lastDescription_, lineFile_.rec.description, int(sizeof lastDescription_));
  Take(e);
  return r;
}

SheetResult SlipLineSteps::SendClosingRow(ReportHandle handle) {
  inside_ = false;
  char row[512], a[20], b[20];
  // The amounts run since Start, not since Begin.
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", "", lastName_, lastDescription_, AmountCell(totalDebit, a),
           AmountCell(totalCredit, b));
  TxtAdjustSheetLine(row);
  return SheetRow(handle, row);
}

}  // namespace kit
