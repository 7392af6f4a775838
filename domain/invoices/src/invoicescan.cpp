/*
 * Carries a report's invoice selection from its parameter table into a scan that stops at each
 * match. The scan lets the date walk choose the candidates and then tests each one, so the file
 * buffers still hold the match when the caller gets control. The line walk keeps its own key and
 * status and ends at the first record of another invoice.
 */
#include "invoices/invoicescan.h"

#include "datafiles/catalogue.h"
#include "reportkit/filters.h"
#include "reportkit/lookups.h"
#include "win16.h"

namespace kit {

void InvoiceSelection::Prepare(const char* endDefault) {
  window.Prepare(endDefault);
  ReadWarehouses(warehouses, WarehouseRule::Invoice);
}

void InvoiceSelectionParams(InvoiceSelection& s, Param* out) {
  CardRangeParams(s.range, out);
  out[kInvoiceSlipCodeParam] = TextParam("FisOzelKod", s.slipCode, std::int16_t(sizeof s.slipCode), true);
  out[kInvoiceSlipCodeParam + 1] = FlagParam("FisOzelHaric", &s.excludeSlipCode, 0);
  StockWindowParams(s.window, &out[kInvoiceWindowParam]);
  out[kInvoiceTypesParam] = InvoiceTypeParam(s.types);
}

void InvoiceTypeNames::Load(int firstString) {
  for (auto& t : text) t[0] = 0;
  // With k = 3 the string firstString + 3 goes into slot 5, the fourth type of the list.
  for (int k = 0; k < kInvoiceTypeCount; ++k)
    LoadString(Instance(), UINT(firstString + k), text[datafiles::kInvoiceTypeOrder[k]], int(sizeof text[0]));
}

bool InvoiceSlipScan::Passes() {
  const StockSlip& s = sfis_.rec;
  const InvoiceSelection& sel = selection_;
  // The tests on the invoice's own record come first, so a rejected invoice costs no card read.
  if (!MatchPattern(sel.slipCode, sel.excludeSlipCode, s.specialCode)) return false;
  if (!IsInvoiceTypeSelected(sel.types, s.slipType)) return false;
  if (!IsWarehouseSelected(sel.warehouses, s, WarehouseTest::Own)) return false;
  // An invoice without its account card is one of an empty card.
  ReadById(ckrt_, s.accountId);
  return MatchAccount(sel.range, ckrt_.rec) != 0;
}

std::int16_t InvoiceSlipScan::NextInvoiceSlip() {
  KIT_SCAN_BEGIN(scan_);
  for (more_ = walk_.First(1, selection_.window.from, selection_.window.to, selection_.window.exclude); more_;
       more_ = walk_.Next())
    if (Passes()) KIT_YIELD(scan_);
  KIT_SCAN_END(scan_);
}

std::int16_t InvoiceLineWalk::First(std::uint32_t invoiceId) {
  invoiceId_ = invoiceId;
  key_ = invoiceId;
  status_ = shar_.Equal(2, &key_);
  return Holds() ? 1 : 0;
}

std::int16_t InvoiceLineWalk::Next() {
  // Once the lines have ended, or before any First, this returns without moving the file.
  if (!Holds()) return 0;
  status_ = shar_.Next(2, &key_);
  return Holds() ? 1 : 0;
}

}  // namespace kit
