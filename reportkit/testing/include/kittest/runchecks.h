// Test support for the checks that the report modules' tests share: expected
// sections picked by name, the INI file as text and the keys it holds, the
// sections and results of a run that the output host refused part way, a report that cannot start without one
// of its data files, and the dialog run on a given day.
//
// Header only: the checks report through GoogleTest in the calling test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "suite/cp1254.h"

namespace kittest {

// ---------------------------------------------------------------- expected sections

// The sections of `named` by their names, in order. With `sums`, a name
// "a/b/c" stands for the section "sums[m:a|m:b|m:c]".
inline std::vector<std::string> Pick(const std::map<std::string, std::string>& named,
                                     std::initializer_list<std::string> names, const char* sums = nullptr) {
  std::vector<std::string> out;
  for (const std::string& name : names) {
    if (!sums || name.find('/') == std::string::npos) {
      out.push_back(named.at(name));
      continue;
    }
    std::string s = std::string(sums) + "[";
    for (std::size_t from = 0;;) {
      const std::size_t to = name.find('/', from);
      s += (from ? "|m:" : "m:") + name.substr(from, to - from);
      if (to == std::string::npos) break;
      from = to + 1;
    }
    out.push_back(s + "]");
  }
  return out;
}

// The lists one after the other.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const std::vector<std::string>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ---------------------------------------------------------------- INI file

// The module's INI file as UTF-8 text; empty when there is none.
inline std::string IniText(const Company& company, const std::string& module) {
  return suite::Cp1254ToUtf8(IniBytes(company, module));
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The entries of `lines` ("BasKod=ABC") that do not stand in the INI text
// followed by the line end `eol`: empty when every one is there.
inline std::vector<std::string> MissingLines(const std::string& ini, std::initializer_list<std::string> lines,
                                             const char* eol = "\r\n") {
  std::vector<std::string> missing;
  for (const std::string& line : lines)
    if (!Has(ini, line + eol)) missing.push_back(line);
  return missing;
}

// The lines joined, each followed by `eol`.
inline std::string IniLines(std::initializer_list<std::string> lines, const char* eol) {
  std::string s;
  for (const std::string& line : lines) s += line + eol;
  return s;
}

// The eleven keys of the card range as a first OK writes them.
inline std::string CardRangeLines(const char* eol) {
  return IniLines({"KodaGore=1", "BasKod=", "BitKod=", "BasUnvan=", "BitUnvan=", "KodHaric=0", "UnvanHaric=0",
                   "OzelKod1=", "OzelKod2=", "Ozel1Haric=0", "Ozel2Haric=0"},
                  eol);
}

// "Fis0=1" to "Fis16=1": every stock slip type ticked.
inline std::string SlipTypeLines(const char* eol) {
  std::string s;
  for (int i = 0; i < 17; ++i) s += "Fis" + std::to_string(i) + "=1" + eol;
  return s;
}

// ---------------------------------------------------------------- refusals

// The sections that a run sends when the output host refuses the one after
// the first `printed` of `all`: those, then that one marked " refused".
// Without `refused` the first `printed` alone.
inline std::vector<std::string> SentUpTo(const std::vector<std::string>& all, std::size_t printed,
                                         bool refused = true) {
  std::vector<std::string> out(all.begin(), all.begin() + long(printed));
  if (refused) out.push_back(all.at(printed) + " refused");
  return out;
}

// The results of the section calls of such a run: 1 for each printed
// section, then the 0 of the refusal or of the end.
inline std::vector<int> CallsUpTo(std::size_t printed) {
  std::vector<int> results(printed, 1);
  results.push_back(0);
  return results;
}

// ---------------------------------------------------------------- nothing to list

// A company with nothing to list: the run ends well and sends no body
// section, and the spreadsheet road ends well with `sheetRows` rows (1: the
// title row alone, 0: a module without one). Returns the print run for the
// module's own checks.
inline Result ExpectNothingListed(const std::string& module, const Company& company, std::size_t sheetRows) {
  Result r = Run(module, company);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(Sections(r).empty());
  Options sheet;
  sheet.sheet = true;
  const Result s = Run(module, company, sheet);
  EXPECT_EQ(Rows(s).size(), sheetRows);
  EXPECT_EQ(Results(s, "XLDDEREPORT"), std::vector<int>{1});
  return r;
}

// ---------------------------------------------------------------- missing files

// A blank company without each data file in turn: the report does not start
// (exit 1, STARTREPORT 0); with `sheet` the spreadsheet road fails too
// (XLDDEREPORT 0).
inline void ExpectNoStartWithout(const std::string& module, std::initializer_list<const char*> prefixes,
                                 bool sheet = false) {
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    Company co;
    co.Remove(prefix);
    Result r = Run(module, co);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Results(r, "STARTREPORT"), std::vector<int>{0});
    if (!sheet) continue;
    Options o;
    o.sheet = true;
    r = Run(module, co, o);
    EXPECT_EQ(Results(r, "XLDDEREPORT"), std::vector<int>{0});
  }
}

}  // namespace kittest
