// Cascaded discounts and the invoice and slip totals over real data files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "books.h"
#include "stock/invoice.h"

namespace {

using books::json;
using books::M;
using books::T;

json Head(int id, int isInvoice, int type, json extra = json::object()) {
  json h = {{"id", id}, {"isInvoice", isInvoice}, {"slipType", type}, {"slipNo", id}, {"date", "5/3/1995"}};
  // The extra fields are merged last, so they replace a default of the same name as well as adding
  // new ones.
  h.update(extra);
  return h;
}

// A line billed by an invoice (invoiceId) or belonging to a slip (slipId).
json LineOf(int invoiceId, int slipId, const char* quantity, const char* price, const char* vat,
            json extra = json::object()) {
  // Only the first of the two ids matters to an invoice and only the second to a slip; 0 in either
  // place means the line belongs to none of that kind.
  json l = {{"invoiceId", invoiceId}, {"slipId", slipId}, {"quantity", quantity}, {"unitPrice", price},
            {"vatRate", vat}};
  l.update(extra);
  return l;
}

// All three flags are set to percent whatever the length of the list. A shorter list leaves the
// later discounts out, and the expected figures count those as zero.
json Percent(std::initializer_list<const char*> d) {
  json out = {{"discountIsPercent", {1, 1, 1}}, {"discount", json::array()}};
  for (const char* x : d) out["discount"].push_back(x);
  return out;
}

struct InvoiceBooks {
  // The company is declared first because members are built in declaration order and both files
  // are opened on it.
  kittest::Company company;
  books::Opened<StockSlip> sfis{company, "SFIS"};
  books::Opened<StockLine> shar{company, "SHAR"};

  explicit InvoiceBooks(const json& fixture) : company(fixture.dump()) {}
  StockSlip Header(int id) {
    std::int32_t key = id;
    StockSlip h{};
    // The header goes into a local record and is returned by value, so a test can hold it while
    // the files are read further. A failed read is reported but does not stop the test.
    EXPECT_EQ(sfis.EqualInto(&h, 0, &key), 0) << "slip " << id;
    return h;
  }
};

}  // namespace

// The result is the total taken off, not what remains. Each percentage works on the rest left by
// the one before: 10 % of 100 is 10, 10 % of 90 is 9, together 19. With percent, amount, percent
// the steps are 10, then 5, then 10 % of 85, which gives 23.5. A zero ends the cascade even when a
// later discount is set, so 10, 0, 10 takes off only 10.
TEST(CascadeDiscounts, SuccessiveDiscountsStopAtTheFirstZero) {
  struct Row {
    const char* what;
    std::int16_t percent[3];
    const char* discount[3];
    const char* amount;
    const char* total;
  } rows[] = {
      {"10 % then 10 % of the rest", {1, 1, 1}, {"10", "10", "0"}, "100", "19"},
      {"a zero first discount ends the cascade", {1, 1, 1}, {"0", "10", "10"}, "100", "0"},
      {"a zero second discount ends it too", {1, 1, 1}, {"10", "0", "10"}, "100", "10"},
      {"an amount", {0, 0, 0}, {"50", "0", "0"}, "1000", "50"},
      {"percent, amount, percent", {1, 0, 1}, {"10", "5", "10"}, "100", "23.5"},
      {"three percentages", {1, 1, 1}, {"50", "50", "50"}, "80", "70"},
      {"all of it", {1, 0, 0}, {"100", "0", "0"}, "37.5", "37.5"},
      {"no discount", {0, 0, 0}, {"0", "0", "0"}, "12", "0"},
  };
  for (const Row& r : rows) {
    money10 out;
    kit::CascadeDiscounts(r.percent[0], r.percent[1], r.percent[2], M(r.discount[0]), M(r.discount[1]),
                          M(r.discount[2]), M(r.amount), out);
    EXPECT_EQ(T(out), r.total) << r.what;
  }
}

// Sales and purchase returns are expected on the debit side, purchases and sales returns on the
// credit side, and types 3 and 4 on neither. Slip 5 shows why VAT is worked out per line: 10 % off
// leaves 90 at 8 % and 180 at 18 %, so 270 + 7.2 + 32.4 = 309.6. Slip 6 has no lines: 1000 less 50
// is 950, with VAT 1121, and the expense of 10 with its VAT adds 11.8, which makes 1132.8.
TEST(InvoiceTotal, TheSidesAndFiguresOfEachInvoiceType) {
  json f;
  f["SFIS"] = {
      Head(1, 1, 0),
      Head(2, 1, 1),
      Head(3, 1, 0),
      Head(4, 1, 0),
      Head(5, 1, 0, Percent({"10"})),
      Head(6, 1, 22, {{"serviceAmount", "1000"}, {"serviceVatRate", "18"}, {"discountIsPercent", {0, 0, 0}},
                      {"discount", {"50"}}, {"expense", "10"}, {"expenseVatRate", "18"}}),
      Head(7, 1, 3),
      Head(8, 1, 4),
      Head(9, 1, 0, {{"expense", "100"}, {"expenseVatRate", "18"}}),
      Head(10, 1, 5),
      Head(11, 1, 6),
      Head(12, 1, 2),
      Head(13, 1, 7),
      Head(14, 1, 20, {{"serviceAmount", "100"}, {"serviceVatRate", "18"}}),
      Head(15, 1, 21, {{"serviceAmount", "100"}, {"serviceVatRate", "18"}}),
      Head(16, 1, 23, {{"serviceAmount", "100"}, {"serviceVatRate", "18"}}),
  };
  f["SHAR"] = {
      LineOf(1, 0, "10", "5.00", "18"),
      LineOf(2, 0, "10", "5.00", "18"),
      LineOf(3, 0, "1", "100", "0", Percent({"10", "10"})),
      LineOf(4, 0, "1", "100", "0", Percent({"0", "10"})),
      LineOf(5, 0, "1", "100", "8"),
      LineOf(5, 0, "1", "200", "18"),
      LineOf(7, 0, "1", "100", "18"),
      LineOf(8, 0, "1", "100", "18"),
      LineOf(10, 0, "10", "5", "18"),
      LineOf(11, 0, "1", "118", "18"),
      LineOf(12, 0, "1", "100", "0"),
      LineOf(13, 0, "1", "100", "0"),
      // A delivery-note line that no invoice bills: key 2 leaves it out.
      LineOf(0, 1, "1", "1000", "0"),
  };
  InvoiceBooks b(f);
  struct Row {
    int id;
    const char* what;
    const char* debit;
    const char* credit;
  } rows[] = {
      {1, "10 x 5.00 at 18 %", "59", "0"},
      {3, "10 % then 10 % on 100", "81", "0"},
      {4, "a zero first line discount: none", "100", "0"},
      {5, "10 % slip discount: 90 % of each line's VAT base", "309.6", "0"},
      {6, "service with an amount discount and an expense", "1132.8", "0"},
      {7, "type 3: on neither side", "0", "0"},
      {8, "type 4: on neither side", "0", "0"},
      {9, "no lines: the expense with its VAT", "118", "0"},
      {10, "purchase", "0", "59"},
      {11, "retail return, prices with VAT", "0", "118"},
      {12, "purchase return", "100", "0"},
      {13, "wholesale return", "0", "100"},
      {14, "maturity difference, sales", "118", "0"},
      {15, "service purchase", "0", "118"},
      {16, "maturity difference, purchase", "0", "118"},
  };
  for (const Row& r : rows) {
    // Both sides start at 7 so that a side left untouched or added to would show; even types 3 and
    // 4 must write zero to both.
    money10 debit = M("7"), credit = M("7");
    kit::ComputeInvoiceTotal(b.Header(r.id), b.shar, debit, credit, M("0"));
    EXPECT_EQ(T(debit), r.debit) << r.id << ": " << r.what;
    EXPECT_EQ(T(credit), r.credit) << r.id << ": " << r.what;
  }
  // Retail prices hold the VAT: 50 x 100 / 118 plus its VAT is 50 within
  // the rounding of the money library.
  money10 debit, credit;
  kit::ComputeInvoiceTotal(b.Header(2), b.shar, debit, credit, M("0"));
  EXPECT_NEAR(AmtToDouble(&debit), 50.0, 1e-9);
  EXPECT_EQ(T(credit), "0");
}

// Slip 2's single line is stored among the 400 lines of slip 1, so a total that followed storage
// order instead of the invoice id would mix the two.
TEST(InvoiceTotal, ManyLinesAllCountAndTheCallersBuffersStayAsTheyWere) {
  json f;
  f["SFIS"] = {Head(1, 1, 0, Percent({"10"})), Head(2, 1, 5)};
  f["SHAR"] = json::array();
  for (int i = 0; i < 400; ++i) {
    f["SHAR"].push_back(LineOf(1, 0, "1", "1.25", "18"));
    if (i == 200) f["SHAR"].push_back(LineOf(2, 0, "1", "10", "0"));  // another invoice's line in between
  }
  InvoiceBooks b(f);
  // The pattern makes any write to the caller's record buffer visible; the byte comparison after
  // the first total proves that walking the lines put the buffer back.
  std::memset(&b.shar.rec, 0xAB, sizeof b.shar.rec);
  StockLine before = b.shar.rec;

  // 500 less 10 %, VAT 18 % of 450: 531.
  money10 debit, credit;
  kit::ComputeInvoiceTotal(b.Header(1), b.shar, debit, credit, M("0"));
  EXPECT_EQ(T(debit), "531");
  EXPECT_EQ(std::memcmp(&before, &b.shar.rec, sizeof before), 0);
  kit::ComputeInvoiceTotal(b.Header(2), b.shar, debit, credit, M("0"));
  EXPECT_EQ(T(credit), "10");

  // A table that cannot hold the lines reads them again for the VAT and
  // comes to the same figures.
  for (std::size_t limit : {std::size_t(0), std::size_t(2), std::size_t(399), std::size_t(400)}) {
    kit::InvoiceCore small(limit);
    kit::InvoiceFigures fig;
    small.FromLines(b.shar, kit::LineLink::Invoice, b.Header(1), false, fig);
    EXPECT_EQ(fig.lineCount, 400u) << limit;
    // The net figure is the sum before the slip discount: 400 x 1.25 = 500. The discount is 50,
    // and the VAT is 18 % of the remaining 450, which is 81.
    EXPECT_EQ(T(fig.net.raw()), "500") << limit;
    EXPECT_EQ(T(fig.slipDiscount.raw()), "50") << limit;
    EXPECT_EQ(T(fig.vat.raw()), "81") << limit;
  }
  EXPECT_GE(kit::InvoiceCore().Reserved(), 310u);
}

TEST(InvoiceAmounts, DiscountExpenseVatAndTotalOfAListLine) {
  json f;
  f["SFIS"] = {
      Head(1, 1, 0),
      Head(2, 1, 1),
      Head(3, 1, 0, Percent({"10"})),
      Head(4, 1, 21, {{"serviceAmount", "1000"}, {"serviceVatRate", "18"}, {"expense", "50"},
                      {"expenseVatRate", "18"}}),
      Head(5, 0, 0),
  };
  // Slip 5 does have a line under its id, so its row of zeros comes from the header's isInvoice
  // flag and not from a lack of lines.
  f["SHAR"] = {LineOf(2, 0, "1", "118", "18"), LineOf(3, 0, "1", "200", "18"), LineOf(5, 0, "1", "100", "18")};
  InvoiceBooks b(f);
  // The VAT column includes that of the expense: slip 4 has 180 on the service and 9 on the
  // expense, 189 in all, and 1000 + 50 + 189 = 1239. For slip 3 the base is 200 less 20, so the
  // VAT is 32.4 and the total 212.4.
  struct Row {
    int id;
    const char* what;
    const char* discount;
    const char* expense;
    const char* vat;
    const char* total;
  } rows[] = {
      {1, "no lines, no expense", "0", "0", "0", "0"},
      {2, "retail 118 at 18 %", "0", "0", "18", "118"},
      {3, "10 % slip discount on 200 at 18 %", "20", "0", "32.4", "212.4"},
      {4, "service with an expense at its own rate", "0", "50", "189", "1239"},
      {5, "not an invoice: nothing changes", "0", "0", "0", "0"},
  };
  for (const Row& r : rows) {
    // Starting from zero, these rows cannot tell a value that is set from one that is added; the
    // loop after this one uses other starting values for that.
    money10 discount = M("0"), expense = M("0"), vat = M("0"), total = M("0");
    kit::ComputeInvoiceAmounts(b.Header(r.id), b.shar, discount, expense, vat, total);
    EXPECT_EQ(T(discount), r.discount) << r.what;
    EXPECT_EQ(T(expense), r.expense) << r.what;
    EXPECT_EQ(T(vat), r.vat) << r.what;
    EXPECT_EQ(T(total), r.total) << r.what;
  }
  // The discount is set (invoices with lines) or left (service invoices);
  // the other three are added to.
  for (int id : {3, 4}) {
    money10 discount = M("7"), expense = M("1"), vat = M("1"), total = M("1");
    kit::ComputeInvoiceAmounts(b.Header(id), b.shar, discount, expense, vat, total);
    EXPECT_EQ(T(discount), id == 3 ? "20" : "7");
    EXPECT_EQ(T(expense), id == 3 ? "1" : "51");
    // The starting 1 stays under the sums: 1 + 32.4 for slip 3 and 1 + 189 for slip 4.
    EXPECT_EQ(T(vat), id == 3 ? "33.4" : "190");
    EXPECT_EQ(T(total), id == 3 ? "213.4" : "1240");
  }
}

// Lines are found by slip id here, not by invoice id. Slip 2 gives 2 x 50 = 100, plus the expense
// of 10 and 18 of line VAT, which is 128; the expense's own VAT of 1.8 stays out. Slip 4 gives 200
// less 10 = 190, then 171 after the slip's 10 %, and with 30.78 of VAT 201.78.
TEST(SlipNetTotal, DeliveryNotesAndStockSlipsByTheirOwnLines) {
  json f;
  f["SFIS"] = {
      Head(1, 0, 1),
      Head(2, 0, 0, {{"expense", "10"}, {"expenseVatRate", "18"}}),
      Head(3, 0, 5, {{"expense", "10"}}),
      Head(4, 0, 0, Percent({"10"})),
  };
  f["SHAR"] = {
      LineOf(0, 1, "1", "118", "18"),
      LineOf(9, 2, "2", "50", "18"),  // billed by an invoice: still a line of its slip
      LineOf(0, 4, "1", "200", "18", {{"discountIsPercent", {0, 0, 0}}, {"discount", {"10"}}}),
  };
  InvoiceBooks b(f);
  struct Row {
    int id;
    const char* what;
    const char* total;
  } rows[] = {
      {1, "retail delivery note: 100 and its VAT", "118"},
      {2, "no discounts: lines, expense without VAT, VAT of the lines", "128"},
      {3, "no lines: the expense", "10"},
      {4, "a line discount, then 10 % off the slip", "201.78"},
  };
  for (const Row& r : rows) {
    // The starting 7 must be replaced, not added to.
    money10 out = M("7");
    kit::SlipNetTotal(b.Header(r.id), b.shar, M("0"), out);
    EXPECT_EQ(T(out), r.total) << r.what;
  }
}

// The VAT comes out only if the flag is set and the type is a retail one. In the last row 2 x 59
// is 118, which is 100 without VAT and 90 after the 10 % discount; type 0 keeps its 118 although
// the flag is set.
TEST(StockLineAmount, RetailPricesComeOutOfTheVatOnlyWhenAsked) {
  struct Row {
    const char* what;
    std::int16_t slipType;
    bool retail;
    const char* quantity;
    const char* price;
    const char* percentOff;
    const char* net;
  } rows[] = {
      {"retail type 1", 1, true, "1", "118", "0", "100"},
      {"retail rule not applied", 1, false, "1", "118", "0", "118"},
      {"type 0 has no VAT in its price", 0, true, "1", "118", "0", "118"},
      {"retail return with a discount", 6, true, "2", "59", "10", "90"},
  };
  for (const Row& r : rows) {
    // The zeroed record leaves the second and third discounts empty, so only the first can act.
    StockLine line{};
    line.quantity = M(r.quantity);
    line.unitPrice = M(r.price);
    line.vatRate = M("18");
    line.discountIsPercent[0] = 1;
    line.discount[0] = M(r.percentOff);
    EXPECT_EQ(T(kit::StockLineAmount(line, r.slipType, r.retail)), r.net) << r.what;
  }
}
