// The card-range part of the parameter dialogs: the order radios, the code
// and title edits with their "?" buttons and "Hariç" boxes, and the two
// special-code patterns with theirs, over the Param entries made by
// CardRangeParams (cardwalk.h). The account-list dialogs share one set of
// ids (AccountRangeIds); the cheque-and-note dialogs have ids of their own.
#pragma once

#include <initializer_list>
#include <vector>

#include "reportkit/cardwalk.h"
#include "reportkit/dialog.h"
#include "reportkit/rangeids.h"

namespace kit {

struct CardRangeIds {
  int codeRadio, titleRadio;                  // "KodaGore" 1 and 0
  int codeFrom, codeTo, titleFrom, titleTo;   // the four range edits
  int excludeCode, excludeTitle;              // their "Hariç" boxes
  int special1, special2;                     // the pattern edits
  int excludeSpecial1, excludeSpecial2;       // their "Hariç" boxes
  int codeSearchFrom, codeSearchTo;           // "?" beside the code edits
  int titleSearchFrom, titleSearchTo;         // "?" beside the title edits
};

// The ids of the account-list dialogs (reportkit/rangeids.h): radios
// 1004/1005, code edits 1007/1008, title edits 1001/1002, "Hariç"
// 1009/1010, patterns 1003/1006 with "Hariç" 1011/1012; the "?" buttons are
// the module's own.
constexpr CardRangeIds AccountRangeIds(int codeSearchFrom, int codeSearchTo, int titleSearchFrom,
                                       int titleSearchTo) {
  return {IDC_RANGE_BY_CODE,       IDC_RANGE_BY_TITLE,         IDC_RANGE_CODE_FROM,        IDC_RANGE_CODE_TO,
          IDC_RANGE_TITLE_FROM,    IDC_RANGE_TITLE_TO,         IDC_RANGE_EXCLUDE_CODE,     IDC_RANGE_EXCLUDE_TITLE,
          IDC_RANGE_SPECIAL1,      IDC_RANGE_SPECIAL2,         IDC_RANGE_EXCLUDE_SPECIAL1, IDC_RANGE_EXCLUDE_SPECIAL2,
          codeSearchFrom,          codeSearchTo,               titleSearchFrom,            titleSearchTo};
}

// The order switch of a card-range dialog, with the "?" buttons of each range.
struct CardOrder {
  int codeControls[5];
  int titleControls[5];
  OrderSwitch order;
};

// The eleven controls of the Param entries made by CardRangeParams, at the
// given ids, followed by the module's own controls.
std::vector<Control> CardRangeControls(const Param* range, const CardRangeIds& ids,
                                       std::initializer_list<Control> own = {});

// The order switch: the code edits, their "?" buttons and the code "Hariç"
// box against the same of the title range.
void MakeCardOrder(CardOrder& out, const CardRangeIds& ids);

// The four "?" buttons: those of the code edits search by code (mode 1),
// those of the title edits by title (mode 2); each names the code and the
// title edit of its row.
inline constexpr int kCardRangeSearchCount = 4;
void CardRangeSearches(const CardRangeIds& ids, SearchButton* out);

// A whole card-range dialog: its controls (the range's and the module's
// own), the order switch and the four "?" searches of a card library at the
// range's ids.
//
//   const kit::DialogDef& Dialog() {
//     static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport},
//                                        kit::CardRangeControls(&params[kRange], kIds, {...own controls...}));
//     return dialog.def();
//   }
class CardRangeDialog {
 public:
  struct Setup {
    CardRangeIds ids;
    const Param* params;        // every key: read on open, written on OK
    int paramCount;
    const char* library;        // kPartyCardLibrary (reportkit/cards.h)
    const char* searchExport;   // kPartySearchExport
    bool searchFillsBoth = true;
    // The module's hooks (reportkit/dialog.h).
    void (*onInit)(HWND dialog, LPARAM creation) = nullptr;
    bool (*onCommand)(HWND dialog, int id, int notify) = nullptr;
    void (*onOk)(HWND dialog) = nullptr;
    bool textsAsTyped = false;     // DialogDef::textsAsTyped
    bool removesCalendar = true;   // DialogDef::removesCalendar
    bool (*onFill)(HWND dialog, LPARAM creation) = nullptr;
  };
  CardRangeDialog(const Setup& setup, std::vector<Control> controls);
  CardRangeDialog(const CardRangeDialog&) = delete;
  CardRangeDialog& operator=(const CardRangeDialog&) = delete;

  DialogDef& def() { return def_; }

 private:
  std::vector<Control> controls_;
  CardOrder order_;
  SearchButton searches_[kCardRangeSearchCount];
  DialogDef def_;
};

}  // namespace kit
