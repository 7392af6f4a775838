// The movement keys of the statement modules: the parameter table, the
// dates it parses and the dialog controls over it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "accounts/statementkeys.h"

namespace {

// The part of a Param that can be compared by value; the target pointer is left out, as it differs
// with each StatementKeys, and is checked separately.
struct Entry {
  std::string key;
  kit::ParamKind kind;
  int size;
  int def;
  bool upper;
  bool operator==(const Entry&) const = default;
};

// Copies the first n entries only, since a table with fewer lists leaves the rest of the array
// unused.
std::vector<Entry> Entries(const kit::Param* p, int n) {
  std::vector<Entry> out;
  for (int i = 0; i < n; ++i) out.push_back({p[i].key, p[i].kind, p[i].size, p[i].def, p[i].upper});
  return out;
}

using K = kit::ParamKind;

}  // namespace

TEST(StatementKeys, TheTableHasTheListsOfTheModule) {
  // The six entries that every table starts with, in the order the controls rely on. For a Flags
  // entry the size is the number of flags, so "Fis%d" stands for eight, and the default of 1 turns
  // each of them on.
  const std::vector<Entry> common = {
      {"BasTarih", K::Date, 16, 0, false},    {"BitTarih", K::Date, 16, 0, false},
      {"TarihHaric", K::Flag, 1, 0, false},   {"FisOzelKod", K::Text, 10, 0, true},
      {"FisOzelKodHaric", K::Flag, 1, 0, false}, {"Fis%d", K::Flags, 8, 1, false}};
  struct Case {
    const char* what;
    bool notes, invoices;
    std::vector<Entry> more;
  } cases[] = {
      {"both lists", true, true, {{"CSFis%d", K::Flags, 6, 1, false}, {"FFis%d", K::Flags, 10, 1, false}}},
      {"no list", false, false, {}},
      {"invoices only", false, true, {{"FFis%d", K::Flags, 10, 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::StatementKeys keys;
    // The flags have to be set before StatementParams is called, since they decide how many
    // entries it writes: 8, 6 or 7 in these cases.
    keys.filter.noteSlipTypeList = c.notes;
    keys.filter.invoiceTypeList = c.invoices;
    kit::Param params[kit::kStatementParamCount];
    int n = kit::StatementParams(keys, params);
    std::vector<Entry> expected = common;
    expected.insert(expected.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(Entries(params, n), expected);
    // Each entry fills the member it names.
    EXPECT_EQ(params[0].target, keys.dateFrom);
    EXPECT_EQ(params[3].target, keys.filter.slipCode);
    EXPECT_EQ(params[5].target, keys.filter.partySlipTypes);
    // The invoice list is the last entry whenever it is present, at index 7 with the note list and
    // at 6 without it, hence n - 1.
    if (c.invoices) {
      EXPECT_EQ(params[n - 1].target, keys.filter.invoiceTypes);
    }
  }
}

// An empty start becomes 1/1/1900 with either default; only the end depends on the argument, 31
// January or 31 December 2050. The third case shows that filled-in texts win over the defaults,
// even for an end after 2050.
TEST(StatementKeys, EmptyDatesTakeTheDefaultsAndStayEmpty) {
  struct Case {
    const char* from;
    const char* to;
    const char* endDefault;
    date4 parsedFrom, parsedTo;
  } cases[] = {
      {"", "", kit::kDateEndJanuary, {1, 1, 1900}, {31, 1, 2050}},
      {"", "", kit::kDateEndDecember, {1, 1, 1900}, {31, 12, 2050}},
      {"5/3/1995", "31/12/2099", kit::kDateEndJanuary, {5, 3, 1995}, {31, 12, 2099}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + std::string("-") + c.to);
    kit::StatementKeys keys;
    std::snprintf(keys.dateFrom, sizeof keys.dateFrom, "%s", c.from);
    std::snprintf(keys.dateTo, sizeof keys.dateTo, "%s", c.to);
    keys.Prepare(c.endDefault);
    EXPECT_EQ(keys.filter.from, c.parsedFrom);
    EXPECT_EQ(keys.filter.to, c.parsedTo);
    // Prepare writes to the filter only. If it put the default into the text, a date left blank by
    // the user would come back filled in.
    EXPECT_STREQ(keys.dateFrom, c.from);
    EXPECT_STREQ(keys.dateTo, c.to);
  }
}

TEST(StatementKeys, ControlsFollowTheTable) {
  struct Shown {
    kit::ControlKind kind;
    int id;
    // Expressed as an index so that a control bound to the wrong entry shows as a wrong number; in
    // the third case the invoice list must have 7, not 6.
    int param;  // index into the table
    int firstString;
    bool operator==(const Shown&) const = default;
  };
  using C = kit::ControlKind;
  struct Case {
    const char* what;
    bool notes, invoices;
    // Filled by position: start, end, date exclusion, slip code, its exclusion, then the account
    // slip, note slip and invoice lists. The case with six ids names no control for the last two.
    kit::StatementControlIds ids;
    std::vector<Shown> expected;
  } cases[] = {
      {"three lists", true, true, {1022, 1023, 1024, 1026, 1027, 1025, 1033, 1032},
       {{C::DateEdit, 1022, 0, 0}, {C::DateEdit, 1023, 1, 0}, {C::Check, 1024, 2, 0}, {C::Edit, 1026, 3, 0},
        {C::Check, 1027, 4, 0}, {C::List, 1025, 5, 40}, {C::List, 1033, 6, 50}, {C::List, 1032, 7, 60}}},
      {"one list", false, false, {1021, 1022, 1023, 1015, 1020, 1026},
       {{C::DateEdit, 1021, 0, 0}, {C::DateEdit, 1022, 1, 0}, {C::Check, 1023, 2, 0}, {C::Edit, 1015, 3, 0},
        {C::Check, 1020, 4, 0}, {C::List, 1026, 5, 40}}},
      // A list the dialog does not show keeps its entry: the invoice list
      // still takes the last one.
      {"a list without a control", true, true, {1022, 1023, 1024, 1026, 1027, 1025, 0, 1032},
       {{C::DateEdit, 1022, 0, 0}, {C::DateEdit, 1023, 1, 0}, {C::Check, 1024, 2, 0}, {C::Edit, 1026, 3, 0},
        {C::Check, 1027, 4, 0}, {C::List, 1025, 5, 40}, {C::List, 1032, 7, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::StatementKeys keys;
    keys.filter.noteSlipTypeList = c.notes;
    keys.filter.invoiceTypeList = c.invoices;
    kit::Param params[kit::kStatementParamCount];
    // The count is not needed here: StatementControls works out from the same flags which entries
    // exist.
    kit::StatementParams(keys, params);
    kit::Control controls[kit::kStatementControlCount];
    int n = kit::StatementControls(keys, params, c.ids, controls);
    std::vector<Shown> shown;
    for (int i = 0; i < n; ++i) {
      const kit::Control& k = controls[i];
      // id2 is compared for lists only, where it holds 40, 50 or 60; for the other kinds 0 is
      // recorded.
      shown.push_back({k.kind, k.id, int(k.param - params), k.kind == C::List ? k.id2 : 0});
    }
    EXPECT_EQ(shown, c.expected);
  }
}
