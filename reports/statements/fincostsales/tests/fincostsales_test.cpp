// fincostsales through the real report host: the cost-of-sales statement, the one-column
// statement with "Error2" at the end of the table and its own column titles.
// Its line bands carry no side label.
#include <sstream>

#include "../../tests/sister_cases.h"

namespace {

// The line bands carry no side label; the group ends do.
void NoSideLabelOnLines(const std::string& out) {
  std::istringstream page(out);
  for (std::string line; std::getline(page, line);) {
    if (line.rfind("600 ", 0) == 0) {
      EXPECT_EQ(line.substr(line.size() - 3), ",00") << line;
    }
    if (line.find("Brüt Satışlar") != std::string::npos && line.rfind("60 ", 0) != 0) {
      EXPECT_EQ(line.substr(line.size() - 2), " A") << line;
    }
  }
}

const sister::Sister kCostsales = {
    .module = "fincostsales",
    .start60 = "GrupBaşlangıç[t:60|t:Brüt Satışlar]",
    .start63 = "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]",
    .title = "Grup Kodu\tGrup Adı\tHesap Kodu\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
    .errorRow = "\t\t\t\tE R R O R  1  !\t\t\t",
    .defaultTable = "SATISMAL.TAB",
    .page = NoSideLabelOnLines,
};

}  // namespace

SISTER_STATEMENT(Fincostsales, kCostsales);
