// The movement keys of the statement modules (the account statement, the
// follow-up report, the movements report), read into the StatementFilter
// that their movement scans apply:
//
//   "BasTarih", "BitTarih"   text, 16 bytes: the movement date range; an
//                            empty begin stands for 1/1/1900, an empty end
//                            for the module's own end date
//   "TarihHaric"             flag, 0: the movements outside the range
//   "FisOzelKod"             text, 10 bytes: pattern over every slip's
//                            special code, kept in comparison form
//   "FisOzelKodHaric"        flag, 0
//   "Fis%d"      0..7        flags, 1: current-account slip types
//   "CSFis%d"    0..5        flags, 1: cheque/note slip types
//   "FFis%d"     0..9        flags, 1: invoice types, in list order
//
// The last two lists belong only to modules whose filter has them
// (StatementFilter::noteSlipTypeList, invoiceTypeList). A module puts the
// entries of StatementParams into its own parameter table and, after
// ReadParams, calls Prepare with its end date.
#pragma once

#include "accounts/partystatement.h"
#include "reportkit/datewindow.h"
#include "reportkit/dialog.h"
#include "reportkit/params.h"

namespace kit {

struct StatementKeys {
  char dateFrom[16] = {};  // "BasTarih"
  char dateTo[16] = {};    // "BitTarih"
  StatementFilter filter;

  // Parses the two date texts into the filter by ParseWindow (datewindow.h),
  // with kDateEndJanuary or kDateEndDecember for an empty end; the texts
  // stay as read.
  void Prepare(const char* endDefault);
};

// At most this many entries.
inline constexpr int kStatementParamCount = 8;
// The Param entries, in the order listed above; the type lists the filter
// does not have are left out. Returns the number of entries written.
int StatementParams(StatementKeys& keys, Param* out);

// Control ids of the statement keys in a module's dialog; a list id of 0
// when the dialog shows no such list.
struct StatementControlIds {
  int dateFrom, dateTo, excludeDates;
  int slipCode, excludeSlipCode;
  int partySlipList;     // entries from strings 40..47
  int noteSlipList = 0;  // strings 50..55
  int invoiceList = 0;   // strings 60..69
};

// At most this many controls.
inline constexpr int kStatementControlCount = 8;
// The controls over the entries that StatementParams made (`params` points
// at the first of them): date edits with the "CAL" property, the pattern
// edit, the two "Hariç" boxes and the type lists. Every edit is limited to
// its buffer less the terminator. Returns the number of controls written.
int StatementControls(const StatementKeys& keys, const Param* params, const StatementControlIds& ids, Control* out);

}  // namespace kit
