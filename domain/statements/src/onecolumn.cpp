/*
 * Prints the statement in one column, a report line per table item. Start reads the keys, loads
 * the table and clears the sums; Step then sends one item per call, returning 1 to go on and 0
 * once the run is over and the tables are released. Group sums are cleared at each group end,
 * while the grand sums run on for the footer.
 */
#include "statements/onecolumn.h"

#include "win16.h"

namespace kit {

using namespace onecolumn;

OneColumnStatement::OneColumnStatement(const OneColumnDef& def) : def_(def) { FinParams(keys_, params_); }

// The keys must be read before Load, which needs the table path. A table that fails to load does
// not stop Start; the first Step reports it.
bool OneColumnStatement::Start() {
  tables_.Begin();
  ReadFinKeys(params_, keys_, def_.endDefault, FinDateRange(def_.totals));
  tables_.Load(table_, keys_.table);
  tables_.firstCall = 1;
  accounts_.Clear();
  groupDebit_ = groupCredit_ = grandDebit_ = grandCredit_ = Zero();
  LoadString(Instance(), UINT(def_.sheet.debitSideString), debitSide_, int(sizeof debitSide_));
  LoadString(Instance(), UINT(def_.sheet.creditSideString), creditSide_, int(sizeof creditSide_));
  return true;
}

std::int16_t OneColumnStatement::Refused(ReportHandle h) {
  Error2::Send(h);
  tables_.Release();
  return 0;
}

std::int16_t OneColumnStatement::Step(ReportHandle h) {
  if (tables_.firstCall) {
    if (table_.error) {
      Error1::Send(h);
      tables_.Release();
      return 0;
    }
    tables_.firstCall = 0;
  }
  StmtItem& it = table_.item;
  // Zero lines are dropped only when both the statement's definition and the user's key ask for
  // it.
  std::int16_t r = NextFilledItem(table_, accounts_, def_.skipZeroLines && keys_.skipZero);
  switch (r) {
    case STMT_END:
      if (def_.error2AtEnd) Error2::Send(h);
      tables_.Release();
      return 0;
    case STMT_GROUP_START:
      return GroupStart::Send(h, def_.emptyGroupCode ? "" : it.code, it.caption) ? 1 : Refused(h);
    case STMT_GROUP_END: {
      Amount balance;
      const char* side;
      BalanceAndSide(groupDebit_, groupCredit_, debitSide_, creditSide_, balance, side);
      if (!GroupEnd::Send(h, it.caption, groupDebit_, groupCredit_, balance, side)) return Refused(h);
      groupDebit_ = groupCredit_ = Zero();
      return 1;
    }
    case STMT_LINE: {
      if (it.kind == STMT_KIND_RULE) return Rule::Send(h) ? 1 : Refused(h);
      Amount debit = it.debit, credit = it.credit;
      // Equal amounts go out as a credit line with balance zero, the same choice BalanceAndSide
      // makes.
      std::int16_t sent = debit > credit ? DebitLine::Send(h, it.code, it.caption, debit, credit, debit - credit)
                                         : CreditLine::Send(h, it.code, it.caption, debit, credit, credit - debit);
      // A refused line ends the run before it reaches the sums, so they hold printed lines only.
      if (!sent) return Refused(h);
      grandDebit_ += debit;
      grandCredit_ += credit;
      groupDebit_ += debit;
      groupCredit_ += credit;
      return 1;
    }
    default:
      return 1;
  }
}

void OneColumnStatement::SendHeader(ReportHandle h) { onecolumn::Header::Send(h, CompanyLine(), Today()); }

// Shows the grand sums of the lines sent up to this moment.
void OneColumnStatement::SendFooter(ReportHandle h) {
  Amount balance;
  const char* side;
  BalanceAndSide(grandDebit_, grandCredit_, debitSide_, creditSide_, balance, side);
  onecolumn::Footer::Send(h, PageNumber(), grandDebit_, grandCredit_, balance, side);
}

}  // namespace kit
