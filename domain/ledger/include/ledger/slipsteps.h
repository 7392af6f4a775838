// The lines of one journal slip shown one step at a time: on the page as a
// debit or credit line section of its account's full code and name, the
// line's description and amount; on the spreadsheet road as a row of the
// same cells with the slip's running totals, and a closing row with the
// report's running totals. The slip's and the report's debit and credit
// totals grow with every line taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "datafiles/records.h"
#include "ledger/journal.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"

namespace kit {

class SlipLineSteps {
 public:
  SlipLineSteps(File<JournalLine>& lines, File<LedgerAccount>& chart) : lineFile_(lines), chart_(chart) {}

  // Loads the lines of slip `slipId` (SlipLines::Load).
  bool Load(std::uint32_t slipId, SlipLines::LineTest accept = nullptr) {
    return lines_.Load(lineFile_, chart_, slipId, accept);
  }

  // A new run: every total zero, no slip open.
  void Start();
  // The slip just loaded opens: its first line is next, its totals are zero.
  void Begin();
  // The open slip closes.
  void Close() { inside_ = false; }
  bool inside() const { return inside_; }
  // The open slip has a line still to show.
  bool HasLine() const { return next_ < lines_.size(); }

  // The next line as `DebitLine` (side 0) or `CreditLine`, each of the full
  // code, the account's name, the line's description and its amount. A
  // refused section answers 0 and adds nothing.
  template <class DebitLine, class CreditLine>
  std::int16_t SendLine(ReportHandle handle) {
    const SlipLineEntry& e = lines_[next_];
    const char* name = e.name.c_str();
    const char* description = e.description.c_str();
    if (!(e.side == 0 ? DebitLine::Send(handle, e.code.c_str(), name, description, e.amount)
                      : CreditLine::Send(handle, e.code.c_str(), name, description, e.amount)))
      return 0;
    Take(e);
    return 1;
  }

  // The next line as a row: code, name, description and the slip's running
  // debit and credit totals with the line in them.
  SheetResult SendLineRow(ReportHandle handle);
  // Closes the slip with a row of the report's running totals, the name and
  // description cells repeating the slip's last line row (empty for a slip
  // without lines).
  SheetResult SendClosingRow(ReportHandle handle);

  Amount slipDebit, slipCredit;
  Amount totalDebit, totalCredit;

 private:
  // The entry is shown: it counts in the totals and the next one follows.
  void Take(const SlipLineEntry& e);

  File<JournalLine>& lineFile_;
  File<LedgerAccount>& chart_;
  SlipLines lines_;
  bool inside_ = false;
  std::size_t next_ = 0;
  char lastName_[sizeof LedgerAccount::name] = {};
  char lastDescription_[sizeof JournalLine::description] = {};
};

}  // namespace kit
