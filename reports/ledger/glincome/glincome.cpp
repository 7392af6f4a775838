// glincome: "Gelir Tablosu", the income statement straight from the chart
// of accounts: every account from the first main account whose code is
// "600" or above, in chart order with the accounts below it, up to the main
// account "700" (not listed; a "700" below another account does not stop
// the list), each in one "Kayıt" with its balance, debit minus credit, over
// itself and every account below it. No totals.
//
// With "Hareketsiz" 1 only the accounts with journal lines in the window,
// on themselves or below them, are listed; for that test the window holds
// "BitTarih" too (an account moved on that day only is listed, with the
// balance of the lines before it). The amounts are the stored
// totals of the chart library when no date and no "TarihHaric" is given,
// else the journal lines from "BasTarih" up to, not including, "BitTarih"
// (with "TarihHaric" those outside). The spreadsheet gets the same
// accounts in three columns.
#include <cstdint>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/chartbalance.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/report.h"
#include "glincome_ids.h"
#include "txtutil.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money>;

kit::File<LedgerAccount> hpln("HPLN");
kit::File<JournalLine> mhar("MHAR");
kit::DataFile* const kFiles[] = {&hpln, &mhar};

constexpr const char* kFirstCode = "600";  // the list starts at the first main account from here
constexpr const char* kEndCode = "700";    // and ends at the main account of exactly this code
constexpr int kFirstSheetTitle = 9;        // "Hesap Kodu", "Hesap Adi", "Bakiye"
constexpr int kSheetTitleCount = 3;

// ---------------------------------------------------------------- parameters

kit::ChartBalanceKeys keys;
kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::ChartBalanceParams(keys, out); }), true);

// ---------------------------------------------------------------- the accounts

kit::ChartWalk walk(hpln);
kit::Scan scan;
bool more = false;  // scan state that lives between calls

bool Listed() {
  return !keys.hideIdle ||
         kit::HasMovementInDateRange(hpln, mhar, std::uint32_t(walk.Account().id), keys.dates.window) != 0;
}

// 1: the next account to list is the walk's current account; 0: no more.
std::int16_t NextIncomeAccount() {
  KIT_SCAN_BEGIN(scan);
  more = walk.Start(kFirstCode);
  while (more && !(walk.Depth() == 0 && lstrcmp(walk.Account().code, kEndCode) == 0)) {
    if (Listed()) KIT_YIELD(scan);
    more = walk.Advance();
  }
  KIT_SCAN_END(scan);
}

kit::ChartBalanceAmounts amounts(hpln, mhar, keys);  // of the walk's accounts, each read once

kit::Amount Balance() {
  kit::Amount debit, credit;
  amounts.AddTotals(std::uint32_t(walk.Account().id), debit, credit);
  return debit - credit;
}

bool Start() {
  kit::ReadParams(params, false);
  keys.Prepare();
  amounts.Clear();
  scan.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!NextIncomeAccount()) return 0;
  return Kayit::Send(h, walk.FullCode(), walk.Account().name, Balance());
}

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kFirstSheetTitle, kSheetTitleCount, false); }

// The accounts of the page, Hareketsiz 0 included.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextIncomeAccount()) return kit::kSheetEnd;
  char row[1024], amount[20];  // wsprintf writes at most 1024 bytes: a longer row is cut, never overrun
  wsprintf(row, "%s\t%s\t%s", walk.FullCode(), walk.Account().name, kit::AmountCell(Balance(), amount));
  TxtAdjustSheetLine(row);
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

const kit::LedgerControlIds kIds = kit::ChartBalanceIds(IDC_NOT_LISTED, IDC_LISTED);

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), kit::ChartBalanceControls(params.data(), kIds), kIds,
                                  false);
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glincome",
    .files = kFiles,
    .sheetColumns = 3,
    .cardLibrary = kit::kAcctChartLibrary,
    .cardExport = kit::kLedgerTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
