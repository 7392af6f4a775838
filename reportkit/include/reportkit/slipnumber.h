// Slip numbers (stock slips, journal slips, cheque-and-note slips) as the
// layouts and the spreadsheet rows show them.
#pragma once

#include <cstdint>

#include "suite/types.h"

namespace kit {

// The unsigned 32-bit number made a money10 through a double
// (AmtFromDouble), for money fields without decimals.
money10 SlipNumberAmount(std::uint32_t slipNo);
// The same number as decimal text ("%lu") for the spreadsheet rows; `out`
// holds at least 11 bytes.
const char* SlipNumberText(std::uint32_t slipNo, char* out);

}  // namespace kit
