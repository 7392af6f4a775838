// Damaged files: every truncated prefix, flipped header bytes, cycles and
// random damage give a status, never a crash, a wild read or an endless walk.
#include <random>

#include "testutil.h"

using namespace rktest;

namespace {

// Builds one small valid data file, then overwrites bytes in copies of it and runs the read calls
// and the checker over each copy. The fixture keeps the good bytes and the record positions in
// memory, so every case starts from the same undamaged image. Most cases go through Exercise,
// which opens the copy, walks, probes and reads by position, and fails the test when a walk passes
// a step limit. Others patch known offsets in page headers or records and expect a particular
// status.
constexpr std::uint16_t kLen = 40;

// A small file with splits in every key: id (key 0), u16 with duplicates
// (key 1, null), a text (key 2, unique, TURKUPPE).
std::vector<std::uint8_t> SmallFile(const TempDir& dir, std::vector<RecordPosition>* positions) {
  // Values run 0 to 10, so each repeats six or seven times (i = 1 gives 7, i = 2 gives 14 % 11 =
  // 3). Texts never repeat, as the unique key needs: 37 and 101 share no factor and i stays below
  // 101, so i = 3 gives 111 % 101, "K010".
  std::string path = dir.File("SMALL.DAT");
  RecFileDef def = Def(512, kLen,
                       {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                        KeyOf(RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_NULL, {Seg(4, 2, RECKEEP_SEG_UNSIGNED)}),
                        KeyOf(0, {Seg(6, 20, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)})});
  EXPECT_EQ(RecCreate(path.c_str(), &def), 0);
  {
    // The inner block ends the writing handle's life before the file is opened again and its bytes
    // are read.
    Open f(path, RECKEEP_MODE_NORMAL);
    for (int i = 0; i < 70; ++i) {
      std::uint8_t rec[kLen] = {};
      std::uint16_t v = std::uint16_t((i * 7) % 11);
      std::memcpy(rec + 4, &v, 2);
      std::snprintf(reinterpret_cast<char*>(rec + 6), 20, "K%03d", (i * 37) % 101);
      EXPECT_EQ(RecInsert(f.pb(), rec, kLen), 0);
    }
  }
  Open r(path, RECKEEP_MODE_READONLY);
  std::uint8_t rec[kLen], key[32];
  // Positions are gathered in key 0 order. Later tests use them both for direct reads and as byte
  // offsets into the file.
  for (std::int16_t rc = RecGetFirst(r.pb(), rec, kLen, key, 0); rc == 0; rc = RecGetNext(r.pb(), rec, kLen, key, 0)) {
    RecordPosition p;
    RecGetPosition(r.pb(), &p);
    positions->push_back(p);
  }
  return ReadBytes(path);
}

// Reads everything that can be read; returns the first non-zero status met
// by a walk, and fails the test if a walk does not end.
std::int16_t Exercise(const std::string& path, const std::vector<RecordPosition>& positions) {
  PositionBlock pb;
  std::int16_t rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb);
  if (rc != 0) return rc;
  // Larger than the 40-byte record, since a damaged header may claim another record length.
  std::uint8_t rec[512], key[128];
  // Holds the first bad status of the three forward walks, not the gravest. Backward walks, probes
  // and direct reads never change it.
  std::int16_t worst = 0;
  // Far above the 70 entries of a key, so only a walk that circles can reach it.
  const int limit = 100000;
  for (std::int16_t k = 0; k < 3; ++k) {
    int steps = 0;
    for (rc = RecGetFirst(&pb, rec, sizeof rec, key, k); rc == 0 && steps < limit; ++steps)
      rc = RecGetNext(&pb, rec, sizeof rec, key, k);
    EXPECT_LT(steps, limit) << "forward walk of key " << k << " does not end";
    if (rc != RECKEEP_END_OF_FILE && !worst) worst = rc;
    // No new positioning here: the walk back starts from wherever the forward walk stopped, which
    // after a normal end is just past the last entry.
    for (steps = 0, rc = RecGetPrevious(&pb, rec, sizeof rec, key, k); rc == 0 && steps < limit; ++steps)
      rc = RecGetPrevious(&pb, rec, sizeof rec, key, k);
    EXPECT_LT(steps, limit) << "backward walk of key " << k << " does not end";
    // For key 1 the first seven probes are the values 0, 3, 6 up to 18, some stored and some not;
    // from probe 7 the second byte makes them huge (21 + 75 * 256 = 19221). The statuses are
    // ignored, because the calls only have to return.
    for (int probe = 0; probe < 12; ++probe) {
      std::memset(key, 0, sizeof key);
      key[0] = std::uint8_t(probe * 3);
      key[1] = std::uint8_t(probe > 6 ? 'K' : 0);
      RecGetEqual(&pb, rec, sizeof rec, key, k);
      RecGetGreater(&pb, rec, sizeof rec, key, k);
      RecGetGreaterOrEqual(&pb, rec, sizeof rec, key, k);
      RecGetNext(&pb, rec, sizeof rec, key, k);
      RecGetPrevious(&pb, rec, sizeof rec, key, k);
    }
  }
  for (std::size_t i = 0; i < positions.size(); i += 5) {
    if (RecGetDirect(&pb, positions[i], rec, sizeof rec, key, std::int16_t(i % 3)) == 0) {
      // Steps along key 0 whatever key the direct read used: i = 5 reads by key 2, i = 10 by key
      // 1, and both then step by key 0.
      RecGetNext(&pb, rec, sizeof rec, key, 0);
      RecGetPrevious(&pb, rec, sizeof rec, key, 0);
      RecordPosition p;
      RecGetPosition(&pb, &p);
    }
  }
  RecClose(&pb);
  RecCheck(path.c_str(), nullptr, nullptr, nullptr);
  return worst;
}

// GoogleTest makes a new fixture for each test, so each gets its own file. Tests must change a
// copy of original_, never original_ itself, as later cases in the same test start from it.
class Corrupt : public ::testing::Test {
 protected:
  void SetUp() override { original_ = SmallFile(dir_, &positions_); }
  // BAD.DAT is rewritten in full on every call, so damage from one case does not carry over to the
  // next.
  std::int16_t Try(const std::vector<std::uint8_t>& bytes) {
    std::string path = dir_.File("BAD.DAT");
    WriteBytes(path, bytes);
    return Exercise(path, positions_);
  }
  std::uint32_t Pages() const { return std::uint32_t(original_.size() / 512); }
  TempDir dir_;
  std::vector<std::uint8_t> original_;
  std::vector<RecordPosition> positions_;
};

}  // namespace

// The baseline for the other tests: without damage the walks report nothing, so a status seen
// elsewhere comes from the changed bytes. More than 12 pages shows that the keys did split.
TEST_F(Corrupt, TheIntactFileReadsCleanly) {
  ASSERT_GT(Pages(), 12u);
  EXPECT_EQ(Try(original_), 0);
  EXPECT_EQ(positions_.size(), 70u);
}

TEST_F(Corrupt, EveryTruncatedPrefixFailsToOpen) {
  std::string path = dir_.File("CUT.DAT");
  PositionBlock pb;
  // Runs from the empty file to one byte short of the whole. The assertions stop at the first bad
  // length instead of printing thousands of failures.
  for (std::size_t n = 0; n < original_.size(); ++n) {
    WriteBytes(path, std::vector<std::uint8_t>(original_.begin(), original_.begin() + std::ptrdiff_t(n)));
    std::int16_t rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb);
    ASSERT_TRUE(rc == RECKEEP_NOT_A_DATA_FILE || rc == RECKEEP_CORRUPT) << "prefix of " << n << " bytes: " << rc;
    ASSERT_NE(RecCheck(path.c_str(), nullptr, nullptr, nullptr), 0);
  }
}

TEST_F(Corrupt, FlippedHeaderBytesGiveAStatus) {
  int failures = 0;
  for (std::uint32_t page = 0; page < Pages(); ++page) {
    // Page 0 has 96 fixed bytes and then 64 for each of the three keys, 288 in all; on the other
    // pages only the 16-byte header is flipped.
    std::uint32_t span = page == 0 ? 96 + 3 * 64 : 16;
    for (std::uint32_t off = 0; off < span; ++off)
      for (std::uint8_t x : {0x01, 0x80, 0xFF}) {
        // A fresh copy for each flip, so exactly one byte differs. The masks change the lowest
        // bit, the highest bit or all bits: 0x03 becomes 0x02, 0x83 or 0xFC.
        auto bytes = original_;
        bytes[page * 512 + off] ^= x;
        SCOPED_TRACE(testing::Message() << "page " << page << " byte " << off << " ^ " << int(x));
        if (Try(bytes) != 0) ++failures;
        if (HasFatalFailure()) return;
      }
  }
  // Not every flip has to be noticed, so only some failures are required; the main demand is that
  // each Try returns.
  EXPECT_GT(failures, 0);
}

TEST_F(Corrupt, ACycleInTheLeafChainEndsTheWalk) {
  // Leaves of key 2 in chain order.
  std::vector<std::uint32_t> leaves;
  for (std::uint32_t p = 1; p < Pages(); ++p) {
    const std::uint8_t* h = &original_[p * 512];
    // Byte 0 is the page type (3 for a leaf), byte 2 the key number and bytes 8 to 11 the left
    // link. A zero left link marks the first leaf, so exactly one page may match.
    if (h[0] == 3 && h[2] == 2 && (h[8] | h[9] | h[10] | h[11]) == 0) leaves.push_back(p);
  }
  ASSERT_EQ(leaves.size(), 1u);
  while (true) {
    const std::uint8_t* h = &original_[leaves.back() * 512];
    // The right link, low byte first. The last byte is widened before the shift because a value of
    // 128 or more would not fit a signed int.
    std::uint32_t next = h[12] | (h[13] << 8) | (h[14] << 16) | (std::uint32_t(h[15]) << 24);
    if (!next) break;
    leaves.push_back(next);
    ASSERT_LT(leaves.size(), 100u);
  }
  // With three leaves, leaves[1] is neither the first nor the last, so the rows damage different
  // places in the chain.
  ASSERT_GE(leaves.size(), 3u);
  struct Row {
    const char* what;
    std::uint32_t page, offset, value;
  } rows[] = {
      {"last leaf links back to the first", leaves.back(), 12, leaves.front()},
      {"a leaf links to itself", leaves[1], 12, leaves[1]},
      {"first leaf's left link names the last", leaves.front(), 8, leaves.back()},
      {"a link to the control page", leaves[1], 12, 0x200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto bytes = original_;
    std::uint8_t* p = &bytes[row.page * 512 + row.offset];
    p[0] = std::uint8_t(row.value);
    p[1] = std::uint8_t(row.value >> 8);
    p[2] = std::uint8_t(row.value >> 16);
    p[3] = std::uint8_t(row.value >> 24);
    std::string path = dir_.File("CYCLE.DAT");
    WriteBytes(path, bytes);
    // The status is not compared: a wrong left link need not show in a result taken from forward
    // walks. Exercise itself fails the test if a walk goes on forever.
    Exercise(path, positions_);
    int problems = 0;
    // A lambda without captures can become a plain function pointer, so the counter travels
    // through the context argument.
    RecCheck(path.c_str(), nullptr, [](void* c, const char*) { ++*static_cast<int*>(c); }, &problems);
    EXPECT_GT(problems, 0);
  }
}

// A record whose key bytes no longer agree with its entry: the walk that
// steps on by coming back to each record through its position (RecGetDirect,
// then RecGetNext) would meet the same records again and again. The record
// reads as corrupt in that key; every other record still reads.
TEST_F(Corrupt, ARecordThatDisagreesWithItsEntryIsCorruptOnADirectRead) {
  // The bytes are written over the record in the file while the index entry stays as it was. The
  // closing 0 ends the shorter text, so digits left behind it do not count. Stored values stop at
  // 10, so 200 matches no entry.
  struct Row {
    const char* what;
    std::int16_t key;
    std::uint32_t offset;  // in the record
    std::vector<std::uint8_t> bytes;
  } rows[] = {
      {"a text that sorts before every entry", 2, 6, {'A', '0', 0}},
      {"a text that sorts after every entry", 2, 6, {'Z', '9', 0}},
      {"another duplicate value", 1, 4, {200, 0}},
      {"another id", 0, 0, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const RecordPosition damaged = positions_[35];
    auto bytes = original_;
    std::copy(row.bytes.begin(), row.bytes.end(), bytes.begin() + std::ptrdiff_t(damaged + row.offset));
    std::string path = dir_.File("DISAGREE.DAT");
    WriteBytes(path, bytes);
    Open f(path, RECKEEP_MODE_READONLY);
    std::uint8_t rec[kLen], key[32];
    for (RecordPosition p : positions_)
      EXPECT_EQ(RecGetDirect(f.pb(), p, rec, kLen, key, row.key), p == damaged ? RECKEEP_CORRUPT : 0) << p;
    // First, then: come back to the record by its position and step on.
    int steps = 0;
    std::int16_t rc = RecGetFirst(f.pb(), rec, kLen, key, row.key);
    // Stepping on from the changed bytes would go wrong: "A0" sorts before every entry, so the
    // next one would be the first again. The direct read has to stop the walk, well within 1000
    // steps for 70 records.
    while (rc == 0 && steps++ < 1000) {
      RecordPosition p = 0;
      ASSERT_EQ(RecGetPosition(f.pb(), &p), 0);
      rc = RecGetDirect(f.pb(), p, rec, kLen, key, row.key);
      if (rc == 0) rc = RecGetNext(f.pb(), rec, kLen, key, row.key);
    }
    EXPECT_LT(steps, 1000) << "the walk does not end";
    EXPECT_EQ(rc, RECKEEP_CORRUPT);
  }
}

TEST_F(Corrupt, AnInteriorPageThatPointsUpIsCorrupt) {
  // The root of key 2 is interior; make its leftmost child the root itself.
  std::uint32_t root = original_[96 + 2 * 64] | (original_[96 + 2 * 64 + 1] << 8);
  ASSERT_EQ(original_[root * 512], 4);  // interior
  auto bytes = original_;
  // On an interior page offset 8 holds the leftmost child, where a leaf has its left link. A
  // descent to the first entry would now come back to the root each time.
  bytes[root * 512 + 8] = std::uint8_t(root);
  bytes[root * 512 + 9] = std::uint8_t(root >> 8);
  std::string path = dir_.File("UP.DAT");
  WriteBytes(path, bytes);
  PositionBlock pb;
  // Opening must still succeed, since the damage lies in a tree page that is met only on the way
  // down.
  ASSERT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), 0);
  std::uint8_t rec[kLen], key[32];
  EXPECT_EQ(RecGetFirst(&pb, rec, kLen, key, 2), RECKEEP_CORRUPT);
  // The failed read left no current entry, so there is nothing to step from.
  EXPECT_EQ(RecGetNext(&pb, rec, kLen, key, 2), RECKEEP_NO_POSITION);
  RecClose(&pb);
  EXPECT_EQ(RecCheck(path.c_str(), nullptr, nullptr, nullptr), RECKEEP_CORRUPT);
}

TEST_F(Corrupt, RandomDamageGivesAStatus) {
  // The fixed seed gives the same damage on every run, so the case number in the trace is enough
  // to repeat a failure.
  std::mt19937 rng(99);
  for (int i = 0; i < 1500; ++i) {
    auto bytes = original_;
    int changes = 1 + int(rng() % 4);
    for (int c = 0; c < changes; ++c) bytes[rng() % bytes.size()] = std::uint8_t(rng());
    SCOPED_TRACE(i);
    // The status is dropped, because a changed byte may get its old value back or fall where no
    // read looks.
    Try(bytes);
    if (HasFatalFailure()) return;
  }
}

TEST_F(Corrupt, DamagedCountsInTheControlPageAreReportedNotTrusted) {
  // Key 1's block starts at 160 and its entry count lies 4 bytes in, at 164. Each count becomes
  // 0xFFFFFFFF; the checker must report it, and the walks must still end.
  struct Row {
    const char* what;
    std::uint32_t offset;
  } rows[] = {
      {"entry count of key 1", 96 + 64 + 4},
      {"record count", 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto bytes = original_;
    for (int i = 0; i < 4; ++i) bytes[row.offset + i] = 0xFF;
    std::string path = dir_.File("COUNT.DAT");
    WriteBytes(path, bytes);
    std::vector<std::string> problems;
    std::int16_t rc = RecCheck(path.c_str(), nullptr,
                               [](void* c, const char* p) { static_cast<std::vector<std::string>*>(c)->push_back(p); },
                               &problems);
    EXPECT_TRUE(rc == RECKEEP_CORRUPT) << rc;
    Exercise(path, positions_);
  }
}
