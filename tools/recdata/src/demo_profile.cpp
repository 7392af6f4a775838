// The demo company's profile folder (demo_profile.h).
#include "demo_profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "datafiles/names.h"
#include "recdata.h"
#include "stmtdef.h"
#include "suite/cp1254.h"

namespace recdata {
namespace {

namespace fs = std::filesystem;

// The stock reports whose warehouse list selects nothing by default.
constexpr const char* kWarehouseReports[] = {"invbyacct", "invbyitem",  "invcarry", "invconsign",
                                             "invcount",  "invmonthly", "invmoves", "invorders",
                                             "invsales",  "invslips",   "invstmt",  "invvalue"};

// The statements and the names of their default tables.
struct Statement {
  const char* module;
  const char* table;
};
constexpr Statement kStatements[] = {{"finbalance", "BILANCO.TAB"}, {"finincome", "GELIR.TAB"},
                                     {"fincostsales", "SATISMAL.TAB"}, {"finfunds", "FONAKIM.TAB"},
                                     {"fincashflow", "NAKAKIM.TAB"},   {"finprofit", "KARDAGIT.TAB"},
                                     {"finchart", "HESAPLIS.TAB"}};

// The statements read "Tablo" into 250 bytes, its zero included.
constexpr std::size_t kTableKeyBytes = 250;

std::string DefaultTable(const char* name) {
  std::int32_t n = StmtDefaultTable(name, nullptr, 0);
  if (n <= 0) throw std::runtime_error(std::string("the statement library has no default table ") + name);
  std::string text(std::size_t(n), '\0');
  StmtDefaultTable(name, text.data(), n);
  return text;
}

// An INI file of one section (Windows-1254, CR LF).
std::string Ini(const std::string& section, const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string text = "[" + section + "]\r\n";
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  return text;
}

}  // namespace

DemoProfile::DemoProfile(const DemoOptions& o) {
  std::string name = datafiles::DataFileHostPath(o.dir.c_str(), "PROFIL", o.suffix.c_str());
  if (name.empty()) throw std::runtime_error("the name of the profile folder does not fit 255 characters");
  name.resize(name.size() - 4);  // without ".DAT"
  path_ = fs::absolute(name).lexically_normal().string();
  temp_ = path_ + ".demo-" + std::to_string(::getpid());
}

DemoProfile::~DemoProfile() {
  std::error_code ec;
  if (written_ && !committed_) fs::remove_all(temp_, ec);
}

std::string DemoProfile::FolderName(const std::string& suffix) { return "PROFIL" + suffix; }

void DemoProfile::Write(const DemoProfileFacts& facts) {
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0) throw std::runtime_error(path_ + " exists; nothing was written");
  std::error_code ec;
  fs::remove_all(temp_, ec);  // left by an earlier run of this process id
  if (::mkdir(temp_.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + temp_ + ": " + std::strerror(errno));
  written_ = true;
  auto file = [&](const std::string& name, const std::string& bytes) {
    std::string path = temp_ + "/" + name;
    if (!WriteNew(path, bytes.data(), bytes.size())) throw std::runtime_error("cannot write " + path);
  };

  auto kasa = suite::Utf8ToCp1254("ŞubeKasa");
  file("WIN.INI", Ini("Muhasebe", {{*kasa, facts.cashAccount}}));

  std::vector<std::pair<std::string, std::string>> selected = {{"Ambar0", "1"}};
  for (int n : facts.warehouses) selected.emplace_back("Ambar" + std::to_string(n), "1");
  for (const char* module : kWarehouseReports) file(std::string(module) + ".INI", Ini("Parametre", selected));

  for (const Statement& s : kStatements) {
    std::string table = path_ + "/" + s.table;
    if (table.size() + 1 > kTableKeyBytes)
      throw std::runtime_error("the statement table path " + table + " is longer than the " +
                               std::to_string(kTableKeyBytes - 1) + " characters a statement reads");
    file(s.table, DefaultTable(s.table));
    file(std::string(s.module) + ".INI", Ini("Parametre", {{"Tablo", table}}));
  }
  SyncDirectory(temp_ + "/WIN.INI");
}

void DemoProfile::Commit() {
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0) throw std::runtime_error(path_ + " exists; the profile was not written");
  if (::rename(temp_.c_str(), path_.c_str()) != 0)
    throw std::runtime_error("cannot rename " + temp_ + ": " + std::strerror(errno));
  committed_ = true;
  SyncDirectory(path_);
}

}  // namespace recdata
