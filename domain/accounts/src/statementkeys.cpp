/*
 * Binds the keys of a statement to a parameter table and that table to dialog controls.
 * StatementParams writes six to eight entries whose targets lie inside the StatementKeys, so it
 * must outlive the table. StatementControls walks the same entries by position, so the two list
 * flags must not change between the calls. Prepare parses the date texts into the filter.
 */
#include "accounts/statementkeys.h"

namespace kit {

void StatementKeys::Prepare(const char* endDefault) {
  ParseWindow(dateFrom, dateTo, endDefault, filter.from, filter.to);
}

int StatementParams(StatementKeys& k, Param* out) {
  StatementFilter& f = k.filter;
  Param* p = out;
  *p++ = DateParam("BasTarih", k.dateFrom, std::int16_t(sizeof k.dateFrom));
  *p++ = DateParam("BitTarih", k.dateTo, std::int16_t(sizeof k.dateTo));
  *p++ = FlagParam("TarihHaric", &f.excludeDates, 0);
  *p++ = TextParam("FisOzelKod", f.slipCode, std::int16_t(sizeof f.slipCode), true);
  *p++ = FlagParam("FisOzelKodHaric", &f.excludeSlipCode, 0);
  *p++ = FlagsParam("Fis%d", f.partySlipTypes, 8);
  if (f.noteSlipTypeList) *p++ = FlagsParam("CSFis%d", f.noteSlipTypes, 6);
  if (f.invoiceTypeList) *p++ = FlagsParam("FFis%d", f.invoiceTypes, 10);
  return int(p - out);
}

int StatementControls(const StatementKeys& k, const Param* params, const StatementControlIds& ids, Control* out) {
  const Param* p = params;
  Control* c = out;
  *c++ = {ControlKind::DateEdit, ids.dateFrom, p++};
  *c++ = {ControlKind::DateEdit, ids.dateTo, p++};
  *c++ = {ControlKind::Check, ids.excludeDates, p++};
  *c++ = {ControlKind::Edit, ids.slipCode, p++};
  *c++ = {ControlKind::Check, ids.excludeSlipCode, p++};
  *c++ = {ControlKind::List, ids.partySlipList, p++, 40};
  if (k.filter.noteSlipTypeList) {
    if (ids.noteSlipList) *c++ = {ControlKind::List, ids.noteSlipList, p, 50};
    // The entry is stepped over even when the dialog has no control for it; otherwise the invoice
    // list would bind to the note-slip flags.
    ++p;
  }
  if (k.filter.invoiceTypeList) {
    if (ids.invoiceList) *c++ = {ControlKind::List, ids.invoiceList, p, 60};
    ++p;
  }
  return int(c - out);
}

}  // namespace kit
