// The record filters every report applies, record by record. They read
// their arguments, compare only through TXTUTIL, and answer 1 (the record
// passes) or 0 (it is left out). Patterns and bounds are in comparison form
// (TxtUpperCase); record texts are passed as stored.
#pragma once

#include <cstdint>

#include "suite/types.h"

namespace kit {

// An empty pattern without exclusion passes everything; otherwise the
// value passes when it matches and exclude is 0, or does not match and
// exclude is set.
std::int16_t MatchPattern(const char* pattern, std::int16_t exclude, const char* value);

// Both special-code patterns must pass; the second is tried only when the
// first passed.
std::int16_t MatchSpecialCodes(const char* pattern1, const char* pattern2, std::int16_t exclude1,
                               std::int16_t exclude2, const char* value1, const char* value2);

// The code (byCode non-zero) or the title against its inclusive range; an
// empty bound is open. Included: an empty value fails when both bounds are
// set. Excluded: fails only when both bounds are set and from <= v <= to.
std::int16_t MatchCodeOrTitleRange(const char* code, const char* title, std::int16_t excludeCode,
                                   std::int16_t excludeTitle, std::int16_t byCode, const char* codeFrom,
                                   const char* codeTo, const char* titleFrom, const char* titleTo);

// Inclusive date range, inverted by exclude.
std::int16_t MatchDateRange(const date4& value, const date4& from, const date4& to, std::int16_t exclude);

// flags[index] for an index within [0, count); an index outside the list
// (a damaged type field) is not selected.
std::int16_t IsFlagSet(const std::int16_t* flags, int count, int index);

// The ten flags stand for the invoice types 0, 1, 2, 5, 6, 7, 20, 21, 22,
// 23 in this order; any other type gives 0.
std::int16_t IsInvoiceTypeSelected(const std::int16_t* flags, std::int16_t invoiceType);

}  // namespace kit
