// Test support for report modules: a small company in a temporary folder,
// loaded from a fixture in the recdata load format, and runs of a module
// through the real report host with the trace read back.
#pragma once

#include <string>
#include <vector>

namespace kittest {

class Company {
 public:
  // A blank company (all eighteen data files), suffix "01".
  Company();
  // A company loaded from a fixture: a JSON text, or the path of a JSON file.
  explicit Company(const std::string& fixture);
  ~Company();
  Company(const Company&) = delete;
  Company& operator=(const Company&) = delete;

  const std::string& dir() const { return dir_; }
  const std::string& profile() const { return profile_; }
  const std::string& suffix() const { return suffix_; }

  // Inserts more records (a JSON text or file).
  void Load(const std::string& fixture);
  // Writes the module's INI file; the text is UTF-8 and stored in Windows-1254.
  void Ini(const std::string& module, const std::string& text) const;
  // Removes one data file ("CHAR").
  void Remove(const char* prefix) const;
  // Replaces one data file by an empty one of its kind: Empty("HPLN") makes
  // a company whose chart holds only the accounts loaded after it.
  void Empty(const char* prefix) const;

 private:
  std::string root_, dir_, profile_, suffix_ = "01";
};

struct Options {
  bool sheet = false;
  int refuse = 0;
  bool onePage = false;
  std::string today = "5/3/1995";
  std::string company = "Deneme A.Ş.";
  std::string dataDir;  // instead of the company's own directory
};

struct Result {
  int exitCode = 0;
  std::string error;
  std::vector<std::string> trace;  // the JSON lines
  std::string out;                 // pages or sheet rows, UTF-8
};

Result Run(const std::string& module, const Company& company, const Options& options = {});

// The sections sent during the calls of one export, in order, each as
// "Name[v1|v2|...]" with the trace's typed values ("t:100", "m:5.5").
std::vector<std::string> Sent(const Result& result, const std::string& exportName);
// Every body section ("OUTPUTSECTION").
inline std::vector<std::string> Sections(const Result& r) { return Sent(r, "OUTPUTSECTION"); }
// The results of every call of one export, in order.
std::vector<int> Results(const Result& result, const std::string& exportName);
// The spreadsheet rows of the trace (UTF-8, tabs kept).
std::vector<std::string> Rows(const Result& result);

}  // namespace kittest
