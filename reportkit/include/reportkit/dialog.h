// The parameter dialog (DIALOG 100) as every module runs it.
//
// A module describes its dialog once: which control shows which parameter,
// the code/title order switch of the card-range dialogs and the "?" search
// buttons. RunDialog answers the messages:
//   WM_INITDIALOG  3-D look; every parameter read from the INI file (codes,
//                  titles and patterns in comparison form); controls filled;
//                  list boxes filled from the string table with the ticked
//                  entries selected and the caret on the first; edits
//                  limited; the module's own lists (onFill, which may stop
//                  the set-up here); the controls of the order not chosen
//                  disabled; date edits marked with the window property
//                  "CAL".
//   OK             every control read back, texts into comparison form
//                  (as typed in the dialogs that say so), every key
//                  written, EndDialog(1).
//   Cancel         EndDialog(1), nothing written.
//   radios         the order's controls enabled, the other order's disabled.
//   "?"            the card library's search, loaded for this press only.
//   WM_DESTROY     the "CAL" properties removed (kept by the dialogs that
//                  handle no WM_DESTROY).
//   WM_CTLCOLOR    answered by CTL3D.
#pragma once

#include <cstdint>

#include "reportkit/params.h"
#include "win16.h"

namespace kit {

enum class ControlKind : std::uint8_t {
  Edit,       // text parameter
  DateEdit,   // text parameter of a date; carries the "CAL" property
  Check,      // flag parameter
  RadioPair,  // flag parameter: `id` checked = 1, `id2` checked = 0
  List,       // flags parameter: entry i selected = flag i
  Static,     // text parameter shown in a static control
  NumberEdit, // number parameter in an edit, shown and read as an unsigned
              // number; what is no number, or above 32767, reads back as 0
};

struct Control {
  ControlKind kind;
  int id;
  const Param* param;
  int id2 = 0;              // RadioPair: the radio of 0; List: string id of entry 0
  std::int16_t limit = 0;   // Edit/DateEdit: EM_LIMITTEXT; 0 = the parameter's size minus one
                            // (NumberEdit: 0 = five digits)
  std::int16_t entries = 0; // List: strings added; 0 = the parameter's count
};

// A "?" button beside a range edit.
struct SearchButton {
  int id;
  int codeEdit;   // the code edit of the button's row
  int titleEdit;  // the title edit of the button's row (0: none)
  std::int16_t mode;  // 1 search by code (reads the code edit), 2 by title
};

// Code order / title order of the card-range dialogs.
struct OrderSwitch {
  int codeRadio;
  int titleRadio;
  const int* codeControls;   // edits, "?" buttons and "Hariç" box of the code range
  int codeCount;
  const int* titleControls;  // the same of the title range
  int titleCount;
};

struct DialogDef {
  const Control* controls;
  int controlCount;
  const Param* params;  // every key: read when the dialog opens, written on OK
  int paramCount;
  const OrderSwitch* order = nullptr;
  const SearchButton* searches = nullptr;
  int searchCount = 0;
  const char* searchLibrary = nullptr;  // "PARTYCARD.DLL"
  const char* searchExport = nullptr;   // "SearchPartyCard"
  bool searchFillsBoth = true;          // false: only the edit of the search's mode
  // OK writes the texts as they stand in the edits, not in comparison form
  // (the dialog still shows the stored codes and patterns in capitals).
  bool textsAsTyped = false;
  // WM_DESTROY removes the "CAL" property of the date edits; false: the
  // dialog handles no WM_DESTROY and the property stays.
  bool removesCalendar = true;
  // Module hooks: a step of the set-up after the controls are filled and
  // limited, before the order's controls are enabled and the date edits
  // marked "CAL" (false stops the set-up there: nothing after it is done,
  // onInit included); after the standard set-up; a command the table does
  // not handle (answer true when handled); before the keys are written on
  // OK.
  bool (*onFill)(HWND dialog, LPARAM creation) = nullptr;
  void (*onInit)(HWND dialog, LPARAM creation) = nullptr;
  bool (*onCommand)(HWND dialog, int id, int notify) = nullptr;
  void (*onOk)(HWND dialog) = nullptr;
};

SHORT RunDialog(const DialogDef& def, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The pieces of RunDialog, for modules with dialogs of their own.
void EnableOrder(const OrderSwitch& order, HWND dialog);
void SearchCard(const DialogDef& def, const SearchButton& button, HWND dialog);

// Signature of the card libraries' search exports.
typedef std::int16_t (*CardSearchProc)(HWND dialog, char* code, char* name, std::int16_t mode);

}  // namespace kit
