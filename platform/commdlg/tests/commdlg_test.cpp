/*
 * Drives the dialog through its exported functions, with a temporary directory standing in for
 * drive C. Each request starts from a freshly filled structure whose file buffer holds "previous",
 * so a test can tell an untouched buffer from an emptied one. The answer comes from the
 * environment in the first tests and from an installed hook in the last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "commdlg.h"
#include "test_util.h"
#include "win16_driver.h"

using namespace wintest;

namespace {

// A request as a 16-bit caller makes it. The pointers in ofn lead into the same object, so a copy
// would still write to the original's buffers.
struct Dialog {
  char file[256];
  // Small on purpose: 14 characters and the zero, so a longer name shows the cut.
  char title[15];
  OPENFILENAME ofn;
  Dialog() {
    // Must come before the other assignments, as it clears the whole object, buffers included.
    std::memset(this, 0, sizeof *this);
    std::strcpy(file, "previous");
    ofn.lStructSize = OPENFILENAME_SIZE_16;
    ofn.lpstrFilter = "Tablolar (*.tab)\0*.TAB\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    ofn.lpstrDefExt = "TAB";
  }
};

class OpenFile : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared after dir because members are initialised in that order and the path must exist
  // first.
  ScopedEnv drive{"WIN_DRIVE_C", dir.path()};
  void SetUp() override {
    std::filesystem::create_directory(dir / "Tab");
    // The mixed case differs from the capitals in the answers, so finding this file depends on the
    // case-insensitive lookup.
    WriteFile(dir / "Tab/Bilanco.tab", "x");
  }
};

TEST_F(OpenFile, AnswerFromTheEnvironment) {
  std::string existing = dir / "Tab/Bilanco.tab";
  struct Row {
    const char* answer;  // nullptr: unset
    DWORD flags;
    BOOL result;
    std::string file, title;
    WORD offset, extension;
  } rows[] = {
      {nullptr, OFN_FILEMUSTEXIST, FALSE, "previous", "", 0, 0},
      {"", OFN_FILEMUSTEXIST, FALSE, "previous", "", 0, 0},
      {"C:\\TAB\\BILANCO.TAB", OFN_FILEMUSTEXIST, TRUE, "C:\\TAB\\BILANCO.TAB", "BILANCO.TAB", 7, 15},
      {"C:\\TAB\\BILANCO", OFN_FILEMUSTEXIST, TRUE, "C:\\TAB\\BILANCO.TAB", "BILANCO.TAB", 7, 15},
      {"C:\\TAB\\YOK.TAB", OFN_FILEMUSTEXIST, FALSE, "previous", "", 0, 0},
      {"C:\\TAB\\YOK.TAB", 0, TRUE, "C:\\TAB\\YOK.TAB", "YOK.TAB", 7, 11},
      {"C:\\NONE\\YOK.TAB", OFN_PATHMUSTEXIST, FALSE, "previous", "", 0, 0},
      {"C:\\TAB\\UZUN-ADLI-TABLO.TAB", 0, TRUE, "C:\\TAB\\UZUN-ADLI-TABLO.TAB", "UZUN-ADLI-TABL", 7, 23},
  };
  // A new Dialog for each row keeps one row's results out of the next. A missing file counts like
  // a cancel: result 0, error 0 and the buffer untouched.
  for (const auto& r : rows) {
    Dialog d;
    d.ofn.Flags = r.flags;
    if (r.answer) ::setenv("COMMDLG_OPEN_FILE", r.answer, 1);
    else ::unsetenv("COMMDLG_OPEN_FILE");
    EXPECT_EQ(GetOpenFileName(&d.ofn), r.result) << (r.answer ? r.answer : "unset");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::string(d.file), r.file);
    EXPECT_EQ(std::string(d.title), r.title);
    EXPECT_EQ(d.ofn.nFileOffset, r.offset);
    EXPECT_EQ(d.ofn.nFileExtension, r.extension);
  }
  ::setenv("COMMDLG_OPEN_FILE", existing.c_str(), 1);
  // A host path without a drive letter is accepted too and comes back unchanged.
  Dialog d;
  EXPECT_TRUE(GetOpenFileName(&d.ofn));
  EXPECT_EQ(std::string(d.file), existing);
  ::unsetenv("COMMDLG_OPEN_FILE");
}

TEST_F(OpenFile, ErrorsAreNamedAndNothingIsCutShort) {
  ScopedEnv answer("COMMDLG_OPEN_FILE", "C:\\TAB\\BILANCO.TAB");
  Dialog small;
  // The path needs 19 bytes, so it is refused and the buffer emptied rather than filled with its
  // beginning.
  small.ofn.nMaxFile = 10;
  EXPECT_FALSE(GetOpenFileName(&small.ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
  EXPECT_STREQ(small.file, "");
  Dialog size;
  size.ofn.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&size.ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
  Dialog none;
  none.ofn.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileName(&none.ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
  // A null request must be refused without being read.
  EXPECT_FALSE(GetOpenFileName(nullptr));
  Dialog fits;
  // The full structure size is accepted as well as the 16-bit one.
  fits.ofn.lStructSize = sizeof(OPENFILENAME);
  fits.ofn.nMaxFile = 19;  // the path and its zero, exactly
  EXPECT_TRUE(GetOpenFileName(&fits.ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

struct HookState {
  std::string filter;
  HWND owner = nullptr;
  const char* answer = nullptr;
};

int Hook(HWND owner, LPCSTR filter, LPCSTR, LPSTR path, int size, void* context) {
  auto* s = static_cast<HookState*>(context);
  s->owner = owner;
  // Copies two texts with the zero between them, which a plain string assignment would stop at.
  // The filter must hold at least one pair.
  s->filter.assign(filter, std::strlen(filter) + 1 + std::strlen(filter + std::strlen(filter) + 1));
  if (!s->answer) return 0;
  std::snprintf(path, std::size_t(size), "%s", s->answer);
  return 1;
}

TEST_F(OpenFile, TheDriversHookAnswersBeforeTheEnvironment) {
  // Names a file that does not exist, so a success can only come from the hook.
  ScopedEnv answer("COMMDLG_OPEN_FILE", "C:\\TAB\\YOK.TAB");
  HookState state;
  WinSetOpenFileHook(Hook, &state);
  Dialog d;
  d.ofn.hwndOwner = reinterpret_cast<HWND>(0x123);
  state.answer = "c:\\tab\\bilanco.tab";
  EXPECT_TRUE(GetOpenFileName(&d.ofn));
  EXPECT_STREQ(d.file, "c:\\tab\\bilanco.tab");
  EXPECT_EQ(state.owner, reinterpret_cast<HWND>(0x123));
  // 16 characters, the inner zero and 5 more make 22.
  EXPECT_EQ(state.filter, std::string("Tablolar (*.tab)\0*.TAB", 22));
  state.answer = nullptr;  // the user cancels: the environment is not asked
  Dialog c;
  EXPECT_FALSE(GetOpenFileName(&c.ofn));
  EXPECT_STREQ(c.file, "previous");
  // The hook must be removed before state goes out of scope, since it holds a pointer to it.
  WinSetOpenFileHook(nullptr, nullptr);
}

}  // namespace
