/*
 * Computes the debit and credit of the lines of a financial statement table, sends them to a
 * spreadsheet and supplies the dialog that sets the filters. FinSheet::Title sends the heading;
 * then each Step takes one table item, has FinAccounts total its account together with the
 * sub-accounts, and adds the amounts to the group sums that the next group end prints.
 * FinTables::Begin must come before Load, because it clears the errors Load sets. A failed load
 * stays in the table's error until the first Step reports it. The dialog functions share their
 * state through Dlg().
 */
#include "reportkit/fintable.h"

#include <cstring>

#include "commdlg.h"
#include "reportkit/filters.h"
#include "reportkit/sheet.h"
#include "txtutil.h"
#include "win16.h"

namespace kit {
namespace {

// Key 1 of HPLN: {parentId, code}.
struct __attribute__((packed)) ChartKey {
  std::uint32_t parentId;
  char code[16];
};
// The struct is the key as the file compares it, so padding would shift its fields: 4 + 16 bytes
// and nothing between.
static_assert(sizeof(ChartKey) == 20);

// Key 1 of MHAR: {accountId, date, slipId}.
struct __attribute__((packed)) LineKey {
  std::uint32_t accountId;
  date4 date;
  std::uint32_t slipId;
};
static_assert(sizeof(LineKey) == 12);

// Deeper than this the sub-accounts are not followed (a damaged chart can
// never make the walk run away).
constexpr int kMaxChartDepth = 30;

// HesapExtra(account id, 0 debit | 1 credit, out).
typedef std::int16_t (*HesapExtraProc)(std::uint32_t accountId, std::int16_t item, money10* out);

bool Before(const date4& a, const date4& b) { return TxtCompareDates(&a, &b) < 0; }

}  // namespace

// The positions are fixed: FinDialog ties its controls to these entries by index, so a new
// parameter in the middle needs its numbers changed too.
void FinParams(FinKeys& k, Param* out) {
  out[0] = FlagParam("Hareketsiz", &k.skipZero, 1);
  out[1] = TextParam("BasTarih", k.dateFrom, std::int16_t(sizeof k.dateFrom));
  out[2] = TextParam("BitTarih", k.dateTo, std::int16_t(sizeof k.dateTo));
  out[3] = TextParam("FisOzelKodu", k.slipCode, std::int16_t(sizeof k.slipCode), true);
  out[4] = FlagParam("TarihHaric", &k.excludeDates, 0);
  out[5] = FlagParam("FisHaric", &k.excludeSlipCode, 0);
  out[6] = FlagsParam("Fis%d", k.slipTypes, 6);
  out[7] = TextParam("Tablo", k.table, std::int16_t(sizeof k.table));
}

void ReadFinKeys(const Param* params, FinKeys& keys, const char* endDefault) {
  ReadParams(params, kFinParamCount, false);
  // The texts stay beside the parsed dates because Own asks whether they are empty to tell an open
  // window from a given one.
  ParseDate(keys.dateFrom, "1/1/1900", keys.from);
  ParseDate(keys.dateTo, endDefault, keys.to);
}

// ---------------------------------------------------------------- tables

void FinTables::Begin() {
  for (int i = 0; i < count_; ++i) tables_[i]->error = 0;
  StmtInit(100);
  released_ = false;
}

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

void FinTables::Release() {
  // Several ways out of a run call this, so the flag keeps the cursors and the statement library
  // from being released twice.
  if (released_) return;
  released_ = true;
  for (int i = 0; i < count_; ++i) StmtRelease(&tables_[i]->cursor);
  StmtShutdown();
}

// The balance is never negative, the side tells its direction: debit 120 and credit 200 give 80 on
// the credit side. Equal amounts give 0, also on the credit side.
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

bool FinAccounts::Counts(const JournalLine& line) {
  JournalSlip slip;
  std::uint32_t id = line.slipId;
  // A line without its slip is judged as one with type 0, an empty special code and a zero date.
  if (files_.slips.EqualInto(&slip, 0, &id) != 0) std::memset(&slip, 0, sizeof slip);
  if (totals_ == FinTotals::SlipDate && !MatchDateRange(slip.date, keys_.from, keys_.to, keys_.excludeDates))
    return false;
  return IsFlagSet(keys_.slipTypes, 6, slip.slipType) && MatchPattern(keys_.slipCode, keys_.excludeSlipCode, slip.specialCode);
}

// The lines of one account from `start` on, while they are dated before
// `before` when `bounded`.
void FinAccounts::Lines(std::uint32_t id, const date4& start, bool bounded, const date4& before, Amount& debit,
                        Amount& credit) {
  File<JournalLine>& f = files_.lines;
  LineKey key{id, start, 0};
  for (std::int16_t st = f.GreaterOrEqual(1, &key); st == 0 && f.rec.accountId == id; st = f.Next(1, &key)) {
    // Key 1 runs by date within an account, so the first line dated `before` or later ends the
    // scan; a line that Counts refuses is only skipped.
    if (bounded && !Before(f.rec.date, before)) break;
    if (!Counts(f.rec)) continue;
    if (f.rec.side) credit += Amount(f.rec.amount);
    else debit += Amount(f.rec.amount);
  }
}

void FinAccounts::Own(std::uint32_t id, Amount& debit, Amount& credit) {
  const date4 none{0, 0, 0};
  if (totals_ == FinTotals::SlipDate) {
    // The line dates cannot bound the scan here: Counts has to look at the date of each line's
    // slip.
    Lines(id, none, false, none, debit, credit);
    return;
  }
  bool allTypes = true;
  for (std::int16_t t : keys_.slipTypes) allTypes = allTypes && t != 0;
  // With no dates, no slip code and all types on, the card library's export gives the totals and
  // no line is read. A single slip type switched off is enough to force the scan.
  if (!keys_.dateFrom[0] && !keys_.dateTo[0] && !keys_.excludeDates && !keys_.slipCode[0] && allTypes) {
    auto extra = reinterpret_cast<HesapExtraProc>(CardExport());
    Amount d, c;
    if (extra) {
      extra(id, 0, &d.raw());
      extra(id, 1, &c.raw());
    }
    debit += d;
    credit += c;
    return;
  }
  if (!keys_.excludeDates) {
    // The end day is not counted: 1 March to 31 March stops after the lines of 30 March. The
    // excluding branch below counts that day instead, so the two together cover each line once.
    Lines(id, keys_.from, true, keys_.to, debit, credit);
    return;
  }
  // Outside the window: before its start, then from its end on. The second
  // pass starts no earlier than the first ended, so that a start after the
  // end counts no line twice.
  Lines(id, none, true, keys_.from, debit, credit);
  Lines(id, Before(keys_.to, keys_.from) ? keys_.from : keys_.to, false, none, debit, credit);
}

// Adds the accounts under `id`, each followed by its own sub-accounts. Each level keeps its record
// in a local buffer because all levels read through the same chart file.
void FinAccounts::Below(std::uint32_t id, int depth, Amount& debit, Amount& credit) {
  File<LedgerAccount>& chart = files_.chart;
  LedgerAccount child;
  ChartKey key{id, {}};
  for (std::int16_t st = chart.GreaterOrEqualInto(&child, 1, &key); st == 0 && child.parentId == id;
       st = chart.NextInto(&child, 1, &key)) {
    std::uint32_t childId = std::uint32_t(child.id);
    Own(childId, debit, credit);
    // The account's own amounts are already added here; only the descent stops, at level 30 or at
    // an account that is its own parent.
    if (depth >= kMaxChartDepth || childId == id) continue;
    RecordPosition at;
    // The recursion moves the file's position, so it is saved here and set again by Direct, which
    // lets NextInto go on with the next sibling. If either call fails, the remaining siblings are
    // left out.
    if (chart.Position(&at) != 0) break;
    Below(childId, depth + 1, debit, credit);
    if (chart.Direct(at, 1, &key) != 0) break;
  }
}

void FinAccounts::AccountTotals(std::uint32_t id, Amount& debit, Amount& credit) {
  LedgerAccount account;
  std::int32_t key = std::int32_t(id);
  // An unknown account adds nothing; the sums are added to, not reset.
  if (files_.chart.EqualInto(&account, 0, &key) != 0) return;
  Own(id, debit, credit);
  Below(id, 1, debit, credit);
}

void FinAccounts::Fill(StmtItem& item) {
  if (!item.hasAccount) return;
  LedgerAccount account;
  ChartKey key{0, {}};
  lstrcpyn(key.code, item.code, int(sizeof key.code));
  if (files_.chart.GreaterOrEqualInto(&account, 1, &key) != 0) std::memset(&account, 0, sizeof account);
  Amount debit, credit;
  if (account.id != 0) AccountTotals(std::uint32_t(account.id), debit, credit);
  item.debit = debit;
  item.credit = credit;
}

// ---------------------------------------------------------------- spreadsheet

std::int16_t FinSheet::Title(ReportHandle h) {
  char row[1000] = {};
  for (int id : def_.titleStrings) {
    char title[64];
    LoadString(Instance(), UINT(id), title, int(sizeof title));
    lstrcat(row, title);
    lstrcat(row, "\t");
  }
  // A refused heading ends the run, so the tables go now; after a good one they stay loaded for
  // Step.
  if (SendRow(h, row)) return 1;
  tables_.Release();
  return 0;
}

SheetResult FinSheet::Step(ReportHandle h) {
  char row[1000];
  if (tables_.firstCall) {
    tables_.firstCall = 0;
    groupDebit_ = Zero();
    groupCredit_ = Zero();
    if (table_.error) {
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
      tables_.Release();
      return kSheetEnd;
    // The end of the table answers as a refusal does, which makes XLDDEREPORT return 0; an item
    // result of 0 makes it return 1.
    case STMT_END:
      tables_.Release();
      return kSheetRefused;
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
      // A rule makes two rows in one step: the dashes first, then the row below.
      if (it.kind == STMT_KIND_RULE) {
        wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", "-----", "-----", "", "", "", "", "", "");
        if (!SendRow(h, row)) {
          tables_.Release();
          return kSheetRefused;
        }
      }
      // A rule goes on as a line of its own amounts.
      accounts_.Fill(it);
      Amount debit = it.debit, credit = it.credit;
      BalanceAndSide(debit, credit, debitSide, creditSide, balance, side);
      wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", "", "", it.code, it.caption, debit.ToText(a), credit.ToText(b),
               balance.ToText(c), side);
      if (!SendRow(h, row)) {
        tables_.Release();
        return kSheetRefused;
      }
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
  lstrcpyn(s.directory, dir ? dir : "", 256);
  int n = lstrlen(s.directory);
  if (n > 0 && s.directory[n - 1] != '\\') lstrcat(s.directory, "\\");
  // FillControls has already shown a stored table; the default path is put in only when there is
  // none, and reaches the keys when OK reads the control.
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
  // The filter is a list of strings ended by an empty one. The zeros supply that end, and the
  // pattern starts right behind the title's null: a title of 6 characters puts it at index 7.
  std::memset(s.filter, 0, sizeof s.filter);
  int n = lstrlen(title);
  lstrcpy(s.filter, title);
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
  if (WinExec(command, SW_SHOW) < 32) MessageBox(dialog, command, s.def->footnoteCaption, MB_OK);
}

bool OnCommand(HWND dialog, int id, int) {
  switch (id) {
    case 1010:
      ChooseTable(dialog);
      return true;
    case 1011: {
      char path[256];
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
  // Built on the first call only, with pointers into that call's `params`; later calls must pass
  // the same array, and it must outlive the dialog. The list shows 5 entries, strings 4 to 8, for
  // the 6 slip types.
  static const Control controls[] = {
      {ControlKind::DateEdit, 1001, &params[1]},   {ControlKind::DateEdit, 1002, &params[2]},
      {ControlKind::Check, 1004, &params[4]},      {ControlKind::Edit, 1008, &params[3], 0, 10},
      {ControlKind::Check, 1009, &params[5]},      {ControlKind::List, 1003, &params[6], 4, 0, 5},
      {ControlKind::RadioPair, 1005, &params[0], 1006}, {ControlKind::Static, 1012, &params[7]},
  };
  static const DialogDef dialog = {controls, int(std::size(controls)), params, kFinParamCount, nullptr, nullptr, 0,
                                   nullptr,  nullptr, true, OnInit, OnCommand, nullptr};
  return dialog;
}

}  // namespace kit
