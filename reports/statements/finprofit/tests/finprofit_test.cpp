// finprofit through the real report host: the profit-distribution statement, the one-column
// statement with "Error2" at the end of the table and its own column titles.
#include "../../tests/sister_cases.h"

namespace {

const sister::Sister kProfit = {
    .module = "finprofit",
    .start60 = "GrupBaşlangıç[t:60|t:Brüt Satışlar]",
    .start63 = "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]",
    .title = "Grup Kodu\tGrup Adı\tHesap Kod\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
    .errorRow = "\t\t\t\tE R R O R  1  !\t\t\t",
    .defaultTable = "KARDAGIT.TAB",
};

}  // namespace

SISTER_STATEMENT(Finprofit, kProfit);
