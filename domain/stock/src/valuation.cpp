#include "stock/valuation.h"

#include <cstring>

#include "reportkit/lookups.h"
#include "reportkit/movements.h"

namespace kit {

bool IsCostingSlipType(std::int16_t slipType) {
  return slipType == 5 || slipType == 10 || slipType == 14 || slipType == 16;
}

namespace {

// The line's own value: its quantity times its unit price, both of the
// line's own unit.
Amount LineValue(const StockLine& line) { return Amount(line.quantity) * Amount(line.unitPrice); }

// The quotient, or zero when the divisor is zero.
Amount Guarded(const Amount& dividend, const Amount& divisor) {
  return divisor.IsZero() ? Amount() : dividend / divisor;
}

// Reads the slip of the file's current line into the slip buffer (zero-filled
// when it cannot be read); true when the line counts: the slip is a
// delivery note or stock slip.
bool ReadCountedSlip(const ValuationBooks& b) {
  ReadById(b.sfis, b.shar.rec.slipId);
  return b.sfis.rec.isInvoice == 0;
}

// The card's lines on SHAR key 1 from its first one, forwards or, after
// FromNewest, backwards; each step leaves the line in the file's buffer.
class CardLines {
 public:
  CardLines(File<StockLine>& shar, const StockItem& card) : shar_(shar), id_(std::uint32_t(card.id)) {}

  bool FromOldest() {
    Key(id_);
    return Holds(shar_.GreaterOrEqual(1, key_));
  }
  // The newest line: the last of a forward walk, made current again.
  bool FromNewest() {
    RecordPosition last = 0;
    bool any = false;
    for (bool more = FromOldest(); more; more = Next()) {
      if (shar_.Position(&last) != 0) return false;
      any = true;
    }
    return any && Holds(shar_.Direct(last, 1, key_));
  }
  bool Next() { return Holds(shar_.Next(1, key_)); }
  bool Previous() { return Holds(shar_.Previous(1, key_)); }

 private:
  void Key(std::uint32_t id) {
    std::memset(key_, 0, sizeof key_);
    std::memcpy(key_, &id, sizeof id);  // then the zero date, which comes first
  }
  bool Holds(std::int16_t status) const { return status == 0 && shar_.rec.itemId == id_; }

  File<StockLine>& shar_;
  std::uint32_t id_;
  unsigned char key_[16] = {};
};

// The sums of the window's lines.
struct WindowSums {
  StockTotals totals;  // totals.balance: the window quantity
  Amount priceSum, priceCount;
  Amount weightedValue, weightedQuantity;
};

WindowSums ScanWindow(ValuationMethod method, const StockItem& card, const ValuationBooks& b) {
  WindowSums s;
  StockTotals& t = s.totals;
  const Amount one = Amount::FromText("1");
  DateRangeWalk lines(b.shar, kStockLinesByItem);
  for (std::int16_t more = lines.First(std::uint32_t(card.id), b.window.from, b.window.to, b.window.exclude); more;
       more = lines.Next()) {
    if (!ReadCountedSlip(b) || !IsWarehouseSelected(b.warehouses, b.sfis.rec, WarehouseTest::WithTarget)) continue;
    const std::int16_t type = b.sfis.rec.slipType;
    const money10 quantity = ToMainUnit(card, b.shar.rec);
    PostQuantityByKind(type, t.balance, t.netSales, t.consignmentPurchases, t.consignmentSales, quantity);
    if (!IsCostingSlipType(type)) continue;
    if (method == ValuationMethod::SimpleAverage) {
      s.priceSum += b.shar.rec.unitPrice;
      s.priceCount += one;
    } else if (method == ValuationMethod::WeightedAverage) {
      s.weightedValue += LineValue(b.shar.rec);
      s.weightedQuantity += quantity;
    }
  }
  return s;
}

// The moving weighted average over every counted line of the card.
void ScanMovingWeighted(const StockItem& card, const ValuationBooks& b, Amount& quantity, Amount& value) {
  StockTotals t;
  Amount average;
  CardLines lines(b.shar, card);
  for (bool more = lines.FromOldest(); more; more = lines.Next()) {
    if (!ReadCountedSlip(b)) continue;
    const std::int16_t type = b.sfis.rec.slipType;
    const Amount moved = ToMainUnit(card, b.shar.rec);
    PostQuantityByKind(type, t.balance, t.netSales, t.consignmentPurchases, t.consignmentSales, moved);
    const Amount onHand(t.balance);
    if (IsCostingSlipType(type)) {
      value += LineValue(b.shar.rec);
      if (!onHand.IsZero()) average = value / onHand;
    } else if (DirectionOf(type) == StockDirection::Out) {
      value -= moved * average;
    }
    if (onHand.IsZero()) value = Amount();
  }
  quantity = Amount(t.balance);
}

// The value of `rest` covered by the card's costing lines, newest first or
// oldest first.
Amount ValueLayers(const StockItem& card, const ValuationBooks& b, Amount rest, bool newestFirst) {
  Amount value;
  CardLines lines(b.shar, card);
  for (bool more = newestFirst ? lines.FromNewest() : lines.FromOldest(); more;
       more = newestFirst ? lines.Previous() : lines.Next()) {
    if (rest.IsZero()) break;
    const StockLine& line = b.shar.rec;
    if (!ReadCountedSlip(b) || !IsCostingSlipType(b.sfis.rec.slipType)) continue;
    const Amount layer = ToMainUnit(card, line);
    if (layer.IsZero()) continue;
    if (rest > layer) {
      value += LineValue(line);
      rest -= layer;
    } else {
      value += LineValue(line) * rest / layer;
      rest = Amount();
    }
  }
  return value;
}

}  // namespace

ItemValue ValuateItem(std::int16_t method, const StockItem& card, const ValuationBooks& b) {
  ItemValue v;
  if (method < 0 || method >= kValuationMethodCount) return v;
  const auto m = ValuationMethod(method);
  switch (m) {
    case ValuationMethod::Standard:
      return v;
    case ValuationMethod::MovingWeighted:
      ScanMovingWeighted(card, b, v.quantity, v.value);
      v.unitCost = Guarded(v.value, v.quantity);
      return v;
    default:
      break;
  }
  const WindowSums s = ScanWindow(m, card, b);
  v.quantity = Amount(s.totals.balance);
  switch (m) {
    case ValuationMethod::SimpleAverage:
      v.unitCost = Guarded(s.priceSum, s.priceCount);
      v.value = v.quantity * v.unitCost;
      break;
    case ValuationMethod::WeightedAverage:
      v.unitCost = Guarded(s.weightedValue, s.weightedQuantity);
      v.value = v.quantity * v.unitCost;
      break;
    case ValuationMethod::Fifo:
    case ValuationMethod::Lifo:
      v.value = ValueLayers(card, b, v.quantity, m == ValuationMethod::Fifo);
      v.unitCost = Guarded(v.value, v.quantity);
      break;
    case ValuationMethod::PurchasePrice:
      v.unitCost = Amount(card.purchasePrice);
      v.value = v.quantity * v.unitCost;
      break;
    case ValuationMethod::SalesPrice1:
      v.unitCost = Amount(card.salesPrice1);
      v.value = v.quantity * v.unitCost;
      break;
    case ValuationMethod::SalesPrice2:
      v.unitCost = Amount(card.salesPrice2);
      v.value = v.quantity * v.unitCost;
      break;
    case ValuationMethod::SalesPrice3:
      v.unitCost = Amount(card.salesPrice3);
      v.value = v.quantity * v.unitCost;
      break;
    default:
      break;
  }
  return v;
}

}  // namespace kit
