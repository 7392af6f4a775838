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

#include "demo.h"

namespace recdata {

// What the profile names of the company.
struct DemoProfileFacts {
  std::string cashAccount;      // full code of the cash account ("100.01")
  std::vector<int> warehouses;  // the warehouses' numbers (SAMB ids)
};

// The folder is written under a temporary name beside its place and
// renamed into it by Commit; an object that goes uncommitted removes what
// it wrote. Failures throw std::runtime_error.
class DemoProfile {
 public:
  explicit DemoProfile(const DemoOptions& options);
  ~DemoProfile();
  DemoProfile(const DemoProfile&) = delete;
  DemoProfile& operator=(const DemoProfile&) = delete;

  // The folder's name in DIR: "PROFIL" and the suffix.
  static std::string FolderName(const std::string& suffix);

  // Throws when anything lies at the folder's place (nothing is written
  // then); otherwise writes the folder under its temporary name. DIR must
  // exist.
  void Write(const DemoProfileFacts& facts);
  // Moves the written folder into its place.
  void Commit();

  const std::string& path() const { return path_; }  // host path of its place

 private:
  std::string path_, temp_;
  bool written_ = false, committed_ = false;
};

}  // namespace recdata
