// fincashflow through the real report host: the cash-flow statement, the one-column
// statement with "Error2" at the end of the table and its own column titles.
// Its page group headings carry no code; the sheet rows keep it.
#include "../../tests/sister_cases.h"

namespace {

const sister::Sister kCashflow = {
    .module = "fincashflow",
    .start60 = "GrupBaşlangıç[t:|t:Brüt Satışlar]",
    .start63 = "GrupBaşlangıç[t:|t:Faaliyet Giderleri]",
    .title = "Grup Kodu\tGrup Adı\tHesap Kodu\tHesap Adı\tBorç\tAlacak\tBakiye\tTürü\t",
    .errorRow = "\t\t\t\tE R R O R  1  !\t\t\t",
    .defaultTable = "NAKAKIM.TAB",
};

}  // namespace

SISTER_STATEMENT(Fincashflow, kCashflow);
