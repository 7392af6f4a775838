// RECKEEP: key order, reads, positions, owners, modes and creation.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <random>

#include "suite/collate.h"
#include "suite/cp1254.h"
#include "testutil.h"
#include "win16.h"

using namespace rktest;

namespace {

// The test record: id (autoincrement, key 0), a value of up to 20 bytes at
// +4 (the key under test), a tag at +24 naming the record in expectations.
constexpr std::uint16_t kRecLen = 32;
// Passed to the library as raw bytes, so its layout must match the key offsets in the definitions.
// An id of 0 asks for the next number, and the zeroed value ends a shorter text.
struct Rec {
  std::int32_t id = 0;
  std::uint8_t value[20] = {};
  std::uint32_t tag = 0;
  std::uint32_t pad = 0;
};
// 4 + 20 + 4 + 4 bytes: holds as long as the compiler adds no padding, on which all the offsets
// depend.
static_assert(sizeof(Rec) == kRecLen);

// The conversion's result is used without a test, so the text must have a cp1254 form.
std::string W(const char* utf8) { return *suite::Utf8ToCp1254(utf8); }

Rec Make(std::uint32_t tag, const void* value, std::size_t n, std::int32_t id = 0) {
  Rec r;
  r.id = id;
  // n must not exceed the 20 bytes of value. What it does not fill stays zero.
  std::memcpy(r.value, value, n);
  r.tag = tag;
  return r;
}
// Copies the text without its terminator and relies on the zeroed rest of value to end it.
Rec MakeText(std::uint32_t tag, const std::string& text) { return Make(tag, text.c_str(), text.size()); }
Rec MakeU32(std::uint32_t tag, std::uint32_t v) { return Make(tag, &v, 4); }

// Takes the record by value, so an id assigned by the insert does not reach the caller. Tests that
// look at the id call RecInsert themselves.
std::int16_t Put(PositionBlock* pb, Rec r) { return RecInsert(pb, &r, kRecLen); }

// The tags of a whole walk through key k.
std::vector<std::uint32_t> Walk(PositionBlock* pb, std::int16_t k, bool forward = true) {
  std::vector<std::uint32_t> tags;
  Rec r;
  std::uint8_t key[100];
  std::int16_t rc;
  if (forward) {
    rc = RecGetFirst(pb, &r, kRecLen, key, k);
  } else {
    // Past the end, then backwards.
    rc = RecGetFirst(pb, &r, kRecLen, key, k);
    while (rc == 0) rc = RecGetNext(pb, &r, kRecLen, key, k);
    // The marker is a tag that no expected list contains, so a broken forward run shows up as a
    // failed comparison in the caller.
    if (rc != RECKEEP_END_OF_FILE) return {0xDEAD};
    rc = RecGetPrevious(pb, &r, kRecLen, key, k);
  }
  while (rc == 0) {
    tags.push_back(r.tag);
    // Leaving here keeps rc at 0, so the check for the end below fails and a walk that goes round
    // is reported instead of hanging.
    if (tags.size() > 100000) break;
    rc = forward ? RecGetNext(pb, &r, kRecLen, key, k) : RecGetPrevious(pb, &r, kRecLen, key, k);
  }
  EXPECT_EQ(rc, RECKEEP_END_OF_FILE);
  return tags;
}

// The key under test is always number 1, and key 0 keeps the records in id order. Duplicates are
// allowed unless the caller passes other attributes.
RecFileDef OneKeyDef(RecSegmentDef seg, std::uint8_t attributes = RECKEEP_KEY_DUPLICATES) {
  return Def(512, kRecLen,
             {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}), KeyOf(attributes, {seg})});
}

class RecKeep : public ::testing::Test {
 protected:
  // The name must be new in the test's directory, since RecCreate refuses an existing file. Tests
  // with more than one file pass their own names.
  std::string Create(const RecFileDef& def, const char* name = "T.DAT") {
    std::string path = dir_.File(name);
    EXPECT_EQ(RecCreate(path.c_str(), &def), 0);
    return path;
  }
  TempDir dir_;
};

}  // namespace

// ---------------------------------------------------------------- key order

TEST_F(RecKeep, KeyOrderPerSegmentType) {
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto date = [](int d, int m, int y) {
    // The year is stored low byte first in two's complement: -5 becomes 0xFB, 0xFF, and 1994
    // becomes 0xCA, 0x07.
    std::uint8_t b[4] = {std::uint8_t(d), std::uint8_t(m), std::uint8_t(y & 0xFF), std::uint8_t((y >> 8) & 0xFF)};
    return std::string(reinterpret_cast<const char*>(b), 4);
  };
  auto text = [](const std::string& s) { return s + std::string(1, '\0'); };
  struct Row {
    const char* name;
    RecSegmentDef seg;
    // The rows hold cases where plain byte order would go wrong: 0x8000 as an integer comes first,
    // 1 February 1900 comes after 2 January, and the all-zero date comes before the year -5.
    std::vector<std::string> ascending;  // each value's bytes, in key order
  } rows[] = {
      /* 0 */ {"unsigned 2", Seg(4, 2, RECKEEP_SEG_UNSIGNED), {u16(0), u16(1), u16(255), u16(256), u16(0x8000), u16(0xFFFF)}},
      /* 1 */ {"unsigned 4", Seg(4, 4, RECKEEP_SEG_UNSIGNED),
               {u32(0), u32(1), u32(65536), u32(0x7FFFFFFF), u32(0x80000000u), u32(0xFFFFFFFFu)}},
      /* 2 */ {"integer 2", Seg(4, 2, RECKEEP_SEG_INTEGER), {u16(0x8000), u16(0xFFFF), u16(0), u16(1), u16(0x7FFF)}},
      /* 3 */ {"integer 4", Seg(4, 4, RECKEEP_SEG_INTEGER),
               {u32(0x80000000u), u32(0xFFFF0000u), u32(0xFFFFFFFFu), u32(0), u32(1), u32(0x7FFFFFFF)}},
      /* 4 */ {"logical", Seg(4, 2, RECKEEP_SEG_LOGICAL), {u16(0), u16(1), u16(2)}},
      /* 5 */ {"date", Seg(4, 4, RECKEEP_SEG_DATE),
               {date(0, 0, 0), date(1, 1, -5), date(31, 12, 1899), date(1, 1, 1900), date(2, 1, 1900),
                date(1, 2, 1900), date(28, 2, 1994), date(1, 3, 1994), date(31, 12, 2050), date(1, 1, 2051)}},
      /* 6 */ {"zstring TURKUPPE", Seg(4, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE),
               {text(""), text("9"), text("@"), text("A"), text("AB"), text("C"), text(W("Ç")), text("D"),
                text("G"), text(W("Ğ")), text("H"), text("I"), text(W("İ")), text("J"), text("O"), text(W("Ö")),
                text("P"), text("Q"), text("R"), text("S"), text(W("Ş")), text("T"), text("U"), text(W("Ü")),
                text("V"), text("W"), text("X"), text("Y"), text("Z"), text("["), text("`"), text("{"),
                text(W("â"))}},
      /* 7 */ {"zstring TURK2", Seg(4, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURK2),
               {text("A"), text("Z"), text("["), text("a"), text(W("ı")), text("i"), text("z"), text(W("â"))}},
      /* 8 */ {"zstring bytes", Seg(4, 16, RECKEEP_SEG_ZSTRING), {text(""), text("A"), text("B"), text("a"), text("\xC7")}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i << " " << row.name);
    // Each row has its own definition and so its own file, named by the row number.
    std::string path = Create(OneKeyDef(row.seg), testfiles::Cat("K", i, ".DAT").c_str());
    Open f(path, RECKEEP_MODE_NORMAL);
    ASSERT_EQ(f.status(), 0);
    // Insert in a scrambled order; the tag is the value's place in the order.
    std::vector<std::uint32_t> order(row.ascending.size());
    // A tag is its value's rank, so a walk in key order has to give 0, 1, 2 and so on, whatever
    // order the records went in.
    for (std::uint32_t t = 0; t < order.size(); ++t) order[t] = t;
    std::mt19937 rng{unsigned(i)};
    std::shuffle(order.begin(), order.end(), rng);
    for (std::uint32_t t : order) ASSERT_EQ(Put(f.pb(), Make(t, row.ascending[t].data(), row.ascending[t].size())), 0);
    std::vector<std::uint32_t> expected(order.size());
    for (std::uint32_t t = 0; t < expected.size(); ++t) expected[t] = t;
    EXPECT_EQ(Walk(f.pb(), 1), expected);
    std::reverse(expected.begin(), expected.end());
    // Walking back has to give the exact reverse, which also covers the left links and the return
    // from past the end.
    EXPECT_EQ(Walk(f.pb(), 1, false), expected);
  }
}

TEST_F(RecKeep, SegmentsDecideInTheirOrderAndTextStopsAtItsTerminator) {
  // Key: u32 at +4, then a zstring at +8 (8 bytes).
  RecFileDef def = Def(512, kRecLen,
                       {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                        KeyOf(RECKEEP_KEY_DUPLICATES, {Seg(4, 4, RECKEEP_SEG_UNSIGNED),
                                                       Seg(8, 8, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)})});
  Open f(Create(def), RECKEEP_MODE_NORMAL);
  ASSERT_EQ(f.status(), 0);
  // The tags give the expected order except for the equal pair 3 and 2. Text "Z" under number 1
  // comes before the empty text under number 2, so the first segment decides before the text is
  // looked at.
  struct V {
    std::uint32_t tag, a;
    const char* text;  // 8 bytes copied: what follows the zero must not count
  } values[] = {{3, 2, "A\0ZZZZZZ"}, {0, 1, "Z\0\0\0\0\0\0"}, {1, 2, "\0AAAAAA"}, {2, 2, "A\0AAAAAA"}, {4, 2, "b\0\0\0\0\0\0"}};
  for (const V& v : values) {
    Rec r;
    r.tag = v.tag;
    std::memcpy(r.value, &v.a, 4);
    // Copies all 8 bytes, including those behind the terminator. If they counted, "A" followed by
    // A's would sort before "A" followed by Z's and tag 2 would come first.
    std::memcpy(r.value + 4, v.text, 8);
    ASSERT_EQ(RecInsert(f.pb(), &r, kRecLen), 0);
  }
  // Equal keys (2,"A") keep insertion order: tag 3 was inserted before 2.
  EXPECT_EQ(Walk(f.pb(), 1), (std::vector<std::uint32_t>{0, 1, 3, 2, 4}));
}

// ---------------------------------------------------------------- unique keys and collation

TEST_F(RecKeep, UniqueTextKeyRefusesCodesEqualUnderTheSequence) {
  struct Row {
    const char* first;
    const char* second;
    bool refused;
  } rows[] = {
      /* 0 */ {"abc", "ABC", true},
      /* 1 */ {"istanbul", "İSTANBUL", true},   // i = İ
      /* 2 */ {"ırmak", "IRMAK", true},         // ı = I
      /* 3 */ {"çağ", "ÇAĞ", true},
      /* 4 */ {"ISTANBUL", "İSTANBUL", false},  // I and İ are two letters
      /* 5 */ {"ırmak", "İRMAK", false},
      /* 6 */ {"ÿ", "÷", true},                 // ÿ sorts equal to ÷
      /* 7 */ {"â", "Â", false},                // not folded
      /* 8 */ {"A1", "A1 ", false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    // Attributes of 0 leave out the duplicates flag, which makes key 1 unique.
    std::string path = Create(OneKeyDef(Seg(4, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE), 0),
                              testfiles::Cat("U", i, ".DAT").c_str());
    Open f(path, RECKEEP_MODE_NORMAL);
    ASSERT_EQ(Put(f.pb(), MakeText(1, W(rows[i].first))), 0);
    RecFileStat before{};
    RecGetStat(f.pb(), &before);
    EXPECT_EQ(Put(f.pb(), MakeText(2, W(rows[i].second))), rows[i].refused ? RECKEEP_DUPLICATE : 0);
    RecFileStat after{};
    RecGetStat(f.pb(), &after);
    EXPECT_EQ(after.recordCount, before.recordCount + (rows[i].refused ? 0u : 1u));
    // A refused insert must not use up a number. After the first record the counter stands at 2,
    // and it stays there if the second is turned away.
    EXPECT_EQ(after.nextAutoIncrement, before.nextAutoIncrement + (rows[i].refused ? 0 : 1));
  }
}

TEST_F(RecKeep, CaseSensitiveSequenceKeepsCaseApart) {
  Open f(Create(OneKeyDef(Seg(4, 17, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURK2), 0)), RECKEEP_MODE_NORMAL);
  EXPECT_EQ(Put(f.pb(), MakeText(1, "ali")), 0);
  EXPECT_EQ(Put(f.pb(), MakeText(2, "ALI")), 0);
  EXPECT_EQ(Put(f.pb(), MakeText(3, "ali")), RECKEEP_DUPLICATE);
  // Capitals come first in this sequence, so tag 2 is met before tag 1, and the refused third
  // record is absent.
  EXPECT_EQ(Walk(f.pb(), 1), (std::vector<std::uint32_t>{2, 1}));
}

TEST_F(RecKeep, ReadingUsesTheCollatingTableStoredInTheFile) {
  std::string path = Create(OneKeyDef(Seg(4, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)));
  {
    // The writer closes before the file's bytes are changed below, so that the later open reads
    // the changed table from disk.
    Open f(path, RECKEEP_MODE_NORMAL);
    Put(f.pb(), MakeText(0, "X"));
  }
  Rec r;
  char key[16] = "Y";
  {
    Open f(path, RECKEEP_MODE_READONLY);
    // The control case: with the table as created, Y does not match X.
    EXPECT_EQ(RecGetEqual(f.pb(), &r, kRecLen, key, 1), RECKEEP_NOT_FOUND);
  }
  // Give Y the weight of X in the stored table: a search now finds X by Y.
  auto bytes = ReadBytes(path);
  // Bytes 28 and 29 of the control page give the number of the page with the collating table, low
  // byte first.
  std::uint32_t collatePage = bytes[28] | (bytes[29] << 8);
  ASSERT_EQ(collatePage, 1u);
  // The table starts behind the 16-byte header of page 1 and is indexed by character code.
  std::uint8_t* table = bytes.data() + 512 + 16;
  table['Y'] = table['X'];
  WriteBytes(path, bytes);
  Open f(path, RECKEEP_MODE_READONLY);
  ASSERT_EQ(f.status(), 0);
  // A library that used a built-in table in place of the stored one would still answer not found
  // here.
  EXPECT_EQ(RecGetEqual(f.pb(), &r, kRecLen, key, 1), 0);
  EXPECT_EQ(r.tag, 0u);
}

// ---------------------------------------------------------------- reads

TEST_F(RecKeep, DuplicatesKeepInsertionOrderAndEqualAndGreaterFindTheirPlace) {
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED))), RECKEEP_MODE_NORMAL);
  // Values 10, 20, 10, 30, 20, 10: tags 0..5.
  const std::uint32_t values[] = {10, 20, 10, 30, 20, 10};
  for (std::uint32_t t = 0; t < 6; ++t) ASSERT_EQ(Put(f.pb(), MakeU32(t, values[t])), 0);
  // Within equal values the tags rise: 10 has 0, 2, 5 and 20 has 1, 4. The reverse walk must turn
  // the order inside each group as well.
  EXPECT_EQ(Walk(f.pb(), 1), (std::vector<std::uint32_t>{0, 2, 5, 1, 4, 3}));
  EXPECT_EQ(Walk(f.pb(), 1, false), (std::vector<std::uint32_t>{3, 4, 1, 5, 2, 0}));

  // A row is a seek and the step after it, so it tests both the record found and the place where
  // the cursor was left.
  struct Row {
    const char* op;
    std::uint32_t key;
    std::int16_t status;
    std::uint32_t tag;      // record found
    std::uint32_t keyOut;   // KeyBuffer afterwards
    std::uint32_t nextTag;  // what GetNext gives afterwards (or 99 for EOF)
  } rows[] = {
      /* 0 */ {"eq", 10, 0, 0, 10, 2},
      /* 1 */ {"eq", 20, 0, 1, 20, 4},
      /* 2 */ {"eq", 15, RECKEEP_NOT_FOUND, 0, 15, 0},
      /* 3 */ {"ge", 15, 0, 1, 20, 4},
      /* 4 */ {"ge", 20, 0, 1, 20, 4},
      /* 5 */ {"ge", 31, RECKEEP_END_OF_FILE, 0, 31, 99},
      /* 6 */ {"gt", 10, 0, 1, 20, 4},   // every 10 skipped
      /* 7 */ {"gt", 20, 0, 3, 30, 99},
      /* 8 */ {"gt", 30, RECKEEP_END_OF_FILE, 0, 30, 99},
      /* 9 */ {"gt", 0, 0, 0, 10, 2},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i);
    Rec r;
    std::uint32_t key = row.key;
    // The first letter singles out "eq"; the second tells "ge" from "gt".
    std::int16_t rc = row.op[0] == 'e'   ? RecGetEqual(f.pb(), &r, kRecLen, &key, 1)
                      : row.op[0] == 'g' && row.op[1] == 'e' ? RecGetGreaterOrEqual(f.pb(), &r, kRecLen, &key, 1)
                                          : RecGetGreater(f.pb(), &r, kRecLen, &key, 1);
    ASSERT_EQ(rc, row.status);
    // Checked before the failed rows leave the loop: a seek that finds nothing must return the key
    // as it was given.
    EXPECT_EQ(key, row.keyOut);
    if (rc != 0) continue;
    EXPECT_EQ(r.tag, row.tag);
    // Left without a value, because RecGetNext goes by the cursor and merely writes its key here.
    std::uint8_t garbage[4];
    rc = RecGetNext(f.pb(), &r, kRecLen, garbage, 1);
    if (row.nextTag == 99) {
      EXPECT_EQ(rc, RECKEEP_END_OF_FILE);
    } else {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(r.tag, row.nextTag);
    }
  }
}

TEST_F(RecKeep, GetEqualDoesNotWriteTheKeyBufferAndOtherReadsDo) {
  Open f(Create(OneKeyDef(Seg(4, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE))), RECKEEP_MODE_NORMAL);
  Put(f.pb(), MakeText(1, "abc"));
  Put(f.pb(), MakeText(2, "abd"));
  Rec r;
  // Differs in case from the stored "abc" but is equal to it in this sequence, so it shows whether
  // a read wrote to the buffer.
  char key[16] = "ABC";
  ASSERT_EQ(RecGetEqual(f.pb(), &r, kRecLen, key, 1), 0);
  EXPECT_EQ(r.tag, 1u);
  EXPECT_STREQ(key, "ABC");
  ASSERT_EQ(RecGetGreaterOrEqual(f.pb(), &r, kRecLen, key, 1), 0);
  // A greater-or-equal seek stops at the same record, yet replaces the caller's spelling with the
  // stored one.
  EXPECT_STREQ(key, "abc");
  std::memset(key, 0xCC, sizeof key);  // GetNext ignores what the buffer holds
  ASSERT_EQ(RecGetNext(f.pb(), &r, kRecLen, key, 1), 0);
  EXPECT_EQ(r.tag, 2u);
  EXPECT_STREQ(key, "abd");
  std::memset(key, 0xCC, sizeof key);
  ASSERT_EQ(RecGetFirst(f.pb(), &r, kRecLen, key, 1), 0);
  EXPECT_STREQ(key, "abc");
}

TEST_F(RecKeep, PartialKeysWithZeroTrailingSegmentsFindTheFirstOfTheirGroup) {
  // A line file: account u32 at +4, date at +8, slip u32 at +12.
  RecFileDef def = Def(512, kRecLen,
                       {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                        KeyOf(RECKEEP_KEY_DUPLICATES, {Seg(4, 4, RECKEEP_SEG_UNSIGNED), Seg(8, 4, RECKEEP_SEG_DATE),
                                                       Seg(12, 4, RECKEEP_SEG_UNSIGNED)})});
  Open f(Create(def), RECKEEP_MODE_NORMAL);
  // The fields are copied one by one to offsets 0, 4, 5, 6 and 8 of value, which are 4 to 15 of
  // the record, so the padding of this struct never gets into the key.
  struct L {
    std::uint32_t tag, account;
    std::uint8_t d, m;
    std::int16_t y;
    std::uint32_t slip;
  } lines[] = {{0, 7, 5, 3, 1994, 2}, {1, 3, 1, 1, 1994, 9}, {2, 7, 0, 0, 0, 1}, {3, 7, 4, 3, 1994, 8}, {4, 9, 1, 1, 1990, 1}};
  for (const L& l : lines) {
    Rec r;
    r.tag = l.tag;
    std::memcpy(r.value, &l.account, 4);
    r.value[4] = l.d;
    r.value[5] = l.m;
    std::memcpy(r.value + 6, &l.y, 2);
    std::memcpy(r.value + 8, &l.slip, 4);
    ASSERT_EQ(RecInsert(f.pb(), &r, kRecLen), 0);
  }
  // {7, 0/0/0, 0}: account 7's lines in date order, the undated line first.
  std::uint8_t key[12] = {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Rec r;
  std::vector<std::uint32_t> tags;
  std::int16_t rc = RecGetGreaterOrEqual(f.pb(), &r, kRecLen, key, 1);
  // Looking at the low byte alone is enough to recognise the account, as the accounts here are 3,
  // 7 and 9.
  while (rc == 0 && key[0] == 7) {
    tags.push_back(r.tag);
    rc = RecGetNext(f.pb(), &r, kRecLen, key, 1);
  }
  // The date decides before the slip: tag 3, of 4 March with slip 8, comes before tag 0, of 5
  // March with slip 2.
  EXPECT_EQ(tags, (std::vector<std::uint32_t>{2, 3, 0}));
  // The range scan stops at the first key of another account.
  EXPECT_EQ(rc, 0);
  // The scan reads one record too many to find its end, so the record buffer now holds account 9's
  // line and not the last one of account 7.
  EXPECT_EQ(r.tag, 4u);
}

TEST_F(RecKeep, NullKeysLeaveOutAllZeroValues) {
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED), RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_NULL)),
         RECKEEP_MODE_NORMAL);
  const std::uint32_t values[] = {0, 5, 0, 3};
  for (std::uint32_t t = 0; t < 4; ++t) ASSERT_EQ(Put(f.pb(), MakeU32(t, values[t])), 0);
  EXPECT_EQ(Walk(f.pb(), 1), (std::vector<std::uint32_t>{3, 1}));
  // The zero values are missing from key 1 only; key 0 still reaches all four records.
  EXPECT_EQ(Walk(f.pb(), 0), (std::vector<std::uint32_t>{0, 1, 2, 3}));
  Rec r;
  std::uint32_t zero = 0;
  EXPECT_EQ(RecGetEqual(f.pb(), &r, kRecLen, &zero, 1), RECKEEP_NOT_FOUND);
  // Zero itself has no entry, so the seek goes on to the smallest value stored, the 3 of tag 3.
  EXPECT_EQ(RecGetGreaterOrEqual(f.pb(), &r, kRecLen, &zero, 1), 0);
  EXPECT_EQ(r.tag, 3u);
  RecFileStat st{};
  RecGetStat(f.pb(), &st);
  EXPECT_EQ(st.entryCount[1], 2u);
  // A null key is not unique-checked: many zero values fit a unique null key.
  Open g(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED), RECKEEP_KEY_NULL), "N.DAT"), RECKEEP_MODE_NORMAL);
  EXPECT_EQ(Put(g.pb(), MakeU32(0, 0)), 0);
  EXPECT_EQ(Put(g.pb(), MakeU32(1, 0)), 0);
  EXPECT_EQ(Put(g.pb(), MakeU32(2, 4)), 0);
  // Values other than zero are still held unique: the second 4 is refused though both zeros went
  // in.
  EXPECT_EQ(Put(g.pb(), MakeU32(3, 4)), RECKEEP_DUPLICATE);
}

TEST_F(RecKeep, GetDirectMakesARecordCurrentInTheGivenKey) {
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED), RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_NULL)),
         RECKEEP_MODE_NORMAL);
  const std::uint32_t values[] = {30, 10, 20, 10, 0};
  for (std::uint32_t t = 0; t < 5; ++t) ASSERT_EQ(Put(f.pb(), MakeU32(t, values[t])), 0);
  // Key 1 order: 1 (10), 3 (10), 2 (20), 0 (30); tag 4 is left out.
  RecordPosition pos[5];
  Rec r;
  std::uint8_t key[4];
  std::int16_t rc = RecGetFirst(f.pb(), &r, kRecLen, key, 0);
  for (int i = 0; rc == 0; ++i) {
    // Indexed by tag and not by order of reading, so that the rows can name a record by its tag.
    ASSERT_EQ(RecGetPosition(f.pb(), &pos[r.tag]), 0);
    rc = RecGetNext(f.pb(), &r, kRecLen, key, 0);
  }
  // From each record the test steps once forward and once back, which shows where between its
  // neighbours the direct read put the cursor.
  struct Row {
    std::uint32_t tag;
    std::int16_t keyNumber;
    std::int16_t nextStatus;
    std::uint32_t nextTag;
    std::int16_t prevStatus;
    std::uint32_t prevTag;
  } rows[] = {
      /* 0 */ {1, 1, 0, 3, RECKEEP_END_OF_FILE, 0},
      /* 1 */ {3, 1, 0, 2, 0, 1},  // the second of two equal keys
      /* 2 */ {0, 1, RECKEEP_END_OF_FILE, 0, 0, 2},
      /* 3 */ {4, 1, 0, 1, RECKEEP_END_OF_FILE, 0},  // not in key 1: at the place of value 0
      /* 4 */ {2, 0, 0, 3, 0, 1},                     // key 0 follows ids
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i);
    // Filled with a pattern so that a key the read did not write cannot pass the comparison below.
    std::memset(key, 0xCC, sizeof key);
    ASSERT_EQ(RecGetDirect(f.pb(), pos[row.tag], &r, kRecLen, key, row.keyNumber), 0);
    EXPECT_EQ(r.tag, row.tag);
    RecordPosition p = 0;
    EXPECT_EQ(RecGetPosition(f.pb(), &p), 0);
    EXPECT_EQ(p, pos[row.tag]);
    // The buffer must hold the key of the requested number: the value for key 1, the record's id
    // for key 0.
    EXPECT_EQ(std::memcmp(key, row.keyNumber == 1 ? static_cast<const void*>(&values[row.tag]) : &r.id, 4), 0);
    rc = RecGetNext(f.pb(), &r, kRecLen, key, row.keyNumber);
    EXPECT_EQ(rc, row.nextStatus);
    if (rc == 0) {
      EXPECT_EQ(r.tag, row.nextTag);
    }
    // The step forward moved the cursor, so the record is made current again before stepping back.
    ASSERT_EQ(RecGetDirect(f.pb(), pos[row.tag], &r, kRecLen, key, row.keyNumber), 0);
    rc = RecGetPrevious(f.pb(), &r, kRecLen, key, row.keyNumber);
    EXPECT_EQ(rc, row.prevStatus);
    if (rc == 0) {
      EXPECT_EQ(r.tag, row.prevTag);
    }
  }
  // Positions that name no record.
  const RecordPosition bad[] = {0, 5, pos[0] + 1, pos[4] + kRecLen, 0xFFFFFFF0u, 512 + 16};
  // Positions 0 and 5 lie in the control page, pos[0] + 1 falls between two records, and pos[4] +
  // kRecLen is the slot behind the last record. Adding 32 to 0xFFFFFFF0 wraps round in 32 bits, so
  // a bounds test that adds first would be misled.
  for (RecordPosition b : bad) {
    SCOPED_TRACE(b);
    EXPECT_EQ(RecGetDirect(f.pb(), b, &r, kRecLen, key, 1), RECKEEP_BAD_POSITION);
  }
}

TEST_F(RecKeep, CursorStatesAtTheEndsAndAfterFailures) {
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED))), RECKEEP_MODE_NORMAL);
  Rec r;
  std::uint32_t key = 0;
  RecordPosition p;
  // Nothing positioned yet.
  EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), RECKEEP_NO_POSITION);
  // Before any read there is no place to step from. That is a different answer from the end of the
  // file, which the next lines get from an empty key.
  EXPECT_EQ(RecGetPrevious(f.pb(), &r, kRecLen, &key, 1), RECKEEP_NO_POSITION);
  EXPECT_EQ(RecGetPosition(f.pb(), &p), RECKEEP_NO_POSITION);
  EXPECT_EQ(RecGetFirst(f.pb(), &r, kRecLen, &key, 1), RECKEEP_END_OF_FILE);  // empty
  // A RecGetFirst that finds nothing still leaves the cursor at the end, so the step says end of
  // file and not that there is no position.
  EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), RECKEEP_END_OF_FILE);
  for (std::uint32_t t = 0; t < 3; ++t) Put(f.pb(), MakeU32(t, 10 * (t + 1)));
  // Past the end: GetNext stays at the end, GetPrevious comes back.
  key = 30;
  ASSERT_EQ(RecGetEqual(f.pb(), &r, kRecLen, &key, 1), 0);
  EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), RECKEEP_END_OF_FILE);
  EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), RECKEEP_END_OF_FILE);
  // Past the end no record is current, though the cursor still knows its place, as the
  // RecGetPrevious below shows.
  EXPECT_EQ(RecGetPosition(f.pb(), &p), RECKEEP_NO_POSITION);
  ASSERT_EQ(RecGetPrevious(f.pb(), &r, kRecLen, &key, 1), 0);
  EXPECT_EQ(r.tag, 2u);
  // Before the start likewise.
  ASSERT_EQ(RecGetFirst(f.pb(), &r, kRecLen, &key, 1), 0);
  EXPECT_EQ(RecGetPrevious(f.pb(), &r, kRecLen, &key, 1), RECKEEP_END_OF_FILE);
  EXPECT_EQ(RecGetPrevious(f.pb(), &r, kRecLen, &key, 1), RECKEEP_END_OF_FILE);
  // The place before the first entry is kept through repeated steps, so one step forward gives the
  // first record and not the second.
  ASSERT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), 0);
  EXPECT_EQ(r.tag, 0u);
  // A failed GetEqual leaves no position.
  key = 99;
  EXPECT_EQ(RecGetEqual(f.pb(), &r, kRecLen, &key, 1), RECKEEP_NOT_FOUND);
  // This differs from running off an end: after a failed exact seek neither direction has a
  // starting point.
  EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), RECKEEP_NO_POSITION);
}

TEST_F(RecKeep, ArgumentErrorsChangeNothing) {
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED))), RECKEEP_MODE_NORMAL);
  Put(f.pb(), MakeU32(0, 10));
  Put(f.pb(), MakeU32(1, 20));
  Rec r;
  std::uint32_t key = 10;
  // Sets the position that the rest of the test must not disturb; its next record is tag 1.
  ASSERT_EQ(RecGetEqual(f.pb(), &r, kRecLen, &key, 1), 0);
  struct Row {
    const char* what;
    std::int16_t length;
    std::int16_t keyNumber;
    std::int16_t status;
  } rows[] = {
      /* 0 */ {"short buffer", kRecLen - 1, 1, RECKEEP_BUFFER_TOO_SMALL},
      /* 1 */ {"negative length", -1, 1, RECKEEP_BUFFER_TOO_SMALL},
      /* 2 */ {"key number 2", kRecLen, 2, RECKEEP_BAD_KEY_NUMBER},
      /* 3 */ {"key number -1", kRecLen, -1, RECKEEP_BAD_KEY_NUMBER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::uint8_t buffer[kRecLen];
    // The pattern makes a single stray byte visible. A call that fails on its arguments must write
    // neither record nor key.
    std::memset(buffer, 0xAB, sizeof buffer);
    std::uint32_t k = 20;
    EXPECT_EQ(RecGetGreaterOrEqual(f.pb(), buffer, row.length, &k, row.keyNumber), row.status);
    EXPECT_EQ(RecGetFirst(f.pb(), buffer, row.length, &k, row.keyNumber), row.status);
    EXPECT_EQ(std::count(buffer, buffer + kRecLen, 0xAB), kRecLen);  // nothing copied
    EXPECT_EQ(k, 20u);
  }
  // A refused step must not move the cursor either. Had it moved on to tag 1, the RecGetNext
  // further down would give the end of the file.
  EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen - 1, &key, 1), RECKEEP_BUFFER_TOO_SMALL);
  EXPECT_EQ(RecGetEqual(f.pb(), &r, kRecLen, nullptr, 1), RECKEEP_BAD_ARGUMENT);
  EXPECT_EQ(RecGetFirst(f.pb(), nullptr, kRecLen, &key, 1), RECKEEP_BAD_ARGUMENT);
  EXPECT_EQ(RecGetPosition(f.pb(), nullptr), RECKEEP_BAD_ARGUMENT);
  // The position from the GetEqual above still holds.
  ASSERT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 1), 0);
  EXPECT_EQ(r.tag, 1u);
  // A longer buffer is fine; only the record's bytes are written.
  std::uint8_t big[kRecLen + 8];
  std::memset(big, 0xAB, sizeof big);
  ASSERT_EQ(RecGetFirst(f.pb(), big, sizeof big, &key, 1), 0);
  EXPECT_EQ(big[kRecLen], 0xAB);
}

TEST_F(RecKeep, StaleAndGarbageBlocksAreNotOpen) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  Rec r;
  std::uint32_t key = 0;
  PositionBlock zero{};
  EXPECT_EQ(RecGetFirst(&zero, &r, kRecLen, &key, 0), RECKEEP_NOT_OPEN);
  EXPECT_EQ(RecClose(&zero), RECKEEP_NOT_OPEN);
  EXPECT_EQ(RecGetFirst(nullptr, &r, kRecLen, &key, 0), RECKEEP_NOT_OPEN);
  PositionBlock garbage;
  std::mt19937 rng(7);
  for (auto& b : garbage.bytes) b = std::uint8_t(rng());
  // A plausible start in front of random bytes: the rest of the block has to be checked before
  // anything in it is used.
  std::memcpy(garbage.bytes, "RKPB", 4);
  EXPECT_EQ(RecGetNext(&garbage, &r, kRecLen, &key, 0), RECKEEP_NOT_OPEN);

  PositionBlock pb, copy;
  ASSERT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), 0);
  // A plain copy of the bytes, as a program might keep it. Closing the original cannot reach it,
  // so the library must recognise by itself that the copy is out of date.
  copy = pb;
  ASSERT_EQ(RecClose(&pb), 0);
  EXPECT_EQ(RecGetFirst(&pb, &r, kRecLen, &key, 0), RECKEEP_NOT_OPEN);
  EXPECT_EQ(RecClose(&pb), RECKEEP_NOT_OPEN);
  // A copy of a closed block stays stale after its slot is reused.
  PositionBlock other;
  ASSERT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &other), 0);
  EXPECT_EQ(RecGetFirst(&copy, &r, kRecLen, &key, 0), RECKEEP_NOT_OPEN);
  EXPECT_EQ(RecSetOwner(&copy, "x"), RECKEEP_NOT_OPEN);
  // A failed open leaves the block closed.
  PositionBlock failed;
  // Filled with bytes that are not zero, so the answers below show that the failed open itself
  // left the block closed.
  std::memset(failed.bytes, 0x55, sizeof failed.bytes);
  EXPECT_EQ(RecOpen(dir_.File("MISSING.DAT").c_str(), nullptr, RECKEEP_MODE_READONLY, &failed), RECKEEP_FILE_NOT_FOUND);
  EXPECT_EQ(RecSetOwner(&failed, "x"), RECKEEP_NOT_OPEN);
  EXPECT_EQ(RecClose(&failed), RECKEEP_NOT_OPEN);
  // Damage to the cursor part of a live block is safe.
  ASSERT_EQ(RecGetFirst(&other, &r, kRecLen, &key, 0), RECKEEP_END_OF_FILE);
  PositionBlock damaged = other;
  // The first 12 bytes stay, so the copy still names an open file, and all the bytes from 12 to
  // 141 are random.
  for (int i = 12; i < 142; ++i) damaged.bytes[i] = std::uint8_t(rng());
  std::int16_t rc = RecGetNext(&damaged, &r, kRecLen, &key, 0);
  // Either answer will do, as the random bytes may or may not look like a cursor. The file is
  // empty, so no record can be returned.
  EXPECT_TRUE(rc == RECKEEP_NO_POSITION || rc == RECKEEP_END_OF_FILE) << rc;
  RecClose(&other);
}

TEST_F(RecKeep, BlocksOnOneFileKeepTheirOwnPositions) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  {
    Open w(path, RECKEEP_MODE_NORMAL);
    // Values fall as the ids rise, so key 1 is the exact reverse of key 0 and the two cursors move
    // through the file in opposite directions.
    for (std::uint32_t t = 0; t < 50; ++t) Put(w.pb(), MakeU32(t, 1000 - t));
  }
  Open a(path, RECKEEP_MODE_READONLY), b(path, RECKEEP_MODE_READONLY);
  Rec ra, rb;
  std::uint32_t ka, kb;
  ASSERT_EQ(RecGetFirst(a.pb(), &ra, kRecLen, &ka, 0), 0);  // by id: tag 0 first
  ASSERT_EQ(RecGetFirst(b.pb(), &rb, kRecLen, &kb, 1), 0);  // by value: tag 49 first
  for (std::uint32_t i = 1; i < 50; ++i) {
    ASSERT_EQ(RecGetNext(a.pb(), &ra, kRecLen, &ka, 0), 0);
    ASSERT_EQ(RecGetNext(b.pb(), &rb, kRecLen, &kb, 1), 0);
    // With a shared cursor these would mix; kept apart, round 1 gives tags 1 and 48, and round 49
    // gives 49 and 0.
    EXPECT_EQ(ra.tag, i);
    EXPECT_EQ(rb.tag, 49 - i);
  }
}

TEST_F(RecKeep, ACursorSurvivesInsertsThroughAnotherBlock) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  Open w(path, RECKEEP_MODE_NORMAL);
  for (std::uint32_t t = 0; t < 40; ++t) Put(w.pb(), MakeU32(t, 2 * t));  // values 0, 2, ..., 78
  Open r(path, RECKEEP_MODE_READONLY);  // shares the writer's pages
  ASSERT_EQ(r.status(), 0);
  Rec rec;
  std::uint32_t key = 20;
  // Leaves the reader's cursor on value 20, tag 10, with 22 as its next entry for now.
  ASSERT_EQ(RecGetEqual(r.pb(), &rec, kRecLen, &key, 1), 0);
  // Inserts that split pages around the cursor.
  for (std::uint32_t t = 40; t < 200; ++t) Put(w.pb(), MakeU32(t, 21 + (t % 3)));
  // A cursor that kept a page and slot number would now point at some other entry; the step has to
  // start again from the key and record it stood on.
  ASSERT_EQ(RecGetNext(r.pb(), &rec, kRecLen, &key, 1), 0);
  EXPECT_EQ(key, 21u);
  EXPECT_EQ(rec.tag, 42u);  // the first record of value 21
}

TEST_F(RecKeep, ARepeatedLookupSeesWhatWasInsertedSinceTheLastOne) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  Open w(path, RECKEEP_MODE_NORMAL);
  for (std::uint32_t t = 0; t < 40; ++t) Put(w.pb(), MakeU32(t, 2 * t));  // values 0, 2, ..., 78
  Open r(path, RECKEEP_MODE_READONLY);
  ASSERT_EQ(r.status(), 0);
  Rec rec;
  std::uint32_t key;
  // The second round asks the same again with nothing changed, so a library that remembers its
  // last lookup has both a hit and a miss in hand when the inserts come.
  for (int again = 0; again < 2; ++again) {
    key = 40;
    ASSERT_EQ(RecGetEqual(r.pb(), &rec, kRecLen, &key, 1), 0);
    EXPECT_EQ(rec.tag, 20u);
    key = 41;
    EXPECT_EQ(RecGetEqual(r.pb(), &rec, kRecLen, &key, 1), RECKEEP_NOT_FOUND);
  }
  // Values below 40 move its entry along and into other leaves; a second 40
  // goes after the first; 41 appears.
  for (std::uint32_t t = 40; t < 240; ++t) Put(w.pb(), MakeU32(t, t % 40));
  Put(w.pb(), MakeU32(500, 40));
  Put(w.pb(), MakeU32(501, 41));
  // The writer's own block must give the same answers as the reader's.
  for (PositionBlock* pb : {r.pb(), w.pb()}) {
    key = 40;
    ASSERT_EQ(RecGetEqual(pb, &rec, kRecLen, &key, 1), 0);
    EXPECT_EQ(rec.tag, 20u);
    ASSERT_EQ(RecGetNext(pb, &rec, kRecLen, &key, 1), 0);
    // The new 40 comes after the old one, because duplicates keep the order of insertion.
    EXPECT_EQ(rec.tag, 500u);
    key = 41;
    ASSERT_EQ(RecGetEqual(pb, &rec, kRecLen, &key, 1), 0);
    // The miss on 41 from the first rounds must not be repeated now that the value exists.
    EXPECT_EQ(rec.tag, 501u);
    key = 39;  // just before the cursor: the first of the 39s
    ASSERT_EQ(RecGetEqual(pb, &rec, kRecLen, &key, 1), 0);
    EXPECT_EQ(rec.tag, 79u);
  }
}

TEST_F(RecKeep, AFullDataPageStillBoundsARecordBySlot) {
  // 512-byte pages of 32-byte records: 15 records a page, 16 bytes left over.
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED))), RECKEEP_MODE_NORMAL);
  // Spreads the records over two data pages, a full one with tags 0 to 14 and a partial one with
  // tags 15 to 19.
  for (std::uint32_t t = 0; t < 20; ++t) ASSERT_EQ(Put(f.pb(), MakeU32(t, t)), 0);
  Rec r;
  std::uint8_t key[4];
  RecordPosition first, last;
  ASSERT_EQ(RecGetFirst(f.pb(), &r, kRecLen, key, 0), 0);
  ASSERT_EQ(RecGetPosition(f.pb(), &first), 0);
  std::int16_t rc;
  do {
    // Taken before each step, so after the loop it holds the position of the last record read.
    ASSERT_EQ(RecGetPosition(f.pb(), &last), 0);
    rc = RecGetNext(f.pb(), &r, kRecLen, key, 0);
  } while (rc == 0);
  // Both are worked back to the start of a page: the first record lies 16 bytes in, the last one
  // 16 bytes plus four records.
  const RecordPosition full = first - 16, partial = last - 16 - 4 * kRecLen;
  // Read twice: the first read finds the page full, the second relies on it.
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(RecGetDirect(f.pb(), full + 16 + 14 * kRecLen, &r, kRecLen, key, 1), 0);
    EXPECT_EQ(r.tag, 14u);
    // Slot 15 would start at 16 + 480 = 496 and end at 528, past the 512 bytes of the page.
    EXPECT_EQ(RecGetDirect(f.pb(), full + 16 + 15 * kRecLen, &r, kRecLen, key, 1), RECKEEP_BAD_POSITION);
    EXPECT_EQ(RecGetDirect(f.pb(), partial + 16 + 4 * kRecLen, &r, kRecLen, key, 1), 0);
    EXPECT_EQ(r.tag, 19u);
    // Slot 5 lies well inside the page but holds no record yet, so here the number of records is
    // the bound and not the size of the page.
    EXPECT_EQ(RecGetDirect(f.pb(), partial + 16 + 5 * kRecLen, &r, kRecLen, key, 1), RECKEEP_BAD_POSITION);
  }
}

TEST_F(RecKeep, AWriterOpenAfterAReaderSharesItsPages) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  Open r(path, RECKEEP_MODE_READONLY);
  Rec rec;
  std::uint32_t key = 0;
  // The reader looks at the empty file first, so it has already seen pages that the writer is
  // about to change.
  EXPECT_EQ(RecGetFirst(r.pb(), &rec, kRecLen, &key, 1), RECKEEP_END_OF_FILE);
  {
    Open w(path, RECKEEP_MODE_NORMAL);
    ASSERT_EQ(w.status(), 0);
    ASSERT_EQ(Put(w.pb(), MakeU32(5, 50)), 0);
    ASSERT_EQ(RecGetFirst(r.pb(), &rec, kRecLen, &key, 1), 0);  // seen before the writer closes
    EXPECT_EQ(rec.tag, 5u);
  }
  // The writer's close must not take away the pages that the reader still uses.
  EXPECT_EQ(RecGetFirst(r.pb(), &rec, kRecLen, &key, 1), 0);
  Open again(path, RECKEEP_MODE_READONLY);
  // Both earlier blocks are still open in this scope or just closed; the new one has to find the
  // same single record.
  EXPECT_EQ(Walk(again.pb(), 1), (std::vector<std::uint32_t>{5}));
}

// ---------------------------------------------------------------- autoincrement

TEST_F(RecKeep, AutoIncrementTakesTheNextNumberOrKeepsAnExplicitOne) {
  Open f(Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED))), RECKEEP_MODE_NORMAL);
  // The rows build on one another: each starts with the counter that the row before it left.
  struct Row {
    std::int32_t id;          // given
    std::int16_t status;
    std::int32_t stored;      // written back
    std::int32_t next;        // counter afterwards
  } rows[] = {
      /* 0 */ {0, 0, 1, 2},
      /* 1 */ {0, 0, 2, 3},
      /* 2 */ {10, 0, 10, 11},   // explicit: kept, counter moves past it
      /* 3 */ {5, 0, 5, 11},     // below the counter: kept, counter stays
      /* 4 */ {0, 0, 11, 12},
      /* 5 */ {5, RECKEEP_DUPLICATE, 5, 12},
      /* 6 */ {-3, 0, -3, 12},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    // The same value 7 throughout, so that a refusal can come only from the id in key 0.
    Rec r = MakeU32(std::uint32_t(i), 7);
    r.id = rows[i].id;
    EXPECT_EQ(RecInsert(f.pb(), &r, kRecLen), rows[i].status);
    // The id is written back into the caller's record. A refused insert leaves the one that was
    // given.
    EXPECT_EQ(r.id, rows[i].stored);
    RecFileStat st{};
    RecGetStat(f.pb(), &st);
    EXPECT_EQ(st.nextAutoIncrement, rows[i].next);
  }
  RecFileStat st{};
  RecGetStat(f.pb(), &st);
  EXPECT_EQ(st.recordCount, 6u);
  // In id order: -3, 1, 2, 5, 10, 11. The ids sort as signed numbers, and tag 5, which was
  // refused, is absent.
  EXPECT_EQ(Walk(f.pb(), 0), (std::vector<std::uint32_t>{6, 0, 1, 3, 2, 4}));
}

TEST_F(RecKeep, InsertRefusesWhatItCannotTake) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  Open ro(path, RECKEEP_MODE_READONLY);
  Rec r = MakeU32(0, 1);
  // The write is refused because of the mode of the block, though the record itself is valid.
  EXPECT_EQ(RecInsert(ro.pb(), &r, kRecLen), RECKEEP_READ_ONLY);
  ro.Close();
  Open rw(path, RECKEEP_MODE_NORMAL);
  EXPECT_EQ(RecInsert(rw.pb(), &r, kRecLen - 1), RECKEEP_BUFFER_TOO_SMALL);
  EXPECT_EQ(RecInsert(rw.pb(), nullptr, kRecLen), RECKEEP_BAD_ARGUMENT);
  // A file of record length 0 declares its keys and holds nothing.
  RecFileDef keyOnly = Def(1024, 0, {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_UNSIGNED), Seg(4, 2, RECKEEP_SEG_UNSIGNED),
                                               Seg(6, 2, RECKEEP_SEG_UNSIGNED)})});
  Open k(Create(keyOnly, "KOL.DAT"), RECKEEP_MODE_NORMAL);
  ASSERT_EQ(k.status(), 0);
  // The buffer is large enough, so the refusal comes from the definition and not from the length.
  EXPECT_EQ(RecInsert(k.pb(), &r, kRecLen), RECKEEP_NO_RECORDS);
  std::uint8_t key[8];
  // With records of no bytes there is nothing to copy, so a null buffer of length 0 is accepted
  // and the read reports the end.
  EXPECT_EQ(RecGetFirst(k.pb(), nullptr, 0, key, 0), RECKEEP_END_OF_FILE);
}

// ---------------------------------------------------------------- persistence, modes, owners

TEST_F(RecKeep, RecordsPersistAcrossCloseAndReopen) {
  std::string path = Create(OneKeyDef(Seg(4, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)));
  {
    Open f(path, RECKEEP_MODE_NORMAL);
    // The texts run down from K2000 to K1701, so each insert goes in front of all earlier ones.
    // They have the same number of digits, so text order is number order.
    for (std::uint32_t t = 0; t < 300; ++t) ASSERT_EQ(Put(f.pb(), MakeText(t, testfiles::Cat("K", 2000 - t))), 0);
    EXPECT_EQ(f.Close(), 0);
  }
  Open r(path, RECKEEP_MODE_READONLY);
  ASSERT_EQ(r.status(), 0);
  std::vector<std::uint32_t> expected;
  // The test comes before the decrement, so the loop gives 299 down to 0 without the unsigned
  // counter wrapping round.
  for (std::uint32_t t = 300; t-- > 0;) expected.push_back(t);
  EXPECT_EQ(Walk(r.pb(), 1), expected);
  RecFileStat st{};
  RecGetStat(r.pb(), &st);
  EXPECT_EQ(st.recordCount, 300u);
  // The counter is stored in the file: 300 ids were given out, and the next one is 301 after the
  // reopen too.
  EXPECT_EQ(st.nextAutoIncrement, 301);
  EXPECT_EQ(RecCheck(path.c_str(), nullptr, nullptr, nullptr), 0);
}

TEST_F(RecKeep, ReadOnlyOpenNeverWritesTheFile) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  {
    Open f(path, RECKEEP_MODE_NORMAL);
    Put(f.pb(), MakeU32(0, 1));
  }
  // Taken after the writer has closed, so its own changes are already in the bytes to compare.
  auto before = ReadBytes(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);  // opening for reading needs no write access
  {
    Open r(path, RECKEEP_MODE_READONLY);
    ASSERT_EQ(r.status(), 0);
    Rec rec;
    std::uint32_t key;
    EXPECT_EQ(RecGetFirst(r.pb(), &rec, kRecLen, &key, 0), 0);
    EXPECT_EQ(RecSetOwner(r.pb(), "Ali"), RECKEEP_READ_ONLY);
    EXPECT_EQ(RecInsert(r.pb(), &rec, kRecLen), RECKEEP_READ_ONLY);
  }
  ::chmod(path.c_str(), 0644);
  // Compared after the reader's block has closed, so that a write on closing would be noticed as
  // well.
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(RecKeep, OwnersRestrictOpens) {
  std::string owned = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), "OWNED.DAT");
  std::string free = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), "FREE.DAT");
  // The name starts with a letter outside ASCII, so row 2, with a plain S, differs from it in one
  // byte.
  const std::string owner = W("Şirket Sahibi");
  {
    Open f(owned, RECKEEP_MODE_OWNER);
    ASSERT_EQ(f.status(), 0);
    // The owner is set on an open block and takes effect for later opens, which the rows below
    // try.
    EXPECT_EQ(RecSetOwner(f.pb(), owner.c_str()), 0);
  }
  auto bytes = ReadBytes(owned);
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), owner.begin(), owner.end()), bytes.end());  // never in the clear
  // Rows 6 and 7 show the other side: a file without an owner opens whether or not the caller
  // names one.
  struct Row {
    const std::string* path;
    const char* owner;
    std::int16_t mode;
    std::int16_t status;
  } rows[] = {
      /* 0 */ {&owned, nullptr, RECKEEP_MODE_READONLY, RECKEEP_WRONG_OWNER},
      /* 1 */ {&owned, "", RECKEEP_MODE_READONLY, RECKEEP_WRONG_OWNER},
      /* 2 */ {&owned, "Sirket Sahibi", RECKEEP_MODE_READONLY, RECKEEP_WRONG_OWNER},
      /* 3 */ {&owned, owner.c_str(), RECKEEP_MODE_READONLY, 0},
      /* 4 */ {&owned, nullptr, RECKEEP_MODE_OWNER, RECKEEP_WRONG_OWNER},
      /* 5 */ {&owned, owner.c_str(), RECKEEP_MODE_NORMAL, 0},
      /* 6 */ {&free, nullptr, RECKEEP_MODE_READONLY, 0},
      /* 7 */ {&free, "anything", RECKEEP_MODE_READONLY, 0},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    Open f(*rows[i].path, rows[i].mode, rows[i].owner);
    EXPECT_EQ(f.status(), rows[i].status);
  }
  // The check needs the owner just as an open does, and refuses before it reports on the content.
  EXPECT_EQ(RecCheck(owned.c_str(), nullptr, nullptr, nullptr), RECKEEP_WRONG_OWNER);
  EXPECT_EQ(RecCheck(owned.c_str(), owner.c_str(), nullptr, nullptr), 0);
  // Two files with the same owner get different salts.
  {
    Open f(free, RECKEEP_MODE_OWNER);
    RecSetOwner(f.pb(), owner.c_str());
  }
  auto other = ReadBytes(free);
  // Bytes 48 to 95 of the control page differ although the owner is the same, so equal owners
  // cannot be told by comparing files.
  EXPECT_NE(std::vector<std::uint8_t>(bytes.begin() + 48, bytes.begin() + 96),
            std::vector<std::uint8_t>(other.begin() + 48, other.begin() + 96));
  // An empty owner removes it.
  {
    // Removing the owner takes an open with the right one first.
    Open f(owned, RECKEEP_MODE_NORMAL, owner.c_str());
    EXPECT_EQ(RecSetOwner(f.pb(), ""), 0);
  }
  Open f(owned, RECKEEP_MODE_READONLY);
  EXPECT_EQ(f.status(), 0);
}

TEST_F(RecKeep, OpenErrors) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  // Four pages' worth of bytes, so this file is refused for its content and not for being short.
  WriteBytes(dir_.File("TEXT.DAT"), std::vector<std::uint8_t>(2048, 'x'));
  WriteBytes(dir_.File("EMPTY.DAT"), {});
  PositionBlock pb;
  struct Row {
    std::string path;
    std::int16_t mode;
    std::int16_t status;
  } rows[] = {
      /* 0 */ {dir_.File("NONE.DAT"), RECKEEP_MODE_READONLY, RECKEEP_FILE_NOT_FOUND},
      /* 1 */ {dir_.File("NODIR/X.DAT"), RECKEEP_MODE_READONLY, RECKEEP_FILE_NOT_FOUND},
      /* 2 */ {dir_.File("TEXT.DAT"), RECKEEP_MODE_READONLY, RECKEEP_NOT_A_DATA_FILE},
      /* 3 */ {dir_.File("EMPTY.DAT"), RECKEEP_MODE_READONLY, RECKEEP_NOT_A_DATA_FILE},
      /* 4 */ {dir_.File(""), RECKEEP_MODE_READONLY, RECKEEP_NOT_A_DATA_FILE},  // a directory
      /* 5 */ {path, 3, RECKEEP_BAD_ARGUMENT},
      /* 6 */ {path, -1, RECKEEP_BAD_ARGUMENT},
  };
  char failed[512];
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    // The block is reused from row to row, since none of these opens succeeds and there is nothing
    // to close.
    EXPECT_EQ(RecOpen(rows[i].path.c_str(), nullptr, rows[i].mode, &pb), rows[i].status);
    // The failure is the last open failure, with the host path tried, taken once.
    EXPECT_EQ(RecTakeOpenFailure(failed, sizeof failed), rows[i].status);
    EXPECT_EQ(std::string(failed), rows[i].path);
    // The first call took the failure away, so a second one reports none and empties the buffer.
    EXPECT_EQ(RecTakeOpenFailure(failed, sizeof failed), 0);
    EXPECT_STREQ(failed, "");
  }
  EXPECT_EQ(RecOpen(nullptr, nullptr, RECKEEP_MODE_READONLY, &pb), RECKEEP_BAD_ARGUMENT);
  EXPECT_EQ(RecTakeOpenFailure(failed, sizeof failed), RECKEEP_BAD_ARGUMENT);
  // A null path leaves no name to report, so the status comes with an empty text.
  EXPECT_STREQ(failed, "");
  EXPECT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, nullptr), RECKEEP_BAD_ARGUMENT);

  // The last of several, cut to the buffer; an open that works keeps it. A
  // Windows-form name is kept as the host path it named.
  std::string dir = path.substr(0, path.rfind('/'));
  RecOpen((dir + "\\NONE.DAT").c_str(), nullptr, RECKEEP_MODE_READONLY, &pb);
  RecOpen((dir + "\\TEXT.DAT").c_str(), nullptr, RECKEEP_MODE_READONLY, &pb);
  { Open works(path, RECKEEP_MODE_READONLY); }
  // A buffer of 6 holds five characters and the terminator. The status is that of TEXT.DAT: the
  // later failure replaced NONE.DAT, and the successful open in between did not clear it.
  EXPECT_EQ(RecTakeOpenFailure(failed, 6), RECKEEP_NOT_A_DATA_FILE);
  EXPECT_EQ(std::string(failed), dir_.File("TEXT.DAT").substr(0, 5));
}

// What is not a regular file is refused at once in every mode, by the
// check as well: an open of a FIFO would otherwise wait for a writer.
TEST_F(RecKeep, OnlyRegularFilesOpen) {
  std::string fifo = dir_.File("FIFO.DAT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  alarm(10);  // a blocking open ends the test here rather than hanging it
  // Three kinds of path that exist but are no regular files: a FIFO, a device and a directory.
  for (const std::string& path : {fifo, std::string("/dev/null"), dir_.File("")}) {
    for (std::int16_t mode : {RECKEEP_MODE_READONLY, RECKEEP_MODE_NORMAL, RECKEEP_MODE_OWNER}) {
      SCOPED_TRACE(testing::Message() << path << " mode " << mode);
      PositionBlock pb;
      EXPECT_EQ(RecOpen(path.c_str(), nullptr, mode, &pb), RECKEEP_NOT_A_DATA_FILE);
      // Even a refused open leaves the block in a state where closing it gives a plain status.
      EXPECT_EQ(RecClose(&pb), RECKEEP_NOT_OPEN);
    }
    EXPECT_EQ(RecCheck(path.c_str(), nullptr, nullptr, nullptr), RECKEEP_NOT_A_DATA_FILE) << path;
  }
  // Cancels the pending alarm, which would otherwise end the process during some later test.
  alarm(0);
}

// A reader names the definition its buffers are made for; a sound file of
// any other definition is refused before a record is read, also when it is
// already open through another block.
TEST_F(RecKeep, OpenAsRefusesAFileOfAnotherDefinition) {
  const RecFileDef def = Def(1024, 64,
                             {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                              KeyOf(RECKEEP_KEY_DUPLICATES, {Seg(4, 2, RECKEEP_SEG_INTEGER), Seg(6, 4, RECKEEP_SEG_DATE)}),
                              KeyOf(RECKEEP_KEY_MODIFIABLE, {Seg(10, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)})});
  std::string path = Create(def);
  // Builds each row from def with a single difference, so a failing row names the one property
  // that was not compared.
  auto with = [&](auto change) { return Changed(def, change); };
  struct Row {
    const char* what;
    RecFileDef expected;
  } rows[] = {
      {"page size", with([](RecFileDef& d) { d.pageSize = 512; })},
      {"record length", with([](RecFileDef& d) { d.recordLength = 63; })},
      {"key count", with([](RecFileDef& d) { d.keyCount = 2; })},
      {"a key's attributes", with([](RecFileDef& d) { d.keys[1].attributes = 0; })},
      {"a key's segment count", with([](RecFileDef& d) { d.keys[1].segmentCount = 1; })},
      {"a segment's offset", with([](RecFileDef& d) { d.keys[2].segments[0].offset = 12; })},
      {"a segment's length (a longer key)", with([](RecFileDef& d) { d.keys[2].segments[0].length = 50; })},
      {"a segment's type", with([](RecFileDef& d) { d.keys[1].segments[0].type = RECKEEP_SEG_UNSIGNED; })},
      {"a segment's collating sequence", with([](RecFileDef& d) { d.keys[2].segments[0].collation = RECKEEP_COLLATE_TURK2; })},
  };
  // Keeps the file open during the first loop, so the comparison must also be made when its
  // definition is already in memory.
  Open already(path, RECKEEP_MODE_READONLY);
  ASSERT_EQ(already.status(), 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PositionBlock pb;
    EXPECT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &row.expected, &pb), RECKEEP_WRONG_DEFINITION);
    EXPECT_EQ(RecClose(&pb), RECKEEP_NOT_OPEN);
  }
  // Closing it makes the second loop start from a file that no block holds open.
  already.Close();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ", the file not open before");
    PositionBlock pb;
    EXPECT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &row.expected, &pb), RECKEEP_WRONG_DEFINITION);
  }
  // Its own definition opens, whatever lies in the parts it does not use.
  RecFileDef same = def;
  // Key 0 has one segment and the file three keys, so segment 5 and key 5 lie outside the counted
  // parts. Comparing the structures byte for byte would refuse this definition.
  same.keys[0].segments[5] = Seg(1, 2, 3, 4);
  same.keys[5] = def.keys[2];
  PositionBlock pb;
  ASSERT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_NORMAL, &same, &pb), 0);
  EXPECT_EQ(RecClose(&pb), 0);
  EXPECT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_READONLY, nullptr, &pb), RECKEEP_BAD_ARGUMENT);

  // A stored collating table that is not its sequence's.
  auto bytes = ReadBytes(path);
  std::uint32_t collatePage = bytes[28] | (bytes[29] << 8);
  ASSERT_NE(collatePage, 0u);
  // This file has pages of 1024 bytes, so the offset differs from the 512 used in the other table
  // test. Y gets the weight of X.
  bytes[collatePage * 1024 + 16 + 'Y'] = bytes[collatePage * 1024 + 16 + 'X'];
  WriteBytes(path, bytes);
  EXPECT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &def, &pb), RECKEEP_CORRUPT);
  Open plain(path, RECKEEP_MODE_READONLY);
  EXPECT_EQ(plain.status(), 0);  // a reader that asks for no definition takes the table as stored
  // Asked again while the plain open still holds the file: sharing an open file must not skip the
  // comparison of the table.
  EXPECT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &def, &pb), RECKEEP_CORRUPT);
}

// The first hard error of the process is kept with its file and page, and
// stays the first; statuses that are answers (not found, the end) are none.
TEST_F(RecKeep, TheFirstHardErrorIsKeptUntilCleared) {
  RecHardError e;
  auto damaged = [&](const char* name) {
    std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), name);
    {
      Open f(path, RECKEEP_MODE_NORMAL);
      for (std::uint32_t t = 0; t < 3; ++t) Put(f.pb(), MakeU32(t, t));
    }
    auto bytes = ReadBytes(path);
    // Key 1's descriptor starts at 96 + 64 = 160, and its first two bytes give the root page.
    std::uint32_t root = bytes[96 + 64] | (bytes[96 + 64 + 1] << 8);  // key 1, a leaf
    // Clears the byte at the start of the root page. Key 0 and the control page stay sound, so the
    // file opens and only key 1 fails.
    bytes[root * 512] = 0;
    WriteBytes(path, bytes);
    return std::make_pair(path, root);
  };
  auto [first, firstPage] = damaged("FIRST.DAT");
  std::string second = damaged("SECOND.DAT").first;
  // Errors left by earlier tests in the same process would otherwise count as the first.
  ASSERT_EQ(RecClearHardError(), 0);
  EXPECT_EQ(RecFirstHardError(&e), RECKEEP_NOT_FOUND);
  Rec r;
  std::uint32_t key = 7;
  {
    Open f(first, RECKEEP_MODE_READONLY);
    ASSERT_EQ(f.status(), 0);
    // The ids are 1 to 3, so 7 is an ordinary miss in the undamaged key and must leave no record
    // of an error.
    EXPECT_EQ(RecGetEqual(f.pb(), &r, kRecLen, &key, 0), RECKEEP_NOT_FOUND);
    EXPECT_EQ(RecGetNext(f.pb(), &r, kRecLen, &key, 0), RECKEEP_NO_POSITION);
    PositionBlock none;
    EXPECT_EQ(RecOpen(dir_.File("NONE.DAT").c_str(), nullptr, RECKEEP_MODE_READONLY, &none), RECKEEP_FILE_NOT_FOUND);
    // Not found, no position and a missing file have all occurred by now, and none of them is a
    // hard error.
    EXPECT_EQ(RecFirstHardError(&e), RECKEEP_NOT_FOUND);
  }
  {
    Open f(first, RECKEEP_MODE_READONLY);
    EXPECT_EQ(RecGetFirst(f.pb(), &r, kRecLen, &key, 1), RECKEEP_CORRUPT);
  }
  {
    Open f(second, RECKEEP_MODE_READONLY);
    // A second failure in another file, which must not replace the record of the first.
    EXPECT_EQ(RecGetFirst(f.pb(), &r, kRecLen, &key, 1), RECKEEP_CORRUPT);
  }
  ASSERT_EQ(RecFirstHardError(&e), 0);
  EXPECT_EQ(e.status, RECKEEP_CORRUPT);
  EXPECT_EQ(e.page, firstPage);
  EXPECT_STREQ(e.path, first.c_str());
  EXPECT_EQ(RecFirstHardError(nullptr), RECKEEP_BAD_ARGUMENT);
  ASSERT_EQ(RecClearHardError(), 0);
  EXPECT_EQ(RecFirstHardError(&e), RECKEEP_NOT_FOUND);
  // A control page that fails its checks is one too.
  auto bytes = ReadBytes(second);
  // The low byte turns the count into 255 pages, or 130560 bytes, far more than this file has.
  bytes[16] = 0xFF;  // page count past the file
  WriteBytes(second, bytes);
  PositionBlock pb;
  EXPECT_EQ(RecOpen(second.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), RECKEEP_CORRUPT);
  ASSERT_EQ(RecFirstHardError(&e), 0);
  // An error in the control page is recorded as page 0, so a zero here is a real page number and
  // does not mean unknown.
  EXPECT_EQ(e.page, 0u);
  EXPECT_STREQ(e.path, second.c_str());
  RecClearHardError();
}

TEST_F(RecKeep, TheOpenLogNamesEveryOpenWithItsStatusAndHostPath) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), "CKRT01.DAT");
  std::string dir = path.substr(0, path.rfind('/'));
  std::string log = dir_.File("open.log");
  // The variable is set just for the opens inside the next block; their order there is the order
  // of the lines expected in the log.
  ASSERT_EQ(setenv("RECKEEP_LOG", log.c_str(), 1), 0);
  {
    // Asked for in lower case and with a backslash, yet the log must give the name under which the
    // file was found.
    Open found(dir + "\\ckrt01.dat", RECKEEP_MODE_READONLY);
    Open missing(dir_.File("NONE.DAT"), RECKEEP_MODE_READONLY);
    Open bad(path, 3);
    EXPECT_EQ(found.status(), 0);
    RecFileDef def = OneKeyDef(Seg(4, 4, RECKEEP_SEG_INTEGER));
    PositionBlock pb;
    EXPECT_EQ(RecOpenAs(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &def, &pb), RECKEEP_WRONG_DEFINITION);
  }
  // Unset before the next open, so that an extra line in the log would show logging going on
  // without the variable.
  unsetenv("RECKEEP_LOG");
  Open unlogged(path, RECKEEP_MODE_READONLY);
  // A line is the status as a number, a tab, the host path and a line end. The four opens give 0,
  // 12, 1 and 32.
  EXPECT_EQ(testfiles::ReadFile(log), "0\t" + path + "\n12\t" + dir_.File("NONE.DAT") + "\n1\t" + path + "\n32\t" +
                                          path + "\n");
}

TEST_F(RecKeep, WindowsFormPathsFindTheFileWhateverTheCase) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), "CKRT01.DAT");
  std::string dir = path.substr(0, path.rfind('/'));
  // Both the separator and the case differ from the name on disk, so a plain open by this name
  // would miss the file.
  Open f(dir + "\\ckrt01.dat", RECKEEP_MODE_READONLY);
  EXPECT_EQ(f.status(), 0);
}

// ---------------------------------------------------------------- creation

TEST_F(RecKeep, BlankFilesAreDeterministicAndSizedByTheirKeys) {
  // Row 1 has one page more than the others for its stored collating table: 5 pages are 2560
  // bytes, against 2048.
  struct Row {
    RecFileDef def;
    std::uint32_t pages;
  } rows[] = {
      /* 0 */ {OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), 1 + 2 + 1},
      /* 1 */ {OneKeyDef(Seg(4, 8, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)), 1 + 1 + 2 + 1},
      /* 2 */ {OneKeyDef(Seg(4, 8, RECKEEP_SEG_ZSTRING)), 1 + 2 + 1},  // byte order needs no table
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    std::string a = Create(rows[i].def, testfiles::Cat("A", i).c_str());
    std::string b = Create(rows[i].def, testfiles::Cat("B", i).c_str());
    auto bytes = ReadBytes(a);
    EXPECT_EQ(bytes.size(), rows[i].pages * 512u);
    // Two files of the same definition must agree in each byte, so nothing such as a time, a name
    // or a random number may get into them.
    EXPECT_EQ(bytes, ReadBytes(b));
    EXPECT_EQ(RecCheck(a.c_str(), nullptr, nullptr, nullptr), 0);
  }
}

TEST_F(RecKeep, CreateRefusesExistingFilesAndBadDefinitions) {
  std::string path = Create(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)));
  auto before = ReadBytes(path);
  RecFileDef def = OneKeyDef(Seg(4, 8, RECKEEP_SEG_UNSIGNED + 0));
  def = OneKeyDef(Seg(4, 4, RECKEEP_SEG_INTEGER));
  EXPECT_EQ(RecCreate(path.c_str(), &def), RECKEEP_FILE_EXISTS);
  std::string dir = path.substr(0, path.rfind('/'));
  EXPECT_EQ(RecCreate((dir + "\\t.dat").c_str(), &def), RECKEEP_FILE_EXISTS);  // the same file, other case
  // Neither refused call may have truncated or changed the file that was already there.
  EXPECT_EQ(ReadBytes(path), before);

  auto with = [](auto change) { return Changed(OneKeyDef(Seg(4, 4, RECKEEP_SEG_UNSIGNED)), change); };
  // Several rows lie just past a limit. Seven keys need 96 + 7 * 64 = 544 bytes of a 512-byte
  // page, where six would take 480. A record of 500 exceeds the 496 bytes behind a page header,
  // and a segment at 30 of length 4 ends at 34 in a record of 32.
  struct Row {
    const char* what;
    RecFileDef def;
  } rows[] = {
      {"page size 1000", with([](RecFileDef& d) { d.pageSize = 1000; })},
      {"page size 256", with([](RecFileDef& d) { d.pageSize = 256; })},
      {"record longer than a page", with([](RecFileDef& d) { d.recordLength = 500; })},
      {"no keys", with([](RecFileDef& d) { d.keyCount = 0; })},
      {"too many keys for the page", with([](RecFileDef& d) { d.keyCount = 7; for (int k = 2; k < 7; ++k) d.keys[k] = d.keys[1]; })},
      {"segment past the record", with([](RecFileDef& d) { d.keys[1].segments[0].offset = 30; })},
      {"unsigned of 3 bytes", with([](RecFileDef& d) { d.keys[1].segments[0].length = 3; })},
      {"date of 2 bytes", with([](RecFileDef& d) { d.keys[1].segments[0] = Seg(4, 2, RECKEEP_SEG_DATE); })},
      {"unknown type", with([](RecFileDef& d) { d.keys[1].segments[0].type = 9; })},
      {"collation on a number", with([](RecFileDef& d) { d.keys[1].segments[0].collation = 1; })},
      {"no segments", with([](RecFileDef& d) { d.keys[1].segmentCount = 0; })},
      {"two sequences", with([](RecFileDef& d) {
         // The two text segments take bytes 4 to 11 and 12 to 19, so both fit. The definition is
         // bad because a file has one page for a collating table and these keys name two
         // sequences.
         d.keys[0] = KeyOf(0, {Seg(4, 8, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)});
         d.keys[1] = KeyOf(0, {Seg(12, 8, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURK2)});
       })},
      {"two counters", with([](RecFileDef& d) { d.keys[1] = KeyOf(0, {Seg(8, 4, RECKEEP_SEG_AUTOINCREMENT)}); })},
      {"unknown attribute", with([](RecFileDef& d) { d.keys[1].attributes = 0x10; })},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    std::string p = dir_.File("BAD" + std::to_string(i) + ".DAT");
    EXPECT_EQ(RecCreate(p.c_str(), &rows[i].def), RECKEEP_BAD_DEFINITION);
    // The definition has to be judged before the file is made, so that a refusal leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(p));
  }
  // The definition passed here is a valid one, so the status comes from the missing directory.
  EXPECT_EQ(RecCreate(dir_.File("NODIR/X.DAT").c_str(), &def), RECKEEP_FILE_NOT_FOUND);
  EXPECT_EQ(RecCreate(nullptr, &def), RECKEEP_BAD_ARGUMENT);
}

TEST_F(RecKeep, DefinitionReadsBackAsCreated) {
  RecFileDef def = Def(1024, 100,
                       {KeyOf(0, {Seg(0, 4, RECKEEP_SEG_AUTOINCREMENT)}),
                        KeyOf(RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE | RECKEEP_KEY_NULL,
                              {Seg(4, 2, RECKEEP_SEG_LOGICAL), Seg(6, 4, RECKEEP_SEG_DATE),
                               Seg(10, 42, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE)})});
  Open f(Create(def), RECKEEP_MODE_READONLY);
  RecFileDef back{};
  ASSERT_EQ(RecGetDefinition(f.pb(), &back), 0);
  // Compares whole structures, so the unused keys, segments and any padding must match too. That
  // works only if both sides leave them zeroed.
  EXPECT_EQ(std::memcmp(&back, &def, sizeof def), 0);
}

// ---------------------------------------------------------------- exports

TEST(RecKeepExports, OrdinalsNameTheOperations) {
  // A null name gives a handle on the running program and the libraries loaded with it, so the
  // test sees the symbols as they are really exported.
  void* lib = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto table = static_cast<const WinExport*>(dlsym(lib, "WinModuleExports"));
  ASSERT_NE(table, nullptr);
  struct Row {
    int ordinal;
    const char* name;
  } rows[] = {{5, "RecOpen"}, {6, "RecClose"}, {10, "RecGetEqual"}, {13, "RecGetNext"}, {14, "RecGetPrevious"},
              {15, "RecGetGreater"}, {16, "RecGetGreaterOrEqual"}, {19, "RecGetFirst"}, {26, "RecSetOwner"},
              {30, "RecGetDirect"}, {31, "RecGetPosition"}, {100, "RecCreate"}, {101, "RecInsert"}, {102, "RecCheck"},
              {110, "RecOpenAs"}, {111, "RecFirstHardError"}, {112, "RecClearHardError"},
              {113, "RecTakeOpenFailure"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // An entry with ordinal 0 ends the table, so an ordinal that is not there stops the search at
    // that entry.
    const WinExport* e = table;
    while (e->ordinal && e->ordinal != row.ordinal) ++e;
    // Must stop the test on a mismatch, since the final entry has no name or address worth
    // comparing.
    ASSERT_EQ(e->ordinal, row.ordinal);
    EXPECT_STREQ(e->name, row.name);
    // The table and the symbol of the same name must lead to one function, so a caller by ordinal
    // and a caller by name get the same code.
    EXPECT_EQ(reinterpret_cast<void*>(e->address), dlsym(lib, row.name));
  }
  dlclose(lib);
}
