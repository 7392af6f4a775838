// trslist: "Banka Listesi", one line per bank card with its code, name,
// branch, account number and special code, in code or name order, within a
// range or outside it, through a special-code pattern.
#include "bank/bankrange.h"
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "trslist_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Text, kit::Text, kit::Text>;

kit::File<BankAccount> bkrt("BKRT");
kit::DataFile* const kFiles[] = {&bkrt};

kit::CardRange range;
kit::ParamTable params;
kit::CardWalk banks(bkrt, kit::kBankCards, range);

bool Start() {
  kit::ReadParams(params);
  banks.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!banks.Next()) return 0;
  const BankAccount& b = bkrt.rec;
  return Kayit::Send(h, b.code, b.name, b.branch, b.accountNo, b.specialCode);
}

// Title row: strings 3, 4, 7, 8 and 5, each in a buffer of its own size and
// each followed by a tab.
std::int16_t SheetTitle(ReportHandle h) {
  struct Title {
    UINT id;
    int size;
  };
  const Title titles[] = {{3, 30}, {4, 40}, {7, 40}, {8, 30}, {5, 30}};
  char row[1000] = {};
  for (const Title& t : titles) {
    char text[40];
    LoadString(kit::Instance(), t.id, text, t.size);
    lstrcat(row, text);
    lstrcat(row, "\t");
  }
  return kit::SendRow(h, row);
}

kit::SheetResult SheetStep(ReportHandle h) {
  if (!banks.Next()) return kit::kSheetEnd;
  const BankAccount& b = bkrt.rec;
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", b.code, b.name, b.branch, b.accountNo, b.specialCode);
  return kit::SheetRow(h, row);
}

// The dialog: the bank range; a "?" search fills the code and the name of
// its row.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kTreasCardLibrary, kit::kTreasSearchExport},
                                     kit::BankRangeControls(params.data()));
  return dialog.def();
}

// The name exclusion is stored as "adiHaric"; key names are not
// case-sensitive, so it is the key trsstatus writes as "AdiHaric".
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::BankRangeParams(range, "adiHaric", out); }), true);

const kit::ModuleDef kDef = {
    .name = "trslist",
    .files = kFiles,
    .sheetColumns = 5,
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
