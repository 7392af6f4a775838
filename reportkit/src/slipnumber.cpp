/*
 * Gives a slip number as an amount or as text; a double holds every 32-bit value exactly.
 */
#include "reportkit/slipnumber.h"

#include "reportkit/money.h"
#include "win16.h"

namespace kit {

money10 SlipNumberAmount(std::uint32_t slipNo) { return Amount::FromDouble(double(slipNo)).raw(); }

const char* SlipNumberText(std::uint32_t slipNo, char* out) {
  wsprintf(out, "%lu", DWORD(slipNo));
  return out;
}

}  // namespace kit
