/*
 * Checks the INI calls for private files and WIN.INI, each test in a temporary directory of its
 * own that WIN_PROFILE_DIR names. Some tests write through the calls and compare the bytes on
 * disk; others lay down raw bytes and read them through the calls, so that both the parser and the
 * written layout are pinned. The last tests cover which files are read at all and how often an
 * unchanged one is read again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "test_util.h"
#include "win16.h"

using namespace wintest;

namespace {

class Profile : public ::testing::Test {
 protected:
  TempDir dir;
  // Uses dir, so it must stay declared after it: members are initialized in the order of
  // declaration.
  ScopedEnv env{"WIN_PROFILE_DIR", dir.path()};

  // `size` may be at most 512, the size of the local buffer. The result is built from the returned
  // count rather than up to the first zero, so that key and section lists keep their embedded
  // zeros.
  std::string Get(const char* section, const char* key, const char* def = "", const char* file = "t.ini",
                  int size = 256, int* result = nullptr) {
    char buf[512];
    std::memset(buf, '#', sizeof buf);
    int n = GetPrivateProfileString(section, key, def, buf, size, file);
    if (result) *result = n;
    return std::string(buf, std::size_t(n));
  }
  std::string File(const char* name = "t.ini") { return ReadFile(dir / name); }
};

TEST_F(Profile, WrittenValuesReadBack) {
  struct Row { const char* section; const char* key; const char* value; const char* expect; } rows[] = {
      {"Parametre", "BasKod", "100", "100"},
      {"Parametre", "BitKod", "", ""},
      {"Parametre", "Unvan", "  ACME  LTD  ", "ACME  LTD"},   // blanks around the value drop
      {"Parametre", "Tirnak", "\"  padded  \"", "  padded  "}, // one pair of quotes drops
      {"Parametre", "Tek", "'x'", "x"},
      {"Parametre", "Yarim", "\"open", "\"open"},            // an unpaired quote stays
      {"Diger", "BasKod", "other section", "other section"},
  };
  for (const auto& r : rows) ASSERT_TRUE(WritePrivateProfileString(r.section, r.key, r.value, "t.ini")) << r.key;
  // Reading starts only after every row is written, so the two BasKod values prove that equal keys
  // in different sections stay apart.
  for (const auto& r : rows) EXPECT_EQ(Get(r.section, r.key, "default"), r.expect) << r.section << "/" << r.key;
  // Blanks and quotes reach the file as given; they are dropped when a value is read, not when it
  // is written. A new file gets CR LF line ends and a blank line between sections.
  EXPECT_EQ(File(),
            "[Parametre]\r\nBasKod=100\r\nBitKod=\r\nUnvan=  ACME  LTD  \r\nTirnak=\"  padded  \"\r\n"
            "Tek='x'\r\nYarim=\"open\r\n\r\n[Diger]\r\nBasKod=other section\r\n");
  // Overwriting a key changes that line only.
  ASSERT_TRUE(WritePrivateProfileString("Parametre", "BitKod", "999", "t.ini"));
  EXPECT_EQ(Get("Parametre", "BitKod"), "999");
  // The neighbours are part of the searched text, which shows that the line was replaced in place
  // and not moved to the end of the section.
  EXPECT_NE(File().find("BasKod=100\r\nBitKod=999\r\nUnvan="), std::string::npos);
}

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  WriteFile(dir / "t.ini", "[Parametre]\nBasKod=1\n");
  // A null default reads as an empty text. A default loses only its trailing blanks, unlike a
  // value from the file, which loses them on both sides.
  struct Row { const char* file; const char* section; const char* key; const char* def; const char* expect; } rows[] = {
      {"none.ini", "Parametre", "BasKod", "dflt", "dflt"},
      {"t.ini", "Yok", "BasKod", "dflt", "dflt"},
      {"t.ini", "Parametre", "Yok", "dflt", "dflt"},
      {"t.ini", "Parametre", "Yok", nullptr, ""},
      {"t.ini", "Parametre", "Yok", "  keeps lead, drops trail  ", "  keeps lead, drops trail"},
  };
  for (const auto& r : rows) EXPECT_EQ(Get(r.section, r.key, r.def, r.file), r.expect) << r.file << " " << r.key;
  EXPECT_EQ(GetPrivateProfileInt("Parametre", "Yok", 7, "t.ini"), 7u);
  EXPECT_EQ(GetPrivateProfileInt("Parametre", "BasKod", 7, "none.ini"), 7u);
}

TEST_F(Profile, ValueIsCutToTheBufferWithItsZero) {
  WriteFile(dir / "t.ini", "[P]\nK=ABCDEFGHIJ\n");
  // The size includes the closing zero: the value has 10 characters, so 11 bytes hold all of it
  // and 10 bytes only 9.
  struct Row { int size; const char* expect; } rows[] = {{11, "ABCDEFGHIJ"}, {10, "ABCDEFGHI"}, {5, "ABCD"}, {2, "A"}, {1, ""}};
  for (const auto& r : rows) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    int n = GetPrivateProfileString("P", "K", "", buf, r.size, "t.ini");
    EXPECT_EQ(n, int(std::strlen(r.expect))) << r.size;
    EXPECT_STREQ(buf, r.expect);
    EXPECT_EQ(buf[r.size], '#') << "wrote past the buffer at size " << r.size;
  }
  char buf[4] = {'#', '#', '#', '#'};
  // A buffer of size 0 gets nothing, not even a zero.
  EXPECT_EQ(GetPrivateProfileString("P", "K", "", buf, 0, "t.ini"), 0);
  EXPECT_EQ(buf[0], '#');
  // The default is cut the same way.
  EXPECT_EQ(Get("P", "none", "123456", "t.ini", 4), "123");
}

TEST_F(Profile, NullKeyListsTheKeysAndNullSectionTheSections) {
  WriteFile(dir / "t.ini", "[A]\nOne=1\nTwo=2\n[B]\nx=1\n[a]\nThree=3\none=dup\n");
  int n;
  std::string all = Get("A", nullptr, "", "t.ini", 256, &n);
  // 4 + 4 + 6 = 14 bytes, each name with its zero. [A] and [a] are the same section, so Three
  // joins the list, while "one" repeats One and is left out.
  EXPECT_EQ(all, std::string("One\0Two\0Three\0", 14));  // a repeated section is one, a repeated key listed once
  char buf[64];
  // The returned count leaves out the zero that closes the list, so Get cannot show it; the buffer
  // is checked directly.
  GetPrivateProfileString("A", nullptr, "", buf, sizeof buf, "t.ini");
  EXPECT_EQ(buf[14], '\0');  // the closing zero
  EXPECT_EQ(Get(nullptr, nullptr, "", "t.ini"), std::string("A\0B\0", 4));
  // A list that does not fit is cut at size-2 and closed with two zeros.
  struct Row { int size; std::string expect; } rows[] = {
      {15, std::string("One\0Two\0Three\0", 14)},
      {14, std::string("One\0Two\0Thre", 12)},
      {6, std::string("One\0", 4)},
      {2, std::string()},
  };
  for (const auto& r : rows) {
    char b[32];
    std::memset(b, '#', sizeof b);
    int got = GetPrivateProfileString("A", nullptr, "", b, r.size, "t.ini");
    EXPECT_EQ(std::string(b, std::size_t(got)), r.expect) << r.size;
    // Only the cut lists end in two added zeros and return size - 2; at 15 the list is complete
    // and returns 14.
    if (r.size < 15) {
      EXPECT_EQ(got, r.size - 2);
      EXPECT_EQ(b[r.size - 2], '\0');
      EXPECT_EQ(b[r.size - 1], '\0');
    }
    EXPECT_EQ(b[r.size], '#');
  }
  // A section without keys gives the default.
  EXPECT_EQ(Get("Empty", nullptr, "none", "t.ini"), "none");
}

TEST_F(Profile, NullKeyErasesTheSectionAndNullValueTheKey) {
  std::string before = "; header comment\r\n[Keep]\r\nA=1\r\n\r\n[Drop]\r\nB=2\r\nC=3\r\n\r\n[Keep2]\r\nD=4\r\n";
  WriteFile(dir / "t.ini", before);
  ASSERT_TRUE(WritePrivateProfileString("DROP", nullptr, nullptr, "t.ini"));
  // The blank line after the section goes with it, so the sections around it are still separated
  // by exactly one. The header comment stays.
  EXPECT_EQ(File(), "; header comment\r\n[Keep]\r\nA=1\r\n\r\n[Keep2]\r\nD=4\r\n");
  EXPECT_EQ(Get("Drop", "B", "gone"), "gone");
  ASSERT_TRUE(WritePrivateProfileString("Keep", "a", nullptr, "t.ini"));
  // Erasing the last key leaves the section's header and its blank line in place.
  EXPECT_EQ(File(), "; header comment\r\n[Keep]\r\n\r\n[Keep2]\r\nD=4\r\n");
  EXPECT_EQ(Get("Keep", "A", "gone"), "gone");
  // Erasing what is not there succeeds and leaves the file alone.
  std::string now = File();
  EXPECT_TRUE(WritePrivateProfileString("Missing", nullptr, nullptr, "t.ini"));
  EXPECT_TRUE(WritePrivateProfileString("Keep2", "Missing", nullptr, "t.ini"));
  EXPECT_EQ(File(), now);
  EXPECT_TRUE(WritePrivateProfileString("X", nullptr, nullptr, "never.ini"));
  // An erase in a file that does not exist must not create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "never.ini"));
}

TEST_F(Profile, NamesCompareCaseInsensitivelyTurkishLettersToo) {
  // The source is UTF-8 while the calls take Windows-1254 bytes, hence W. Folding only A to Z
  // would miss the pairs Ş/ş and İ/i that these names depend on.
  std::string key = W("ŞubeKasa");
  std::string other = W("şUBEKASA");
  WriteFile(dir / "acctlist.INI", "[Muhasebe]\r\n" + key + "=120\r\n[" + W("İşlem") + "]\r\nx=1\r\n");
  EXPECT_EQ(Get("muhasebe", other.c_str(), "", "ACCTLIST.INI"), "120");
  EXPECT_EQ(Get(W("işlem").c_str(), "X", "", "Acctlist.ini"), "1");
  // Writing through another spelling changes the one file, keeping its name.
  ASSERT_TRUE(WritePrivateProfileString("MUHASEBE", other.c_str(), "130", "ACCTLIST.INI"));
  // Only the value changes: the key keeps the spelling in the file, not the one passed to the
  // call.
  EXPECT_EQ(File("acctlist.INI"), "[Muhasebe]\r\n" + key + "=130\r\n[" + W("İşlem") + "]\r\nx=1\r\n");
  std::size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 1u);  // no second file, no copy left behind
}

TEST_F(Profile, MalformedLinesAreSkippedAndOtherLinesKeptByteForByte) {
  // The unclosed "[broken section" does not begin a section, so BitKod further down still belongs
  // to Parametre. Text after a closed header is ignored, and blanks around a key and its value are
  // dropped in reading.
  std::string before =
      "stray=before any section\n"
      "[Parametre]  trailing words\n"
      "  BasKod =  A1  \n"
      "this line has no equals sign\n"
      "[broken section\n"
      "; Kod=commented\n"
      "=no key\n"
      "\tBitKod\t=\tZ9\n"
      "[Son]\n"
      "x=1";  // no line end at the end
  WriteFile(dir / "t.ini", before);
  EXPECT_EQ(Get("Parametre", "BasKod"), "A1");
  EXPECT_EQ(Get("Parametre", "BitKod"), "Z9");
  EXPECT_EQ(Get("Parametre", nullptr), std::string("BasKod\0BitKod\0", 14));
  EXPECT_EQ(Get("Parametre", "Kod", "none"), "none");
  EXPECT_EQ(Get("Son", "x"), "1");
  // The new key goes after the last line of its section, directly before [Son].
  ASSERT_TRUE(WritePrivateProfileString("Parametre", "Yeni", "v", "t.ini"));
  // The last line has no line end, so one is added before the new key; otherwise the file would
  // end in "x=1y=2". It is a bare LF, like the rest of this file.
  ASSERT_TRUE(WritePrivateProfileString("Son", "y", "2", "t.ini"));
  EXPECT_EQ(File(),
            "stray=before any section\n"
            "[Parametre]  trailing words\n"
            "  BasKod =  A1  \n"
            "this line has no equals sign\n"
            "[broken section\n"
            "; Kod=commented\n"
            "=no key\n"
            "\tBitKod\t=\tZ9\n"
            "Yeni=v\n"
            "[Son]\n"
            "x=1\n"
            "y=2\n");
}

TEST_F(Profile, LineEndingsOfTheFileAreKept) {
  // An empty `before` means that the file is not created beforehand; it then gets CR LF. The other
  // rows show that both an added key and an added section follow the line ends already in use.
  struct Row { const char* name; std::string before, after; } rows[] = {
      {"crlf.ini", "[S]\r\na=1\r\n", "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\nc=3\r\n"},
      {"lf.ini", "[S]\na=1\n", "[S]\na=1\nb=2\n\n[T]\nc=3\n"},
      {"new.ini", "", "[S]\r\nb=2\r\n\r\n[T]\r\nc=3\r\n"},
  };
  for (const auto& r : rows) {
    if (!r.before.empty()) WriteFile(dir / r.name, r.before);
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", r.name));
    ASSERT_TRUE(WritePrivateProfileString("T", "c", "3", r.name));
    EXPECT_EQ(File(r.name), r.after) << r.name;
  }
}

TEST_F(Profile, IntegersReadAsWindowsReadsThem) {
  // Digits are read up to the first other character, so "12abc" is 12; without a digit the default
  // 99 is returned, also for a key that exists but is empty. Quotes drop first, which makes
  // "\"42\"" 42. A large number wraps at 32 bits: 4294967297 is 2^32 + 1 and reads as 1.
  struct Row { const char* value; UINT expect; } rows[] = {
      {"12", 12},   {"-5", UINT(-5)}, {"+7", 7},   {"12abc", 12}, {"007", 7},
      {"abc", 99},  {"", 99},         {"-", 99},   {"\"42\"", 42}, {"4294967297", 1},
  };
  for (const auto& r : rows) {
    ASSERT_TRUE(WritePrivateProfileString("N", "v", r.value, "t.ini"));
    EXPECT_EQ(GetPrivateProfileInt("N", "v", 99, "t.ini"), r.expect) << "\"" << r.value << "\"";
  }
}

TEST_F(Profile, WritesThatWouldBreakTheFileAreRefused) {
  WriteFile(dir / "t.ini", "[S]\r\na=1\r\n");
  // Written as given, each of these would read back as something else: a line break starts another
  // line, "k=v" splits at its first equals sign, ";k" becomes a comment, "[k" looks like a header
  // and "S]x" would end the section name at S.
  struct Row { const char* section; const char* key; const char* value; } rows[] = {
      {"S", "a", "two\r\nlines"}, {"S", "k\nx", "v"},  {"S", "k=v", "v"}, {"S", ";k", "v"},
      {"S", "[k", "v"},           {"S]x", "k", "v"},   {"", "k", "v"},    {"S", "", "v"},
      {nullptr, "k", "v"},
  };
  for (const auto& r : rows) EXPECT_FALSE(WritePrivateProfileString(r.section, r.key, r.value, "t.ini")) << r.key;
  EXPECT_EQ(File(), "[S]\r\na=1\r\n");
  // A null section is refused with a key, as in the last row above, but all three null is a valid
  // call that changes no file.
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "t.ini"));  // a flush
}

TEST_F(Profile, AWriteThatFailsLeavesTheFileAsItWas) {
  // Hides the fixture's setting: the directory does not exist, so the write has nowhere to go and
  // the read falls back to its default.
  ScopedEnv missing("WIN_PROFILE_DIR", dir / "no-such-dir");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "t.ini"));
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "t.ini"), 5u);
}

TEST_F(Profile, WinIniAndPathsWithADirectory) {
  WriteFile(dir / "win.ini", "[Muhasebe]\r\n" + W("ŞubeKasa") + "=100.01\r\n");
  char buf[50];
  // The result is the length without the zero: "100.01" has 6 characters.
  EXPECT_EQ(GetProfileString("Muhasebe", W("ŞubeKasa").c_str(), "100", buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "100.01");
  ASSERT_TRUE(WriteProfileString("Muhasebe", "Yil", "1994"));
  EXPECT_EQ(GetProfileInt("Muhasebe", "Yil", 0), 1994u);
  EXPECT_EQ(File("win.ini"), "[Muhasebe]\r\n" + W("ŞubeKasa") + "=100.01\r\nYil=1994\r\n");

  // A name with a directory goes through the path rule, not the profile directory.
  std::filesystem::create_directory(dir / "Tables");
  // Drive D: now stands for the temporary directory, so D:\TABLES resolves to the Tables directory
  // created above in spite of its case. The new file takes the name as spelled in the write, and
  // the later calls find it under other spellings.
  ScopedEnv drive("WIN_DRIVE_D", dir.path());
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "D:\\TABLES\\Other.ini"));
  EXPECT_EQ(File("Tables/Other.ini"), "[S]\r\nk=v\r\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, "d:\\tables\\OTHER.INI"), 3u);  // "v" is not a number
  EXPECT_EQ(Get("S", "k", "", "D:\\tables\\other.INI"), "v");
}

// ---------------------------------------------------------------- which files are read, and how often

std::uint64_t BytesReadSoFar() {
  // rchar counts the bytes that read calls returned to this process, also those served from the
  // page cache, so a repeated read shows even when the disk is not touched.
  std::string io = ReadFile("/proc/self/io");
  auto at = io.find("rchar:");
  return at == std::string::npos ? 0 : std::stoull(io.substr(at + 6));
}

// An INI of `size` bytes: "[P]", "K=<value>", then comment lines.
std::string IniOfSize(std::size_t size, const std::string& value) {
  std::string t = "[P]\r\nK=" + value + "\r\n";
  // Each full line is ";", 77 times "x" and a line feed, 79 bytes. The last one may run over by up
  // to 2 bytes: with 10 bytes to go it adds 1 + 10 + 1 = 12, and the resize below cuts the text
  // back to the exact size.
  while (t.size() < size)
    t += testfiles::Cat(";", std::string(std::min<std::size_t>(78, size - t.size() + 1) - 1, 'x'), "\n");
  t.resize(size, 'x');
  return t;
}

TEST_F(Profile, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
  // Opening a FIFO for reading blocks while nobody has it open for writing, so a missing file type
  // check would hang here instead of failing.
  testfiles::Deadline deadline(20);
  for (testfiles::NotRegular k : testfiles::EveryNotRegular()) {
    SCOPED_TRACE(testfiles::Describe(k));
    std::string path = dir / "t.ini";
    ASSERT_TRUE(testfiles::PutNotRegular(k, path));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Get("P", "K", "dflt"), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("P", "K", 7, "t.ini"), 7u);
    // Replacing the object with a new regular file would make this write succeed, so it has to be
    // refused; the check after the captured output confirms that the object is still there.
    EXPECT_FALSE(WritePrivateProfileString("P", "K", "1", "t.ini")) << "nothing takes its place";
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "WINDOWS: " + path + " is " +
                       (k == testfiles::NotRegular::Fifo        ? "a FIFO"
                        : k == testfiles::NotRegular::Directory ? "a directory"
                                                                : "a device") +
                       ", not a regular file; its keys read as their defaults\n")
        << "one note for the three calls";
    EXPECT_TRUE(testfiles::StillNotRegular(k, path));
    // The next kind is put at the same path, so this one has to go first.
    std::filesystem::remove(path);
  }
  // One byte more than a mebibyte is not read; a mebibyte is.
  std::string large = IniOfSize((1u << 20) + 1, "large");
  WriteFile(dir / "t.ini", large);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Get("P", "K", "dflt"), "dflt");
  EXPECT_FALSE(WritePrivateProfileString("P", "New", "1", "t.ini"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "WINDOWS: " + (dir / "t.ini") + " is larger than 1 MiB; its keys read as their defaults\n");
  // A write into a file that is too large to read must leave it alone: rewriting it without its
  // contents would lose every other key.
  EXPECT_EQ(File(), large);
  WriteFile(dir / "t.ini", IniOfSize(1u << 20, "fits"));
  EXPECT_EQ(Get("P", "K", "dflt"), "fits");
}

TEST_F(Profile, AFileIsReadOnceWhileItDoesNotChange) {
  // 921600 bytes: below the limit of 1 MiB, yet large enough that a single extra read stands out
  // against the small reads of the test itself.
  const std::size_t size = 900 * 1024;
  WriteFile(dir / "t.ini", IniOfSize(size, "first"));
  // A file changed a moment ago is read at every call (a change within the
  // same timestamp must not go unseen); one left alone for a while, once.
  ::usleep(300 * 1000);
  std::uint64_t before = BytesReadSoFar();
  for (int i = 0; i < 50; ++i) ASSERT_EQ(Get("P", "K"), "first");
  for (int i = 0; i < 50; ++i) ASSERT_EQ(GetPrivateProfileInt("P", "Yok", 3, "t.ini"), 3u);
  // One read is 921600 bytes and the bound is twice that, which leaves room for reading
  // /proc/self/io; reading at each of the hundred calls would come to about 92 million.
  EXPECT_LT(BytesReadSoFar() - before, 2 * size) << "read once for a hundred calls";

  // Its own writes are seen at once, and so is a change by someone else,
  // of the same size, right after a read.
  ASSERT_TRUE(WritePrivateProfileString("P", "K", "other", "t.ini"));
  EXPECT_EQ(Get("P", "K"), "other");
  // This text and the next one have the same 11 bytes of length and may fall within one timestamp,
  // so neither size nor time alone can reveal the second change.
  WriteFile(dir / "t.ini", "[P]\nK=aaaa\n");
  EXPECT_EQ(Get("P", "K"), "aaaa");
  WriteFile(dir / "t.ini", "[P]\nK=bbbb\n");
  EXPECT_EQ(Get("P", "K"), "bbbb");
  std::filesystem::remove(dir / "t.ini");
  // Contents kept from earlier reads must not outlive the file.
  EXPECT_EQ(Get("P", "K", "gone"), "gone");
}

}  // namespace
