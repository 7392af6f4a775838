// The ledger balance sheet and income statement read the chart of accounts
// straight, without a statement table. They share their keys, their dialog
// controls and the amounts of an account:
//
//   ChartBalanceKeys    "Hareketsiz" (1), "BasTarih", "BitTarih" (texts of
//                       21 bytes, kept as read: an empty begin stands for
//                       1/1/1900, an empty end for 31/1/2050), "TarihHaric"
//                       (0), in the order the dialog writes them. The window
//                       holds the journal lines dated from BasTarih up to,
//                       not including, BitTarih; with TarihHaric the lines
//                       outside it.
//   ChartBalanceTotals  the debit and credit of an account over itself and
//                       every account below it
//
// No text of these keys goes into capitals.
#pragma once

#include <cstdint>
#include <vector>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/dialog.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "reportkit/params.h"

namespace kit {

struct ChartBalanceKeys {
  std::int16_t hideIdle = 1;  // "Hareketsiz"
  LedgerDates dates;          // "BasTarih", "BitTarih", "TarihHaric"

  // The window from the date texts read before.
  void Prepare() { dates.Prepare(kDateEndJanuary, DateRange::HalfOpen); }
};

inline constexpr int kChartBalanceParamCount = 1 + kLedgerDateParamCount;
void ChartBalanceParams(ChartBalanceKeys& keys, Param* out);

// The control ids of these dialogs: the date edits 1000 and 1001, the
// "Hariç" box 1004 and the module's two radios "Listelenmesin"
// (Hareketsiz 1) and "Listelensin" (0). They have no search buttons.
LedgerControlIds ChartBalanceIds(int hideIdle, int showIdle);
// The controls of the entries made by ChartBalanceParams.
std::vector<Control> ChartBalanceControls(const Param* params, const LedgerControlIds& ids);

// Adds the debit and credit of account `id` and of every account below it,
// at any depth, to `debit` and `credit`. Each account's own amounts are its
// stored totals (ACCTCHART's HesapExtra) when both date texts are empty and
// TarihHaric is 0, else the sums of its journal lines that the window
// selects, debit for side 0 and credit for any other side; no slip filter
// applies. An id that no chart record has adds nothing. The line sums read
// into the line file's buffer.
void ChartBalanceTotals(File<LedgerAccount>& chart, File<JournalLine>& lines, const ChartBalanceKeys& keys,
                        std::uint32_t id, Amount& debit, Amount& credit);

// The same totals for the accounts of one walk over the chart, each
// account's own amounts read once: a walk that asks for an account and then
// for accounts below it (in chart order) takes theirs from what was read for
// the first (SubtreeAmounts). Clear() at the start of a run.
class ChartBalanceAmounts {
 public:
  ChartBalanceAmounts(File<LedgerAccount>& chart, File<JournalLine>& lines, const ChartBalanceKeys& keys);
  void Clear() { subtrees_.Clear(); }
  void AddTotals(std::uint32_t id, Amount& debit, Amount& credit);

 private:
  struct Own {
    money10 debit, credit;
  };
  SubtreeAmounts<Own> subtrees_;
};

}  // namespace kit
