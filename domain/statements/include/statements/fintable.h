// The statement-table frame of the financial statements ("Mali Tablolar"):
// the INI keys every statement module shares, the tables loaded through
// STMTDEF with their error flags and their one release per run, the debit
// and credit of a table's account lines from the ledger, the spreadsheet
// export over one table, and the statement dialog.
//
// INI keys (section "Parametre" of the module's INI file), in the order OK
// writes them:
//   "Hareketsiz"   flag, 1: account lines whose debit and credit are both
//                  zero are not listed
//   "BasTarih", "BitTarih"  date texts (21-byte buffers); empty texts stay
//                  empty, the default goes only into the parsed date
//   "FisOzelKodu"  slip special-code pattern (15-byte buffer, edit limit 10)
//   "TarihHaric", "FisHaric"  flags, 0
//   "Fis0".."Fis5" flags, 1: journal slip types 0..4 (Fis5 has no entry)
//   "Tablo"        full path of the statement table (256-byte buffer, the
//                  size OK writes)
// STARTREPORT reads the texts as stored (no capitals); the dialog brings the
// pattern to comparison form.
#pragma once

#include <cstdint>

#include "datafiles/records.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledgerkeys.h"
#include "reportkit/dialog.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "reportkit/params.h"
#include "stmtdef.h"

namespace kit {

struct FinKeys {
  std::int16_t skipZero = 1;  // "Hareketsiz"
  LedgerDates dates;          // "BasTarih", "BitTarih" (21 bytes), "TarihHaric"
  LedgerSlipFilter slips;     // "FisOzelKodu" (15 bytes), "FisHaric", "Fis%d"
  char table[256] = {};       // "Tablo"
};

inline constexpr int kFinParamCount = 8;
// The Param entries of the keys, in write order.
void FinParams(FinKeys& keys, Param* out);
// Reads every key as stored and makes the date window: an empty BasTarih
// stands for 1/1/1900, an empty BitTarih for `endDefault`; `range` tells
// whether the last date belongs to the window.
void ReadFinKeys(const Param* params, FinKeys& keys, const char* endDefault, DateRange range);

// One statement table of a run: its cursor, its current item and its error
// flag (1: the table could not be opened or loaded).
struct FinTable {
  StmtCursor cursor{};
  StmtItem item{};
  std::int16_t error = 0;
};

// The tables of a run. Begin (StmtInit(100)) comes first in STARTREPORT,
// then one Load per table; Release gives every table back with StmtRelease
// and ends with StmtShutdown, once per run however often it is called.
class FinTables {
 public:
  FinTables(FinTable* const* tables, int count) : tables_(tables), count_(count) {}
  void Begin();
  // Opens the path read-only and loads it into the table; a path that does
  // not open, or a table that STMTDEF refuses, sets the table's error flag.
  // The file handle goes to STMTDEF, which closes it.
  void Load(FinTable& table, const char* path);
  bool AnyError() const;
  void Release();

  std::int16_t firstCall = 0;  // set by STARTREPORT, cleared by the first step

 private:
  FinTable* const* tables_;
  int count_;
  bool released_ = true;
};

// A balance and its side: the larger amount minus the smaller; the side is
// `debitSide` when debit > credit, else `creditSide` (equal amounts give a
// zero balance on the credit side).
void BalanceAndSide(const Amount& debit, const Amount& credit, const char* debitSide, const char* creditSide,
                    Amount& balance, const char*& side);

// The ledger files of a statement module, opened in this order: HPLN, MFIS,
// MHAR.
struct LedgerFiles {
  File<LedgerAccount> chart{"HPLN"};
  File<JournalSlip> slips{"MFIS"};
  File<JournalLine> lines{"MHAR"};
  DataFile* const list[3] = {&chart, &slips, &lines};
};

// Where the amounts of an account line come from.
enum class FinTotals : std::uint8_t {
  // The chart library's stored totals when no date, no exclusion, no slip
  // pattern and every slip type is chosen; else the journal lines dated
  // from <= date < to (outside that window with TarihHaric).
  StoredOrLineDate,
  // The journal lines whose slip is dated from <= date <= to (outside with
  // TarihHaric).
  SlipDate,
};

// The end bound of the window of each source.
inline constexpr DateRange FinDateRange(FinTotals totals) {
  return totals == FinTotals::SlipDate ? DateRange::Closed : DateRange::HalfOpen;
}

// The debit and credit of the table's account lines.
class FinAccounts {
 public:
  FinAccounts(LedgerFiles& files, const FinKeys& keys, FinTotals totals)
      : files_(files),
        keys_(keys),
        totals_(totals),
        verdicts_(files.slips, keys.slips, totals == FinTotals::SlipDate ? &keys.dates.window : nullptr) {}

  // A new run, after the keys were read: the slips' answers are forgotten.
  void Clear() { verdicts_.Clear(); }

  // Adds the debit and credit of the account and of every account below it
  // (at any depth) to the two amounts. An id that no chart record has adds
  // nothing; journal lines count only when their slip's type is chosen and
  // its special code passes the pattern (a line whose slip cannot be read
  // is tested as a slip of zeros).
  void AccountTotals(std::uint32_t id, Amount& debit, Amount& credit);

  // An account line (hasAccount set): the main account of the item's code is
  // the first chart record whose key 1 is not below {0, code}; the item's
  // amounts become that account's totals (zero when that record is no main
  // account or there is none). Other items are left as they are.
  void Fill(StmtItem& item);

 private:
  void Own(std::uint32_t id, money10& debit, money10& credit);

  LedgerFiles& files_;
  const FinKeys& keys_;
  FinTotals totals_;
  SlipVerdicts verdicts_;  // each slip of the lines read once
};

// Per-module values of the spreadsheet export and the side texts.
struct FinSheetDef {
  int titleStrings[8];        // the eight column titles, in order
  int debitSideString;        // "B"
  int creditSideString;       // "A"
  const char* startErrorCell; // "E R R O R  1  !"
};

// The spreadsheet export over one table, one item per step, as every
// statement module sends it. The title row ends with a tab; every row has
// eight cells.
class FinSheet {
 public:
  FinSheet(const FinSheetDef& def, FinTables& tables, FinTable& table, FinAccounts& accounts)
      : def_(def), tables_(tables), table_(table), accounts_(accounts) {}

  // The title row; a refused title gives the tables back. 0 refused.
  std::int16_t Title(ReportHandle handle);
  // One step. The first step of a run sends the start error row when the
  // table is unusable. A refused row and that error answer kSheetRefused, so
  // that the export answers 0; the end of the table answers kSheetTableRead,
  // so that a complete export answers 0 too (the report host tells the two
  // apart by the error rows and refusals it saw); an answer 0 of STMTDEF
  // answers kSheetEnd, so that the export answers 1. A rule is its dash row
  // alone. The tables are given back on every way out.
  SheetResult Step(ReportHandle handle);

 private:
  const FinSheetDef& def_;
  FinTables& tables_;
  FinTable& table_;
  FinAccounts& accounts_;
  Amount groupDebit_, groupCredit_;
};

// The statement dialog (DIALOG 100): the keys' controls, "&Tablo Seç..."
// (1010, COMMDLG's open-file dialog), "Düzenle..." (1011, STMTDEF's editor),
// the footnote button (1015, Write started on the directory's footnote file)
// and the static 1012 with the table path, which shows the creation
// parameter's directory and the default table name while "Tablo" is empty.
struct FinDialogDef {
  const char* defaultTable;    // "BILANCO.TAB"
  const char* footnoteFile;    // "BILANCO.WRI", or null without button 1015
  const char* footnoteCaption; // the message box caption when Write does not start
};
const DialogDef& FinDialog(const FinDialogDef& def, FinKeys& keys, Param* params);

// The table's next item (STMTDEF's answer), an account line with its amounts
// filled. With `skipZero` an account line of zero debit and zero credit is
// passed over for the item after it; a rule never is.
std::int16_t NextFilledItem(FinTable& table, FinAccounts& accounts, bool skipZero);

}  // namespace kit
