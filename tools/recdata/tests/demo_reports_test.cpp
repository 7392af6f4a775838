// Every report module over the demo company (scale 1) with the profile
// that `recdata demo` writes beside it, through the report host: each sends
// body sections on the print road, and rows on the spreadsheet road where
// it has one, that show the demo's data. A run shows the demo's data when
// it sends a section (not an error band) or a row (not an error row) that
// the same module does not send over a blank company with the same
// profile: the demo's accounts, movements or amounts, not only the
// statement table's captions or a title row.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "demo.h"
#include "host/host.h"
#include "recdata.h"
#include "testfiles.h"

namespace {

struct Shown {
  int exitCode = -1;
  std::string error;
  std::multiset<std::string> items;  // body sections with their values, or rows
};

Shown RunOver(const std::string& module, const std::string& data, const std::string& profile, bool sheet) {
  host::RunOptions o;
  o.module = module;
  o.settings.dataDir = data;
  o.settings.suffix = "01";
  o.settings.profileDir = profile;
  o.settings.today = "31/12/1995";
  o.company = "Demo Ticaret A.Ş.";
  o.sheet = sheet;
  std::ostream none(nullptr);
  std::ostringstream trace;
  Shown s;
  s.exitCode = host::Run(o, none, &trace, s.error);
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line);
    if (j.contains("sheet")) {
      std::string row = j["sheet"];
      if (row.find("E R R O R") == std::string::npos) s.items.insert(row);
    } else if (j.value("export", "") == "OUTPUTSECTION") {
      for (const auto& section : j["sections"]) {
        std::string name = section["name"];
        if (name.rfind("Error", 0) == 0 || section.contains("unknown") || section.contains("refused")) continue;
        s.items.insert(name + section["values"].dump());
      }
    }
  }
  return s;
}

// How many of a's items b does not have.
std::size_t Beyond(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
  std::size_t n = 0;
  for (auto it = a.begin(); it != a.end(); it = a.upper_bound(*it))
    if (a.count(*it) > b.count(*it)) n += a.count(*it) - b.count(*it);
  return n;
}

}  // namespace

TEST(DemoReports, EveryReportShowsTheDemoWithItsProfile) {
  testfiles::TempDir root("demoreports");
  recdata::DemoOptions o;
  o.dir = root / "demo";
  o.suffix = "01";
  recdata::DemoSummary summary;
  std::string error;
  ASSERT_TRUE(recdata::WriteDemo(o, &summary, &error)) << error;
  ASSERT_EQ(summary.profile, root / "demo/PROFIL01");
  std::ostringstream out, err;
  ASSERT_EQ(recdata::Main({"recdata", "create", root / "blank", "01"}, out, err), 0) << err.str();

  std::vector<host::ModuleInfo> modules = host::ListModules();
  EXPECT_EQ(modules.size(), 53u);
  std::size_t sheets = 0;
  for (const host::ModuleInfo& m : modules) {
    for (bool sheet : {false, true}) {
      if (sheet && !m.sheet) continue;
      sheets += sheet;
      SCOPED_TRACE(m.name + (sheet ? " (sheet)" : " (print)"));
      Shown demo = RunOver(m.name, o.dir, summary.profile, sheet);
      Shown blank = RunOver(m.name, root / "blank", summary.profile, sheet);
      EXPECT_EQ(demo.exitCode, 0) << demo.error;
      EXPECT_GT(Beyond(demo.items, blank.items), 0u) << demo.items.size() << " sent, all of them also over a blank company";
    }
  }
  EXPECT_EQ(sheets, 50u);  // all but glslipdetail, glsubledger and glbalance
}
