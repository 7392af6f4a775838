/*
 * Produces an account statement whose lines are laid out by a table file: it reads the settings,
 * loads the tables, totals the account of each line and exports the result as spreadsheet rows,
 * next to the dialog that edits the settings. A run goes through Begin, Load for each table, item
 * after item from the cursor, and Release. Both the sheet and NextFilledItem take an item from
 * StmtNextItem and let Fill put the account's debit and credit on it. The parameter table, the
 * dialog and the totals share one FinKeys. The dialog callbacks find their state in a single
 * static object.
 */
#include "statements/fintable.h"

#include <cstring>

#include "commdlg.h"
#include "reportkit/sheet.h"
#include "txtutil.h"
#include "win16.h"

namespace kit {
namespace {

// Every date: the window of the lines whose slip is tested instead.
const DateWindow kEveryDate{{0, 0, 0}, {255, 255, 32767}, 0, DateRange::Closed};

}  // namespace

// The order of the entries matters: FinDialog takes entry 7 as the table path, and ReadFinKeys
// reads the whole array by count. The date and slip groups are built apart and then interleaved,
// so the third date entry lands at index 4, behind the slip pattern.
void FinParams(FinKeys& k, Param* out) {
  Param dates[kLedgerDateParamCount], slips[kLedgerSlipParamCount];
  LedgerDateParams(k.dates, dates);
  LedgerSlipParams(k.slips, SlipPatternKeys::Kodu, 15, slips);
  out[0] = IdleParam(k.skipZero);
  out[1] = dates[0];  // BasTarih
  out[2] = dates[1];  // BitTarih
  out[3] = slips[0];  // FisOzelKodu
  out[4] = dates[2];  // TarihHaric
  out[5] = slips[1];  // FisHaric
  out[6] = slips[2];  // Fis0..Fis5
  out[7] = TextParam("Tablo", k.table, std::int16_t(sizeof k.table));
}

// Prepare works on the date texts, so ReadParams has to fill them first; params must therefore
// point into the same keys.
void ReadFinKeys(const Param* params, FinKeys& keys, const char* endDefault, DateRange range) {
  ReadParams(params, kFinParamCount, false);
  keys.dates.Prepare(endDefault, range);
}

// ---------------------------------------------------------------- tables

void FinTables::Begin() {
  // Load only ever sets the flag, so an error of the previous run would stay without this.
  for (int i = 0; i < count_; ++i) tables_[i]->error = 0;
  StmtInit(100);
  released_ = false;
}

// A failure shows only in table.error, both when the file does not open and when StmtLoad rejects
// it. Begin must have run before, since it starts the library and clears the flag.
void FinTables::Load(FinTable& table, const char* path) {
  HFILE h = _lopen(path, READ);
  if (h == HFILE_ERROR) {
    table.error = 1;
    return;
  }
  StmtSetFile(std::int16_t(h));
  if (!StmtLoad(&table.cursor)) table.error = 1;
}

bool FinTables::AnyError() const {
  for (int i = 0; i < count_; ++i)
    if (tables_[i]->error) return true;
  return false;
}

// Ends the run once, however many exits call it; Begin arms it again. Tables that failed to load
// are released too, and the cursors go before StmtShutdown.
void FinTables::Release() {
  if (released_) return;
  released_ = true;
  for (int i = 0; i < count_; ++i) StmtRelease(&tables_[i]->cursor);
  StmtShutdown();
}

// The smaller amount is taken from the larger, so the balance is never negative and the side tells
// its direction. Equal amounts give zero on the credit side.
void BalanceAndSide(const Amount& debit, const Amount& credit, const char* debitSide, const char* creditSide,
                    Amount& balance, const char*& side) {
  if (debit > credit) {
    balance = debit - credit;
    side = debitSide;
  } else {
    balance = credit - debit;
    side = creditSide;
  }
}

// ---------------------------------------------------------------- account totals

void FinAccounts::Own(std::uint32_t id, money10& debit, money10& credit) {
  // Here the slip's date decides, not the line's. The walk therefore sets no date limit, and a
  // line dated outside the window still counts when its slip passes.
  if (totals_ == FinTotals::SlipDate) {
    ForEachAccountLine(files_.lines, id, kEveryDate, [&](const JournalLine& line) {
      if (!verdicts_.Passes(line.slipId)) return;  // the slip's date and filter
      AmtAdd(line.side ? &credit : &debit, &line.amount, line.side ? &credit : &debit);
    });
    return;
  }
  // With no date limit, no slip pattern and every slip type taken, no line can be filtered out, so
  // the totals are asked for by account id alone, without reading lines here.
  if (keys_.dates.Open() && !keys_.slips.pattern[0] && keys_.slips.AllTypes()) {
    LedgerTotals(id, debit, credit);
    return;
  }
  SumAccountLines(files_.lines, verdicts_, id, keys_.dates.window, debit, credit);
}

void FinAccounts::AccountTotals(std::uint32_t id, Amount& debit, Amount& credit) {
  // Own is the callback for a single account, so the choice among its three ways is made the same
  // for each account SubtreeTotals visits.
  SubtreeTotals(
      files_.chart, id, [this](std::uint32_t a, money10& d, money10& c) { Own(a, d, c); }, debit.raw(),
      credit.raw());
}

void FinAccounts::Fill(StmtItem& item) {
  if (!item.hasAccount) return;
  LedgerAccount account;
  ChartKey key(0, item.code);
  // The first record at or after {0, code}: the main account of that code,
  // else the next main account. A code after every main account meets a
  // sub-account there (or nothing), and the line takes no account.
  if (files_.chart.GreaterOrEqualInto(&account, kChartCodeKey, key.bytes) != 0 || account.parentId != 0)
    std::memset(&account, 0, sizeof account);
  Amount debit, credit;
  if (account.id != 0) AccountTotals(std::uint32_t(account.id), debit, credit);
  item.debit = debit;
  item.credit = credit;
}

// ---------------------------------------------------------------- spreadsheet

std::int16_t FinSheet::Title(ReportHandle h) {
  // lstrcat appends, so the row must start as an empty string. Each title is followed by a tab,
  // the last one too.
  char row[1000] = {};
  for (int id : def_.titleStrings) {
    char title[64];
    LoadString(Instance(), UINT(id), title, int(sizeof title));
    lstrcat(row, title);
    lstrcat(row, "\t");
  }
  if (SendRow(h, row)) return 1;
  tables_.Release();
  return 0;
}

// Each call takes one item and normally sends one row of eight cells: group code and caption, line
// code and caption, debit, credit, balance, side. Every result other than kSheetMore is returned
// after Release.
SheetResult FinSheet::Step(ReportHandle h) {
  char row[1000];
  if (tables_.firstCall) {
    tables_.firstCall = 0;
    groupDebit_ = Zero();
    groupCredit_ = Zero();
    if (table_.error) {
      // Four tabs put the message in the fifth cell, the debit column.
      wsprintf(row, "\t\t\t\t%s\t\t\t", def_.startErrorCell);
      SendRow(h, row);
      tables_.Release();
      return kSheetRefused;
    }
  }
  char debitSide[8], creditSide[8];
  LoadString(Instance(), UINT(def_.debitSideString), debitSide, int(sizeof debitSide));
  LoadString(Instance(), UINT(def_.creditSideString), creditSide, int(sizeof creditSide));
  StmtItem& it = table_.item;
  std::int16_t r = StmtNextItem(&table_.cursor, &it);
  char a[20], b[20], c[20];
  Amount balance;
  const char* side = creditSide;
  switch (r) {
    case 0:
      // No item: the export ends and answers 1.
      tables_.Release();
      return kSheetEnd;
    case STMT_END:
      // The whole table went out: the export ends and answers 0.
      tables_.Release();
      return kSheetTableRead;
    case STMT_GROUP_START:
      wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", it.code, it.caption, "", "", "", "", "", "");
      break;
    case STMT_GROUP_END:
      BalanceAndSide(groupDebit_, groupCredit_, debitSide, creditSide, balance, side);
      wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", it.code, it.caption, "", "", groupDebit_.ToText(a),
               groupCredit_.ToText(b), balance.ToText(c), side);
      if (!SendRow(h, row)) {
        SendRow(h, "\t\tE R R O R  2  !\t\t\t\t\t");
        tables_.Release();
        return kSheetRefused;
      }
      groupDebit_ = Zero();
      groupCredit_ = Zero();
      return kSheetMore;
    case STMT_LINE: {
      // A rule is its dash row alone.
      if (it.kind == STMT_KIND_RULE) {
        wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", "-----", "-----", "", "", "", "", "", "");
        break;
      }
      // The skipZero key is not consulted here: a line whose account has no amounts is still
      // exported.
      accounts_.Fill(it);
      Amount debit = it.debit, credit = it.credit;
      BalanceAndSide(debit, credit, debitSide, creditSide, balance, side);
      wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", "", "", it.code, it.caption, debit.ToText(a), credit.ToText(b),
               balance.ToText(c), side);
      if (!SendRow(h, row)) {
        tables_.Release();
        return kSheetRefused;
      }
      // The group sums grow only after the row went out, and start again from zero once the
      // group's end row is sent.
      groupDebit_ += debit;
      groupCredit_ += credit;
      return kSheetMore;
    }
    default:
      return kSheetMore;
  }
  if (SendRow(h, row)) return kSheetMore;
  tables_.Release();
  return kSheetRefused;
}

// ---------------------------------------------------------------- dialog

namespace {

struct DialogState {
  const FinDialogDef* def = nullptr;
  FinKeys* keys = nullptr;
  char directory[300] = {};   // the creation parameter's directory, ending in "\"
  char filter[256] = {};
  char file[256] = {};
  char fileTitle[15] = {};
};

DialogState& Dlg() {
  static DialogState s;
  return s;
}

void OnInit(HWND dialog, LPARAM creation) {
  DialogState& s = Dlg();
  const char* dir = reinterpret_cast<const char*>(creation);
  // At most 255 characters are copied, which leaves room in the 300 bytes for the added backslash.
  lstrcpyn(s.directory, dir ? dir : "", 256);
  int n = lstrlen(s.directory);
  if (n > 0 && s.directory[n - 1] != '\\') lstrcat(s.directory, "\\");
  // A stored table path wins; the default in the data directory is offered only when the key is
  // empty.
  if (!s.keys->table[0]) {
    char path[300];
    lstrcpy(path, s.directory);
    lstrcat(path, s.def->defaultTable);
    SetDlgItemText(dialog, 1012, path);
  }
}

void ChooseTable(HWND dialog) {
  DialogState& s = Dlg();
  char title[64];
  LoadString(Instance(), 3, title, int(sizeof title));
  std::memset(s.filter, 0, sizeof s.filter);
  int n = lstrlen(title);
  lstrcpy(s.filter, title);
  // The filter is a list of zero-terminated strings closed by an empty one. With a title of 5
  // characters the pattern starts at offset 6, and the cleared buffer supplies the closing zero.
  lstrcpy(s.filter + n + 1, "*.TAB");
  s.file[0] = 0;
  s.fileTitle[0] = 0;
  OPENFILENAME ofn;
  std::memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = OPENFILENAME_SIZE_16;
  ofn.hwndOwner = dialog;
  ofn.hInstance = Instance();
  ofn.lpstrFilter = s.filter;
  ofn.nFilterIndex = 0;
  ofn.lpstrFile = s.file;
  ofn.nMaxFile = sizeof s.file;
  ofn.lpstrFileTitle = s.fileTitle;
  ofn.nMaxFileTitle = sizeof s.fileTitle;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  ofn.lpstrDefExt = "TAB";
  if (GetOpenFileName(&ofn)) SetDlgItemText(dialog, 1012, s.file);
}

void OpenFootnote(HWND dialog) {
  DialogState& s = Dlg();
  // The footnote file is always the directory's own, whatever table is
  // chosen; the program gets it as its one argument.
  char path[320];
  lstrcpy(path, s.directory);
  lstrcat(path, s.def->footnoteFile);
  char command[340];
  wsprintf(command, "%s %s", "WRITE", path);
  // WinExec reports failure by a value below 32; the box then shows the command that was tried.
  if (WinExec(command, SW_SHOW) < 32) MessageBox(dialog, command, s.def->footnoteCaption, MB_OK);
}

bool OnCommand(HWND dialog, int id, int) {
  switch (id) {
    case 1010:
      ChooseTable(dialog);
      return true;
    case 1011: {
      char path[256];
      // The path comes from the control, not from the keys, so a table just chosen can be edited
      // before OK stores it.
      GetDlgItemText(dialog, 1012, path, int(sizeof path));
      StmtEditTable(dialog, path);
      return true;
    }
    case 1015:
      if (!Dlg().def->footnoteFile) return false;
      OpenFootnote(dialog);
      return true;
    default:
      return false;
  }
}

}  // namespace

const DialogDef& FinDialog(const FinDialogDef& def, FinKeys& keys, Param* params) {
  DialogState& s = Dlg();
  s.def = &def;
  s.keys = &keys;
  // Built on the first call only, over that call's keys and params; later calls renew just the
  // shared state and the two callbacks.
  static LedgerDialog dialog = [&] {
    // The shared controls stand on groups of their own entries over the
    // same keys; OK writes the module's table in its order.
    static Param dates[kLedgerDateParamCount], slips[kLedgerSlipParamCount], idle;
    LedgerDateParams(keys.dates, dates);
    LedgerSlipParams(keys.slips, SlipPatternKeys::Kodu, 15, slips);
    idle = IdleParam(keys.skipZero);
    LedgerControlIds ids;
    ids.dateFrom = 1001, ids.dateTo = 1002, ids.excludeDates = 1004;
    ids.slipPattern = 1008, ids.excludeSlipPattern = 1009, ids.slipTypes = 1003;
    ids.hideIdle = 1005, ids.showIdle = 1006;
    std::vector<Control> controls;
    LedgerDateControls(dates, ids, controls);
    LedgerSlipControls(slips, ids, 10, controls);
    IdleControl(&idle, ids, controls);
    controls.push_back({ControlKind::Static, 1012, &params[7]});
    return LedgerDialog(params, kFinParamCount, std::move(controls), ids, false);
  }();
  dialog.def().onInit = OnInit;
  dialog.def().onCommand = OnCommand;
  return dialog.def();
}

// Returns the next item to print, already filled. A line is skipped only when debit and credit are
// both zero: 50 against 50 has a zero balance but stays. Rules and group items end the loop
// untouched.
std::int16_t NextFilledItem(FinTable& table, FinAccounts& accounts, bool skipZero) {
  StmtItem& it = table.item;
  std::int16_t r = StmtNextItem(&table.cursor, &it);
  while (r == STMT_LINE && it.kind != STMT_KIND_RULE) {
    accounts.Fill(it);
    if (skipZero && Amount(it.debit).IsZero() && Amount(it.credit).IsZero()) {
      r = StmtNextItem(&table.cursor, &it);
      continue;
    }
    break;
  }
  return r;
}

}  // namespace kit
