// The statement table of the income statement's tests, which the tests of
// its four sister modules run too: group 60 with 600, 601 and 602; a rule;
// group 63 with 632 and a fixed line X of debit 5.
#pragma once

namespace income {

inline const char kTable[] =
    "STMTDEF 1\n"
    "GRUP 60 | Brüt Satışlar\n"
    "  HESAP 600 | Yurtiçi Satışlar\n"
    "  HESAP 601 | Yurtdışı Satışlar\n"
    "  HESAP 602 | Diğer Gelirler\n"
    "SON\n"
    "CIZGI\n"
    "GRUP 63 | Faaliyet Giderleri\n"
    "  HESAP 632 | Genel Yönetim Giderleri\n"
    "  SATIR X | Sabit | 5 | 0\n"
    "SON\n";

}  // namespace income
