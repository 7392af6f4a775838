// finfunds through the real report host: the funds-flow statement, the one-column
// statement with "Error2" at the end of the table and its own column titles.
#include "../../tests/sister_cases.h"

namespace {

const sister::Sister kFunds = {
    .module = "finfunds",
    .start60 = "GrupBaşlangıç[t:60|t:Brüt Satışlar]",
    .start63 = "GrupBaşlangıç[t:63|t:Faaliyet Giderleri]",
    .title = "Grup Kodu\tGrup Adı\tHesap Kod\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
    .errorRow = "\t\t\t\t  E R R O R  1  !\t\t\t",
    .defaultTable = "FONAKIM.TAB",
};

}  // namespace

SISTER_STATEMENT(Finfunds, kFunds);
