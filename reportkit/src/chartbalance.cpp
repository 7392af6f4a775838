/*
 * Supplies the parameters, control ids and totals of a chart balance. The idle flag takes slot 0
 * and the dates start at slot 1, a split that ChartBalanceParams and ChartBalanceControls must
 * share.
 */
#include "reportkit/chartbalance.h"

#include "reportkit/journal.h"

namespace kit {

void ChartBalanceParams(ChartBalanceKeys& keys, Param* out) {
  out[0] = IdleParam(keys.hideIdle);
  LedgerDateParams(keys.dates, &out[1]);
}

LedgerControlIds ChartBalanceIds(int hideIdle, int showIdle) {
  LedgerControlIds ids;
  ids.dateFrom = 1000;
  ids.dateTo = 1001;
  ids.excludeDates = 1004;
  ids.hideIdle = hideIdle;
  ids.showIdle = showIdle;
  return ids;
}

std::vector<Control> ChartBalanceControls(const Param* params, const LedgerControlIds& ids) {
  std::vector<Control> out;
  IdleControl(&params[0], ids, out);
  LedgerDateControls(&params[1], ids, out);
  return out;
}

void ChartBalanceTotals(File<LedgerAccount>& chart, File<JournalLine>& lines, const ChartBalanceKeys& keys,
                        std::uint32_t id, Amount& debit, Amount& credit) {
  // Decided once before the accounts are visited, so one sum never mixes stored totals with totals
  // added up from journal lines in the date window.
  const bool stored = keys.dates.Open();
  SubtreeTotals(
      chart, id,
      [&](std::uint32_t account, money10& d, money10& c) {
        if (stored) LedgerTotals(account, d, c);
        else SumAccountLines(lines, nullptr, nullptr, account, keys.dates.window, d, c);
      },
      debit.raw(), credit.raw());
}

}  // namespace kit
