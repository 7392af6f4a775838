// Damaged files: every truncated prefix, flipped header bytes, cycles and
// random damage give a status, never a crash, a wild read or an endless walk.
#include <algorithm>
#include <functional>
#include <random>

#include "testutil.h"

using namespace rktest;

namespace {

// Key bytes end at offset 25: id in 0 to 3, number in 4 and 5, text in 6 to 25. The other 14 bytes
// stay zero and belong to no key.
constexpr std::uint16_t kLen = 40;

// A small file with splits in every key: id (key 0), u16 with duplicates
// (key 1, null), a text (key 2, unique, TURKUPPE).
std::vector<std::uint8_t> SmallFile(const TempDir& dir, std::vector<RecordPosition>* positions) {
  // Insertion and reading back use separate opens, so the bytes and positions handed to the tests
  // come from a file whose writer has closed.
  std::string path = dir.File("SMALL.DAT");
  RecFileDef def = Def(512, kLen,
                       {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                        KeyOf(RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_NULL, {Seg(4, 2, RECKEEP_SEG_UNSIGNED)}),
                        KeyOf(0, {Seg(6, 20, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)})});
  EXPECT_EQ(RecCreate(path.c_str(), &def), 0);
  {
    Open f(path, RECKEEP_MODE_NORMAL);
    for (int i = 0; i < 70; ++i) {
      std::uint8_t rec[kLen] = {};
      // Seven and 11 share no factor, so the values 0 to 10 recur every 11 records. The zeros (i =
      // 0, 11, ..., 66) are seven records that the null key leaves out, so key 1 holds 63 entries
      // and not 70.
      std::uint16_t v = std::uint16_t((i * 7) % 11);
      std::memcpy(rec + 4, &v, 2);
      // 101 is prime, so i below 70 never repeats a text and the unique key takes them all. The
      // order is scattered: K000, K037, K074, K010.
      std::snprintf(reinterpret_cast<char*>(rec + 6), 20, "K%03d", (i * 37) % 101);
      EXPECT_EQ(RecInsert(f.pb(), rec, kLen), 0);
    }
  }
  Open r(path, RECKEEP_MODE_READONLY);
  std::uint8_t rec[kLen], key[32];
  // Key 0 follows the ids, so positions[i] is the record inserted in round i. Later tests rely on
  // this to know what a position holds.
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
  // The return value comes from the open or from the forward walks alone. Backward walks, seeks
  // and direct reads have to come back, but their statuses are not judged, since the damage
  // decides what they may find.
  PositionBlock pb;
  std::int16_t rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb);
  if (rc != 0) return rc;
  // The record buffer's size goes with every call, but the key buffer's never does, so its 128
  // bytes must be enough for the longest key an opened file can declare.
  std::uint8_t rec[512], key[128];
  std::int16_t worst = 0;
  // Far above the 70 entries a sound key holds: a walk that gets here is going round.
  const int limit = 100000;
  for (std::int16_t k = 0; k < 3; ++k) {
    int steps = 0;
    for (rc = RecGetFirst(&pb, rec, sizeof rec, key, k); rc == 0 && steps < limit; ++steps)
      rc = RecGetNext(&pb, rec, sizeof rec, key, k);
    EXPECT_LT(steps, limit) << "forward walk of key " << k << " does not end";
    // The normal end of a walk is not damage. The first other status is kept and later keys do not
    // overwrite it.
    if (rc != RECKEEP_END_OF_FILE && !worst) worst = rc;
    // A forward walk that ran out leaves the cursor past the last entry, so the first
    // RecGetPrevious comes back to that entry.
    for (steps = 0, rc = RecGetPrevious(&pb, rec, sizeof rec, key, k); rc == 0 && steps < limit; ++steps)
      rc = RecGetPrevious(&pb, rec, sizeof rec, key, k);
    EXPECT_LT(steps, limit) << "backward walk of key " << k << " does not end";
    for (int probe = 0; probe < 12; ++probe) {
      std::memset(key, 0, sizeof key);
      // For the number keys, probes 0 to 6 ask for 0, 3, ..., 18. From probe 7 the 'K' in the
      // second byte adds 75 * 256, so that probe asks for 19221, past all stored values.
      key[0] = std::uint8_t(probe * 3);
      key[1] = std::uint8_t(probe > 6 ? 'K' : 0);
      RecGetEqual(&pb, rec, sizeof rec, key, k);
      // A hit writes the found key back into the buffer, so the next seek may start from a stored
      // key and not from the probe.
      RecGetGreater(&pb, rec, sizeof rec, key, k);
      RecGetGreaterOrEqual(&pb, rec, sizeof rec, key, k);
      RecGetNext(&pb, rec, sizeof rec, key, k);
      RecGetPrevious(&pb, rec, sizeof rec, key, k);
    }
  }
  // Steps of 5 taken modulo 3 give keys 0, 2, 1 in turn, so all three keys get direct reads.
  for (std::size_t i = 0; i < positions.size(); i += 5) {
    if (RecGetDirect(&pb, positions[i], rec, sizeof rec, key, std::int16_t(i % 3)) == 0) {
      // The steps use key 0 even when the record was made current in another key, which also tries
      // a cursor whose key does not match the call.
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

// Bytes are joined low byte first, whatever the host's order. The top byte is widened before the
// shift because 0x80 << 24 does not fit a signed int.
std::uint32_t Get32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// The leaves of key k in chain order, from the one without a left link.
std::vector<std::uint32_t> LeafChain(const std::vector<std::uint8_t>& bytes, std::uint8_t k) {
  std::vector<std::uint32_t> leaves;
  // Page 0 is the control page, so the scan begins at 1. A page is the head of the chain when its
  // left link, at offset 8, is zero.
  for (std::uint32_t p = 1; p < bytes.size() / 512; ++p) {
    const std::uint8_t* h = &bytes[p * 512];
    if (h[0] == 3 && h[2] == k && Get32(h + 8) == 0) leaves.push_back(p);
  }
  EXPECT_EQ(leaves.size(), 1u);
  // The first link is followed without a test, so a chain of one leaf picks up a 0 that is dropped
  // below. The cap of 100 ends the loop if the links go round.
  while (leaves.size() == 1 || (leaves.size() < 100 && Get32(&bytes[leaves.back() * 512 + 12]) != 0))
    leaves.push_back(Get32(&bytes[leaves.back() * 512 + 12]));
  if (leaves.back() == 0) leaves.pop_back();
  return leaves;
}

// Each test gets a new intact file from SetUp and damages a copy of its bytes, so original_ stays
// the reference throughout the test.
class Corrupt : public ::testing::Test {
 protected:
  void SetUp() override { original_ = SmallFile(dir_, &positions_); }
  // The same file name is overwritten on each call, which works because Exercise closes its block
  // before it returns.
  std::int16_t Try(const std::vector<std::uint8_t>& bytes) {
    std::string path = dir_.File("BAD.DAT");
    WriteBytes(path, bytes);
    return Exercise(path, positions_);
  }
  std::uint32_t Pages() const { return std::uint32_t(original_.size() / 512); }
  TempDir dir_;
  std::vector<std::uint8_t> original_;
  // Positions are byte offsets in the file as well as arguments for RecGetDirect; one test uses
  // them to overwrite record bytes in place.
  std::vector<RecordPosition> positions_;
};

}  // namespace

TEST_F(Corrupt, TheIntactFileReadsCleanly) {
  // Shows that the file really has split. The records alone need 6 pages, as (512 - 16) / 40 gives
  // 12 to a page, and the rest must come from the control page, the collating table and the
  // indexes.
  ASSERT_GT(Pages(), 12u);
  EXPECT_EQ(Try(original_), 0);
  EXPECT_EQ(positions_.size(), 70u);
}

TEST_F(Corrupt, EveryTruncatedPrefixFailsToOpen) {
  std::string path = dir_.File("CUT.DAT");
  PositionBlock pb;
  // From the empty file to one byte short of the whole: a cut inside the last page has to be
  // noticed as surely as one on a page border.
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
    // Page 0 is covered to byte 288, its 96 leading bytes and three key descriptors of 64. Other
    // pages are covered over their 16 header bytes.
    std::uint32_t span = page == 0 ? 96 + 3 * 64 : 16;
    for (std::uint32_t off = 0; off < span; ++off)
      for (std::uint8_t x : {0x01, 0x80, 0xFF}) {
        // A new copy for each flip keeps the damage to one byte; flips would otherwise pile up.
        auto bytes = original_;
        bytes[page * 512 + off] ^= x;
        SCOPED_TRACE(testing::Message() << "page " << page << " byte " << off << " ^ " << int(x));
        if (Try(bytes) != 0) ++failures;
        if (HasFatalFailure()) return;
      }
  }
  // Some flips may leave a file that still reads, so no single one is required to fail. A count of
  // zero would mean the damage never reached the reader.
  EXPECT_GT(failures, 0);
}

TEST_F(Corrupt, ACycleInTheLeafChainEndsTheWalk) {
  std::vector<std::uint32_t> leaves = LeafChain(original_, 2);
  ASSERT_GE(leaves.size(), 3u);
  // Offsets 8 and 12 are the left and right links that LeafChain reads, counted from the start of
  // the page.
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
    // The step limit inside Exercise is the test here. Its status is dropped, and it is the check
    // below that must report the broken chain.
    Exercise(path, positions_);
    int problems = 0;
    RecCheck(path.c_str(), nullptr, [](void* c, const char*) { ++*static_cast<int*>(c); }, &problems);
    EXPECT_GT(problems, 0);
  }
}

// Entries out of order inside a leaf, alone or with links that point back
// at the leaf: every walk and every chain of seeks still moves strictly on,
// so none meets more entries than the key holds, and the walk that meets the
// disorder ends with RECKEEP_CORRUPT, which the record of the first hard
// error keeps with its file and page.
TEST_F(Corrupt, ALeafOutOfOrderEndsEveryWalk) {
  constexpr std::uint32_t kEntry = 24;  // key 2: 20 bytes of text, a position
  std::vector<std::uint32_t> leaves = LeafChain(original_, 2);
  ASSERT_GE(leaves.size(), 3u);
  auto reverse = [](std::uint8_t* page) {
    std::uint32_t count = page[4] | (page[5] << 8);
    // Needs at least one entry, because count - 1 is unsigned. With 5 entries, 0 and 4 change
    // places, then 1 and 3, and entry 2 stays.
    for (std::uint32_t i = 0, j = count - 1; i < j; ++i, --j)
      std::swap_ranges(page + 16 + i * kEntry, page + 16 + (i + 1) * kEntry, page + 16 + j * kEntry);
  };
  auto selfLinks = [](std::uint8_t* page, std::uint32_t n) {
    // With both links naming the leaf itself, a walk in either direction that runs off its end
    // comes straight back in.
    Put32(page + 8, n);
    Put32(page + 12, n);
  };
  struct Row {
    const char* what;
    std::uint32_t leaf;  // index in the chain
    std::function<void(std::uint8_t*, std::uint32_t)> damage;
  } rows[] = {
      {"a middle leaf's entries reversed", 1, [&](std::uint8_t* p, std::uint32_t) { reverse(p); }},
      {"a middle leaf reversed, its links pointing at itself", 1,
       [&](std::uint8_t* p, std::uint32_t n) { reverse(p); selfLinks(p, n); }},
      {"the first leaf reversed, its links pointing at itself", 0,
       [&](std::uint8_t* p, std::uint32_t n) { reverse(p); selfLinks(p, n); }},
      {"the last leaf reversed, its right link pointing at the first", std::uint32_t(leaves.size() - 1),
       [&](std::uint8_t* p, std::uint32_t) { reverse(p); Put32(p + 12, leaves.front()); }},
      {"two neighbouring entries swapped", 1,
       [](std::uint8_t* p, std::uint32_t) { std::swap_ranges(p + 16 + 3 * kEntry, p + 16 + 4 * kEntry, p + 16 + 4 * kEntry); }},
  };
  const int entries = int(positions_.size());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto bytes = original_;
    std::uint32_t page = leaves[row.leaf];
    row.damage(&bytes[page * 512], page);
    std::string path = dir_.File("DISORDER.DAT");
    WriteBytes(path, bytes);
    // The record of the first hard error belongs to the process, so it is emptied before each row;
    // otherwise a later row would see the first row's path.
    RecClearHardError();
    Open f(path, RECKEEP_MODE_READONLY);
    ASSERT_EQ(f.status(), 0);
    std::uint8_t rec[kLen], key[32];
    std::int16_t worst = 0;
    auto walk = [&](const char* how, auto first, auto next) {
      int steps = 0;
      std::int16_t rc = first();
      // A sound walk of 70 entries makes 70 calls of next, the last one giving the end. A 71st
      // means that some entry was met twice.
      for (; rc == 0 && steps <= entries; ++steps) rc = next();
      EXPECT_LE(steps, entries) << how;
      // No position is an allowed answer because a seek that fails on the damage leaves nothing
      // for the next step to start from.
      EXPECT_TRUE(rc == RECKEEP_END_OF_FILE || rc == RECKEEP_CORRUPT || rc == RECKEEP_NO_POSITION) << how << ": " << rc;
      if (rc == RECKEEP_CORRUPT) worst = rc;
    };
    walk("forward", [&] { return RecGetFirst(f.pb(), rec, kLen, key, 2); },
         [&] { return RecGetNext(f.pb(), rec, kLen, key, 2); });
    walk("backward",
         [&] {
           std::memset(key, 0xFF, sizeof key);
           // The status of this seek is dropped on purpose of the walk: what counts is what
           // RecGetPrevious makes of the cursor it leaves.
           RecGetGreater(f.pb(), rec, kLen, key, 2);
           return RecGetPrevious(f.pb(), rec, kLen, key, 2);
         },
         [&] { return RecGetPrevious(f.pb(), rec, kLen, key, 2); });
    // Each seek from the key just read, as a range scan takes the next group.
    walk("seeks", [&] { return RecGetFirst(f.pb(), rec, kLen, key, 2); },
         [&] { return RecGetGreater(f.pb(), rec, kLen, key, 2); });
    EXPECT_EQ(worst, RECKEEP_CORRUPT);
    RecHardError e;
    ASSERT_EQ(RecFirstHardError(&e), 0);
    EXPECT_EQ(e.status, RECKEEP_CORRUPT);
    EXPECT_STREQ(e.path, path.c_str());
    // The disorder may be noticed from a neighbouring leaf, so any leaf of the chain is accepted
    // as the page.
    EXPECT_TRUE(std::find(leaves.begin(), leaves.end(), e.page) != leaves.end()) << e.page;
    int problems = 0;
    RecCheck(path.c_str(), nullptr, [](void* c, const char*) { ++*static_cast<int*>(c); }, &problems);
    EXPECT_GT(problems, 0);
  }
  RecClearHardError();
}

// A seek over a damaged index answers as over the sound file or finds the
// damage: pages out of order, a child link to another leaf, a separator
// that no longer starts its child. Every text from "K000" to "K100" (present
// or not) is sought both ways.
TEST_F(Corrupt, ASeekAnswersAsOverTheSoundFileOrFindsTheDamage) {
  // A separator is an entry of 24 bytes followed by the 4-byte number of its child page.
  constexpr std::uint32_t kEntry = 24, kSep = 28;
  std::vector<std::uint32_t> leaves = LeafChain(original_, 2);
  ASSERT_GE(leaves.size(), 3u);
  // Key descriptors start at byte 96 and take 64 bytes each, so key 2's begins at 224, with its
  // root page in the first two bytes.
  const std::uint32_t root = original_[96 + 2 * 64] | (original_[96 + 2 * 64 + 1] << 8);
  ASSERT_EQ(original_[root * 512], 4);  // interior, over the leaves
  ASSERT_EQ(original_[root * 512 + 1], 1);
  // With fewer than two separators, reversing them would change nothing and that row would test a
  // sound file.
  ASSERT_GE(original_[root * 512 + 4], 2);
  auto reverse = [](std::uint8_t* page, std::uint32_t size) {
    std::uint32_t count = page[4] | (page[5] << 8);
    for (std::uint32_t i = 0, j = count - 1; i < j; ++i, --j)
      std::swap_ranges(page + 16 + i * size, page + 16 + (i + 1) * size, page + 16 + j * size);
  };
  struct Row {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  } rows[] = {
      {"a middle leaf's entries reversed", [&](auto& b) { reverse(&b[leaves[1] * 512], kEntry); }},
      {"the root's separators reversed", [&](auto& b) { reverse(&b[root * 512], kSep); }},
      {"the root's first two children swapped",
       [&](auto& b) {
         std::uint8_t* r = &b[root * 512];
         // Bytes 8 to 11 name the leftmost child. The second child's number lies behind the first
         // separator's 24 key bytes, at 16 + 24.
         std::swap_ranges(r + 8, r + 12, r + 16 + 24);
       }},
      {"the root's leftmost child a middle leaf", [&](auto& b) { Put32(&b[root * 512 + 8], leaves[1]); }},
      {"the root's first separator raised", [&](auto& b) { b[root * 512 + 16 + 2] = '9'; }},
      {"the root's first separator lowered", [&](auto& b) { b[root * 512 + 16 + 2] = b[root * 512 + 16 + 3] = '0'; }},
  };
  auto answers = [&](const std::string& path, std::int16_t (*seek)(PositionBlock*, void*, std::int16_t, void*, std::int16_t)) {
    std::vector<std::int64_t> out;  // record position, or -status
    Open f(path, RECKEEP_MODE_READONLY);
    EXPECT_EQ(f.status(), 0);
    // Gives 202 answers, with number n at index 2n. K037 is stored; "K0375" falls between K037 and
    // K038 and never is.
    for (int n = 0; n <= 100; ++n)
      for (const char* tail : {"", "5"}) {
        // Built anew for each probe, because the greater seeks write the key they find into it.
        char key[32] = {};
        std::snprintf(key, sizeof key, "K%03d%s", n, tail);
        std::uint8_t rec[kLen];
        std::int16_t rc = seek(f.pb(), rec, kLen, key, 2);
        RecordPosition p = 0;
        if (rc == 0) RecGetPosition(f.pb(), &p);
        // Statuses are stored negated, so a failed probe cannot be mistaken for a record position.
        out.push_back(rc == 0 ? std::int64_t(p) : -rc);
      }
    return out;
  };
  std::string soundPath = dir_.File("SOUND.DAT");
  WriteBytes(soundPath, original_);
  const auto soundGe = answers(soundPath, RecGetGreaterOrEqual), soundGt = answers(soundPath, RecGetGreater),
             soundEq = answers(soundPath, RecGetEqual);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto bytes = original_;
    row.damage(bytes);
    std::string path = dir_.File("SEEK.DAT");
    WriteBytes(path, bytes);
    int found = 0;
    using Seek = std::int16_t (*)(PositionBlock*, void*, std::int16_t, void*, std::int16_t);
    const std::pair<Seek, const std::vector<std::int64_t>*> seeks[] = {
        {RecGetGreaterOrEqual, &soundGe}, {RecGetGreater, &soundGt}, {RecGetEqual, &soundEq}};
    for (auto [seek, sound] : seeks) {
      auto got = answers(path, seek);
      for (std::size_t i = 0; i < got.size(); ++i) {
        // Besides the sound answer only corruption passes. A stored text reported as not found, or
        // a neighbour returned in its place, is a silent wrong answer and fails.
        EXPECT_TRUE(got[i] == (*sound)[i] || got[i] == -RECKEEP_CORRUPT)
            << "probe " << i << ": " << got[i] << ", sound " << (*sound)[i];
        found += got[i] == -RECKEEP_CORRUPT;
      }
    }
    // At least one probe has to run into the damage, or the row has shown nothing.
    EXPECT_GT(found, 0);
  }
}

// A record whose key bytes no longer agree with its entry: the walk that
// steps on by coming back to each record through its position (RecGetDirect,
// then RecGetNext) would meet the same records again and again. The record
// reads as corrupt in that key; every other record still reads.
TEST_F(Corrupt, ARecordThatDisagreesWithItsEntryIsCorruptOnADirectRead) {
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
    // This is round 35 of SmallFile: id 36, number 245 % 11 = 3, text K083. Each row replaces one
    // of these with a value no other record has.
    const RecordPosition damaged = positions_[35];
    auto bytes = original_;
    // The entry in the index stays as it was and just the record's bytes change. Three bytes over
    // "K083" leave 'A', '0', 0, '3', which reads as "A0".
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
    // The cap ends a walk that goes round; a sound one needs no more than 70 rounds.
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
  // Two bytes are enough: page numbers in this small file leave the upper half of the link zero.
  bytes[root * 512 + 8] = std::uint8_t(root);
  bytes[root * 512 + 9] = std::uint8_t(root >> 8);
  std::string path = dir_.File("UP.DAT");
  WriteBytes(path, bytes);
  PositionBlock pb;
  // Opening does not go down the tree, so the damage shows at the first read.
  ASSERT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), 0);
  std::uint8_t rec[kLen], key[32];
  EXPECT_EQ(RecGetFirst(&pb, rec, kLen, key, 2), RECKEEP_CORRUPT);
  // The failed descent must leave the cursor without a position, not halfway down the tree.
  EXPECT_EQ(RecGetNext(&pb, rec, kLen, key, 2), RECKEEP_NO_POSITION);
  RecClose(&pb);
  EXPECT_EQ(RecCheck(path.c_str(), nullptr, nullptr, nullptr), RECKEEP_CORRUPT);
}

TEST_F(Corrupt, RandomDamageGivesAStatus) {
  // The fixed seed gives the same 1500 damaged files on each run, so the traced number is enough
  // to find a failing one again.
  std::mt19937 rng(99);
  for (int i = 0; i < 1500; ++i) {
    auto bytes = original_;
    int changes = 1 + int(rng() % 4);
    for (int c = 0; c < changes; ++c) bytes[rng() % bytes.size()] = std::uint8_t(rng());
    SCOPED_TRACE(i);
    // No status is asserted, since a change may hit an unused byte or write the value already
    // there. Exercise itself fails on a walk that does not end.
    Try(bytes);
    if (HasFatalFailure()) return;
  }
}

TEST_F(Corrupt, DamagedCountsInTheControlPageAreReportedNotTrusted) {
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
    // The count becomes 4294967295. The pages are untouched, so the check can notice it only by
    // counting for itself.
    for (int i = 0; i < 4; ++i) bytes[row.offset + i] = 0xFF;
    std::string path = dir_.File("COUNT.DAT");
    WriteBytes(path, bytes);
    std::vector<std::string> problems;
    std::int16_t rc = RecCheck(path.c_str(), nullptr,
                               [](void* c, const char* p) { static_cast<std::vector<std::string>*>(c)->push_back(p); },
                               &problems);
    EXPECT_TRUE(rc == RECKEEP_CORRUPT) << rc;
    // Reading must end as well, so no walk may take its length from the damaged count.
    Exercise(path, positions_);
  }
}
