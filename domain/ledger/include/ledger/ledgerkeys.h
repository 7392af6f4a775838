// The parameters that the ledger and statement reports share, with their
// dialog controls. A module puts the entries it has into its own parameter
// table, in its own key order, and the matching controls into its dialog:
//
//   LedgerRangeParams (chart.h)  "BasKod", "BitKod", "KodHaric", "OzelKod1",
//                                "OzelKod2", "Ozel1Haric", "Ozel2Haric",
//                                "BasUnvan", "BitUnvan"
//   LedgerDateParams             "BasTarih", "BitTarih" (dates of 21 bytes:
//                                an empty begin, or one that is not a
//                                date, stands for 1/1/1900, an empty end
//                                for the module's end date),
//                                "TarihHaric" (0)
//   LedgerSlipParams             the slip pattern ("FisOzelKodu" with
//                                "FisHaric", or "FisOzelKod" with
//                                "FisOzelKodHaric"), "Fis%d" 0..5 (1)
//   LedgerLevelParams            "Seviye%d" 0..3 (1), then "Seviye4" (1),
//                                which STARTREPORT reads and the dialog
//                                never writes: a module gives its dialog
//                                the table without that last entry
//   IdleParam                    "Hareketsiz" (1: accounts without movement
//                                are not listed)
//
// Dialog: the slip types are a multiple-selection list of strings 4..8
// ("Açılış", "Tahsil", "Tediye", "Mahsup", "Kapanış"), entry i = Fis<i>;
// OK writes Fis5 "1" every time, as the list has no sixth entry. The levels
// are a list of strings 14..17, entry i = Seviye<i>. The radios
// "Listelenmesin" / "Listelensin" stand for Hareketsiz 1 / 0. The "?"
// buttons beside the code edits call ACCTCHART's SearchHesap by code and
// fill the code and title edits of their row; 1019 and 1020 search by
// title the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "ledger/chart.h"
#include "ledger/journal.h"
#include "reportkit/dialog.h"
#include "reportkit/params.h"

namespace kit {

// String ids of the lists' first entries; the slip-type names that the
// reports print are the same strings (slip type = string id - 4).
inline constexpr int kSlipTypeStrings = 4;
inline constexpr int kLevelStrings = 14;

// ---------------------------------------------------------------- dates

struct LedgerDates {
  char from[21] = {};  // "BasTarih", as read
  char to[21] = {};    // "BitTarih", as read
  std::int16_t exclude = 0;  // "TarihHaric"
  DateWindow window;

  // The window from the texts (read before) by ParseWindow (datewindow.h),
  // with the module's end date for an empty end (kDateEndJanuary or
  // kDateEndDecember) and its end bound; the texts stay as read.
  void Prepare(const char* endDefault, DateRange range);
  // Both texts empty and no exclusion: the window is open.
  bool Open() const { return !from[0] && !to[0] && !exclude; }
};

inline constexpr int kLedgerDateParamCount = 3;
void LedgerDateParams(LedgerDates& dates, Param* out);

// ---------------------------------------------------------------- slip filter

// The two spellings of the slip-pattern keys.
enum class SlipPatternKeys : std::uint8_t {
  Kodu,  // "FisOzelKodu", "FisHaric"
  Kod,   // "FisOzelKod", "FisOzelKodHaric"
};

// The pattern (read with `patternSize` bytes, at most 21, kept in
// comparison form), its exclusion flag, then "Fis%d" 0..5.
inline constexpr int kLedgerSlipParamCount = 3;
void LedgerSlipParams(LedgerSlipFilter& filter, SlipPatternKeys keys, std::int16_t patternSize, Param* out);

// ---------------------------------------------------------------- levels and movement

inline constexpr int kLedgerLevelParamCount = 2;
void LedgerLevelParams(std::int16_t (&levels)[kLevelFlagCount], Param* out);

Param IdleParam(std::int16_t& hideIdle);

// ---------------------------------------------------------------- dialog

// Control ids of the shared keys; 0 where a dialog has no such control.
// The defaults are those of most ledger dialogs, the ids of
// ledger/ledgerids.h (which ledgerkeys.cpp holds them to).
struct LedgerControlIds {
  // The account range (over the LedgerRangeParams entries).
  int codeFrom = 1007, codeTo = 1008, excludeCode = 1009;
  int titleFrom = 1001, titleTo = 1002;
  int special1 = 1003, special2 = 1006, excludeSpecial1 = 1011, excludeSpecial2 = 1012;
  int searchFrom = 1017, searchTo = 1018;  // "?" by code
  int titleSearchFrom = 1019, titleSearchTo = 1020;  // by title
  // The dates (over the LedgerDateParams entries).
  int dateFrom = 1013, dateTo = 1014, excludeDates = 1016;
  // The slip filter (over the LedgerSlipParams entries).
  int slipPattern = 1025, excludeSlipPattern = 1026, slipTypes = 1015;
  // The levels (over the first LedgerLevelParams entry).
  int levels = 1023;
  // "Listelenmesin" (Hareketsiz 1) and "Listelensin" (0).
  int hideIdle = 1021, showIdle = 1022;
};

// The controls of the entries made above, appended to `out`; `params`
// points at the first entry of its group. Edits are limited to their read
// buffer less the terminator unless a limit is given.
void LedgerRangeControls(const Param* range, const LedgerControlIds& ids, std::vector<Control>& out);
void LedgerDateControls(const Param* dates, const LedgerControlIds& ids, std::vector<Control>& out);
void LedgerSlipControls(const Param* slip, const LedgerControlIds& ids, std::int16_t patternLimit,
                        std::vector<Control>& out);
// The slip-type list alone, over the "Fis%d" entry (the third of
// LedgerSlipParams), for dialogs that place the pattern elsewhere or have
// none.
void LedgerSlipTypeControl(const Param* types, const LedgerControlIds& ids, std::vector<Control>& out);
void LedgerLevelControl(const Param* levels, const LedgerControlIds& ids, std::vector<Control>& out);
void IdleControl(const Param* idle, const LedgerControlIds& ids, std::vector<Control>& out);

// For a dialog's onInit: a title edit keeps the title it was filled with
// only beside a code edit that holds a code; beside an empty code it is
// emptied, so no title stands for a bound that is not set.
void ShowTitlesOfSetCodes(HWND dialog, const LedgerControlIds& ids);

// A whole ledger dialog: the module's controls and, when `searches` is set,
// the four "?" searches of ACCTCHART at the ids' search buttons.
//
//   const kit::DialogDef& Dialog() {
//     static kit::LedgerDialog dialog(params.data(), params.size(), Controls(), kIds);
//     return dialog.def();
//   }
class LedgerDialog {
 public:
  LedgerDialog(const Param* params, int paramCount, std::vector<Control> controls, const LedgerControlIds& ids,
               bool searches = true);
  LedgerDialog(const LedgerDialog&) = delete;
  LedgerDialog& operator=(const LedgerDialog&) = delete;

  DialogDef& def() { return def_; }

 private:
  std::vector<Control> controls_;
  SearchButton searches_[4];
  DialogDef def_;
};

}  // namespace kit
