// The demo company's profile folder (demo_profile.h).
#include "demo_profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "stmtdef.h"
#include "suite/cp1254.h"
#include "suite/datafilename.h"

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
  // Serves both as the name the statement library knows the table by and as the file name in the
  // profile folder.
  const char* table;
};
constexpr Statement kStatements[] = {{"finbalance", "BILANCO.TAB"}, {"finincome", "GELIR.TAB"},
                                     {"fincostsales", "SATISMAL.TAB"}, {"finfunds", "FONAKIM.TAB"},
                                     {"fincashflow", "NAKAKIM.TAB"},   {"finprofit", "KARDAGIT.TAB"},
                                     {"finchart", "HESAPLIS.TAB"}};

// The statements read "Tablo" into 250 bytes, its zero included.
constexpr std::size_t kTableKeyBytes = 250;

// Calls the library twice: with no buffer to learn the size, then to fill a string of that size. A
// count of zero or less throws before the cast, where a negative value would become a huge length.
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
  // Values go in verbatim, so callers pass Windows-1254 bytes without line breaks.
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  return text;
}

}  // namespace

std::string WriteDemoProfile(CompanyWrite& write, const DemoOptions& o, const DemoProfileFacts& facts) {
  std::string name = datafiles::DataFileHostPath(o.dir.c_str(), "PROFIL", o.suffix.c_str());
  // Must come before the resize: on an empty name, size() - 4 would wrap around.
  if (name.empty()) throw std::runtime_error("the name of the profile folder does not fit 255 characters");
  name.resize(name.size() - 4);  // without ".DAT"
  // Absolute, because this path ends up in each "Tablo" value and must not depend on the working
  // directory.
  const std::string folder = fs::absolute(name).lexically_normal().string();
  struct stat st;
  // lstat does not follow links, so even a dangling symbolic link here refuses the run.
  if (::lstat(folder.c_str(), &st) == 0) throw std::runtime_error(folder + " exists; nothing was written");
  write.AddFolder(folder);
  auto file = [&](const std::string& name, const std::string& bytes) {
    std::string temp = write.Add(folder + "/" + name, nullptr);
    if (!WriteNewFile(temp, bytes.data(), bytes.size())) throw std::runtime_error("cannot write " + temp);
  };

  // The key needs converting because of its first letter, which is the single byte DE in
  // Windows-1254.
  auto kasa = suite::Utf8ToCp1254("ŞubeKasa");
  file("WIN.INI", Ini("Muhasebe", {{*kasa, facts.cashAccount}}));

  // Ambar0 is the central warehouse, which facts.warehouses does not list; warehouses 1 to 3 give
  // Ambar0 to Ambar3.
  std::vector<std::pair<std::string, std::string>> selected = {{"Ambar0", "1"}};
  for (int n : facts.warehouses) selected.emplace_back("Ambar" + std::to_string(n), "1");
  for (const char* module : kWarehouseReports) file(std::string(module) + ".INI", Ini("Parametre", selected));

  for (const Statement& s : kStatements) {
    std::string table = folder + "/" + s.table;
    // The added 1 is the terminating zero: a path of 249 characters passes, one of 250 throws.
    if (table.size() + 1 > kTableKeyBytes)
      throw std::runtime_error("the statement table path " + table + " is longer than the " +
                               std::to_string(kTableKeyBytes - 1) + " characters a statement reads");
    file(s.table, DefaultTable(s.table));
    // Names the table's final path, not the temporary one it is first written under.
    file(std::string(s.module) + ".INI", Ini("Parametre", {{"Tablo", table}}));
  }
  return folder;
}

}  // namespace recdata
