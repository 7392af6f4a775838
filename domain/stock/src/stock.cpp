/*
 * Turns stock lines into quantities and values, and handles the date window and warehouse
 * selection that filter them. SumItemMovements shows the main path: walk a card's lines in the
 * window, read each line's slip, drop invoices and unselected warehouses, convert to the main unit
 * and post by slip type. The walks work in the record buffers of the files passed in, so a caller
 * must not expect those buffers to survive. WarehouseList edits in the dialog the same "Ambar"
 * keys that ReadWarehouses later reads.
 */
#include "stock/stock.h"

#include <cstring>

#include "amtcalc.h"
#include "datafiles/catalogue.h"
#include "reckeep.h"
#include "reportkit/lookups.h"
#include "stock/invoice.h"
#include "suite/datafilename.h"

namespace kit {

// ---------------------------------------------------------------- slip types

StockDirection DirectionOf(std::int16_t slipType) {
  switch (slipType) {
    case 4: case 5: case 6: case 7: case 8: case 10: case 14: case 16:
      return StockDirection::In;
    case 0: case 1: case 2: case 3: case 9: case 11: case 12: case 13:
      return StockDirection::Out;
    default:
      return StockDirection::None;
  }
}

// ---------------------------------------------------------------- quantities

money10 ToMainUnit(const StockItem& card, const StockLine& line) {
  money10 factor;
  std::int16_t divides;
  if (line.unitNo == 2) {
    factor = card.unit2Factor;
    divides = card.unit2Divides;
  } else if (line.unitNo == 3) {
    factor = card.unit3Factor;
    divides = card.unit3Divides;
  } else {
    return line.quantity;
  }
  Amount quantity(line.quantity);
  // AMTCALC gives zero for a division by zero.
  return (divides ? quantity / Amount(factor) : quantity * Amount(factor)).raw();
}

namespace {

void Add(money10& total, const money10& q) { AmtAdd(&total, &q, &total); }
void Sub(money10& total, const money10& q) { AmtSub(&total, &q, &total); }

}  // namespace

// Returns undo their own counter and move the balance the other way: a sale of 10 (type 0) and a
// return of 3 (type 6) leave netSales 7 and balance -7. Types that are neither sales nor
// consignment move the balance alone.
void PostQuantityByKind(std::int16_t slipType, money10& balance, money10& netSales, money10& consignmentPurchases,
                        money10& consignmentSales, const money10& quantity) {
  switch (slipType) {
    case 0: case 1:
      Add(netSales, quantity);
      Sub(balance, quantity);
      break;
    case 3:
      Add(consignmentSales, quantity);
      Sub(balance, quantity);
      break;
    case 4:
      Add(consignmentPurchases, quantity);
      Add(balance, quantity);
      break;
    case 6: case 7:
      Sub(netSales, quantity);
      Add(balance, quantity);
      break;
    case 8:
      Sub(consignmentSales, quantity);
      Add(balance, quantity);
      break;
    case 9:
      Sub(consignmentPurchases, quantity);
      Sub(balance, quantity);
      break;
    case 2: case 11: case 12: case 13:
      Sub(balance, quantity);
      break;
    case 5: case 10: case 14: case 16:
      Add(balance, quantity);
      break;
    default:  // 15 and every value outside the list
      break;
  }
}

// ---------------------------------------------------------------- line figures

StockMoveValues StockMoveValues::Of(const StockItem& card, const StockLine& line, std::int16_t slipType) {
  StockMoveValues v;
  // Passing false keeps the VAT inside retail prices.
  Amount amount(StockLineAmount(line, slipType, false));
  Amount quantity(ToMainUnit(card, line));
  switch (DirectionOf(slipType)) {
    case StockDirection::In: v.in = quantity; break;
    case StockDirection::Out: v.out = quantity; break;
    case StockDirection::None: break;
  }
  if (!v.in.IsZero()) v.purchase = amount;
  else v.sales = amount;
  return v;
}

StockMoveValues& StockMoveValues::operator+=(const StockMoveValues& b) {
  in += b.in;
  out += b.out;
  purchase += b.purchase;
  sales += b.sales;
  return *this;
}

// ---------------------------------------------------------------- date window

void StockWindow::Prepare(const char* endDefault) {
  ParseWindow(dateFrom, dateTo, endDefault, from, to);
}

// Fills three slots of `out`, which must have room for them.
void StockWindowParams(StockWindow& w, Param* out) {
  out[0] = DateParam("BasTarih", w.dateFrom, std::int16_t(sizeof w.dateFrom));
  out[1] = DateParam("BitTarih", w.dateTo, std::int16_t(sizeof w.dateTo));
  out[2] = FlagParam("TarihHaric", &w.exclude, 0);
}

// ---------------------------------------------------------------- line walks

bool SlipLineWalk::Holds() const { return status_ == 0 && shar_.rec.slipId == slipId_; }

std::int16_t SlipLineWalk::First(std::uint32_t slipId) {
  slipId_ = slipId;
  key_ = slipId;
  status_ = shar_.Equal(0, &key_);
  return Holds() ? 1 : 0;
}

// Once the walk has ended, further calls return 0 without moving the file.
std::int16_t SlipLineWalk::Next() {
  if (!Holds()) return 0;
  status_ = shar_.Next(0, &key_);
  return Holds() ? 1 : 0;
}

// Stops at the first line in the window and reads no slip, so invoice lines and unselected
// warehouses count as movement too.
std::int16_t StockCardHasMovement(const StockItem& card, File<StockLine>& shar, const StockWindow& w) {
  DateRangeWalk lines(shar, kStockLinesByItem);
  return lines.First(std::uint32_t(card.id), w.from, w.to, w.exclude);
}

// ---------------------------------------------------------------- warehouses

bool Warehouses::Selected(std::uint32_t number) const {
  // Flag 0 selects every number, even one beyond the table; otherwise the range test must come
  // before the index.
  return flag[0] != 0 || (number < std::uint32_t(kWarehouseCount) && flag[number] != 0);
}

void ReadWarehouses(Warehouses& s, WarehouseRule rule) {
  for (std::int16_t& f : s.flag) f = 0;
  const int def = rule == WarehouseRule::Stock ? 0 : 1;
  for (int n = 0; n < kWarehouseCount; ++n) {
    char key[16];
    wsprintf(key, "Ambar%d", n);
    s.flag[n] = std::int16_t(GetPrivateProfileInt(kSection, key, def, IniFile()));
    // Under the Stock rule a set flag 0 already covers the rest, so the other flags stay at the
    // zero written above.
    if (rule == WarehouseRule::Stock && n == 0 && s.flag[0]) break;
  }
}

std::int16_t IsWarehouseSelected(const Warehouses& s, const StockSlip& slip, WarehouseTest test) {
  if (s.Selected(slip.warehouseNo)) return 1;
  return test == WarehouseTest::WithTarget && s.Selected(slip.targetWarehouseNo) ? 1 : 0;
}

void SumItemMovements(const StockItem& card, File<StockSlip>& sfis, File<StockLine>& shar, StockTotals& t,
                      const money10& initial, const StockWindow& window, const Warehouses& selection) {
  // The totals are reset to `initial`, not added to, so sums over several cards must be made by
  // the caller.
  t.balance = t.netSales = t.consignmentPurchases = t.consignmentSales = initial;
  DateRangeWalk lines(shar, kStockLinesByItem);
  // These references show whatever record was read last, so the loop needs no copying.
  const StockLine& line = shar.rec;
  const StockSlip& slip = sfis.rec;
  for (std::int16_t more = lines.First(std::uint32_t(card.id), window.from, window.to, window.exclude); more;
       more = lines.Next()) {
    ReadById(sfis, line.slipId);
    if (slip.isInvoice || !IsWarehouseSelected(selection, slip, WarehouseTest::WithTarget)) continue;
    PostQuantityByKind(slip.slipType, t.balance, t.netSales, t.consignmentPurchases, t.consignmentSales,
                       ToMainUnit(card, line));
  }
}

namespace {
// StokExtra(item id, kind, warehouse, out).
typedef std::int16_t (*StokExtraProc)(std::uint32_t itemId, std::int16_t kind, std::int32_t warehouse, money10* out);
}  // namespace

money10 ItemCardTotal(std::int32_t itemId, ItemTotal kind, std::int32_t warehouse) {
  money10 out = Zero();
  // Without the export the result stays zero.
  if (auto extra = reinterpret_cast<StokExtraProc>(CardExport()))
    extra(std::uint32_t(itemId), std::int16_t(kind), warehouse, &out);
  return out;
}

money10 ItemCardTotal(std::int32_t itemId, ItemTotal kind, const Warehouses& s) {
  // Warehouse 0 stands for the whole selection here, so the single call replaces the sum; the loop
  // starts at 1 for the same reason.
  if (s.flag[0]) return ItemCardTotal(itemId, kind, 0);
  Amount sum;
  for (int w = 1; w < kWarehouseCount; ++w)
    if (s.flag[w]) sum += ItemCardTotal(itemId, kind, w);
  return sum.raw();
}

// ---------------------------------------------------------------- dialog list

namespace {

// The data directory and suffix of the dialog's creation parameter.
bool CreationPlace(LPARAM creation, char* dir, char* suffix) {
  const char* block = reinterpret_cast<const char*>(creation);
  if (!block) return false;
  std::size_t n = strnlen(block, 255);
  std::memcpy(dir, block, n);
  dir[n] = 0;
  n = strnlen(block + 256, 255);
  std::memcpy(suffix, block + 256, n);
  suffix[n] = 0;
  return true;
}

}  // namespace

void WarehouseList::Init(HWND dialog, LPARAM creation) {
  listed_ = complete_ = false;
  numbers_.clear();
  char dir[256], suffix[256], path[256];
  if (!CreationPlace(creation, dir, suffix) || !datafiles::DataFileName(dir, "SAMB", suffix, path, sizeof path)) return;
  File<Warehouse> samb("SAMB");
  if (datafiles::OpenDataFile("SAMB", path, nullptr, RECKEEP_MODE_READONLY, &samb.pb) != 0) return;
  listed_ = true;

  char key[16];
  auto add = [&](const char* name, std::uint32_t number) {
    SendDlgItemMessage(dialog, listId_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    wsprintf(key, "Ambar%lu", DWORD(number));
    UINT set = GetPrivateProfileInt(kSection, key, rule_ == WarehouseRule::Stock ? 0 : 1, IniFile());
    // The new row's index is the size of numbers_ before the push, so this must precede push_back.
    // Ok relies on row k belonging to numbers_[k], which a sorting list box would break.
    if (set) SendDlgItemMessage(dialog, listId_, LB_SETSEL, 1, LPARAM(numbers_.size()));
    numbers_.push_back(number);
  };
  char central[64];
  LoadString(Instance(), kCentralWarehouseString, central, int(sizeof central));
  add(central, 0);
  std::int32_t from = 0;
  std::int16_t st;
  for (st = samb.GreaterOrEqual(0, &from); st == 0; st = samb.Next(0, &from)) {
    // Numbers beyond the flags are selected only through "Merkez Ambar".
    if (samb.rec.id > 0 && samb.rec.id < kWarehouseCount) add(samb.rec.name, std::uint32_t(samb.rec.id));
  }
  RecClose(&samb.pb);
  // A list cut short by a damaged file would write the missing warehouses off.
  complete_ = st == RECKEEP_END_OF_FILE;
  SendDlgItemMessage(dialog, listId_, LB_SETCARETINDEX, 0, 0);
}

void WarehouseList::Ok(HWND dialog) {
  if (!complete_) return;
  // A null key deletes the whole section, clearing stale keys; other parameters of the section
  // must therefore be written after this call.
  if (rule_ == WarehouseRule::Stock) WritePrivateProfileString(kSection, nullptr, nullptr, IniFile());
  for (std::size_t k = 0; k < numbers_.size(); ++k) {
    char key[16];
    wsprintf(key, "Ambar%lu", DWORD(numbers_[k]));
    LRESULT sel = SendDlgItemMessage(dialog, listId_, LB_GETSEL, WPARAM(k), 0);
    // LB_GETSEL gives a negative value on error, which is stored as "0".
    WritePrivateProfileString(kSection, key, sel > 0 ? "1" : "0", IniFile());
  }
}

}  // namespace kit
