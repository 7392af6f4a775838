// The card libraries' stored totals: what CariExtra, StokExtra and
// HesapExtra answer from the company's totals file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "amtcalc.h"
#include "cards.h"

namespace fs = std::filesystem;

namespace {

class StoredTotals : public ::testing::Test {
 protected:
  StoredTotals() {
    dir_ = fs::temp_directory_path() / ("cards_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setenv("CARDS_DATA_DIR", dir_.c_str(), 1);
    setenv("CARDS_SUFFIX", "01", 1);
  }
  ~StoredTotals() override { fs::remove_all(dir_); }

  void Write(const std::string& text) {
    // A new file each time, so that a changed file is seen as changed.
    fs::remove(dir_ / "CARDS01.JSON");
    std::ofstream(dir_ / "CARDS01.JSON") << text;
    fs::last_write_time(dir_ / "CARDS01.JSON", fs::file_time_type::clock::now() + std::chrono::seconds(++n_));
  }

  // The answer as text; the out value is pre-filled, so a call that writes
  // nothing shows.
  template <class Call>
  static std::string Answer(Call call) {
    money10 out;
    std::memset(&out, 0xCC, sizeof out);
    call(&out);
    char text[32] = {};
    AmtToText(&out, text);
    return text;
  }
  static std::string Party(std::uint32_t id, std::int16_t item) {
    return Answer([&](money10* o) { CariExtra(id, item, o, 1); });
  }
  static std::string Item(std::uint32_t id, std::int16_t kind, std::int32_t warehouse) {
    return Answer([&](money10* o) { StokExtra(id, kind, warehouse, o); });
  }
  static std::string Chart(std::uint32_t id, std::int16_t item) {
    return Answer([&](money10* o) { HesapExtra(id, item, o); });
  }

  fs::path dir_;
  int n_ = 0;
};

}  // namespace

TEST_F(StoredTotals, EachLibraryAnswersItsOwnTotals) {
  Write(R"({"PARTYCARD": {"5": {"11": "100.5", "12": "7"}, "4294967295": {"11": "-3"}},
            "ITEMCARD": {"3": {"1": {"0": "12", "2": "4.25"}, "2": {"0": "1"}}},
            "ACCTCHART": {"262": {"0": "10", "1": "20"}},
            "TREASCARD": {"5": {"11": "999"}}})");
  struct Case {
    std::string got, want;
  } cases[] = {
      {Party(5, 11), "100.5"}, {Party(5, 12), "7"},     {Party(5, 13), "0"},    {Party(6, 11), "0"},
      {Party(4294967295u, 11), "-3"},
      {Item(3, 1, 0), "12"},   {Item(3, 1, 2), "4.25"}, {Item(3, 1, 1), "0"},   {Item(3, 2, 0), "1"},
      {Item(3, 3, 0), "0"},    {Item(4, 1, 0), "0"},
      {Chart(262, 0), "10"},   {Chart(262, 1), "20"},   {Chart(5, 0), "0"},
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
      {"a text that is no amount", R"({"PARTYCARD": {"5": {"11": "abc"}}})", "0", "0"},
      {"keys that are no numbers", R"({"PARTYCARD": {"x5": {"11": "1"}, "5": {"eleven": "1"}}})", "0", "0"},
      {"values at the wrong depth", R"({"PARTYCARD": {"5": "1"}, "ITEMCARD": {"3": {"1": "7"}}})", "0", "0"},
      {"arrays and nulls", R"({"PARTYCARD": {"5": {"11": ["1"], "12": null}}, "ITEMCARD": [{"3": {}}]})", "0", "0"},
      {"a damaged file", R"({"PARTYCARD": {"5": {"11": "1")", "0", "0"},
      {"not JSON", "\x01\x02", "0", "0"},
      {"empty", "", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    EXPECT_EQ(Party(5, 11), c.party5);
    EXPECT_EQ(Item(3, 1, 0), c.item3);
    EXPECT_EQ(Chart(262, 0), "0");
  }
}

TEST_F(StoredTotals, AChangedOrMissingFileIsReadAgain) {
  Write(R"({"PARTYCARD": {"5": {"11": "1"}}})");
  EXPECT_EQ(Party(5, 11), "1");
  Write(R"({"PARTYCARD": {"5": {"11": "22"}}})");
  EXPECT_EQ(Party(5, 11), "22");
  fs::remove(dir_ / "CARDS01.JSON");
  EXPECT_EQ(Party(5, 11), "0");
  setenv("CARDS_SUFFIX", "02", 1);  // another company of the folder
  Write(R"({"PARTYCARD": {"5": {"11": "3"}}})");
  EXPECT_EQ(Party(5, 11), "0");
  fs::rename(dir_ / "CARDS01.JSON", dir_ / "CARDS02.JSON");
  EXPECT_EQ(Party(5, 11), "3");
}

// A totals file that is a link to a file elsewhere, changed in place there,
// and a data folder named relative to the working directory: each change
// is seen by the next call.
TEST_F(StoredTotals, ALinkedFileAndARelativeFolderAreReadAgainToo) {
  fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  auto rewrite = [&](const std::string& amount) {
    std::ofstream(elsewhere / "totals.json") << R"({"PARTYCARD": {"5": {"11": ")" + amount + R"("}}})";
    fs::last_write_time(elsewhere / "totals.json", fs::file_time_type::clock::now() + std::chrono::seconds(++n_));
  };
  rewrite("1");
  fs::create_symlink(elsewhere / "totals.json", dir_ / "CARDS01.JSON");
  EXPECT_EQ(Party(5, 11), "1");
  rewrite("44");
  EXPECT_EQ(Party(5, 11), "44");

  fs::path cwd = fs::current_path();
  fs::current_path(dir_.parent_path());
  setenv("CARDS_DATA_DIR", dir_.filename().c_str(), 1);
  EXPECT_EQ(Party(5, 11), "44");
  rewrite("45");
  EXPECT_EQ(Party(5, 11), "45");
  fs::current_path(cwd);
}
