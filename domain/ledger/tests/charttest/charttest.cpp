// charttest: one "Kayit" per account of the chart in chart order, within
// the code range of its INI file, with the account's own stored debit and
// credit totals and those of its subtree.
#include "ledger/chart.h"
#include "reportkit/report.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Money, kit::Money, kit::Money, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::DataFile* const kFiles[] = {&hpln};

kit::LedgerRange range;
kit::Param params[kit::kLedgerRangeParamCount];
const bool kParamsReady = (kit::LedgerRangeParams(range, params), true);
kit::ChartAccounts accounts(hpln, range, kit::ChartStart::WholeCode);

bool Start() {
  kit::ReadParams(params, kit::kLedgerRangeParamCount);
  accounts.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!accounts.Next()) return 0;
  std::uint32_t id = std::uint32_t(accounts.Account().id);
  money10 ownDebit, ownCredit;
  kit::LedgerTotals(id, ownDebit, ownCredit);
  kit::Amount debit, credit;
  kit::SubtreeTotals(hpln, id, kit::LedgerTotals, debit.raw(), credit.raw());
  return Kayit::Send(h, accounts.FullCode(), ownDebit, ownCredit, debit, credit);
}

const kit::ModuleDef kDef = {
    .name = "charttest",
    .files = kFiles,
    .sheetColumns = 0,
    .cardLibrary = kit::kAcctChartLibrary,
    .cardExport = kit::kLedgerTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
};

}  // namespace

KIT_REPORT_MODULE_NO_SHEET(kDef);
