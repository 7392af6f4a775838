// The invoice reports' selection of invoices and their lines:
//
//   InvoiceSelection  the keys of the invoice list and the invoice report:
//                     the account's code or title range and special codes
//                     (the eleven card-range keys), the invoice's special
//                     code "FisOzelKod" with "FisOzelHaric", the date window
//                     "BasTarih", "BitTarih", "TarihHaric", the invoice
//                     types "FFis%d" (0..9) and the warehouses "Ambar%d"
//                     (a warehouse without a key is selected)
//   InvoiceTypeNames  the names of the ten invoice types, loaded from the
//                     module's string table and looked up by type
//   InvoiceSlipScan   NextInvoiceSlip: the invoices of the window, one per
//                     call, each with its account card
//   InvoiceLineWalk   the lines that one invoice bills (SHAR key 2)
#pragma once

#include <cstdint>

#include "datafiles/records.h"
#include "reportkit/cardwalk.h"
#include "reportkit/frame.h"
#include "reportkit/movements.h"
#include "reportkit/params.h"
#include "reportkit/scan.h"
#include "stock/stock.h"

namespace kit {

// SFIS key 2 {isInvoice, date, slipType}: the invoices (isInvoice 1) in
// date order.
inline constexpr DateKey kInvoicesByDate{2, 4, 2, 12, 2};

struct InvoiceSelection {
  CardRange range;                       // of the invoice's account card
  char slipCode[10] = {};                // "FisOzelKod", over StockSlip.specialCode
  std::int16_t excludeSlipCode = 0;      // "FisOzelHaric"
  StockWindow window;                    // the invoice date
  std::int16_t types[kInvoiceTypeCount] = {};  // "FFis%d", in the order of IsInvoiceTypeSelected
  Warehouses warehouses;                 // "Ambar%d", by warehouse number

  // After the keys were read: parses the window (an empty end date stands
  // for `endDefault`) and reads the warehouse keys by the invoice rule.
  void Prepare(const char* endDefault);
};

// The card-range keys, then "FisOzelKod", "FisOzelHaric", "BasTarih",
// "BitTarih", "TarihHaric" and "FFis%d". The warehouse keys are not in the
// table: STARTREPORT reads them in Prepare, the dialog through its
// WarehouseList.
inline constexpr int kInvoiceSelectionParamCount = kCardRangeParamCount + 2 + kStockWindowParamCount + 1;
// Where the entries lie in the table.
inline constexpr int kInvoiceSlipCodeParam = kCardRangeParamCount;     // "FisOzelKod", then "FisOzelHaric"
inline constexpr int kInvoiceWindowParam = kCardRangeParamCount + 2;   // "BasTarih", "BitTarih", "TarihHaric"
inline constexpr int kInvoiceTypesParam = kInvoiceWindowParam + kStockWindowParamCount;  // "FFis%d"
void InvoiceSelectionParams(InvoiceSelection& selection, Param* out);

// The names of the invoice types 0..23, indexed by StockSlip.slipType. Load
// puts string first + k into the slot of the k-th type of the list 0, 1, 2,
// 5, 6, 7, 20, 21, 22, 23; every other slot, and every type outside 0..23,
// has the empty text.
struct InvoiceTypeNames {
  static constexpr int kSlots = 24;
  char text[kSlots][50] = {};

  void Load(int firstString);
  const char* operator[](int type) const { return type >= 0 && type < kSlots ? text[type] : ""; }
};

// NextInvoiceSlip: a resumable scan over SFIS key 2. Inside the window,
// from its first day to its last; with the window excluded, first the
// invoices dated before the first day and then those dated after the last,
// so that an invoice dated on either day is never taken (and when the first
// day is after the last every invoice comes once). An invoice is taken when,
// in this order: its special code passes "FisOzelKod"; its type is ticked;
// its own warehouse is selected; its account card (read by
// StockSlip.accountId, zero-filled when there is none) passes the code or
// title range and then the two special-code patterns. The invoice is in
// the SFIS buffer and its card in the CKRT buffer.
class InvoiceSlipScan {
 public:
  InvoiceSlipScan(File<StockSlip>& sfis, File<PartyAccount>& ckrt, const InvoiceSelection& selection)
      : sfis_(sfis), ckrt_(ckrt), selection_(selection), walk_(sfis, kInvoicesByDate) {}

  // The next call starts from the first invoice.
  void Restart() { scan_.Restart(); }
  // 1: the next invoice that passes; 0: no more (now and until a restart).
  std::int16_t NextInvoiceSlip();

 private:
  bool Passes();

  File<StockSlip>& sfis_;
  File<PartyAccount>& ckrt_;
  const InvoiceSelection& selection_;
  DateRangeWalk walk_;
  Scan scan_;
  std::int16_t more_ = 0;
};

// The lines that one invoice bills, in the order of SHAR key 2
// (StockLine.invoiceId), read into the file's record buffer. A read that
// fails ends the lines like the end of the file. Between calls nothing else
// may move the file's position block.
class InvoiceLineWalk {
 public:
  explicit InvoiceLineWalk(File<StockLine>& shar) : shar_(shar) {}
  // 1: the buffer holds the invoice's first line; 0: it has none.
  std::int16_t First(std::uint32_t invoiceId);
  // 1: the buffer holds the invoice's next line; 0: no more.
  std::int16_t Next();

 private:
  bool Holds() const { return status_ == 0 && shar_.rec.invoiceId == invoiceId_; }

  File<StockLine>& shar_;
  std::uint32_t invoiceId_ = 0;
  std::uint32_t key_ = 0;
  std::int16_t status_ = 1;
};

}  // namespace kit
