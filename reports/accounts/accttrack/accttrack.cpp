// accttrack: "Cari Hesap Takip Raporu", account by account a head line and
// the account's movements in date order (current-account slip lines,
// invoices, cheques and notes), each line with the account's running
// balance: in band "BKayit" while the account's debit exceeds its credit,
// in band "AKayit" for a credit or zero balance. The page footer carries the
// grand debit and credit of the lines printed so far and the totals of the
// debit balances and of the credit balances of the accounts finished so far.
//
// "Hareketsiz" 1 leaves out the accounts without any movement at all: no
// current-account line, no cheque/note slip and no stock slip of any kind
// (a delivery note counts), at any date and of any type.
//
// Every invoice type and every cheque/note slip type is listed; there are no
// lists for them in the dialog or the INI file. A type outside its value set
// (an invoice of type 3, a cheque/note slip of type 9) is not listed.
#include <cstring>
#include <vector>

#include "accounts/statementkeys.h"
#include "datafiles/records.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "accttrack_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money, kit::Money, kit::Money>;
using Tanim = kit::Section<"Tanim", kit::Text, kit::Text>;
using BKayit = kit::Section<"BKayit", kit::Date, kit::Text, kit::Text, kit::Text, kit::Text, kit::Money, kit::Money,
                            kit::Money>;
using AKayit = kit::Section<"AKayit", kit::Date, kit::Text, kit::Text, kit::Text, kit::Text, kit::Money, kit::Money,
                            kit::Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> chr("CHAR");
kit::File<PartySlip> cfis("CFIS");
kit::File<NoteSlip> csbo("CSBO");
kit::File<NoteInstrument> csha("CSHA");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &chr, &cfis, &csbo, &csha, &sfis, &shar};

// Parameters: the card range, the movement rule and the movement keys
// without the invoice-type and cheque/note slip-type lists.
kit::CardRange range;
std::int16_t onlyMoved = 1;  // "Hareketsiz": leave out the cards without any movement
kit::StatementKeys keys;
kit::StatementTypeNames names;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
kit::Param* const movementRuleKey = &params[params.Add(kit::FlagParam("Hareketsiz", &onlyMoved, 1))];
// The movement keys without the note-slip and invoice type lists.
kit::Param* const movementKeys = &params[params.Add([](kit::Param* out) {
  keys.filter.invoiceTypeList = false;
  keys.filter.noteSlipTypeList = false;
  kit::StatementParams(keys, out);
})];

// The account's first record in a file whose key begins with the account
// id (the rest of the key zero: the lowest date); read into a buffer of its
// own, so the scans' record buffers stay as they are.
template <class Record>
bool HasRecordOf(kit::File<Record>& file, std::int16_t key, std::uint32_t account) {
  unsigned char keyBuffer[64] = {};
  std::memcpy(keyBuffer, &account, sizeof account);
  Record found{};
  return file.GreaterOrEqualInto(&found, key, keyBuffer) == 0 && found.accountId == account;
}

// The card's own test: any current-account line (CHAR key 1), cheque/note
// slip (CSBO key 3) or stock slip (SFIS key 4) of the account.
bool HasAnyMovement() {
  if (!onlyMoved) return true;
  const std::uint32_t account = std::uint32_t(ckrt.rec.id);
  return HasRecordOf(chr, 1, account) || HasRecordOf(csbo, 3, account) || HasRecordOf(sfis, 4, account);
}

kit::CardWalk cards(ckrt, kit::kPartyCards, range, HasAnyMovement);
kit::AccountMovements moves(chr, cfis, sfis, shar, csbo, csha, keys.filter, names);

// Totals. The account's debit and credit, the grand debit and credit of the
// printed lines, and the balances of the finished accounts by side.
bool accountFinished = true;
kit::Amount accountDebit, accountCredit;
kit::Amount grandDebit, grandCredit;
kit::Amount debitBalances, creditBalances;
// The line of the current step: the account's totals with its movement.
kit::Amount lineDebit, lineCredit;

bool Start() {
  kit::ReadParams(params);
  keys.Prepare(kit::kDateEndDecember);
  names.Load();
  cards.Restart();
  accountFinished = true;
  for (kit::Amount* a : {&accountDebit, &accountCredit, &grandDebit, &grandCredit, &debitBalances, &creditBalances})
    *a = kit::Zero();
  return true;
}

// The account's balance joins the debit balances when its debit is
// greater, the credit balances otherwise; its totals go back to zero, so an
// account is closed once.
void CloseAccount() {
  if (accountDebit > accountCredit)
    debitBalances += accountDebit - accountCredit;
  else
    creditBalances += accountCredit - accountDebit;
  accountDebit = kit::Zero();
  accountCredit = kit::Zero();
}

enum class Step { End, Account, Movement, AccountDone };

// One step of both roads. Account: the next card, the previous account
// closed. Movement: the account's next movement in moves.Current(), with
// the account's totals including it in lineDebit and lineCredit; they are
// taken over by Accept() once its line was accepted. AccountDone: the
// account has no movement left; the next step takes the next card. End: no
// card is left, the last account closed.
Step NextStep() {
  if (accountFinished) {
    if (!cards.Next()) {
      CloseAccount();
      return Step::End;
    }
    accountFinished = false;
    moves.StartAccount(std::uint32_t(ckrt.rec.id));
    CloseAccount();
    return Step::Account;
  }
  if (!moves.NextMergedMovement()) {
    accountFinished = true;
    return Step::AccountDone;
  }
  const kit::StatementItem& m = moves.Current();
  lineDebit = accountDebit + m.debit;
  lineCredit = accountCredit + m.credit;
  return Step::Movement;
}

// The side of the line's balance (its debit greater) and the balance, worked
// out once per line.
bool DebitBalance() { return lineDebit > lineCredit; }
kit::Amount LineBalance(bool debitSide) { return debitSide ? lineDebit - lineCredit : lineCredit - lineDebit; }

void Accept() {
  const kit::StatementItem& m = moves.Current();
  accountDebit = lineDebit;
  accountCredit = lineCredit;
  grandDebit += m.debit;
  grandCredit += m.credit;
}

std::int16_t NextSection(ReportHandle h) {
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Account:
      return Tanim::Send(h, ckrt.rec.code, ckrt.rec.name);
    case Step::AccountDone:
      return 1;
    case Step::Movement:
      break;
  }
  const kit::StatementItem& m = moves.Current();
  const bool debitSide = DebitBalance();
  const kit::Amount balance = LineBalance(debitSide);
  const std::int16_t sent =
      debitSide ? BKayit::Send(h, m.date, m.specialCode, m.documentNo, m.typeName, m.description, m.debit, m.credit,
                               balance)
                : AKayit::Send(h, m.date, m.specialCode, m.documentNo, m.typeName, m.description, m.debit, m.credit,
                               balance);
  if (!sent) return 0;
  Accept();
  return 1;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), grandDebit, grandCredit, debitBalances, creditBalances);
}

// The sheet's nine columns, each under its title: the account's code and
// title (on the account's row), the movement's type name, description,
// debit, credit, the balance in the column of its side (the other side's
// cell empty) and, in the ninth column, its date.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {70, 71, 79, 80, 74, 75, 76, 81, 72}, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  char row[1000];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Account:
      wsprintf(row, "%s\t%s\t\t\t\t\t\t\t", ckrt.rec.code, ckrt.rec.name);
      return kit::SheetRow(h, row);
    case Step::AccountDone:
      return kit::kSheetMore;
    case Step::Movement:
      break;
  }
  const kit::StatementItem& m = moves.Current();
  char debit[20], credit[20], balance[20], date[24];
  const bool debitSide = DebitBalance();
  kit::AmountCell(m.debit, debit);
  kit::AmountCell(m.credit, credit);
  kit::AmountCell(LineBalance(debitSide), balance);
  kit::DateCell(m.date, date);
  wsprintf(row, "\t\t%s\t%s\t%s\t%s\t%s\t%s\t%s", m.typeName, m.description, debit, credit, debitSide ? balance : "",
           debitSide ? "" : balance, date);
  const kit::SheetResult r = kit::SheetRow(h, row);
  if (r == kit::kSheetMore) Accept();
  return r;
}

// The dialog: the card range with its "?" buttons (each fills the code and
// the title edit of its row), the rule for accounts without movement, the
// movement dates, the slip pattern and the current-account slip types.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
const kit::StatementControlIds kMovementControls = {.dateFrom = IDC_DATE_FROM,
                                                    .dateTo = IDC_DATE_TO,
                                                    .excludeDates = IDC_EXCLUDE_DATES,
                                                    .slipCode = IDC_SLIP_CODE,
                                                    .excludeSlipCode = IDC_EXCLUDE_SLIP_CODE,
                                                    .partySlipList = IDC_PARTY_SLIP_TYPES};

std::vector<kit::Control> Controls() {
  std::vector<kit::Control> c =
      kit::CardRangeControls(&params[kRange], kIds, {{kit::ControlKind::RadioPair, IDC_NOT_LISTED, movementRuleKey, IDC_LISTED}});  // "Listelenmesin" = 1
  kit::Control movement[kit::kStatementControlCount];
  const int n = kit::StatementControls(keys, movementKeys, kMovementControls, movement);
  c.insert(c.end(), movement, movement + n);
  return c;
}

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport}, Controls());
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "accttrack",
    .files = kFiles,
    .sheetColumns = 9,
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
