// billvat: "Fatura Toplam Kdv Raporu", one line per VAT rate with the VAT
// base and the VAT of the invoices in a date window, on the paid side (VAT
// on purchases and on returned sales, "Ödenen") and on the collected side
// (VAT on sales and on returned purchases, "Tahsil Edilen"). The page
// footer ("TKayit") carries the running sums of the four amounts.
//
// One walk over every invoice of the file, at the start, collects the rates
// and sums them: every invoice, whatever its date or special code, offers
// its rates (the service rate of a service invoice, types 20 to 23, the
// expense rate of every invoice, the line rates of the others; zero is no
// rate), and the invoices of the date window (or of its outside: an invoice
// dated on either day of the window then counts in no line) whose special
// code passes "FisOzelKod" add what they hold at each rate. The list grows
// with the rates found and is then put in ascending order, one report line
// per rate; a rate found only outside the window still has its line, with
// zero amounts.
//
// What an invoice adds at a rate:
//   with lines     every line at that rate its base, the line's net amount
//                  (quantity x price, brought out of the VAT for the retail
//                  types 1 and 6, less its discounts) times the invoice's
//                  ratio (net after the slip discount / net before), taken
//                  once through a double, and that base's VAT; the expense,
//                  when the expense and its rate are set and the rate is
//                  this one, as a base of its own with its VAT
//   service        its service amount less the slip's discounts with its
//                  VAT, when the service rate is this one; its expense with
//                  its VAT, when the expense rate is this one
// on the side of the invoice's type: collected 0, 1, 2, 20, 22; paid 5, 6,
// 7, 21, 23; any other type adds nothing. Each rate's sums grow in the
// order of the file, invoice by invoice, the expense of a service invoice
// before its service.
//
// The report's place is the index of the current rate: each call sends the
// line of one rate and moves on; the end of the list ends the report. The
// working tables are reserved at the start and grow when they must; should
// memory run out, STARTREPORT answers 0.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "datafiles/records.h"
#include "invoices/invoicescan.h"
#include "reportkit/report.h"
#include "billvat_ids.h"
#include "stock/invoice.h"
#include "stock/stock.h"

namespace {

using kit::Money;
using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"TKayit", kit::Int, Money, Money, Money, Money>;
using Kayit = kit::Section<"Kayit", Money, Money, Money, Money, Money>;

kit::File<StockLine> shar("SHAR");
kit::File<StockSlip> sfis("SFIS");
kit::DataFile* const kFiles[] = {&shar, &sfis};

// ---------------------------------------------------------------- parameters

char slipCode[10] = {};            // "FisOzelKod", over StockSlip.specialCode
std::int16_t excludeSlipCode = 0;  // "FisOzelHaric"
kit::StockWindow window;           // "BasTarih", "BitTarih", "TarihHaric"

// In the order the dialog writes them: "FisOzelKod", "BasTarih", "BitTarih",
// "TarihHaric", "FisOzelHaric".
kit::ParamTable params;
const int kSlipCode = params.Add(kit::TextParam("FisOzelKod", slipCode, std::int16_t(sizeof slipCode), true));
const int kWindow = params.Add([](kit::Param* out) { kit::StockWindowParams(window, out); });
const int kExcludeSlipCode = params.Add(kit::FlagParam("FisOzelHaric", &excludeSlipCode, 0));

// ---------------------------------------------------------------- sides

struct VatSums {
  kit::Amount paidBase, paidVat, collectedBase, collectedVat;

  VatSums& operator+=(const VatSums& b) {
    paidBase += b.paidBase;
    paidVat += b.paidVat;
    collectedBase += b.collectedBase;
    collectedVat += b.collectedVat;
    return *this;
  }
};

enum class Side : std::uint8_t { None, Collected, Paid };

Side SideOf(std::int16_t invoiceType) {
  switch (invoiceType) {
    case 0: case 1: case 2: case 20: case 22:
      return Side::Collected;
    case 5: case 6: case 7: case 21: case 23:
      return Side::Paid;
    default:
      return Side::None;
  }
}

// Adds base and VAT to the pair of the type's side.
void AddVatBySide(std::int16_t invoiceType, const kit::Amount& base, const kit::Amount& vat, VatSums& sums) {
  switch (SideOf(invoiceType)) {
    case Side::Collected:
      sums.collectedBase += base;
      sums.collectedVat += vat;
      break;
    case Side::Paid:
      sums.paidBase += base;
      sums.paidVat += vat;
      break;
    case Side::None:
      break;
  }
}

const kit::Amount& Hundred() {
  static const kit::Amount hundred = kit::Amount::FromText("100");
  return hundred;
}

// ---------------------------------------------------------------- the rates

// One report line: a rate and what the invoices of the window hold at it.
struct RateLine {
  money10 rate;
  VatSums sums;
};
// The distinct non-zero rates of every invoice, ascending after the walk.
std::vector<RateLine> rateLines;
std::size_t rateIndex = 0;  // the line of the next report call

kit::InvoiceLineWalk lines(shar);
kit::DateRangeFilter inWindow(sfis, kit::kInvoicesByDate);

// Invoices first in SFIS key 2 {isInvoice, date, slipType}.
std::int16_t FirstInvoice(unsigned char (&key)[8]) {
  std::memset(key, 0, sizeof key);
  const std::int16_t invoice = 1;
  std::memcpy(key, &invoice, sizeof invoice);
  return sfis.GreaterOrEqual(2, key);
}

// The line of `rate`, added at the end when the list does not hold it yet.
RateLine& LineAt(const money10& rate) {
  const kit::Amount r(rate);
  for (RateLine& known : rateLines)
    if (kit::Amount(known.rate) == r) return known;
  return rateLines.emplace_back(RateLine{rate, {}});
}

void OfferRate(const money10& rate) {
  if (!kit::Amount(rate).IsZero()) LineAt(rate);
}

// ---------------------------------------------------------------- one invoice

// The line table of the invoice being summed: each line's rate and net
// amount, so that its lines are read once.
struct LineShare {
  money10 rate;
  money10 net;
};
std::vector<LineShare> shares;

// What one invoice of a line type holds at each of its rates: the sum of
// its line bases at that rate with their VAT, and its expense at the
// expense rate. Rate zero has no entry.
struct InvoiceVatEntry {
  money10 rate;
  money10 vat;
  money10 base;
};
std::vector<InvoiceVatEntry> vatTable;

void AddToTable(const money10& rate, const kit::Amount& base, const kit::Amount& vat) {
  const kit::Amount r(rate);
  if (r.IsZero()) return;
  for (InvoiceVatEntry& e : vatTable) {
    if (kit::Amount(e.rate) != r) continue;
    e.base = (kit::Amount(e.base) + base).raw();
    e.vat = (kit::Amount(e.vat) + vat).raw();
    return;
  }
  vatTable.push_back({rate, vat.raw(), base.raw()});
}

// Offers the rates of an invoice of a line type: its expense rate, then
// the rates of its lines in their order. When `counted`, also builds its
// VAT table.
void ReadLineInvoice(const StockSlip& invoice, bool counted) {
  const std::int16_t type = invoice.slipType;
  OfferRate(invoice.expenseVatRate);
  shares.clear();
  vatTable.clear();
  kit::Amount after;  // the lines less their discounts
  for (std::int16_t more = lines.First(std::uint32_t(invoice.id)); more; more = lines.Next()) {
    OfferRate(shar.rec.vatRate);
    if (!counted) continue;
    const kit::Amount net = kit::StockLineAmount(shar.rec, type, true);
    after += net;
    shares.push_back({shar.rec.vatRate, net.raw()});
  }
  if (!counted) return;
  const kit::Amount slipDiscount(kit::CascadeOf(invoice, after.raw()));
  const double ratio = after.IsZero() ? 1.0 : (after - slipDiscount).ToDouble() / after.ToDouble();
  for (const LineShare& e : shares) {
    const kit::Amount base = kit::Amount::FromDouble(kit::Amount(e.net).ToDouble() * ratio);
    AddToTable(e.rate, base, base * kit::Amount(e.rate) / Hundred());
  }
  const kit::Amount expense(invoice.expense), expenseRate(invoice.expenseVatRate);
  if (!expense.IsZero() && !expenseRate.IsZero())
    AddToTable(invoice.expenseVatRate, expense, expense * expenseRate / Hundred());
  for (const InvoiceVatEntry& e : vatTable) AddVatBySide(type, e.base, e.vat, LineAt(e.rate).sums);
}

// Offers the rates of a service invoice, its service rate and then its
// expense rate; when `counted`, adds its expense and then its net service
// amount at their rates.
void ReadServiceInvoice(const StockSlip& s, bool counted) {
  OfferRate(s.serviceVatRate);
  OfferRate(s.expenseVatRate);
  if (!counted) return;
  const std::int16_t type = s.slipType;
  const kit::Amount expense(s.expense), expenseRate(s.expenseVatRate);
  const kit::Amount service(s.serviceAmount), serviceRate(s.serviceVatRate);
  const kit::Amount net = service - kit::Amount(kit::CascadeOf(s, s.serviceAmount));
  if (!expenseRate.IsZero()) AddVatBySide(type, expense, expense * expenseRate / Hundred(), LineAt(s.expenseVatRate).sums);
  if (!serviceRate.IsZero()) AddVatBySide(type, net, net * serviceRate / Hundred(), LineAt(s.serviceVatRate).sums);
}

// One walk over every invoice, whatever its date or special code: each
// offers its rates to the list, and each of the window whose special code
// passes (and whose type has a side) adds what it holds at its rates, in
// the order of the file. False when a table could not grow.
bool CollectAndSumRates() {
  rateLines.clear();
  try {
    inWindow.Begin(1, window.from, window.to, window.exclude);
    unsigned char key[8];
    for (std::int16_t st = FirstInvoice(key); st == 0 && sfis.rec.isInvoice == 1; st = sfis.Next(2, key)) {
      const StockSlip& s = sfis.rec;
      const bool counted = inWindow.Selects(key) && kit::MatchPattern(slipCode, excludeSlipCode, s.specialCode) &&
                           SideOf(s.slipType) != Side::None;
      if (kit::IsServiceInvoice(s.slipType)) ReadServiceInvoice(s, counted);
      else ReadLineInvoice(s, counted);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::sort(rateLines.begin(), rateLines.end(),
            [](const RateLine& a, const RateLine& b) { return kit::Amount(a.rate) < kit::Amount(b.rate); });
  return true;
}

// ---------------------------------------------------------------- run state

VatSums totals;  // of the lines printed

// False when the tables cannot be had.
bool Start() {
  kit::ReadParams(params);
  window.Prepare(kit::kDateEndJanuary);
  totals = VatSums{};
  rateIndex = 0;
  try {
    rateLines.reserve(99);
    shares.reserve(310);
    vatTable.reserve(16);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return CollectAndSumRates();
}

// ---------------------------------------------------------------- print road

// A refused line adds nothing to the sums and the index stays.
std::int16_t NextSection(ReportHandle h) {
  if (rateIndex >= rateLines.size()) return 0;
  const RateLine& l = rateLines[rateIndex];
  const VatSums& s = l.sums;
  if (!Kayit::Send(h, l.rate, s.paidBase, s.paidVat, s.collectedBase, s.collectedVat)) return 0;
  totals += s;
  ++rateIndex;
  return 1;
}

void SendFooter(ReportHandle h) {
  Footer::Send(h, kit::PageNumber(), totals.paidBase, totals.paidVat, totals.collectedBase, totals.collectedVat);
}

// ---------------------------------------------------------------- spreadsheet

// Titles over the cells: "KDV Oranı", "Ödenecek Matrah", "Ödenecek Kdv",
// "Tahsil Edilen Matrah", "Tahsil Edilen Kdv", each followed by a tab.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, {1023, 1024, 1025, 1026, 1028}, true); }

// One row per rate: the rate, the paid base and VAT, the collected base and
// VAT, and an empty sixth cell.
kit::SheetResult SheetStep(ReportHandle h) {
  if (rateIndex >= rateLines.size()) return kit::kSheetEnd;
  const RateLine& l = rateLines[rateIndex];
  const VatSums& s = l.sums;
  char row[500], cells[5][20];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t", kit::AmountCell(l.rate, cells[0]), kit::AmountCell(s.paidBase, cells[1]),
           kit::AmountCell(s.paidVat, cells[2]), kit::AmountCell(s.collectedBase, cells[3]),
           kit::AmountCell(s.collectedVat, cells[4]));
  kit::SheetResult r = kit::SheetRow(h, row);
  if (r == kit::kSheetMore) ++rateIndex;
  return r;
}

// ---------------------------------------------------------------- dialog

const kit::Control kControls[] = {
    {kit::ControlKind::Edit, IDC_SLIP_CODE, &params[kSlipCode]},
    {kit::ControlKind::DateEdit, IDC_DATE_FROM, &params[kWindow], 0, 10},      // "BasTarih"
    {kit::ControlKind::DateEdit, IDC_DATE_TO, &params[kWindow + 1], 0, 10},  // "BitTarih"
    {kit::ControlKind::Check, IDC_EXCLUDE_DATES, &params[kWindow + 2]},            // "TarihHaric"
    {kit::ControlKind::Check, IDC_EXCLUDE_SLIP_CODE, &params[kExcludeSlipCode]},
};

const kit::DialogDef& Dialog() {
  static const kit::DialogDef def = {.controls = kControls,
                                     .controlCount = int(sizeof kControls / sizeof kControls[0]),
                                     .params = params.data(),
                                     .paramCount = params.size()};
  return def;
}

const kit::ModuleDef kDef = {
    .name = "billvat",
    .files = kFiles,
    .sheetColumns = 5,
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
