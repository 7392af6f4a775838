// The demo company: a deterministic company across the eighteen data files
// and the stored card totals, for trying the reports and for measuring them
// at scale (`recdata demo`, see recdata.h).
//
// What it holds, at scale 1 (a dozen current accounts, a few hundred
// movements in all) and growing linearly with the scale:
//   CKRT  customers (120.nnn) and suppliers (320.nnn): titles, contacts,
//         addresses of two or three lines, postal codes, phones, faxes, tax
//         offices and numbers, special codes (town, kind), credit limits.
//         One customer of the dozen, and one in fifty of the others, has no
//         movement at all.
//   CFIS/CHAR  slips of every PartySlipType with their debit and credit
//         lines; the carry-over slips (type 7) open the year on 1/1; bank
//         slips (type 6) carry a bankId.
//   SFIS/SHAR  invoices of all ten InvoiceTypes: goods invoices bill the
//         lines of delivery notes of the matching type (the lines' invoiceId,
//         the notes' billed flag), service invoices (20 to 23) carry a
//         service amount; line discounts as percentages and amounts, slip
//         discounts, expenses; VAT rates 1, 8 and 18; units 1 to 3. Besides
//         them unbilled delivery notes (consignment among them) and stock
//         slips of the types 10 to 16 without an account: carry-over (16) on
//         1/1 per warehouse, transfers (15) out of the central warehouse.
//   CSBO/CSHA  slips of all six NoteSlipTypes with their instruments: cheques
//         and notes received, endorsed to suppliers, given to a bank for
//         collection or as collateral, returned; own cheques (bankId set)
//         and notes; status histories of up to three entries, every
//         NoteStatus 0 to 9 as a current status.
//   SKRT, SAMB  goods with units and factors, prices, VAT rate, minimum
//         stock; three warehouses besides the central one.
//   HPLN/MFIS/MHAR  the blank chart and sub-accounts (100.01, 102.nn per
//         bank, 120.nn and 320.nn per account of the dozen, 120.99 and
//         320.99 for the rest, 153.01.001 ..., 191.nn, 391.nn, 600.nn,
//         770.nn ...); journal slips of every JournalSlipType, each balanced.
//   BKRT/BFIS/BHAR  bank cards and bank slips with lines of every
//         BankMoveKind.
//   USER  three users; CKOL and SKOL blank (they hold no records).
// Beside them the profile folder (demo_profile.h): the INI files with which
// every report shows this data (the cash account 100.01, every warehouse,
// the statement tables).
// Dates lie in 1995 (due dates reach into 1996); on 15/3/1995 customer
// 120.001 has a current-account line, an invoice and a cheque slip.
//
// Stored totals ("cards"):
//   PARTYCARD 11/12  each account's debit and credit as the statement counts
//         them: its current-account lines by side, its invoice totals by
//         type side (the report kit's ComputeInvoiceTotal over the SHAR lines
//         the invoice bills) and its cheques and notes by slip state
//         (InstrumentAmountBySlipState).
//   ITEMCARD  kinds 1 to 4 (stock, net consignment received, net
//         consignment given, net sales) per card and warehouse, in the main
//         unit, posted from the delivery notes and stock slips (never from
//         invoices) by slip type as the stock reports post them. Warehouse 0
//         holds the whole company (a report that selects warehouse 0 selects
//         every warehouse); warehouse n the slips whose warehouseNo is n. A
//         transfer (15) posts nothing, as in the reports' movement sums.
//   ACCTCHART 0/1  each chart account's own journal debit and credit.
//
// Scale N: 12 + 79 (N - 1) current accounts (scale 1000 gives about a
// million current-account lines), 15 + (N - 1) / 4 stock cards, 4 + (N - 1) /
// 250 banks, and the company's own slips (stock, bank, journal) N times over.
// The same scale and seed give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace recdata {

inline constexpr std::uint64_t kDemoSeed = 1995;
inline constexpr int kDemoMaxScale = 2000;
// Current accounts that each step of the scale adds to the dozen.
inline constexpr int kExtraAccountsPerScale = 79;

struct DemoOptions {
  std::string dir;
  std::string suffix;
  int scale = 1;
  std::uint64_t seed = kDemoSeed;
  const char* owner = nullptr;  // Windows-1254 owner text of every file, or none
  bool profile = true;          // also the profile folder DIR/PROFIL<SUFFIX> (demo_profile.h)
};

struct DemoSummary {
  std::size_t records = 0;         // in all eighteen files
  std::size_t accounts = 0;        // CKRT
  std::size_t partyLines = 0;      // CHAR
  std::size_t invoices = 0;        // SFIS with isInvoice 1
  std::size_t instrumentItems = 0; // instruments counted once per slip they appear on
  std::string profile;             // host path of the profile folder; empty when none was written
  // What the current-account statement lists over the whole company.
  std::size_t Movements() const { return partyLines + invoices + instrumentItems; }
};

// Writes the demo company into dir with the file suffix, and its profile
// folder beside the data. Refuses (and writes nothing) when any of its
// files, the totals file or the profile folder exists; on a failure nothing
// is left. False with the reason in *error.
bool WriteDemo(const DemoOptions& options, DemoSummary* summary, std::string* error);

// The command line `recdata demo DIR SUFFIX [--scale N] [--seed S]
// [--owner TEXT]` (args[0] is the program, args[1] "demo"); the exit status
// as recdata::Main gives it.
int DemoMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace recdata
