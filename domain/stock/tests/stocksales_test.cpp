// The net delivery-note sales of a stock card over real data files.
#include <gtest/gtest.h>

#include <string>

#include "books.h"
#include "stock/stocksales.h"

namespace {

using books::json;
using books::M;
using books::T;

// Card 1 (unit 2 is 12 of the main unit), by slip (type, warehouse):
//   1 wholesale (0)          1/3/1994  wh 1  4 x 25, less 10 %, then less 5 = 85
//   2 retail (1)            15/3/1994  wh 2  1 x 118 at VAT 18: the price as stored
//   3 retail return (6)     31/3/1994  wh 1  2 x 10
//   4 wholesale return (7)   1/4/1994  wh 2  1 in unit 2 (12) x 30
//   5 an invoice of type 0  10/3/1994  wh 1  100 x 1
//   6 consignment sale (3)  11/3/1994  wh 1  7 x 1
//   7 transfer (15)         12/3/1994  wh 1 -> 3  9 x 1
//   8 wholesale (0)         20/3/1994  wh 3 (target 1)  3 x 2
//   a line of slip 99, which is not there, 25/3/1994: 1 x 4
// and a line of card 2 on slip 1.
json Sales() {
  json f;
  auto slip = [&](int id, int type, int wh, int target = 0, int isInvoice = 0) {
    f["SFIS"].push_back({{"id", id}, {"isInvoice", isInvoice}, {"slipType", type}, {"slipNo", id},
                         {"warehouseNo", wh}, {"targetWarehouseNo", target}});
  };
  auto line = [&](int slipId, int item, const char* date, const char* qty, const char* price, int unitNo = 0) {
    f["SHAR"].push_back({{"slipId", slipId}, {"itemId", item}, {"date", date}, {"quantity", qty},
                         {"unitPrice", price}, {"unitNo", unitNo}, {"vatRate", "18"}});
  };
  f["SKRT"] = {{{"id", 1}, {"code", "S1"}, {"unit2Factor", "12"}}, {{"id", 2}, {"code", "S2"}}};
  slip(1, 0, 1);
  slip(2, 1, 2);
  slip(3, 6, 1);
  slip(4, 7, 2);
  slip(5, 0, 1, 0, 1);
  slip(6, 3, 1);
  slip(7, 15, 1, 3);
  slip(8, 0, 3, 1);
  line(1, 1, "1/3/1994", "4", "25");
  f["SHAR"].back()["discountIsPercent"] = {1, 0, 0};
  f["SHAR"].back()["discount"] = {"10", "5", "0"};
  line(1, 2, "1/3/1994", "50", "1");
  line(2, 1, "15/3/1994", "1", "118");
  line(3, 1, "31/3/1994", "2", "10");
  line(4, 1, "1/4/1994", "1", "30", 2);
  line(5, 1, "10/3/1994", "100", "1");
  line(6, 1, "11/3/1994", "7", "1");
  line(7, 1, "12/3/1994", "9", "1");
  line(8, 1, "20/3/1994", "3", "2");
  line(99, 1, "25/3/1994", "1", "4");
  return f;
}

kit::Warehouses Selecting(std::initializer_list<int> numbers) {
  kit::Warehouses w;
  for (int n : numbers) w.flag[n] = 1;
  return w;
}

}  // namespace

TEST(DeliverySales, SalesLessReturnsOfTheSelectedWarehouses) {
  struct Row {
    const char* what;
    date4 from, to;
    kit::Warehouses selection;
    const char* startQuantity;
    const char* startAmount;
    const char* quantity;
    const char* amount;
  } rows[] = {
      {"every date, every warehouse; a missing slip counts as a wholesale one of warehouse 0", kit::kFirstDate,
       kit::kLastDate, Selecting({0}), "0", "0", "-5", "163"},
      {"warehouse 1: the slip's own warehouse only, not a target", kit::kFirstDate, kit::kLastDate, Selecting({1}),
       "0", "0", "2", "65"},
      {"warehouse 2: a return in unit 2", kit::kFirstDate, kit::kLastDate, Selecting({2}), "0", "0", "-11", "88"},
      {"warehouse 3", kit::kFirstDate, kit::kLastDate, Selecting({3}), "0", "0", "3", "6"},
      {"March", {1, 3, 1994}, {255, 3, 1994}, Selecting({0}), "0", "0", "7", "193"},
      {"both days of the window count", {15, 3, 1994}, {31, 3, 1994}, Selecting({0}), "0", "0", "3", "108"},
      {"a window without lines", {1, 5, 1994}, {31, 5, 1994}, Selecting({0}), "0", "0", "0", "0"},
      {"no warehouse", kit::kFirstDate, kit::kLastDate, Selecting({}), "0", "0", "0", "0"},
      {"added to what the sums held", kit::kFirstDate, kit::kLastDate, Selecting({2}), "10", "100", "-1", "188"},
  };
  kittest::Company co(Sales().dump());
  books::Opened<StockItem> skrt{co, "SKRT"};
  books::Opened<StockSlip> sfis{co, "SFIS"};
  books::Opened<StockLine> shar{co, "SHAR"};
  std::int32_t id = 1;
  StockItem card{};
  ASSERT_EQ(skrt.EqualInto(&card, 0, &id), 0);
  for (const Row& r : rows) {
    kit::DeliverySales sums{M(r.startQuantity), M(r.startAmount)};
    kit::AddDeliverySales(card, sfis, shar, r.from, r.to, r.selection, sums);
    EXPECT_EQ(T(sums.quantity.raw()), r.quantity) << r.what;
    EXPECT_EQ(T(sums.amount.raw()), r.amount) << r.what;
  }
}
