// glaccounts: "Hesap Listesi", the accounts of the chart in chart order (a
// main account, then the accounts below it depth-first, the children of
// each in code order), one "Kayıt" each with its full code, name and two
// special codes. It reads only the chart and computes no amounts.
//
// The accounts come from a full-code range ("BasKod", "BitKod") or, with
// "KodHaric", from outside it: first the accounts below BasKod, then those
// above BitKod; with BitKod empty the rest of the chart follows instead, so
// that an excluded range without an end excludes nothing and no account
// comes twice. Each account of a pass is listed when its special codes pass
// the patterns "OzelKod1", "OzelKod2"; an account left out does not hide
// the accounts below it. The spreadsheet gets the same four columns.
#include <cstdint>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/report.h"
#include "glaccounts_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Text, kit::Text>;

kit::File<LedgerAccount> hpln("HPLN");
kit::DataFile* const kFiles[] = {&hpln};

constexpr int kFirstSheetTitle = 4;  // "Hesap Kodu", "Hesap Adı", "Özel Kod 1", "Özel Kod 2"
constexpr int kSheetTitleCount = 4;

// ---------------------------------------------------------------- parameters

// Every text in comparison form, the titles too.
kit::LedgerRange range;
kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::LedgerRangeParams(range, out); }), true);

bool SpecialCodesPass();
kit::ChartAccounts accounts(hpln, range, kit::ChartStart::WholeCode, SpecialCodesPass);

bool SpecialCodesPass() { return kit::MatchAccountCodes(range, accounts.Account()) != 0; }

bool Start() {
  kit::ReadParams(params);
  accounts.ListRestWhenEndEmpty(true);
  accounts.Restart();
  return true;
}

// ---------------------------------------------------------------- print road

std::int16_t NextSection(ReportHandle h) {
  if (!accounts.Next()) return 0;
  const LedgerAccount& a = accounts.Account();
  return Kayit::Send(h, accounts.FullCode(), a.name, a.specialCode1, a.specialCode2);
}

// ---------------------------------------------------------------- spreadsheet road

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, kFirstSheetTitle, kSheetTitleCount, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!accounts.Next()) return kit::kSheetEnd;
  const LedgerAccount& a = accounts.Account();
  char row[1024];  // wsprintf writes at most 1024 bytes: a longer row is cut, never overrun
  wsprintf(row, "%s\t%s\t%s\t%s", accounts.FullCode(), a.name, a.specialCode1, a.specialCode2);
  return kit::SheetRow(h, row);
}

// ---------------------------------------------------------------- dialog

// The code range with its "?" buttons 1013 and 1014 and the names of the
// bound accounts beside the codes, the special codes.
kit::LedgerControlIds Ids() {
  kit::LedgerControlIds ids;
  ids.searchFrom = IDC_SEARCH_CODE_FROM;
  ids.searchTo = IDC_SEARCH_CODE_TO;
  return ids;
}
const kit::LedgerControlIds kIds = Ids();

// A name is shown only beside a code.
void ShowNamesOfCodes(HWND dialog, LPARAM) {
  if (!range.codeFrom[0]) SetDlgItemText(dialog, kIds.titleFrom, "");
  if (!range.codeTo[0]) SetDlgItemText(dialog, kIds.titleTo, "");
}

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c;
  kit::LedgerRangeControls(params.data(), kIds, c);
  return c;
}

kit::LedgerDialog& MakeDialog() {
  static kit::LedgerDialog dialog(params.data(), params.size(), Controls(), kIds);
  dialog.def().onInit = ShowNamesOfCodes;
  return dialog;
}

const kit::DialogDef& Dialog() {
  static kit::LedgerDialog& dialog = MakeDialog();
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "glaccounts",
    .files = kFiles,
    .sheetColumns = 4,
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
