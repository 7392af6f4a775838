// finbalance: "Bilanço", the balance sheet of the group "Mali Tablolar", in
// two columns from one statement table loaded twice: the assets on the
// left from the top of the table, the liabilities and equity on the right
// from the group "Pasifler" on, one item of each side per row. Group ends
// carry the sums of their lines, kept per side in ten level accumulators so
// that nested groups add up into the groups around them.
#include <cstring>

#include "reportkit/report.h"
#include "statements/fintable.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money, kit::Money, kit::Text, kit::Money, kit::Money,
                           kit::Money, kit::Text>;
using GBasGBas = kit::Section<"GBasGBas", kit::Text, kit::Text, kit::Text, kit::Text>;
using GBasHesap = kit::Section<"GBasHesap", kit::Text, kit::Text, kit::Text, kit::Text, kit::Money, kit::Money,
                               kit::Money, kit::Text>;
using HesapGBas = kit::Section<"HesapGBas", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money, kit::Text,
                               kit::Text, kit::Text>;
using HesapHesap = kit::Section<"HesapHesap", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money, kit::Text,
                                kit::Text, kit::Text, kit::Money, kit::Money, kit::Money, kit::Text>;
using LeftRule = kit::Section<"AÇizgi">;
using RightRule = kit::Section<"Çizgi">;
using Error1 = kit::Section<"Error1">;
using Error2 = kit::Section<"Error2">;

const char* const kLiabilities = kit::W<"Pasifler">;
constexpr int kLevels = 10;

kit::LedgerFiles files;
kit::FinKeys keys;
kit::ParamTable params;
kit::FinTable left, right;
kit::FinTable* const kTables[] = {&left, &right};
kit::FinTables tables(kTables, 2);
kit::FinAccounts accounts(files, keys, kit::FinTotals::SlipDate);

const kit::FinSheetDef kSheet = {{9, 10, 11, 12, 13, 14, 16, 15}, 17, 18, "E R R O R  1  !"};
kit::FinSheet sheet(kSheet, tables, left, accounts);
const kit::FinDialogDef kDialog = {"BILANCO.TAB", "BILANCO.WRI", kit::W<"Write Programı Açılımında Hata">};

// The sums of one column: the level accumulators and the grand sums.
struct Column {
  kit::Amount debit[kLevels], credit[kLevels];
  kit::Amount grandDebit, grandCredit;

  void Reset() {
    for (int i = 0; i < kLevels; ++i) debit[i] = credit[i] = kit::Zero();
    grandDebit = grandCredit = kit::Zero();
  }
  // A level outside 0..9 has no accumulators.
  static bool Has(int level) { return level >= 0 && level < kLevels; }
  void Clear(int level) {
    if (Has(level)) debit[level] = credit[level] = kit::Zero();
  }
  void Add(int level, const kit::Amount& d, const kit::Amount& c) {
    if (!Has(level)) return;
    debit[level] += d;
    credit[level] += c;
  }
};

enum State : std::int16_t { kBoth = 0, kLeftOnly = 1, kRightOnly = 2 };

Column leftSums, rightSums;
std::int16_t state = kBoth;
char debitSide[8], creditSide[8];

// What one side puts into a row.
struct Cell {
  bool line = false;        // an account line or a group end (amounts shown)
  const char* code = "";
  const char* caption = "";
  kit::Amount debit, credit, balance;
  const char* side = "";
  int level = 0;
  bool counts = false;      // an account line: its amounts go into the grand sums once the row is taken
};

kit::SheetResult SheetStep(ReportHandle h) { return sheet.Step(h); }

bool Start() {
  tables.Begin();
  kit::ReadFinKeys(params.data(), keys, kit::kDateEndDecember, kit::DateRange::Closed);
  tables.Load(left, keys.table);
  tables.Load(right, keys.table);
  tables.firstCall = 1;
  accounts.Clear();
  LoadString(kit::Instance(), 17, debitSide, int(sizeof debitSide));
  LoadString(kit::Instance(), 18, creditSide, int(sizeof creditSide));
  leftSums.Reset();
  rightSums.Reset();
  state = kBoth;
  return true;
}

std::int16_t End() {
  tables.Release();
  return 0;
}

std::int16_t Refused(ReportHandle h) {
  Error2::Send(h);
  return End();
}

// The next item of one side: account lines filled, zero lines skipped when
// "Hareketsiz" says so.
std::int16_t Fetch(kit::FinTable& t) { return kit::NextFilledItem(t, accounts, keys.skipZero != 0); }

void Amounts(Cell& c, const kit::Amount& d, const kit::Amount& cr) {
  c.line = true;
  c.debit = d;
  c.credit = cr;
  kit::BalanceAndSide(d, cr, debitSide, creditSide, c.balance, c.side);
}

// A group end of level L shows the pair [L] and adds it into [L-1]; the
// right column then clears [L].
void GroupEnd(Column& col, StmtItem& it, Cell& c, bool clear) {
  int level = it.level;
  kit::Amount d = Column::Has(level) ? col.debit[level] : kit::Amount();
  kit::Amount cr = Column::Has(level) ? col.credit[level] : kit::Amount();
  it.debit = d;
  it.credit = cr;
  Amounts(c, d, cr);
  if (level > 0 && Column::Has(level)) {
    col.Add(level - 1, d, cr);
    if (clear) col.Clear(level);
  }
}

// An account line of level L adds into the pair [L-1]; a line outside every
// group (level 0) into none, only into its side's grand sums.
void AccountLine(Column& col, const StmtItem& it, Cell& c) {
  Amounts(c, it.debit, it.credit);
  c.counts = true;
  col.Add(it.level - 1, it.debit, it.credit);
}

// A row of the two cells; a side shown as a group clears the pair of its
// item's level, so that a group start opens its sums at zero. The grand
// sums take the account lines of a row that was accepted.
std::int16_t Row(ReportHandle h, Cell& l, Cell& r, bool clearRight = true) {
  std::int16_t sent;
  if (!l.line) leftSums.Clear(l.level);
  if (!r.line && clearRight) rightSums.Clear(r.level);
  if (!l.line && !r.line) sent = GBasGBas::Send(h, l.code, l.caption, r.code, r.caption);
  else if (!l.line)
    sent = GBasHesap::Send(h, l.code, l.caption, r.code, r.caption, r.debit, r.credit, r.balance, r.side);
  else if (!r.line)
    sent = HesapGBas::Send(h, l.code, l.caption, l.debit, l.credit, l.balance, l.side, r.code, r.caption);
  else
    sent = HesapHesap::Send(h, l.code, l.caption, l.debit, l.credit, l.balance, l.side, r.code, r.caption, r.debit,
                            r.credit, r.balance, r.side);
  if (!sent) return Refused(h);
  if (l.counts) {
    leftSums.grandDebit += l.debit;
    leftSums.grandCredit += l.credit;
  }
  if (r.counts) {
    rightSums.grandDebit += r.debit;
    rightSums.grandCredit += r.credit;
  }
  return 1;
}

// The left column has ended (end of the table, or the liability group
// reached): in a run of both columns the rest of the right column follows
// alone, after an "Error2" bar; when the right column has ended too, the
// report ends with that bar.
std::int16_t LeftEnded(ReportHandle h) {
  left.item.code[0] = 0;
  left.item.caption[0] = 0;
  if (state == kLeftOnly) {
    if (!Error2::Send(h)) return Refused(h);
    return End();
  }
  state = kRightOnly;
  return Error2::Send(h) ? 1 : Refused(h);
}

std::int16_t NextSection(ReportHandle h) {
  if (tables.firstCall) {
    leftSums.Reset();
    rightSums.Reset();
    state = kBoth;
    if (tables.AnyError()) {
      Error1::Send(h);
      return End();
    }
    tables.firstCall = 0;
    StmtSeekGroup(&right.cursor, kLiabilities, 0);
  }
  Cell l, r;
  l.level = left.item.level;
  r.level = right.item.level;
  if (state == kBoth || state == kLeftOnly) {
    StmtItem& it = left.item;
    std::int16_t got = Fetch(left);
    l.level = it.level;
    if (got == STMT_END || (got == STMT_GROUP_START && lstrcmp(it.caption, kLiabilities) == 0)) return LeftEnded(h);
    l.code = it.code;
    l.caption = it.caption;
    if (got == STMT_GROUP_END) GroupEnd(leftSums, it, l, false);
    else if (got == STMT_LINE && it.kind == STMT_KIND_RULE) return LeftRule::Send(h) ? 1 : Refused(h);
    else if (got == STMT_LINE) AccountLine(leftSums, it, l);
  }
  if (state == kBoth || state == kRightOnly) {
    StmtItem& it = right.item;
    std::int16_t got = Fetch(right);
    r.level = it.level;
    if (got == STMT_END) {
      if (state == kRightOnly) return End();
      state = kLeftOnly;
      it.code[0] = 0;
      it.caption[0] = 0;
    } else {
      r.code = it.code;
      r.caption = it.caption;
      if (got == STMT_GROUP_END) GroupEnd(rightSums, it, r, true);
      else if (got == STMT_LINE && it.kind == STMT_KIND_RULE) {
        if (!RightRule::Send(h)) return Refused(h);
        if (state == kRightOnly) return 1;
        // The left item of this step gets a row of its own beside an empty
        // right side, after the rule.
        Cell empty;
        return Row(h, l, empty, false);
      } else if (got == STMT_LINE) AccountLine(rightSums, it, r);
    }
  }
  return Row(h, l, r);
}

void SendFooter(ReportHandle h) {
  kit::Amount lb, rb;
  const char *ls, *rs;
  kit::BalanceAndSide(leftSums.grandDebit, leftSums.grandCredit, debitSide, creditSide, lb, ls);
  kit::BalanceAndSide(rightSums.grandDebit, rightSums.grandCredit, debitSide, creditSide, rb, rs);
  Footer::Send(h, kit::PageNumber(), leftSums.grandDebit, leftSums.grandCredit, lb, ls, rightSums.grandDebit,
               rightSums.grandCredit, rb, rs);
}

const bool kParamsReady = (params.Add([](kit::Param* out) { kit::FinParams(keys, out); }), true);

const kit::ModuleDef kDef = {
    .name = "finbalance",
    .files = files.list,
    .sheetColumns = 8,
    .cardLibrary = kit::kAcctChartLibrary,
    .cardExport = kit::kLedgerTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = [](ReportHandle h) { return sheet.Title(h); },
    .sheetStep = SheetStep,
    .dialogDef = []() -> const kit::DialogDef& { return kit::FinDialog(kDialog, keys, params.data()); },
};

}  // namespace

KIT_REPORT_MODULE(kDef);
