/*
 * Connects the ledger reports' settings with stored parameters and dialog controls. The Params
 * functions describe each setting by name and storage, and the Controls functions tie those
 * descriptions to control ids by position, so the two sides must keep the same order. LedgerDialog
 * gathers the result into one dialog definition, optionally with code and title searches.
 */
#include "ledger/ledgerkeys.h"
#include "ledger/ledgerids.h"

// The default ids are the shared layout that the modules' resource scripts
// take from ledger/ledgerids.h.
namespace {
constexpr kit::LedgerControlIds kDefaultIds{};
// These checks stop the build as soon as a default id and its resource constant differ; otherwise
// a control would silently be bound to another id.
static_assert(kDefaultIds.codeFrom == IDC_CODE_FROM);
static_assert(kDefaultIds.codeTo == IDC_CODE_TO);
static_assert(kDefaultIds.excludeCode == IDC_EXCLUDE_CODE);
static_assert(kDefaultIds.titleFrom == IDC_TITLE_FROM);
static_assert(kDefaultIds.titleTo == IDC_TITLE_TO);
static_assert(kDefaultIds.special1 == IDC_SPECIAL1);
static_assert(kDefaultIds.special2 == IDC_SPECIAL2);
static_assert(kDefaultIds.excludeSpecial1 == IDC_EXCLUDE_SPECIAL1);
static_assert(kDefaultIds.excludeSpecial2 == IDC_EXCLUDE_SPECIAL2);
static_assert(kDefaultIds.searchFrom == IDC_SEARCH_CODE_FROM);
static_assert(kDefaultIds.searchTo == IDC_SEARCH_CODE_TO);
static_assert(kDefaultIds.titleSearchFrom == IDC_SEARCH_TITLE_FROM);
static_assert(kDefaultIds.titleSearchTo == IDC_SEARCH_TITLE_TO);
static_assert(kDefaultIds.dateFrom == IDC_DATE_FROM);
static_assert(kDefaultIds.dateTo == IDC_DATE_TO);
static_assert(kDefaultIds.excludeDates == IDC_EXCLUDE_DATES);
static_assert(kDefaultIds.slipPattern == IDC_SLIP_PATTERN);
static_assert(kDefaultIds.excludeSlipPattern == IDC_EXCLUDE_SLIP_PATTERN);
static_assert(kDefaultIds.slipTypes == IDC_SLIP_TYPES);
static_assert(kDefaultIds.levels == IDC_LEVELS);
static_assert(kDefaultIds.hideIdle == IDC_NOT_LISTED);
static_assert(kDefaultIds.showIdle == IDC_LISTED);
}  // namespace

namespace kit {

// Derives the window from the texts and flags as they are now. A later change to from, to or
// exclude reaches the window only through another call.
void LedgerDates::Prepare(const char* endDefault, DateRange range) {
  ParseWindow(from, to, endDefault, window.from, window.to);
  window.exclude = exclude;
  window.range = range;
}

void LedgerDateParams(LedgerDates& d, Param* out) {
  out[0] = DateParam("BasTarih", d.from, sizeof d.from);
  out[1] = DateParam("BitTarih", d.to, sizeof d.to);
  out[2] = FlagParam("TarihHaric", &d.exclude, 0);
}

void LedgerSlipParams(LedgerSlipFilter& f, SlipPatternKeys keys, std::int16_t patternSize, Param* out) {
  // The entry must not promise more room than the pattern buffer has, whatever size the caller
  // asks for.
  if (patternSize > std::int16_t(sizeof f.pattern)) patternSize = std::int16_t(sizeof f.pattern);
  // The two key sets differ only in the stored names. The order of the entries is the same, so
  // LedgerSlipControls serves both.
  bool kodu = keys == SlipPatternKeys::Kodu;
  out[0] = TextParam(kodu ? "FisOzelKodu" : "FisOzelKod", f.pattern, patternSize, true);
  out[1] = FlagParam(kodu ? "FisHaric" : "FisOzelKodHaric", &f.excludePattern, 0);
  out[2] = FlagsParam("Fis%d", f.types, LedgerSlipFilter::kTypeFlags);
}

void LedgerLevelParams(std::int16_t (&levels)[kLevelFlagCount], Param* out) {
  // The first four flags form one group, which LedgerLevelControl shows as a list. The fifth has
  // an entry of its own and gets no control there.
  out[0] = FlagsParam("Seviye%d", levels, 4);
  out[1] = FlagParam("Seviye4", &levels[4], 1);
}

Param IdleParam(std::int16_t& hideIdle) { return FlagParam("Hareketsiz", &hideIdle, 1); }

// The positions in p must match the order in which the range parameters were filled. The controls
// keep pointers into p, so that array has to outlive them.
void LedgerRangeControls(const Param* p, const LedgerControlIds& ids, std::vector<Control>& out) {
  out.push_back({ControlKind::Edit, ids.codeFrom, &p[0]});
  out.push_back({ControlKind::Edit, ids.codeTo, &p[1]});
  out.push_back({ControlKind::Check, ids.excludeCode, &p[2]});
  out.push_back({ControlKind::Edit, ids.special1, &p[3]});
  out.push_back({ControlKind::Edit, ids.special2, &p[4]});
  out.push_back({ControlKind::Check, ids.excludeSpecial1, &p[5]});
  out.push_back({ControlKind::Check, ids.excludeSpecial2, &p[6]});
  out.push_back({ControlKind::Edit, ids.titleFrom, &p[7]});
  out.push_back({ControlKind::Edit, ids.titleTo, &p[8]});
}

void LedgerDateControls(const Param* p, const LedgerControlIds& ids, std::vector<Control>& out) {
  out.push_back({ControlKind::DateEdit, ids.dateFrom, &p[0]});
  out.push_back({ControlKind::DateEdit, ids.dateTo, &p[1]});
  out.push_back({ControlKind::Check, ids.excludeDates, &p[2]});
}

void LedgerSlipControls(const Param* p, const LedgerControlIds& ids, std::int16_t patternLimit,
                        std::vector<Control>& out) {
  // A limit that is zero, negative or too long falls back to the buffer size less one for the
  // terminator. With a size of 20, limits 0 and 25 both become 19, while 5 stays 5.
  if (patternLimit <= 0 || patternLimit > p[0].size - 1) patternLimit = std::int16_t(p[0].size - 1);
  out.push_back({ControlKind::Edit, ids.slipPattern, &p[0], 0, patternLimit});
  out.push_back({ControlKind::Check, ids.excludeSlipPattern, &p[1]});
  LedgerSlipTypeControl(&p[2], ids, out);
}

void LedgerSlipTypeControl(const Param* types, const LedgerControlIds& ids, std::vector<Control>& out) {
  // Five entries for six flags: the sixth reads back as selected.
  out.push_back({ControlKind::List, ids.slipTypes, types, kSlipTypeStrings, 0, datafiles::kJournalSlipTypeCount});
}

void LedgerLevelControl(const Param* p, const LedgerControlIds& ids, std::vector<Control>& out) {
  out.push_back({ControlKind::List, ids.levels, &p[0], kLevelStrings, 0, 4});
}

void IdleControl(const Param* p, const LedgerControlIds& ids, std::vector<Control>& out) {
  // Both buttons share one parameter, so a single entry carries the two ids.
  out.push_back({ControlKind::RadioPair, ids.hideIdle, p, ids.showIdle});
}

void ShowTitlesOfSetCodes(HWND dialog, const LedgerControlIds& ids) {
  const int rows[2][2] = {{ids.codeFrom, ids.titleFrom}, {ids.codeTo, ids.titleTo}};
  for (const auto& row : rows) {
    // An id of 0 leaves the row out.
    if (!row[0] || !row[1]) continue;
    // Only whether the field is empty matters, so room for one character and the terminator is
    // enough.
    char code[2] = {};
    GetDlgItemText(dialog, row[0], code, int(sizeof code));
    if (!code[0]) SetDlgItemText(dialog, row[1], "");
  }
}

// The definition points into controls_ and searches_ of this same object and at the caller's
// params. It is usable only while the object stays in place and params exists, and controls_ must
// not be resized afterwards.
LedgerDialog::LedgerDialog(const Param* params, int paramCount, std::vector<Control> controls,
                           const LedgerControlIds& ids, bool searches)
    : controls_(std::move(controls)), def_{nullptr, 0, params, paramCount} {
  // The code searches carry 1 and the title searches 2; both kinds refer to the same pairs of code
  // and title fields.
  searches_[0] = {ids.searchFrom, ids.codeFrom, ids.titleFrom, 1};
  searches_[1] = {ids.searchTo, ids.codeTo, ids.titleTo, 1};
  searches_[2] = {ids.titleSearchFrom, ids.codeFrom, ids.titleFrom, 2};
  searches_[3] = {ids.titleSearchTo, ids.codeTo, ids.titleTo, 2};
  def_.controls = controls_.data();
  def_.controlCount = int(controls_.size());
  if (searches) {
    def_.searches = searches_;
    def_.searchCount = 4;
    def_.searchLibrary = kAcctChartLibrary;
    def_.searchExport = kLedgerSearchExport;
  }
}

}  // namespace kit
