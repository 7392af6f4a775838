// The blank-file generator through the library itself (loaded with
// LoadLibrary, called by ordinal), through the report host's call of it, and
// through `reporthost blankfiles`.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/catalogue.h"
#include "host/blankfiles.h"
#include "recdata.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "suite/cp1254.h"
#include "testfiles.h"
#include "win16.h"
#include "win16_driver.h"

// Runs the blank-file generator into temporary directories and compares what it leaves there,
// names, bytes, owners and error codes, with what the catalogue and the record manager expect.
// Most tests pass through Call, which pre-fills the output buffers, and hand its Outcome to
// ExpectSuccess or ExpectFailure; the files on disk are then read back raw or opened through
// Opened. The expected bytes come from Image, which builds them from the catalogue and not from
// the library under test. The fixture loads the library and makes a new directory for each test,
// while the tests of the host start from directories of their own.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using CreateFn = std::int16_t (*)(const char*, const char*, char*, std::int16_t*, const char*);
using WepFn = std::int16_t (*)(std::int16_t);

// The order is part of the expectation: it must match strings 100 to 117, and an index is also the
// number of files written before that one. CFIS at index 5 means five files precede it.
const char* const kPrefixes[18] = {"SKRT", "SHAR", "SFIS", "CKRT", "CHAR", "CFIS", "CKOL", "SKOL", "USER",
                                   "CSBO", "CSHA", "MFIS", "MHAR", "HPLN", "SAMB", "BFIS", "BHAR", "BKRT"};

using testfiles::ScopedEnv;
using testfiles::TempDir;

// A file that cannot be opened reads as empty, just like a file of length zero, so tests that care
// about the difference also check FileNames.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next call runs. A file already there is replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  Bytes b = ReadBytes(path);
  return std::string(b.begin(), b.end());
}

// A set makes the comparison independent of the order in which the directory lists its entries.
// Names keep their case.
std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The file names of a whole company: the eighteen data files and the version file.
std::set<std::string> CompanyNames(const std::string& suffix) {
  std::set<std::string> names{"VERS" + suffix + ".DAT"};
  for (const char* p : kPrefixes) names.insert(p + suffix + ".DAT");
  return names;
}

// The image of a file as the catalogue builds it.
const Bytes& Image(const char* prefix) {
  // Built once per prefix and kept for the whole test program. References into a std::map survive
  // later insertions, so a returned image stays valid while others are added.
  static std::map<std::string, Bytes> images;
  Bytes& b = images[prefix];
  // Empty means not built yet. A build that fails is reported under its prefix and, if it leaves
  // the image empty, is tried again at the next request.
  if (b.empty()) {
    EXPECT_EQ(datafiles::BlankImage(*datafiles::FindFile(prefix), &b), 0) << prefix;
  }
  return b;
}

// Twenty bytes: 150 and 0 as two little-endian 16-bit numbers (4 bytes), the 11 characters of the
// date without a terminator, and 5 zeros.
const Bytes kVersionFile = {150, 0, 0, 0, 'A', 'u', 'g', ' ', '2', '2', ' ', '1', '9', '9', '4', 0, 0, 0, 0, 0};

// Windows-1254 bytes of a UTF-8 literal.
std::string W(const char* utf8) { return *suite::Utf8ToCp1254(utf8); }

HCURSOR Cursor(int id) { return LoadCursor(nullptr, MAKEINTRESOURCE(id)); }
const int kIBeam = 32513, kWait = 32514;

// A generator library, loaded by its file name.
class Generator {
 public:
  explicit Generator(const char* file) : lib_(LoadLibrary(file)) {}
  ~Generator() {
    // A handle that did not load is an error code, not a module, and must not be freed.
    if (loaded()) FreeLibrary(lib_);
  }
  // The object owns one load of the library; a copy would free it a second time.
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;
  // LoadLibrary in 16-bit Windows returns a value of 32 or less as an error code, so comparing
  // with null would not be enough.
  bool loaded() const { return reinterpret_cast<std::uintptr_t>(lib_) > 32; }
  HINSTANCE lib() const { return lib_; }
  // MAKEINTRESOURCE(2) makes GetProcAddress look up ordinal 2 instead of a name. The cast must
  // agree with the exported signature, since nothing checks it.
  CreateFn create() const { return reinterpret_cast<CreateFn>(GetProcAddress(lib_, MAKEINTRESOURCE(2))); }

 private:
  HINSTANCE lib_;
};

struct Outcome {
  int result;
  std::string failed;  // the failed-name buffer as text
  int code;
};

const char kUntouched[] = "untouched";

// One call of CREATEVORELANFILES. The failed-name buffer and the error code
// are pre-filled, so a result shows what the call wrote; the caller's cursor
// (the I-beam) must be back after the call.
Outcome Call(const Generator& g, const std::string& dir, const char* owner, const char* suffix = "01") {
  // The library copies up to 256 bytes into this buffer without being told its size, so it must
  // not be made smaller.
  char failed[256];
  // Filled without a terminator, then started with a terminated text: a call that writes nothing
  // leaves "untouched", and a copy that forgot its terminator would show trailing Z characters.
  std::memset(failed, 'Z', sizeof failed);
  std::memcpy(failed, kUntouched, sizeof kUntouched);
  // No outcome of the library has the code -7, so finding it afterwards proves that errorCode was
  // not written.
  std::int16_t code = -7;
  // The I-beam differs from the wait cursor the library sets, so a cursor that was not put back is
  // noticed.
  HCURSOR before = SetCursor(Cursor(kIBeam));
  Outcome o;
  o.result = g.create()(dir.c_str(), suffix, failed, &code, owner);
  EXPECT_EQ(WinCurrentCursor(), Cursor(kIBeam)) << "the caller's cursor is back";
  SetCursor(before);
  // strnlen stops at the end of the buffer even when no terminator was written.
  o.failed.assign(failed, strnlen(failed, sizeof failed));
  o.code = code;
  return o;
}

// Success must leave both outputs alone, so the pre-filled text and -7 are still expected here.
void ExpectSuccess(const Outcome& o) {
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.failed, kUntouched);
  EXPECT_EQ(o.code, -7);
}

void ExpectFailure(const Outcome& o, const std::string& failed, int code) {
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.failed, failed);
  EXPECT_EQ(o.code, code);
}

// A data file opened through RECKEEP (read-only unless a mode is given).
struct Opened {
  // Must stay declared before status: members are initialised in declaration order, and RecOpen
  // fills this block while status is being initialised.
  PositionBlock pb;
  std::int16_t status;
  Opened(const std::string& path, const char* owner, std::int16_t mode = RECKEEP_MODE_READONLY)
      : status(RecOpen(path.c_str(), owner, mode, &pb)) {}
  // Only a file that opened is closed. Used as a temporary, as in Opened(path, owner).status, the
  // file is closed again at the end of the full expression.
  ~Opened() {
    if (status == 0) RecClose(&pb);
  }
  RecFileStat Stat() {
    RecFileStat st{};
    EXPECT_EQ(RecGetStat(&pb, &st), 0);
    return st;
  }
};

class BlankFiles : public ::testing::Test {
 protected:
  // Declared before gen, so it is destroyed after it: the library is unloaded first and the
  // directory goes last.
  TempDir dir;
  Generator gen{"BLANKFILES.DLL"};

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test calls through a null
    // function pointer.
    ASSERT_TRUE(gen.loaded());
    ASSERT_NE(gen.create(), nullptr);
  }
  // The path by which the test itself reaches the file. Name gives the library's spelling of it,
  // with a backslash, for comparing with the failed name.
  std::string File(const std::string& prefix, const std::string& suffix = "01") const {
    return dir / (prefix + suffix + ".DAT");
  }
  // The name the generator builds from the host directory.
  std::string Name(const std::string& prefix) const { return dir.path() + "\\" + prefix + "01.DAT"; }
};

// ---------------------------------------------------------------- the library

TEST_F(BlankFiles, ExportsTheUnloadHookAndTheGeneratorByOrdinal) {
  auto wep = reinterpret_cast<WepFn>(GetProcAddress(gen.lib(), MAKEINTRESOURCE(1)));
  ASSERT_NE(wep, nullptr);
  EXPECT_NE(wep(0), 0);
  // Looking the function up by name and by ordinal must reach the same entry point.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(gen.lib(), "CREATEVORELANFILES")),
            reinterpret_cast<void*>(gen.create()));
  // The export table ends at ordinal 2.
  EXPECT_EQ(GetProcAddress(gen.lib(), MAKEINTRESOURCE(3)), nullptr);
  // The prefixes in the order the files are written; the run of strings ends the list.
  char text[100];
  for (int i = 0; i < 18; ++i) {
    EXPECT_GT(LoadString(gen.lib(), UINT(100 + i), text, sizeof text), 0);
    EXPECT_STREQ(text, kPrefixes[i]);
  }
  // CreateFiles stops at the first string that loads with length 0, so a string 118 would add a
  // nineteenth file to the run.
  EXPECT_EQ(LoadString(gen.lib(), 118, text, sizeof text), 0);
}

TEST_F(BlankFiles, WritesEveryImageByteForByteAndTheVersionFile) {
  ExpectSuccess(Call(gen, dir.path(), ""));
  EXPECT_EQ(FileNames(dir.path()), CompanyNames("01"));
  // Pages of each file: control page, collating page when a text key
  // collates, one empty index page per key, one data page; HPLN holds the 256
  // chart records in the pages the record manager's trees take for them.
  struct Row {
    const char* prefix;
    std::uint32_t pages, pageSize, records;
  } rows[] = {
      {"SKRT", 6, 1024, 0},  {"SHAR", 6, 1024, 0},  {"SFIS", 9, 1024, 0},    {"CKRT", 6, 1024, 0},
      {"CHAR", 5, 1024, 0},  {"CFIS", 7, 1024, 0},  {"CKOL", 3, 1024, 0},    {"SKOL", 3, 1024, 0},
      {"USER", 4, 512, 0},   {"CSBO", 7, 1024, 0},  {"CSHA", 10, 1024, 0},   {"MFIS", 9, 1024, 0},
      {"MHAR", 5, 1024, 0},  {"HPLN", 124, 1024, 256}, {"SAMB", 5, 1024, 0}, {"BFIS", 8, 1024, 0},
      {"BHAR", 4, 1024, 0},  {"BKRT", 6, 1024, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.prefix);
    Bytes bytes = ReadBytes(File(r.prefix));
    // SKRT, for example, must be 6 pages of 1024 bytes, 6144 in all.
    EXPECT_EQ(bytes.size(), std::size_t(r.pages) * r.pageSize);
    EXPECT_TRUE(bytes == Image(r.prefix)) << "the file is its image";
    // A file that has no owner opens whatever owner text is given; the hasOwner check below
    // confirms that none is stored.
    Opened f(File(r.prefix), "any owner");
    ASSERT_EQ(f.status, 0);
    RecFileStat st = f.Stat();
    EXPECT_EQ(st.pageCount, r.pages);
    EXPECT_EQ(st.recordCount, r.records);
    EXPECT_EQ(st.hasOwner, 0);
    RecFileDef def{}, want = datafiles::Definition(*datafiles::FindFile(r.prefix));
    ASSERT_EQ(RecGetDefinition(&f.pb, &def), 0);
    EXPECT_EQ(def.pageSize, r.pageSize);
    EXPECT_EQ(std::memcmp(&def, &want, sizeof def), 0) << "page size, record length and keys of the catalogue";
    EXPECT_EQ(RecCheck(File(r.prefix).c_str(), nullptr, nullptr, nullptr), 0);
  }
  EXPECT_EQ(ReadBytes(File("VERS")), kVersionFile);
  std::ostringstream out, err;
  // Checks the directory as one company with the record data tool, in addition to the check of
  // each single file above.
  EXPECT_EQ(recdata::Main({"recdata", "check", dir.path(), "01"}, out, err), 0) << out.str() << err.str();
}

TEST_F(BlankFiles, TheFilesWithoutRecordsDeclareTheirKeys) {
  ExpectSuccess(Call(gen, dir.path(), ""));
  struct Row {
    const char* prefix;
    std::uint16_t recordLength, pageSize;
    std::uint8_t collation;
    std::uint16_t segments[3][3];  // offset, length, type
  } rows[] = {
      {"CKOL", 0, 1024, 0, {{0, 4, RECKEEP_SEG_UNSIGNED}, {4, 2, RECKEEP_SEG_UNSIGNED}, {6, 2, RECKEEP_SEG_UNSIGNED}}},
      {"SKOL", 0, 1024, 0, {{0, 4, RECKEEP_SEG_UNSIGNED}, {4, 2, RECKEEP_SEG_UNSIGNED}, {6, 2, RECKEEP_SEG_UNSIGNED}}},
      {"USER", 304, 512, RECKEEP_COLLATE_TURK2, {{0, 17, RECKEEP_SEG_ZSTRING}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.prefix);
    Opened f(File(r.prefix), nullptr);
    ASSERT_EQ(f.status, 0);
    RecFileDef def{};
    ASSERT_EQ(RecGetDefinition(&f.pb, &def), 0);
    EXPECT_EQ(def.recordLength, r.recordLength);
    EXPECT_EQ(def.pageSize, r.pageSize);
    ASSERT_EQ(def.keyCount, 1);
    EXPECT_EQ(def.keys[0].attributes, 0) << "unique, not modifiable";
    // The unused rows of the array are zero, so a second segment of length 0 marks a key of one
    // segment. CKOL has length 2 there and gives 3; USER has 0 and gives 1.
    int count = r.segments[1][1] ? 3 : 1;
    ASSERT_EQ(def.keys[0].segmentCount, count);
    for (int s = 0; s < count; ++s) {
      EXPECT_EQ(def.keys[0].segments[s].offset, r.segments[s][0]) << s;
      EXPECT_EQ(def.keys[0].segments[s].length, r.segments[s][1]) << s;
      EXPECT_EQ(def.keys[0].segments[s].type, r.segments[s][2]) << s;
      // Only text segments carry a collating sequence; the numeric ones must store 0.
      EXPECT_EQ(def.keys[0].segments[s].collation, r.segments[s][2] == RECKEEP_SEG_ZSTRING ? r.collation : 0) << s;
    }
  }
  // The stored collating sequences: USER tells "ali" from "ALİ", CKRT does not.
  const std::string lower = "ali", upper = W("ALİ");
  {
    // The inner block closes this file before CKRT is opened.
    Opened users(File("USER"), nullptr, RECKEEP_MODE_NORMAL);
    ASSERT_EQ(users.status, 0);
    UserRecord u{};
    std::memcpy(u.at0, lower.c_str(), lower.size());
    EXPECT_EQ(RecInsert(&users.pb, &u, sizeof u), 0);
    // Both texts are three bytes in Windows-1254, so the second overwrites the first completely
    // and the zeroed rest of the field still ends it.
    std::memcpy(u.at0, upper.c_str(), upper.size());
    EXPECT_EQ(RecInsert(&users.pb, &u, sizeof u), 0);
  }
  Opened cards(File("CKRT"), nullptr, RECKEEP_MODE_NORMAL);
  ASSERT_EQ(cards.status, 0);
  PartyAccount a{};
  std::memcpy(a.code, lower.c_str(), lower.size());
  EXPECT_EQ(RecInsert(&cards.pb, &a, sizeof a), 0);
  // Clears whatever id the first insert may have left in the record, so that a duplicate can only
  // come from the code.
  a.id = 0;
  std::memcpy(a.code, upper.c_str(), upper.size());
  // Under the collating sequence of CKRT the two spellings are one key, so the unique key refuses
  // the second record.
  EXPECT_EQ(RecInsert(&cards.pb, &a, sizeof a), RECKEEP_DUPLICATE);
}

TEST_F(BlankFiles, TheChartOfAccountsHoldsTheMainAccounts) {
  ExpectSuccess(Call(gen, dir.path(), ""));
  Opened f(File("HPLN"), nullptr);
  ASSERT_EQ(f.status, 0);
  RecFileStat st = f.Stat();
  EXPECT_EQ(st.recordCount, 256u);
  // One more than the highest id in the chart, 261. It exceeds the record count because some ids
  // are left out.
  EXPECT_EQ(st.nextAutoIncrement, 262);
  struct Row {
    std::int32_t id;
    const char* code;
    const char* name;
    std::int16_t accountClass;
  } rows[] = {
      {1, "100", "Kasa", 0},
      {244, "127", "Diğer Ticari Alacaklar", 0},      // the first of the late ids
      {15, "128", "Şüpheli Ticari Alacaklar", 0},      // the code order goes on past 127
      {47, "231", "Ortaklardan Alacaklar", 0},         // 46 is left out
      {260, "170", "Yıllara Yaygın İnşaat ve Onarım Maliyetleri", 0},
      {261, "350", "Yıllara Yaygın İnşaat ve Onarım Hakediş Bedelleri", 1},
      {251, "646", "Kambiyo  Karları", 3},              // two blanks, as the chart has them
      {191, "653", "Komisyon Giderleri (-)", 3},        // 190 is left out
      {253, "655", "Menkul Kıymet Satış Zararları (-)", 4},
      {259, "657", "Reeskont Faiz Giderleri (-)", 4},
      {243, "799", "Üretim Maliyet Hesabı", 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    LedgerAccount a;
    std::int32_t id = r.id;
    // Key 0 is the id, so the key buffer is the 32-bit number itself. Key 1, used further down, is
    // the account code.
    ASSERT_EQ(RecGetEqual(&f.pb, &a, sizeof a, &id, 0), 0);
    EXPECT_STREQ(a.code, r.code);
    EXPECT_EQ(std::string(a.name), W(r.name));
    EXPECT_EQ(a.accountClass, r.accountClass);
  }
  // Five ids up to 261 are unused, which leaves 261 - 5 = 256 records. 262 is the next id to be
  // given and must not exist yet.
  for (std::int32_t id : {46, 112, 128, 145, 190, 262}) {
    LedgerAccount a;
    EXPECT_EQ(RecGetEqual(&f.pb, &a, sizeof a, &id, 0), RECKEEP_NOT_FOUND) << id;
  }
  // Every record is a main account: no parent, level 0, no special codes,
  // nothing after the class; the class follows the code.
  LedgerAccount a;
  // The same buffer goes from RecGetFirst to every RecGetNext, so it has room for the longest key
  // the record manager allows.
  std::uint8_t key[RECKEEP_MAX_KEY_LENGTH];
  int count = 0;
  std::string previous;
  for (std::int16_t rc = RecGetFirst(&f.pb, &a, sizeof a, key, 1); rc == 0;
       rc = RecGetNext(&f.pb, &a, sizeof a, key, 1), ++count) {
    SCOPED_TRACE(a.code);
    EXPECT_EQ(a.parentId, 0u);
    EXPECT_EQ(a.level, 0);
    EXPECT_EQ(a.specialCode1[0], 0);
    EXPECT_EQ(a.specialCode2[0], 0);
    const auto* tail = reinterpret_cast<const std::uint8_t*>(&a) + offsetof(LedgerAccount, accountClass) + 2;
    // The tail starts after the two-byte class and runs to the end of the record; 132 zero bytes
    // must be counted in it.
    EXPECT_EQ(std::count(tail, reinterpret_cast<const std::uint8_t*>(&a + 1), 0), 132);
    int code = std::atoi(a.code);
    // Traced: 127 gives 0, 350 gives 1, 646 and 653 give 3, 655 to 657 give 4, 658 would give 3
    // again, and 799 gives 4.
    int want = code < 300 ? 0 : code < 600 ? 1 : (code < 700 && (code < 655 || code > 657)) ? 3 : 4;
    EXPECT_EQ(a.accountClass, want);
    // Strictly less, so a repeated code fails as well as one out of order. The empty starting text
    // sorts before the first code.
    EXPECT_LT(previous, std::string(a.code)) << "key 1 gives the code order";
    previous = a.code;
  }
  // The loop ends on any status but 0, so the count also catches a walk that an error cut short.
  EXPECT_EQ(count, 256);
}

// ---------------------------------------------------------------- owners

TEST_F(BlankFiles, AnOwnerIsGivenToEveryDataFile) {
  const std::string owner = W("Şirket");
  ExpectSuccess(Call(gen, dir.path(), owner.c_str()));
  for (const char* p : kPrefixes) {
    SCOPED_TRACE(p);
    // No owner, one that differs only in the case of a letter, and an empty one must each be
    // refused; only the exact bytes open the file.
    EXPECT_EQ(Opened(File(p), nullptr).status, RECKEEP_WRONG_OWNER);
    EXPECT_EQ(Opened(File(p), W("şirket").c_str()).status, RECKEEP_WRONG_OWNER);
    EXPECT_EQ(Opened(File(p), "").status, RECKEEP_WRONG_OWNER);
    Opened f(File(p), owner.c_str());
    ASSERT_EQ(f.status, 0);
    EXPECT_EQ(f.Stat().hasOwner, 1);
    EXPECT_EQ(RecCheck(File(p).c_str(), owner.c_str(), nullptr, nullptr), 0);
    // Only the owner's salt and hash (bytes 48 to 95 of the control page)
    // differ from the image.
    Bytes bytes = ReadBytes(File(p));
    Bytes image = Image(p);
    ASSERT_EQ(bytes.size(), image.size());
    // The end is exclusive, so exactly 48 bytes are cleared. Equality then also requires the image
    // to hold zeros there, as a file without an owner does.
    std::fill(bytes.begin() + 48, bytes.begin() + 96, 0);
    EXPECT_TRUE(bytes == image);
  }
  EXPECT_EQ(ReadBytes(File("VERS")), kVersionFile);
  std::ostringstream out, err;
  EXPECT_EQ(recdata::Main({"recdata", "check", dir.path(), "01", "--owner", "Şirket"}, out, err), 0)
      << out.str() << err.str();
}

TEST_F(BlankFiles, AnEmptyOwnerLeavesEveryFileAsItsImage) {
  const char* owners[] = {"", nullptr};
  for (const char* owner : owners) {
    SCOPED_TRACE(owner ? "empty owner" : "no owner text");
    // Each pass needs its own directory; in a shared one the second run would stop at SKRT with
    // code 17.
    TempDir company;
    ExpectSuccess(Call(gen, company.path(), owner));
    for (const char* p : kPrefixes) {
      SCOPED_TRACE(p);
      std::string path = company / (std::string(p) + "01.DAT");
      EXPECT_TRUE(ReadBytes(path) == Image(p));
      Opened f(path, "anyone");
      ASSERT_EQ(f.status, 0);
      EXPECT_EQ(f.Stat().hasOwner, 0);
    }
  }
}

// ---------------------------------------------------------------- files that exist

TEST_F(BlankFiles, AFileThatExistsStopsTheRunAndIsLeftAlone) {
  struct Row {
    const char* existing;  // the name of the file that is there
    const char* prefix;    // the file the run stops at
    int writtenBefore;     // files written before it
  } rows[] = {
      {"SKRT01.DAT", "SKRT", 0},
      {"CFIS01.DAT", "CFIS", 5},
      {"cfis01.dat", "CFIS", 5},  // found whatever its case
      {"BKRT01.DAT", "BKRT", 17},
  };
  const std::string owner = "Muhasebe";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.existing);
    TempDir company;
    WriteText(company / r.existing, "keep");
    Outcome o = Call(gen, company.path(), owner.c_str());
    // The failed name is the one the generator built, in upper case, even where the file found is
    // spelled cfis01.dat.
    ExpectFailure(o, company.path() + "\\" + r.prefix + "01.DAT", 17);
    EXPECT_EQ(ReadText(company / r.existing), "keep");
    std::set<std::string> want{r.existing};
    // For CFIS this covers indexes 0 to 4. Those files were finished, owner included, before the
    // run stopped, and they stay.
    for (int i = 0; i < r.writtenBefore; ++i) {
      std::string path = company / (std::string(kPrefixes[i]) + "01.DAT");
      want.insert(std::string(kPrefixes[i]) + "01.DAT");
      EXPECT_EQ(ReadBytes(path).size(), Image(kPrefixes[i]).size()) << kPrefixes[i];
      EXPECT_EQ(Opened(path, "other").status, RECKEEP_WRONG_OWNER) << kPrefixes[i];
      EXPECT_EQ(Opened(path, owner.c_str()).status, 0) << kPrefixes[i];
    }
    EXPECT_EQ(FileNames(company.path()), want) << "nothing after it, and no version file";
  }
}

TEST_F(BlankFiles, ALinkInPlaceOfAFileIsNeverFollowed) {
  // The existence test does not see a link to nothing; the create refuses it.
  fs::create_symlink(dir / "elsewhere", File("CFIS"));
  // The existence test opens the link's target, finds nothing and lets the run go on to the
  // create, which reports its own code and not 17.
  ExpectFailure(Call(gen, dir.path(), ""), Name("CFIS"), WIN_DOS_FILE_EXISTS);
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  EXPECT_TRUE(fs::is_symlink(File("CFIS")));
  // CKOL comes right after CFIS, so its absence shows that the run ended there.
  EXPECT_FALSE(fs::exists(File("CKOL")));
}

TEST_F(BlankFiles, ASecondRunIntoTheSameDirectoryWritesNothing) {
  ExpectSuccess(Call(gen, dir.path(), "Muhasebe"));
  std::map<std::string, Bytes> first;
  for (const std::string& n : FileNames(dir.path())) first[n] = ReadBytes(dir / n);
  // SKRT is written first, so a repeated run meets it before it can write anything.
  ExpectFailure(Call(gen, dir.path(), "Muhasebe"), Name("SKRT"), 17);
  std::map<std::string, Bytes> second;
  for (const std::string& n : FileNames(dir.path())) second[n] = ReadBytes(dir / n);
  EXPECT_TRUE(first == second) << "not even the owners' salts change";
}

TEST_F(BlankFiles, AVersionFileThatExistsIsKept) {
  WriteText(File("VERS"), "an older version");
  // WriteVersionFile ignores what WriteImage returns, so a version file that is already there does
  // not turn the result into a failure.
  ExpectSuccess(Call(gen, dir.path(), ""));
  EXPECT_EQ(ReadText(File("VERS")), "an older version");
  EXPECT_EQ(FileNames(dir.path()), CompanyNames("01"));
}

// ---------------------------------------------------------------- names

TEST_F(BlankFiles, TheDirectoryWithOrWithoutItsClosingBackslashNamesTheSameFiles) {
  // Maps drive C: to the temporary directory, which lets the rows with a DOS path land in a host
  // directory the test can list.
  ScopedEnv drive("WIN_DRIVE_C", dir.path());
  fs::create_directories(dir / "host");
  fs::create_directories(dir / "FIRMA");
  struct Row {
    std::string given;
    std::string host;  // where the files land
    std::string name;  // the first file's name
  } rows[] = {
      {dir / "host", dir / "host", dir / "host\\SKRT01.DAT"},
      {dir / "host\\", dir / "host", dir / "host\\SKRT01.DAT"},
      {"C:\\FIRMA", dir / "FIRMA", "C:\\FIRMA\\SKRT01.DAT"},
      {"C:\\FIRMA\\", dir / "FIRMA", "C:\\FIRMA\\SKRT01.DAT"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.given);
    // Rows with and without the closing backslash share a host directory, so the files of the row
    // before must go first.
    for (const std::string& n : FileNames(r.host)) fs::remove(r.host + "/" + n);
    ExpectSuccess(Call(gen, r.given, ""));
    EXPECT_EQ(FileNames(r.host), CompanyNames("01"));
    // A successful call reports no name, so a second call is made to fail at the first file and
    // show the name that was built.
    ExpectFailure(Call(gen, r.given, ""), r.name, 17);
  }
}

TEST_F(BlankFiles, TheSuffixGoesBetweenPrefixAndExtension) {
  // For SKRT these give SKRT.DAT, SKRTA.DAT and SKRT1994.DAT.
  const char* suffixes[] = {"", "A", "1994"};
  for (const char* s : suffixes) {
    SCOPED_TRACE(s);
    TempDir company;
    ExpectSuccess(Call(gen, company.path(), "", s));
    EXPECT_EQ(FileNames(company.path()), CompanyNames(s));
  }
}

// ---------------------------------------------------------------- failures

TEST_F(BlankFiles, ACreateThatFailsGivesOpenFilesErrorCode) {
  WriteText(dir / "plain", "a file, not a directory");
  struct Row {
    std::string directory;
    int code;
  } rows[] = {
      {dir / "missing", WIN_DOS_PATH_NOT_FOUND},
      {dir / "missing/deeper", WIN_DOS_PATH_NOT_FOUND},
      {dir / "plain", WIN_DOS_PATH_NOT_FOUND},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.directory);
    ExpectFailure(Call(gen, r.directory, "Muhasebe"), r.directory + "\\SKRT01.DAT", r.code);
  }
  // No directory was created on the way and the plain file is still the only entry.
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"plain"});
}

TEST_F(BlankFiles, ANameThatDoesNotFitTheBufferWritesNothing) {
  // "<dir>\SKRT01.DAT" is the directory and 11 more characters; 255 fit.
  auto directoryOf = [&](std::size_t nameLength) {
    std::string d = dir.path() + "/";
    // For 255 the directory is padded to 244 characters; a backslash and "SKRT01.DAT" add 11, and
    // the terminator fills the 256-byte buffer. The temporary path must be shorter than the
    // target, or the unsigned subtraction wraps.
    d += std::string(nameLength - 11 - d.size(), 'k');
    return d;
  };
  std::string fits = directoryOf(255), tooLong = directoryOf(256);
  fs::create_directories(fits);
  fs::create_directories(tooLong);
  Outcome o = Call(gen, tooLong, "");
  // When the full name does not fit, the directory alone is reported, cut to 255 characters. Here
  // it has 245, so it comes back whole.
  ExpectFailure(o, tooLong.substr(0, 255), 206);
  EXPECT_TRUE(FileNames(tooLong).empty());
  ExpectSuccess(Call(gen, fits, ""));
  EXPECT_EQ(FileNames(fits), CompanyNames("01"));
}

// Volatile because the signal handler writes them while the call under test is running.
volatile HCURSOR cursorAtWrite = nullptr;
volatile int writeSignals = 0;

// Without a handler SIGXFSZ would end the process. With one, the write returns an error the
// library can report, and the handler notes which cursor is current at that moment.
void OnFileTooLarge(int) {
  cursorAtWrite = WinCurrentCursor();
  writeSignals = writeSignals + 1;
}

TEST_F(BlankFiles, AFailedWriteLeavesWhatWasWrittenUnderTheWaitCursor) {
  // Files may not grow beyond 4096 bytes: the first image (6144 bytes) is
  // cut there and its next write fails.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct sigaction act {}, oldAct{};
  act.sa_handler = OnFileTooLarge;
  ASSERT_EQ(::sigaction(SIGXFSZ, &act, &oldAct), 0);
  rlimit small = old;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
  // afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and the handler hold for the whole process, so both are put back right after this
  // call, before an assertion can leave the test or write output.
  Outcome o = Call(gen, dir.path(), "Muhasebe");
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::sigaction(SIGXFSZ, &oldAct, nullptr);
  ExpectFailure(o, Name("SKRT"), 255);
  // The write that reaches 4096 bytes is merely short; the next one raises the signal, and the
  // library does not try again.
  EXPECT_EQ(writeSignals, 1);
  EXPECT_EQ(cursorAtWrite, Cursor(kWait)) << "the wait cursor is current while the files are written";
  Bytes part = ReadBytes(File("SKRT"));
  ASSERT_EQ(part.size(), 4096u);
  EXPECT_TRUE(std::equal(part.begin(), part.end(), Image("SKRT").begin()));
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"SKRT01.DAT"});
}

TEST(BlankFilesImages, AnEmptyOrMissingImageLeavesAnEmptyFile) {
  // Makes LoadLibrary find the test generators, whose resources differ from those of the real
  // library.
  ScopedEnv path("WIN_MODULE_PATH", BLANKTEST_LIB_DIR);
  struct Row {
    const char* library;
    const char* prefix;
  } rows[] = {{"BLANKZERO.DLL", "ZERO"}, {"BLANKMISSING.DLL", "MISS"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.library);
    Generator g(r.library);
    ASSERT_TRUE(g.loaded());
    TempDir company;
    Outcome o = Call(g, company.path(), "");
    ExpectFailure(o, company.path() + "\\" + r.prefix + "01.DAT", 254);
    EXPECT_EQ(FileNames(company.path()), (std::set<std::string>{"ONE01.DAT", std::string(r.prefix) + "01.DAT"}));
    // Without an owner the record manager never opens the file, so an image that is no data file
    // is still written as it is.
    EXPECT_EQ(ReadText(company / "ONE01.DAT"), "not a data file\n");
    EXPECT_EQ(ReadText(company / (std::string(r.prefix) + "01.DAT")), "");
  }
}

TEST(BlankFilesImages, AFileThatCannotBeGivenItsOwnerIsRemovedAndFailsTheRun) {
  // The test generator's first image is no data file: the record manager
  // does not open it to give it its owner.
  ScopedEnv path("WIN_MODULE_PATH", BLANKTEST_LIB_DIR);
  Generator g("BLANKZERO.DLL");
  ASSERT_TRUE(g.loaded());
  TempDir company;
  // The image itself is written, but RecOpen refuses it; GiveOwner then deletes the file and
  // returns the code of a failed write.
  ExpectFailure(Call(g, company.path(), "Muhasebe"), company.path() + "\\ONE01.DAT", 255);
  EXPECT_TRUE(FileNames(company.path()).empty()) << "no file is left without its owner";
}

// Runs `body` in a child as an unprivileged user (when the tests run as
// root, for whom no permission holds) with the file-creation mask 0222,
// which makes every new file read-only once it is closed. Returns what the
// child wrote to the pipe it gets, or "" when it could not run.
std::string AsReadOnlyCreator(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "";
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The group is changed first, because after giving up root the process may no longer change
    // it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    ::umask(0222);
    // A failed expectation in the child would not reach the parent's test result, so the body
    // returns its findings as text.
    std::string out = body();
    if (::write(fds[1], out.data(), out.size()) < 0) _exit(4);
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    _exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  // Reads until the child closes its end, and only then waits for it; waiting first could block
  // both if the child filled the pipe.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that was killed or left with 3 or 4 gives an empty text, which matches none of the
  // expected results.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "";
}

TEST(BlankFilesHost, AFolderWhereOwnersCannotBeGivenGetsNoFileWithoutOne) {
  // Each new file is read-only as soon as it is written, so the record
  // manager cannot open it to give it its owner: the run stops at the
  // first file and leaves nothing a report without the owner would open.
  TempDir company;
  // The child may run as another user than the one who made the directory, so everybody must be
  // able to create files in it.
  fs::permissions(company.path(), fs::perms::all);
  std::string error = AsReadOnlyCreator([&] {
    std::string e;
    int code = host::CreateBlankFiles(company.path(), "01", "Şirket", e);
    return std::to_string(code) + " " + e;
  });
  // The leading 1 is the host's return value, joined to the message so that both come through the
  // pipe as one text.
  EXPECT_EQ(error, "1 could not write " + company.path() + "\\SKRT01.DAT (code 255: the write failed)");
  EXPECT_TRUE(FileNames(company.path()).empty());
  // Without an owner nothing needs opening, and every file is written.
  EXPECT_EQ(AsReadOnlyCreator([&] {
              std::string e;
              // Code and message are joined, so "0" means success with no error text.
              return std::to_string(host::CreateBlankFiles(company.path(), "01", "", e)) + e;
            }),
            "0");
  EXPECT_EQ(FileNames(company.path()), CompanyNames("01"));
}

// ---------------------------------------------------------------- the report host

TEST(BlankFilesHost, TheHostCallsTheGeneratorAndNamesTheFailedFile) {
  TempDir company;
  std::string error;
  ASSERT_EQ(host::CreateBlankFiles(company.path(), "01", "Şirket", error), 0) << error;
  EXPECT_EQ(FileNames(company.path()), CompanyNames("01"));
  EXPECT_EQ(Opened(company / "CKRT01.DAT", W("Şirket").c_str()).status, 0) << "the owner in Windows-1254";
  // The raw UTF-8 bytes are another owner than the Windows-1254 ones, which shows that the host
  // converts the text before it calls the library.
  EXPECT_EQ(Opened(company / "CKRT01.DAT", "Şirket").status, RECKEEP_WRONG_OWNER);
  EXPECT_EQ(host::CreateBlankFiles(company.path(), "01", "Şirket", error), 1);
  EXPECT_EQ(error, "could not write " + company.path() + "\\SKRT01.DAT (code 17: the file exists)");

  TempDir other;
  // The owner is refused before any file is created, as the empty directory below confirms.
  EXPECT_EQ(host::CreateBlankFiles(other.path(), "01", "漢字", error), 1);
  EXPECT_EQ(error, "the owner has a character without a Windows-1254 form");
  EXPECT_TRUE(FileNames(other.path()).empty());
  EXPECT_EQ(host::CreateBlankFiles(other / "missing", "01", "", error), 1);
  // The slash comes from the path the test passed, the backslash from the library, which joins the
  // file name to the directory as given.
  EXPECT_EQ(error, "could not write " + other.path() + "/missing\\SKRT01.DAT (code 3: the directory does not exist)");
}

TEST(BlankFilesHost, TheSameBytesAsTheRecordDataTool) {
  // No owner is given on either side, so the files hold no salt and can be compared byte for byte.
  TempDir generated, created;
  std::string error;
  ASSERT_EQ(host::CreateBlankFiles(generated.path(), "07", "", error), 0) << error;
  std::ostringstream out, err;
  ASSERT_EQ(recdata::Main({"recdata", "create", created.path(), "07"}, out, err), 0) << err.str();
  for (const char* p : kPrefixes) {
    std::string n = std::string(p) + "07.DAT";
    EXPECT_TRUE(ReadBytes(generated / n) == ReadBytes(created / n)) << n;
  }
}

// Runs reporthost with the arguments; its exit status, stderr in `err`.
int RunReportHost(const std::vector<std::string>& args, std::string* err) {
  TempDir scratch;
  std::string errFile = scratch / "stderr";
  std::vector<std::string> all{REPORTHOST};
  all.insert(all.end(), args.begin(), args.end());
  // The pointers refer to the strings in all, which must not change or go away until the process
  // has been started.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  // Standard error goes to a file, which can be read after the process has ended and cannot fill
  // up as a pipe could.
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int rc = posix_spawn(&pid, REPORTHOST, &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  *err = ReadText(errFile);
  // -1 lies outside the range of exit statuses, 0 to 255, so a failed start or a death by signal
  // cannot pass for one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BlankFilesHost, TheCommandLine) {
  TempDir company;
  std::string err;
  EXPECT_EQ(RunReportHost({"blankfiles", company.path(), "01", "--owner", "Şirket"}, &err), 0) << err;
  EXPECT_EQ(FileNames(company.path()), CompanyNames("01"));
  EXPECT_EQ(Opened(company / "HPLN01.DAT", W("Şirket").c_str()).status, 0);
  // The files of the first run are still there. A run that fails exits with 1, whereas the wrong
  // arguments below give 2.
  EXPECT_EQ(RunReportHost({"blankfiles", company.path(), "01"}, &err), 1);
  EXPECT_EQ(err, "reporthost: could not write " + company.path() + "\\SKRT01.DAT (code 17: the file exists)\n");
  EXPECT_EQ(RunReportHost({"blankfiles", company.path()}, &err), 2);
  // An option without its value is an error of usage and is not taken as an empty owner.
  EXPECT_EQ(RunReportHost({"blankfiles", company.path(), "01", "--owner"}, &err), 2);
}

}  // namespace
