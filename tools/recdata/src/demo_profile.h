// The demo company's profile folder: the INI files with which every report
// shows the demo's data, written by `recdata demo` beside the data as
// DIR/PROFIL<SUFFIX> (the reports' --profile-dir):
//   WIN.INI            section "Muhasebe", "ŞubeKasa": the cash account that
//                      the demo's journal posts to (the cash book's account)
//   <module>.INI       of the twelve stock reports with a warehouse list:
//                      "Merkez Ambar" and every warehouse selected (by
//                      default a stock report selects none)
//   <module>.INI       of the seven statements: "Tablo", the full host path
//                      of the module's default table in this folder
//   BILANCO.TAB ...    the statement library's default tables
// Everything else keeps its defaults. Texts are Windows-1254, lines end in
// CR LF.
#pragma once

#include <string>
#include <vector>

#include "commit.h"
#include "demo.h"

namespace recdata {

// What the profile names of the company.
struct DemoProfileFacts {
  std::string cashAccount;      // full code of the cash account ("100.01")
  std::vector<int> warehouses;  // the warehouses' numbers (SAMB ids)
};

// Adds the profile folder to the company's write (which holds the
// folder's lock) and writes its files under their temporary names; they go
// in place with the company's files, or not at all. Throws
// std::runtime_error when anything lies at the folder's place or a file
// cannot be written. Returns the folder's host path.
std::string WriteDemoProfile(CompanyWrite& write, const DemoOptions& options, const DemoProfileFacts& facts);

}  // namespace recdata
