// The B+-tree against a std::multimap model: small pages force splits at
// every level; walks in both directions and random positioning must agree
// with the model after every phase of inserts.
#include <algorithm>
#include <map>
#include <random>

#include "testutil.h"

using namespace rktest;

namespace {

// Record: id (autoincrement, key 0), a u16 with many duplicates at +4 (key
// 1), a 24-byte text at +6 (key 2, unique), a tag at +30.
constexpr std::uint16_t kLen = 34;

// What the file should hold. Pairing the value with the insertion number makes the map keep
// duplicates in the order they were inserted, which is the order the tree must return them in.
struct Model {
  std::multimap<std::pair<std::uint16_t, std::uint32_t>, std::uint32_t> byValue;  // (value, insertion) -> tag
  std::map<std::string, std::uint32_t> byText;
};

enum class Order { Random, Ascending, Descending };

// One run of the test: page size, the order in which texts arrive, the number of records, and how
// many values they share (0 to valueRange - 1).
struct Config {
  const char* name;
  std::uint16_t pageSize;
  Order order;
  int records;
  int valueRange;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const Config& c, std::ostream* os) { *os << c.name; }

class ModelTest : public ::testing::TestWithParam<Config> {};

// Zero padding makes text order equal number order: 42 gives "T00000042", which sorts before
// "T00000100".
std::string TextFor(std::uint32_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "T%08u", n);
  return buf;
}

// The id stays zero for the autoincrement key to fill. The text is copied without its terminator,
// which the memset has already supplied.
void Fill(std::uint8_t* rec, std::uint16_t value, const std::string& text, std::uint32_t tag) {
  std::memset(rec, 0, kLen);
  std::memcpy(rec + 4, &value, 2);
  std::memcpy(rec + 6, text.c_str(), text.size());
  std::memcpy(rec + 30, &tag, 4);
}

// Copied out because offset 30 is not aligned for a 32-bit read.
std::uint32_t TagOf(const std::uint8_t* rec) {
  std::uint32_t t;
  std::memcpy(&t, rec + 30, 4);
  return t;
}

void CompareWalks(PositionBlock* pb, const Model& m) {
  std::vector<std::uint32_t> want, got;
  for (const auto& [k, tag] : m.byValue) want.push_back(tag);
  std::uint8_t rec[kLen], key[32];
  for (std::int16_t rc = RecGetFirst(pb, rec, kLen, key, 1); rc == 0; rc = RecGetNext(pb, rec, kLen, key, 1))
    got.push_back(TagOf(rec));
  ASSERT_EQ(got, want) << "forward by value";
  got.clear();
  // Runs to the end first, so that the first step back must return the last entry. The expected
  // list is then reversed rather than built again.
  std::int16_t rc = RecGetFirst(pb, rec, kLen, key, 1);
  while (rc == 0) rc = RecGetNext(pb, rec, kLen, key, 1);
  for (rc = RecGetPrevious(pb, rec, kLen, key, 1); rc == 0; rc = RecGetPrevious(pb, rec, kLen, key, 1))
    got.push_back(TagOf(rec));
  std::reverse(want.begin(), want.end());
  ASSERT_EQ(got, want) << "backward by value";
  want.clear();
  got.clear();
  for (const auto& [t, tag] : m.byText) want.push_back(tag);
  for (rc = RecGetFirst(pb, rec, kLen, key, 2); rc == 0; rc = RecGetNext(pb, rec, kLen, key, 2))
    got.push_back(TagOf(rec));
  ASSERT_EQ(got, want) << "forward by text";
}

void CompareRandomAccess(PositionBlock* pb, const Model& m, std::mt19937& rng, int valueRange) {
  std::uint8_t rec[kLen];
  for (int i = 0; i < 300; ++i) {
    // Two values past the stored range can come up: with a range of 300, 300 and 301 are in no
    // record and must give "not found" or the end.
    std::uint16_t v = std::uint16_t(rng() % (valueRange + 2));
    // Insertion numbers are all below UINT32_MAX, so lo and hi enclose exactly the entries with
    // value v; lo == hi means there are none.
    auto lo = m.byValue.lower_bound({v, 0});
    auto hi = m.byValue.upper_bound({v, UINT32_MAX});
    std::uint16_t key = v;
    std::int16_t rc = RecGetEqual(pb, rec, kLen, &key, 1);
    if (lo == hi) {
      ASSERT_EQ(rc, RECKEEP_NOT_FOUND) << v;
    } else {
      ASSERT_EQ(rc, 0) << v;
      ASSERT_EQ(TagOf(rec), lo->second) << "first of the duplicates of " << v;
    }
    // Set again before each call, as the buffer is handed to the reads as writable and may no
    // longer hold v.
    key = v;
    rc = RecGetGreater(pb, rec, kLen, &key, 1);
    if (hi == m.byValue.end()) {
      ASSERT_EQ(rc, RECKEEP_END_OF_FILE);
    } else {
      ASSERT_EQ(rc, 0);
      ASSERT_EQ(TagOf(rec), hi->second);
      // And one step back lands on the last equal (or lower) entry.
      auto before = std::prev(hi);
      rc = RecGetPrevious(pb, rec, kLen, &key, 1);
      if (hi == m.byValue.begin()) {
        ASSERT_EQ(rc, RECKEEP_END_OF_FILE);
      } else {
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(TagOf(rec), before->second);
      }
    }
    key = v;
    rc = RecGetGreaterOrEqual(pb, rec, kLen, &key, 1);
    if (lo == m.byValue.end()) {
      ASSERT_EQ(rc, RECKEEP_END_OF_FILE);
    } else {
      ASSERT_EQ(rc, 0);
      ASSERT_EQ(TagOf(rec), lo->second);
      // GetPosition, a jump elsewhere, GetDirect and two steps resume there.
      RecordPosition pos;
      ASSERT_EQ(RecGetPosition(pb, &pos), 0);
      std::uint8_t k2[32];
      ASSERT_EQ(RecGetFirst(pb, rec, kLen, k2, 2), 0);
      // The position names one record, not just its value, so the steps must go on to the next
      // duplicate. After the first of several 5s comes the second 5, not the first 6.
      ASSERT_EQ(RecGetDirect(pb, pos, rec, kLen, k2, 1), 0);
      auto it = lo;
      for (int step = 0; step < 2; ++step) {
        ++it;
        rc = RecGetNext(pb, rec, kLen, k2, 1);
        if (it == m.byValue.end()) {
          ASSERT_EQ(rc, RECKEEP_END_OF_FILE);
          break;
        }
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(TagOf(rec), it->second);
      }
    }
  }
}

// Seeks one after another from where the last left the block: each value
// of the range upwards (the next lies in the same leaf, the next leaf or
// past the last), then downwards (behind the leaf), then with the block's
// leaf hint damaged. Every answer is the model's.
void CompareNearbySeeks(PositionBlock* pb, const Model& m, int valueRange) {
  std::uint8_t rec[kLen];
  // Tests both seeks for one value: at or above v against lower_bound, then above v against
  // upper_bound. A failed assertion leaves only this lambda, and the loops go on with the next
  // value.
  auto check = [&](int v, const char* how) {
    SCOPED_TRACE(testing::Message() << how << " " << v);
    std::uint16_t key = std::uint16_t(v);
    auto lo = m.byValue.lower_bound({key, 0});
    std::int16_t rc = RecGetGreaterOrEqual(pb, rec, kLen, &key, 1);
    if (lo == m.byValue.end()) {
      ASSERT_EQ(rc, RECKEEP_END_OF_FILE);
    } else {
      ASSERT_EQ(rc, 0);
      ASSERT_EQ(TagOf(rec), lo->second);
    }
    key = std::uint16_t(v);
    auto hi = m.byValue.upper_bound({key, UINT32_MAX});
    rc = RecGetGreater(pb, rec, kLen, &key, 1);
    if (hi == m.byValue.end()) {
      ASSERT_EQ(rc, RECKEEP_END_OF_FILE);
    } else {
      ASSERT_EQ(rc, 0);
      ASSERT_EQ(TagOf(rec), hi->second);
    }
  };
  for (int v = 0; v <= valueRange + 1; ++v) check(v, "up");
  for (int v = valueRange + 1; v >= 0; --v) check(v, "down");
  // A successful seek comes first so that the block holds a leaf. Bytes 16 to 19 are then
  // replaced, for example leaf 1 by 2481, and the seek 3 values on must still give the model's
  // answer: a wrong hint may cost time but never change a result.
  for (int v = 0; v <= valueRange + 1; v += 7) {
    std::uint16_t key = std::uint16_t(v);
    if (RecGetGreaterOrEqual(pb, rec, kLen, &key, 1) == 0) {
      std::uint32_t leaf;
      std::memcpy(&leaf, pb->bytes + 16, 4);
      leaf = leaf * 2654435761u % 4096;  // another page, or none
      std::memcpy(pb->bytes + 16, &leaf, 4);
    }
    check(v + 3, "damaged hint");
  }
}

TEST_P(ModelTest, TreeAgreesWithTheModel) {
  const Config& c = GetParam();
  TempDir dir;
  std::string path = dir.File("M.DAT");
  RecFileDef def = Def(c.pageSize, kLen,
                       {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                        KeyOf(RECKEEP_KEY_DUPLICATES, {Seg(4, 2, RECKEEP_SEG_UNSIGNED)}),
                        KeyOf(0, {Seg(6, 24, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)})});
  ASSERT_EQ(RecCreate(path.c_str(), &def), 0);
  std::mt19937 rng(1234);
  Model m;
  // The numbers become the texts, so their order decides where inserts land in key 2: all at its
  // end, all at its start, or scattered. Key 0 grows upwards in every run.
  std::vector<std::uint32_t> numbers(c.records);
  for (int i = 0; i < c.records; ++i) numbers[i] = std::uint32_t(i);
  if (c.order == Order::Random) std::shuffle(numbers.begin(), numbers.end(), rng);
  if (c.order == Order::Descending) std::reverse(numbers.begin(), numbers.end());
  {
    Open f(path, RECKEEP_MODE_NORMAL);
    ASSERT_EQ(f.status(), 0);
    const int phases = 4;
    for (int phase = 0; phase < phases; ++phase) {
      // Integer bounds split the records without gap or overlap: 6000 give 0 to 1499, 1500 to 2999
      // and so on. Inserts of later phases follow seeks and walks on the same open block.
      for (int i = phase * c.records / phases; i < (phase + 1) * c.records / phases; ++i) {
        std::uint32_t n = numbers[i];
        // In the ordered runs the value grows with n: 5000 records over 1000 values put n = 0 to 4
        // at value 0 and n = 4999 at 999.
        std::uint16_t v = c.order == Order::Random ? std::uint16_t(rng() % c.valueRange)
                                                   : std::uint16_t(n * c.valueRange / c.records);
        std::uint8_t rec[kLen];
        Fill(rec, v, TextFor(n), std::uint32_t(i));
        ASSERT_EQ(RecInsert(f.pb(), rec, kLen), 0);
        m.byValue.insert({{v, std::uint32_t(i)}, std::uint32_t(i)});
        m.byText[TextFor(n)] = std::uint32_t(i);
        // Only the text clashes, while keys 0 and 1 would accept the record. An entry left in
        // either by the refused insert would show in the walks, as tag 999999, or in the final
        // counts.
        if (i % 97 == 0) {  // a repeated text is refused and changes nothing
          Fill(rec, v, TextFor(n), 999999);
          ASSERT_EQ(RecInsert(f.pb(), rec, kLen), RECKEEP_DUPLICATE);
        }
      }
      SCOPED_TRACE(testing::Message() << c.name << " phase " << phase);
      CompareWalks(f.pb(), m);
      CompareRandomAccess(f.pb(), m, rng, c.valueRange);
      CompareNearbySeeks(f.pb(), m, c.valueRange);
    }
  }
  std::vector<std::string> problems;
  EXPECT_EQ(RecCheck(path.c_str(), nullptr,
                     [](void* ctx, const char* p) { static_cast<std::vector<std::string>*>(ctx)->push_back(p); },
                     &problems),
            0);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Runs the comparisons again from the stored file through a new block, so nothing held by the
  // writing handle can help.
  Open r(path, RECKEEP_MODE_READONLY);
  ASSERT_EQ(r.status(), 0);
  CompareWalks(r.pb(), m);
  CompareNearbySeeks(r.pb(), m, c.valueRange);
  RecFileStat st{};
  RecGetStat(r.pb(), &st);
  EXPECT_EQ(st.recordCount, std::uint32_t(c.records));
  // Key 1 has no null flag here, so every record has an entry in it, and the refused repeats must
  // not be counted.
  EXPECT_EQ(st.entryCount[1], std::uint32_t(c.records));
}

// The run with few values puts about 1000 duplicates on each value. At 6 bytes an entry (2 of key,
// 4 of position) they cannot fit one 512-byte page, so equal keys cross many leaves and splits.
INSTANTIATE_TEST_SUITE_P(
    Configs, ModelTest,
    ::testing::Values(Config{"random 512", 512, Order::Random, 6000, 300},
                      Config{"random 512 few values", 512, Order::Random, 3000, 3},
                      Config{"ascending 512", 512, Order::Ascending, 5000, 1000},
                      Config{"descending 512", 512, Order::Descending, 5000, 1000},
                      Config{"random 1024", 1024, Order::Random, 8000, 5000}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "random 512"
      // becomes "random_512".
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

}  // namespace
