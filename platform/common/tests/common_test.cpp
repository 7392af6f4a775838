/*
 * Checks the shared helpers for sort order, code page conversion, path mapping, data-file names
 * and the opening of regular files. The alphabet test writes its letters in UTF-8 and passes them
 * through W to get the bytes that the tables weigh, so it also depends on Utf8ToCp1254. The tests
 * of drive paths set WIN_DRIVE_C for the whole process and unset it again, so a value from outside
 * does not survive them. The tests of path lookup and opening work on real entries in a temporary
 * folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "suite/collate.h"
#include "suite/cp1254.h"
#include "suite/datafilename.h"
#include "suite/regularfile.h"
#include "suite/winpath.h"
#include "testfiles.h"

using namespace suite;

namespace {

// The text must have a Windows-1254 form, because the optional is dereferenced without a check.
std::string W(const char* utf8) { return *Utf8ToCp1254(utf8); }

// CollateCompare promises no more than a sign, so the result is reduced to -1, 0 or 1 for exact
// comparison. The limits include the terminator, so each text ends at its zero.
int Cmp(const CollationTable& t, const std::string& a, const std::string& b) {
  int r = CollateCompare(t, a.c_str(), a.size() + 1, b.c_str(), b.size() + 1);
  return (r > 0) - (r < 0);
}

}  // namespace

TEST(Collation, TurkishAlphabetOrderInBothSequences) {
  const char* alphabet[] = {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J", "K", "L", "M",
                            "N", "O", "Ö", "P", "Q", "R", "S", "Ş", "T", "U", "Ü", "V", "W", "X", "Y", "Z"};
  const char* smalls[] = {"a", "b", "c", "ç", "d", "e", "f", "g", "ğ", "h", "ı", "i", "j", "k", "l", "m",
                          "n", "o", "ö", "p", "q", "r", "s", "ş", "t", "u", "ü", "v", "w", "x", "y", "z"};
  // Comparing the 31 neighbouring pairs is enough: weights are numbers, so the order of the whole
  // alphabet follows.
  for (int i = 0; i + 1 < 32; ++i) {
    SCOPED_TRACE(alphabet[i]);
    EXPECT_LT(Cmp(TurkUpperTable(), W(alphabet[i]), W(alphabet[i + 1])), 0);
    // A small letter shares its capital's weight, so it must also sort before the next capital.
    EXPECT_LT(Cmp(TurkUpperTable(), W(smalls[i]), W(alphabet[i + 1])), 0);
    EXPECT_LT(Cmp(Turk2Table(), W(alphabet[i]), W(alphabet[i + 1])), 0);
    EXPECT_LT(Cmp(Turk2Table(), W(smalls[i]), W(smalls[i + 1])), 0);
  }
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(smalls[i]);
    EXPECT_EQ(Cmp(TurkUpperTable(), W(smalls[i]), W(alphabet[i])), 0);
    // Z is the last capital, as the loop above showed, so sorting after Z means sorting after all
    // 32.
    EXPECT_GT(Cmp(Turk2Table(), W(smalls[i]), W("Z")), 0);  // every small after every capital
  }
}

TEST(Collation, SignGroupsAndSpecialBytes) {
  // The numbers are the expected signs of comparing a with b in each sequence. They differ for "["
  // and "a" alone, since TURKUPPE weighs "a" as "A", which precedes the signs.
  struct Row { std::string a, b; int upper, turk2; } rows[] = {
      {"@", "A", -1, -1},           // 0..64 before the letters
      {"9", "A", -1, -1},
      {"Z", "[", -1, -1},           // signs 91..96 after the letters
      {"`", "{", -1, -1},           // and before the rest
      {"[", "a", 1, -1},            // TURK2: signs before the small letters
      {"\xF7", "\xFF", 0, 0},       // ÷ = ÿ
      {"\xE2", "\xC2", 1, 1},       // â after Â: not folded
      {"AB", "A", 1, 1},            // a longer text after its prefix
      {"", "A", -1, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.a + " vs " + r.b);
    EXPECT_EQ(Cmp(TurkUpperTable(), r.a, r.b), r.upper);
    EXPECT_EQ(Cmp(Turk2Table(), r.a, r.b), r.turk2);
  }
}

TEST(Collation, CompareStopsAtTheLimit) {
  const char a[4] = {'A', 'B', 'C', 'D'};  // no terminator within 4
  // With limit 2 the text is "AB", equal to the literal, whose limit 3 takes in its zero.
  EXPECT_EQ(CollateCompare(TurkUpperTable(), a, 2, "AB", 3), 0);
  // Reaching the limit counts as the end of the text, so "AB" sorts before the longer "ABC".
  EXPECT_LT(CollateCompare(TurkUpperTable(), a, 2, "ABC", 4), 0);
}

TEST(Collation, UpperCaseFoldsExactlyTheTurkishLetters) {
  EXPECT_EQ(TurkishUpper('i'), 0xDD);
  EXPECT_EQ(TurkishUpper(0xFD), 'I');
  EXPECT_EQ(TurkishUpper(0xE7), 0xC7);
  EXPECT_EQ(TurkishUpper(0xFE), 0xDE);
  EXPECT_EQ(TurkishUpper('q'), 'Q');
  EXPECT_EQ(TurkishUpper(0xE2), 0xE2);  // â stays
  EXPECT_EQ(TurkishUpper('1'), '1');
}

TEST(Cp1254, RoundTripOfEveryByte) {
  std::string all;
  // The range includes the undefined bytes: 0x81 becomes U+0081, stored as C2 81, and must come
  // back as 0x81.
  for (int b = 1; b < 256; ++b) all += char(b);
  auto back = Utf8ToCp1254(Cp1254ToUtf8(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, all);
}

// Texts of every length up to three chunks of eight, with a Turkish
// letter at each place or none, appended to what the buffer holds: the
// same bytes as converting them one by one.
TEST(Cp1254, AppendsTextsOfEveryLengthAndMix) {
  for (std::size_t length = 0; length <= 24; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text(length, 'a');
      for (std::size_t i = 0; i < length; ++i) text[i] = char('a' + i % 26);
      if (at < length) text[at] = '\xFE';  // ş; at == length: ASCII only
      // This byte is the euro sign, three bytes in UTF-8 where ş takes two, so the write position
      // must advance by each form's own length. With at = 5 it falls at 8, the first byte of the
      // second chunk.
      if (at + 3 < length) text[at + 3] = '\x80';
      std::string want = "prefix ";
      for (char c : text) want += Cp1254ToUtf8(std::string_view(&c, 1));
      std::string got = "prefix ";
      AppendCp1254AsUtf8(got, text);
      EXPECT_EQ(got, want) << length << " " << at;
    }
  }
}

TEST(Cp1254, TurkishLettersAndErrors) {
  EXPECT_EQ(W("Şİğüı"), "\xDE\xDD\xF0\xFC\xFD");
  EXPECT_EQ(Cp1254ToUtf8("\x80"), "€");
  char32_t bad = 0;
  EXPECT_FALSE(Utf8ToCp1254("日", &bad));
  // Well-formed but without a Windows-1254 byte, so the character's own code point is reported,
  // not the malformed marker.
  EXPECT_EQ(bad, U'日');
  EXPECT_FALSE(Utf8ToCp1254("\xC3", &bad));      // truncated sequence
  EXPECT_EQ(bad, 0xFFFFFFFFu);
  // These two bytes decode to 0x2F, below the 0x80 at which two-byte sequences begin.
  EXPECT_FALSE(Utf8ToCp1254("\xC0\xAF", &bad));  // overlong
}

TEST(WinPath, DriveAndSeparators) {
  setenv("WIN_DRIVE_C", "/srv/c", 1);
  EXPECT_EQ(HostPath("C:\\MUH\\GELIR.TAB"), "/srv/c/MUH/GELIR.TAB");
  // The variable's name uses the capital letter even when the path has a small one.
  EXPECT_EQ(HostPath("c:\\MUH"), "/srv/c/MUH");
  unsetenv("WIN_DRIVE_C");
  EXPECT_EQ(HostPath("C:\\MUH"), "/MUH");
  EXPECT_EQ(HostPath("/tmp/co\\CKRT01.DAT"), "/tmp/co/CKRT01.DAT");
  // The mixed "/\" must collapse into one separator.
  EXPECT_EQ(HostPath("/tmp/co/\\CKRT01.DAT"), "/tmp/co/CKRT01.DAT");
  EXPECT_EQ(HostPath("rel\\x"), "rel/x");
}

TEST(WinPath, ExistingFilesAreFoundWhateverTheCase) {
  auto dir = std::filesystem::temp_directory_path() / ("winpath" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Data");
  std::ofstream(dir / "Data" / "acctlist.INI") << "x";
  std::string base = dir.string();
  // Both the folder and the file are spelt in another case, so each component needs its own
  // lookup.
  EXPECT_EQ(ResolveExisting(base + "\\DATA\\ACCTLIST.ini"), base + "/Data/acctlist.INI");
  EXPECT_EQ(ResolveExisting(base + "\\Data\\acctlist.INI"), base + "/Data/acctlist.INI");
  // When the last component has no match, the folder also keeps the caller's spelling, although
  // Data exists.
  EXPECT_EQ(ResolveExisting(base + "\\DATA\\MISSING.INI"), base + "/DATA/MISSING.INI");
  std::filesystem::remove_all(dir);
}

TEST(FileNames, DirectorySeparatorAndBufferLimits) {
  struct Row {
    const char* dir;
    const char* suffix;
    std::size_t size;
    bool ok;
    const char* name;
  } rows[] = {
      /* 0 */ {"C:\\MUH\\DATA", "01", 256, true, "C:\\MUH\\DATA\\CKRT01.DAT"},
      /* 1 */ {"C:\\MUH\\DATA\\", "01", 256, true, "C:\\MUH\\DATA\\CKRT01.DAT"},
      /* 2 */ {"", "01", 256, true, "CKRT01.DAT"},
      /* 3 */ {nullptr, "", 256, true, "CKRT.DAT"},
      /* 4 */ {"D:", "A", 256, true, "D:\\CKRTA.DAT"},
      /* 5 */ {"C:\\X", "01", 16, true, "C:\\X\\CKRT01.DAT"},  // 15 characters and the zero
      /* 6 */ {"C:\\X", "01", 15, false, ""},
      /* 7 */ {"C:\\X", "01", 1, false, ""},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    char out[300];
    // The filler ensures that any terminator found in the buffer was written by the call.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(datafiles::DataFileName(rows[i].dir, "CKRT", rows[i].suffix, out, rows[i].size), rows[i].ok);
    EXPECT_STREQ(out, rows[i].name);
  }
  char out[8] = "keep";
  EXPECT_FALSE(datafiles::DataFileName("C:", nullptr, "01", out, sizeof out));
  EXPECT_FALSE(datafiles::DataFileName("C:", "CKRT", "01", out, 0));
  setenv("WIN_DRIVE_C", "/srv/c", 1);
  EXPECT_EQ(datafiles::DataFileHostPath("C:\\MUH\\", "HPLN", "01"), "/srv/c/MUH/HPLN01.DAT");
  unsetenv("WIN_DRIVE_C");
  // A 300-character directory cannot fit the 256-byte name buffer, which gives the empty path.
  EXPECT_EQ(datafiles::DataFileHostPath(std::string(300, 'd').c_str(), "HPLN", "01"), "");
}

TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingElseBlocks) {
  testfiles::TempDir dir;
  // One limit of ten seconds spans the whole test, because opening a FIFO with no partner would
  // otherwise wait for ever.
  testfiles::Deadline deadline(10);
  testfiles::WriteFile(dir / "plain", "bytes");
  const char* kind = "untouched";
  struct stat st{};
  int fd = suite::OpenRegular(dir / "plain", O_RDONLY, 0, &kind, &st);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(st.st_size, 5);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "blocking again";
  close(fd);
  for (testfiles::NotRegular k : testfiles::EveryNotRegular()) {
    SCOPED_TRACE(testfiles::Describe(k));
    std::string path = dir / "x";
    ASSERT_TRUE(testfiles::PutNotRegular(k, path));
    for (int flags : {O_RDONLY, O_WRONLY, O_RDWR | O_CREAT | O_TRUNC}) {
      // Cleared on each pass, so a text left by the previous call cannot satisfy the check.
      kind = nullptr;
      EXPECT_EQ(suite::OpenRegular(path, flags, 0666, &kind), suite::kNotRegular) << flags;
      // The link to /dev/zero counts as a device because the status lookup follows symbolic links.
      EXPECT_STREQ(kind, k == testfiles::NotRegular::Fifo        ? "a FIFO"
                         : k == testfiles::NotRegular::Directory ? "a directory"
                                                                 : "a device");
    }
    // Reset so that EEXIST must come from the exclusive open below.
    errno = 0;
    EXPECT_EQ(suite::OpenRegular(path, O_RDWR | O_CREAT | O_EXCL, 0666, &kind), -1) << "an existing entry";
    EXPECT_EQ(errno, EEXIST);
    // The earlier create-and-truncate calls must not have replaced or filled the entry either.
    EXPECT_TRUE(testfiles::StillNotRegular(k, path));
    // The next kind is put at the same path, which must be free by then.
    std::filesystem::remove(path);
  }
  errno = 0;
  // A missing file is an ordinary failure with errno, distinct from kNotRegular.
  EXPECT_EQ(suite::OpenRegular(dir / "none", O_RDONLY, 0, &kind), -1);
  EXPECT_EQ(errno, ENOENT);
}
