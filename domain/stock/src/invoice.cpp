/*
 * Works out the amounts of invoices and slips: line values, cascaded discounts, VAT, expense and
 * total. Callers go through one shared InvoiceCore, which either walks the lines in SHAR
 * (FromLines) or takes the service fields of the header (FromService), and then add up the
 * InvoiceFigures it fills. The slip discount is known only after the last line, so line VAT is a
 * second step over remembered or reread lines.
 */
#include "stock/invoice.h"

#include <new>

namespace kit {
namespace {

const Amount& Hundred() {
  static const Amount hundred = Amount::FromText("100");
  return hundred;
}

Amount ZeroAmount() {
  money10 z;
  AmtFromText("0", &z);
  return Amount(z);
}

}  // namespace

// Each discount works on what the ones before it left, and a zero discount ends the cascade, so
// later ones are ignored. With amount 200, 10 percent and then a fixed 5, the rest goes 200, 180,
// 175 and totalDiscount becomes 25.
void CascadeDiscounts(std::int16_t isPercent1, std::int16_t isPercent2, std::int16_t isPercent3,
                      const money10& discount1, const money10& discount2, const money10& discount3,
                      const money10& amount, money10& totalDiscount) {
  const std::int16_t isPercent[3] = {isPercent1, isPercent2, isPercent3};
  const money10* discount[3] = {&discount1, &discount2, &discount3};
  Amount rest(amount);
  for (int k = 0; k < 3; ++k) {
    if (AmtIsZero(discount[k])) break;
    if (isPercent[k])
      rest -= rest * Amount(*discount[k]) / Hundred();
    else
      rest -= Amount(*discount[k]);
  }
  totalDiscount = (Amount(amount) - rest).raw();
}

bool IsServiceInvoice(std::int16_t type) { return type >= 20 && type <= 23; }
bool HasRetailPrices(std::int16_t type) { return type == 1 || type == 6; }

InvoiceCore::InvoiceCore(std::size_t tableLimit) : tableLimit_(tableLimit) {
  try {
    table_.reserve(tableLimit < 310 ? tableLimit : 310);
  } catch (const std::bad_alloc&) {
    // An empty table: every invoice takes the second read.
  }
}

SlipLineVatEntry InvoiceCore::Entry(bool retailPrices) const {
  SlipLineVatEntry e;
  Amount amount = Amount(line_.quantity) * Amount(line_.unitPrice);
  // A retail price contains VAT, which is taken out before the discounts: 118 at rate 18 becomes
  // 118 * 100 / 118 = 100.
  if (retailPrices) amount = amount * Hundred() / (Hundred() + Amount(line_.vatRate));
  e.amount = amount.raw();
  e.discount = CascadeOf(line_, e.amount);
  e.vatRate = line_.vatRate;
  return e;
}

std::int16_t InvoiceCore::FirstLine(DataFile& shar, LineLink link, std::uint32_t id) {
  keyBuffer_ = id;
  std::int16_t key = link == LineLink::Invoice ? 2 : 0;
  std::int16_t st = shar.EqualInto(&line_, key, &keyBuffer_);
  if (st == 0 && (link == LineLink::Invoice ? line_.invoiceId : line_.slipId) != id) st = RECKEEP_NOT_FOUND;
  return st;
}

// Continues the walk of FirstLine in the same line_ and keyBuffer_, so a core can run one walk at
// a time. A line of another id is reported as end of file.
std::int16_t InvoiceCore::NextLine(DataFile& shar, LineLink link, std::uint32_t id) {
  std::int16_t key = link == LineLink::Invoice ? 2 : 0;
  std::int16_t st = shar.NextInto(&line_, key, &keyBuffer_);
  if (st == 0 && (link == LineLink::Invoice ? line_.invoiceId : line_.slipId) != id) st = RECKEEP_END_OF_FILE;
  return st;
}

// The ratio spreads the slip discount over the lines. Net 1000 with slip discount 100 gives 0.9,
// so a line base of 200 has a share of 180 and, at rate 20, VAT of 36.
void InvoiceCore::AddVat(const SlipLineVatEntry& e, double ratio, Amount& vat) const {
  Amount base = Amount(e.amount) - Amount(e.discount);
  Amount share = Amount::FromDouble(ratio * base.ToDouble());
  vat += share * Amount(e.vatRate) / Hundred();
}

void InvoiceCore::FromLines(DataFile& shar, LineLink link, const StockSlip& header, bool retailPrices,
                            InvoiceFigures& out) {
  const Amount zero = ZeroAmount();
  const std::uint32_t id = std::uint32_t(header.id);
  out = InvoiceFigures{zero, zero, zero, zero, zero, zero, zero, 0};
  table_.clear();
  bool reread = false;
  for (std::int16_t st = FirstLine(shar, link, id); st == 0; st = NextLine(shar, link, id)) {
    SlipLineVatEntry e = Entry(retailPrices);
    out.gross += Amount(e.amount);
    out.lineDiscounts += Amount(e.discount);
    ++out.lineCount;
    // Once the table is given up, the sums above still take the remaining lines; just the
    // remembering stops, and the VAT step walks the lines again.
    if (reread) continue;
    if (table_.size() >= tableLimit_) {
      reread = true;
      continue;
    }
    try {
      table_.push_back(e);
    } catch (const std::bad_alloc&) {
      reread = true;
    }
  }
  out.net = out.gross - out.lineDiscounts;
  out.slipDiscount = CascadeOf(header, out.net.raw());
  double ratio = 1.0;
  // A zero net keeps the ratio at 1, which avoids dividing by zero.
  if (!out.net.IsZero()) ratio = (out.net - out.slipDiscount).ToDouble() / out.net.ToDouble();
  if (!reread) {
    for (const SlipLineVatEntry& e : table_) AddVat(e, ratio, out.vat);
  } else {
    for (std::int16_t st = FirstLine(shar, link, id); st == 0; st = NextLine(shar, link, id))
      AddVat(Entry(retailPrices), ratio, out.vat);
  }
  out.expense = Amount(header.expense);
  out.expenseVat = out.expense * Amount(header.expenseVatRate) / Hundred();
}

// Net is already less the header's discount here and slipDiscount stays zero, while FromLines
// leaves net before the slip discount. The callers therefore subtract slipDiscount in their line
// branch alone.
void InvoiceCore::FromService(const StockSlip& header, InvoiceFigures& out) {
  const Amount zero = ZeroAmount();
  out = InvoiceFigures{zero, zero, zero, zero, zero, zero, zero, 0};
  Amount service(header.serviceAmount);
  out.gross = service;
  Amount discount(CascadeOf(header, header.serviceAmount));
  out.net = service - discount;
  out.vat = out.net * Amount(header.serviceVatRate) / Hundred();
  out.expense = Amount(header.expense);
  out.expenseVat = out.expense * Amount(header.expenseVatRate) / Hundred();
}

// FromLines overwrites the core's line, key and table, so it must not be started inside another
// walk of this core.
InvoiceCore& SharedInvoiceCore() {
  static InvoiceCore core;
  return core;
}

// The type decides whether the total goes to debit or credit; a type in neither list leaves both
// at `zero`.
void ComputeInvoiceTotal(const StockSlip& header, DataFile& shar, money10& debit, money10& credit,
                         const money10& zero) {
  debit = zero;
  credit = zero;
  const std::int16_t type = header.slipType;
  InvoiceFigures f;
  Amount total;
  if (IsServiceInvoice(type)) {
    SharedInvoiceCore().FromService(header, f);
    total = f.net + (f.vat + f.expenseVat) + f.expense;
  } else {
    SharedInvoiceCore().FromLines(shar, LineLink::Invoice, header, HasRetailPrices(type), f);
    total = f.net + f.expense - f.slipDiscount + f.vat + f.expenseVat;
  }
  switch (type) {
    case 0: case 1: case 2: case 20: case 22:
      debit = total.raw();
      break;
    case 5: case 6: case 7: case 21: case 23:
      credit = total.raw();
      break;
    default:
      break;
  }
}

// Adds to the expense, vat and total passed in, so the caller must initialise them. Discount is
// overwritten, and a service invoice leaves it as it was.
void ComputeInvoiceAmounts(const StockSlip& invoice, DataFile& shar, money10& discount, money10& expense,
                           money10& vat, money10& total) {
  if (!invoice.isInvoice) return;
  InvoiceFigures f;
  Amount vatOfInvoice, totalOfInvoice;
  if (IsServiceInvoice(invoice.slipType)) {
    SharedInvoiceCore().FromService(invoice, f);
    vatOfInvoice = f.vat + f.expenseVat;
    totalOfInvoice = f.net + vatOfInvoice + f.expense;
  } else {
    SharedInvoiceCore().FromLines(shar, LineLink::Invoice, invoice, HasRetailPrices(invoice.slipType), f);
    Amount t = f.net + f.expense - f.slipDiscount;
    vatOfInvoice = f.vat + f.expenseVat;
    totalOfInvoice = t + vatOfInvoice;
    discount = (f.lineDiscounts + f.slipDiscount).raw();
  }
  expense = (Amount(expense) + f.expense).raw();
  vat = (Amount(vat) + vatOfInvoice).raw();
  total = (Amount(total) + totalOfInvoice).raw();
}

void SlipNetTotal(const StockSlip& slip, DataFile& shar, const money10& zero, money10& out) {
  out = zero;
  InvoiceFigures f;
  SharedInvoiceCore().FromLines(shar, LineLink::Slip, slip, HasRetailPrices(slip.slipType), f);
  out = (f.net + f.expense - f.slipDiscount + f.vat).raw();
}

// With applyRetail false a retail amount keeps its VAT, and the discounts cascade on that amount.
money10 StockLineAmount(const StockLine& line, std::int16_t slipType, bool applyRetail) {
  Amount amount = Amount(line.quantity) * Amount(line.unitPrice);
  if (applyRetail && HasRetailPrices(slipType)) amount = amount * Hundred() / (Amount(line.vatRate) + Hundred());
  Amount discount(CascadeOf(line, amount.raw()));
  return (amount - discount).raw();
}

}  // namespace kit
