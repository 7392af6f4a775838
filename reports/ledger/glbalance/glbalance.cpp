// glbalance: "Bilanço", the balance sheet in two columns straight from the
// chart of accounts: the asset accounts on the left, the liability and
// equity accounts on the right, one account of each side per row, each
// with its balance over itself and every account below it, and a closing
// row with the two side totals. No spreadsheet road.
//
// Each side is a walk of its own over the chart in chart order. The asset
// side starts at the first main account of the chart and the liability
// side at the first main account whose code is "300" or above; each lists
// the account it starts at whatever its class and ends at the first main
// account after it whose class is not the side's (0 assets, 1 liabilities
// and equity), which it does not list. A side's balance is debit minus
// credit for assets and credit minus debit for liabilities; the side totals
// add up the balances of the main accounts listed.
//
// A step advances each side that has not ended by one account, passing
// over accounts whose debit and credit are both zero when "Hareketsiz" is
// 1: "Kayıt" when both sides gave an account, "AktifKayıt" or "PasifKayıt"
// when only one did; the step in which neither gives one sends the totals
// as a "Kayıt" with empty codes and names and ends the report, whatever
// the output host answered. The amounts are the stored totals of the chart
// library when no date and no "TarihHaric" is given, else the journal
// lines from "BasTarih" up to, not including, "BitTarih" (with "TarihHaric"
// those outside).
//
// The scan keeps its place in an explicit state per side (not started,
// walking, ended) and in each walk's own positions.
#include <cstdint>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/chartbalance.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/report.h"
#include "glbalance_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money, kit::Text, kit::Text, kit::Money>;
using AktifKayit = kit::Section<"AktifKayıt", kit::Text, kit::Text, kit::Money>;
using PasifKayit = kit::Section<"PasifKayıt", kit::Text, kit::Text, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mhar};

// ---------------------------------------------------------------- parameters

kit::ChartBalanceKeys keys;
kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::ChartBalanceParams(keys, out); }), true);

// ---------------------------------------------------------------- the two sides

enum class SideState : std::uint8_t { NotStarted, Walking, Ended };

struct Side {
  Side(const char* start, std::int16_t cls, bool credit) : startCode(start), accountClass(cls), creditSide(credit) {}

  const char* startCode;      // the side starts at the first main account from here
  std::int16_t accountClass;  // and ends at a later main account of another class
  bool creditSide;            // the balance is credit - debit
  kit::ChartWalk walk{hpln};
  kit::ChartBalanceAmounts amounts{hpln, mhar, keys};  // of the walk's accounts, each read once
  SideState state = SideState::NotStarted;
  kit::Amount balance;  // of the account just yielded
  kit::Amount total;    // of the main accounts listed

  const char* Code() const { return walk.FullCode(); }
  const char* Name() const { return walk.Account().name; }
  bool Main() const { return walk.Depth() == 0; }
};

Side assets("", 0, false);
Side liabilities("300", 1, true);

// The side's next account, its amounts in `debit` and `credit`; false when
// the side has ended.
bool NextAccount(Side& s, kit::Amount& debit, kit::Amount& credit) {
  if (s.state == SideState::Ended) return false;
  if (s.state == SideState::NotStarted) {
    s.state = s.walk.Start(s.startCode) ? SideState::Walking : SideState::Ended;
  } else if (!s.walk.Advance() || (s.Main() && s.walk.Account().accountClass != s.accountClass)) {
    s.state = SideState::Ended;
  }
  if (s.state == SideState::Ended) return false;
  debit = credit = kit::Zero();
  s.amounts.AddTotals(std::uint32_t(s.walk.Account().id), debit, credit);
  return true;
}

// The side's next account to list, with its balance; false when the side
// has ended.
bool Advance(Side& s) {
  kit::Amount debit, credit;
  bool more = NextAccount(s, debit, credit);
  while (more && keys.hideIdle && debit.IsZero() && credit.IsZero()) more = NextAccount(s, debit, credit);
  if (more) s.balance = s.creditSide ? credit - debit : debit - credit;
  return more;
}

void AddToTotal(Side& s) {
  if (s.Main()) s.total += s.balance;
}

bool Start() {
  kit::ReadParams(params, false);
  keys.Prepare();
  for (Side* s : {&assets, &liabilities}) {
    s->state = SideState::NotStarted;
    s->total = kit::Zero();
    s->amounts.Clear();
  }
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  bool asset = Advance(assets);
  bool liability = Advance(liabilities);
  if (!asset && !liability) {
    Kayit::Send(h, "", "", assets.total, "", "", liabilities.total);
    return 0;
  }
  std::int16_t sent;
  if (asset && liability)
    sent = Kayit::Send(h, assets.Code(), assets.Name(), assets.balance, liabilities.Code(), liabilities.Name(),
                       liabilities.balance);
  else if (asset)
    sent = AktifKayit::Send(h, assets.Code(), assets.Name(), assets.balance);
  else
    sent = PasifKayit::Send(h, liabilities.Code(), liabilities.Name(), liabilities.balance);
  if (!sent) return 0;
  if (asset) AddToTotal(assets);
  if (liability) AddToTotal(liabilities);
  return 1;
}

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds = kit::ChartBalanceIds(IDC_NOT_LISTED, IDC_LISTED);

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), kit::ChartBalanceControls(params.data(), kIds), kIds,
                                  false);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glbalance",
    .files = kFiles,
    .sheetColumns = 0,
    .cardLibrary = kit::kAcctChartLibrary,
    .cardExport = kit::kLedgerTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE_NO_SHEET(kDef);
