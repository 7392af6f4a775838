// The card libraries' stored totals: what CariExtra, StokExtra and
// HesapExtra answer from the company's totals file, bound as a report binds
// them (LoadLibrary, GetProcAddress, FreeLibrary); when the file is looked
// at; what stands in its place that keeps a library from loading.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "amtcalc.h"
#include "cards.h"
#include "export_table.h"
#include "win16.h"

namespace fs = std::filesystem;

namespace {

bool Loaded(HINSTANCE h) { return reinterpret_cast<std::uintptr_t>(h) > 32; }

// The three libraries with totals, loaded as STARTREPORT loads one (each
// looks at the totals file then), their total exports resolved; freed when
// the object goes.
class Bound {
 public:
  Bound() {
    for (int i = 0; i < 3; ++i) lib_[i] = LoadLibrary(kNames[i]);
    if (Loaded(lib_[0])) cari_ = reinterpret_cast<decltype(&CariExtra)>(GetProcAddress(lib_[0], "CariExtra"));
    if (Loaded(lib_[1])) stok_ = reinterpret_cast<decltype(&StokExtra)>(GetProcAddress(lib_[1], "StokExtra"));
    if (Loaded(lib_[2])) hesap_ = reinterpret_cast<decltype(&HesapExtra)>(GetProcAddress(lib_[2], "HesapExtra"));
  }
  ~Bound() {
    for (HINSTANCE h : lib_)
      if (Loaded(h)) FreeLibrary(h);
  }
  Bound(const Bound&) = delete;
  Bound& operator=(const Bound&) = delete;

  // LoadLibrary's answer for library i (0 PARTYCARD, 1 ITEMCARD, 2 ACCTCHART).
  std::uintptr_t Load(int i) const { return reinterpret_cast<std::uintptr_t>(lib_[i]); }
  bool All() const { return cari_ && stok_ && hesap_; }

  // The answer as text; the out value is pre-filled, so a call that writes
  // nothing shows.
  std::string Party(std::uint32_t id, std::int16_t item) const {
    return Answer([&](money10* o) { cari_(id, item, o, 1); });
  }
  std::string Item(std::uint32_t id, std::int16_t kind, std::int32_t warehouse) const {
    return Answer([&](money10* o) { stok_(id, kind, warehouse, o); });
  }
  std::string Chart(std::uint32_t id, std::int16_t item) const {
    return Answer([&](money10* o) { hesap_(id, item, o); });
  }

  static constexpr const char* kNames[3] = {"PARTYCARD.DLL", "ITEMCARD.DLL", "ACCTCHART.DLL"};

 private:
  template <class Call>
  static std::string Answer(Call call) {
    money10 out;
    std::memset(&out, 0xCC, sizeof out);
    call(&out);
    char text[32] = {};
    AmtToText(&out, text);
    return text;
  }

  HINSTANCE lib_[3] = {};
  decltype(&CariExtra) cari_ = nullptr;
  decltype(&StokExtra) stok_ = nullptr;
  decltype(&HesapExtra) hesap_ = nullptr;
};

class StoredTotals : public ::testing::Test {
 protected:
  StoredTotals() {
    dir_ = fs::temp_directory_path() / ("cards_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setenv("CARDS_DATA_DIR", dir_.c_str(), 1);
    setenv("CARDS_SUFFIX", "01", 1);
  }
  ~StoredTotals() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path File() const { return dir_ / "CARDS01.JSON"; }
  void Write(const std::string& text) {
    // A new file each time, as recdata writes it: a mapping of the old one
    // keeps the old text.
    fs::remove(File());
    std::ofstream(File()) << text;
  }

  fs::path dir_;
};

}  // namespace

TEST(CardExports, OrdinalTables) {
  CheckExportTable("PARTYCARD.so", {{1, "WEP"}, {2, "SearchPartyCard"}, {3, "CariExtra"}});
  CheckExportTable("ITEMCARD.so", {{1, "WEP"}, {2, "SearchItemCard"}, {3, "StokExtra"}});
  CheckExportTable("ACCTCHART.so", {{1, "WEP"}, {2, "SearchHesap"}, {3, "HesapExtra"}});
  CheckExportTable("TREASCARD.so", {{2, "SearchTreasCard"}});
}

TEST_F(StoredTotals, EachLibraryAnswersItsOwnTotals) {
  Write(R"({"PARTYCARD": {"5": {"11": "100.5", "12": "7"}, "4294967295": {"11": "-3"}},
            "ITEMCARD": {"3": {"1": {"0": "12", "2": "4.25"}, "2": {"0": "1"}}},
            "ACCTCHART": {"262": {"0": "10", "1": "20"}},
            "TREASCARD": {"5": {"11": "999"}}})");
  Bound b;
  ASSERT_TRUE(b.All());
  struct Case {
    std::string got, want;
  } cases[] = {
      {b.Party(5, 11), "100.5"}, {b.Party(5, 12), "7"},     {b.Party(5, 13), "0"},  {b.Party(6, 11), "0"},
      {b.Party(4294967295u, 11), "-3"},
      {b.Item(3, 1, 0), "12"},   {b.Item(3, 1, 2), "4.25"}, {b.Item(3, 1, 1), "0"}, {b.Item(3, 2, 0), "1"},
      {b.Item(3, 3, 0), "0"},    {b.Item(4, 1, 0), "0"},
      {b.Chart(262, 0), "10"},   {b.Chart(262, 1), "20"},   {b.Chart(5, 0), "0"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// Whatever the file holds, every call writes its out value: zero where no
// total stands.
TEST_F(StoredTotals, OddFilesGiveZeroWhereNoTotalStands) {
  struct Case {
    const char* what;
    const char* file;
    std::string party5, item3;  // CariExtra(5, 11), StokExtra(3, 1, 0)
  } cases[] = {
      {"numbers instead of texts", R"({"PARTYCARD": {"5": {"11": 2.5}}, "ITEMCARD": {"3": {"1": {"0": 7}}}})", "2.5", "7"},
      {"a key given twice keeps the last", R"({"PARTYCARD": {"5": {"11": "1", "11": "2"}}})", "2", "0"},
      {"a card given twice keeps the last of each key",
       R"({"PARTYCARD": {"5": {"11": "1", "12": "4"}, "6": {}, "5": {"11": "3"}},
           "ITEMCARD": {"3": {"1": {"0": "5"}}, "3": {"1": {"2": "6"}}}, "PARTYCARD": {"5": {"12": "9"}}})",
       "3", "5"},
      {"a later value that is no amount leaves the earlier one",
       R"({"PARTYCARD": {"5": {"11": "8", "11": null, "11": [1], "11": {"a": 1}}}})", "8", "0"},
      {"a text that is no amount", R"({"PARTYCARD": {"5": {"11": "abc"}}})", "0", "0"},
      {"keys that are no numbers", R"({"PARTYCARD": {"x5": {"11": "1"}, "5": {"eleven": "1"}}})", "0", "0"},
      {"keys and texts written with escapes", R"({"PARTY\u0043ARD": {"\u0035": {"1\u0031": "1\u00302"}}})", "102", "0"},
      {"a byte-order mark before the text", "\xEF\xBB\xBF{\"PARTYCARD\": {\"5\": {\"11\": \"4\"}}}", "4", "0"},
      {"minus zero", R"({"PARTYCARD": {"5": {"11": -0}}})", "0", "0"},
      {"values at the wrong depth", R"({"PARTYCARD": {"5": "1"}, "ITEMCARD": {"3": {"1": "7"}}})", "0", "0"},
      {"arrays and nulls", R"({"PARTYCARD": {"5": {"11": ["1"], "12": null}}, "ITEMCARD": [{"3": {}}]})", "0", "0"},
      {"a damaged file", R"({"PARTYCARD": {"5": {"11": "1")", "0", "0"},
      {"damage after the library's own key",
       R"({"PARTYCARD": {"5": {"11": "1"}}, "ITEMCARD": {"3": {"1": {"0": "7"}}}, "X": [1, 2,]})", "0", "0"},
      {"a number no double holds", R"({"PARTYCARD": {"5": {"11": "1"}}, "X": 1e999})", "0", "0"},
      {"a text that is no UTF-8", "{\"PARTYCARD\": {\"5\": {\"11\": \"1\"}}, \"X\": \"\xC3\"}", "0", "0"},
      {"a raw line end inside a text", "{\"PARTYCARD\": {\"5\": {\"11\": \"1\n\"}}}", "0", "0"},
      {"a second value after the first", R"({"PARTYCARD": {"5": {"11": "1"}}} {})", "0", "0"},
      {"not an object", R"([{"PARTYCARD": {"5": {"11": "1"}}}])", "0", "0"},
      {"not JSON", "\x01\x02", "0", "0"},
      {"empty", "", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    Bound b;
    ASSERT_TRUE(b.All());
    EXPECT_EQ(b.Party(5, 11), c.party5);
    EXPECT_EQ(b.Item(3, 1, 0), c.item3);
    EXPECT_EQ(b.Chart(262, 0), "0");
  }
}

// A library looks at the file when it loads: what it found then holds
// until it is freed, whatever becomes of the file; the next load sees the
// file as it stands.
TEST_F(StoredTotals, TheFileIsLookedAtWhenTheLibraryLoads) {
  Write(R"({"PARTYCARD": {"5": {"11": "1"}}})");
  {
    Bound b;
    EXPECT_EQ(b.Party(5, 11), "1");
    Write(R"({"PARTYCARD": {"5": {"11": "22"}}})");
    EXPECT_EQ(b.Party(5, 11), "1");
    fs::remove(File());
    EXPECT_EQ(b.Party(5, 11), "1");
  }
  {
    Bound b;
    EXPECT_EQ(b.Party(5, 11), "0");
  }
  Write(R"({"PARTYCARD": {"5": {"11": "22"}}})");
  {
    Bound b;
    EXPECT_EQ(b.Party(5, 11), "22");
  }
  setenv("CARDS_SUFFIX", "02", 1);  // another company of the folder
  {
    Bound b;
    EXPECT_EQ(b.Party(5, 11), "0");
  }
  fs::rename(File(), dir_ / "CARDS02.JSON");
  {
    Bound b;
    EXPECT_EQ(b.Party(5, 11), "22");
  }
}

// A totals file that is a link to a file elsewhere, and a data folder named
// relative to the working directory: each is found when the library loads,
// and a change of the working directory afterwards changes nothing.
TEST_F(StoredTotals, ALinkedFileAndARelativeFolder) {
  fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  auto rewrite = [&](const std::string& amount) {
    fs::remove(elsewhere / "totals.json");
    std::ofstream(elsewhere / "totals.json") << R"({"PARTYCARD": {"5": {"11": ")" + amount + R"("}}})";
  };
  rewrite("1");
  fs::create_symlink(elsewhere / "totals.json", File());
  {
    Bound b;
    EXPECT_EQ(b.Party(5, 11), "1");
  }
  rewrite("44");
  fs::path cwd = fs::current_path();
  fs::current_path(dir_.parent_path());
  setenv("CARDS_DATA_DIR", dir_.filename().c_str(), 1);
  {
    Bound b;
    fs::current_path("/");
    EXPECT_EQ(b.Party(5, 11), "44");
  }
  fs::current_path(cwd);
}

// Once a library has looked at its totals, a lookup reads memory only: the
// file and its folder may go, and no read of any kind is made (the kernel's
// count of the process's read calls, /proc/self/io, stands still).
TEST_F(StoredTotals, ALookupMakesNoSystemCall) {
  Write(R"({"PARTYCARD": {"5": {"11": "1", "12": "2"}}, "ITEMCARD": {"3": {"1": {"0": "7"}}},
            "ACCTCHART": {"262": {"0": "10"}}})");
  auto reads = [] {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
      if (key == "syscr:") return value;
    return -1LL;
  };
  Bound b;
  EXPECT_EQ(b.Party(5, 11), "1");
  EXPECT_EQ(b.Item(3, 1, 0), "7");
  EXPECT_EQ(b.Chart(262, 0), "10");
  fs::remove_all(dir_);
  long long first = reads();
  long long idle = reads() - first;  // what reading the count itself costs
  long long before = reads();
  std::string last;
  for (int i = 0; i < 10000; ++i) last = b.Party(5, 11 + i % 2) + b.Item(3, 1, 0) + b.Chart(262, 0);
  long long during = reads() - before;
  EXPECT_EQ(last, "2710");
  ASSERT_GE(before, 0) << "no /proc/self/io";
  EXPECT_EQ(during, idle);
}

// Only a regular file of sane size is read: a directory, a FIFO (opened
// without waiting for a writer), a device or a file beyond the size limit
// keeps each library from loading (LoadLibrary answers 20), with one line
// naming the file on standard error. A missing file is no totals.
TEST_F(StoredTotals, AnythingButARegularFileKeepsTheLibrariesFromLoading) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* message;  // in the line on standard error; null: the libraries load
  } cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory, not a regular file"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a regular file"},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device, not a regular file"},
      {"a file of more than 256 MiB",
       [](const fs::path& p) {
         std::ofstream(p) << "{}";
         fs::resize_file(p, (std::uintmax_t(256) << 20) + 1);
       },
       "is larger than 256 MiB"},
      {"no file", [](const fs::path&) {}, nullptr},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink("/no/such/totals", p); }, nullptr},
  };
  ::alarm(30);  // a FIFO opened in the blocking way would wait for ever
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(File());
    c.make(File());
    ::testing::internal::CaptureStderr();
    std::uintptr_t answers[3];
    {
      Bound b;
      for (int i = 0; i < 3; ++i) answers[i] = b.Load(i);
      if (!c.message) {
        ASSERT_TRUE(b.All());
        EXPECT_EQ(b.Party(5, 11), "0");
        EXPECT_EQ(b.Item(3, 1, 0), "0");
      }
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(Bound::kNames[i]);
      if (c.message) {
        EXPECT_EQ(answers[i], std::uintptr_t(WIN_ERROR_INIT_FAILED));
      } else {
        EXPECT_GT(answers[i], 32u);
      }
    }
    if (c.message) {
      EXPECT_NE(err.find(File().string() + " " + c.message), std::string::npos) << err;
      EXPECT_NE(err.find("PARTYCARD: "), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
    // A library without totals loads all the same.
    HINSTANCE treas = LoadLibrary("TREASCARD.DLL");
    EXPECT_TRUE(Loaded(treas));
    if (Loaded(treas)) FreeLibrary(treas);
  }
  ::alarm(0);
  // The file made right again: the next load reads it.
  fs::remove_all(File());
  Write(R"({"PARTYCARD": {"5": {"11": "3"}}})");
  Bound b;
  EXPECT_EQ(b.Party(5, 11), "3");
}
