// acctcredit: "Cari Hesaplar Kredi Limit", the current accounts whose debit
// balance is above their credit limit, with the limit, the balance and the
// excess, and the totals of the listed balances and excesses. The balances
// come from the card library's stored totals; no movement is read.
#include "datafiles/records.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "acctcredit_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Money, kit::Money, kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money>;

// Only the cards are read, but every one of the six files must open.
kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> chr("CHAR");
kit::File<NoteSlip> csbo("CSBO");
kit::File<NoteInstrument> csha("CSHA");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &chr, &csbo, &csha, &sfis, &shar};

kit::CardRange range;
kit::ParamTable params;

// The current card's balance and excess, and the totals of what was printed.
kit::Amount balance, excess;
kit::Amount balanceTotal, excessTotal;

// A card is listed when its debit is above its credit and the balance is
// strictly above the credit limit.
bool OverLimit() {
  money10 debit, credit;
  kit::PartyTotals(ckrt.rec.id, debit, credit);
  if (kit::Amount(debit) <= kit::Amount(credit)) return false;
  const kit::Amount limit(ckrt.rec.creditLimit);
  balance = kit::Amount(debit) - kit::Amount(credit);
  excess = balance - limit;
  return limit < balance;
}
kit::CardWalk cards(ckrt, kit::kPartyCards, range, OverLimit);

bool Start() {
  kit::ReadParams(params);
  cards.Restart();
  balanceTotal = kit::Zero();
  excessTotal = kit::Zero();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const PartyAccount& c = ckrt.rec;
  if (!Kayit::Send(h, c.code, c.name, c.creditLimit, balance, excess)) return 0;
  balanceTotal += balance;
  excessTotal += excess;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, balanceTotal, excessTotal, kit::PageNumber()); }

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 5, false); }

// The values of the section; no total row.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& c = ckrt.rec;
  char limit[20], bal[20], exc[20];
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s", c.code, c.name, kit::AmountCell(c.creditLimit, limit),
           kit::AmountCell(balance, bal), kit::AmountCell(excess, exc));
  return kit::SheetRow(h, row);
}

// The dialog: the card range; a "?" search fills the code and the title
// edit of its row.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport},
                                     kit::CardRangeControls(params.data(), kIds));
  return dialog.def();
}

const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

const kit::ModuleDef kDef = {
    .name = "acctcredit",
    .files = kFiles,
    .sheetColumns = 5,
    .cardLibrary = kit::kPartyCardLibrary,
    .cardExport = kit::kPartyTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
