// The movements of one account from the three scans, merged by date.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/partystatement.h"
#include "books.h"
#include "invoices/invoicescan.h"
#include "txtutil.h"

namespace {

using books::Books;
using books::M;
using books::T;

// Texts are day/month/year: "5/3/1995" is 5 March, and Describe and Brief print the parts back in
// that order.
date4 D(const char* text) {
  date4 d{};
  TxtToDate(text, &d);
  return d;
}

// Gives each type a name that tells both its source and its number: P for account slips, N for
// cheque/note slips, F for invoices. The invoice names are indexed by the type value itself, so
// the ten values leave gaps (3 is not set), while the filter's invoice flags go by list position.
kit::StatementTypeNames Names() {
  kit::StatementTypeNames n;
  for (int i = 0; i < 8; ++i) std::snprintf(n.partySlip[i], sizeof n.partySlip[i], "P%d", i);
  for (int i = 0; i < 6; ++i) std::snprintf(n.noteSlip[i], sizeof n.noteSlip[i], "N%d", i);
  for (int t : {0, 1, 2, 5, 6, 7, 20, 21, 22, 23}) std::snprintf(n.invoice[t], sizeof n.invoice[t], "F%d", t);
  return n;
}

// Sets only the date window and its exclusion. The slip code and type lists keep the defaults of
// StatementFilter, so a test that wants a narrower selection changes the result afterwards.
kit::StatementFilter Range(const char* from, const char* to, std::int16_t exclude = 0) {
  kit::StatementFilter f;
  f.from = D(from);
  f.to = D(to);
  f.excludeDates = exclude;
  return f;
}

// Puts an item into one comparable line: date and type name, then description, document number,
// special code, debit and credit between bars. An empty field still keeps its bar, so "N1|bordro
// C2|C2||90|0" has no special code.
std::string Describe(const kit::StatementItem& m) {
  char text[200];
  std::snprintf(text, sizeof text, "%d/%d/%d %s|%s|%s|%s|%s|%s", m.date.day, m.date.month, m.date.year, m.typeName,
                m.description, m.documentNo, m.specialCode, T(m.debit).c_str(), T(m.credit).c_str());
  return text;
}

// Date and type name only.
std::string Brief(const kit::StatementItem& m) {
  char text[80];
  std::snprintf(text, sizeof text, "%d/%d/%d %s", m.date.day, m.date.month, m.date.year, m.typeName);
  return text;
}

// A statement over a loaded company.
struct Statement {
  // Members are initialised in declaration order, so files, filter and names have to stand above
  // moves, which is built from them.
  books::StatementFiles files;
  kit::StatementFilter filter;
  kit::StatementTypeNames names = Names();
  // The tests assign to filter after construction and expect the next StartAccount to follow it,
  // so moves has to work on this member and not on a copy taken here.
  kit::AccountMovements moves{files.lines,        files.slips,     files.invoices, files.invoiceLines,
                              files.noteSlips,    files.instruments, filter,       names};

  explicit Statement(const Books& b, const kit::StatementFilter& f = Range("1/1/1900", "31/1/2050"))
      : files(b.Text()), filter(f) {}

  // Drains one account: StartAccount begins the scans anew, then each call that returns non-zero
  // leaves one movement in Current. The show argument is a plain function pointer, so a lambda
  // passed here may not capture anything.
  std::vector<std::string> Account(std::uint32_t id, std::string (*show)(const kit::StatementItem&) = Brief) {
    std::vector<std::string> out;
    moves.StartAccount(id);
    while (moves.NextMergedMovement()) {
      out.push_back(show(moves.Current()));
      // Keeps a merge that never reports its end from hanging the test; the list then stops at
      // 1001 items and the comparison fails.
      if (out.size() > 1000) break;
    }
    return out;
  }
};

using List = std::vector<std::string>;

}  // namespace

// All three sources hold a movement, but of account 2, so the scans for account 1 must notice the
// foreign account rather than the end of a file. The last check shows that the data was there to
// be found.
TEST(Statement, AnAccountWithoutMovementsEndsAtOnce) {
  Books b;
  // Line takes the slip id, date, account, description, side and amount; side 0 comes out as debit
  // and side 1 as credit. The slip itself names no account, only its lines do.
  b.PartySlip(1, 0, "5/3/1995").Line(1, "5/3/1995", 2, "other", 0, "10");
  b.Invoice(1, 0, "5/3/1995", 2, "20");
  b.NoteSlip(1, 0, "5/3/1995", 2).Instrument(1, 0, "30", {1});
  Statement s(b);
  s.moves.StartAccount(1);
  EXPECT_EQ(s.moves.NextMergedMovement(), 0);
  EXPECT_TRUE(s.moves.AccountFinished());
  EXPECT_EQ(s.moves.NextMergedMovement(), 0);  // and stays finished
  EXPECT_EQ(s.Account(2).size(), 3u);
}

// The order within a day is by source, not by the order of entry or by amount: on 5/3 both
// instruments of slip C1 precede invoice F1, and the line of D1 comes last. The line of 4/3 was
// added second but leads by its date.
TEST(Statement, OnOneDayInstrumentsComeFirstThenInvoicesThenLines) {
  Books b;
  b.PartySlip(1, 2, "5/3/1995", "D1", "K1").Line(1, "5/3/1995", 1, "dekont", 0, "100");
  b.PartySlip(2, 3, "4/3/1995", "D2").Line(2, "4/3/1995", 1, "erken", 1, "40");
  b.Invoice(1, 0, "5/3/1995", 1, "250", "F1", "K2");
  b.NoteSlip(1, 0, "5/3/1995", 1, "C1", "K3").Instrument(1, 0, "70", {1}).Instrument(1, 0, "80", {1, 2});
  // The first two numbers of Instrument are the slip it came in by and the slip it went out by.
  // Slip 2 is of type 1, a given one, so it finds the instrument through the 2 and the 9 plays no
  // part.
  b.NoteSlip(2, 1, "6/3/1995", 1, "C2").Instrument(9, 2, "90", {8});
  Statement s(b);
  EXPECT_EQ(s.Account(1, Describe), (List{
                                        "4/3/1995 P3|erken|D2||0|40",
                                        "5/3/1995 N0|bordro C1|C1|K3|0|70",
                                        "5/3/1995 N0|bordro C1|C1|K3|0|80",
                                        "5/3/1995 F0|invoice F1|F1|K2|250|0",
                                        "5/3/1995 P2|dekont|D1|K1|100|0",
                                        "6/3/1995 N1|bordro C2|C2||90|0",
                                    }));
}

TEST(Statement, LinesOfOneDayFollowTheirSlipIds) {
  Books b;
  b.PartySlip(1, 0, "5/3/1995").PartySlip(2, 0, "5/3/1995");
  // Added as slip 2, slip 1, slip 1, but expected as a1, a2, b: within one date the slip id
  // decides, and two lines of the same slip keep the order in which they were added.
  b.Line(2, "5/3/1995", 1, "b", 0, "1").Line(1, "5/3/1995", 1, "a1", 0, "2").Line(1, "5/3/1995", 1, "a2", 0, "3");
  Statement s(b);
  EXPECT_EQ(s.Account(1, [](const kit::StatementItem& m) { return std::string(m.description); }),
            (List{"a1", "a2", "b"}));
}

// A slip yields one movement for each of its instruments, with the slip's own texts repeated: the
// three cheques of G1 give three items. A movement whose amounts are both zero is still listed, so
// the number of items does not depend on the states.
TEST(Statement, InstrumentsOfASlipByItsState) {
  Books b;
  // Cheques received, one of them returned: three movements, the returned
  // one without amounts.
  b.NoteSlip(1, 0, "5/3/1995", 1, "G1")
      .Instrument(1, 0, "100", {1})
      .Instrument(1, 0, "200", {1, 2})
      .Instrument(1, 0, "300", {1, 5});
  // Notes given to a bank: listed, but never an amount.
  b.NoteSlip(2, 5, "6/3/1995", 1, "B1").Instrument(0, 2, "400", {2}).Instrument(0, 2, "500", {2});
  // A slip of notes received, and a cheque it does not own through inSlipId.
  b.NoteSlip(3, 2, "7/3/1995", 1, "S1").Instrument(3, 0, "600", {1}).Instrument(0, 3, "700", {1});
  Statement s(b);
  EXPECT_EQ(s.Account(1, Describe), (List{
                                          "5/3/1995 N0|bordro G1|G1||0|100",
                                          "5/3/1995 N0|bordro G1|G1||0|200",
                                          "5/3/1995 N0|bordro G1|G1||0|0",
                                          "6/3/1995 N5|bordro B1|B1||0|0",
                                          "6/3/1995 N5|bordro B1|B1||0|0",
                                          "7/3/1995 N2|bordro S1|S1||0|600",
                                      }));
  // Position 5 is slip type 5, so exactly the two movements of B1 drop out. The returned cheque of
  // G1 stays, since the flags select by slip type and not by the state of an instrument.
  s.filter.noteSlipTypes[5] = 0;
  EXPECT_EQ(s.Account(1), (List{"5/3/1995 N0", "5/3/1995 N0", "5/3/1995 N0", "7/3/1995 N2"}));
}

TEST(Statement, InstrumentAmountBySlipState) {
  struct Row {
    std::int16_t slipType;
    // The later non-zero entry decides. {1} gives 250 on a received slip, but {1, 5} gives
    // nothing, because 5 follows. {0, 0, 0, 0, 0, 3} still counts as 3, so leading zeros do not
    // end the search, nor does the gap in {1, 0, 7}. Entries left out of a row are zero.
    std::int16_t history[6];
    const char* debit;
    const char* credit;
  } rows[] = {
      // Received: portfolio, collection, collected, dishonoured, uncollectable,
      // endorsed and collateral count; unknown, returned and given do not.
      {0, {1}, "0", "250"},           {0, {1, 2}, "0", "250"},        {0, {1, 2, 3}, "0", "250"},
      {2, {4}, "0", "250"},           {2, {6}, "0", "250"},           {0, {7}, "0", "250"},
      {0, {9}, "0", "250"},           {0, {0}, "0", "0"},             {0, {1, 5}, "0", "0"},
      {2, {8}, "0", "0"},             {0, {10}, "0", "0"},            {0, {1, 0, 7, 0, 0, 0}, "0", "250"},
      // Given: collected, dishonoured, uncollectable, endorsed and given count.
      {1, {3}, "250", "0"},           {3, {4}, "250", "0"},           {1, {6}, "250", "0"},
      {3, {7}, "250", "0"},           {1, {8}, "250", "0"},           {1, {1}, "0", "0"},
      {3, {2}, "0", "0"},             {1, {5}, "0", "0"},             {1, {9}, "0", "0"},
      {1, {0, 0, 0, 0, 0, 3}, "250", "0"},
      // Given to a bank, and types outside the set: never an amount.
      {4, {3}, "0", "0"},             {5, {8}, "0", "0"},             {6, {1}, "0", "0"},
      {-1, {3}, "0", "0"},
  };
  for (const Row& r : rows) {
    NoteInstrument n{};
    n.amount = M("250");
    std::memcpy(n.statusHistory, r.history, sizeof r.history);
    // Both start at 1 and not at 0, so a row that expects "0" passes only if the function writes
    // the zero itself; a side left untouched would show up as 1.
    money10 debit = M("1"), credit = M("1");
    kit::InstrumentAmountBySlipState(r.slipType, n, debit, credit);
    EXPECT_EQ(T(debit), r.debit) << r.slipType << " " << r.history[0];
    EXPECT_EQ(T(credit), r.credit) << r.slipType << " " << r.history[0];
  }
}

TEST(Statement, DateRangeAndItsExclusionInEveryScan) {
  // Each source moves on 28/2, 1/3, 31/3 and 1/4/1995, the lines of 31/3
  // under two slips; account 2 moves on the same days.
  Books b;
  // Two days lie on the bounds of the March window and two lie one day beyond them, so a bound
  // treated as exclusive, or an edge off by one day, changes the result.
  const char* days[] = {"28/2/1995", "1/3/1995", "31/3/1995", "1/4/1995"};
  // Slip ids run on across the accounts: 1 to 4 belong to account 1 and 5 to 8 to account 2. The
  // id also serves as the invoice and note-slip id, which are counted in files of their own.
  int slip = 1;
  for (int account : {1, 2}) {
    for (const char* day : days) {
      b.PartySlip(slip, 0, day).Line(slip, day, account, "", 0, "1");
      b.Invoice(slip, 0, day, account, "2");
      b.NoteSlip(slip, 0, day, account).Instrument(slip, 0, "3", {1});
      ++slip;
    }
  }
  // slip is 9 by now, so this second line of account 1 on 31/3 sorts behind the one under slip 3,
  // and P4 follows P0 in the expected lists.
  b.PartySlip(slip, 4, "31/3/1995").Line(slip, "31/3/1995", 1, "", 0, "1");
  // The reversed window with exclusion is the delicate row. Taking all dates before 1/4 and then
  // all dates after 1/3 would deliver the movements of 31/3 twice, since that day meets both
  // conditions; each must come out once.
  struct Row {
    const char* what;
    const char* from;
    const char* to;
    std::int16_t exclude;
    List expected;
  } rows[] = {
      {"inside",
       "1/3/1995",
       "31/3/1995",
       0,
       {"1/3/1995 N0", "1/3/1995 F0", "1/3/1995 P0", "31/3/1995 N0", "31/3/1995 F0", "31/3/1995 P0",
        "31/3/1995 P4"}},
      {"outside: the bounds themselves are inside",
       "1/3/1995",
       "31/3/1995",
       1,
       {"28/2/1995 N0", "28/2/1995 F0", "28/2/1995 P0", "1/4/1995 N0", "1/4/1995 F0", "1/4/1995 P0"}},
      {"outside a one-day range", "1/3/1995", "1/3/1995", 1,
       {"28/2/1995 N0", "28/2/1995 F0", "28/2/1995 P0", "31/3/1995 N0", "31/3/1995 F0", "31/3/1995 P0",
        "31/3/1995 P4", "1/4/1995 N0", "1/4/1995 F0", "1/4/1995 P0"}},
      {"outside an empty range: everything once", "1/4/1995", "1/3/1995", 1,
       {"28/2/1995 N0", "28/2/1995 F0", "28/2/1995 P0", "1/3/1995 N0", "1/3/1995 F0", "1/3/1995 P0",
        "31/3/1995 N0", "31/3/1995 F0", "31/3/1995 P0", "31/3/1995 P4", "1/4/1995 N0", "1/4/1995 F0",
        "1/4/1995 P0"}},
      {"an empty range", "1/4/1995", "1/3/1995", 0, {}},
  };
  Statement s(b);
  for (const Row& r : rows) {
    // One Statement serves all rows, so a row also shows that StartAccount leaves nothing behind
    // of the window and position of the row before.
    s.filter = Range(r.from, r.to, r.exclude);
    EXPECT_EQ(s.Account(1), r.expected) << r.what;
  }
}

TEST(Statement, SlipCodeAndTypeListsSelectInEveryScan) {
  Books b;
  b.PartySlip(1, 0, "1/3/1995", "", "AB").Line(1, "1/3/1995", 1, "", 0, "1");
  b.PartySlip(2, 3, "2/3/1995", "", "XY").Line(2, "2/3/1995", 1, "", 0, "1");
  b.Invoice(1, 0, "3/3/1995", 1, "1", "", "ac");
  b.Invoice(2, 5, "4/3/1995", 1, "1", "", "ZZ");
  b.Invoice(3, 3, "5/3/1995", 1, "1", "", "AE");                  // type 3: in no list
  b.Invoice(4, 0, "5/3/1995", 1, "1", "", "AF", /*isInvoice=*/0);  // a delivery note
  b.NoteSlip(1, 0, "6/3/1995", 1, "", "AD").Instrument(1, 0, "1", {1});
  b.NoteSlip(2, 1, "7/3/1995", 1, "", "QQ").Instrument(0, 2, "1", {8});
  b.NoteSlip(3, 9, "8/3/1995", 1, "", "AG").Instrument(0, 3, "1", {8});  // type 9: in no list
  // Builds a filter over the wide date window with a slip code pattern and its exclusion flag, so
  // that only the code and the types decide what passes.
  auto Filter = [](const char* code, std::int16_t exclude) {
    kit::StatementFilter f = Range("1/1/1900", "31/1/2050");
    std::strcpy(f.slipCode, code);
    f.excludeSlipCode = exclude;
    return f;
  };
  struct Row {
    const char* what;
    kit::StatementFilter filter;
    List expected;
  } rows[] = {
      {"everything", Filter("", 0), {"AB", "XY", "ac", "ZZ", "AD", "QQ"}},
      {"a pattern, in any case", Filter("A*", 0), {"AB", "ac", "AD"}},
      {"its exclusion", Filter("A*", 1), {"XY", "ZZ", "QQ"}},
      {"the exclusion of the empty pattern", Filter("", 1), {"AB", "XY", "ac", "ZZ", "AD", "QQ"}},
  };
  // Each record has a special code of its own, so the code alone identifies which record passed.
  auto codes = [](const kit::StatementItem& m) { return std::string(m.specialCode); };
  Statement s(b);
  for (Row& r : rows) {
    s.filter = r.filter;
    EXPECT_EQ(s.Account(1, codes), r.expected) << r.what;
  }
  // Each of the three flags removes one record: XY is of slip type 3, ac of invoice type 0 and QQ
  // of note-slip type 1. AB, ZZ and AD remain.
  s.filter = Filter("", 0);
  s.filter.partySlipTypes[3] = 0;
  s.filter.invoiceTypes[0] = 0;  // list position 0: type 0
  s.filter.noteSlipTypes[1] = 0;
  EXPECT_EQ(s.Account(1, codes), (List{"AB", "ZZ", "AD"}));
  // Without the invoice and cheque/note type lists every invoice and slip
  // of a type in the value sets is taken, whatever the flags; types 3 and 9
  // still are not, nor are delivery notes.
  s.filter.invoiceTypeList = false;
  s.filter.noteSlipTypeList = false;
  // ac and QQ return although their flags are still 0. XY stays out, because the account slip
  // types have no switch of this kind and partySlipTypes[3] still applies.
  EXPECT_EQ(s.Account(1, codes), (List{"AB", "ac", "ZZ", "AD", "QQ"}));
}

TEST(Statement, MovementsAfter2050AreMergedInTheirPlace) {
  Books b;
  b.PartySlip(1, 0, "1/1/2051").Line(1, "1/1/2051", 1, "", 0, "1");
  b.PartySlip(2, 0, "2/1/2051").Line(2, "2/1/2051", 1, "", 0, "1");
  b.PartySlip(3, 0, "31/12/2050").Line(3, "31/12/2050", 1, "", 0, "1");
  b.Invoice(1, 0, "31/12/2050", 1, "1");
  b.Invoice(2, 0, "3/1/2051", 1, "1");
  b.NoteSlip(1, 0, "1/1/2051", 1).Instrument(1, 0, "1", {1});
  b.PartySlip(4, 0, "5/3/1995").Line(4, "5/3/1995", 1, "", 0, "1");
  // The ids do not follow the dates, and three days around the turn of 2050 have movements from
  // different sources. A date past 2050 must not pass for the end of a source: the invoice of
  // 3/1/2051 has to wait behind two later-added lines of 2051.
  List all = {"5/3/1995 P0",  "31/12/2050 F0", "31/12/2050 P0", "1/1/2051 N0",
              "1/1/2051 P0", "2/1/2051 P0",   "3/1/2051 F0"};
  Statement s(b, Range("1/1/1900", "31/12/2099"));
  EXPECT_EQ(s.Account(1), all);
  // Outside a range that ends in 1995: everything after it.
  s.filter = Range("1/1/1900", "5/3/1995", 1);
  // Only the first item goes, as 5/3/1995 is the last day of the excluded window and so counts as
  // inside it.
  EXPECT_EQ(s.Account(1), List(all.begin() + 1, all.end()));
}

TEST(Statement, ALineWhoseSlipIsMissingGoesOutWithEmptySlipTexts) {
  Books b;
  b.PartySlip(1, 2, "5/3/1995", "B1", "KOD").Line(1, "5/3/1995", 1, "first", 0, "10");
  // No slip 99 exists. The orphan stands between two complete slips, so texts left over from slip
  // 1, such as "KOD", would show in its item. Date, description and amount come from the line
  // itself and are kept.
  b.Line(99, "6/3/1995", 1, "orphan", 1, "20");
  b.PartySlip(2, 3, "7/3/1995", "B2").Line(2, "7/3/1995", 1, "last", 0, "30");
  Statement s(b);
  EXPECT_EQ(s.Account(1, Describe), (List{
                                        "5/3/1995 P2|first|B1|KOD|10|0",
                                        "6/3/1995 |orphan|||0|20",
                                        "7/3/1995 P3|last|B2||30|0",
                                    }));
}

TEST(Statement, TextsAreCutToTheirFields) {
  Books b;
  const char* longText = "0123456789012345678901234567890123456789012345";  // 46 characters
  b.Record("CFIS", {{"id", 1}, {"slipNo", 1}, {"date", "5/3/1995"}, {"documentNo", "123456789"},
                    {"specialCode", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}});
  b.Line(1, "5/3/1995", 1, "01234567890123456789012345678901234567890", 0, "1");
  b.Record("SFIS", {{"id", 1}, {"isInvoice", 1}, {"slipNo", 1}, {"date", "6/3/1995"}, {"accountId", 1},
                    {"description", longText}});
  Statement s(b);
  List items = s.Account(1, [](const kit::StatementItem& m) {
    return std::string(m.description) + "|" + m.documentNo + "|" + m.specialCode;
  });
  // Descriptions of 41 and 46 characters both come out with 39, the nine digits of the document
  // number in full, and the 26 letters of the special code as 11. The invoice sets neither a
  // number nor a code, hence its two empty fields.
  EXPECT_EQ(items, (List{"012345678901234567890123456789012345678|123456789|ABCDEFGHIJK",
                         "012345678901234567890123456789012345678||"}));
}

// Reads each account straight through first, then again with disturbances after every movement,
// and expects equal lists. That pins down what a scan may rely on between two calls.
TEST(Statement, ResumingAcrossOtherReadsAndAccountsGivesTheSameMovements) {
  Books b;
  int id = 1;
  for (int day = 1; day <= 12; ++day) {
    char date[16];
    std::snprintf(date, sizeof date, "%d/3/1995", day);
    for (int account : {1, 2, 3}) {
      if ((day + account) % 2) b.PartySlip(id, day % 8, date, "L").Line(id, date, account, "x", day % 2, "5");
      if ((day + account) % 3 == 0) b.Invoice(id, 0, date, account, "7");
      // Holds on days 1, 5 and 9 for account 1 and on 3, 7 and 11 for account 3, but never for
      // account 2, whose merge thus runs with one source empty. The inner loop gives a slip as
      // many instruments as the account number.
      if ((day * account) % 4 == 1) {
        b.NoteSlip(id, day % 2, date, account, "N");
        for (int k = 0; k < account; ++k) b.Instrument(day % 2 ? 0 : id, day % 2 ? id : 0, "9", {3});
      }
      ++id;
    }
  }
  // Excluding 5/3 to 7/3 splits each scan into two stretches, days 1 to 4 and 8 to 12, so the
  // repeated run also has to resume across the gap.
  Statement s(b, Range("5/3/1995", "7/3/1995", 1));
  std::vector<List> straight;
  for (std::uint32_t account : {1u, 2u, 3u}) {
    straight.push_back(s.Account(account, Describe));
    // Guards against a comparison of short or empty lists, which would prove little about
    // resuming.
    ASSERT_GT(straight.back().size(), 5u);
  }
  EXPECT_NE(straight[0], straight[1]);

  // The same accounts again, one movement at a time, with other reads and
  // damaged record buffers between the calls: the scans keep their place
  // in their position blocks and members only.
  kittest::Company& co = s.files.company;
  // Further openings of files in the same company. Reading through them moves their own position
  // and must not shift that of the scans.
  books::Opened<PartyLine> otherLines(co, "CHAR");
  books::Opened<NoteInstrument> otherInstruments(co, "CSHA");
  for (std::uint32_t account : {1u, 2u, 3u}) {
    List again;
    s.moves.StartAccount(account);
    char key[64] = {};
    while (s.moves.NextMergedMovement()) {
      again.push_back(Describe(s.moves.Current()));
      // Done after the item has been described, and for all files of the statement. A movement
      // that a source has already read ahead must therefore have been copied out of its record, or
      // the next item would be built from 0xCC bytes.
      for (kit::DataFile* f : s.files.All()) std::memset(f->record, 0xCC, std::size_t(f->length));
      otherLines.First(1, key);
      otherLines.Next(1, key);
      otherInstruments.First(0, key);
      s.files.cards.First(0, key);
      ASSERT_LT(again.size(), 1000u);
    }
    EXPECT_EQ(again, straight[account - 1]) << account;
  }
}

namespace {

// A larger item and in-memory sources: the merge is not tied to the
// statement's item or its three files.
struct Wide {
  date4 date{};
  int source = 0;
  int serial = 0;
  char payload[300] = {};
};

// Hands out a fixed list of dates as a source. The dates have to ascend, as the merge only
// compares the items that stand at the head of each source. serial is the position in the list,
// which tells apart items with equal dates.
class Listed final : public kit::MovementSource<Wide> {
 public:
  Listed(int source, std::vector<const char*> dates) : source_(source), dates_(std::move(dates)) {}
  void Restart() override {
    next_ = 0;
    ++restarts;
  }
  std::int16_t Next(Wide& out) override {
    // At the end out is left as it was, and further calls keep returning 0 until Restart.
    if (next_ >= dates_.size()) return 0;
    out.date = D(dates_[next_]);
    out.source = source_;
    out.serial = int(next_++);
    return 1;
  }
  int restarts = 0;

 private:
  int source_;
  std::vector<const char*> dates_;
  std::size_t next_ = 0;
};

}  // namespace

TEST(MovementMerge, TiesGoToTheLaterSourceAndEveryDateTakesPart) {
  Listed a(0, {"1/1/1995", "31/12/2050", "1/1/2051", "1/1/2051"});
  Listed b(1, {"1/1/1995", "15/6/2060"});
  // The merge is given the addresses of the sources, so a and b have to outlive it, and their
  // restart counters can be read directly afterwards.
  kit::MovementMerge<Wide, 2> merge({&a, &b});
  auto drain = [&] {
    std::vector<std::string> out;
    merge.Restart();
    while (merge.NextMergedMovement())
      out.push_back(std::to_string(merge.Current().source) + ":" + std::to_string(merge.Current().serial));
    return out;
  };
  // On 1/1/1995 the later source goes first, so 1:0 precedes 0:0. Then source 0 runs through
  // 31/12/2050 and its two equal dates in 2051 in list order, before 1:1 of 2060.
  const List order = {"1:0", "0:0", "0:1", "0:2", "0:3", "1:1"};
  EXPECT_EQ(drain(), order);
  EXPECT_TRUE(merge.Finished());
  EXPECT_EQ(merge.NextMergedMovement(), 0);
  EXPECT_EQ(drain(), order);  // a restart starts every source again
  // Two drains give two restarts, so neither building the merge nor reaching its end may restart a
  // source.
  EXPECT_EQ(a.restarts, 2);
  EXPECT_EQ(b.restarts, 2);
}

TEST(DateRangeWalk, AKeyWithoutALeadingSegmentAndASignedSegmentAfterTheDate) {
  // CFIS key 2 {date, slip type}: the slips dated on the first and on the
  // end date, whatever their type, lie inside the range; a type -1 sorts
  // before the type 0 that a seek to {date, zeros} lands on.
  Books b;
  b.PartySlip(1, -1, "31/3/1995").PartySlip(2, 7, "31/3/1995").PartySlip(3, 0, "31/3/1995");
  b.PartySlip(4, 2, "1/4/1995").PartySlip(5, 1, "28/2/1995").PartySlip(6, 5, "1/3/1995");
  b.PartySlip(7, -1, "1/3/1995").PartySlip(8, -1, "28/2/1995").PartySlip(9, -1, "1/4/1995");
  kittest::Company co(b.Text());
  books::Opened<PartySlip> slips(co, "CFIS");
  // This key begins with the date, so the leading value 0 passed to First below selects nothing.
  const kit::DateKey byDate{2, 0, 0, 10, 2};
  kit::DateRangeWalk walk(slips, byDate);
  auto ids = [&](std::int16_t exclude) {
    std::vector<int> out;
    for (std::int16_t more = walk.First(0, D("1/3/1995"), D("31/3/1995"), exclude); more; more = walk.Next())
      out.push_back(slips.rec.id);
    return out;
  };
  // Within a date the signed type orders the ids: 1/3 gives 7 (-1) and 6 (5), 31/3 gives 1 (-1), 3
  // (0) and 2 (7). A walk that began at {1/3, 0} would miss 7.
  EXPECT_EQ(ids(0), (std::vector<int>{7, 6, 1, 3, 2}));
  // The excluded window keeps 28/2 with 8 and 5, then 1/4 with 9 and 4. Slip 9 has type -1, so it
  // is the one lost if the second stretch starts at {1/4, 0}.
  EXPECT_EQ(ids(1), (std::vector<int>{8, 5, 9, 4}));
}

// The filter picks, during one walk of every record of the leading value,
// exactly the records that DateRangeWalk delivers: for windows whose edges
// fall on dates that several records share, before and after every record,
// and windows whose first day is after the last; over SFIS key 2
// {isInvoice, date, type}, the invoices between records of other leading
// values, and over CFIS key 2 {date, type}, whose signed type puts a type
// -1 dated on the first day before the key {from, zeros}.
template <class Record>
void ExpectFilterAsWalk(kit::File<Record>& file, const kit::DateKey& byDate, std::uint32_t lead,
                        bool (*ofLead)(const Record&)) {
  // Walk and filter share one file and so its record and position. Each walk is therefore finished
  // before the filter's loop starts reading.
  kit::DateRangeWalk walk(file, byDate);
  kit::DateRangeFilter filter(file, byDate);
  const char* const dates[] = {"1/1/1990", "1/1/1995", "28/2/1995", "1/3/1995", "15/3/1995",
                               "31/3/1995", "1/4/1995", "1/1/1996", "1/1/2000"};
  // Counts the windows in which the walk found something, out of 9 * 9 * 2 = 162, so that the
  // equality cannot hold merely because both lists were empty.
  int windows = 0;
  for (const char* from : dates)
    for (const char* to : dates)
      for (std::int16_t exclude : {0, 1}) {
        SCOPED_TRACE(std::string(from) + " - " + to + (exclude ? " excluded" : ""));
        std::vector<int> walked, filtered;
        for (std::int16_t more = walk.First(lead, D(from), D(to), exclude); more; more = walk.Next())
          walked.push_back(int(file.rec.id));
        filter.Begin(lead, D(from), D(to), exclude);
        unsigned char key[16] = {};
        // Only the bytes of the leading segment are set and the rest stays zero, which sorts
        // before the first real date. With a lead length of 0 nothing is copied and the loop
        // starts at the head of the file.
        std::memcpy(key, &lead, byDate.leadLength);
        for (std::int16_t st = file.GreaterOrEqual(byDate.key, key); st == 0 && ofLead(file.rec);
             st = file.Next(byDate.key, key))
          if (filter.Selects(key)) filtered.push_back(int(file.rec.id));
        // Compares the order as well as the set of ids, so records that share a key must come out
        // alike on both paths.
        EXPECT_EQ(filtered, walked);
        windows += walked.empty() ? 0 : 1;
      }
  EXPECT_GT(windows, 100);  // most windows hold records
}

TEST(DateRangeFilter, SelectsWhatTheWalkDelivers) {
  const char* const days[] = {"1/1/1995", "28/2/1995", "1/3/1995", "15/3/1995", "31/3/1995", "1/4/1995", "1/1/1996"};
  Books b;
  int id = 0;
  for (const char* date : days)
    for (int type : {0, 0, 5, 21}) b.Invoice(++id, type, date, 1, "1");
  // These two share a date with real invoices but have 0 and 2 in the leading segment. They stand
  // on either side of the invoices in the key, so running past the leading value at either end
  // would add an id.
  b.Invoice(++id, 0, "15/3/1995", 1, "1", "", "", 0);  // no invoices, around the invoices in the key
  b.Invoice(++id, 0, "15/3/1995", 1, "1", "", "", 2);
  // Slips live in another file than the invoices, so their ids can start again at 1.
  id = 0;
  for (const char* date : days)
    for (int type : {-1, 0, 2}) b.PartySlip(++id, type, date);
  kittest::Company co(b.Text());
  books::Opened<StockSlip> sfis(co, "SFIS");
  ExpectFilterAsWalk<StockSlip>(sfis, kit::kInvoicesByDate, 1, [](const StockSlip& s) { return s.isInvoice == 1; });
  books::Opened<PartySlip> cfis(co, "CFIS");
  ExpectFilterAsWalk<PartySlip>(cfis, kit::DateKey{2, 0, 0, 10, 2}, 0, [](const PartySlip&) { return true; });
}
