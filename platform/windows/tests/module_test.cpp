/*
 * Exercises the Win16 module calls against real shared libraries: loading and counting, lookup of
 * exports, string tables and binary resources. The fixture holds one reference to the test library
 * in lib while a test body runs and gives it back in TearDown. The library keeps its own state
 * (stored instance, entry count, WEP flag), which the tests reach through pointers from
 * GetProcAddress. A body that releases lib itself must therefore leave a live handle in it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_util.h"
#include "win16.h"
#include "win16_driver.h"
#include "wintest_ids.h"

using namespace wintest;

namespace {

// LoadLibrary returns a failure as a small number inside the handle, so a null check is not
// enough: 0 to 32 count as not loaded.
bool Loaded(HINSTANCE h) { return reinterpret_cast<std::uintptr_t>(h) > 32; }
std::uintptr_t Value(HINSTANCE h) { return reinterpret_cast<std::uintptr_t>(h); }

class Library : public ::testing::Test {
 protected:
  // The first directory does not exist, so the load in SetUp also shows that the search goes on to
  // the next entry. As a member it is set before SetUp runs and outlives TearDown.
  ScopedEnv path{"WIN_MODULE_PATH", std::string("/no/such/dir::") + WINTEST_LIB_DIR};
  HINSTANCE lib = nullptr;
  void SetUp() override {
    lib = LoadLibrary("C:\\SUITE\\wintest.dll");
    ASSERT_TRUE(Loaded(lib)) << Value(lib);
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp failed; lib then holds an error number, which
    // must not be passed on as a handle.
    if (Loaded(lib)) FreeLibrary(lib);
  }
  // `size` must stay below 300, because buf[size] is read back as the guard byte. The string is
  // built from the returned count, so a wrong count shows up as a wrong text.
  std::string String(UINT id, int size = 256, int* n = nullptr) {
    char buf[300];
    std::memset(buf, '#', sizeof buf);
    int got = LoadString(lib, id, buf, size);
    if (n) *n = got;
    EXPECT_EQ(buf[size], '#') << "wrote past the buffer";
    return std::string(buf, std::size_t(got));
  }
};

TEST_F(Library, ExportsByOrdinalAndByExactName) {
  auto byName = GetProcAddress(lib, "GETINSTANCE");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(2)), byName);
  EXPECT_EQ(reinterpret_cast<HINSTANCE (*)()>(byName)(), lib);  // LibMain received the instance
  EXPECT_EQ(GetProcAddress(lib, "getinstance"), nullptr);
  // Ordinal 4 is a gap in the library's export table, which goes from 3 to 5.
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(4)), nullptr);
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(0)), nullptr);
  EXPECT_EQ(GetProcAddress(lib, "LibMain"), nullptr);  // not in the export table
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HINSTANCE>(5), "GETINSTANCE"), nullptr);

  auto title = reinterpret_cast<int (*)(LPSTR, int)>(GetProcAddress(lib, MAKEINTRESOURCE(9)));
  char buf[8];
  // TITLE loads "Cari Hesap Ekstresi" through the instance that LibMain stored; 8 bytes hold 7
  // characters and the zero.
  EXPECT_EQ(title(buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "Cari He");
}

TEST_F(Library, LoadedTwiceIsOneInstanceWithACount) {
  int wep = 0;
  reinterpret_cast<void (*)(int*)>(GetProcAddress(lib, MAKEINTRESOURCE(5)))(&wep);
  // Another case and no extension still name the same module, so this only raises the count to 2.
  HINSTANCE again = LoadLibrary("WINTEST");
  EXPECT_EQ(again, lib);
  EXPECT_EQ(GetModuleHandle("wintest.DLL"), lib);
  EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(lib, "ENTRYCALLS"))(), 1);  // LibMain ran once
  char name[256];
  int n = GetModuleFileName(lib, name, sizeof name);
  EXPECT_GT(n, 0);
  // 11 is the length of "/WINTEST.so": the loader found the upper-case file although SetUp asked
  // for a lower-case .dll name in a DOS directory.
  EXPECT_EQ(std::string(name).substr(std::string(name).size() - 11), "/WINTEST.so");

  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ(wep, 0);
  EXPECT_NE(GetProcAddress(lib, "WEP"), nullptr);
  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ(wep, 1);  // WEP at the last release only
  EXPECT_EQ(GetProcAddress(lib, "WEP"), nullptr);
  EXPECT_EQ(LoadString(lib, IDS_GROUP, name, sizeof name), 0);
  EXPECT_EQ(GetModuleHandle("WINTEST"), nullptr);
  EXPECT_FALSE(FreeLibrary(lib));
  HINSTANCE fresh = LoadLibrary("wintest.dll");
  EXPECT_TRUE(Loaded(fresh));
  EXPECT_NE(fresh, lib);  // handles are not reused
  // The old handle is dead, so TearDown has to be given the new one to release.
  lib = fresh;
}

TEST_F(Library, FailedLoads) {
  struct Row { const char* name; int error; } rows[] = {
      {"NOPE.DLL", WIN_ERROR_FILE_NOT_FOUND},
      {"", WIN_ERROR_FILE_NOT_FOUND},
      {nullptr, WIN_ERROR_FILE_NOT_FOUND},
      {"\\DIR\\", WIN_ERROR_FILE_NOT_FOUND},
      {"WINTESTFAILING.DLL", WIN_ERROR_INIT_FAILED},  // found as libwintestfailing.so; LibMain said 0
  };
  char name[64];
  std::memset(name, '#', sizeof name);
  for (const auto& r : rows) {
    EXPECT_EQ(Value(LoadLibrary(r.name)), std::uintptr_t(r.error)) << (r.name ? r.name : "null");
    // Each failure is the last load failure, taken once.
    EXPECT_EQ(WinTakeLoadFailure(name, sizeof name), UINT(r.error)) << (r.name ? r.name : "null");
    // A null name is recorded as an empty text, not as the previous name.
    EXPECT_STREQ(name, r.name ? r.name : "");
    EXPECT_EQ(WinTakeLoadFailure(name, sizeof name), 0u);
    EXPECT_STREQ(name, "");
  }
  // The last of several, cut to the buffer; a load that works keeps it.
  LoadLibrary("NOPE.DLL");
  // This failure replaces the one for NOPE.DLL, and the successful load on the next line does not
  // clear it.
  LoadLibrary("WINTESTFAILING.DLL");
  FreeLibrary(LoadLibrary("WINTEST"));
  // 8 bytes take the first 7 characters of "WINTESTFAILING.DLL" and the zero.
  EXPECT_EQ(WinTakeLoadFailure(name, 8), UINT(WIN_ERROR_INIT_FAILED));
  EXPECT_STREQ(name, "WINTEST");
  EXPECT_EQ(GetModuleHandle("WINTESTFAILING"), nullptr);
  ScopedEnv elsewhere("WIN_MODULE_PATH", "/no/such/dir");
  EXPECT_EQ(Value(LoadLibrary("WINTEST2.DLL")), std::uintptr_t(WIN_ERROR_FILE_NOT_FOUND));
}

TEST_F(Library, TheProgramItselfHasAnInstance) {
  HINSTANCE self = GetModuleHandle(nullptr);
  ASSERT_TRUE(Loaded(self));
  EXPECT_EQ(GetModuleHandle(nullptr), self);
  EXPECT_NE(self, lib);
  // The test library does have this resource, so a hit here would mean that lookups leak from one
  // instance to another.
  EXPECT_EQ(FindResource(self, MAKEINTRESOURCE(IDR_LAYOUT), "REPDESIGN"), nullptr);  // not in its table
  EXPECT_NE(FindResource(self, MAKEINTRESOURCE(IDD_PARAMS), RT_DIALOG), nullptr);
  EXPECT_EQ(GetProcAddress(self, "GETINSTANCE"), nullptr);
  EXPECT_FALSE(FreeLibrary(self));
  char name[512];
  EXPECT_GT(GetModuleFileName(self, name, sizeof name), 0);
}

TEST_F(Library, TablesOfADependencyAreNotTheLibrarysOwn) {
  // This library links the test library, which has ordinal 1, GETINSTANCE, the layout and the
  // group string. Each lookup below would succeed if it fell through to that dependency.
  HINSTANCE dep = LoadLibrary("WINTESTDEP.DLL");
  ASSERT_TRUE(Loaded(dep)) << Value(dep);
  EXPECT_NE(dep, lib);
  EXPECT_EQ(GetProcAddress(dep, "GETINSTANCE"), nullptr);
  EXPECT_EQ(GetProcAddress(dep, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(FindResource(dep, MAKEINTRESOURCE(IDR_LAYOUT), "REPDESIGN"), nullptr);
  char buf[32];
  EXPECT_EQ(LoadString(dep, IDS_GROUP, buf, sizeof buf), 0);
  EXPECT_TRUE(FreeLibrary(dep));
}

TEST_F(Library, LoadStringCutsToTheBuffer) {
  // The size counts the closing zero: "Cari Raporlar" has 13 characters, so 14 bytes hold it whole
  // and 5 leave "Cari". Ids are grouped in blocks of 16: 99 and 100 both give 99 / 16 = 100 / 16 =
  // 6, the same block, while 4000 falls in one that is absent.
  struct Row { UINT id; int size; std::string expect; } rows[] = {
      {IDS_GROUP, 256, "Cari Raporlar"},
      {IDS_GROUP, 14, "Cari Raporlar"},
      {IDS_GROUP, 5, "Cari"},
      {IDS_GROUP, 1, ""},
      {IDS_TITLE, 256, "Cari Hesap Ekstresi"},
      {IDS_QUOTED, 256, "say \"evet\"\tthen\\done"},
      {IDS_FAR, 256, "far away"},
      {5, 256, ""},     // no such string in a block that exists
      {99, 256, ""},    // nor in the block of IDS_FAR
      {4000, 256, ""},  // no such block
  };
  for (const auto& r : rows) {
    int n;
    EXPECT_EQ(String(r.id, r.size, &n), r.expect) << r.id << "/" << r.size;
    EXPECT_EQ(n, int(r.expect.size()));
  }
  char buf[4] = {'#', '#', '#', '#'};
  // With size 0 not even the zero is written; with room but no instance the buffer becomes an
  // empty string.
  EXPECT_EQ(LoadString(lib, IDS_GROUP, buf, 0), 0);
  EXPECT_EQ(buf[0], '#');
  EXPECT_EQ(LoadString(nullptr, IDS_GROUP, buf, sizeof buf), 0);
  EXPECT_EQ(buf[0], '\0');
}

TEST_F(Library, TurkishTextsArriveInWindows1254) {
  std::string expect = W("Çek Senet Raporları: İĞÜŞÖÇ ığüşöç €");
  EXPECT_EQ(String(IDS_TURKISH), expect);
  // One byte per character; the same text in UTF-8 would be longer. The fixed byte values below do
  // not depend on the conversion in W.
  EXPECT_EQ(expect.size(), 36u);
  EXPECT_EQ(static_cast<unsigned char>(expect[0]), 0xC7);  // Ç
  EXPECT_EQ(static_cast<unsigned char>(expect.back()), 0x80);  // €
}

TEST_F(Library, UserResourcesByNumberOrName) {
  // The byte strings carry an explicit length because the data holds a zero after "LAYOUT". An
  // empty `bytes` marks a row whose lookup must fail.
  struct Row { LPCSTR name; LPCSTR type; std::string bytes; } rows[] = {
      {MAKEINTRESOURCE(IDR_LAYOUT), "REPDESIGN", std::string("LAYOUT\0\1\2\xff\xfe", 11)},
      {"#101", "repdesign", std::string("LAYOUT\0\1\2\xff\xfe", 11)},
      {"skrt", "Data", "ABCDEFGH"},
      {"SKRT", "#0", ""},  // type "#0" is the number 0: none
  };
  for (const auto& r : rows) {
    HRSRC res = FindResource(lib, r.name, r.type);
    if (r.bytes.empty()) {
      EXPECT_EQ(res, nullptr);
      continue;
    }
    ASSERT_NE(res, nullptr) << r.type;
    EXPECT_EQ(SizeofResource(lib, res), r.bytes.size());
    HGLOBAL mem = LoadResource(lib, res);
    ASSERT_NE(mem, nullptr);
    const void* data = LockResource(mem);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(data), r.bytes.size()), r.bytes);
    // The count is now 2. The first FreeResource brings it to 1 and the data can still be locked;
    // the second brings it to 0. FreeResource returns FALSE on success, hence EXPECT_FALSE both
    // times.
    EXPECT_EQ(LoadResource(lib, res), mem);  // the same handle, counted
    UnlockResource(mem);
    EXPECT_FALSE(FreeResource(mem));
    EXPECT_EQ(LockResource(mem), data);
    EXPECT_FALSE(FreeResource(mem));
    EXPECT_EQ(LockResource(mem), nullptr);  // freed at the last FreeResource
  }
  EXPECT_NE(FindResource(lib, MAKEINTRESOURCE(IDD_PARAMS), RT_DIALOG), nullptr);
  // Strings are stored by block, not by id: IDS_GROUP is 1, and 1 / 16 + 1 gives block 1.
  EXPECT_NE(FindResource(lib, MAKEINTRESOURCE(IDS_GROUP / 16 + 1), RT_STRING), nullptr);
  EXPECT_EQ(FindResource(lib, MAKEINTRESOURCE(IDR_LAYOUT), RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(IDR_LAYOUT), "REPDESIGN"), nullptr);
  // A resource handle that the instance does not know is refused.
  HRSRC bogus = reinterpret_cast<HRSRC>(&rows[0]);
  // The pointer refers to readable memory that is no resource, so it has to be refused by
  // comparing it with the instance's own entries, not by a crash.
  EXPECT_EQ(SizeofResource(lib, bogus), 0u);
  EXPECT_EQ(LoadResource(lib, bogus), nullptr);
}

}  // namespace
