// The frame's edge cases, through a small test module and the real host.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kittest/kittest.h"
#include "prthost.h"
#include "testfiles.h"
#include "win16.h"

namespace {

int OpenDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

std::string Cards(int n) {
  std::string json = "{\"CKRT\": [";
  for (int i = 0; i < n; ++i) json += testfiles::Cat(i ? "," : "", "{\"code\": \"K", 100 + i, "\"}");
  return json + "]}";
}

class Frame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* modules = std::getenv("WIN_MODULE_PATH");
    std::string path = std::string(TEST_MODULE_DIR) + ":" + (modules ? modules : "");
    setenv("WIN_MODULE_PATH", path.c_str(), 1);
  }
};

}  // namespace

TEST_F(Frame, AMissingSecondFileStopsTheOpensAndEndReportClosesTheFirst) {
  kittest::Company co(Cards(2));
  co.Remove("CHAR");
  HINSTANCE lib = LoadLibrary("frametest");
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  using Start = std::int16_t (*)(std::int16_t, const char*, const char*, const char*, const char*);
  using End = std::int16_t (*)(std::int16_t);
  using Output = std::int16_t (*)(ReportHandle);
  auto start = reinterpret_cast<Start>(GetProcAddress(lib, MAKEINTRESOURCE(3)));
  auto section = reinterpret_cast<Output>(GetProcAddress(lib, MAKEINTRESOURCE(4)));
  auto end = reinterpret_cast<End>(GetProcAddress(lib, MAKEINTRESOURCE(7)));
  int before = OpenDescriptors();
  EXPECT_EQ(start(0, "", co.dir().c_str(), co.suffix().c_str(), nullptr), 0);
  EXPECT_EQ(OpenDescriptors(), before + 1);  // CKRT only: CFIS was not tried
  EXPECT_EQ(section(1), 0);                  // nothing runs after a failed start
  EXPECT_EQ(end(0), 1);
  EXPECT_EQ(OpenDescriptors(), before);
  FreeLibrary(lib);
}

TEST_F(Frame, PagesFootersAndTheEndOfTheReport) {
  // 2800 units a page, 90 + 90 for header and footer: 58 sections a page.
  kittest::Company co(Cards(120));
  auto r = kittest::Run("frametest", co);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  auto sections = kittest::Sections(r);
  ASSERT_EQ(sections.size(), 120u);
  // Headers and footers between the steps do not change which card comes next.
  for (int i = 0; i < 120; ++i) EXPECT_EQ(sections[std::size_t(i)], "Kayit[t:K" + std::to_string(100 + i) + "]");
  // The page number of the page being closed, and the count printed so far:
  // the last footer comes after the end and carries the whole report.
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"),
            (std::vector<std::string>{"[i:1|i:58]", "[i:2|i:116]", "[i:3|i:120]"}));
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION").back(), 0);
}

TEST_F(Frame, ARefusedSectionIsNotCountedAndTheReportStops) {
  kittest::Company co(Cards(5));
  kittest::Options o;
  o.refuse = 3;
  auto r = kittest::Run("frametest", co, o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(kittest::Results(r, "OUTPUTSECTION"), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(kittest::Sent(r, "OUTPUTFOOTER"), std::vector<std::string>{"[i:1|i:2]"});
}

TEST_F(Frame, TheSpreadsheetRoadIsARunOfItsOwn) {
  kittest::Company co(Cards(2));
  kittest::Options o;
  o.sheet = true;
  auto r = kittest::Run("frametest", co, o);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(kittest::Rows(r), (std::vector<std::string>{"Kod", "K100", "K101"}));
  co.Remove("CFIS");
  r = kittest::Run("frametest", co, o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(kittest::Rows(r).empty());
  EXPECT_EQ(kittest::Results(r, "XLDDEREPORT"), std::vector<int>{0});
}
