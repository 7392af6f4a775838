// Stock (domain_stock, domain/stock/CMakeLists.txt): the pieces that the
// stock and invoice reports share.
//
//   slip types      the seventeen stock slip types (0..16), their names at
//                   strings 44..60 and how each one moves the stock; slip
//                   numbers as amounts and as text
//   ToMainUnit      a line's quantity in its card's main unit
//   PostQuantityByKind, SumItemMovements
//                   the stock balance, net sales and net consignment
//                   totals of a card's movements
//   StockMoveValues the in, out, purchase and sales figures of one line in
//                   the movement lists
//   StockWindow     the date window "BasTarih", "BitTarih", "TarihHaric"
//   StockCardHasMovement, SlipLineWalk, kStockLinesByItem
//                   the movement test of a stock card and the line walks
//   Warehouses, WarehouseList
//                   the warehouse selection "Ambar%lu" by warehouse number,
//                   read by the reports and shown in the dialogs' list
//   ItemCardTotal   the stock card library's stored quantities over the
//                   selected warehouses
//
// The stock card walk is kit::CardWalk over SKRT with kStockCards
// (cardwalk.h); a card walk with the movement rule gives the walk a test
// that calls StockCardHasMovement when "Hareketsiz" is 1. The line amount
// (StockLineAmount) and a slip's grand total (SlipNetTotal) are in
// stock/invoice.h. Lookups whose result a report does not examine use
// ReadById (reportkit/lookups.h), which leaves nothing of an earlier record
// behind.
//
// Every amount is combined through AMTCALC (kit::Amount).
#pragma once

#include <cstdint>
#include <vector>

#include "datafiles/records.h"
#include "reportkit/cards.h"
#include "reportkit/datewindow.h"
#include "reportkit/frame.h"
#include "reportkit/money.h"
#include "reportkit/movements.h"
#include "reportkit/params.h"
#include "reportkit/slipnumber.h"
#include "reportkit/typetexts.h"
#include "suite/types.h"
#include "win16.h"

namespace kit {

// ---------------------------------------------------------------- slip types

// StockSlip.slipType of a delivery note or stock slip: 0..16.
inline constexpr int kStockSlipTypeCount = 17;
// The name of type n is string 44 + n of the stock modules.
inline constexpr int kStockSlipTypeStrings = 44;
using StockSlipTypeNames = TypeTexts<kStockSlipTypeCount>;

// How a slip type moves the stock: in (4, 5, 6, 7, 8, 10, 14, 16), out (0,
// 1, 2, 3, 9, 11, 12, 13), or not at all (the warehouse transfer 15 and
// every value outside 0..16).
enum class StockDirection : std::uint8_t { None, In, Out };
StockDirection DirectionOf(std::int16_t slipType);

// "Fis%d", n = 0..16, default 1: the stock slip types a report takes.
inline Param StockSlipTypeParam(std::int16_t* flags) { return FlagsParam("Fis%d", flags, kStockSlipTypeCount, 1); }
// "FFis%d", n = 0..9, default 1: the invoice types 0, 1, 2, 5, 6, 7, 20,
// 21, 22, 23 in this order (IsInvoiceTypeSelected, filters.h).
inline constexpr int kInvoiceTypeCount = 10;
inline Param InvoiceTypeParam(std::int16_t* flags) { return FlagsParam("FFis%d", flags, kInvoiceTypeCount, 1); }

// Slip numbers as amounts and texts: SlipNumberAmount, SlipNumberText
// (reportkit/slipnumber.h).

// ---------------------------------------------------------------- quantities

// The line's quantity in the card's main unit. A line in unit 2 (or 3)
// multiplies its quantity by the card's unit2Factor (unit3Factor), or
// divides it by that factor when unit2Divides (unit3Divides) is set, so 3
// in a unit of which 12 make the main unit give exactly 0.25; a dividing
// factor of zero gives zero. Any other unit number is the main unit. The
// unit price is never converted.
money10 ToMainUnit(const StockItem& card, const StockLine& line);

// The four totals that a card's movements build.
struct StockTotals {
  money10 balance{};               // stock on hand
  money10 netSales{};              // types 0 and 1 less 6 and 7
  money10 consignmentPurchases{};  // type 4 less 9
  money10 consignmentSales{};      // type 3 less 8
};

// Adds the quantity to the totals or takes it off them by the slip type:
//
//   type  balance  other                 type  balance  other
//    0     -       net sales +            9     -       consignment purchases -
//    1     -       net sales +           10     +
//    2     -                             11     -
//    3     -       consignment sales +   12     -
//    4     +       consignment purch. +  13     -
//    5     +                             14     +
//    6     +       net sales -           15
//    7     +       net sales -           16     +
//    8     +       consignment sales -
//
// Where a type changes two totals the other total changes first. Any other
// type changes nothing.
void PostQuantityByKind(std::int16_t slipType, money10& balance, money10& netSales, money10& consignmentPurchases,
                        money10& consignmentSales, const money10& quantity);

// ---------------------------------------------------------------- line figures

// The figures of one line as the movement lists by account and by item show
// them: the main-unit quantity as in or out by the slip type's direction,
// the line's net amount (StockLineAmount without the retail rule) as a
// purchase when the line brought a quantity in, else as a sale (a transfer
// too, and an incoming line of quantity zero).
struct StockMoveValues {
  Amount in, out, purchase, sales;

  static StockMoveValues Of(const StockItem& card, const StockLine& line, std::int16_t slipType);
  StockMoveValues& operator+=(const StockMoveValues& b);
};

// ---------------------------------------------------------------- date window

// The movement window: "BasTarih" and "BitTarih" (texts of 16 bytes; an
// empty begin stands for 1/1/1900, an empty end for the module's end date,
// kDateEndJanuary or kDateEndDecember, while the texts stay empty:
// ParseWindow, datewindow.h) and "TarihHaric" (1: the movements outside
// the window). Both days belong to the window.
struct StockWindow {
  char dateFrom[16] = {};
  char dateTo[16] = {};
  std::int16_t exclude = 0;
  date4 from{}, to{};

  // Parses the two texts (after they were read).
  void Prepare(const char* endDefault);
};

// "BasTarih", "BitTarih", "TarihHaric", in this order.
inline constexpr int kStockWindowParamCount = 3;
void StockWindowParams(StockWindow& window, Param* out);

// ---------------------------------------------------------------- line walks

// SHAR key 1 {item id, date}: a card's lines in date order. With
// DateRangeWalk (movements.h) it walks the card's lines of a window or
// outside it; kStockSlipsByAccount does the same over an account's slips.
inline constexpr DateKey kStockLinesByItem{1, 8, 4, 12, 0};

// The lines of one slip (SHAR key 0, StockLine.slipId), read into the
// file's record buffer. Between calls nothing else may move the file's
// position block.
class SlipLineWalk {
 public:
  explicit SlipLineWalk(File<StockLine>& shar) : shar_(shar) {}
  // 1: the buffer holds the slip's first line; 0: it has none.
  std::int16_t First(std::uint32_t slipId);
  // 1: the buffer holds the next line of the slip; 0: no more.
  std::int16_t Next();

 private:
  bool Holds() const;
  File<StockLine>& shar_;
  std::uint32_t slipId_ = 0;
  std::int16_t status_ = 1;
  std::uint32_t key_ = 0;
};

// 1 when the card has a line in the window (in the file's record buffer
// afterwards), or outside it when the window is excluded; 0 otherwise.
// Which slips the lines belong to is not examined.
std::int16_t StockCardHasMovement(const StockItem& card, File<StockLine>& shar, const StockWindow& window);

// ---------------------------------------------------------------- warehouses

// Warehouse numbers: 0 is the central warehouse "Merkez Ambar" (string 3,
// no record), the others are Warehouse.id values. The selection keeps one
// flag per number 0..49; a set flag 0 selects every warehouse, and a
// warehouse numbered 50 or more is selected only through flag 0.
inline constexpr int kWarehouseCount = 50;
inline constexpr int kCentralWarehouseString = 3;

struct Warehouses {
  std::int16_t flag[kWarehouseCount] = {};

  // Flag 0, or the number's own flag.
  bool Selected(std::uint32_t number) const;
};

// The two ways the reports keep their selection.
enum class WarehouseRule : std::uint8_t {
  // Stock reports: a warehouse without a key is not selected, and the
  // reading stops once warehouse 0 is selected (the others do not matter
  // then); the dialog erases "Parametre" at OK before it writes its keys,
  // so no key of a removed warehouse survives.
  Stock,
  // Invoice reports: a warehouse without a key is selected; the dialog
  // writes over the keys it has.
  Invoice,
};

// The keys "Ambar%d" of the module's INI file by warehouse number 0..49,
// after all fifty flags were cleared.
void ReadWarehouses(Warehouses& selection, WarehouseRule rule);

// Own-warehouse test: the slip's warehouseNo is selected. With target, a
// slip also passes when its targetWarehouseNo (the receiving warehouse of a
// transfer) is selected.
enum class WarehouseTest : std::uint8_t { Own, WithTarget };
std::int16_t IsWarehouseSelected(const Warehouses& selection, const StockSlip& slip, WarehouseTest test);

// Sets the four totals to `initial` and posts every movement of the card
// (SHAR key 1) in the window, or outside it, whose slip is a delivery note
// or stock slip and passes the warehouse test with target. Lines dated on
// the window's first or last day are not taken when the window is excluded.
// A line whose slip cannot be read counts as one of a zero-filled slip.
// Moves the position of both files and overwrites their record buffers.
void SumItemMovements(const StockItem& card, File<StockSlip>& sfis, File<StockLine>& shar, StockTotals& totals,
                      const money10& initial, const StockWindow& window, const Warehouses& selection);

// The stored quantities of the stock card library (ITEMCARD "StokExtra"),
// in the card's main unit. A module that takes them names the library in
// its ModuleDef (.cardLibrary = kItemCardLibrary, .cardExport =
// kItemTotalsExport), so that STARTREPORT binds the export.
enum class ItemTotal : std::int16_t {
  StockOnHand = 1,
  ConsignmentReceived = 2,  // net, type 4 less 9
  ConsignmentGiven = 3,     // net, type 3 less 8
  NetSales = 4,             // types 0 and 1 less 6 and 7
};
// The quantity of one warehouse; zero when no export is bound.
money10 ItemCardTotal(std::int32_t itemId, ItemTotal kind, std::int32_t warehouse);
// The sum over the selected warehouses 0..49; when warehouse 0 is selected,
// its quantity alone.
money10 ItemCardTotal(std::int32_t itemId, ItemTotal kind, const Warehouses& selection);

// The "Ambar İsmi" list of a dialog. At WM_INITDIALOG the list gets
// "Merkez Ambar" (warehouse 0) and then, in number order, every warehouse
// of SAMB numbered 1 to 49 by its name (the creation parameter holds the
// data directory at offset 0 and the company suffix at offset 256); SAMB is
// closed again before Init returns. Entry k is selected when the key
// "Ambar%lu" of its warehouse number is set (a missing key: the rule's
// default). At OK each entry is written under the key of its number, "1"
// or "0"; the stock rule erases "Parametre" first. When SAMB does not open
// the list stays empty ("Merkez Ambar" included), and OK erases nothing and
// writes no warehouse key, so the stored selection is kept; in the dialogs
// made with WithoutFile::SetUpStops the rest of the set-up (the enabling of
// the range's controls, the "CAL" marks of the date edits) is not done
// either. When SAMB is damaged and its walk ends before the last warehouse,
// the list shows what was read and OK likewise writes nothing.
//
//   kit::WarehouseList warehouses(1028, kit::WarehouseRule::Stock);
//   ... Setup{..., .onInit = [](HWND d, LPARAM c) { warehouses.Init(d, c); },
//                  .onOk = [](HWND d) { warehouses.Ok(d); }}
class WarehouseList {
 public:
  enum class WithoutFile : std::uint8_t { SetUpGoesOn, SetUpStops };

  WarehouseList(int listId, WarehouseRule rule, WithoutFile withoutFile = WithoutFile::SetUpGoesOn)
      : listId_(listId), rule_(rule), withoutFile_(withoutFile) {}

  void Init(HWND dialog, LPARAM creation);
  // Init as a set-up step (DialogDef::onFill): false when SAMB did not open
  // and the set-up stops there.
  bool Fill(HWND dialog, LPARAM creation) {
    Init(dialog, creation);
    return listed_ || withoutFile_ == WithoutFile::SetUpGoesOn;
  }
  // Before the dialog writes its parameter table.
  void Ok(HWND dialog);

  // SAMB opened at the last Init.
  bool Listed() const { return listed_; }
  // Warehouse number of each entry.
  const std::vector<std::uint32_t>& Numbers() const { return numbers_; }

 private:
  int listId_;
  WarehouseRule rule_;
  WithoutFile withoutFile_;
  bool listed_ = false;
  bool complete_ = false;  // and was read to its end
  std::vector<std::uint32_t> numbers_;
};

}  // namespace kit
