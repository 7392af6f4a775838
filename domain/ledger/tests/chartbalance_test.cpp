// The amounts of the ledger balance sheet and income statement: an account
// over itself and everything below it, from its journal lines in a window
// or, with no window at all, from the stored totals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "amtcalc.h"
#include "books.h"
#include "ledger/chartbalance.h"

namespace {

using books::Opened;

//   100 (1)   100.01 (2)   100.01.001 (3)   120 (5)
// Lines around March 1995; one on 31/3, the end date of the cases.
const char kChart[] = R"({"HPLN": [
  {"id": 1, "level": 0, "code": "100", "name": "Kasa"},
  {"id": 2, "parentId": 1, "level": 1, "code": "01", "name": "Merkez"},
  {"id": 3, "parentId": 2, "level": 2, "code": "001", "name": "TL"},
  {"id": 5, "level": 0, "code": "120", "name": "Alıcılar"}
],
"MHAR": [
  {"slipId": 1, "accountId": 1, "date": "28/2/1995", "side": 0, "amount": "10"},
  {"slipId": 2, "accountId": 2, "date": "1/3/1995", "side": 1, "amount": "20"},
  {"slipId": 3, "accountId": 3, "date": "31/3/1995", "side": 0, "amount": "40"},
  {"slipId": 4, "accountId": 3, "date": "1/4/1995", "side": 2, "amount": "80"},
  {"slipId": 4, "accountId": 5, "date": "1/4/1995", "side": 0, "amount": "1"}
]})";

std::string T(const kit::Amount& m) {
  char text[20];
  return m.ToText(text);
}

}  // namespace

TEST(ChartBalanceTotals, OwnAndSubtreeAmountsInTheWindow) {
  kittest::OwnChart co(kChart);
  Opened<LedgerAccount> hpln(co, "HPLN");
  Opened<JournalLine> mhar(co, "MHAR");
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    std::int16_t exclude;
    std::uint32_t id;
    const char* debit;
    const char* credit;
  } cases[] = {
      // Outside a module no total export is bound: the stored totals are zero.
      {"no window: the stored totals, not the lines", "", "", 0, 1, "0", "0"},
      {"a window: the line on its end date is left out", "1/3/1995", "31/3/1995", 0, 1, "0", "20"},
      {"outside it: before, then from the end date on", "1/3/1995", "31/3/1995", 1, 1, "50", "80"},
      {"an end date alone", "", "31/3/1995", 0, 1, "10", "20"},
      {"the exclusion alone: the outside of 1/1/1900 to 31/1/2050", "", "", 1, 1, "0", "0"},
      {"a sub-account: itself and below", "", "1/5/1995", 0, 2, "40", "100"},
      {"the deepest account", "", "1/5/1995", 0, 3, "40", "80"},
      {"an id no account has adds nothing", "", "1/5/1995", 0, 98, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::ChartBalanceKeys keys;
    std::strcpy(keys.dates.from, c.from);
    std::strcpy(keys.dates.to, c.to);
    keys.dates.exclude = c.exclude;
    keys.Prepare();
    kit::Amount debit, credit;
    kit::ChartBalanceTotals(hpln, mhar, keys, c.id, debit, credit);
    EXPECT_EQ(T(debit), c.debit);
    EXPECT_EQ(T(credit), c.credit);
    // The same for the accounts of a walk in chart order, each account's
    // own amounts read once for the first account above it asked.
    kit::ChartBalanceAmounts amounts(hpln, mhar, keys);
    amounts.Clear();
    for (std::uint32_t id : {1u, 2u, 3u, 5u, 98u, c.id}) {
      kit::Amount d, cr, walked, walkedCredit;
      kit::ChartBalanceTotals(hpln, mhar, keys, id, d, cr);
      amounts.AddTotals(id, walked, walkedCredit);
      EXPECT_EQ(T(walked), T(d)) << id;
      EXPECT_EQ(T(walkedCredit), T(cr)) << id;
    }
  }
  // Added to what the amounts held.
  kit::ChartBalanceKeys keys;
  std::strcpy(keys.dates.to, "1/5/1995");
  keys.Prepare();
  kit::Amount debit = kit::Amount::FromText("1"), credit = kit::Amount::FromText("2");
  kit::ChartBalanceTotals(hpln, mhar, keys, 5, debit, credit);
  EXPECT_EQ(T(debit), "2");
  EXPECT_EQ(T(credit), "2");
}
