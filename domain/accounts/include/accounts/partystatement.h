// The movements of one current account in date order, as the account
// statement and the follow-up report print them: current-account slip
// lines, invoices, and cheques and notes, each read by a resumable scan over
// the account's date key and merged by date (reportkit/movements.h).
//
// Slot order of the merge: 0 lines, 1 invoices, 2 cheques and notes. On one
// day the later slot wins, so a day's instruments come first, then its
// invoices, then its slip lines.
//
// Scan 0, lines: CHAR key 1 {account, date, slip id}; each line's slip read
// from CFIS (key 0). Taken when the slip's special code passes "FisOzelKod"
// and its type is ticked in "Fis%d". Date, type name, document number and
// special code are the slip's, the description the line's; the amount goes
// to debit for side 0, to credit otherwise. A line whose slip cannot be read
// is taken with a zero-filled slip: empty type name, document number and
// special code, the line's own date, and the tests made on those values.
//
// Scan 1, invoices: SFIS key 4 {account, date}, invoices only (delivery
// notes and stock slips are not movements). Taken when the special code
// passes and the type is ticked in "FFis%d" (types 3 and 4 are in no list
// and never taken); debit and credit from ComputeInvoiceTotal.
//
// Scan 2, cheques and notes: CSBO key 3 {account, date}; a slip passes the
// special code and "CSFis%d"; then each instrument of the slip is one
// movement: the instruments a slip of type 0 or 2 brought in (CSHA key 1,
// inSlipId), those any other slip gave out (key 2, outSlipId). Amounts from
// InstrumentAmountBySlipState; an instrument with both amounts zero is still
// a movement.
//
// Texts are cut to the item's fields (at most width - 1 characters).
#pragma once

#include <cstddef>
#include <cstdint>

#include "datafiles/records.h"
#include "reportkit/frame.h"
#include "reportkit/movements.h"
#include "reportkit/scan.h"
#include "suite/types.h"

namespace kit {

// A movement as the statement prints it.
struct StatementItem {
  date4 date{};            // of the slip, invoice or cheque/note slip
  char typeName[40] = {};  // name of its slip, invoice or cheque/note slip type
  char description[40] = {};
  char documentNo[10] = {};
  char specialCode[12] = {};
  money10 debit{};  // zero when none
  money10 credit{};
};

// Copies a text into a field, cut to the field's width less the terminator.
template <std::size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::size_t i = 0;
  if (text)
    for (; i + 1 < N && text[i]; ++i) field[i] = text[i];
  field[i] = 0;
}

// The type names of the statement modules' string tables: party slip types
// 0..7 (strings 40..47), cheque/note slip types 0..5 (strings 50..55) and
// the ten invoice types (strings 60..69, in the order 0, 1, 2, 5, 6, 7, 20,
// 21, 22, 23) by their type number. A type outside its table has the empty
// name.
struct StatementTypeNames {
  char partySlip[8][50] = {};
  char noteSlip[6][50] = {};
  char invoice[24][50] = {};

  // Loads the names from the module's string table.
  void Load();
  const char* PartySlip(int type) const { return type >= 0 && type < 8 ? partySlip[type] : ""; }
  const char* NoteSlip(int type) const { return type >= 0 && type < 6 ? noteSlip[type] : ""; }
  const char* Invoice(int type) const { return type >= 0 && type < 24 ? invoice[type] : ""; }
};

// What the scans select. The module fills it from its parameters: the
// dates parsed, the pattern in comparison form.
struct StatementFilter {
  date4 from{};                                                    // "BasTarih"
  date4 to{};                                                      // "BitTarih"
  std::int16_t excludeDates = 0;                                   // "TarihHaric": the movements outside the range
  char slipCode[10] = {};                                          // "FisOzelKod", over every slip's special code
  std::int16_t excludeSlipCode = 0;                                // "FisOzelKodHaric"
  std::int16_t partySlipTypes[8] = {1, 1, 1, 1, 1, 1, 1, 1};       // "Fis%d"
  std::int16_t invoiceTypes[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // "FFis%d", list order
  std::int16_t noteSlipTypes[6] = {1, 1, 1, 1, 1, 1};              // "CSFis%d"
  // False: the module has no such list (the follow-up report): every
  // invoice, or every cheque/note slip, of a type in the value set is
  // taken, whatever the flags; one of a type outside it is not.
  bool invoiceTypeList = true;
  bool noteSlipTypeList = true;
};

// The account the scans read and what they select, shared by the three.
struct StatementScope {
  const StatementFilter& filter;
  const StatementTypeNames& names;
  std::uint32_t account = 0;
};

// The amounts of an instrument under a cheque/note slip, by the
// instrument's current status (the last non-zero entry of its history, 0
// when there is none). Both outs are set to zero, then:
//   slip types 0, 2 (received): status 1, 2, 3, 4, 6, 7, 9 -> credit
//   slip types 1, 3 (given):    status 3, 4, 6, 7, 8       -> debit
//   any other type or status:   nothing
void InstrumentAmountBySlipState(std::int16_t slipType, const NoteInstrument& instrument, money10& debit,
                                 money10& credit);

// Scan 0: the account's current-account lines with their slips.
class PartyLineScan final : public MovementSource<StatementItem> {
 public:
  PartyLineScan(File<PartyLine>& lines, File<PartySlip>& slips, const StatementScope& scope)
      : lines_(lines), slips_(slips), scope_(scope), walk_(lines, kPartyLinesByAccount) {}
  void Restart() override { scan_.Restart(); }
  std::int16_t Next(StatementItem& out) override;

 private:
  bool Take(StatementItem& out);

  File<PartyLine>& lines_;
  File<PartySlip>& slips_;
  const StatementScope& scope_;
  DateRangeWalk walk_;
  Scan scan_;
  std::int16_t more_ = 0;
  std::int32_t slipKey_ = 0;
};

// Scan 1: the account's invoices.
class InvoiceScan final : public MovementSource<StatementItem> {
 public:
  InvoiceScan(File<StockSlip>& slips, File<StockLine>& lines, const StatementScope& scope)
      : slips_(slips), lines_(lines), scope_(scope), walk_(slips, kStockSlipsByAccount) {}
  void Restart() override { scan_.Restart(); }
  std::int16_t Next(StatementItem& out) override;

 private:
  bool Take(StatementItem& out);

  File<StockSlip>& slips_;
  File<StockLine>& lines_;
  const StatementScope& scope_;
  DateRangeWalk walk_;
  Scan scan_;
  std::int16_t more_ = 0;
};

// Scan 2: the account's cheque/note slips and their instruments.
class NoteScan final : public MovementSource<StatementItem> {
 public:
  NoteScan(File<NoteSlip>& slips, File<NoteInstrument>& instruments, const StatementScope& scope)
      : slips_(slips), instruments_(instruments), scope_(scope), walk_(slips, kNoteSlipsByAccount) {}
  void Restart() override { scan_.Restart(); }
  std::int16_t Next(StatementItem& out) override;

 private:
  bool SlipPasses();
  std::uint32_t Link() const;

  File<NoteSlip>& slips_;
  File<NoteInstrument>& instruments_;
  const StatementScope& scope_;
  DateRangeWalk walk_;
  Scan scan_;
  // What the instrument loop needs after a yield: the slip's part of every
  // item, its type, its id and the link key.
  std::int16_t more_ = 0;
  std::int16_t instrumentStatus_ = 0;
  StatementItem slipPart_{};
  std::int16_t slipType_ = 0;
  std::uint32_t slipId_ = 0;
  std::int16_t linkKey_ = 1;
  std::uint32_t linkBuffer_ = 0;
};

// The three scans and their merge over the files of a statement module.
// StartAccount() begins an account (the merge's account-start flag); each
// NextMergedMovement() then hands out the account's next movement in date
// order (1) or finds none left (0, the account is finished).
class AccountMovements {
 public:
  AccountMovements(File<PartyLine>& lines, File<PartySlip>& slips, File<StockSlip>& invoices,
                   File<StockLine>& invoiceLines, File<NoteSlip>& noteSlips, File<NoteInstrument>& instruments,
                   const StatementFilter& filter, const StatementTypeNames& names)
      : scope_{filter, names, 0},
        lines_(lines, slips, scope_),
        invoices_(invoices, invoiceLines, scope_),
        notes_(noteSlips, instruments, scope_),
        merge_({&lines_, &invoices_, &notes_}) {}
  AccountMovements(const AccountMovements&) = delete;
  AccountMovements& operator=(const AccountMovements&) = delete;

  void StartAccount(std::uint32_t accountId) {
    scope_.account = accountId;
    merge_.Restart();
  }
  std::int16_t NextMergedMovement() { return merge_.NextMergedMovement(); }
  const StatementItem& Current() const { return merge_.Current(); }
  bool AccountFinished() const { return merge_.Finished(); }

 private:
  StatementScope scope_;
  PartyLineScan lines_;
  InvoiceScan invoices_;
  NoteScan notes_;
  MovementMerge<StatementItem, 3> merge_;
};

}  // namespace kit
