// billreport: "Fatura Raporu", the invoices with their lines. For each
// invoice a head ("Tanim": type, account title, date, number), then one
// line ("Kayit") per stock line with the stock name, the quantity in the
// line's own unit and the line's value with its VAT. A service invoice
// (types 20 to 23), which has no lines, gets one line with an empty name,
// quantity zero and its whole invoice total. The page footer carries the
// sum of the values printed so far.
//
// The invoices are those of the invoice scan (reportkit/invoicescan.h)
// over this module's own keys, the same as the invoice list's; an empty
// end date stands for 31/1/2050.
//
// A line's value: quantity x price (for the retail types 1 and 6 brought
// out of the VAT), less the line's discounts, rounded once through a
// double, plus its VAT at the line's rate. The slip discount and the
// expense of an invoice with lines are not spread over its lines. A line
// whose stock card is missing shows an empty name; it and the lines after
// it are listed like any other.
//
// Each call sends one section: an invoice's head, then its lines; the call
// after the last line of an invoice with lines sends nothing, and so does
// the call after the head of an invoice that has none.
#include "datafiles/records.h"
#include "invoices/invoicescan.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "billreport_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", Money, kit::Int>;
using Tanim = kit::Section<"Tanim", Text, Text, kit::Date, Money>;
using Kayit = kit::Section<"Kayit", Text, Money, Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockItem> skrt("SKRT");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &sfis, &skrt, &shar};

// ---------------------------------------------------------------- parameters

kit::InvoiceSelection selection;
kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::InvoiceSelectionParams(selection, out); }), true);

// Strings 40 to 49: the names of the invoice types 0, 1, 2, 5, 6, 7, 20,
// 21, 22, 23.
constexpr int kInvoiceTypeStrings = 40;
kit::InvoiceTypeNames typeNames;

// ---------------------------------------------------------------- run state

kit::InvoiceSlipScan invoices(sfis, ckrt, selection);
kit::InvoiceLineWalk lines(shar);
bool nextInvoice = true;   // the next call starts the next invoice
std::int16_t lineMore = 0; // the SHAR buffer holds a line of the current invoice
kit::Amount printed;       // the values of every line sent

bool Start() {
  kit::ReadParams(params);
  selection.Prepare(kit::kDateEndJanuary);
  typeNames.Load(kInvoiceTypeStrings);
  invoices.Restart();
  nextInvoice = true;
  lineMore = 0;
  printed = kit::Zero();
  return true;
}

// ---------------------------------------------------------------- lines

struct LineFigures {
  const char* name = "";
  kit::Amount quantity, value;
};

// 0: a stock line of the current invoice, with its figures; 1: no stock
// line, either a service invoice (empty name, quantity zero, the invoice
// total as the value) or no further line of the invoice (nothing set).
std::int16_t ComputeInvoiceLine(LineFigures& out) {
  static const kit::Amount hundred = kit::Amount::FromText("100");
  out = LineFigures{};
  const StockSlip& s = sfis.rec;
  if (kit::IsServiceInvoice(s.slipType)) {
    kit::InvoiceFigures f;
    kit::SharedInvoiceCore().FromService(s, f);
    out.value = f.net + f.vat + f.expenseVat + f.expense;
    return 1;
  }
  if (!lineMore) return 1;
  const StockLine& line = shar.rec;
  kit::ReadById(skrt, line.itemId);
  out.name = skrt.rec.name;
  out.quantity = line.quantity;
  const kit::Amount net = kit::StockLineAmount(line, s.slipType, true);
  const kit::Amount base = kit::Amount::FromDouble(net.ToDouble());
  out.value = base + base * kit::Amount(line.vatRate) / hundred;
  return 0;
}

// ---------------------------------------------------------------- steps

// One step of the report: the head of the next invoice, one of its lines,
// or the end of its lines.
enum class Step { End, Head, Line, LinesDone };
LineFigures line;

Step NextStep() {
  if (nextInvoice) {
    if (!invoices.NextInvoiceSlip()) return Step::End;
    nextInvoice = false;
    lineMore = lines.First(std::uint32_t(sfis.rec.id));
    return Step::Head;
  }
  if (ComputeInvoiceLine(line) == 0) return Step::Line;
  nextInvoice = true;
  // A service invoice has its one line; an invoice with lines has shown them all.
  return kit::IsServiceInvoice(sfis.rec.slipType) ? Step::Line : Step::LinesDone;
}

// After a line went out: the invoice's next line.
void LineTaken() {
  if (!nextInvoice) lineMore = lines.Next();
}

// ---------------------------------------------------------------- print road

// A refused line adds nothing to the printed total.
std::int16_t NextSection(ReportHandle h) {
  const StockSlip& s = sfis.rec;
  switch (NextStep()) {
    case Step::End:
      return 0;
    case Step::Head:
      return Tanim::Send(h, typeNames[s.slipType], ckrt.rec.name, s.date, kit::SlipNumberAmount(s.slipNo)) ? 1 : 0;
    case Step::Line:
      if (!Kayit::Send(h, line.name, line.quantity, line.value)) return 0;
      printed += line.value;
      LineTaken();
      return 1;
    case Step::LinesDone:
      return 1;
  }
  return 0;
}

void SendFooter(ReportHandle h) { Footer::Send(h, printed, kit::PageNumber()); }

// ---------------------------------------------------------------- spreadsheet

// "Tarih", "Fiş No", "Fiş Türü", "Cari Ünvan", each followed by a tab.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 50, 4, true); }

// An invoice row with its cells under the titles (date, number, type,
// account title) and an empty fifth cell; a row per line: name, quantity,
// an empty cell, value and an empty fifth cell. A service invoice has its
// one line row as on the printed road.
kit::SheetResult SheetStep(ReportHandle h) {
  const StockSlip& s = sfis.rec;
  char row[500];
  switch (NextStep()) {
    case Step::End:
      return kit::kSheetEnd;
    case Step::Head: {
      char date[24], number[11];
      wsprintf(row, "%s\t%s\t%s\t%s\t", kit::DateCell(s.date, date), kit::SlipNumberText(s.slipNo, number),
               typeNames[s.slipType], ckrt.rec.name);
      return kit::SheetRow(h, row);
    }
    case Step::Line: {
      char quantity[20], value[20];
      wsprintf(row, "%s\t%s\t\t%s\t", line.name, kit::AmountCell(line.quantity, quantity),
               kit::AmountCell(line.value, value));
      kit::SheetResult r = kit::SheetRow(h, row);
      if (r == kit::kSheetMore) LineTaken();
      return r;
    }
    case Step::LinesDone:
      return kit::kSheetMore;
  }
  return kit::kSheetEnd;
}

// ---------------------------------------------------------------- dialog

// The account range with its "?" buttons, the date window, the invoice-type
// list, the warehouse list and the invoice's special code.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
// Without the warehouse file the set-up stops at the list: the range
// keeps every control enabled and the date edits get no "CAL".
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Invoice, kit::WarehouseList::WithoutFile::SetUpStops);

std::vector<kit::Control> Controls() {
  const kit::Param* window = &params[kit::kInvoiceWindowParam];
  const kit::Param* slip = &params[kit::kInvoiceSlipCodeParam];
  return kit::CardRangeControls(params.data(), kIds,
                                {{kit::ControlKind::DateEdit, IDC_DATE_FROM, &window[0], 0, 10},
                                 {kit::ControlKind::DateEdit, IDC_DATE_TO, &window[1], 0, 10},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &window[2]},
                                 {kit::ControlKind::List, IDC_INVOICE_TYPES, &params[kit::kInvoiceTypesParam], kInvoiceTypeStrings},
                                 {kit::ControlKind::Edit, IDC_SLIP_CODE, &slip[0]},
                                 {kit::ControlKind::Check, IDC_EXCLUDE_SLIP_CODE, &slip[1]}});
}

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kPartyCardSearch,
                                                  Controls());
}

const kit::ModuleDef kDef = {
    .name = "billreport",
    .files = kFiles,
    .sheetColumns = 4,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
