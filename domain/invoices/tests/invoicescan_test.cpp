// The invoice scan of the invoice reports and the walk over an invoice's
// lines, over real data files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "books.h"
#include "invoices/invoicescan.h"

namespace {

using books::json;
using List = std::vector<std::string>;

// Accounts 1 "100" Ankara (special code "A"), 2 "200" Bolu (special code
// "B"). Invoices by id: date, type, warehouse, account, special code.
json Fixture() {
  json f;
  // Only accounts 1 and 2 get a card; invoices 4 (account 0) and 7 (account 9) therefore test the
  // missing card.
  f["CKRT"] = {{{"id", 1}, {"code", "100"}, {"name", "Ankara"}, {"specialCode1", "A"}},
               {{"id", 2}, {"code", "200"}, {"name", "Bolu"}, {"specialCode1", "B"}}};
  // Invoice 5 has a type outside the list of ten and invoice 6 is no invoice, so neither may
  // appear in any expected result.
  struct Slip {
    int id, isInvoice, type;
    const char* date;
    int warehouse, target, account;
    const char* code;
  } slips[] = {
      {1, 1, 0, "1/3/1994", 0, 0, 1, "X1"},   {2, 1, 5, "15/3/1994", 1, 0, 2, ""},
      {3, 1, 20, "31/3/1994", 60, 0, 1, ""},  {4, 1, 1, "28/2/1994", 2, 1, 0, "X2"},
      {5, 1, 3, "15/3/1994", 0, 0, 1, ""},    {6, 0, 0, "15/3/1994", 0, 0, 1, ""},
      {7, 1, 22, "1/4/1994", 0, 0, 9, ""},    {8, 1, 7, "15/3/1994", 0, 0, 1, ""},
  };
  for (const Slip& s : slips)
    f["SFIS"].push_back({{"id", s.id}, {"isInvoice", s.isInvoice}, {"slipType", s.type}, {"slipNo", s.id},
                         {"date", s.date}, {"warehouseNo", s.warehouse}, {"targetWarehouseNo", s.target},
                         {"accountId", s.account}, {"specialCode", s.code}});
  // Invoice 2 bills two lines of delivery note 6; invoice 8 one; line 4
  // is not billed.
  f["SHAR"] = {{{"slipId", 6}, {"invoiceId", 2}, {"itemId", 1}, {"quantity", "1"}},
               {{"slipId", 6}, {"invoiceId", 8}, {"itemId", 2}, {"quantity", "2"}},
               {{"slipId", 6}, {"invoiceId", 2}, {"itemId", 3}, {"quantity", "3"}},
               {{"slipId", 6}, {"invoiceId", 0}, {"itemId", 4}, {"quantity", "4"}}};
  return f;
}

// The members are built in this order: the files need the company, and the scan keeps references
// to both files and to the selection, so a case may change the selection after construction.
struct ScanBooks {
  kittest::Company company{Fixture().dump()};
  books::Opened<StockSlip> sfis{company, "SFIS"};
  books::Opened<PartyAccount> ckrt{company, "CKRT"};
  books::Opened<StockLine> shar{company, "SHAR"};
  kit::InvoiceSelection selection;
  kit::InvoiceSlipScan scan{sfis, ckrt, selection};

  ScanBooks() {
    for (auto& t : selection.types) t = 1;
    // With flag 0 alone set, the cases also expect the invoices of warehouses 1, 2 and 60; a case
    // that narrows the warehouses must clear it first.
    selection.warehouses.flag[0] = 1;
  }
  // Every invoice of a run as "id:account code".
  List Run() {
    // Runs after the case has filled in its date texts. Only the window is prepared, because the
    // selection's own Prepare would also read the warehouse keys into the flags set here.
    selection.window.Prepare(kit::kDateEndDecember);
    scan.Restart();
    List out;
    while (scan.NextInvoiceSlip()) out.push_back(std::to_string(sfis.rec.id) + ":" + ckrt.rec.code);
    // An invoice without a card shows as its id and a bare colon, such as "4:".
    return out;
  }
};

// Copies without a length check, so the literal and its end zero must fit the field: nine
// characters at most for slipCode.
void Copy(char* to, const char* from) { std::strcpy(to, from); }

}  // namespace

TEST(InvoiceSlipScan, WindowAndFilters) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*set)(kit::InvoiceSelection&);
    List invoices;
  } cases[] = {
      {"every invoice in key order (date, then type), delivery notes never; type 3 is no invoice type",
       [](kit::InvoiceSelection&) {},
       {"4:", "1:100", "2:200", "8:100", "3:100", "7:"}},
      {"March: both days inside",
       [](kit::InvoiceSelection& s) {
         // Dates are written day first. Invoices 1 and 3 lie exactly on the two bounds and prove
         // that both are included.
         Copy(s.window.dateFrom, "1/3/1994");
         Copy(s.window.dateTo, "31/3/1994");
       },
       {"1:100", "2:200", "8:100", "3:100"}},
      {"outside March: neither of its days",
       [](kit::InvoiceSelection& s) {
         Copy(s.window.dateFrom, "1/3/1994");
         Copy(s.window.dateTo, "31/3/1994");
         // The same bounds now drop invoices 1 and 3 as well, leaving 28 February and 1 April.
         s.window.exclude = 1;
       },
       {"4:", "7:"}},
      {"outside a window whose first day is after its last: each invoice once",
       [](kit::InvoiceSelection& s) {
         // The part before 1 April holds invoices 4, 1, 2, 8 and 3, the part after 1 March 2, 8, 3
         // and 7; taken one after the other without care, 2, 8 and 3 would come twice.
         Copy(s.window.dateFrom, "1/4/1994");
         Copy(s.window.dateTo, "1/3/1994");
         s.window.exclude = 1;
       },
       {"4:", "1:100", "2:200", "8:100", "3:100", "7:"}},
      {"the invoice's special code", [](kit::InvoiceSelection& s) { Copy(s.slipCode, "X*"); }, {"4:", "1:100"}},
      {"the invoice's special code excluded",
       [](kit::InvoiceSelection& s) {
         Copy(s.slipCode, "X*");
         s.excludeSlipCode = 1;
       },
       {"2:200", "8:100", "3:100", "7:"}},
      {"only types 0 and 20 (positions 0 and 6)",
       [](kit::InvoiceSelection& s) {
         for (auto& t : s.types) t = 0;
         // The flags go by position in the type list, not by type number: position 6 is type 20,
         // the type of invoice 3.
         s.types[0] = s.types[6] = 1;
       },
       {"1:100", "3:100"}},
      {"warehouse 1 alone: its own invoices, not the one whose target it is",
       [](kit::InvoiceSelection& s) {
         s.warehouses.flag[0] = 0;
         // Invoice 4 belongs to warehouse 2 and has warehouse 1 only as its target, so it must
         // stay out.
         s.warehouses.flag[1] = 1;
       },
       {"2:200"}},
      {"warehouses 0 and 2 without flag 0 set: warehouse 60 is not selected",
       [](kit::InvoiceSelection& s) {
         s.warehouses.flag[0] = 0;
         s.warehouses.flag[2] = 1;
       },
       {"4:"}},
      {"an account code range: invoices without their card fail both bounds",
       [](kit::InvoiceSelection& s) {
         Copy(s.range.codeFrom, "100");
         Copy(s.range.codeTo, "150");
       },
       {"1:100", "8:100", "3:100"}},
      {"a lower bound alone: the empty code of a missing card sorts below it",
       [](kit::InvoiceSelection& s) { Copy(s.range.codeFrom, "150"); }, {"2:200"}},
      {"the code range excluded",
       [](kit::InvoiceSelection& s) {
         Copy(s.range.codeFrom, "100");
         Copy(s.range.codeTo, "150");
         // The empty code of a missing card lies outside 100 to 150, so invoices 4 and 7 pass here
         // although the included range drops them.
         s.range.excludeCode = 1;
       },
       {"4:", "2:200", "7:"}},
      {"a title range in title order",
       [](kit::InvoiceSelection& s) {
         s.range.byCode = 0;
         // A code bound that no card reaches: if it still counted in title order, the result would
         // be empty. By title, "Bolu" is not below "B", while "Ankara" and the empty title are.
         Copy(s.range.codeFrom, "999");
         Copy(s.range.titleFrom, "B");
       },
       {"2:200"}},
      {"the account's special code", [](kit::InvoiceSelection& s) { Copy(s.range.special1, "A"); },
       {"1:100", "8:100", "3:100"}},
      {"the account's special code excluded: an empty code does not match",
       [](kit::InvoiceSelection& s) {
         Copy(s.range.special1, "A");
         s.range.excludeSpecial1 = 1;
       },
       {"4:", "2:200", "7:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New books for each case, so no setting of one case reaches the next.
    ScanBooks b;
    c.set(b.selection);
    EXPECT_EQ(b.Run(), c.invoices);
  }
}

TEST(InvoiceSlipScan, OneInvoicePerCallAndAMissingCardLeavesNothingBehind) {
  ScanBooks b;
  b.selection.window.Prepare(kit::kDateEndDecember);
  b.scan.Restart();
  // Invoice 4 comes first because 28 February is the earliest date, whatever its id.
  ASSERT_EQ(b.scan.NextInvoiceSlip(), 1);
  EXPECT_EQ(b.sfis.rec.id, 4);
  ASSERT_EQ(b.scan.NextInvoiceSlip(), 1);
  EXPECT_EQ(b.sfis.rec.id, 1);
  EXPECT_STREQ(b.ckrt.rec.name, "Ankara");
  // Invoices 2 and 8 share 15 March, so their types 5 and 7 decide the order.
  for (int id : {2, 8, 3}) {
    ASSERT_EQ(b.scan.NextInvoiceSlip(), 1);
    EXPECT_EQ(b.sfis.rec.id, id);
  }
  ASSERT_EQ(b.scan.NextInvoiceSlip(), 1);
  EXPECT_EQ(b.sfis.rec.id, 7);  // account 9 is not there
  // The invoice before this one left Ankara's card in the buffer; the empty fields show that the
  // failed read cleared it.
  EXPECT_STREQ(b.ckrt.rec.code, "");
  EXPECT_STREQ(b.ckrt.rec.name, "");
  EXPECT_STREQ(b.ckrt.rec.specialCode1, "");
  EXPECT_EQ(b.ckrt.rec.id, 0);
  EXPECT_EQ(b.scan.NextInvoiceSlip(), 0);
  EXPECT_EQ(b.scan.NextInvoiceSlip(), 0);  // stays ended
  // A restart must work on a scan that has already ended, not only on one stopped halfway.
  b.scan.Restart();
  ASSERT_EQ(b.scan.NextInvoiceSlip(), 1);
  EXPECT_EQ(b.sfis.rec.id, 4);
}

TEST(InvoiceLineWalk, TheLinesAnInvoiceBills) {
  ScanBooks b;
  kit::InvoiceLineWalk lines(b.shar);
  struct Case {
    std::uint32_t invoice;
    // Invoice 2 must step over the line of invoice 8 stored between its own two. Invoice 0 must
    // find nothing although the unbilled line carries that number; invoice 1 has no lines and 99
    // does not exist.
    List items;
  } cases[] = {{2, {"1", "3"}}, {8, {"2"}}, {1, {}}, {0, {}}, {99, {}}};
  for (const Case& c : cases) {
    List seen;
    for (std::int16_t more = lines.First(c.invoice); more; more = lines.Next())
      seen.push_back(std::to_string(b.shar.rec.itemId));
    EXPECT_EQ(seen, c.items) << "invoice " << c.invoice;
    // Also covers the invoices for which First found nothing: Next must not start a walk by
    // itself.
    EXPECT_EQ(lines.Next(), 0);  // stays ended
  }
}
