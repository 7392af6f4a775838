// The ten valuation methods over a small company's real stock files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "books.h"
#include "stock/valuation.h"

namespace {

using books::json;
using books::T;

// Slips, all delivery notes or stock slips of warehouse 1 unless noted:
//    1 purchase (5)       1/3/1994      10 purchase (5)     10/3
//    2 stock entry (10)   2/3           13 purchase (5)     28/2
//    3 wholesale (0)      5/3           14 purchase (5)     15/3  wh 2
//    5 production (14)    5/3           15 transfer (15)    20/3  wh 2 -> 1
//    6 stock exit (11)    8/3           16 purchase (5)     31/3
//    7 an invoice of type 5, 2/3        17 purchase (5)      1/4
//    8 consignment in (4) 2/3           12 wholesale return (7) 20/3
//    9 retail return (6)  3/3           18 wholesale return (7)  4/3
//   11 consignment sales return (8) 5/3
// Cards and their lines (slip: quantity x price):
//    1 A   1: 1 x 10, 2: 100 x 20
//    2 B   1: 20 x 5, 3: 10 x 9, 4: 20 x 8; card prices 4, 10, 11, 12.5
//    3 C   unit 2 is 10 of the main unit; 1: 10 x 4, 5: 2 in unit 2 x 55,
//          6: 5 x 0
//    4 D   no lines; purchase price 3
//    5 E   only the invoice 7: 7 x 2; second sales price 7
//    6 F   8: 1, 9: 2, 18: 3, 11: 4, each x 9
//    7 G   1: 4 x 0, 4: 6 x 0
//    8 H   1: 5 x 3, 3: 8 x 1
//    9 I   1: 5 x 2, 18: 15 x 9
//   10 J   1: 10 x 5, 3: 4 x 9, 12: 2 x 9
//   11 K   1: 1 x 1, 2: 2 x 499999999.5, 3: 3 x 0
//   12 L   13: 4 x 1, 1: 10 x 2, 14: 6 x 3, 15: 5 x 0, 16: 2 x 8, 17: 8 x 5.5;
//          purchase price 2.5
//   13 M   1: 10 x 3, and 2 x 1 on slip 99, which is not there
json Company() {
  json f;
  auto slip = [&](int id, int type, const char* date, int wh = 1, int target = 0, int isInvoice = 0) {
    f["SFIS"].push_back({{"id", id}, {"isInvoice", isInvoice}, {"slipType", type}, {"slipNo", id}, {"date", date},
                         {"warehouseNo", wh}, {"targetWarehouseNo", target}});
  };
  auto line = [&](int item, int slipId, const char* date, const char* qty, const char* price, int unitNo = 0) {
    f["SHAR"].push_back({{"slipId", slipId}, {"itemId", item}, {"date", date}, {"quantity", qty},
                         {"unitPrice", price}, {"unitNo", unitNo}});
  };
  auto card = [&](int id, const char* code, json more = json::object()) {
    more["id"] = id;
    more["code"] = code;
    f["SKRT"].push_back(more);
  };
  slip(1, 5, "1/3/1994");
  slip(2, 10, "2/3/1994");
  slip(3, 0, "5/3/1994");
  slip(4, 5, "10/3/1994");
  slip(5, 14, "5/3/1994");
  slip(6, 11, "8/3/1994");
  slip(7, 5, "2/3/1994", 1, 0, 1);
  slip(8, 4, "2/3/1994");
  slip(9, 6, "3/3/1994");
  slip(11, 8, "5/3/1994");
  slip(12, 7, "20/3/1994");
  slip(13, 5, "28/2/1994");
  slip(14, 5, "15/3/1994", 2);
  slip(15, 15, "20/3/1994", 2, 1);
  slip(16, 5, "31/3/1994");
  slip(17, 5, "1/4/1994");
  slip(18, 7, "4/3/1994");

  card(1, "A");
  line(1, 1, "1/3/1994", "1", "10");
  line(1, 2, "2/3/1994", "100", "20");
  card(2, "B", {{"purchasePrice", "4"}, {"salesPrice1", "10"}, {"salesPrice2", "11"}, {"salesPrice3", "12.5"}});
  line(2, 1, "1/3/1994", "20", "5");
  line(2, 3, "5/3/1994", "10", "9");
  line(2, 4, "10/3/1994", "20", "8");
  card(3, "C", {{"unit2Factor", "10"}});
  line(3, 1, "1/3/1994", "10", "4");
  line(3, 5, "5/3/1994", "2", "55", 2);
  line(3, 6, "8/3/1994", "5", "0");
  card(4, "D", {{"purchasePrice", "3"}});
  card(5, "E", {{"salesPrice2", "7"}});
  line(5, 7, "2/3/1994", "7", "2");
  card(6, "F");
  line(6, 8, "2/3/1994", "1", "9");
  line(6, 9, "3/3/1994", "2", "9");
  line(6, 18, "4/3/1994", "3", "9");
  line(6, 11, "5/3/1994", "4", "9");
  card(7, "G");
  line(7, 1, "1/3/1994", "4", "0");
  line(7, 4, "10/3/1994", "6", "0");
  card(8, "H");
  line(8, 1, "1/3/1994", "5", "3");
  line(8, 3, "5/3/1994", "8", "1");
  card(9, "I");
  line(9, 1, "1/3/1994", "5", "2");
  line(9, 18, "4/3/1994", "15", "9");
  card(10, "J");
  line(10, 1, "1/3/1994", "10", "5");
  line(10, 3, "5/3/1994", "4", "9");
  line(10, 12, "20/3/1994", "2", "9");
  card(11, "K");
  line(11, 1, "1/3/1994", "1", "1");
  line(11, 2, "2/3/1994", "2", "499999999.5");
  line(11, 3, "5/3/1994", "3", "0");
  card(12, "L", {{"purchasePrice", "2.5"}});
  line(12, 13, "28/2/1994", "4", "1");
  line(12, 1, "1/3/1994", "10", "2");
  line(12, 14, "15/3/1994", "6", "3");
  line(12, 15, "20/3/1994", "5", "0");
  line(12, 16, "31/3/1994", "2", "8");
  line(12, 17, "1/4/1994", "8", "5.5");
  card(13, "M");
  line(13, 1, "1/3/1994", "10", "3");
  line(13, 99, "3/3/1994", "2", "1");
  return f;
}

struct Books : books::StockFiles {
  Books() : StockFiles(Company().dump()) {}
};

enum WindowKind { kMarch, kOutsideMarch };
enum Selection { kEvery, kOne, kTwo, kNone };

kit::StockWindow Window(WindowKind kind) {
  kit::StockWindow w;
  std::snprintf(w.dateFrom, sizeof w.dateFrom, "1/3/1994");
  std::snprintf(w.dateTo, sizeof w.dateTo, "31/3/1994");
  w.exclude = kind == kOutsideMarch ? 1 : 0;
  w.Prepare(kit::kDateEndJanuary);
  return w;
}

kit::Warehouses Selecting(Selection s) {
  kit::Warehouses w;
  if (s == kEvery) w.flag[0] = 1;
  if (s == kOne) w.flag[1] = 1;
  if (s == kTwo) w.flag[2] = 1;
  return w;
}

}  // namespace

TEST(Valuation, MethodsOverTheCardsLines) {
  struct Row {
    const char* what;
    int card;
    int method;
    WindowKind window;
    Selection warehouses;
    const char* quantity;
    const char* cost;
    const char* value;
  } rows[] = {
      // Averages: by price, and weighted by quantity.
      {"simple average: line by line, not weighted", 1, 0, kMarch, kEvery, "101", "15", "1515"},
      {"weighted average: (10 + 2000) / 101", 1, 1, kMarch, kEvery, "101", "19.900990099009901", "2010"},
      {"weighted average with a sale between the purchases", 2, 1, kMarch, kEvery, "30", "6.5", "195"},
      {"simple average of the same", 2, 0, kMarch, kEvery, "30", "6.5", "195"},
      // Layers: 30 on hand after 20 x 5, a sale of 10, 20 x 8.
      {"FIFO: the newest prices", 2, 3, kMarch, kEvery, "30", "7", "210"},
      {"LIFO: the oldest prices", 2, 4, kMarch, kEvery, "30", "6", "180"},
      {"moving average: the sale goes out at 5", 2, 2, kMarch, kEvery, "30", "7", "210"},
      {"standard: nothing", 2, 5, kMarch, kEvery, "0", "0", "0"},
      {"purchase price", 2, 6, kMarch, kEvery, "30", "4", "120"},
      {"sales price 1", 2, 7, kMarch, kEvery, "30", "10", "300"},
      {"sales price 2", 2, 8, kMarch, kEvery, "30", "11", "330"},
      {"sales price 3", 2, 9, kMarch, kEvery, "30", "12.5", "375"},
      {"a method below the table", 2, -1, kMarch, kEvery, "0", "0", "0"},
      {"a method above the table", 2, 10, kMarch, kEvery, "0", "0", "0"},
      {"the largest method number", 2, 32767, kMarch, kEvery, "0", "0", "0"},
      // A line in unit 2 (x 10): its value is its own quantity x its own price.
      {"units: simple average of the stored prices", 3, 0, kMarch, kEvery, "25", "29.5", "737.5"},
      {"units: weighted (40 + 110) / 30", 3, 1, kMarch, kEvery, "25", "5", "125"},
      {"units: moving average", 3, 2, kMarch, kEvery, "25", "5", "125"},
      {"units: FIFO takes 20 at 5.5 and 5 at 4", 3, 3, kMarch, kEvery, "25", "5.2", "130"},
      {"units: LIFO takes 10 at 4 and 15 at 5.5", 3, 4, kMarch, kEvery, "25", "4.9", "122.5"},
      // No lines, or only an invoice's.
      {"no lines: simple average", 4, 0, kMarch, kEvery, "0", "0", "0"},
      {"no lines: moving average", 4, 2, kMarch, kEvery, "0", "0", "0"},
      {"no lines: FIFO", 4, 3, kMarch, kEvery, "0", "0", "0"},
      {"no lines: the purchase price as cost", 4, 6, kMarch, kEvery, "0", "3", "0"},
      {"an invoice's line never counts: weighted", 5, 1, kMarch, kEvery, "0", "0", "0"},
      {"an invoice's line never counts: moving", 5, 2, kMarch, kEvery, "0", "0", "0"},
      {"an invoice's line never counts: LIFO", 5, 4, kMarch, kEvery, "0", "0", "0"},
      {"an invoice's line never counts: sales price 2", 5, 8, kMarch, kEvery, "0", "7", "0"},
      // Incoming lines that form no cost: types 4, 6, 7, 8.
      {"no cost: simple average", 6, 0, kMarch, kEvery, "10", "0", "0"},
      {"no cost: weighted", 6, 1, kMarch, kEvery, "10", "0", "0"},
      {"no cost: moving", 6, 2, kMarch, kEvery, "10", "0", "0"},
      {"no cost: FIFO", 6, 3, kMarch, kEvery, "10", "0", "0"},
      {"no cost: LIFO", 6, 4, kMarch, kEvery, "10", "0", "0"},
      {"costing lines priced 0: simple", 7, 0, kMarch, kEvery, "10", "0", "0"},
      {"costing lines priced 0: weighted", 7, 1, kMarch, kEvery, "10", "0", "0"},
      // A negative quantity on hand: the first costing line met takes it whole.
      {"negative: FIFO", 8, 3, kMarch, kEvery, "-3", "3", "-9"},
      {"negative: LIFO", 8, 4, kMarch, kEvery, "-3", "3", "-9"},
      {"negative: moving, the sale out at 3", 8, 2, kMarch, kEvery, "-3", "3", "-9"},
      // The layers run out: the uncovered rest has no value.
      {"uncovered rest: FIFO", 9, 3, kMarch, kEvery, "20", "0.5", "10"},
      {"uncovered rest: LIFO", 9, 4, kMarch, kEvery, "20", "0.5", "10"},
      // Moving average: a return raises the quantity only; nothing on hand, no value.
      {"moving: a sale at 5, then a return without cost", 10, 2, kMarch, kEvery, "8", "3.75", "30"},
      {"moving: everything sold leaves no value behind", 11, 2, kMarch, kEvery, "0", "0", "0"},
      // The window and the warehouses.
      {"window, warehouse 1: its first and last day count, the transfer into it adds nothing", 12, 1, kMarch,
       kOne, "12", "3", "36"},
      {"outside the window: neither its first nor its last day", 12, 1, kOutsideMarch, kOne, "12", "4", "48"},
      {"window, every warehouse", 12, 1, kMarch, kEvery, "18", "3", "54"},
      {"window, warehouse 2: the transfer out of it adds nothing", 12, 1, kMarch, kTwo, "6", "3", "18"},
      {"no warehouse selected", 12, 1, kMarch, kNone, "0", "0", "0"},
      {"no warehouse selected: FIFO", 12, 3, kMarch, kNone, "0", "0", "0"},
      {"no warehouse selected: purchase price", 12, 6, kMarch, kNone, "0", "2.5", "0"},
      {"window, warehouse 1: simple average", 12, 0, kMarch, kOne, "12", "5", "60"},
      {"window, warehouse 1: FIFO over every line of the card", 12, 3, kMarch, kOne, "12", "5.5", "66"},
      {"window, warehouse 1: purchase price", 12, 6, kMarch, kOne, "12", "2.5", "30"},
      {"moving average ignores the window and the warehouses", 12, 2, kMarch, kNone, "30", "3.4", "102"},
      {"moving average outside the window too", 12, 2, kOutsideMarch, kTwo, "30", "3.4", "102"},
      // A line whose slip is not there counts as one of a zero-filled slip:
      // a wholesale sale of warehouse 0.
      {"a missing slip, every warehouse", 13, 1, kMarch, kEvery, "8", "3", "24"},
      {"a missing slip, warehouse 1", 13, 1, kMarch, kOne, "10", "3", "30"},
  };
  Books b;
  for (const Row& r : rows) {
    const kit::StockWindow window = Window(r.window);
    const kit::Warehouses warehouses = Selecting(r.warehouses);
    const StockItem card = b.Card(r.card);
    kit::ItemValue v = kit::ValuateItem(std::int16_t(r.method), card, {b.sfis, b.shar, window, warehouses});
    EXPECT_EQ(T(v.quantity) + " " + T(v.unitCost) + " " + T(v.value),
              std::string(r.quantity) + " " + r.cost + " " + r.value)
        << r.what;
  }
}

TEST(Valuation, CostingSlipTypes) {
  for (int type = -1; type <= 18; ++type)
    EXPECT_EQ(kit::IsCostingSlipType(std::int16_t(type)), type == 5 || type == 10 || type == 14 || type == 16)
        << type;
}
