/*
 * Runs the file calls against a real temporary directory and the memory calls against blocks they
 * allocate themselves. The file tests share a fixture that points drive C at that directory: a
 * test plants files through host paths, opens them through DOS paths that often differ in case,
 * and then looks at the host files to see what the calls did to the disk. Handles that were
 * written to are closed before the contents are compared. The memory test needs no fixture and
 * follows each handle from allocation through locking to release.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "test_util.h"
#include "win16.h"

using namespace wintest;

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own directory object and
// drive mapping.
class Files : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay declared after dir: its initializer reads dir.path(), and members are destroyed in
  // reverse order, so the mapping goes before the directory object does.
  ScopedEnv drive{"WIN_DRIVE_C", dir.path()};
};

TEST_F(Files, OpenFileTestsCreatesAndReportsDosErrors) {
  std::filesystem::create_directory(dir / "Muh");
  WriteFile(dir / "Muh/Gelir.TAB", "table");
  // A missing last component gives "file not found", a missing directory in front of it "path not
  // found", and OF_CREATE does not make that directory.
  struct Row { const char* name; UINT style; bool ok; WORD err; } rows[] = {
      {"C:\\MUH\\GELIR.TAB", OF_EXIST, true, 0},
      {"C:\\MUH\\GELIR.TAB", OF_EXIST | OF_SHARE_EXCLUSIVE | OF_WRITE, true, 0},
      {"C:\\MUH\\YOK.TAB", OF_EXIST, false, WIN_DOS_FILE_NOT_FOUND},
      {"C:\\YOK\\GELIR.TAB", OF_EXIST, false, WIN_DOS_PATH_NOT_FOUND},
      {"C:\\YOK\\NEW.DAT", OF_CREATE, false, WIN_DOS_PATH_NOT_FOUND},
      {"C:\\MUH", OF_CREATE, false, WIN_DOS_ACCESS_DENIED},  // a directory
      {"", OF_EXIST, false, WIN_DOS_FILE_NOT_FOUND},
  };
  for (const auto& r : rows) {
    OFSTRUCT of;
    // Fills the struct with junk so that an expected nErrCode of 0 proves the call stored it; an
    // untouched field would read 0xEEEE.
    std::memset(&of, 0xEE, sizeof of);
    // OF_EXIST opens the file and closes it again, so the rows that succeed leave no handle
    // behind. A row that keeps its file open would need an _lclose here.
    HFILE h = OpenFile(r.name, &of, r.style);
    EXPECT_EQ(h != HFILE_ERROR, r.ok) << r.name;
    EXPECT_EQ(of.nErrCode, r.err) << r.name;
    // Both rows that succeed name the same file, so one expected path serves them; it carries the
    // spelling on disk, not the one asked for.
    if (r.ok) {
      EXPECT_EQ(std::string(of.szPathName), dir / "Muh/Gelir.TAB");
    }
  }
  EXPECT_EQ(ReadFile(dir / "Muh/Gelir.TAB"), "table");  // existence tests leave it alone
  OFSTRUCT of;
  // h stays open until the _lclose below, because the sharing checks in between depend on it.
  HFILE h = OpenFile("C:\\muh\\NEW.DAT", &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(std::string(of.szPathName), dir / "Muh/NEW.DAT");  // directory found, name as spelt
  EXPECT_EQ(_hwrite(h, "12345", 5), 5);
  // Exclusive sharing: a second exclusive open is refused and empties nothing.
  OFSTRUCT second;
  EXPECT_EQ(OpenFile("C:\\MUH\\new.dat", &second, OF_CREATE | OF_SHARE_EXCLUSIVE), HFILE_ERROR);
  EXPECT_EQ(second.nErrCode, WIN_DOS_SHARING_VIOLATION);
  EXPECT_EQ(OpenFile("C:\\MUH\\NEW.DAT", &second, OF_EXIST | OF_SHARE_EXCLUSIVE), HFILE_ERROR);
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(ReadFile(dir / "Muh/NEW.DAT"), "12345");
  // The same probe that was refused above now succeeds, which ties the refusal to the open handle.
  EXPECT_GE(OpenFile("C:\\MUH\\NEW.DAT", &second, OF_EXIST | OF_SHARE_EXCLUSIVE), 0);
  // Create truncates an existing file.
  h = OpenFile("C:\\MUH\\NEW.DAT", &second, OF_CREATE);
  ASSERT_NE(h, HFILE_ERROR);
  _lclose(h);
  EXPECT_EQ(ReadFile(dir / "Muh/NEW.DAT"), "");
}

TEST_F(Files, CreateNewNeverOpensAFileThatExists) {
  WriteFile(dir / "Kept.DAT", "old");
  // The link's target does not exist. The check on "nowhere" at the end shows that no file was
  // created through the link.
  std::filesystem::create_symlink(dir / "nowhere", dir / "Link.DAT");
  // The order of rows matters: the last one fails only because the row before it created Yeni.DAT.
  struct Row { const char* name; bool ok; WORD err; } rows[] = {
      {"C:\\Kept.DAT", false, WIN_DOS_FILE_EXISTS},
      {"C:\\KEPT.DAT", false, WIN_DOS_FILE_EXISTS},  // found case-insensitively
      {"C:\\Link.DAT", false, WIN_DOS_FILE_EXISTS},  // a link, even to nothing
      {"C:\\YOK\\Yeni.DAT", false, WIN_DOS_PATH_NOT_FOUND},
      {"C:\\Yeni.DAT", true, 0},
      {"C:\\yeni.dat", false, WIN_DOS_FILE_EXISTS},  // the one just made
  };
  for (const auto& r : rows) {
    OFSTRUCT of;
    std::memset(&of, 0xEE, sizeof of);
    HFILE h = OpenFile(r.name, &of, OF_CREATE | OF_SHARE_EXCLUSIVE | OF_SUITE_NEW);
    EXPECT_EQ(h != HFILE_ERROR, r.ok) << r.name;
    EXPECT_EQ(of.nErrCode, r.err) << r.name;
    if (h != HFILE_ERROR) {
      EXPECT_EQ(_hwrite(h, "new", 3), 3);
      _lclose(h);
    }
  }
  EXPECT_EQ(ReadFile(dir / "Kept.DAT"), "old");
  EXPECT_EQ(ReadFile(dir / "Yeni.DAT"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  // Without OF_CREATE the flag changes nothing.
  OFSTRUCT of;
  EXPECT_GE(OpenFile("C:\\KEPT.DAT", &of, OF_EXIST | OF_SUITE_NEW), 0);
  EXPECT_EQ(ReadFile(dir / "Kept.DAT"), "old");
}

TEST_F(Files, ReadWriteSeekAndClose) {
  HFILE h = _lcreat("C:\\Data.bin", 0);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(_hwrite(h, "abcdefghij", 10), 10);
  EXPECT_EQ(_lwrite(h, "XY", 2), 2u);
  // The file holds 12 bytes, "abcdefghijXY". Seeking to 4 and writing nothing leaves "abcd", so
  // the seek from the end returns 4 rather than 12, and -2 from there gives 2. Origin 3 does not
  // exist and is an error.
  EXPECT_EQ(_llseek(h, 4, 0), 4);
  EXPECT_EQ(_hwrite(h, "", 0), 0);  // a write of nothing cuts the file here
  EXPECT_EQ(_llseek(h, 0, 2), 4);
  EXPECT_EQ(_llseek(h, -2, 1), 2);
  EXPECT_EQ(_llseek(h, 0, 3), HFILE_ERROR);
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(_lclose(h), HFILE_ERROR);
  EXPECT_EQ(ReadFile(dir / "Data.bin"), "abcd");

  h = _lopen("c:\\DATA.BIN", READ);
  ASSERT_NE(h, HFILE_ERROR);
  // Zero-filled and larger than the file, so the four bytes read are followed by the zero that
  // EXPECT_STREQ needs.
  char buf[16] = {};
  EXPECT_EQ(_lread(h, buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(_hread(h, buf, 4), 0);
  EXPECT_EQ(_hwrite(h, "no", 2), -1);  // opened for reading
  _lclose(h);
  EXPECT_EQ(_lopen("C:\\NONE.BIN", READ_WRITE), HFILE_ERROR);
  // Handles these calls did not open are refused.
  EXPECT_EQ(_lread(0, buf, 1), UINT(HFILE_ERROR));
  EXPECT_EQ(_hwrite(1, "x", 1), -1);
  EXPECT_EQ(_lclose(2), HFILE_ERROR);
}

TEST_F(Files, OnlyRegularFilesAreOpened) {
  // Every way in fails at once, writes nothing and leaves the entry as it
  // was: a FIFO would block an open for ever, /dev/zero never ends.
  testfiles::Deadline deadline(20);
  // _lopen and _lcreat take no OFSTRUCT, so their rows have err 0, which skips the error code
  // check in the loop.
  struct Way {
    const char* name;
    std::function<HFILE(OFSTRUCT*)> open;
    WORD err;  // OpenFile's code
  } ways[] = {
      {"OpenFile exist", [](OFSTRUCT* of) { return OpenFile("C:\\X.DAT", of, OF_EXIST); }, WIN_DOS_ACCESS_DENIED},
      {"OpenFile exist for writing",
       [](OFSTRUCT* of) { return OpenFile("C:\\X.DAT", of, OF_EXIST | OF_SHARE_EXCLUSIVE | OF_WRITE); },
       WIN_DOS_ACCESS_DENIED},
      {"OpenFile read", [](OFSTRUCT* of) { return OpenFile("C:\\x.dat", of, OF_READ); }, WIN_DOS_ACCESS_DENIED},
      {"OpenFile write", [](OFSTRUCT* of) { return OpenFile("C:\\X.DAT", of, OF_WRITE); }, WIN_DOS_ACCESS_DENIED},
      {"OpenFile create", [](OFSTRUCT* of) { return OpenFile("C:\\X.DAT", of, OF_CREATE); }, WIN_DOS_ACCESS_DENIED},
      {"OpenFile create new",
       [](OFSTRUCT* of) { return OpenFile("C:\\X.DAT", of, OF_CREATE | OF_SHARE_EXCLUSIVE | OF_SUITE_NEW); },
       WIN_DOS_FILE_EXISTS},
      {"_lopen read", [](OFSTRUCT*) { return _lopen("C:\\X.DAT", READ); }, 0},
      {"_lopen write", [](OFSTRUCT*) { return _lopen("C:\\X.DAT", WRITE); }, 0},
      {"_lcreat", [](OFSTRUCT*) { return _lcreat("C:\\X.DAT", 0); }, 0},
  };
  for (testfiles::NotRegular k : testfiles::EveryNotRegular()) {
    ASSERT_TRUE(testfiles::PutNotRegular(k, dir / "X.DAT"));
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(testfiles::Describe(k)) + ", " + w.name);
      OFSTRUCT of{};
      ::testing::internal::CaptureStderr();
      // Only the open runs while stderr is captured, so err holds just what that call printed.
      HFILE h = w.open(&of);
      std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(h, HFILE_ERROR);
      // Reached only after a failed expectation; closing keeps a stray handle from disturbing the
      // remaining ways.
      if (h != HFILE_ERROR) _lclose(h);
      if (w.err) {
        EXPECT_EQ(of.nErrCode, w.err);
      }
      // Create-new fails because the name is taken, whatever kind of entry holds it, so no note is
      // required there. The rows with err 0 still need one.
      if (w.err != WIN_DOS_FILE_EXISTS) {
        EXPECT_NE(err.find(dir / "X.DAT is "), std::string::npos) << "a note names the file: " << err;
      }
      EXPECT_TRUE(testfiles::StillNotRegular(k, dir / "X.DAT"));
    }
    // Frees the name so that the next kind can be put in the same place.
    std::filesystem::remove(dir / "X.DAT");
  }
}

TEST(Memory, MovableBlocksAreHandlesWithLockCounts) {
  HGLOBAL h = GlobalAlloc(GHND, 20);
  ASSERT_NE(h, nullptr);
  BYTE* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_NE(static_cast<void*>(p), static_cast<void*>(h));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p[i], 0) << i;
  EXPECT_EQ(GlobalSize(h), 20u);
  // The second lock returns the same address and raises the count to 2. The unlocks below take it
  // to 1 (true), then 0 (false), and a further one stays false.
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_TRUE(GlobalUnlock(h));   // still locked once
  EXPECT_FALSE(GlobalUnlock(h));  // unlocked
  EXPECT_FALSE(GlobalUnlock(h));  // nothing to unlock
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(h), h);  // no longer a block

  // A fixed block's handle is its address, unlike the movable block above.
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
  BYTE* f = static_cast<BYTE*>(GlobalLock(fixed));
  EXPECT_EQ(static_cast<void*>(f), static_cast<void*>(fixed));
  EXPECT_EQ(f[0], 0xCD);  // not zero-filled without GMEM_ZEROINIT
  GlobalFree(fixed);

  HGLOBAL empty = GlobalAlloc(GHND, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalLock(empty), nullptr);  // an empty movable block locks to nothing
  GlobalFree(empty);

  HLOCAL l = LocalAlloc(LHND, 8);
  BYTE* lp = static_cast<BYTE*>(LocalLock(l));
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(lp[7], 0);
  EXPECT_EQ(LocalSize(l), 8u);
  // One lock was taken, so this unlock brings the count to 0 and returns false, which is not a
  // failure.
  EXPECT_FALSE(LocalUnlock(l));
  EXPECT_EQ(LocalFree(l), nullptr);
}

}  // namespace
