/*
 * Turns slip lines, invoices and cheque/note slips into statement items through three scans of the
 * same shape. Each scan walks its file over the account and date range of the shared scope, tests
 * the current record and hands out one item per call. Its place is kept in members, because a call
 * returns in the middle of the loop and the next one resumes there. The type names have to be
 * loaded beforehand, or the items carry empty ones.
 */
#include "accounts/partystatement.h"

#include <cstring>

#include "datafiles/catalogue.h"
#include "reportkit/filters.h"
#include "reportkit/money.h"
#include "stock/invoice.h"
#include "win16.h"

namespace kit {

void StatementTypeNames::Load() {
  for (int i = 0; i < 8; ++i) LoadString(Instance(), UINT(40 + i), partySlip[i], int(sizeof partySlip[i]));
  for (int i = 0; i < 6; ++i) LoadString(Instance(), UINT(50 + i), noteSlip[i], int(sizeof noteSlip[i]));
  // The string number follows the list order, the slot follows the type: entry 3 of the order is
  // type 5, so string 63 lands in invoice[5]. Slots of types outside the order keep their empty
  // name.
  for (int i = 0; i < 10; ++i)
    LoadString(Instance(), UINT(60 + i), invoice[datafiles::kInvoiceTypeOrder[i]],
               int(sizeof invoice[0]));
}

// The slip's type picks the side and the instrument's status decides whether the amount counts.
// Status 8 gives a debit under a slip of type 1, but leaves both amounts zero under type 0.
void InstrumentAmountBySlipState(std::int16_t slipType, const NoteInstrument& instrument, money10& debit,
                                 money10& credit) {
  debit = Zero();
  credit = Zero();
  std::int16_t history[6];
  std::memcpy(history, instrument.statusHistory, sizeof history);
  const std::int16_t status = datafiles::CurrentNoteStatus(history);
  switch (slipType) {
    case 0:
    case 2:
      switch (status) {
        case 1: case 2: case 3: case 4: case 6: case 7: case 9:
          credit = instrument.amount;
          break;
        default:
          break;
      }
      break;
    case 1:
    case 3:
      switch (status) {
        case 3: case 4: case 6: case 7: case 8:
          debit = instrument.amount;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- lines

bool PartyLineScan::Take(StatementItem& out) {
  const PartyLine& line = lines_.rec;
  const StatementFilter& f = scope_.filter;
  slipKey_ = std::int32_t(line.slipId);
  const bool found = slips_.Equal(0, &slipKey_) == 0;
  // A failed read must not leave an earlier slip's values to be tested. After the clearing, the
  // line is judged as slip type 0 with an empty special code.
  if (!found) std::memset(&slips_.rec, 0, sizeof slips_.rec);
  const PartySlip& slip = slips_.rec;
  if (!MatchPattern(f.slipCode, f.excludeSlipCode, slip.specialCode)) return false;
  if (!IsFlagSet(f.partySlipTypes, 8, slip.slipType)) return false;
  out.date = found ? slip.date : line.date;
  // The cleared slip has type 0, which would otherwise print the name of a real type.
  CopyField(out.typeName, found ? scope_.names.PartySlip(slip.slipType) : "");
  CopyField(out.description, line.description);
  CopyField(out.documentNo, slip.documentNo);
  CopyField(out.specialCode, slip.specialCode);
  // Just one side is assigned below, so both are cleared first in case the item still holds an
  // earlier movement.
  out.debit = Zero();
  out.credit = Zero();
  if (line.side == 0)
    out.debit = line.amount;
  else
    out.credit = line.amount;
  return true;
}

std::int16_t PartyLineScan::Next(StatementItem& out) {
  KIT_SCAN_BEGIN(scan_);
  more_ = walk_.First(scope_.account, scope_.filter.from, scope_.filter.to, scope_.filter.excludeDates);
  // A rejected line moves the walk on within the same call; an accepted one is handed out first,
  // and the walk moves on when the scan is resumed.
  while (more_) {
    if (Take(out)) KIT_YIELD(scan_);
    more_ = walk_.Next();
  }
  KIT_SCAN_END(scan_);
}

// ---------------------------------------------------------------- invoices

bool InvoiceScan::Take(StatementItem& out) {
  const StockSlip& h = slips_.rec;
  const StatementFilter& f = scope_.filter;
  if (!h.isInvoice) return false;
  if (!MatchPattern(f.slipCode, f.excludeSlipCode, h.specialCode)) return false;
  // Without the list every type of the value set is taken, and no other.
  if (f.invoiceTypeList ? !IsInvoiceTypeSelected(f.invoiceTypes, h.slipType) : datafiles::InvoiceTypePosition(h.slipType) < 0)
    return false;
  // Reached after every test has passed, so a rejected invoice is not totalled and leaves the item
  // untouched.
  ComputeInvoiceTotal(h, lines_, out.debit, out.credit, Zero());
  out.date = h.date;
  CopyField(out.typeName, scope_.names.Invoice(h.slipType));
  CopyField(out.description, h.description);
  CopyField(out.documentNo, h.documentNo);
  CopyField(out.specialCode, h.specialCode);
  return true;
}

std::int16_t InvoiceScan::Next(StatementItem& out) {
  KIT_SCAN_BEGIN(scan_);
  more_ = walk_.First(scope_.account, scope_.filter.from, scope_.filter.to, scope_.filter.excludeDates);
  while (more_) {
    if (Take(out)) KIT_YIELD(scan_);
    more_ = walk_.Next();
  }
  KIT_SCAN_END(scan_);
}

// ---------------------------------------------------------------- cheques and notes

bool NoteScan::SlipPasses() {
  const NoteSlip& s = slips_.rec;
  const StatementFilter& f = scope_.filter;
  if (!MatchPattern(f.slipCode, f.excludeSlipCode, s.specialCode)) return false;
  if (f.noteSlipTypeList ? !IsFlagSet(f.noteSlipTypes, 6, s.slipType) : s.slipType < 0 || s.slipType >= 6) return false;
  slipType_ = s.slipType;
  slipId_ = std::uint32_t(s.id);
  // Received slips, types 0 and 2, find their instruments by key 1; a slip of type 1, 3, 4 or 5
  // uses key 2.
  linkKey_ = slipType_ == 0 || slipType_ == 2 ? 1 : 2;
  slipPart_ = StatementItem{};
  slipPart_.date = s.date;
  CopyField(slipPart_.typeName, scope_.names.NoteSlip(s.slipType));
  CopyField(slipPart_.description, s.description);
  CopyField(slipPart_.documentNo, s.documentNo);
  CopyField(slipPart_.specialCode, s.specialCode);
  return true;
}

// Reads the field that belongs to the chosen key, so the loop compares like with like.
std::uint32_t NoteScan::Link() const {
  return linkKey_ == 1 ? instruments_.rec.inSlipId : instruments_.rec.outSlipId;
}

std::int16_t NoteScan::Next(StatementItem& out) {
  KIT_SCAN_BEGIN(scan_);
  more_ = walk_.First(scope_.account, scope_.filter.from, scope_.filter.to, scope_.filter.excludeDates);
  while (more_) {
    if (SlipPasses()) {
      linkBuffer_ = slipId_;
      instrumentStatus_ = instruments_.Equal(linkKey_, &linkBuffer_);
      // The key runs on into other slips' instruments, so the link is compared each time. A slip
      // without instruments yields no movement.
      while (instrumentStatus_ == 0 && Link() == slipId_) {
        // Copied afresh for each instrument, since the caller's item need not be the one filled
        // last time.
        out = slipPart_;
        InstrumentAmountBySlipState(slipType_, instruments_.rec, out.debit, out.credit);
        KIT_YIELD(scan_);
        instrumentStatus_ = instruments_.Next(linkKey_, &linkBuffer_);
      }
    }
    more_ = walk_.Next();
  }
  KIT_SCAN_END(scan_);
}

}  // namespace kit
