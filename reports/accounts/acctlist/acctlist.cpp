// acctlist: "Cari Hesaplar Listesi", one line per current-account card with
// its code, title, special codes, tax office and tax number, in code or
// title order, within a range or outside it, through two special-code
// patterns.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "acctlist_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Text, kit::Text, kit::Text, kit::Text>;

kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&ckrt};

kit::CardRange range;
kit::ParamTable params;
kit::CardWalk cards(ckrt, kit::kPartyCards, range);

bool Start() {
  kit::ReadParams(params);
  cards.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const PartyAccount& c = ckrt.rec;
  return Kayit::Send(h, c.code, c.name, c.specialCode1, c.specialCode2, c.taxOffice, c.taxNo);
}

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 3, 6, true); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& c = ckrt.rec;
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s", c.code, c.name, c.specialCode1, c.specialCode2, c.taxOffice, c.taxNo);
  return kit::SheetRow(h, row);
}

// The dialog: the card range of the account-list dialogs; a "?" search
// fills only the edit of its mode.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport, false},
                                     kit::CardRangeControls(params.data(), kIds));
  return dialog.def();
}

const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

const kit::ModuleDef kDef = {
    .name = "acctlist",
    .files = kFiles,
    .sheetColumns = 6,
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
