// acctstmt: "Cari Hesap Ekstresi", the current-account statement. For every
// account card that passes the code or title range, the special codes, the
// movement rule and the debit, credit and balance bounds: a head line with
// the account's code and title, every movement of the account in the date
// range in date order (current-account slip lines, invoices, cheques and
// notes, each of the ticked types), and the account's debit and credit
// totals. The page footer carries the running grand totals of the movement
// lines printed so far.
#include "accounts/statementkeys.h"
#include "amtcalc.h"
#include "datafiles/records.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "acctstmt_ids.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, Money, Money>;
using Tanim = kit::Section<"Tanim", Text, Text>;
using Kayit = kit::Section<"Kayit", kit::Date, Text, Text, Text, Text, Money, Money>;
using Sonuc = kit::Section<"Sonuc", Money, Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> chr("CHAR");
kit::File<PartySlip> cfis("CFIS");
kit::File<NoteSlip> csbo("CSBO");
kit::File<NoteInstrument> csha("CSHA");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &chr, &cfis, &csbo, &csha, &sfis, &shar};

// Parameters: the card range, the movement rule, the movement keys and the
// balance bounds; fifty INI keys.
kit::CardRange range;
std::int16_t withoutMovement = 1;  // "Hareketsiz": leave out cards whose stored totals are both zero
kit::StatementKeys keys;
kit::BalanceBounds bounds;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const movementRuleKey = &params[params.Add(kit::FlagParam("Hareketsiz", &withoutMovement, 1))];
kit::Param* const movementKeys = &params[params.Add([](kit::Param* out) { kit::StatementParams(keys, out); })];
kit::Param* const balanceKeys = &params[params.Add([](kit::Param* out) { kit::BalanceParams(bounds, out); })];

// A card is listed when its stored totals are not both zero (unless
// "Hareketsiz" is 0) and they pass the balance bounds.
bool CardPasses() {
  money10 debit, credit;
  kit::PartyTotals(ckrt.rec.id, debit, credit);
  if (withoutMovement && AmtIsZero(&debit) && AmtIsZero(&credit)) return false;
  return kit::PassesBalanceFilter(bounds, debit, credit) != 0;
}
kit::CardWalk cards(ckrt, kit::kPartyCards, range, CardPasses);

kit::StatementTypeNames names;
kit::AccountMovements moves(chr, cfis, sfis, shar, csbo, csha, keys.filter, names);

bool accountFinished = true;
kit::Amount accountDebit, accountCredit;
kit::Amount grandDebit, grandCredit;

bool Start() {
  kit::ReadParams(params);
  keys.Prepare(kit::kDateEndJanuary);
  bounds.Prepare();
  names.Load();
  cards.Restart();
  accountFinished = true;
  accountDebit = accountCredit = kit::Zero();
  grandDebit = grandCredit = kit::Zero();
  return true;
}

// What one step of the statement has for the output: the head of the next
// account, a movement of the current one, or the close of the current one.
enum class Step { End, Head, Movement, Close };

Step NextStep() {
  if (accountFinished) {
    if (!cards.Next()) return Step::End;
    accountFinished = false;
    moves.StartAccount(std::uint32_t(ckrt.rec.id));
    accountDebit = accountCredit = kit::Zero();
    return Step::Head;
  }
  if (moves.NextMergedMovement()) return Step::Movement;
  accountFinished = true;
  return Step::Close;
}

// A refused movement line adds to no total.
std::int16_t NextSection(ReportHandle h) {
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Head:
      return Tanim::Send(h, ckrt.rec.code, ckrt.rec.name) ? 1 : 0;
    case Step::Movement: {
      const kit::StatementItem& m = moves.Current();
      if (!Kayit::Send(h, m.date, m.specialCode, m.documentNo, m.typeName, m.description, m.debit, m.credit))
        return 0;
      accountDebit += m.debit;
      accountCredit += m.credit;
      grandDebit += m.debit;
      grandCredit += m.credit;
      return 1;
    }
    case Step::Close:
      return Sonuc::Send(h, accountDebit, accountCredit) ? 1 : 0;
  }
  return 0;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), grandDebit, grandCredit); }

// Title row: strings 79, 70, 71, 78, 72, 74, 75, seven cells.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {79, 70, 71, 78, 72, 74, 75}, false); }

// The account row (code and title), a row per movement (the description
// before the type name) and the account's totals; no grand total and no
// page lines.
kit::SheetResult SheetStep(ReportHandle h) {
  char row[1000];
  char debitCell[20], creditCell[20];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Head:
      wsprintf(row, "\t%s\t%s\t\t\t\t", ckrt.rec.code, ckrt.rec.name);
      return kit::SheetRow(h, row);
    case Step::Movement: {
      const kit::StatementItem& m = moves.Current();
      char dateCell[24];
      wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s", kit::DateCell(m.date, dateCell), m.specialCode, m.documentNo,
               m.description, m.typeName, kit::AmountCell(m.debit, debitCell), kit::AmountCell(m.credit, creditCell));
      kit::SheetResult r = kit::SheetRow(h, row);
      if (r == kit::kSheetMore) {
        accountDebit += m.debit;
        accountCredit += m.credit;
      }
      return r;
    }
    case Step::Close:
      wsprintf(row, "\t\t\t\t\t%s\t%s", kit::AmountCell(accountDebit, debitCell),
               kit::AmountCell(accountCredit, creditCell));
      return kit::SheetRow(h, row);
  }
  return kit::kSheetEnd;
}

// The dialog: the card range with its "?" buttons (each fills the code and
// the title edit of its row), the movement rule, the amount bounds, the
// movement keys and the three type lists.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
const kit::StatementControlIds kMovementControls = {.dateFrom = IDC_DATE_FROM,
                                                    .dateTo = IDC_DATE_TO,
                                                    .excludeDates = IDC_EXCLUDE_DATES,
                                                    .slipCode = IDC_SLIP_CODE,
                                                    .excludeSlipCode = IDC_EXCLUDE_SLIP_CODE,
                                                    .partySlipList = IDC_PARTY_SLIP_TYPES,
                                                    .noteSlipList = IDC_NOTE_SLIP_TYPES,
                                                    .invoiceList = IDC_INVOICE_TYPES};

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c =
      kit::CardRangeControls(&params[kRange], kIds, {{kit::ControlKind::RadioPair, IDC_NOT_LISTED, movementRuleKey, IDC_LISTED}});  // "Listelenmesin" = 1
  // "MinBorc" .. "MaxBakiye" in 1013 .. 1018, their "Hariç" boxes 1019 .. 1021.
  for (int i = 0; i < 6; ++i) c.push_back({kit::ControlKind::Edit, IDC_MIN_DEBIT + i, &balanceKeys[i]});
  for (int i = 0; i < 3; ++i) c.push_back({kit::ControlKind::Check, IDC_EXCLUDE_DEBIT + i, &balanceKeys[6 + i]});
  kit::Control movement[kit::kStatementControlCount];
  int n = kit::StatementControls(keys, movementKeys, kMovementControls, movement);
  c.insert(c.end(), movement, movement + n);
  return c;
}

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport}, Controls());
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "acctstmt",
    .files = kFiles,
    .sheetColumns = 8,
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
