// Damaged resources and files: every read is bounded, a damaged resource
// fails cleanly, nothing reads past what it was given.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "test_util.h"
#include "win16.h"
#include "win16_driver.h"
#include "wintest_ids.h"

using namespace wintest;

// The test program's own resource table, found through GetModuleHandle(nullptr);
// the tests point its entries at the bytes they want to try.
extern "C" {
// The tests address these entries by index: 0 is the dialog, 1 the string block. Each starts as
// null data of size 0, and the all-null entry ends the table.
__attribute__((visibility("default"))) WinResource WinModuleResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PARAMS), nullptr, 0},
    {RT_STRING, MAKEINTRESOURCE(1), nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
};
}

namespace {

// Shows whether a refused template got as far as calling the dialog procedure.
int procCalls = 0;
SHORT CountingProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  ++procCalls;
  // The result 3 can't be confused with the -1 that the tests expect for a refused template.
  if (msg == WM_COMMAND) EndDialog(dlg, 3);
  return 0;
}

// Returns a copy, so the bytes stay valid after the library is freed; a resource that isn't found
// gives an empty string.
std::string Resource(HINSTANCE lib, LPCSTR name, LPCSTR type) {
  HRSRC r = FindResource(lib, name, type);
  if (!r) return {};
  return std::string(static_cast<const char*>(LockResource(LoadResource(lib, r))), SizeofResource(lib, r));
}

TEST(Corrupt, EveryCutOfADialogTemplateIsRefused) {
  ScopedEnv path("WIN_MODULE_PATH", WINTEST_LIB_DIR);
  HINSTANCE lib = LoadLibrary("WINTEST.DLL");
  // LoadLibrary reports failure as a value of 32 or less, not only as null.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  std::string good = Resource(lib, MAKEINTRESOURCE(IDD_PARAMS), RT_DIALOG);
  ASSERT_GT(good.size(), 100u);
  FreeLibrary(lib);
  HINSTANCE self = GetModuleHandle(nullptr);
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::vector<BYTE> cut(good.begin(), good.begin() + long(n));  // exactly n bytes: ASan sees any overrun
    WinModuleResources[0].data = cut.data();
    WinModuleResources[0].size = DWORD(n);
    procCalls = 0;
    ASSERT_EQ(DialogBoxParam(self, MAKEINTRESOURCE(IDD_PARAMS), nullptr, CountingProc, 0), -1) << n;
    ASSERT_EQ(procCalls, 0) << n;
  }
  std::vector<BYTE> whole(good.begin(), good.end());
  WinModuleResources[0].data = whole.data();
  WinModuleResources[0].size = DWORD(whole.size());
  // The uncut bytes must work from the same table entry; otherwise the -1 results above would
  // prove nothing about the cuts.
  EXPECT_EQ(DialogBoxParam(self, MAKEINTRESOURCE(IDD_PARAMS), nullptr, CountingProc, 0), 3);
  whole[18] = 0xFF, whole[19] = 0xFF;  // a control count far beyond the data
  EXPECT_EQ(DialogBoxParam(self, MAKEINTRESOURCE(IDD_PARAMS), nullptr, CountingProc, 0), -1);
  whole[0] = 'X';
  EXPECT_EQ(DialogBoxParam(self, MAKEINTRESOURCE(IDD_PARAMS), nullptr, CountingProc, 0), -1);
  // The table outlives the local vectors, so the entry must not keep pointing into them.
  WinModuleResources[0] = {RT_DIALOG, MAKEINTRESOURCE(IDD_PARAMS), nullptr, 0};
}

TEST(Corrupt, ACutStringBlockAnswersNothingPastItsEnd) {
  HINSTANCE self = GetModuleHandle(nullptr);
  // Entry 0 "ab", entry 1 claims 200 bytes, entry 2 never reached.
  std::vector<BYTE> block = {2, 0, 'a', 'b', 200, 0, 'x', 'y'};
  WinModuleResources[1].data = block.data();
  WinModuleResources[1].size = DWORD(block.size());
  // Larger than the claimed 200 bytes, so the 0 for entry 1 can't come from a short buffer.
  char buf[300];
  EXPECT_EQ(LoadString(self, 0, buf, sizeof buf), 2);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(LoadString(self, 1, buf, sizeof buf), 0);
  EXPECT_EQ(LoadString(self, 2, buf, sizeof buf), 0);
  // Block 1 holds the ids 0 to 15, so this is its last entry.
  EXPECT_EQ(LoadString(self, 15, buf, sizeof buf), 0);
  std::vector<BYTE> odd = {2};  // not even one length
  WinModuleResources[1].data = odd.data();
  WinModuleResources[1].size = 1;
  EXPECT_EQ(LoadString(self, 0, buf, sizeof buf), 0);
  WinModuleResources[1] = {RT_STRING, MAKEINTRESOURCE(1), nullptr, 0};
  EXPECT_EQ(LoadString(self, 0, buf, sizeof buf), 0);
}

TEST(Corrupt, ProfileFilesOfArbitraryBytesReadSafely) {
  TempDir dir;
  ScopedEnv env("WIN_PROFILE_DIR", dir.path());
  // A fixed seed gives the same files on every run, so a reported round can be repeated.
  std::mt19937 rng(1994);
  // About three bytes in four come from this set, which makes sections, entries and odd line
  // endings frequent; the last two are a Windows-1254 letter pair.
  const char pieces[] = {'[', ']', '=', ';', ' ', '\t', '\r', '\n', 'a', 'K', '\0', '"', '\'', char(0xDE), char(0xFE)};
  for (int round = 0; round < 200; ++round) {
    std::string data;
    int len = int(rng() % 300);
    for (int i = 0; i < len; ++i)
      data += (rng() % 4) ? pieces[rng() % sizeof pieces] : char(rng() % 256);
    WriteFile(dir / "r.ini", data);
    char buf[64];
    GetPrivateProfileString("a", "K", "d", buf, sizeof buf, "r.ini");
    GetPrivateProfileString("a", nullptr, "d", buf, sizeof buf, "r.ini");
    // Size 3 forces the cut in CopyList: a longer list keeps one byte, followed by two zeros.
    GetPrivateProfileString(nullptr, nullptr, "d", buf, 3, "r.ini");
    GetPrivateProfileInt("K", "a", 0, "r.ini");
    ASSERT_TRUE(WritePrivateProfileString("a", "K", "v", "r.ini")) << round;
    // "v" has no leading digit, so the default 5 comes back.
    EXPECT_EQ(GetPrivateProfileInt("a", "K", 5, "r.ini"), 5u) << round;
    GetPrivateProfileString("a", "K", "", buf, sizeof buf, "r.ini");
    // Writing changes the first matching entry, the same one that reading finds, so duplicates in
    // the random data can't hide the new value.
    EXPECT_STREQ(buf, "v") << round;
  }
}

}  // namespace
