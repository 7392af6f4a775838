/*
 * Builds a throwaway company folder on disk, prints a report module over it and turns the trace
 * into plain vectors that a test can compare. Company runs recdata in-process to create and load
 * its data files; Run passes the company's folders to host::Run and keeps the output, exit code,
 * error and trace lines in a Result. Sent, Results and Rows parse those trace lines as JSON, so
 * they need only the Result, even after the Company is gone.
 */
#include "kittest/kittest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "datafiles/catalogue.h"
#include "host/host.h"
#include "recdata.h"
#include "suite/cp1254.h"
#include "suite/datafilename.h"

namespace kittest {
namespace {

namespace fs = std::filesystem;

// The program name goes first, as on a command line. A nonzero return becomes an exception that
// carries the error text; args must not be empty, because the message reads args[0].
void Recdata(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::vector<std::string> argv{"recdata"};
  argv.insert(argv.end(), args.begin(), args.end());
  if (recdata::Main(argv, out, err) != 0) throw std::runtime_error("recdata " + args[0] + ": " + err.str());
}

// Text starting with '{', a space or a newline is taken as inline JSON and written to a numbered
// file under root; any other string, the empty one included, is returned unchanged as a path.
std::string FixtureFile(const std::string& root, const std::string& fixture) {
  if (!fixture.empty() && (fixture[0] == '{' || fixture[0] == ' ' || fixture[0] == '\n')) {
    static int serial = 0;
    std::string path = root + "/fixture" + std::to_string(serial++) + ".json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is used.
    std::ofstream(path) << fixture;
    return path;
  }
  return fixture;
}

}  // namespace

Company::Company() {
  static int serial = 0;
  // The process id keeps parallel test processes apart, and the counter keeps companies within one
  // process apart.
  root_ = (fs::temp_directory_path() / ("kittest-" + std::to_string(getpid()) + "-" + std::to_string(serial++))).string();
  fs::remove_all(root_);
  dir_ = root_ + "/data";
  profile_ = root_ + "/profile";
  fs::create_directories(dir_);
  fs::create_directories(profile_);
  Recdata({"create", dir_, suffix_});
}

// Once the delegated constructor has finished, the destructor runs even if Load throws, so the
// folder is still removed.
Company::Company(const std::string& fixture) : Company() { Load(fixture); }

Company::~Company() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  fs::remove_all(root_, ec);
}

void Company::Load(const std::string& fixture) { Recdata({"load", dir_, suffix_, FixtureFile(root_, fixture)}); }

void Company::Ini(const std::string& module, const std::string& text) const {
  auto bytes = suite::Utf8ToCp1254(text);
  if (!bytes) throw std::runtime_error("INI text without a Windows-1254 form");
  std::ofstream(profile_ + "/" + module + ".INI", std::ios::binary) << *bytes;
}

void Company::Remove(const char* prefix) const {
  fs::remove(dir_ + "/" + prefix + suffix_ + ".DAT");
}

void Company::Empty(const char* prefix) const {
  const datafiles::FileEntry* entry = datafiles::FindFile(prefix);
  if (!entry) throw std::runtime_error(std::string("no data file ") + prefix);
  // Comes after the lookup, so an unknown prefix throws before a file is deleted.
  Remove(prefix);
  RecFileDef def = datafiles::Definition(*entry);
  std::string path = datafiles::DataFileHostPath(dir_.c_str(), prefix, suffix_.c_str());
  if (RecCreate(path.c_str(), &def) != 0) throw std::runtime_error(std::string("cannot create ") + prefix);
}

Result Run(const std::string& module, const Company& company, const Options& o) {
  host::RunOptions ro;
  ro.module = module;
  ro.settings.dataDir = o.dataDir.empty() ? company.dir() : o.dataDir;
  ro.settings.suffix = company.suffix();
  ro.settings.profileDir = company.profile();
  ro.settings.today = o.today;
  ro.company = o.company;
  ro.onePage = o.onePage;
  ro.sheet = o.sheet;
  ro.refuse = o.refuse;
  std::ostringstream out, trace;
  Result r;
  r.exitCode = host::Run(ro, out, &trace, r.error);
  r.out = out.str();
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) r.trace.push_back(line);
  return r;
}

// A section Row with values a and b becomes "Row[a|b]", with " refused" added when that key is
// present, whatever its value.
std::vector<std::string> Sent(const Result& r, const std::string& exportName) {
  std::vector<std::string> out;
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (!j.contains("export") || j["export"] != exportName || !j.contains("sections")) continue;
    for (const auto& s : j["sections"]) {
      std::string text = s["name"].get<std::string>() + "[";
      bool first = true;
      for (const auto& v : s["values"]) {
        if (!first) text += "|";
        text += v.get<std::string>();
        first = false;
      }
      text += "]";
      if (s.contains("refused")) text += " refused";
      out.push_back(text);
    }
  }
  return out;
}

std::vector<int> Results(const Result& r, const std::string& exportName) {
  std::vector<int> out;
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j.contains("export") && j["export"] == exportName) out.push_back(j["result"].get<int>());
  }
  return out;
}

std::vector<std::string> Rows(const Result& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.trace) {
    auto j = nlohmann::json::parse(line);
    if (j.contains("sheet")) out.push_back(j["sheet"].get<std::string>());
  }
  return out;
}

}  // namespace kittest
