// billlist: "Fatura Listesi", one line per invoice with its date, number,
// type and account title and four amounts: the discount, the expense, the
// VAT and the invoice total. The page footer carries the running sums of
// the four amounts printed so far.
//
// The invoices are those of the invoice scan (reportkit/invoicescan.h):
// the invoice date window (an empty end date stands for 31/12/2050) or its
// outside, the invoice's special code, the ticked invoice types, the
// selected warehouses (a warehouse without a key is selected) and the
// account's code or title range and special codes. An invoice without its
// account card is one of an empty card.
//
// The amounts (ComputeInvoiceAmounts): an invoice with lines shows its line
// discounts plus its slip discount as the discount; a service invoice
// (types 20 to 23) shows a zero discount, its slip discount lowering its
// total only. The VAT includes the expense's VAT at its own rate.
#include "datafiles/records.h"
#include "invoices/invoicescan.h"
#include "reportkit/partytotals.h"
#include "reportkit/report.h"
#include "billlist_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", Money, Money, Money, Money, kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Date, Money, kit::Text, kit::Text, Money, Money, Money, Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&ckrt, &sfis, &shar};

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

struct Amounts {
  kit::Amount discount, expense, vat, total;

  Amounts& operator+=(const Amounts& b) {
    discount += b.discount;
    expense += b.expense;
    vat += b.vat;
    total += b.total;
    return *this;
  }
};
Amounts sums;  // of the lines printed

bool Start() {
  kit::ReadParams(params);
  selection.Prepare(kit::kDateEndDecember);
  typeNames.Load(kInvoiceTypeStrings);
  invoices.Restart();
  sums = Amounts{};
  return true;
}

// The four amounts of the invoice the scan delivered.
Amounts InvoiceAmounts() {
  money10 discount = kit::Zero(), expense = kit::Zero(), vat = kit::Zero(), total = kit::Zero();
  kit::ComputeInvoiceAmounts(sfis.rec, shar, discount, expense, vat, total);
  return {discount, expense, vat, total};
}

// ---------------------------------------------------------------- print road

// A refused line adds nothing to the sums.
std::int16_t NextSection(ReportHandle h) {
  if (!invoices.NextInvoiceSlip()) return 0;
  const Amounts a = InvoiceAmounts();
  const StockSlip& s = sfis.rec;
  if (!Kayit::Send(h, s.date, kit::SlipNumberAmount(s.slipNo), typeNames[s.slipType], ckrt.rec.name, a.discount,
                   a.expense, a.vat, a.total))
    return 0;
  sums += a;
  return 1;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, sums.discount, sums.expense, sums.vat, sums.total, kit::PageNumber());
}

// ---------------------------------------------------------------- spreadsheet

// "Tarih", "Fiş No", "Fiştür", "Cari Ünvan", "İndirim", "Masraf", "KDV",
// "Fatura Toplamı", each followed by a tab.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {50, 51, 57, 52, 53, 54, 55, 56}, true); }

// One row per invoice, the cells in the order of the printed line.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!invoices.NextInvoiceSlip()) return kit::kSheetEnd;
  const Amounts a = InvoiceAmounts();
  const StockSlip& s = sfis.rec;
  char row[500], date[24], number[11], discount[20], expense[20], vat[20], total[20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", kit::DateCell(s.date, date), kit::SlipNumberText(s.slipNo, number),
           typeNames[s.slipType], ckrt.rec.name, kit::AmountCell(a.discount, discount),
           kit::AmountCell(a.expense, expense), kit::AmountCell(a.vat, vat), kit::AmountCell(a.total, total));
  return kit::SheetRow(h, row);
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
    .name = "billlist",
    .files = kFiles,
    .sheetColumns = 8,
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
