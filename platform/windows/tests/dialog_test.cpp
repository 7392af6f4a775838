/*
 * Runs modal dialogs from the IDD_PARAMS template of WINTEST.DLL and checks both sides of them:
 * what a dialog procedure receives and reads, and what a driver callback sees and does in the
 * user's place. DialogBoxParam does not return until the dialog is over; within it come
 * WM_INITDIALOG, then the driver, then WM_DESTROY. The procedure records into a Seen that the
 * fixture publishes through a global, so the driver can check the early results and the test body
 * the rest. A second group opens one dialog from inside another and checks that the outer one
 * survives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "test_util.h"
#include "win16.h"
#include "win16_driver.h"
#include "wintest_ids.h"

using namespace wintest;

namespace {

// One WM_COMMAND as it arrived, in the Win16 packing: the id in wParam, the control's window in
// the low word of lParam and the notification code in the high word.
struct Command {
  int id;
  int code;
  HWND control;
};

// What the dialog procedure saw and read; the procedure acts as a report
// module's parameter dialog does.
struct Seen {
  LPARAM initParam = 0;
  HWND initFocus = nullptr;
  std::vector<Command> commands;
  int ctlColors = 0;
  bool destroyed = false;
  bool controlsAtDestroy = false;
  HANDLE removedProp = nullptr;
  bool ignoreCancel = false;
  // Read at OK.
  std::string code, locked, pick;
  int codeLength = 0;
  // The 9 is neither unchecked (0) nor checked (1), so a value that was never read back cannot
  // pass for a real answer.
  UINT exclude = 9, manual = 9, byCode = 9, byTitle = 9, shown = 9, hidden = 9;
  std::vector<LRESULT> typeSel;
  LRESULT oneSel = 9, pickSel = 9;
};

// A dialog procedure has no parameter for the fixture, so it finds its record here. It must point
// at a live Seen whenever Proc can get a message; SetUp and TearDown mark that span.
Seen* seen = nullptr;

// Fills the controls at WM_INITDIALOG, logs the messages that follow, and at IDOK copies the state
// of the controls into Seen before ending the dialog with 1. IDCANCEL ends it with 2 unless the
// test set ignoreCancel.
SHORT Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      seen->initParam = lp;
      seen->initFocus = reinterpret_cast<HWND>(wp);
      SetDlgItemText(dlg, IDC_CODE, "ABC");
      // The limit comes after the text is set; "ABC" fits in it anyway. It shows later, when
      // typing eight characters leaves five.
      SendDlgItemMessage(dlg, IDC_CODE, EM_LIMITTEXT, 5, 0);
      CheckDlgButton(dlg, IDC_EXCLUDE, 1);
      CheckRadioButton(dlg, IDC_BYCODE, IDC_BYTITLE, IDC_BYCODE);
      CheckRadioButton(dlg, IDC_SHOWN, IDC_HIDDEN, IDC_SHOWN);
      const char* types[] = {"Açılış", "Tahsil", "Tediye", "Mahsup"};
      for (int i = 0; i < 4; ++i) {
        // The position the list returns, not i, addresses the new item in the next two messages.
        // Item 2, "Tediye", ends up selected with data 102.
        LRESULT at = SendDlgItemMessage(dlg, IDC_TYPES, LB_ADDSTRING, 0, LPARAM(W(types[i]).c_str()));
        SendDlgItemMessage(dlg, IDC_TYPES, LB_SETITEMDATA, WPARAM(at), 100 + i);
        SendDlgItemMessage(dlg, IDC_TYPES, LB_SETSEL, 1, at);
      }
      SendDlgItemMessage(dlg, IDC_TYPES, LB_SETCARETINDEX, 0, 0);
      for (const char* s : {"bir", "iki", "üç"}) SendDlgItemMessage(dlg, IDC_ONE, LB_ADDSTRING, 0, LPARAM(W(s).c_str()));
      // Selects "iki", so the driver finds position 1 before it changes the selection to 2.
      SendDlgItemMessage(dlg, IDC_ONE, LB_SETCURSEL, 1, 0);
      SendDlgItemMessage(dlg, IDC_PICK, CB_ADDSTRING, 0, LPARAM("Merkez"));
      SendDlgItemMessage(dlg, IDC_PICK, CB_ADDSTRING, 0, LPARAM("Depo"));
      SendDlgItemMessage(dlg, IDC_PICK, CB_SETCURSEL, 0, 0);
      // The value 1 is just a recognisable handle. The name is set in capitals here and removed in
      // small letters at WM_DESTROY, which shows that case does not matter.
      SetProp(GetDlgItem(dlg, IDC_CODE), "CAL", reinterpret_cast<HANDLE>(1));
      // Nonzero accepts the focus the dialog proposed in wParam.
      return 1;
    }
    case WM_CTLCOLOR:
      ++seen->ctlColors;
      return 0;
    case WM_COMMAND:
      seen->commands.push_back({int(wp), HIWORD(lp), reinterpret_cast<HWND>(std::uintptr_t(LOWORD(lp)))});
      // A plain check box does not change on a click, so the procedure flips it. Without this line
      // the driver could not bring IDC_MANUAL to 1.
      if (wp == IDC_MANUAL) CheckDlgButton(dlg, IDC_MANUAL, !IsDlgButtonChecked(dlg, IDC_MANUAL));
      if (wp == IDOK) {
        char buf[16];
        // A buffer size of 4 leaves room for three characters and the terminator: "abcde" is read
        // as "abc" and the length returned is 3.
        seen->codeLength = GetDlgItemText(dlg, IDC_CODE, buf, 4);
        seen->code = buf;
        GetDlgItemText(dlg, IDC_LOCKED, buf, sizeof buf);
        seen->locked = buf;
        GetDlgItemText(dlg, IDC_PICK, buf, sizeof buf);
        seen->pick = buf;
        seen->exclude = IsDlgButtonChecked(dlg, IDC_EXCLUDE);
        seen->manual = IsDlgButtonChecked(dlg, IDC_MANUAL);
        seen->byCode = IsDlgButtonChecked(dlg, IDC_BYCODE);
        seen->byTitle = IsDlgButtonChecked(dlg, IDC_BYTITLE);
        seen->shown = IsDlgButtonChecked(dlg, IDC_SHOWN);
        seen->hidden = IsDlgButtonChecked(dlg, IDC_HIDDEN);
        // Asks for six positions although the list has four, so the last two answers must be
        // LB_ERR.
        for (int i = 0; i < 6; ++i) seen->typeSel.push_back(SendDlgItemMessage(dlg, IDC_TYPES, LB_GETSEL, WPARAM(i), 0));
        seen->oneSel = SendDlgItemMessage(dlg, IDC_ONE, LB_GETCURSEL, 0, 0);
        seen->pickSel = SendDlgItemMessage(dlg, IDC_PICK, CB_GETCURSEL, 0, 0);
        EndDialog(dlg, 1);
        EndDialog(dlg, 5);  // the first result stands
      }
      if (wp == IDCANCEL && !seen->ignoreCancel) EndDialog(dlg, 2);
      return 1;
    case WM_DESTROY:
      seen->destroyed = true;
      // The controls must still exist when WM_DESTROY arrives, because a procedure may clean up
      // properties on them here, as the next line does.
      seen->controlsAtDestroy = GetDlgItem(dlg, IDC_CODE) != nullptr;
      seen->removedProp = RemoveProp(GetDlgItem(dlg, IDC_CODE), "cal");
      return 0;
  }
  return 0;
}

// Runs a lambda as the driver.
std::function<void(HWND)>* current = nullptr;
// The driver is a plain function pointer, which a lambda with captures cannot become. This
// function fits the signature and forwards to the callable that current points to.
void Trampoline(HWND dlg, void*) { (*current)(dlg); }

// Loads the library for each test and gives it a fresh Seen. Run opens the dialog with a lambda as
// its driver, and Info reads the state of one control.
class Dialog : public ::testing::Test {
 protected:
  // Set while the fixture is being built, so it is in place before SetUp loads the library.
  ScopedEnv path{"WIN_MODULE_PATH", WINTEST_LIB_DIR};
  HINSTANCE lib = nullptr;
  Seen s;
  std::function<void(HWND)> driver;
  void SetUp() override {
    seen = &s;
    lib = LoadLibrary("WINTEST.DLL");
    // Win16 returns an error code of 32 or less in place of an instance, so a null check would not
    // be enough.
    ASSERT_GT(reinterpret_cast<std::uintptr_t>(lib), 32u);
  }
  void TearDown() override {
    // The driver setting outlives the fixture, so it is cleared here; otherwise a later dialog
    // could call a lambda that is gone.
    WinSetDialogDriver(nullptr, nullptr);
    FreeLibrary(lib);
    seen = nullptr;
  }
  // Keeps the callable in a member, so that it lives for the whole modal call, and returns the
  // dialog's result. A null d makes an empty std::function, and then no driver is installed.
  int Run(std::function<void(HWND)> d, LPARAM param = 0) {
    driver = std::move(d);
    current = &driver;
    WinSetDialogDriver(driver ? Trampoline : nullptr, nullptr);
    return DialogBoxParam(lib, MAKEINTRESOURCE(IDD_PARAMS), nullptr, Proc, param);
  }
  static WinWindowInfo Info(HWND dlg, int id) {
    WinWindowInfo info{};
    // On failure the test goes on with a zeroed info, and the id in the message tells which
    // control was missing.
    EXPECT_TRUE(WinGetWindowInfo(GetDlgItem(dlg, id), &info)) << id;
    return info;
  }
};

TEST_F(Dialog, DrivenFromInitToOk) {
  char param[] = "C:\\DATA\\";
  int result = Run(
      [&](HWND dlg) {
        EXPECT_EQ(WinActiveDialog(), dlg);
        // The pointer must come through lParam of WM_INITDIALOG unchanged. That message has
        // already been handled when the driver starts, so its results can be checked here.
        EXPECT_EQ(s.initParam, LPARAM(param));
        EXPECT_EQ(s.initFocus, GetDlgItem(dlg, IDC_CODE));  // the first enabled tab stop
        EXPECT_EQ(s.ctlColors, 17);  // the dialog and each control
        // The dialog as the user sees it.
        WinWindowInfo d{};
        ASSERT_TRUE(WinGetWindowInfo(dlg, &d));
        EXPECT_STREQ(d.kindName, "dialog");
        EXPECT_STREQ(d.caption, "Parametreler");
        ASSERT_EQ(WinDialogControlCount(dlg), 16);
        // The rows stand in the order of the controls in the dialog, because the loop matches them
        // by position. The group box has the id -1, so it can only be reached that way.
        struct Row { int id; const char* kind; const char* caption; } rows[] = {
            {IDC_LABEL, "static", "&Kod:"},      {IDC_CODE, "edit", ""},
            {IDC_LOCKED, "edit", ""},            {IDC_EXCLUDE, "autocheckbox", "Hariç"},
            {IDC_MANUAL, "checkbox", "Elle"},    {-1, "groupbox", "Sıra"},
            {IDC_BYCODE, "autoradio", "&Koda Göre"}, {IDC_BYTITLE, "autoradio", "&Ünvana Göre"},
            {IDC_SHOWN, "autoradio", "Listelenmesin"}, {IDC_HIDDEN, "autoradio", "Listelensin"},
            {IDC_TYPES, "listbox", ""},          {IDC_ONE, "listbox", ""},
            {IDC_PICK, "combobox", ""},          {IDC_OWN, "other", "Kendi"},
            {IDOK, "defbutton", "Tamam"},        {IDCANCEL, "button", "İptal"},
        };
        for (int i = 0; i < 16; ++i) {
          WinWindowInfo c{};
          ASSERT_TRUE(WinGetWindowInfo(WinDialogControlAt(dlg, i), &c));
          EXPECT_EQ(c.id, rows[i].id) << i;
          EXPECT_STREQ(c.kindName, rows[i].kind) << i;
          // W turns the UTF-8 literal into the Windows code page, in which the controls hold their
          // captions; a plain comparison would fail for "Hariç".
          EXPECT_EQ(c.caption, W(rows[i].caption)) << i;
        }
        EXPECT_STREQ(Info(dlg, IDC_OWN).className, "Gauge");
        EXPECT_EQ(Info(dlg, IDC_CODE).limit, 5);
        EXPECT_STREQ(Info(dlg, IDC_CODE).text, "ABC");
        EXPECT_FALSE(Info(dlg, IDC_LOCKED).enabled);
        EXPECT_EQ(Info(dlg, IDC_EXCLUDE).check, 1u);
        WinWindowInfo types = Info(dlg, IDC_TYPES);
        EXPECT_TRUE(types.multiSelect);
        EXPECT_EQ(types.itemCount, 4);
        EXPECT_EQ(types.selCount, 4);
        EXPECT_EQ(types.caret, 0);
        LPCSTR text;
        LPARAM data;
        BOOL selected;
        // Item 2 carries 100 + 2 = 102, as set at WM_INITDIALOG.
        ASSERT_TRUE(WinGetListItem(GetDlgItem(dlg, IDC_TYPES), 2, &text, &data, &selected));
        EXPECT_EQ(text, W("Tediye"));
        EXPECT_EQ(data, 102);
        EXPECT_TRUE(selected);
        EXPECT_EQ(Info(dlg, IDC_ONE).curSel, 1);
        EXPECT_EQ(Info(dlg, IDC_CODE).propCount, 1);
        LPCSTR prop;
        HANDLE value;
        ASSERT_TRUE(WinGetWindowProp(GetDlgItem(dlg, IDC_CODE), 0, &prop, &value));
        EXPECT_STREQ(prop, "CAL");
        EXPECT_EQ(value, reinterpret_cast<HANDLE>(1));

        // Typing honours the limit; a disabled edit refuses.
        EXPECT_TRUE(WinDriveType(dlg, IDC_CODE, "abcdefgh"));
        EXPECT_STREQ(Info(dlg, IDC_CODE).text, "abcde");
        EXPECT_FALSE(WinDriveType(dlg, IDC_LOCKED, "x"));
        EXPECT_FALSE(WinDriveType(dlg, IDC_EXCLUDE, "x"));
        EXPECT_FALSE(WinDriveClick(dlg, IDC_LABEL));
        EXPECT_FALSE(WinDriveClick(dlg, 4242));
        // An auto check box toggles; a plain one is left to its procedure.
        EXPECT_TRUE(WinDriveClick(dlg, IDC_EXCLUDE));
        EXPECT_TRUE(WinDriveSetCheck(dlg, IDC_EXCLUDE, 0));  // already 0: no click
        // The box is at 0, so this sends a click and relies on Proc to flip it to 1. One
        // BN_CLICKED for IDC_MANUAL is expected in the log below.
        EXPECT_TRUE(WinDriveSetCheck(dlg, IDC_MANUAL, 1));
        // An auto radio checks itself and clears its own group only.
        EXPECT_TRUE(WinDriveClick(dlg, IDC_BYTITLE));
        // The selection becomes exactly what is given.
        int two[] = {0, 2};
        EXPECT_TRUE(WinDriveSelect(dlg, IDC_TYPES, two, 2));
        // The caret follows to the last position given.
        EXPECT_EQ(Info(dlg, IDC_TYPES).caret, 2);
        int both[] = {0, 1}, last[] = {2}, outside[] = {3};
        // A refused selection must also send no notification: the log below has a single
        // LBN_SELCHANGE for IDC_ONE, from the valid choice of item 2.
        EXPECT_FALSE(WinDriveSelect(dlg, IDC_ONE, both, 2));  // a single selection takes one
        EXPECT_FALSE(WinDriveSelect(dlg, IDC_ONE, outside, 1));
        EXPECT_TRUE(WinDriveSelect(dlg, IDC_ONE, last, 1));
        int depo[] = {1};
        EXPECT_TRUE(WinDriveSelect(dlg, IDC_PICK, depo, 1));
        EXPECT_TRUE(WinDriveOk(dlg));
        int r = 0;
        // The dialog has ended but its window still exists while the driver runs, so the result
        // can be asked for here. It is 1, although Proc called EndDialog a second time with 5.
        EXPECT_TRUE(WinDialogEnded(dlg, &r));
        EXPECT_EQ(r, 1);
        EXPECT_FALSE(WinDriveClick(dlg, IDC_EXCLUDE));  // an ended dialog takes nothing
      },
      LPARAM(param));
  EXPECT_EQ(result, 1);
  // Cut twice: the edit's limit made "abcdefgh" into "abcde", and the four-byte buffer made that
  // into "abc".
  EXPECT_EQ(s.code, "abc");
  EXPECT_EQ(s.codeLength, 3);
  EXPECT_EQ(s.locked, "");
  EXPECT_EQ(s.pick, "Depo");
  EXPECT_EQ(s.exclude, 0u);
  EXPECT_EQ(s.manual, 1u);
  EXPECT_EQ(s.byCode, 0u);
  EXPECT_EQ(s.byTitle, 1u);
  EXPECT_EQ(s.shown, 1u);
  EXPECT_EQ(s.hidden, 0u);
  // Items 0 and 2 were chosen, 1 and 3 lost their first selection, and positions 4 and 5 do not
  // exist.
  EXPECT_EQ(s.typeSel, (std::vector<LRESULT>{1, 0, 1, 0, LB_ERR, LB_ERR}));
  EXPECT_EQ(s.oneSel, 2);
  EXPECT_EQ(s.pickSel, 1);
  // The notifications, in order, with the control's window in LOWORD(lParam).
  std::vector<std::pair<int, int>> got;
  // Window handles differ from run to run, so the order is compared by id and code, and the
  // handles are just checked for null below.
  for (const auto& c : s.commands) got.emplace_back(c.id, c.code);
  // Refused actions leave no entry, nor does setting a check that already has the wanted value.
  // The text and selections set by Proc itself at WM_INITDIALOG are not reported either, so
  // IDC_CODE appears once, for the typing.
  std::vector<std::pair<int, int>> expect = {
      {IDC_CODE, EN_CHANGE},     {IDC_EXCLUDE, BN_CLICKED}, {IDC_MANUAL, BN_CLICKED},
      {IDC_BYTITLE, BN_CLICKED}, {IDC_TYPES, LBN_SELCHANGE}, {IDC_ONE, LBN_SELCHANGE},
      {IDC_PICK, CBN_SELCHANGE}, {IDOK, BN_CLICKED}};
  EXPECT_EQ(got, expect);
  for (const auto& c : s.commands) EXPECT_NE(c.control, nullptr) << c.id;
  EXPECT_TRUE(s.destroyed);
  EXPECT_TRUE(s.controlsAtDestroy);
  EXPECT_EQ(s.removedProp, reinterpret_cast<HANDLE>(1));  // found as "cal"
  EXPECT_EQ(WinActiveDialog(), nullptr);
  EXPECT_EQ(s.commands.empty() ? nullptr : GetParent(s.commands[0].control), nullptr);  // destroyed
}

TEST_F(Dialog, WithoutADriverTheDialogIsCancelled) {
  // With nobody to drive it the dialog must not wait forever. It gets one IDCANCEL, which Proc
  // answers with the result 2.
  EXPECT_EQ(Run(nullptr), 2);
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].id, IDCANCEL);
  EXPECT_TRUE(s.destroyed);
}

TEST_F(Dialog, ADialogThatWillNotEndIsEndedWithMinusOne) {
  s.ignoreCancel = true;
  // The driver does nothing and Proc ignores the cancel that follows. After that single attempt
  // the dialog is closed with -1, and WM_DESTROY still arrives.
  EXPECT_EQ(Run([](HWND) {}), -1);
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].id, IDCANCEL);
  EXPECT_TRUE(s.destroyed);
}

// An unknown id, a damaged template and a null instance each give -1, and the procedure never gets
// a WM_DESTROY.
TEST_F(Dialog, MissingOrBrokenTemplatesDoNotOpen) {
  EXPECT_EQ(DialogBoxParam(lib, MAKEINTRESOURCE(999), nullptr, Proc, 0), -1);
  EXPECT_EQ(DialogBoxParam(lib, MAKEINTRESOURCE(IDD_BROKEN), nullptr, Proc, 0), -1);
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_PARAMS), nullptr, Proc, 0), -1);
  EXPECT_EQ(s.initParam, 0);
  EXPECT_FALSE(s.destroyed);
}

TEST_F(Dialog, ControlMessagesAnswerAsWindowsDoes) {
  // The checks start from what Proc set up: four selected types, "iki" chosen in IDC_ONE and
  // "Merkez" in IDC_PICK. They change the controls as they go, so their order matters.
  Run([&](HWND dlg) {
    auto send = [&](int id, UINT msg, WPARAM w, LPARAM l) { return SendDlgItemMessage(dlg, id, msg, w, l); };
    // Absent controls: empty text, 0.
    char buf[8] = "xyz";
    // The buffer starts as "xyz" to prove that the call empties it and does not merely return 0.
    EXPECT_EQ(GetDlgItemText(dlg, 4242, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(IsDlgButtonChecked(dlg, 4242), 0u);
    EXPECT_EQ(send(4242, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(GetDlgItem(dlg, 4242), nullptr);
    EXPECT_EQ(SendMessage(nullptr, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(SetProp(nullptr, "CAL", nullptr));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CODE), 0u);  // not a button
    // The multiple-selection list.
    struct Row { UINT msg; WPARAM w; LPARAM l; LRESULT expect; } multi[] = {
        {LB_GETCOUNT, 0, 0, 4},       {LB_ADDSTRING, 0, LPARAM("Kapanış"), 4},
        {LB_SETSEL, 0, -1, LB_OKAY},  {LB_GETSELCOUNT, 0, 0, 0},
        {LB_SETSEL, 1, 3, LB_OKAY},   {LB_GETSEL, 3, 0, 1},
        {LB_GETSEL, 5, 0, LB_ERR},    {LB_SETSEL, 1, 5, LB_ERR},
        {LB_SETCURSEL, 1, 0, LB_ERR}, {LB_GETITEMDATA, 1, 0, 101},
        {LB_GETITEMDATA, 9, 0, LB_ERR}, {LB_SETITEMDATA, 9, 7, LB_ERR},
        {LB_GETTEXTLEN, 1, 0, 6},     {LB_SETCARETINDEX, 7, 0, LB_ERR},
        {LB_SETCARETINDEX, 3, 0, LB_OKAY}, {LB_GETCARETINDEX, 0, 0, 3},
        {LB_DELETESTRING, 4, 0, 4},   {LB_GETCOUNT, 0, 0, 4},
    };
    // The rows run in sequence on one list. Adding "Kapanış" returns its position 4, LB_SETSEL
    // with -1 clears the selection of the whole list, and deleting item 4 returns the 4 items that
    // remain.
    for (std::size_t i = 0; i < std::size(multi); ++i)
      EXPECT_EQ(send(IDC_TYPES, multi[i].msg, multi[i].w, multi[i].l), multi[i].expect) << "multi row " << i;
    // The single-selection list.
    Row single[] = {
        {LB_SETSEL, 1, 0, LB_ERR},    {LB_SETCURSEL, 2, 0, 2},  {LB_GETSEL, 2, 0, 1},
        {LB_GETSEL, 1, 0, 0},         {LB_GETCURSEL, 0, 0, 2},  {LB_SETCURSEL, 9, 0, LB_ERR},
        {LB_GETCURSEL, 0, 0, LB_ERR}, {LB_GETSELCOUNT, 0, 0, LB_ERR}, {LB_RESETCONTENT, 0, 0, 0},
        {LB_GETCOUNT, 0, 0, 0},       {LB_GETSEL, 0, 0, LB_ERR},
    };
    // Choosing position 9 fails and also drops the earlier choice of 2, so the next LB_GETCURSEL
    // gives LB_ERR. Messages meant for multiple selection are refused here.
    for (std::size_t i = 0; i < std::size(single); ++i)
      EXPECT_EQ(send(IDC_ONE, single[i].msg, single[i].w, single[i].l), single[i].expect) << "single row " << i;
    char item[16];
    EXPECT_EQ(send(IDC_TYPES, LB_GETTEXT, 1, LPARAM(item)), 6);
    EXPECT_STREQ(item, "Tahsil");
    EXPECT_EQ(send(IDC_PICK, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(send(IDC_PICK, CB_SETCURSEL, 5, 0), CB_ERR);
    // The invalid position 5 has cleared the choice made at WM_INITDIALOG.
    EXPECT_EQ(send(IDC_PICK, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(send(IDC_PICK, CB_SETITEMDATA, 1, 77), 0);
    EXPECT_EQ(send(IDC_PICK, CB_GETITEMDATA, 1, 0), 77);
    EXPECT_EQ(send(IDC_PICK, CB_GETLBTEXT, 0, LPARAM(item)), 6);
    EXPECT_STREQ(item, "Merkez");
    // Numbers in edits.
    struct IntRow { const char* text; BOOL isSigned; UINT value; BOOL ok; } ints[] = {
        {"42", FALSE, 42, TRUE},   {" -7 ", TRUE, UINT(-7), TRUE}, {"-7", FALSE, 0, FALSE},
        {"12a", TRUE, 0, FALSE},   {"", TRUE, 0, FALSE},           {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE},
    };
    // Blanks around a number are accepted, other trailing characters are not. 4294967295 is the
    // largest unsigned 32-bit value, and 2147483648 is one more than the signed range holds.
    for (const auto& r : ints) {
      SetDlgItemText(dlg, IDC_CODE, r.text);
      // 2 is neither TRUE nor FALSE, so the check below also proves that the flag was written.
      BOOL ok = 2;
      EXPECT_EQ(GetDlgItemInt(dlg, IDC_CODE, &ok, r.isSigned), r.value) << r.text;
      EXPECT_EQ(ok, r.ok) << r.text;
    }
    SetDlgItemInt(dlg, IDC_CODE, UINT(-15), TRUE);
    EXPECT_STREQ(Info(dlg, IDC_CODE).text, "-15");
    // Enabling, properties, radio ranges.
    HWND title = GetDlgItem(dlg, IDC_BYTITLE);
    // EnableWindow tells whether the window was disabled before: FALSE for the first call, TRUE
    // when it is enabled again.
    EXPECT_FALSE(EnableWindow(title, FALSE));
    EXPECT_FALSE(IsWindowEnabled(title));
    EXPECT_FALSE(WinDriveClick(dlg, IDC_BYTITLE));
    EXPECT_TRUE(EnableWindow(title, TRUE));
    EXPECT_TRUE(SetProp(title, MAKEINTRESOURCE(7), reinterpret_cast<HANDLE>(3)));
    EXPECT_TRUE(SetProp(title, "Cal", reinterpret_cast<HANDLE>(4)));
    // "Cal" and "CAL" are one property, so this replaces 4 with 5. Together with the numbered name
    // 7 that makes a propCount of 2.
    EXPECT_TRUE(SetProp(title, "CAL", reinterpret_cast<HANDLE>(5)));
    EXPECT_EQ(GetProp(title, "cal"), reinterpret_cast<HANDLE>(5));
    EXPECT_EQ(GetProp(title, MAKEINTRESOURCE(7)), reinterpret_cast<HANDLE>(3));
    EXPECT_EQ(Info(dlg, IDC_BYTITLE).propCount, 2);
    EXPECT_EQ(RemoveProp(title, "CAL"), reinterpret_cast<HANDLE>(5));
    EXPECT_EQ(RemoveProp(title, "CAL"), nullptr);
    // The range runs across both radio groups, so the buttons checked in either one are cleared
    // before IDC_HIDDEN is set.
    CheckRadioButton(dlg, IDC_BYCODE, IDC_HIDDEN, IDC_HIDDEN);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_BYCODE), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_SHOWN), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_HIDDEN), 1u);
    EXPECT_EQ(GetParent(title), dlg);
    EXPECT_EQ(GetDlgCtrlID(title), IDC_BYTITLE);
    char caption[32];
    EXPECT_EQ(GetWindowText(dlg, caption, sizeof caption), 12);
    EXPECT_STREQ(caption, "Parametreler");
    // Proc still obeys IDCANCEL in this test, which ends the dialog and leaves that command last
    // in the log.
    WinDriveCancel(dlg);
  });
  EXPECT_EQ(s.commands.back().id, IDCANCEL);
}

}  // namespace

namespace {

// A procedure that opens a second dialog from a button, as a search button
// of a parameter dialog does.
HINSTANCE nestedLib = nullptr;
// Result of the inner dialog. It starts at 0, so the expected 7 can only come from InnerProc's
// EndDialog.
int nestedResult = 0;
// Dialogs in the order the driver was called for them. Its size also tells NestingDriver whether
// it is at the outer or the inner one.
std::vector<HWND> driven;

// Handles nothing but the cancel. The 7 differs from the outer dialog's results, so a mix-up of
// the two would show.
SHORT InnerProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && wp == IDCANCEL) EndDialog(dlg, 7);
  return 0;
}

SHORT OuterProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && wp == IDC_MANUAL) {
    // Blocks inside the outer dialog's WM_COMMAND until the inner dialog is over, with the outer
    // window as owner.
    nestedResult = DialogBoxParam(nestedLib, MAKEINTRESOURCE(IDD_PARAMS), dlg, InnerProc, 0);
    SetDlgItemText(dlg, IDC_CODE, "after");  // the outer dialog is still whole
  }
  if (msg == WM_COMMAND && wp == IDOK) {
    char buf[16];
    GetDlgItemText(dlg, IDC_CODE, buf, sizeof buf);
    // Returns 1 only if the text written after the inner dialog closed can be read back.
    EndDialog(dlg, std::string(buf) == "after" ? 1 : 0);
  }
  return 0;
}

// Called once for each dialog. The first call clicks the button and is still running when the
// second call comes for the inner dialog; that one returns without acting.
void NestingDriver(HWND dlg, void*) {
  driven.push_back(dlg);
  EXPECT_EQ(WinActiveDialog(), dlg);
  if (driven.size() == 1) {
    EXPECT_TRUE(WinDriveClick(dlg, IDC_MANUAL));  // runs the inner dialog, driven by this same driver
    // When the inner dialog has gone, the outer one must be active again before OK is pressed.
    EXPECT_EQ(WinActiveDialog(), dlg);
    EXPECT_TRUE(WinDriveOk(dlg));
  }  // the inner dialog is left to be cancelled
}

TEST(NestedDialog, ADialogOpenedFromADialogRunsAndReturns) {
  ScopedEnv path("WIN_MODULE_PATH", WINTEST_LIB_DIR);
  nestedLib = LoadLibrary("WINTEST.DLL");
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(nestedLib), 32u);
  WinSetDialogDriver(NestingDriver, nullptr);
  EXPECT_EQ(DialogBoxParam(nestedLib, MAKEINTRESOURCE(IDD_PARAMS), nullptr, OuterProc, 0), 1);
  WinSetDialogDriver(nullptr, nullptr);
  EXPECT_EQ(nestedResult, 7);
  ASSERT_EQ(driven.size(), 2u);
  EXPECT_NE(driven[0], driven[1]);
  EXPECT_EQ(WinActiveDialog(), nullptr);
  FreeLibrary(nestedLib);
}

}  // namespace
