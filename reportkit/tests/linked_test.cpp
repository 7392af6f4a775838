// The records that hang on one id, over real data files.
#include <gtest/gtest.h>

#include <vector>

#include "kittest/kittest.h"
#include "reportkit/lookups.h"
#include "suite/datafilename.h"

namespace {

// Instruments 1 to 6 hang on the slips that brought them in (CSHA key 1);
// slips 1 to 4 hang on their accounts by date (CSBO key 3).
const char kFixture[] = R"({
  "CSHA": [
    {"id": 1, "inSlipId": 2}, {"id": 2, "inSlipId": 1}, {"id": 3, "inSlipId": 2},
    {"id": 4}, {"id": 5, "inSlipId": 5}, {"id": 6, "inSlipId": 2}
  ],
  "CSBO": [
    {"id": 1, "slipNo": 1, "accountId": 7, "date": "9/3/1995"},
    {"id": 2, "slipNo": 2, "accountId": 8, "date": "1/3/1995"},
    {"id": 3, "slipNo": 3, "accountId": 7, "date": "2/3/1995"},
    {"id": 4, "slipNo": 4, "accountId": 7, "date": "5/3/1995"}
  ]
})";

// Opens one data file of the test company for the life of the object, so that ForEachLinked can
// walk it. Declare it after the company: locals are destroyed in reverse order, so the file closes
// before the company goes.
template <class Record>
struct Opened : kit::File<Record> {
  Opened(const kittest::Company& co, const char* prefix) : kit::File<Record>(prefix) {
    char path[256];
    // EXPECT, not ASSERT: a fatal gtest assertion returns from its function, which a constructor
    // does not allow.
    EXPECT_TRUE(datafiles::DataFileName(co.dir().c_str(), prefix, co.suffix().c_str(), path, sizeof path));
    EXPECT_EQ(RecOpen(path, nullptr, RECKEEP_MODE_READONLY, &this->pb), 0);
  }
  ~Opened() { RecClose(&this->pb); }
};

// Collects ids in the order of the callbacks, so a comparison with the result checks the order as
// well as the set.
template <class Record>
std::vector<std::int32_t> Visited(kit::File<Record>& f, std::int16_t key, std::uint32_t id) {
  std::vector<std::int32_t> ids;
  kit::ForEachLinked(f, key, id, [&](const Record& r) { ids.push_back(r.id); });
  return ids;
}

}  // namespace

TEST(ForEachLinked, VisitsTheRecordsOfOneIdInKeyOrder) {
  kittest::Company co(kFixture);
  Opened<NoteInstrument> csha(co, "CSHA");
  Opened<NoteSlip> csbo(co, "CSBO");
  struct Case {
    const char* what;
    bool slips;
    std::uint32_t id;
    // In the order of the key, not of the ids: account 7 gives 3, 4, 1 because its dates are 2/3,
    // 5/3 and 9/3.
    std::vector<std::int32_t> ids;
  } cases[] = {
      {"several instruments on one slip", false, 2, {1, 3, 6}},
      {"the first id of the key", false, 1, {2}},
      {"the last id of the key", false, 5, {5}},
      {"an id between two others", false, 3, {}},
      {"an id above every other", false, 9, {}},
      {"id 0: a zero link is not in the key", false, 0, {}},
      {"a key led by the id, then by date", true, 7, {3, 4, 1}},
      {"another account's slips", true, 8, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.slips ? Visited(csbo, 3, c.id) : Visited(csha, 1, c.id), c.ids);
  }
}

TEST(ForEachLinked, AFileThatIsNotOpenVisitsNothing) {
  // Never opened. Key 1 with id 2 gives three records on the open file above, so an empty answer
  // comes from the closed file alone.
  kit::File<NoteInstrument> closed("CSHA");
  EXPECT_TRUE(Visited(closed, 1, 2).empty());
}
