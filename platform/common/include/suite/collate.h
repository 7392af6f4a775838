// The two collating sequences of the data files' text keys.
//
// TURKUPPE (every text key but USER's, and TXTUTIL's comparisons):
//   bytes 0..64 in code order; the 32 letters A B C Ç D E F G Ğ H I İ J K L M
//   N O Ö P Q R S Ş T U Ü V W X Y Z, each small letter equal to its capital
//   (ı = I, i = İ); the six signs 91..96 in code order; every other byte in
//   code order, ÿ equal to ÷.
// TURK2 (USER only, case-sensitive): bytes 0..64; the 32 capitals; the signs
//   91..96; the 32 small letters a b c ç d e f g ğ h ı i j ... z; every other
//   byte in code order, ÿ equal to ÷.
//
// This is the one definition of both sequences. The record manager stores the
// table of a file's sequence in the file; TXTUTIL compares through the same
// table. Texts are Windows-1254.
#pragma once

#include <cstddef>
#include <cstdint>

namespace suite {

enum class Collation : std::uint8_t { None = 0, TurkUpper = 1, Turk2 = 2 };

// Weight table: weight[b] is the sort position of byte b. Equal weights mean
// the bytes compare equal.
using CollationTable = std::uint8_t[256];

const CollationTable& TurkUpperTable();
const CollationTable& Turk2Table();
const CollationTable* TableFor(Collation c);  // nullptr for None

// Compares two zero-terminated texts of at most `limit` bytes each (the text
// ends at its zero or at the limit), through the table. Returns <0, 0, >0.
int CollateCompare(const CollationTable& t, const char* a, std::size_t limitA,
                   const char* b, std::size_t limitB);

// Comparison form of TXTUTIL: a..z to capitals (i to İ), ı to I, and
// ç ğ ö ş ü to Ç Ğ Ö Ş Ü; every other byte unchanged. These are exactly the
// letters that TURKUPPE folds, so comparison form never changes an order.
std::uint8_t TurkishUpper(std::uint8_t b);

}  // namespace suite
