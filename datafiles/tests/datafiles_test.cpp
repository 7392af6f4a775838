// The catalogue: files, keys, record layouts, value sets, the blank chart
// and the blank images.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "datafiles/catalogue.h"
#include "suite/cp1254.h"
#include "testfiles.h"

using namespace datafiles;

// Pins both the order of the table and the string ids, which run from 100 in step with the index:
// CKOL at index 6 has 106.
TEST(Catalogue, EighteenFilesInTheGeneratorsOrder) {
  const char* order[] = {"SKRT", "SHAR", "SFIS", "CKRT", "CHAR", "CFIS", "CKOL", "SKOL", "USER",
                         "CSBO", "CSHA", "MFIS", "MHAR", "HPLN", "SAMB", "BFIS", "BHAR", "BKRT"};
  auto files = Catalogue();
  ASSERT_EQ(files.size(), 18u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_STREQ(files[i].prefix, order[i]);
    EXPECT_EQ(files[i].stringId, 100 + i);
    // Compares addresses, so FindFile has to return the entry itself and no other entry may answer
    // to the same prefix.
    EXPECT_EQ(FindFile(order[i]), &files[i]);
    // Indexes 6 and 7 are CKOL and SKOL, whose record length is 0 although their record types have
    // a size. Index 8 below is USER, with its smaller page.
    bool keyOnly = i == 6 || i == 7;
    EXPECT_EQ(files[i].recordLength, keyOnly ? 0 : files[i].record->size);
    EXPECT_EQ(files[i].pageSize, i == 8 ? 512 : 1024);
  }
  // The lookup is case-sensitive, and the version record has a type but no place in the catalogue.
  EXPECT_EQ(FindFile("ckrt"), nullptr);
  EXPECT_EQ(FindFile("VERS"), nullptr);
}

// The expected segments are spelled out as plain numbers instead of through the catalogue's
// helpers, so a slip in a helper such as Up or Dat shows here as well.
TEST(Catalogue, KeysAsDeclared) {
  struct Row {
    const char* prefix;
    int key;
    std::uint8_t attributes;
    std::vector<RecSegmentDef> segments;
  } rows[] = {
      {"CHAR", 1, RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE,
       {{8, 4, RECKEEP_SEG_UNSIGNED, 0}, {4, 4, RECKEEP_SEG_DATE, 0}, {0, 4, RECKEEP_SEG_UNSIGNED, 0}}},
      {"CHAR", 2, 0, {{68, 4, RECKEEP_SEG_AUTOINCREMENT, 0}}},
      {"CFIS", 4, RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE | RECKEEP_KEY_NULL,
       {{210, 4, RECKEEP_SEG_UNSIGNED, 0}, {214, 4, RECKEEP_SEG_DATE, 0}}},
      {"SFIS", 1, RECKEEP_KEY_MODIFIABLE,
       {{4, 2, RECKEEP_SEG_LOGICAL, 0}, {6, 2, RECKEEP_SEG_UNSIGNED, 0}, {8, 4, RECKEEP_SEG_UNSIGNED, 0}}},
      {"CSHA", 5, RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE,
       {{4, 2, RECKEEP_SEG_INTEGER, 0}, {88, 42, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE}}},
      {"HPLN", 1, RECKEEP_KEY_MODIFIABLE,
       {{4, 4, RECKEEP_SEG_UNSIGNED, 0}, {10, 16, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE}}},
      {"USER", 0, 0, {{0, 17, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURK2}}},
      {"BFIS", 5, RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_NULL,
       {{196, 2, RECKEEP_SEG_UNSIGNED, 0}, {198, 4, RECKEEP_SEG_UNSIGNED, 0}}},
      {"CKOL", 0, 0, {{0, 4, RECKEEP_SEG_UNSIGNED, 0}, {4, 2, RECKEEP_SEG_UNSIGNED, 0}, {6, 2, RECKEEP_SEG_UNSIGNED, 0}}},
      {"MFIS", 5, RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE | RECKEEP_KEY_NULL,
       {{194, 2, RECKEEP_SEG_INTEGER, 0}, {196, 4, RECKEEP_SEG_UNSIGNED, 0}, {200, 2, RECKEEP_SEG_INTEGER, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.prefix << " key " << row.key);
    const RecKeyDef& k = FindFile(row.prefix)->keys[row.key];
    EXPECT_EQ(k.attributes, row.attributes);
    // Fatal, because the loop below indexes the segments by the expected count.
    ASSERT_EQ(k.segmentCount, row.segments.size());
    for (std::size_t s = 0; s < row.segments.size(); ++s) {
      EXPECT_EQ(k.segments[s].offset, row.segments[s].offset);
      EXPECT_EQ(k.segments[s].length, row.segments[s].length);
      EXPECT_EQ(k.segments[s].type, row.segments[s].type);
      EXPECT_EQ(k.segments[s].collation, row.segments[s].collation);
    }
  }
}

// Width is the size of the whole field, not of one element: discount has 30 bytes for 3 values, 10
// each. In SHAR, discountIsPercent starts at 42 and takes 6 bytes, so discount follows at 48. The
// specialCode rows of CSBO and BKRT run to the end of the record: 186 + 138 = 324 and 146 + 534 =
// 680.
TEST(Catalogue, FieldTablesFollowTheStructs) {
  auto fieldsOf = [](const char* prefix) { return FindFile(prefix)->record->fields; };
  struct Row {
    const char* prefix;
    const char* json;
    std::uint16_t offset, width, count;
    FieldType type;
  } rows[] = {
      {"CFIS", "@214", 214, 4, 1, FieldType::Date},
      {"CFIS", "specialCode", 176, 34, 1, FieldType::Text},
      {"SHAR", "discountIsPercent", 42, 6, 3, FieldType::Int16},
      {"SHAR", "discount", 48, 30, 3, FieldType::Money},
      {"CSHA", "statusHistory", 182, 12, 6, FieldType::Int16},
      {"CSBO", "specialCode", 186, 138, 1, FieldType::Text},
      {"BKRT", "specialCode", 146, 534, 1, FieldType::Text},
      {"SFIS", "description", 40, 102, 1, FieldType::Text},
      {"MFIS", "documentNo", 14, 10, 1, FieldType::Text},
      {"BFIS", "@4", 4, 2, 1, FieldType::UInt16},
      {"BFIS", "@198", 198, 4, 1, FieldType::UInt32},
      {"USER", "@0", 0, 17, 1, FieldType::Text},
      {"CHAR", "lineId", 68, 4, 1, FieldType::Int32},
      {"HPLN", "accountClass", 122, 2, 1, FieldType::Int16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.prefix << "." << row.json);
    auto fields = fieldsOf(row.prefix);
    // Looks fields up by their JSON name, so the rows with "@" also test the renaming done by
    // JsonName.
    auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return JsonName(f) == row.json; });
    ASSERT_NE(it, fields.end());
    EXPECT_EQ(it->offset, row.offset);
    EXPECT_EQ(it->width, row.width);
    EXPECT_EQ(it->count, row.count);
    EXPECT_EQ(it->type, row.type);
  }
  // Every field of every record type names itself once.
  for (const FileEntry& f : Catalogue()) {
    // A fresh set for each file: names may recur between record types, but not within one.
    std::set<std::string> names;
    for (const Field& fl : f.record->fields) EXPECT_TRUE(names.insert(JsonName(fl)).second) << f.prefix << " " << fl.name;
  }
  EXPECT_EQ(VersionRecordType().size, 20);
}

// The positions include numbers just outside the listed runs, such as 3, 8, 19 and 24, which have
// to give -1. The history rows cover a gap, a value in the last slot alone, and an empty and a
// full history.
TEST(ValueSets, InvoiceOrderClassesAndTheCurrentStatus) {
  struct Pos {
    int type, position;
  } positions[] = {{0, 0}, {1, 1}, {2, 2}, {5, 3}, {6, 4}, {7, 5}, {20, 6}, {21, 7}, {22, 8}, {23, 9},
                   {3, -1}, {4, -1}, {8, -1}, {19, -1}, {24, -1}, {-1, -1}};
  for (const Pos& p : positions) EXPECT_EQ(InvoiceTypePosition(p.type), p.position) << p.type;
  for (int v = -1; v <= 5; ++v) EXPECT_EQ(IsAccountClass(v), v == 0 || v == 1 || v == 3 || v == 4) << v;
  struct Hist {
    std::int16_t h[6];
    std::int16_t current;
  } rows[] = {{{1, 2, 0, 0, 0, 0}, 2}, {{0, 0, 0, 0, 0, 3}, 3}, {{0, 0, 0, 0, 0, 0}, 0}, {{1, 0, 7, 0, 0, 0}, 7},
              {{1, 2, 3, 4, 5, 9}, 9}};
  for (const Hist& r : rows) EXPECT_EQ(CurrentNoteStatus(r.h), r.current);
  // Ties the last enumerator to the count, so a value appended to the enum without raising the
  // constant fails here, provided this line names the new last one.
  EXPECT_EQ(int(StockSlipType::CarryOver), kStockSlipTypeCount - 1);
  EXPECT_EQ(int(NoteStatus::GivenAsCollateral), kNoteStatusCount - 1);
}

// Rows with id 0 leave the id unchecked; the other columns are compared in each row. Ids do not
// follow the codes throughout: code 127 has id 244, while 128 has 15.
TEST(BlankChart, CodesIdsAndClasses) {
  auto chart = BlankChart();
  ASSERT_EQ(chart.size(), 256u);
  struct Row {
    const char* code;
    std::int32_t id;
    std::int16_t accountClass;
    const char* name;
  } rows[] = {
      {"100", 1, 0, "Kasa"},
      {"127", 244, 0, "Diğer Ticari Alacaklar"},
      {"128", 15, 0, "Şüpheli Ticari Alacaklar"},
      {"229", 45, 0, "Şüpheli Ticari Alacaklar (Uzun Vadeli) (-)"},
      {"231", 47, 0, "Ortaklardan Alacaklar"},  // 46 is left out
      {"340", 113, 1, "Alınan Sipariş Avansları"},  // 112 is left out
      {"190", 246, 0, "Devreden Katma Değer Vergisi"},
      {"170", 260, 0, "Yıllara Yaygın İnşaat ve Onarım Maliyetleri"},
      {"233", 255, 0, "Bağlı Ortaklardan Alacaklar"},
      {"300", 0, 1, "Banka Kredileri"},
      {"350", 261, 1, "Yıllara Yaygın İnşaat ve Onarım Hakediş Bedelleri"},
      {"600", 0, 3, "Yurtiçi Satışlar"},
      {"646", 251, 3, "Kambiyo  Karları"},
      {"655", 253, 4, "Menkul Kıymet Satış Zararları (-)"},
      {"657", 259, 4, "Reeskont Faiz Giderleri (-)"},
      {"659", 0, 3, "Diğer Olağan Gider ve Zararlar (-)"},
      {"799", 243, 4, "Üretim Maliyet Hesabı"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    auto it = std::find_if(chart.begin(), chart.end(), [&](const ChartAccount& a) { return std::strcmp(a.code, row.code) == 0; });
    ASSERT_NE(it, chart.end());
    if (row.id) {
      EXPECT_EQ(it->id, row.id);
    }
    EXPECT_EQ(it->accountClass, row.accountClass);
    // An exact comparison, so the double space in the name of account 646 counts.
    EXPECT_STREQ(it->name, row.name);
  }
  std::set<std::int32_t> ids;
  for (const ChartAccount& a : chart) EXPECT_TRUE(ids.insert(a.id).second) << a.id;
  std::set<std::int32_t> expected;
  // The ids run from 1 to 261 with five left out, which gives the 256 accounts asserted above.
  for (int i = 1; i <= 261; ++i)
    if (i != 46 && i != 112 && i != 128 && i != 145 && i != 190) expected.insert(i);
  EXPECT_EQ(ids, expected);
  // Strictly ascending, so this also rules out a code that occurs twice.
  for (std::size_t i = 1; i < chart.size(); ++i) EXPECT_LT(std::strcmp(chart[i - 1].code, chart[i].code), 0);
  for (const ChartAccount& a : chart) {
    LedgerAccount r = ChartRecord(a);
    // The record stores names in code page 1254, where each character takes one byte, so the
    // length is checked after conversion. A letter such as "ğ" takes two bytes in UTF-8 and one
    // here.
    auto name = suite::Utf8ToCp1254(a.name);
    ASSERT_TRUE(name.has_value()) << a.code;
    // Strictly less, to leave room for the terminating zero that the std::string comparison below
    // relies on.
    EXPECT_LT(name->size(), sizeof r.name) << a.code;
    EXPECT_EQ(std::string(r.name), *name);
    EXPECT_EQ(r.parentId, 0u);
    EXPECT_EQ(r.level, 0);
  }
}

namespace {

using testfiles::TempDir;

}  // namespace

// HPLN is missing from the rows because its blank image holds accounts; the next test covers it.
// The sizes are whole pages: SKRT has 6144 / 1024 = 6, USER 2048 / 512 = 4.
TEST(BlankImages, PageCountsSizesAndDeterminism) {
  struct Row {
    const char* prefix;
    std::size_t bytes;
  } rows[] = {{"SKRT", 6144}, {"SHAR", 6144}, {"SFIS", 9216}, {"CKRT", 6144}, {"CHAR", 5120}, {"CFIS", 7168},
              {"CKOL", 3072}, {"SKOL", 3072}, {"USER", 2048}, {"CSBO", 7168}, {"CSHA", 10240}, {"MFIS", 9216},
              {"MHAR", 5120}, {"SAMB", 5120}, {"BFIS", 8192}, {"BHAR", 4096}, {"BKRT", 6144}};
  TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.prefix);
    std::vector<std::uint8_t> a, b;
    ASSERT_EQ(BlankImage(*FindFile(row.prefix), &a), 0);
    // Built a second time to show that the image depends on the entry alone and carries nothing
    // that varies between calls.
    ASSERT_EQ(BlankImage(*FindFile(row.prefix), &b), 0);
    EXPECT_EQ(a.size(), row.bytes);
    EXPECT_EQ(a, b);
    std::string path = dir.File(std::string(row.prefix) + ".DAT");
    ASSERT_EQ(CreateBlankFile(*FindFile(row.prefix), path), 0);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), a);
    // A second creation must refuse and not overwrite. The check on the next line then runs on the
    // file as that refusal left it.
    EXPECT_EQ(CreateBlankFile(*FindFile(row.prefix), path), RECKEEP_FILE_EXISTS);
    EXPECT_EQ(RecCheck(path.c_str(), nullptr, nullptr, nullptr), 0);
  }
}

// Checks the chart through the record engine: first the counts in the file's statistics, then a
// walk along key 1, then lookups by id on key 0.
TEST(BlankImages, TheChartFileHoldsTheBlankChart) {
  std::vector<std::uint8_t> a, b;
  ASSERT_EQ(BlankImage(*FindFile("HPLN"), &a), 0);
  ASSERT_EQ(BlankImage(*FindFile("HPLN"), &b), 0);
  EXPECT_EQ(a, b);
  TempDir dir;
  std::string path = dir.File("HPLN01.DAT");
  ASSERT_EQ(CreateBlankFile(*FindFile("HPLN"), path), 0);
  EXPECT_EQ(RecCheck(path.c_str(), nullptr, nullptr, nullptr), 0);
  PositionBlock pb;
  ASSERT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), 0);
  RecFileStat st{};
  RecGetStat(&pb, &st);
  EXPECT_EQ(st.recordCount, 256u);
  // The next id must lie beyond the ids already stored, or a later insert could collide with one
  // of them.
  EXPECT_EQ(st.nextAutoIncrement, kBlankChartNextId);
  EXPECT_EQ(st.pageCount * 1024u, a.size());
  // Key 1 from {parent 0, empty code} meets the main accounts in code order.
  LedgerAccount r;
  // Key 1 of HPLN has a 4-byte and a 16-byte segment, hence 20 bytes. The buffer holds them
  // packed, without the two record bytes that lie between them at offset 8.
  std::uint8_t key[20] = {};
  std::vector<std::string> codes;
  // The key buffer goes into each call again, as RecGetNext continues along the same key. Any
  // nonzero code ends the loop, an error as much as the end of the file, so the count below is
  // what shows that the walk was complete.
  for (std::int16_t rc = RecGetGreaterOrEqual(&pb, &r, sizeof r, key, 1); rc == 0; rc = RecGetNext(&pb, &r, sizeof r, key, 1))
    codes.push_back(r.code);
  // Fatal, because front and back on an empty vector are undefined.
  ASSERT_EQ(codes.size(), 256u);
  EXPECT_EQ(codes.front(), "100");
  EXPECT_EQ(codes.back(), "799");
  // Key 0 is the 4-byte id, so the integer itself serves as the key buffer. Id 190 is one of the
  // five left out, and the account with code 190 has id 246 instead.
  std::int32_t id = 190;  // a late id
  ASSERT_EQ(RecGetEqual(&pb, &r, sizeof r, &id, 0), RECKEEP_NOT_FOUND);
  id = 246;
  ASSERT_EQ(RecGetEqual(&pb, &r, sizeof r, &id, 0), 0);
  EXPECT_STREQ(r.code, "190");
  RecClose(&pb);
}

// Each file opens as its own definition and refuses to open in the place
// of any file of another (a sound USER file copied over CKRT01.DAT).
TEST(BlankImages, AFileOpensOnlyInThePlaceOfItsOwnDefinition) {
  // Tries each of the 18 files in each of the 18 places, 324 opens in all. Twenty succeed: the 18
  // files in their own place, and CKOL and SKOL in each other's.
  TempDir dir;
  for (const FileEntry& f : Catalogue()) ASSERT_EQ(CreateBlankFile(f, dir.File(std::string(f.prefix) + ".DAT")), 0);
  for (const FileEntry& place : Catalogue()) {
    RecFileDef want = Definition(place);
    for (const FileEntry& file : Catalogue()) {
      SCOPED_TRACE(std::string(file.prefix) + " in the place of " + place.prefix);
      RecFileDef def = Definition(file);
      // Compares the definitions byte by byte, unused key slots included, which works because
      // Definition starts from a value-initialised struct. MFIS and HPLN share a record length of
      // 256 and differ in their keys.
      bool same = std::memcmp(&def, &want, sizeof def) == 0;  // CKOL and SKOL are alike
      PositionBlock pb;
      std::int16_t rc = OpenDataFile(place.prefix, dir.File(std::string(file.prefix) + ".DAT").c_str(), nullptr,
                                     RECKEEP_MODE_READONLY, &pb);
      EXPECT_EQ(rc, same ? 0 : RECKEEP_WRONG_DEFINITION);
      // Only a successful open leaves something to close.
      if (rc == 0) RecClose(&pb);
    }
  }
  PositionBlock pb;
  // The path names a sound file, so the refusal comes from the unknown prefix alone.
  EXPECT_EQ(OpenDataFile("XXXX", dir.File("CKRT.DAT").c_str(), nullptr, RECKEEP_MODE_READONLY, &pb),
            RECKEEP_BAD_ARGUMENT);
  // Shows that the failed call reset the block, so closing it is answered with a plain code.
  EXPECT_EQ(RecClose(&pb), RECKEEP_NOT_OPEN);
}
