/*
 * Prepares the settings and dialog controls of a chart balance and adds up debit and credit for an
 * account together with the accounts below it. An account's own amounts come from LedgerTotals
 * when the dates count as open, and from the journal lines in the window otherwise.
 * ChartBalanceTotals sums a subtree directly, while ChartBalanceAmounts draws on the entries that
 * its subtree table gathers.
 */
#include "ledger/chartbalance.h"

#include "ledger/journal.h"

namespace kit {

void ChartBalanceParams(ChartBalanceKeys& keys, Param* out) {
  // Entry 0 is the idle flag and the three date entries follow from 1, so out needs four slots.
  // ChartBalanceControls relies on the same positions.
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

namespace {

// One account's own amounts into two zeroed money values.
void OwnAmounts(File<JournalLine>& lines, const ChartBalanceKeys& keys, std::uint32_t account, money10& d,
                money10& c) {
  // SumAccountLines adds to what it is given, hence the need for zeroed values.
  if (keys.dates.Open()) LedgerTotals(account, d, c);
  else SumAccountLines(lines, nullptr, nullptr, account, keys.dates.window, d, c);
}

}  // namespace

void ChartBalanceTotals(File<LedgerAccount>& chart, File<JournalLine>& lines, const ChartBalanceKeys& keys,
                        std::uint32_t id, Amount& debit, Amount& credit) {
  SubtreeTotals(
      chart, id, [&](std::uint32_t account, money10& d, money10& c) { OwnAmounts(lines, keys, account, d, c); },
      debit.raw(), credit.raw());
}

// The reader keeps references to lines and keys, so both must outlive this object.
ChartBalanceAmounts::ChartBalanceAmounts(File<LedgerAccount>& chart, File<JournalLine>& lines,
                                         const ChartBalanceKeys& keys)
    : subtrees_(chart, [&lines, &keys](std::uint32_t account, Own& own, std::span<Own* const>) {
        own.debit = own.credit = Zero();
        OwnAmounts(lines, keys, account, own.debit, own.credit);
      }) {}

void ChartBalanceAmounts::AddTotals(std::uint32_t id, Amount& debit, Amount& credit) {
  const auto [first, end] = subtrees_.Subtree(id);
  for (auto e = first; e != end; ++e) {
    // Adds to the caller's amounts, which are not cleared first; an empty subtree leaves them
    // unchanged.
    debit += e->own.debit;
    credit += e->own.credit;
  }
}

}  // namespace kit
