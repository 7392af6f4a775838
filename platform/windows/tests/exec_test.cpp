/*
 * Checks how WinExec finds and starts a program, how the current cursor is kept, and how beeps and
 * message boxes are logged and answered. The started program is a small shell script that writes
 * its arguments to a file named by EXEC_OUT. It runs apart from the test, which polls for that
 * file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "test_util.h"
#include "win16.h"
#include "win16_driver.h"

using namespace wintest;

namespace {

class Exec : public ::testing::Test {
 protected:
  TempDir dir;
  // A stand-in for the editor: writes its argument count and arguments.
  void SetUp() override {
    // The output is written under a temporary name and then renamed, so the waiting test cannot
    // read a half-written file. mv has a full path because one test sets a PATH without it.
    WriteFile(dir / "write", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$EXEC_OUT.tmp\" && /bin/mv \"$EXEC_OUT.tmp\" \"$EXEC_OUT\"\n");
    ::chmod((dir / "write").c_str(), 0755);
  }
  // Waits at most 500 times 10 ms, about five seconds, then reads the file whether it came or not.
  std::string WaitFor(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFile(path);
  }
};

TEST_F(Exec, StartsTheProgramWithTheFileAsOneArgument) {
  ScopedEnv path("PATH", dir.path() + ":/usr/bin:/bin");
  ScopedEnv out("EXEC_OUT", dir / "out1");
  std::filesystem::create_directory(dir / "My Tables");
  ScopedEnv drive("WIN_DRIVE_C", dir.path());
  // Results above 32 mean success. The path must arrive as one argument despite its blank, with
  // the directory in its real spelling; the file does not exist, so its name stays as given.
  EXPECT_EQ(WinExec("WRITE C:\\MY TABLES\\BILANCO.WRI", SW_SHOW), 33u);
  EXPECT_EQ(WaitFor(dir / "out1"), "1\n" + (dir / "My Tables/BILANCO.WRI") + "\n");
  ScopedEnv out2("EXEC_OUT", dir / "out2");
  // The extension is dropped to find "write", and no argument is passed, hence the count 0.
  EXPECT_EQ(WinExec("write.exe", SW_SHOW), 33u);
  EXPECT_EQ(WaitFor(dir / "out2"), "0\n");
}

TEST_F(Exec, ProgramSettingAndMissingPrograms) {
  ScopedEnv path("PATH", "/nonexistent");
  EXPECT_EQ(WinExec("WRITE x.wri", SW_SHOW), 2u);
  EXPECT_EQ(WinExec("", SW_SHOW), 2u);
  EXPECT_EQ(WinExec(nullptr, SW_SHOW), 2u);
  // The setting names the program directly, so it starts although PATH leads nowhere.
  ScopedEnv program("WIN_PROGRAM_WRITE", dir / "write");
  ScopedEnv out("EXEC_OUT", dir / "out");
  EXPECT_EQ(WinExec("WRITE /x.wri", SW_SHOW), 33u);
  EXPECT_EQ(WaitFor(dir / "out"), "1\n/x.wri\n");
}

TEST_F(Exec, LogInsteadOfStarting) {
  ScopedEnv log("WIN_EXEC_LOG", dir / "exec.log");
  EXPECT_EQ(WinExec("WRITE C:\\TAB\\BILANCO.WRI", SW_SHOW), 33u);
  // Even an unknown program counts as started, because with a log the command line is just written
  // down.
  EXPECT_EQ(WinExec("NOSUCHPROGRAM a b", SW_SHOW), 33u);
  EXPECT_EQ(ReadFile(dir / "exec.log"), "WRITE C:\\TAB\\BILANCO.WRI\nNOSUCHPROGRAM a b\n");
}

TEST(Cursor, SetCursorKeepsTheCurrentOne) {
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(wait, arrow);
  EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), wait);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(5)), nullptr);
  HCURSOR before = WinCurrentCursor();
  // SetCursor returns the cursor it replaces, which lets the test put the first one back at the
  // end.
  EXPECT_EQ(SetCursor(wait), before);
  EXPECT_EQ(WinCurrentCursor(), wait);
  EXPECT_EQ(SetCursor(before), wait);
  EXPECT_EQ(WinCurrentCursor(), before);
}

TEST(Messages, BeepsAndBoxesAreRecordedAndAnswered) {
  // The log is shared by the whole process, so it must be emptied before entries are counted from
  // 0.
  WinMessageLogClear();
  EXPECT_TRUE(MessageBeep(0));
  std::string caption = W("Write Programı Açılımında Hata");
  EXPECT_EQ(MessageBox(nullptr, "WRITE C:\\X.WRI", caption.c_str(), MB_OK), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "?", "q", MB_YESNO), IDYES);
  WinSetMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBox(nullptr, "?", "q", MB_YESNO), IDNO);
  // The fixed answer lasts until it is changed; without this, later boxes would still get IDNO.
  WinSetMessageBoxAnswer(0);
  // One beep and three boxes, at positions 0 to 3, so position 4 is refused below.
  ASSERT_EQ(WinMessageLogCount(), 4);
  WinMessageRecord r;
  ASSERT_TRUE(WinMessageLogAt(0, &r));
  EXPECT_EQ(r.kind, WIN_MESSAGE_BEEP);
  EXPECT_EQ(r.type, 0u);
  ASSERT_TRUE(WinMessageLogAt(1, &r));
  EXPECT_EQ(r.kind, WIN_MESSAGE_BOX);
  EXPECT_STREQ(r.text, "WRITE C:\\X.WRI");
  EXPECT_EQ(r.caption, caption);
  EXPECT_EQ(r.answer, IDOK);
  EXPECT_FALSE(WinMessageLogAt(4, &r));
  WinMessageLogClear();
  EXPECT_EQ(WinMessageLogCount(), 0);
}

}  // namespace
