/*
 * Holds the selection tests of the reports, each answering 1 to keep a record and 0 to drop it.
 * The text and date tests share one scheme: compare the value, then turn the answer round if the
 * matching exclude switch is set. The last two tests look up a flag in a list filled by the user's
 * choice.
 */
#include "reportkit/filters.h"

#include "datafiles/catalogue.h"
#include "txtutil.h"

namespace kit {

std::int16_t MatchPattern(const char* pattern, std::int16_t exclude, const char* value) {
  // No pattern and no exclusion lets everything through. With exclude set, an empty pattern is
  // still compared, so only values it does not match pass.
  if ((!pattern || !*pattern) && !exclude) return 1;
  bool matched = TxtMatchPattern(value ? value : "", pattern ? pattern : "") == 0;
  return (matched && !exclude) || (!matched && exclude) ? 1 : 0;
}

std::int16_t MatchSpecialCodes(const char* pattern1, const char* pattern2, std::int16_t exclude1,
                               std::int16_t exclude2, const char* value1, const char* value2) {
  return MatchPattern(pattern1, exclude1, value1) && MatchPattern(pattern2, exclude2, value2) ? 1 : 0;
}

std::int16_t MatchCodeOrTitleRange(const char* code, const char* title, std::int16_t excludeCode,
                                   std::int16_t excludeTitle, std::int16_t byCode, const char* codeFrom,
                                   const char* codeTo, const char* titleFrom, const char* titleTo) {
  const char* v = byCode ? code : title;
  const char* from = byCode ? codeFrom : titleFrom;
  const char* to = byCode ? codeTo : titleTo;
  std::int16_t exclude = byCode ? excludeCode : excludeTitle;
  if (!v) v = "";
  bool haveFrom = from && *from, haveTo = to && *to;
  if (!exclude) {
    // With both bounds given, an empty value is dropped before any comparison.
    if (haveFrom && haveTo && !*v) return 0;
    if (haveFrom && TxtCompare(v, from) < 0) return 0;
    if (haveTo && TxtCompare(v, to) > 0) return 0;
    return 1;
  }
  // Exclusion needs both bounds; with one missing nothing is excluded. For A to C, a value D gives
  // 1 and B gives 0.
  if (!haveFrom || !haveTo) return 1;
  return TxtCompare(v, from) < 0 || TxtCompare(v, to) > 0 ? 1 : 0;
}

std::int16_t MatchDateRange(const date4& value, const date4& from, const date4& to, std::int16_t exclude) {
  bool in = TxtCompareDates(&value, &from) >= 0 && TxtCompareDates(&value, &to) <= 0;
  return (in && !exclude) || (!in && exclude) ? 1 : 0;
}

std::int16_t IsFlagSet(const std::int16_t* flags, int count, int index) {
  return index >= 0 && index < count && flags[index] ? 1 : 0;
}

std::int16_t IsInvoiceTypeSelected(const std::int16_t* flags, std::int16_t invoiceType) {
  int p = datafiles::InvoiceTypePosition(invoiceType);
  return p >= 0 && flags[p] ? 1 : 0;
}

}  // namespace kit
