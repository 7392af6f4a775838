// The stock helpers: slip-type effects, main-unit quantities, the line
// figures of the movement lists, the warehouse selection, and the walks and
// sums over a card's movement lines in real data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "books.h"
#include "stock/stock.h"

namespace {

using books::json;
using books::M;
using books::T;

// The sums are compared as decimal text, which makes the checks exact and lets a failure show
// readable figures.
struct Totals {
  std::string balance, netSales, consignmentPurchases, consignmentSales;
  bool operator==(const Totals&) const = default;
};

// The test library finds this operator by argument lookup, so it has to stay in the same namespace
// as Totals.
std::ostream& operator<<(std::ostream& o, const Totals& t) {
  return o << "{" << t.balance << ", " << t.netSales << ", " << t.consignmentPurchases << ", "
           << t.consignmentSales << "}";
}

// The four texts are given by position, so their order must match the fields of Totals; a swap
// would still compile.
Totals Texts(const kit::StockTotals& t) {
  return {T(t.balance), T(t.netSales), T(t.consignmentPurchases), T(t.consignmentSales)};
}

// The numbers index the flags without a check, so they must be below kit::kWarehouseCount.
kit::Warehouses Selecting(std::initializer_list<int> numbers) {
  kit::Warehouses w;
  for (int n : numbers) w.flag[n] = 1;
  return w;
}

}  // namespace

// Each slip type's effect on the four totals, each starting at 100, of a
// quantity of 5; and its direction.
TEST(StockSlipTypes, PostQuantityByKindAndDirection) {
  using D = kit::StockDirection;
  // Stock leaving lowers the balance and stock arriving raises it. Net sales follow types 0 and 1
  // upwards and their returns 6 and 7 downwards. Consignment types pair up the same way: 4 adds to
  // the purchases and 9 takes off, 3 adds to the sales and 8 takes off. Type 15 is inside the list
  // but moves nothing, just like the types outside it.
  struct Row {
    int type;
    Totals after;
    D direction;
  } rows[] = {
      {0, {"95", "105", "100", "100"}, D::Out},  {1, {"95", "105", "100", "100"}, D::Out},
      {2, {"95", "100", "100", "100"}, D::Out},  {3, {"95", "100", "100", "105"}, D::Out},
      {4, {"105", "100", "105", "100"}, D::In},  {5, {"105", "100", "100", "100"}, D::In},
      {6, {"105", "95", "100", "100"}, D::In},   {7, {"105", "95", "100", "100"}, D::In},
      {8, {"105", "100", "100", "95"}, D::In},   {9, {"95", "100", "95", "100"}, D::Out},
      {10, {"105", "100", "100", "100"}, D::In}, {11, {"95", "100", "100", "100"}, D::Out},
      {12, {"95", "100", "100", "100"}, D::Out}, {13, {"95", "100", "100", "100"}, D::Out},
      {14, {"105", "100", "100", "100"}, D::In}, {15, {"100", "100", "100", "100"}, D::None},
      {16, {"105", "100", "100", "100"}, D::In},
      // Outside the list: nothing changes.
      {17, {"100", "100", "100", "100"}, D::None}, {-1, {"100", "100", "100", "100"}, D::None},
      {20, {"100", "100", "100", "100"}, D::None}, {32767, {"100", "100", "100", "100"}, D::None},
  };
  for (const Row& r : rows) {
    kit::StockTotals t{M("100"), M("100"), M("100"), M("100")};
    // The type is narrowed to 16 bits, so the rows stay within that range; 32767 is its upper end,
    // and -1 checks that a negative type is not used as an index.
    kit::PostQuantityByKind(std::int16_t(r.type), t.balance, t.netSales, t.consignmentPurchases, t.consignmentSales,
                            M("5"));
    EXPECT_EQ(Texts(t), r.after) << "type " << r.type;
    EXPECT_EQ(kit::DirectionOf(std::int16_t(r.type)), r.direction) << "type " << r.type;
  }
}

// Slip numbers are unsigned 32-bit values. 2147483648 is the first one that would turn negative if
// it passed through a signed type, on the way to text or to an amount.
TEST(StockSlipTypes, SlipNumbers) {
  struct Row {
    std::uint32_t no;
    const char* text;
  } rows[] = {{0, "0"}, {1, "1"}, {123456, "123456"}, {2147483648u, "2147483648"}, {4294967295u, "4294967295"}};
  for (const Row& r : rows) {
    // The largest number has ten digits, so with the closing zero eleven characters are just
    // enough.
    char text[11];
    EXPECT_STREQ(kit::SlipNumberText(r.no, text), r.text);
    EXPECT_EQ(T(kit::SlipNumberAmount(r.no)), r.text);
  }
}

// Only units 2 and 3 are converted, each by its own factor and its own divide flag: 3 at a factor
// of 12 gives 36 when multiplying and 0.25 when dividing. Several rows also fill the factor that
// must be ignored, so taking the wrong one changes the result. A dividing factor of zero has to
// give zero and not a division error.
TEST(StockQuantities, ToMainUnit) {
  struct Row {
    const char* what;
    int unitNo;
    const char* factor2;
    int divides2;
    const char* factor3;
    int divides3;
    const char* quantity;
    const char* main;
  } rows[] = {
      {"unit 2, multiplying factor 12", 2, "12", 0, "0", 0, "3", "36"},
      {"unit 2, dividing factor 12", 2, "12", 1, "0", 0, "3", "0.25"},
      {"unit 3, dividing factor 4", 3, "0", 0, "4", 1, "8", "2"},
      {"unit 3, multiplying factor 2.5", 3, "7", 1, "2.5", 0, "2", "5"},
      {"unit 3 takes the unit-3 factor, not the unit-2 one", 3, "10", 0, "3", 0, "2", "6"},
      {"unit 0 is the main unit", 0, "12", 0, "4", 0, "7", "7"},
      {"unit 1 is the main unit", 1, "12", 1, "4", 1, "7", "7"},
      {"unit 4 is the main unit", 4, "12", 0, "4", 0, "7", "7"},
      {"a dividing factor of zero gives zero", 2, "0", 1, "0", 0, "3", "0"},
      {"a multiplying factor of zero gives zero", 2, "0", 0, "0", 0, "3", "0"},
      {"a negative quantity keeps its sign", 2, "12", 0, "0", 0, "-2", "-24"},
  };
  for (const Row& r : rows) {
    StockItem card{};
    card.unit2Factor = M(r.factor2);
    card.unit2Divides = std::int16_t(r.divides2);
    card.unit3Factor = M(r.factor3);
    card.unit3Divides = std::int16_t(r.divides3);
    StockLine line{};
    line.unitNo = std::int16_t(r.unitNo);
    line.quantity = M(r.quantity);
    EXPECT_EQ(T(kit::ToMainUnit(card, line)), r.main) << r.what;
  }
}

// In, out, purchase and sales of one line in the movement lists.
TEST(StockQuantities, MoveValuesOfALine) {
  struct Row {
    const char* what;
    int type;
    int unitNo;
    const char* quantity;
    const char* price;
    const char* firstPercent;  // a first line discount in percent, "0" for none
    const char* in;
    const char* out;
    const char* purchase;
    const char* sales;
  } rows[] = {
      {"general stock entry: in, purchase", 10, 0, "3", "7", "0", "3", "0", "21", "0"},
      {"wholesale delivery: out, sales", 0, 0, "10", "5", "0", "0", "10", "0", "50"},
      {"retail delivery: the stored price with its VAT", 1, 0, "1", "118", "0", "0", "1", "0", "118"},
      {"transfer: neither, its amount as sales", 15, 0, "2", "4", "0", "0", "0", "0", "8"},
      {"a type outside the list: as the transfer", 20, 0, "2", "4", "0", "0", "0", "0", "8"},
      {"unit 2: the quantity converted, the amount in the line's unit", 5, 2, "2", "5", "0", "20", "0", "10", "0"},
      {"unit 3 dividing by 4: 8 gives 2", 2, 3, "8", "20", "10", "0", "2", "0", "144"},
      {"an incoming line of quantity zero: its amount as sales", 5, 0, "0", "9", "0", "0", "0", "0", "0"},
  };
  // One card serves all the rows: unit 2 multiplies by 10 and unit 3 divides by 4. Rows with unit
  // 0 are not touched by either factor.
  StockItem card{};
  card.unit2Factor = M("10");
  card.unit3Factor = M("4");
  card.unit3Divides = 1;
  for (const Row& r : rows) {
    StockLine line{};
    line.unitNo = std::int16_t(r.unitNo);
    line.quantity = M(r.quantity);
    line.unitPrice = M(r.price);
    // The rate is set on each line although no expected figure has VAT taken out, so the retail
    // row would drop from 118 to 100 if the price were stripped.
    line.vatRate = M("18");
    line.discountIsPercent[0] = 1;
    line.discount[0] = M(r.firstPercent);
    kit::StockMoveValues v = kit::StockMoveValues::Of(card, line, std::int16_t(r.type));
    EXPECT_EQ(T(v.in), r.in) << r.what;
    EXPECT_EQ(T(v.out), r.out) << r.what;
    EXPECT_EQ(T(v.purchase), r.purchase) << r.what;
    EXPECT_EQ(T(v.sales), r.sales) << r.what;
  }
  // Sums add figure by figure.
  StockLine line{};
  line.quantity = M("2");
  line.unitPrice = M("3");
  // Types 5, 0 and 5 of the same 2 x 3 line give 2 in and 6 of purchase twice, and 2 out and 6 of
  // sales once: 4, 2, 12 and 6.
  kit::StockMoveValues sum = kit::StockMoveValues::Of(card, line, 5);
  sum += kit::StockMoveValues::Of(card, line, 0);
  sum += kit::StockMoveValues::Of(card, line, 5);
  EXPECT_EQ(T(sum.in) + " " + T(sum.out) + " " + T(sum.purchase) + " " + T(sum.sales), "4 2 12 6");
}

TEST(Warehouses, OwnAndTargetTests) {
  using W = kit::WarehouseTest;
  // Flag 0 stands for all warehouses, even numbers that have no flag of their own. Without it, a
  // number must lie within the flags before it is looked up, so 50 is refused and not read past
  // the end. The target counts only under WithTarget, which is how a transfer from 4 into 3 passes
  // for warehouse 3.
  struct Row {
    const char* what;
    kit::Warehouses selection;
    std::uint32_t warehouse, target;
    int own, withTarget;
  } rows[] = {
      {"flag 0 selects every warehouse", Selecting({0}), 7, 9, 1, 1},
      {"flag 0 selects a number beyond the flags", Selecting({0}), 70000, 0, 1, 1},
      {"the slip's own warehouse", Selecting({3}), 3, 0, 1, 1},
      {"another warehouse", Selecting({3}), 4, 0, 0, 0},
      {"a transfer into a selected warehouse", Selecting({3}), 4, 3, 0, 1},
      {"the last flag", Selecting({49}), 49, 0, 1, 1},
      {"number 50 is selected only through flag 0", Selecting({3, 49}), 50, 0, 0, 0},
      {"a number whose low 16 bits are 3 is not warehouse 3", Selecting({3}), 65539, 65539, 0, 0},
      {"the central warehouse's slip with flag 0 clear", Selecting({1, 2}), 0, 0, 0, 0},
      {"nothing selected", Selecting({}), 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    StockSlip slip{};
    slip.warehouseNo = r.warehouse;
    slip.targetWarehouseNo = r.target;
    EXPECT_EQ(kit::IsWarehouseSelected(r.selection, slip, W::Own), r.own) << r.what;
    EXPECT_EQ(kit::IsWarehouseSelected(r.selection, slip, W::WithTarget), r.withTarget) << r.what;
  }
}

// The keys "Ambar%d" by warehouse number under the two rules; whatever the
// flags held before is cleared.
TEST(Warehouses, ReadByNumber) {
  using R = kit::WarehouseRule;
  std::set<int> all, allBut3, allBut0;
  for (int n = 0; n < kit::kWarehouseCount; ++n) {
    all.insert(n);
    if (n != 3) allBut3.insert(n);
    if (n != 0) allBut0.insert(n);
  }
  struct Row {
    const char* what;
    const char* ini;
    R rule;
    std::set<int> selected;
  } rows[] = {
      {"stock, no keys: none", "", R::Stock, {}},
      {"invoice, no keys: every one", "", R::Invoice, all},
      {"stock: warehouse 0 set stops the reading", "Ambar0=1\nAmbar3=1\n", R::Stock, {0}},
      {"invoice: warehouse 0 and the defaults but 3", "Ambar0=1\nAmbar3=0\n", R::Invoice, allBut3},
      {"stock: by number, up to 49", "Ambar0=0\nAmbar3=1\nAmbar49=1\nAmbar50=1\nAmbar7=0\n", R::Stock, {3, 49}},
      {"invoice: warehouse 0 cleared", "Ambar0=0\n", R::Invoice, allBut0},
  };
  kittest::Company co;
  // The profile directory has to be set before the first ReadWarehouses call, because the settings
  // are looked up there.
  setenv("WIN_PROFILE_DIR", co.profile().c_str(), 1);
  for (const Row& r : rows) {
    // The file name must match the module name the test program defines, or the keys would not be
    // found and every row would get the defaults.
    co.Ini("stocktest", std::string("[Parametre]\n") + r.ini);
    // None of these flags is expected by a stock row, so one that survives the reading fails the
    // comparison.
    kit::Warehouses w = Selecting({1, 2, 4, 5, 48});
    kit::ReadWarehouses(w, r.rule);
    std::set<int> selected;
    for (int n = 0; n < kit::kWarehouseCount; ++n)
      if (w.flag[n]) selected.insert(n);
    EXPECT_EQ(selected, r.selected) << r.what;
  }
}

TEST(StockWindow, EmptyDatesTakeTheDefaultsAndStayEmpty) {
  kit::StockWindow w;
  // The constant chooses only the default end date: 31 January or 31 December 2050. The start
  // defaults to 1 January 1900 in either case.
  w.Prepare(kit::kDateEndJanuary);
  EXPECT_EQ(w.from, (date4{1, 1, 1900}));
  EXPECT_EQ(w.to, (date4{31, 1, 2050}));
  EXPECT_STREQ(w.dateFrom, "");
  // The second call can take the other default because the first one left the texts empty; had it
  // written its default back, the January date would stay.
  w.Prepare(kit::kDateEndDecember);
  EXPECT_EQ(w.to, (date4{31, 12, 2050}));
  std::snprintf(w.dateFrom, sizeof w.dateFrom, "5/3/1994");
  std::snprintf(w.dateTo, sizeof w.dateTo, "31/12/2099");
  // Once texts are given, the default end no longer matters, and a date after 2050 is kept as it
  // is.
  w.Prepare(kit::kDateEndJanuary);
  EXPECT_EQ(w.from, (date4{5, 3, 1994}));
  EXPECT_EQ(w.to, (date4{31, 12, 2099}));
}

namespace {

// A card's movements in March 1994, by slip (type, warehouse -> target):
//   1 purchase (5)        1/3  wh 1       10
//   2 wholesale (0)      10/3  wh 2        1 in unit 2 (x 12) = 12
//   3 consignment in (4) 15/3  wh 1        5
//   4 consignment out(3) 20/3  wh 1        3
//   5 an invoice         12/3  wh 1      100 (never counts)
//   6 transfer (15)      18/3  wh 3 -> 2   7
//   7 retail return (6)  31/3  wh 1        2
//   8 consignment return to the supplier (9)  28/2  wh 1  4
//   9 carry-over (16)     1/4  wh 2        6
//   a line of a slip that is not there, 25/3: 1
// and a line of card 2 on slip 1. Cards 3 to 6 test the movement rule.
json Movements() {
  json f;
  // The helpers fill the fixture by reference. Slip number and id are the same, and the last three
  // arguments matter only to transfers and invoices.
  auto slip = [&](int id, int type, const char* date, int wh, int target = 0, int isInvoice = 0) {
    f["SFIS"].push_back({{"id", id}, {"isInvoice", isInvoice}, {"slipType", type}, {"slipNo", id}, {"date", date},
                         {"warehouseNo", wh}, {"targetWarehouseNo", target}});
  };
  // A line carries its own date, and the date walks go by that one, so it is kept equal to the
  // slip's date by hand. The slip id is not checked, which allows a line without a slip.
  auto line = [&](int slipId, int item, const char* date, const char* qty, int unitNo = 0) {
    f["SHAR"].push_back({{"slipId", slipId}, {"itemId", item}, {"date", date}, {"quantity", qty}, {"unitNo", unitNo}});
  };
  f["SKRT"] = {{{"id", 1}, {"code", "S1"}, {"unit2Factor", "12"}}, {{"id", 2}, {"code", "S2"}},
               {{"id", 3}, {"code", "S3"}}, {{"id", 4}, {"code", "S4"}}, {{"id", 5}, {"code", "S5"}},
               {{"id", 6}, {"code", "S6"}}};
  slip(1, 5, "1/3/1994", 1);
  slip(2, 0, "10/3/1994", 2);
  slip(3, 4, "15/3/1994", 1);
  slip(4, 3, "20/3/1994", 1);
  slip(5, 0, "12/3/1994", 1, 0, 1);
  slip(6, 15, "18/3/1994", 3, 2);
  slip(7, 6, "31/3/1994", 1);
  slip(8, 9, "28/2/1994", 1);
  slip(9, 16, "1/4/1994", 2);
  slip(10, 5, "5/5/1994", 1);
  // The lines of card 1 are not stored in date order (12/3 comes after 20/3, and 28/2 after 31/3),
  // so a walk by date depends on the file's key and not on the storage order.
  line(1, 1, "1/3/1994", "10");
  line(1, 2, "1/3/1994", "50");
  line(2, 1, "10/3/1994", "1", 2);
  line(3, 1, "15/3/1994", "5");
  line(4, 1, "20/3/1994", "3");
  line(5, 1, "12/3/1994", "100");
  line(6, 1, "18/3/1994", "7");
  line(7, 1, "31/3/1994", "2");
  line(8, 1, "28/2/1994", "4");
  line(9, 1, "1/4/1994", "6");
  // No slip 99 is created. The failed read leaves a zero-filled slip, which then looks like a type
  // 0 delivery note of warehouse 0.
  line(99, 1, "25/3/1994", "1");
  line(10, 4, "5/5/1994", "1");    // card 4: only after the window
  line(8, 5, "28/2/1994", "1");    // card 5: before the window and inside it
  line(3, 5, "15/3/1994", "1");
  line(8, 6, "28/2/1994", "1");    // card 6: only before the window
  return f;
}

struct StockBooks : books::StockFiles {
  StockBooks() : StockFiles(Movements().dump()) {}
};

kit::StockWindow Window(const char* from, const char* to, int exclude) {
  kit::StockWindow w;
  std::snprintf(w.dateFrom, sizeof w.dateFrom, "%s", from);
  std::snprintf(w.dateTo, sizeof w.dateTo, "%s", to);
  w.exclude = std::int16_t(exclude);
  // Prepare turns the texts into dates, so it has to run after both are filled in. The December
  // default applies only where a text is empty.
  w.Prepare(kit::kDateEndDecember);
  return w;
}

}  // namespace

// Inside the window the balance is 10 - 12 + 5 - 3 + 2 - 1 = 1 and net sales are 12 + 1 - 2 = 11,
// where the single 1 comes from the line without a slip. Outside it, 28/2 takes off 4 and 1/4 adds
// 6, which leaves 2. The open window gives the sum of both, 3. For warehouse 1 the line without a
// slip drops out, as its zeroed slip names warehouse 0: 10 + 5 - 3 + 2 = 14.
TEST(StockMovements, SumItemMovements) {
  struct Row {
    const char* what;
    kit::StockWindow window;
    kit::Warehouses selection;
    const char* initial;
    Totals totals;
  } rows[] = {
      {"the window, every warehouse; invoices and transfers add nothing, a missing slip counts as a wholesale one",
       Window("1/3/1994", "31/3/1994", 0), Selecting({0}), "0", {"1", "11", "5", "3"}},
      {"outside the window: neither the first nor the last day", Window("1/3/1994", "31/3/1994", 1), Selecting({0}),
       "0", {"2", "0", "-4", "0"}},
      {"empty dates: from 1/1/1900 to 31/12/2050", Window("", "", 0), Selecting({0}), "0", {"3", "11", "1", "3"}},
      {"warehouse 1 only", Window("1/3/1994", "31/3/1994", 0), Selecting({1}), "0", {"14", "-2", "5", "3"}},
      {"warehouse 2 only: the transfer into it passes and changes nothing", Window("1/3/1994", "31/3/1994", 0),
       Selecting({2}), "0", {"-12", "12", "0", "0"}},
      {"no warehouse: the initial values", Window("1/3/1994", "31/3/1994", 0), Selecting({}), "7",
       {"7", "7", "7", "7"}},
      {"the initial value under the sums", Window("1/3/1994", "31/3/1994", 0), Selecting({1}), "1",
       {"15", "-1", "6", "4"}},
  };
  StockBooks b;
  const StockItem card = b.Card(1);
  for (const Row& r : rows) {
    kit::StockTotals t;
    // The initial value goes into each of the four totals, not just the balance, so with 1 the
    // figures 14, -2, 5 and 3 become 15, -1, 6 and 4.
    kit::SumItemMovements(card, b.sfis, b.shar, t, M(r.initial), r.window, r.selection);
    EXPECT_EQ(Texts(t), r.totals) << r.what;
  }
}

// The check is given no slip file, so a line counts by its date alone, whatever its slip's type or
// warehouse. Card 2 shows that the first day belongs to the window: its one line is found inside
// and not outside. Card 5 shows that a search must go on past a line before the window, since 28/2
// comes first and 15/3 is the match.
TEST(StockMovements, CardHasMovement) {
  struct Row {
    const char* what;
    int card;
    int inside, outside;  // window 1/3/1994 .. 31/3/1994, taken or excluded
  } rows[] = {
      {"lines before, inside and after the window", 1, 1, 1},
      {"one line on the window's first day", 2, 1, 0},
      {"no lines", 3, 0, 0},
      {"lines only after the window", 4, 0, 1},
      {"the earliest line before the window, one inside it", 5, 1, 1},
      {"lines only before the window", 6, 0, 1},
  };
  StockBooks b;
  for (const Row& r : rows) {
    const StockItem card = b.Card(r.card);
    EXPECT_EQ(kit::StockCardHasMovement(card, b.shar, Window("1/3/1994", "31/3/1994", 0)), r.inside) << r.what;
    EXPECT_EQ(kit::StockCardHasMovement(card, b.shar, Window("1/3/1994", "31/3/1994", 1)), r.outside) << r.what;
  }
}

// The walk returns a slip's lines across different cards, here cards 1 and 2 of slip 1, and leaves
// each one in the file's buffer.
TEST(StockMovements, SlipLineWalk) {
  StockBooks b;
  kit::SlipLineWalk lines(b.shar);
  std::vector<std::string> seen;
  for (std::int16_t more = lines.First(1); more; more = lines.Next())
    seen.push_back(std::to_string(b.shar.rec.itemId) + ":" + T(b.shar.rec.quantity));
  EXPECT_EQ(seen, (std::vector<std::string>{"1:10", "2:50"}));
  EXPECT_EQ(lines.Next(), 0);  // stays ended
  // The next slip id that has lines after 11 is 99, so a search that lands on the nearest higher
  // key must still compare the id and report no line.
  EXPECT_EQ(lines.First(11), 0);  // a slip without lines
  EXPECT_EQ(lines.Next(), 0);
  // A finished walk can be started again with another slip. Slip 9 has one line, and the step
  // after it must end the walk although slip 10 has a line too.
  EXPECT_EQ(lines.First(9), 1);
  EXPECT_EQ(T(b.shar.rec.quantity), "6");
  EXPECT_EQ(lines.Next(), 0);
}
