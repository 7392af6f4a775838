// Invoice and slip arithmetic: cascaded discounts, the figures of one
// invoice or stock slip from its header and lines, and the totals the
// account, invoice and stock reports take from them.
//
// Every amount is combined through AMTCALC (kit::Amount). Quantities and
// prices are taken in the line's own unit; rates are percentages.
//
// One core computes the figures of an invoice or slip:
//
//   for each line:  amount   = quantity x unitPrice
//                   retail (types 1 and 6, prices with VAT):
//                   amount   = amount x 100 / (100 + vatRate)
//                   discount = the line's cascade on amount
//   net          = sum of amounts - sum of line discounts
//   slip discount = the header's cascade on net
//   ratio        = (net - slip discount) / net in double, 1.0 when net is 0
//   line VAT     = sum over the lines of
//                  FromDouble(ratio x ToDouble(amount - discount)) x vatRate / 100
//                  (each share rounded back to money before the rate)
//   expense VAT  = expense x expenseVatRate / 100
//
// so the slip discount lowers every line's VAT base in proportion to its
// share. A service invoice (types 20 to 23) has no lines: its service
// amount less the header's cascade is the net, with its own VAT rate.
//
// The lines are read once. The three values per line that the VAT needs
// after the slip discount is known are kept in a working table that is
// reserved once and grows when an invoice has more lines; nothing is
// allocated per invoice in the common case. Should the table not grow (no
// memory), the VAT step reads the lines a second time instead, so no line is
// ever dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "datafiles/records.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "suite/types.h"

namespace kit {

// Up to three successive discounts on amount: a zero discount ends the
// cascade (so a zero first discount gives no discount at all, whatever
// follows); a percentage k takes rest x discount k / 100 off the rest, an
// amount takes itself off. totalDiscount = amount - rest. The arguments
// follow the record layout: three flags, then three discounts.
void CascadeDiscounts(std::int16_t isPercent1, std::int16_t isPercent2, std::int16_t isPercent3,
                      const money10& discount1, const money10& discount2, const money10& discount3,
                      const money10& amount, money10& totalDiscount);

// The cascade of a record's `discountIsPercent` and `discount` fields
// (StockLine, StockSlip) on amount.
template <class Record>
money10 CascadeOf(const Record& r, const money10& amount) {
  money10 out;
  CascadeDiscounts(r.discountIsPercent[0], r.discountIsPercent[1], r.discountIsPercent[2], r.discount[0], r.discount[1],
                   r.discount[2], amount, out);
  return out;
}

// One entry of the working table: a line's amount, its discount, its rate.
struct SlipLineVatEntry {
  money10 amount;
  money10 discount;
  money10 vatRate;
};

// The figures of one invoice or slip, for the reports to combine.
struct InvoiceFigures {
  Amount gross;          // sum of the line amounts (without VAT); the service amount
  Amount lineDiscounts;  // sum of the line discounts
  Amount net;            // gross - line discounts; the service amount - its discount
  Amount slipDiscount;   // the header's cascade on the net (0 for a service invoice)
  Amount vat;            // VAT of the lines after the slip discount; of the service amount
  Amount expenseVat;     // expense x expenseVatRate / 100
  Amount expense;        // the header's expense
  std::size_t lineCount = 0;
};

// Which link of SHAR joins the lines to their header.
enum class LineLink : std::uint8_t {
  Invoice,  // key 2, StockLine.invoiceId: the lines an invoice bills
  Slip,     // key 0, StockLine.slipId: the lines of a delivery note or stock slip
};

// Invoice types without lines and the two retail types.
bool IsServiceInvoice(std::int16_t invoiceType);  // 20, 21, 22, 23
bool HasRetailPrices(std::int16_t type);          // 1, 6 (invoices and stock slips alike)

class InvoiceCore {
 public:
  // The table holds `tableLimit` entries at most; beyond it the VAT step
  // reads the lines again (the road taken when memory runs out).
  explicit InvoiceCore(std::size_t tableLimit = SIZE_MAX);
  InvoiceCore(const InvoiceCore&) = delete;
  InvoiceCore& operator=(const InvoiceCore&) = delete;

  // The figures of the header's lines, read through `link` on the SHAR
  // file with the core's own record buffer (the file's buffer is left as
  // it was; its position moves). A read status other than 0 ends the lines.
  void FromLines(DataFile& shar, LineLink link, const StockSlip& header, bool retailPrices, InvoiceFigures& out);
  // The figures of a service invoice: no lines are read.
  void FromService(const StockSlip& header, InvoiceFigures& out);

  // Entries the table holds without growing.
  std::size_t Reserved() const { return table_.capacity(); }

 private:
  SlipLineVatEntry Entry(bool retailPrices) const;
  std::int16_t FirstLine(DataFile& shar, LineLink link, std::uint32_t id);
  std::int16_t NextLine(DataFile& shar, LineLink link, std::uint32_t id);
  void AddVat(const SlipLineVatEntry& e, double ratio, Amount& vat) const;

  std::vector<SlipLineVatEntry> table_;
  std::size_t tableLimit_;
  StockLine line_{};
  std::uint32_t keyBuffer_ = 0;
};

// The core that the functions below share within one module.
InvoiceCore& SharedInvoiceCore();

// The invoice's grand total as one movement of its account. Both outs are
// set to zero; then total = net + expense - slip discount + VAT + expense
// VAT (lines) or net + VAT + expense VAT + expense (types 20 to 23) is added
// to debit for the types 0, 1, 2, 20, 22 and to credit for 5, 6, 7, 21, 23.
// Any other type (3, 4, ...) is computed from its lines and added to
// neither side. Lines are found through StockLine.invoiceId (SHAR key 2).
void ComputeInvoiceTotal(const StockSlip& header, DataFile& shar, money10& debit, money10& credit, const money10& zero);

// The four amounts of an invoice list line. Nothing changes for a header
// that is no invoice. A service invoice adds its expense, VAT (its own and
// the expense's) and total and leaves the discount as passed; an invoice
// with lines sets the discount to line discounts + slip discount and adds
// its expense, VAT (the lines' and the expense's) and total. The caller
// passes the four set to zero.
void ComputeInvoiceAmounts(const StockSlip& invoice, DataFile& shar, money10& discount, money10& expense, money10& vat,
                           money10& total);

// The grand total of a delivery note or stock slip, lines found through
// StockLine.slipId (SHAR key 0), retail prices for types 1 and 6:
// out = net + expense - slip discount + VAT. The expense carries no VAT
// here.
void SlipNetTotal(const StockSlip& slip, DataFile& shar, const money10& zero, money10& out);

// The net amount of one movement line in its own unit: quantity x price,
// brought out of the VAT for slip types 1 and 6 when applyRetail is set,
// less the line's cascade.
money10 StockLineAmount(const StockLine& line, std::int16_t slipType, bool applyRetail);

}  // namespace kit
