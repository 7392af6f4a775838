// suite_rc run as a program: what it accepts, what it writes, and how it
// reports what it refuses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened reads as the empty text, so a later search in it fails its
// expectation and nothing throws.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test gets a fresh directory of its own, so the scripts, includes and outputs of one test
// are out of sight of the next. Put lays down the input files, Compile runs the program on them,
// and Read and Output look at what it left behind.
class Rc : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rctest.XXXXXX").string();
    // mkdtemp replaces the six X's inside tmpl itself, so dir can be taken from it only after the
    // call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Put(const std::string& name, const std::string& text) {
    // A name may hold a folder, as inc/ids.h does, and the stream cannot open the file before that
    // folder exists.
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
  }
  // Runs the compiler on script.rc; returns its exit code, fills err.
  int Compile(const std::string& script, std::string* err, const std::string& extra = "") {
    Put("script.rc", script);
    // Leak reports are switched off because they would change the exit code of an AddressSanitizer
    // build. The paths are quoted one by one, while extra goes in bare so that it can carry
    // several options.
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + SUITE_RC + "' " + extra + " -o '" + dir +
                      "/out.cpp' -d '" + dir + "/out.d' '" + dir + "/script.rc' 2>'" + dir + "/err.txt'";
    int status = std::system(cmd.c_str());
    *err = Read(dir + "/err.txt");
    // A run that did not exit normally gives -1, a code no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Output() const { return std::filesystem::exists(dir + "/out.cpp"); }
};

TEST_F(Rc, RefusedScriptsNameTheLine) {
  struct Row { std::string script, message; } rows[] = {
      {"STRINGTABLE\nBEGIN\n 1, \"\xe6\xbc\xa2\"\nEND\n", "script.rc:3: error: character U+6F22 has no Windows-1254 form"},
      {"STRINGTABLE BEGIN\n 1, \"\xc3\x28\"\nEND\n", "script.rc:2: error: text is not valid UTF-8"},
      {"\n101 REPDESIGN \"missing.lay\"\n", "script.rc:2: error: cannot find file \"missing.lay\""},
      {"#include \"missing.h\"\n", "script.rc:1: error: cannot find include file \"missing.h\""},
      {"100 DIALOG 0, 0, 10 20\nBEGIN\nEND\n", "script.rc:1: error: expected \",\", found \"20\""},
      {"100 DIALOG 0, 0, 10, 20\nBEGIN\n  EDITTEXT 1 5, 5, 10, 10\nEND\n", "script.rc:3: error: expected \",\", found \"5\""},
      {"100 DIALOG 0, 0, 10, 20\nBEGIN\n  SLIDER \"x\", 1, 5, 5, 10, 10\nEND\n", "script.rc:3: error: unknown control \"SLIDER\""},
      {"100 DIALOG 0, 0, 10, 20\nBEGIN\n  LTEXT \"x\", 1, 5, 5, 10, 10\n", "error: dialog without END"},
      {"STRINGTABLE BEGIN\n IDS_NONE, \"a\"\nEND\n", "script.rc:2: error: undefined name \"IDS_NONE\""},
      {"STRINGTABLE BEGIN\n 1, \"a\"\n 1, \"b\"\nEND\n", "script.rc:3: error: string 1 defined twice"},
      {"STRINGTABLE BEGIN\n 1, \"open\nEND\n", "script.rc:2: error: text is not closed"},
      {"STRINGTABLE BEGIN\n 1 \"a\"\n", "error: STRINGTABLE without END"},
      {"1 MENU BEGIN END\n", "script.rc:1: error: MENU resources are not supported"},
      {"\n#if 1\n1 DATA BEGIN 1 END\n", "script.rc:2: error: #if without #endif"},
      {"/* never closed\n", "script.rc:1: error: comment is not closed"},
      {"#frobnicate\n", "script.rc:1: error: unknown directive #frobnicate"},
      {"1 DATA BEGIN 1 END\n1 DATA BEGIN 2 END\n", "script.rc:2: error: resource defined twice"},
      {"STRINGTABLE BEGIN\n 70000, \"a\"\nEND\n", "script.rc:2: error: value out of the 16-bit range"},
  };
  for (const auto& r : rows) {
    std::string err;
    // An output left by an earlier row would make the last check of this row speak of the wrong
    // run.
    std::filesystem::remove(dir + "/out.cpp");
    EXPECT_EQ(Compile(r.script, &err), 1) << r.script;
    // The message is searched for, not compared whole, because a directory may stand before
    // script.rc.
    EXPECT_NE(err.find(r.message), std::string::npos) << "got: " << err << "want: " << r.message;
    EXPECT_FALSE(Output()) << r.script;
  }
}

TEST_F(Rc, WritesTheTableAndTheDepfile) {
  // LEVEL is 5, so the first branch is taken: IDS_ONE must come out as 33 and not 44, and IDD_MAIN
  // as 101.
  Put("inc/ids.h",
      "#pragma once\n#ifndef IDS_H\n#define IDS_H\nint not_for_the_compiler(void);\n"
      "#define LEVEL 5\n#if LEVEL > 3 && defined(IDS_H)\n#define IDS_ONE 33\n#else\n#define IDS_ONE 44\n#endif\n"
      "#define IDD_MAIN (100 + 1)\n#endif\n");
  // The length is given because the third byte is zero; without it the text would end there and
  // lose the 0xFF.
  Put("data/blob.bin", std::string("\x01\x02\x00\xff", 4));
  std::string err;
  ASSERT_EQ(Compile("#include <ids.h>\n"
                    "STRINGTABLE { IDS_ONE \"\xc3\x87\" }  // \xc3\x87 is 0xC7\n"
                    "IDD_MAIN DIALOGEX 0, 0, 10, 20, 0\n"
                    "STYLE WS_POPUP | NOT WS_POPUP | WS_CAPTION\n"
                    "FONT 8, \"Helv\", 400, 0, 1\n"
                    "BEGIN\n  CONTROL \"\", 7, BUTTON, BS_AUTOCHECKBOX | MY_OWN_STYLE, 1, 2, 3, 4\nEND\n"
                    "Layout REPDESIGN PRELOAD DISCARDABLE \"blob.bin\"\n",
                    &err, "-I '" + dir + "/inc' -I '" + dir + "/data'"),
            0)
      << err;
  // A warning leaves the exit code at 0, as the assertion above requires.
  EXPECT_NE(err.find("script.rc:7: warning: unknown style \"MY_OWN_STYLE\" counts 0"), std::string::npos) << err;
  std::string out = Read(dir + "/out.cpp");
  // String 33 lies in block 3 at entry 1: sixteen 2-byte lengths and one byte.
  EXPECT_NE(out.find("{MAKEINTRESOURCE(6), MAKEINTRESOURCE(3), res0, 33}"), std::string::npos) << out;
  // Entry 0 has length 0, entry 1 has length 1 and the byte \307, octal for 0xC7; the last \000
  // begins the length of entry 2. The size is 16 * 2 + 1 = 33.
  EXPECT_NE(out.find("\"\\000\\000\\001\\000\\307\\000"), std::string::npos) << out;
  EXPECT_NE(out.find("{MAKEINTRESOURCE(5), MAKEINTRESOURCE(101), res1,"), std::string::npos) << out;
  // A type and a name given as words stay quoted texts, and 4 is the size of blob.bin.
  EXPECT_NE(out.find("{\"REPDESIGN\", \"Layout\", res2, 4}"), std::string::npos) << out;
  EXPECT_NE(out.find("\"\\001\\002\\000\\377\""), std::string::npos) << out;
  std::string dep = Read(dir + "/out.d");
  EXPECT_NE(dep.find("/script.rc"), std::string::npos) << dep;
  EXPECT_NE(dep.find("/inc/ids.h"), std::string::npos) << dep;
  EXPECT_NE(dep.find("/data/blob.bin"), std::string::npos) << dep;
}

TEST_F(Rc, UsageErrors) {
  std::string err;
  // system returns a wait status, which holds the exit code above its lowest eight bits.
  EXPECT_EQ(std::system((std::string("'") + SUITE_RC + "' 2>/dev/null").c_str()) >> 8, 2);
  EXPECT_EQ(std::system((std::string("'") + SUITE_RC + "' -o 2>/dev/null").c_str()) >> 8, 2);
  EXPECT_EQ(Compile("", &err, "-x"), 2);
  EXPECT_EQ(Compile("\xEF\xBB\xBF// an empty script (with a byte order mark) is a table with no resources\r\n", &err), 0)
      << err;
  // A table without resources still has its closing row.
  EXPECT_NE(Read(dir + "/out.cpp").find("{nullptr, nullptr, nullptr, 0}"), std::string::npos);
}

}  // namespace
