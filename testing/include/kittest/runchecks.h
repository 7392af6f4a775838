// Test support for the INI files that the report modules' tests check: the
// keys a file holds and the lines a first OK writes. It brings in the
// shared checks of expected sections, refusals, blank companies and
// dialogs that the same tests use.
//
// Header only: the checks report through GoogleTest in the calling test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "kittest/blankruns.h"
#include "kittest/checks.h"
#include "kittest/dialog.h"
#include "kittest/kittest.h"
#include "kittest/picks.h"
#include "kittest/refused.h"
#include "suite/cp1254.h"

namespace kittest {

// ---------------------------------------------------------------- INI file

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

}  // namespace kittest
