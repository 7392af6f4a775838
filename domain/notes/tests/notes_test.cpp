// The instrument pieces: amount bounds, the due-date walk, the lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amtcalc.h"
#include "kittest/kittest.h"
#include "notes/notes.h"
#include "suite/datafilename.h"
#include "txtutil.h"

namespace {

money10 M(const char* t) {
  money10 m;
  AmtFromText(t, &m);
  return m;
}

// Texts are day first: "1/3/1995" is 1 March.
date4 D(const char* t) {
  date4 d{};
  TxtToDate(t, &d);
  return d;
}

// Opens one file of a company read-only into `file`.
template <class Record>
bool Open(const kittest::Company& co, kit::File<Record>& file) {
  // The path is built from the company's directory and suffix and the prefix given to the File, so
  // the prefix alone selects the data file. RecOpen answers 0 on success; the tests later pass the
  // same pb to RecClose.
  char path[256];
  if (!datafiles::DataFileName(co.dir().c_str(), file.prefix, co.suffix().c_str(), path, sizeof path)) return false;
  file.open = RecOpen(path, nullptr, RECKEEP_MODE_READONLY, &file.pb) == 0;
  return file.open;
}

}  // namespace

// Each row runs from text through Prepare to the filter, so parsing and comparing are checked
// together. Row 13 excludes 100 to 500 and tests 99: it is not above 500, but it is below 100, so
// it lies outside the excluded span and passes. Row 16 has no minimum, so the span reaches down
// without limit and -3 fails.
TEST(Notes, AmountFilter) {
  struct Row {
    const char* min;
    const char* max;
    std::int16_t exclude;
    const char* amount;
    std::int16_t passes;
  } rows[] = {
      /* 0 */ {"", "", 0, "5", 1},         {"", "", 1, "5", 1},        // no bound
      /* 2 */ {"0", "0", 0, "5", 1},       {"0", "0", 1, "5", 1},      // a bound typed as 0 is none
      /* 4 */ {"100", "500", 0, "100", 1}, {"100", "500", 0, "500", 1},  // both ends included
      /* 6 */ {"100", "500", 0, "99.99", 0}, {"100", "500", 0, "500.01", 0},
      /* 8 */ {"100", "", 0, "99", 0},     {"", "500", 0, "501", 0},    {"", "500", 0, "-3", 1},
      /* 11 */ {"100", "500", 1, "100", 0}, {"100", "500", 1, "500", 0}, {"100", "500", 1, "99", 1},
      /* 14 */ {"100", "500", 1, "501", 1},
      /* 15 */ {"", "500", 1, "500", 0},   {"", "500", 1, "-3", 0},     {"", "500", 1, "500.01", 1},
      /* 18 */ {"100", "", 1, "5", 1},     {"100", "", 1, "500", 1},    // only a minimum: nothing fails
      /* 20 */ {"abc", "", 0, "-5", 1},    // no amount reads as 0: no bound
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    // A new range for each row keeps a bound of the row before from carrying over.
    kit::AmountRange range;
    lstrcpy(range.minText, r.min);
    lstrcpy(range.maxText, r.max);
    range.exclude = r.exclude;
    range.Prepare();
    EXPECT_EQ(kit::PassesAmountFilter(range, M(r.amount)), r.passes) << "row " << i;
  }
}

namespace {

// Instruments of every note type around March 1995, numbered by type and
// due date; one of a type outside the set.
const char kInstruments[] = R"({"CSHA": [
  {"noteType": 0, "portfolioNo": 1, "dueDate": "28/2/1995"},
  {"noteType": 0, "portfolioNo": 2, "dueDate": "1/3/1995"},
  {"noteType": 0, "portfolioNo": 3, "dueDate": "15/3/1995"},
  {"noteType": 0, "portfolioNo": 4, "dueDate": "31/3/1995"},
  {"noteType": 0, "portfolioNo": 5, "dueDate": "31/3/1995"},
  {"noteType": 0, "portfolioNo": 6, "dueDate": "1/4/1995"},
  {"noteType": 1, "portfolioNo": 11, "dueDate": "31/3/1995"},
  {"noteType": 3, "portfolioNo": 31, "dueDate": "1/3/1995"},
  {"noteType": 3, "portfolioNo": 32, "dueDate": "1/4/1995"},
  {"noteType": 3, "portfolioNo": 30, "dueDate": "0/0/0"},
  {"noteType": 5, "portfolioNo": 51, "dueDate": "15/3/1995"}
]})";

// At namespace scope because the walk's test is a plain function pointer without arguments:
// EvenOnly can reach the current record only through a global.
kit::File<NoteInstrument> walked("CSHA");
// Number 30 is even too, but the case that uses this test starts at 1/1/1900 and the zero date
// lies before that, so 30 is never a candidate.
bool EvenOnly() { return walked.rec.portfolioNo % 2 == 0; }

}  // namespace

// The expected lists also pin down what the data leaves out or repeats. No instrument has type 2,
// so the search for it lands on a type 3 record and must end there without delivering it. Numbers
// 4 and 5 share type and due date and are expected in stored order. Number 51 has type 5 and
// appears in no list.
TEST(Notes, InstrumentWalkByTypeAndDueDate) {
  kittest::Company co(kInstruments);
  ASSERT_TRUE(Open(co, walked));
  using R = kit::DateRange;
  // In the upside-down closed case with exclusion, the lower part takes everything before 1/4,
  // numbers 1 to 5 of type 0. The upper part must then start at 1/4 with number 6; starting after
  // 1/3 would deliver 3, 4 and 5 twice.
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    std::int16_t exclude;
    R range;
    bool (*test)();
    std::vector<int> numbers;
  } cases[] = {
      {"closed range: both ends, one type after the other", "1/3/1995", "31/3/1995", 0, R::Closed, nullptr,
       {2, 3, 4, 5, 11, 31}},
      {"closed range excluded: the last day stays out", "1/3/1995", "31/3/1995", 1, R::Closed, nullptr,
       {1, 6, 30, 32}},
      {"half-open range: the last day is not in it", "1/3/1995", "31/3/1995", 0, R::HalfOpen, nullptr, {2, 3, 31}},
      {"half-open range excluded: from the last day on", "1/3/1995", "31/3/1995", 1, R::HalfOpen, nullptr,
       {1, 4, 5, 6, 11, 30, 32}},
      {"upside-down range: empty", "1/4/1995", "1/3/1995", 0, R::Closed, nullptr, {}},
      {"upside-down range excluded: everything once", "1/4/1995", "1/3/1995", 1, R::Closed, nullptr,
       {1, 2, 3, 4, 5, 6, 11, 30, 31, 32}},
      {"upside-down half-open range excluded: everything once", "1/4/1995", "1/3/1995", 1, R::HalfOpen, nullptr,
       {1, 2, 3, 4, 5, 6, 11, 30, 31, 32}},
      {"the module's test", "1/1/1900", "31/12/2050", 0, R::Closed, EvenOnly, {2, 4, 6, 32}},
  };
  // The cases share one open file, so each walk has to find its own start and cannot rely on where
  // the last one stopped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Named variables, since the walk keeps references to both dates; temporaries would be gone
    // before the first Next.
    date4 from = D(c.from), to = D(c.to);
    kit::InstrumentWalk walk(walked, from, to, c.exclude, c.range, c.test);
    // Numbers are copied out at once because the next step overwrites the record buffer.
    std::vector<int> got;
    while (walk.Next()) got.push_back(walked.rec.portfolioNo);
    EXPECT_EQ(got, c.numbers);
    EXPECT_EQ(walk.Next(), 0);  // an ended walk stays ended
    // The walk has run past the last type here, so the second pass shows that Restart also brings
    // the note type back to 0.
    walk.Restart();
    std::vector<int> again;
    while (walk.Next()) again.push_back(walked.rec.portfolioNo);
    EXPECT_EQ(again, c.numbers);  // a restart starts from the beginning
  }
  // The file is a global that outlives the test, so it is closed by hand while the company still
  // exists.
  RecClose(&walked.pb);
}

// The order of the cases matters, because all of them reuse the same two record buffers. The third
// case follows one that left slip 2 and account "200" behind, so a lookup that did not clear the
// buffers would still show them. In the fifth case slip 3 is found but points to account 7, which
// has no record: the slip stays and only the account is empty.
TEST(Notes, InstrumentAccountLookups) {
  kittest::Company co(R"({
    "CKRT": [{"id": 1, "code": "100", "name": "Ahmet", "specialCode1": "A1"},
             {"id": 2, "code": "200", "name": "Zeytin", "specialCode1": "B2"}],
    "CSBO": [{"id": 1, "slipType": 0, "accountId": 1}, {"id": 2, "slipType": 1, "accountId": 2},
             {"id": 3, "slipType": 0, "slipNo": 2, "accountId": 7}]})");
  kit::File<NoteSlip> slips("CSBO");
  kit::File<PartyAccount> accounts("CKRT");
  ASSERT_TRUE(Open(co, slips));
  ASSERT_TRUE(Open(co, accounts));
  // The in and out slips differ in each case, so picking the wrong one shows. With in 1 and out 2,
  // type 0 reads slip 1 and account "100", type 1 reads slip 2 and account "200".
  struct Case {
    const char* what;
    std::int16_t noteType;
    std::uint32_t in, out;
    std::uint32_t slip;  // expected slip id, 0 = none read
    const char* code;    // expected account code
  } cases[] = {
      {"a customer cheque by the slip that brought it in", 0, 1, 2, 1, "100"},
      {"an own cheque by the slip that gave it out", 1, 1, 2, 2, "200"},
      {"no slip: nothing of the last slip and account is left", 0, 0, 2, 0, ""},
      {"a customer note", 2, 2, 1, 2, "200"},
      {"a slip whose account is not there", 0, 3, 0, 3, ""},
      {"an own note", 3, 2, 1, 1, "100"},
      {"a slip that is not there", 1, 0, 9, 0, ""},
  };
  // One range is left without bounds and the other covers codes 100 to 150, so the account test is
  // seen with and without limits.
  kit::CardRange open;
  kit::CardRange bounded;
  lstrcpy(bounded.codeFrom, "100");
  lstrcpy(bounded.codeTo, "150");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoteInstrument n{};
    n.noteType = c.noteType;
    n.inSlipId = c.in;
    n.outSlipId = c.out;
    kit::ReadInstrumentAccount(n, slips, accounts);
    // No slip in the data has id 0, so reading 0 here means that the buffer was cleared.
    EXPECT_EQ(std::uint32_t(slips.rec.id), c.slip);
    EXPECT_STREQ(accounts.rec.code, c.code);
    // An empty account passes open ranges and fails a closed one.
    EXPECT_EQ(kit::MatchAccount(open, accounts.rec), 1);
    // Only "100" lies within 100 to 150: "200" is above it, and the empty code of a missing
    // account sorts below it.
    EXPECT_EQ(kit::MatchAccount(bounded, accounts.rec), std::string(c.code) == "100" ? 1 : 0);
  }
  RecClose(&slips.pb);
  RecClose(&accounts.pb);
}
