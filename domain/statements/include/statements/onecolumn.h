// The one-column financial statement: a statement table walked item by
// item on the page, with group headings, account lines and their balance
// side, rules, group totals and the grand totals in the page footer; the
// same table on the spreadsheet road. The income statement and its four
// sister modules and the chart-of-accounts statement are this statement
// with their own values.
//
// The bands of the layout (a module lists this header among the sources of
// suite_report_module, so that its layout is checked against them):
#pragma once

#include "reportkit/frame.h"
#include "reportkit/sections.h"
#include "statements/fintable.h"

namespace kit::onecolumn {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money, kit::Money, kit::Text>;
using GroupStart = kit::Section<"GrupBaşlangıç", kit::Text, kit::Text>;
using GroupEnd = kit::Section<"GrupSon", kit::Text, kit::Money, kit::Money, kit::Money, kit::Text>;
// An account line on the credit side (and a line of equal amounts) ...
using CreditLine = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money>;
// ... and on the debit side.
using DebitLine = kit::Section<"KKayıt", kit::Text, kit::Text, kit::Money, kit::Money, kit::Money>;
using Rule = kit::Section<"Çizgi">;
using Error1 = kit::Section<"Error1">;
using Error2 = kit::Section<"Error2">;

}  // namespace kit::onecolumn

namespace kit {

struct OneColumnDef {
  FinSheetDef sheet;       // column titles, side strings, start error cell
  FinDialogDef dialog;     // default table, footnote file
  FinTotals totals;        // where the account lines' amounts come from
  const char* endDefault;  // the date that an empty "BitTarih" stands for
  bool skipZeroLines;      // "Hareketsiz" applies (a step then takes the lines it skips)
  bool error2AtEnd;        // "Error2" before the release at the end of the table
  bool emptyGroupCode;     // the page's group headings carry no code
};

class OneColumnStatement {
 public:
  explicit OneColumnStatement(const OneColumnDef& def);
  OneColumnStatement(const OneColumnStatement&) = delete;
  OneColumnStatement& operator=(const OneColumnStatement&) = delete;

  LedgerFiles files;

  // STARTREPORT: StmtInit, the keys, the table, the first-call flag, the sums.
  bool Start();
  // OUTPUTSECTION: one item (with the zero lines it skips).
  std::int16_t Step(ReportHandle handle);
  void SendHeader(ReportHandle handle);
  // Page number, grand debit, grand credit, their balance and side.
  void SendFooter(ReportHandle handle);
  std::int16_t SheetTitle(ReportHandle handle) { return sheet_.Title(handle); }
  SheetResult SheetStep(ReportHandle handle) { return sheet_.Step(handle); }
  const DialogDef& Dialog() { return FinDialog(def_.dialog, keys_, params_); }

 private:
  std::int16_t Refused(ReportHandle handle);

  const OneColumnDef& def_;
  FinKeys keys_;
  Param params_[kFinParamCount];
  FinTable table_;
  FinTable* const list_[1] = {&table_};
  FinTables tables_{list_, 1};
  FinAccounts accounts_{files, keys_, def_.totals};
  FinSheet sheet_{def_.sheet, tables_, table_, accounts_};
  Amount groupDebit_, groupCredit_, grandDebit_, grandCredit_;
  char debitSide_[8] = {}, creditSide_[8] = {};
};

// The module definition of a one-column statement module: the frame's calls
// go to `statement`, over the three ledger files and eight sheet columns.
// A module that takes stored totals names the chart library and its export.
template <OneColumnStatement& statement>
constexpr ModuleDef OneColumnModule(const char* name, const char* cardLibrary = nullptr,
                                    const char* cardExport = nullptr) {
  return {
      .name = name,
      .files = statement.files.list,
      .sheetColumns = 8,
      .cardLibrary = cardLibrary,
      .cardExport = cardExport,
      .start = [] { return statement.Start(); },
      .section = [](ReportHandle h) { return statement.Step(h); },
      .header = [](ReportHandle h) { statement.SendHeader(h); },
      .footer = [](ReportHandle h) { statement.SendFooter(h); },
      .sheetTitle = [](ReportHandle h) { return statement.SheetTitle(h); },
      .sheetStep = [](ReportHandle h) { return statement.SheetStep(h); },
      .dialogDef = []() -> const DialogDef& { return statement.Dialog(); },
  };
}

}  // namespace kit
