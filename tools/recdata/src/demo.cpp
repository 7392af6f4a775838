// The demo company (demo.h): a model of the company's year is built in
// memory from seeded random streams, numbered in date order, written file
// by file through RECKEEP, and its stored card totals are worked out from
// the model and, for invoices, from the written lines.
#include "demo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "accounts/partystatement.h"
#include "amtcalc.h"
#include "commit.h"
#include "datafiles/catalogue.h"
#include "demo_names.h"
#include "demo_profile.h"
#include "recdata.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "stock/invoice.h"
#include "suite/cp1254.h"
#include "suite/winpath.h"

namespace recdata {
namespace {

using namespace demo;
using datafiles::FileEntry;

// ---------------------------------------------------------------- random numbers

// splitmix64: the same seed gives the same numbers on every machine.
class Rng {
 public:
  // The generator is fully described by one 64-bit state word, so two Rng objects made from the
  // same seed give the same sequence. A seed of 0 is as good as another, because Next adds its
  // constant before it mixes.
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  // The state moves by a fixed odd step that wraps at 64 bits, and the shifts and multiplications
  // work on a copy of it. The arithmetic must stay unsigned: the wraparound is part of the
  // generator.
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // lo..hi inclusive.
  int Range(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }
  // Percent(0) is false and Percent(100) is true whatever is drawn, which Showcase uses to force a
  // result. One number is consumed in either case, so the draws that follow stay in step.
  bool Percent(int p) { return int(Next() % 100) < p; }
  template <class List>
  const auto& Pick(const List& list) {
    // The list must not be empty, since its size is the divisor. The result is a reference into
    // the list and lasts no longer than the list does.
    return list[Next() % std::size(list)];
  }

 private:
  // This is the whole state. An Rng passed by value would replay its numbers in the callee, which
  // is why the builders take Rng&.
  std::uint64_t s_;
};

// One stream per kind of thing and index, so that an account's year does
// not depend on how many numbers the accounts before it drew.
std::uint64_t Stream(std::uint64_t seed, std::uint64_t kind, std::uint64_t index) {
  // Seed, kind and index are folded into one starting value. The two multipliers spread small
  // kinds and indexes over all 64 bits, so that account 1 and account 2 don't start from
  // neighbouring states. The first number is dropped and the second becomes the seed of the
  // stream.
  Rng r(seed ^ (kind * 0xD6E8FEB86659FD93ull) ^ (index * 0x9E3779B97F4A7C15ull));
  r.Next();
  return r.Next();
}

// These values go into Stream, so inserting or reordering a name changes the data that a given
// seed produces; add new kinds at the end. kClosing serves two streams, told apart by index: 1 for
// OpeningStock and 2 for OpeningAndClosingJournal.
enum StreamKind : std::uint64_t { kCards = 1, kAccountYear, kCompanyYear, kShowcase, kClosing };

// ---------------------------------------------------------------- dates and money

constexpr int kYear = 1995;
// Days count from 0, so the 365 days of 1995 are 0 to 364. Day 0 is set aside for the carry-over
// and opening slips.
constexpr int kLastDay = 364;  // 31/12/1995

// Needed because due dates run past the end of 1995 and 1996 has a 29 February.
bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Day 0 is 1/1/1995; later days may run into 1996.
date4 DayDate(int day) {
  // Whole years are taken off first, then whole months, and what is left is the day of the month
  // counted from 0. Day 424 becomes day 59 of 1996; January leaves 28, which is below February's
  // 29, so the date is 29/2/1996. The day must not be negative.
  static const int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = kYear;
  while (day >= (Leap(y) ? 366 : 365)) day -= Leap(y++) ? 366 : 365;
  int m = 0;
  for (;; ++m) {
    int len = kLength[m] + (m == 1 && Leap(y) ? 1 : 0);
    if (day < len) break;
    day -= len;
  }
  return date4{std::uint8_t(day + 1), std::uint8_t(m + 1), std::int16_t(y)};
}

// The inverse of DayDate within 1995: DayOf(15, 3) is 59 + 14 = 73. The month has to be 1 to 12,
// since it indexes the table unchecked, and the table holds the day counts of a common year.
int DayOf(int day, int month) {  // 1-based day and month of 1995
  static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kBefore[month - 1] + day - 1;
}

// The model keeps money as whole 64-bit integers and turns it into money10 only when a record is
// made. The conversion goes through decimal text, so no binary fraction comes into it.
money10 Money(std::int64_t whole) {
  money10 m;
  AmtFromText(std::to_string(whole).c_str(), &m);
  return m;
}

// A value kept in hundredths (percentages such as 2.5).
money10 Hundredths(std::int64_t v) {
  // 250 becomes "2.50" and -5 becomes "-0.05". The sign is written apart from the digits because
  // -5 / 100 is 0 in integer arithmetic and would lose the minus.
  char text[32];
  std::int64_t a = v < 0 ? -v : v;
  std::snprintf(text, sizeof text, "%s%lld.%02lld", v < 0 ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  money10 m;
  AmtFromText(text, &m);
  return m;
}

// The stored totals leave the program through this text form, so CARDS holds them as strings and
// not as JSON numbers.
std::string MoneyText(const money10& m) {
  char text[32] = {};
  AmtToText(&m, text);
  return text;
}

// The total is both an operand and the result of AmtAdd, so it is updated in place.
void Add(money10& total, const money10& v) { AmtAdd(&total, &v, &total); }

// ---------------------------------------------------------------- texts

// The texts of the company in Windows-1254, each kept once; 0 is the empty text.
class Texts {
 public:
  // The empty text is added first and so takes number 0. Slips and lines can then use 0 for "no
  // text" without a special case when the records are filled.
  Texts() { Add(""); }
  // The number returned is what slips and lines store, and adding the same text again returns the
  // same number. The conversion comes before either container is touched, so a text that can't be
  // converted leaves the pool unchanged.
  std::uint32_t Add(const std::string& utf8) {
    auto it = index_.find(utf8);
    if (it != index_.end()) return it->second;
    auto cp = suite::Utf8ToCp1254(utf8);
    if (!cp) throw std::runtime_error("a demo text has no Windows-1254 form: " + utf8);
    std::uint32_t n = std::uint32_t(texts_.size());
    texts_.push_back(*cp);
    index_.emplace(utf8, n);
    return n;
  }
  // The reference points into a vector that Add may grow, so it must not be held across a later
  // Add. Records reads texts only after the model is finished.
  const std::string& operator[](std::uint32_t n) const { return texts_[n]; }

 private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint32_t> index_;
};

// Copies a Windows-1254 text into a field with its zero. Every text of the
// company is made to fit its field; one that does not is a fault here.
template <std::size_t N>
void Put(char (&field)[N], const std::string& cp) {
  // N counts the closing zero: a field of 16 bytes takes at most 15 characters. Throwing here
  // keeps a text from being cut short or left without its zero.
  if (cp.size() + 1 > N) throw std::logic_error("a demo text does not fit its field: " + suite::Cp1254ToUtf8(cp));
  std::memcpy(field, cp.data(), cp.size());
  // The rest of the field is cleared to its end, not just closed with one zero, so its content
  // doesn't depend on what was there before.
  std::memset(field + cp.size(), 0, N - cp.size());
}

// The same conversion as Texts::Add for texts that go straight into a card field and need no
// number in the pool.
std::string Cp(const std::string& utf8) {
  auto cp = suite::Utf8ToCp1254(utf8);
  if (!cp) throw std::runtime_error("a demo text has no Windows-1254 form: " + utf8);
  return *cp;
}

// The width is a minimum and nothing is cut off: Padded(7, 2) is "07" and Padded(1234, 3) is
// "1234". A number that outgrows its width therefore shows up as a longer text, which Put checks
// against the field.
std::string Padded(std::uint64_t n, int width) {
  std::string s = std::to_string(n);
  return s.size() < std::size_t(width) ? std::string(std::size_t(width) - s.size(), '0') + s : s;
}

// A document number: two letters and six digits, the eight characters that
// the statements print.
std::string DocumentNo(const std::string& prefix, std::uint64_t n) { return prefix + Padded(n, 6); }

// ---------------------------------------------------------------- the model

struct Party {
  // Customers are the accounts in group 120 and suppliers those in group 320. The flag decides
  // which side payments and carry-overs post to and which kinds of invoice the account gets.
  bool customer = true;
  bool quiet = false;       // no movement at all
  // Index into Towns(), from which AddAccount takes the district, postal code, area code, tax
  // office and special code together, so that they agree with each other.
  int town = 0;
  std::uint32_t ledger = 0; // HPLN id of its sub-account (120.nn, 320.nn, or the collective one)
};

// The integer side of a stock card. itemInfo runs parallel to items, one entry for each card at
// the same index, so that prices can be worked out in integers while the card itself holds
// money10.
struct ItemInfo {
  std::int64_t purchase = 0;        // per main unit
  std::int64_t sales[3] = {};
  int vat = 18;
  // A factor of 0 means the card has no such unit, and GoodsLine tests for that before it picks
  // one. With divides set, the factor says how many of this unit make one main unit; otherwise it
  // says how many main units this unit holds.
  Unit unit2{}, unit3{};
};

// The account is a 1-based account id and not an index. Side 0 is debit and 1 is credit, the
// amount is whole money, and the text is a number in Texts.
struct PLine {
  std::uint32_t account;
  std::int16_t side;
  std::int64_t amount;
  std::uint32_t text;
};
// A slip owns the run of lineCount lines in plines that begins at firstLine, so the lines of one
// slip must be appended together. The id and number stay 0 until Number() runs. The slips are
// built with positional braces, so the order of the members matters.
struct PSlip {
  int day;
  std::int16_t type;
  std::uint32_t bank;
  std::uint32_t special;
  std::uint32_t firstLine, lineCount;
  std::int32_t id = 0;
  std::uint32_t no = 0;
};

struct SLine {
  // An index into items, unlike the account fields, which hold ids. Records::Line turns it into
  // the card's id.
  std::uint32_t item;  // index
  std::int16_t unit;
  std::int64_t quantity;
  std::int64_t price;
  // Each of the three discounts is a percentage or an amount by its flag, and both are kept in
  // hundredths: 250 with the flag set is 2.5 %, and 15000000 without it is an amount of 150,000.
  std::int16_t isPercent[3];
  std::int64_t discount[3];  // hundredths
  std::int16_t vat;
};
// Invoices and stock slips share this type and one vector. A goods invoice has no lines of its
// own: the lines hang on delivery notes, which point back to it through the invoice member.
struct SSlip {
  int day;
  std::int16_t isInvoice, type;
  std::uint32_t account;  // id, 0 = none
  // 0 is the main warehouse and 1 upwards are the entries of Warehouses(). The target is filled in
  // for transfers (type 15) and is 0 otherwise.
  std::uint32_t warehouse, target;
  std::uint32_t text, special;
  std::int16_t isPercent[3] = {};
  std::int64_t discount[3] = {};  // hundredths
  // Expense and service are whole money while the discounts above are hundredths. The two VAT
  // members are plain percentages such as 18.
  std::int64_t expense = 0;
  std::int16_t expenseVat = 0;
  std::int64_t service = 0;
  std::int16_t serviceVat = 0;
  std::int32_t invoice = -1;  // index of the invoice that bills this note
  std::uint32_t firstLine = 0, lineCount = 0;
  std::int32_t id = 0;
  std::uint32_t no = 0, documentNo = 0;
};

// A slip that moves cheques or notes. It has no line range: each instrument names the slips it
// came in on and went out on. The account is an id with 0 for none, and so is the bank.
struct NSlip {
  int day;
  std::int16_t type;
  std::uint32_t account, bank;
  std::int16_t collateral;
  std::uint32_t text, special;
  std::int32_t id = 0;
  std::int32_t no = 0;
};
struct Instr {
  std::int16_t noteType;
  // These are indexes into nslips with -1 for none, not ids, because ids exist only after
  // Number(). At least one of the two must be set, since numbering takes its order from the first
  // slip that holds the instrument.
  std::int32_t in = -1, out = -1;  // note slip indexes
  int due;
  std::int64_t amount;
  std::uint32_t bankName, debtor;
  // The status codes in the order they were reached, with 0 for unused places. The array is copied
  // byte for byte into the record, so its size and element type must match statusHistory there.
  std::int16_t history[6] = {};
  std::uint32_t bank = 0;          // own cheques: the BKRT id
  std::int32_t id = 0, portfolio = 0;
};

// Laid out like PLine, but the account is a chart id from Ledger and not a current account's id.
// Mixing the two would compile without complaint.
struct JLine {
  std::uint32_t account;  // HPLN id
  std::int16_t side;
  std::int64_t amount;
  std::uint32_t text;
};
struct JSlip {
  int day;
  std::int16_t type;
  std::uint32_t text, special;
  std::uint32_t firstLine, lineCount;
  std::int32_t id = 0;
  std::uint32_t no = 0;
};

// Kind is a bank move kind from 0 up to kBankMoveKindCount - 1. The side is kept apart from it,
// and CompanyYear draws the two independently on its random slips.
struct BLine {
  std::int16_t kind, side;
  std::int64_t amount;
};
struct BSlip {
  int day;
  std::uint32_t bank;
  std::uint32_t firstLine, lineCount;
  std::int32_t id = 0;
  std::uint32_t no = 0;
};

// The ledger sub-accounts and the chart ids the journal posts to.
struct Ledger {
  std::vector<LedgerAccount> subs;          // inserted after the blank chart
  std::map<std::string, std::uint32_t> ids; // full code -> id
  // A code that isn't in the chart throws instead of giving 0, so a mistyped code in the journal
  // stops the run before a line is posted to no account.
  std::uint32_t Id(const std::string& code) const {
    auto it = ids.find(code);
    if (it == ids.end()) throw std::logic_error("no chart account " + code);
    return it->second;
  }
};

// The model is public data that Records and Write read after Build(). Everything random comes from
// streams derived from the seed, and cross-references are vector indexes until Number() has given
// out ids. accounts and parties must stay parallel, and so must items and itemInfo.
class Company {
 public:
  Company(int scale, std::uint64_t seed) : scale_(scale), seed_(seed) {}

  // The order counts. Cards come first because every slip refers to them. AccountYear collects the
  // balances that CarryOver writes, OpeningStock needs all other stock movements, and the closing
  // journal needs all other postings. Number() comes last, since a slip added after it would have
  // no id and no place in the write order.
  void Build() {
    MakeCards();
    Showcase();
    for (std::size_t a = 0; a < parties.size(); ++a) AccountYear(a);
    for (int s = 0; s < scale_; ++s) CompanyYear(s);
    CarryOver();
    OpeningStock();
    OpeningAndClosingJournal();
    Number();
  }

  // ---- cards
  std::vector<PartyAccount> accounts;
  std::vector<Party> parties;
  std::vector<StockItem> items;
  std::vector<ItemInfo> itemInfo;
  std::vector<BankAccount> banks;
  Ledger ledger;

  // ---- movements, in the order made; Number() gives ids and numbers in date order
  Texts texts;
  std::vector<PSlip> pslips;
  std::vector<PLine> plines;
  std::vector<SSlip> sslips;
  std::vector<SLine> slines;
  std::vector<NSlip> nslips;
  std::vector<Instr> instruments;
  std::vector<JSlip> jslips;
  std::vector<JLine> jlines;
  std::vector<BSlip> bslips;
  std::vector<BLine> blines;
  // The write order of each file: indexes sorted by date.
  std::vector<std::uint32_t> pOrder, sOrder, nOrder, iOrder, jOrder, bOrder;

 private:
  // ---------------------------------------------------------------- cards

  void MakeCards() {
    // All cards share one stream, so a draw added or removed here shifts every card drawn after
    // it. Accounts' years are not affected in their own draws, since they have streams of their
    // own.
    Rng r(Stream(seed_, kCards, 0));
    const int extraAccounts = kExtraAccountsPerScale * (scale_ - 1);
    // Scale 1 gives the fifteen base cards and every four steps add one: scale 9 gives 15 + 8 / 4
    // = 17. Banks grow the same way, four up to scale 250 and a fifth from 251.
    const int itemCount = 15 + (scale_ - 1) / 4;
    const int bankCount = 4 + (scale_ - 1) / 250;

    // Banks first: the chart's 102.nn follow them.
    auto bankNames = BankNames();
    for (int b = 0; b < bankCount; ++b) {
      // The id is the position plus one. Other code relies on it: BankName looks up banks[bankId -
      // 1], and the chart code of a bank is 102 with its id in two digits.
      BankAccount k{};
      k.id = b + 1;
      Put(k.code, "BNK" + Padded(std::uint64_t(b + 1), 2));
      Put(k.name, Cp(bankNames[std::size_t(b) % bankNames.size()]));
      Put(k.branch, Cp(r.Pick(BankBranches())));
      Put(k.accountNo, "TR" + Padded(std::uint64_t(r.Range(10, 99)), 2) + " " + Padded(std::uint64_t(r.Range(0, 9999)), 4) +
                           " " + Padded(std::uint64_t(r.Range(0, 99999999)), 8));
      Put(k.specialCode, Cp(b % 3 == 2 ? "DÖVİZ" : "VADESİZ"));
      banks.push_back(k);
    }

    // Current accounts: the dozen, then the others, customers and suppliers mixed.
    auto base = BaseAccounts();
    int customers = 0, suppliers = 0;
    for (const BaseAccount& b : base) (b.code[0] == '1' ? customers : suppliers)++;
    int totalCustomers = customers, totalSuppliers = suppliers;
    // The customer or supplier choice is made for all extra accounts before any code is written,
    // because the width of the codes depends on the final counts. The choices are kept so that the
    // second loop uses the same ones.
    std::vector<bool> extraIsCustomer(static_cast<std::size_t>(extraAccounts), false);
    for (int i = 0; i < extraAccounts; ++i) {
      extraIsCustomer[std::size_t(i)] = r.Percent(70);
      (extraIsCustomer[std::size_t(i)] ? totalCustomers : totalSuppliers)++;
    }
    // Codes of one width, so that code order is number order.
    const int width = std::max(3, int(std::to_string(std::max(totalCustomers, totalSuppliers)).size()));
    // The extra accounts go on from the count of base accounts in their group. Codes stay unique
    // as long as no base account has a number above that count.
    int nextCustomer = customers, nextSupplier = suppliers;
    for (std::size_t i = 0; i < base.size(); ++i) {
      const BaseAccount& b = base[i];
      Party p;
      p.customer = b.code[0] == '1';
      p.quiet = int(i) == kQuietAccount;
      p.town = b.town;
      // The group and its dot are kept and the number behind them is padded again to the common
      // width: with width 4, number 7 in group 120 becomes 120.0007.
      std::string code = std::string(b.code).substr(0, 4) + Padded(std::uint64_t(std::stoi(b.code + 4)), width);
      AddAccount(r, p, code, b.name, b.contact, b.kind, b.creditLimit);
    }
    for (int i = 0; i < extraAccounts; ++i) {
      Party p;
      p.customer = extraIsCustomer[std::size_t(i)];
      p.quiet = r.Percent(2);
      p.town = r.Range(0, int(Towns().size()) - 1);
      int n = p.customer ? ++nextCustomer : ++nextSupplier;
      std::string code = std::string(p.customer ? "120." : "320.") + Padded(std::uint64_t(n), width);
      std::string contact = std::string(r.Pick(FirstNames())) + " " + r.Pick(Surnames());
      std::string name;
      if (r.Percent(15)) {
        name = contact + " - " + r.Pick(Sectors());
      } else {
        std::string root = r.Percent(50) ? r.Pick(FirmRoots()) : r.Pick(Surnames());
        name = root + " " + r.Pick(Sectors()) + " " + r.Pick(FirmForms());
      }
      const char* kind = p.customer ? r.Pick(CustomerKinds()) : r.Pick(SupplierKinds());
      // Customers get a limit of 25,000,000 to 1,500,000,000 in steps of 25,000,000. Suppliers get
      // 0, and no limit is drawn for them.
      std::int64_t limit = p.customer ? std::int64_t(r.Range(1, 60)) * 25000000 : 0;
      AddAccount(r, p, code, name, contact, kind, limit);
    }

    // The chart has to follow the banks, whose names it uses, and come before the loop below,
    // which looks up its sub-accounts.
    MakeChart();
    for (std::size_t i = 0; i < parties.size(); ++i) {
      Party& p = parties[i];
      std::string group = p.customer ? "120" : "320";
      auto it = i < base.size() ? ledger.ids.find(group + "." + Padded(std::uint64_t(std::stoi(base[i].code + 4)), 2))
                                : ledger.ids.end();
      // Each base account posts to its own two-digit sub-account, such as 120.01, whatever the
      // width of its card code. The extra accounts share the collective 120.99 or 320.99, so the
      // chart doesn't grow with them.
      p.ledger = it != ledger.ids.end() ? it->second : ledger.Id(group + ".99");
    }

    // Stock cards: the fifteen, then goods of the families.
    auto baseItems = BaseItems();
    // Counts the base cards by the first three letters of their code, so that generated codes
    // carry on from there. If a family's prefix already has four base cards, its first generated
    // card ends in -0005.
    std::map<std::string, int> counters;
    for (const BaseItem& b : baseItems) {
      ItemInfo info;
      info.purchase = b.purchasePrice;
      info.vat = b.vatRate;
      info.unit2 = b.unit2;
      info.unit3 = b.unit3;
      AddItem(b.code, b.name, b.unitName, info, b.minStock, b.group, b.origin);
      counters[std::string(b.code).substr(0, 3)]++;
    }
    auto families = ItemFamilies();
    for (int i = int(baseItems.size()); i < itemCount; ++i) {
      const ItemFamily& f = r.Pick(families);
      std::string variant = r.Pick(ItemVariants());
      std::string code = std::string(f.codePrefix) + "-" + Padded(std::uint64_t(++counters[f.codePrefix]), 4);
      ItemInfo info;
      // The price is drawn in steps of 500 between the family's bounds, so purchase prices are
      // multiples of 500 like the sales prices that AddItem rounds.
      info.purchase = std::int64_t(r.Range(int(f.priceLow / 500), int(f.priceHigh / 500))) * 500;
      info.vat = f.vatRate;
      info.unit2 = f.unit2;
      info.unit3 = f.unit3;
      std::string name = variant.empty() ? f.name : std::string(f.name) + " " + variant;
      AddItem(code, name, f.unitName, info, std::int64_t(r.Range(1, 40)) * 25, f.group,
              r.Percent(80) ? "YERLİ" : "İTHAL");
    }
  }

  void AddAccount(Rng& r, const Party& p, const std::string& code, const std::string& name, const std::string& contact,
                  const std::string& kind, std::int64_t creditLimit) {
    const Town& t = Towns()[std::size_t(p.town)];
    PartyAccount a{};
    // The id is the position plus one. Write finds an account's totals at id - 1, so accounts must
    // not be reordered or removed once they are added.
    a.id = std::int32_t(accounts.size() + 1);
    Put(a.code, code);
    Put(a.name, Cp(name));
    Put(a.contactName, Cp(contact));
    std::string street = std::string(r.Pick(Streets())) + " No:" + std::to_string(r.Range(1, 180));
    if (r.Percent(40)) street += " Kat:" + std::to_string(r.Range(1, 9));
    std::string address = street + "\r\n" + t.district + " / " + t.cityUpper;
    // The address is two lines, or three when a neighbourhood is put in front, parted by CR LF.
    // The longest combination still has to fit the field, or Put throws.
    if (r.Percent(35)) address = std::string(r.Pick(Neighbourhoods())) + "\r\n" + address;
    Put(a.address, Cp(address));
    Put(a.postalCode, t.postalCode);
    std::string number = std::to_string(r.Range(200, 699)) + " " + Padded(std::uint64_t(r.Range(0, 99)), 2) + " " +
                         Padded(std::uint64_t(r.Range(0, 99)), 2);
    Put(a.phone, std::string("(") + t.areaCode + ") " + number);
    if (r.Percent(60)) Put(a.fax, std::string(t.areaCode) + " " + std::to_string(r.Range(2000000, 6999999)));
    Put(a.taxOffice, Cp(t.taxOffice));
    // Six digits that don't start with 0, times 10,000, plus four more give ten digits. The
    // product can reach 9,999,990,000, which is more than 32 bits hold, hence the 64-bit casts.
    Put(a.taxNo, Padded(std::uint64_t(r.Range(100000, 999999)) * 10000 + std::uint64_t(r.Range(0, 9999)), 10));
    a.creditLimit = Money(creditLimit);
    Put(a.specialCode1, Cp(t.code));
    Put(a.specialCode2, Cp(kind));
    accounts.push_back(a);
    // Pushed together with the card so that both vectors keep the same indexes. The party's chart
    // account is still 0 here; MakeCards fills it in after the chart is made.
    parties.push_back(p);
  }

  // info is taken by value because the three sales prices are worked out here and stored with the
  // copy. The caller's own info keeps zeros there.
  void AddItem(const std::string& code, const std::string& name, const std::string& unitName, ItemInfo info,
               std::int64_t minStock, const std::string& group, const std::string& origin) {
    StockItem s{};
    s.id = std::int32_t(items.size() + 1);
    Put(s.code, code);
    Put(s.name, Cp(name));
    Put(s.unitName, Cp(unitName));
    s.unit2Factor = Money(info.unit2.factor);
    s.unit3Factor = Money(info.unit3.factor);
    s.unit2Divides = info.unit2.divides ? 1 : 0;
    s.unit3Divides = info.unit3.divides ? 1 : 0;
    // Rounds to the nearest 500. A purchase price of 12,500 gives 15,625, which becomes 15,500,
    // then 15,000, and 14,375, which becomes 14,500.
    auto round500 = [](double v) { return std::int64_t(std::llround(v / 500.0)) * 500; };
    info.sales[0] = round500(double(info.purchase) * 1.25);
    info.sales[1] = round500(double(info.purchase) * 1.20);
    info.sales[2] = round500(double(info.purchase) * 1.15);
    s.purchasePrice = Money(info.purchase);
    s.salesPrice1 = Money(info.sales[0]);
    s.salesPrice2 = Money(info.sales[1]);
    s.salesPrice3 = Money(info.sales[2]);
    s.vatRate = Money(info.vat);
    s.minStock = Money(minStock);
    Put(s.specialCode1, Cp(group));
    Put(s.specialCode2, Cp(origin));
    items.push_back(s);
    itemInfo.push_back(info);
  }

  // The blank chart's main accounts by code, and the sub-accounts below them.
  void MakeChart() {
    // Main accounts are entered under their own codes so that sub-accounts and journal lines are
    // looked up in one map. New ids start at the first one the blank chart leaves free.
    for (const datafiles::ChartAccount& a : datafiles::BlankChart()) ledger.ids[a.code] = std::uint32_t(a.id);
    std::uint32_t next = datafiles::kBlankChartNextId;
    // Adds one sub-account below a parent that must already be in the map, so 153.01 has to be
    // made before 153.01.001. The card holds just its own part of the code, "001", while the map
    // holds the full code.
    auto sub = [&](const std::string& parent, const std::string& code, const std::string& name) {
      LedgerAccount l{};
      l.id = std::int32_t(next);
      l.parentId = ledger.Id(parent);
      // The level is the number of dots in the parent's code plus one: 1 below 153 and 2 below
      // 153.01.
      l.level = std::int16_t(std::count(parent.begin(), parent.end(), '.') + 1);
      Put(l.code, code);
      Put(l.name, Cp(name));
      // The class is taken from the main account, the first three characters, so that a
      // sub-account at any depth has the class of the account at its root.
      std::string main = parent.substr(0, 3);
      for (const datafiles::ChartAccount& a : datafiles::BlankChart())
        if (main == a.code) l.accountClass = a.accountClass;
      ledger.subs.push_back(l);
      // The id is used up only at the end, so the record and the map entry get the same one and
      // ids follow the order of the calls. Putting a new call in the middle renumbers the
      // sub-accounts after it.
      ledger.ids[parent + "." + code] = next++;
    };
    sub("100", "01", "Merkez Kasa");
    sub("100", "02", "Ankara Şube Kasası");
    for (std::size_t b = 0; b < banks.size(); ++b)
      sub("102", Padded(b + 1, 2),
          suite::Cp1254ToUtf8(banks[b].name) + " " + suite::Cp1254ToUtf8(banks[b].branch));
    auto base = BaseAccounts();
    for (std::size_t i = 0; i < base.size(); ++i) {
      std::string group = std::string(base[i].code).substr(0, 3);
      sub(group, Padded(std::uint64_t(std::stoi(base[i].code + 4)), 2), base[i].name);
    }
    sub("120", "99", "Diğer Alıcılar");
    sub("320", "99", "Diğer Satıcılar");
    sub("153", "01", "Gıda Ürünleri");
    sub("153.01", "001", "Bakliyat, Un ve Şeker");
    sub("153.01", "002", "Yağ, Çay ve Konserve");
    sub("153", "02", "Kırtasiye ve Temizlik Ürünleri");
    sub("153", "03", "Yapı ve Elektrik Malzemeleri");
    sub("191", "01", "İndirilecek KDV %1");
    sub("191", "02", "İndirilecek KDV %8");
    sub("191", "03", "İndirilecek KDV %18");
    sub("335", "01", "Personele Ücret Borçları");
    sub("360", "01", "Ödenecek Gelir Vergisi Stopajı");
    sub("391", "01", "Hesaplanan KDV %1");
    sub("391", "02", "Hesaplanan KDV %8");
    sub("391", "03", "Hesaplanan KDV %18");
    sub("600", "01", "Toptan Satışlar");
    sub("600", "02", "Perakende Satışlar");
    sub("600", "03", "Hizmet Satışları");
    sub("602", "01", "Vade Farkı Gelirleri");
    sub("760", "01", "Nakliye Giderleri");
    sub("770", "01", "Personel Giderleri");
    sub("770", "02", "Kira Giderleri");
    sub("770", "03", "Elektrik, Su ve Isınma Giderleri");
    sub("770", "04", "Haberleşme Giderleri");
  }

  // ---------------------------------------------------------------- builders

  std::uint32_t Text(const std::string& utf8) { return texts.Add(utf8); }
  // 60 of 100 slips get a special code and the others get text 0, the empty text. The second draw
  // is made only when the first succeeds.
  std::uint32_t Special(Rng& r) { return r.Percent(60) ? Text(r.Pick(SlipCodes())) : 0; }
  std::uint32_t Id(std::size_t account) const { return std::uint32_t(accounts[account].id); }
  std::string Code(std::size_t account) const { return accounts[account].code; }
  // Bank ids start at 1, so 0, which means "no bank" in a slip, must not be passed here.
  std::string BankName(std::uint32_t bankId) const { return suite::Cp1254ToUtf8(banks[bankId - 1].name); }
  std::uint32_t RandomBank(Rng& r) const { return std::uint32_t(r.Range(1, int(banks.size()))); }
  // Days start at 1 by default so that day 0 holds just the opening and carry-over slips. Callers
  // that make goods invoices pass 11, because their delivery notes may lie up to ten days earlier.
  int Day(Rng& r, int from = 1, int to = kLastDay) { return r.Range(from, to); }
  // The bounds are in hundred thousands: Amount(r, 5, 250) gives 500,000 to 25,000,000 in steps of
  // 100,000. Round amounts like these let the VAT percentages in the journal come out without a
  // remainder.
  static std::int64_t Amount(Rng& r, int lowHundredThousands, int highHundredThousands) {
    return std::int64_t(r.Range(lowHundredThousands, highHundredThousands)) * 100000;
  }

  void PartySlip(int day, std::int16_t type, std::uint32_t bank, std::uint32_t special, std::initializer_list<PLine> lines) {
    // The slip is recorded before its lines are appended, because its firstLine is the size of
    // plines at that moment. Swapping the two statements would make it point past its own lines.
    pslips.push_back(PSlip{day, type, bank, special, std::uint32_t(plines.size()), std::uint32_t(lines.size())});
    plines.insert(plines.end(), lines);
  }

  // Returns the index in sslips, which a delivery note stores to name its invoice. The line range
  // is filled in here, so whatever the caller put in firstLine and lineCount is overwritten.
  std::uint32_t StockSlip(SSlip s, const std::vector<SLine>& lines) {
    s.firstLine = std::uint32_t(slines.size());
    s.lineCount = std::uint32_t(lines.size());
    slines.insert(slines.end(), lines.begin(), lines.end());
    sslips.push_back(s);
    return std::uint32_t(sslips.size() - 1);
  }

  std::int32_t NoteSlip(int day, std::int16_t type, std::size_t account, std::uint32_t bank, std::int16_t collateral,
                        const std::string& text, std::uint32_t special) {
    // SIZE_MAX stands for "no account" and is stored as 0. The result is an index in nslips for
    // use as an instrument's in or out slip.
    nslips.push_back(NSlip{day, type, account == SIZE_MAX ? 0 : Id(account), bank, collateral, Text(text), special});
    return std::int32_t(nslips.size() - 1);
  }

  void Journal(int day, std::int16_t type, const std::string& text, std::uint32_t special, const std::vector<JLine>& lines) {
    // The lines are stored as given, without a check that debits equal credits. Each caller has to
    // pass a balanced set.
    jslips.push_back(JSlip{day, type, Text(text), special, std::uint32_t(jlines.size()), std::uint32_t(lines.size())});
    jlines.insert(jlines.end(), lines.begin(), lines.end());
  }

  // The price of a unit of a line from a price of the main unit; retail
  // types (1 and 6) state it with VAT.
  std::int64_t Price(std::uint32_t item, std::int16_t unit, std::int64_t main, std::int16_t type) const {
    const ItemInfo& info = itemInfo[item];
    // For the main unit u refers to unit3 but isn't used, since the conversion below applies to
    // units 2 and 3 alone.
    const Unit& u = unit == 2 ? info.unit2 : info.unit3;
    std::int64_t price = main;
    if (unit == 2 || unit == 3)
      price = u.divides ? std::max<std::int64_t>(1, std::llround(double(main) / double(u.factor))) : main * u.factor;
    // VAT goes on after the unit conversion. With a main price of 1,000 and a factor of 12, a
    // multiplying unit costs 12,000, or 14,160 at 18 % VAT; a dividing unit costs 1,000 / 12
    // rounded to 83. The conversion has a floor of 1, so a cheap item in a small unit doesn't
    // become free.
    if (type == 1 || type == 6) price = std::llround(double(price) * (100 + info.vat) / 100.0);
    return price;
  }

  std::uint32_t Item(const char* code) const {
    // A linear search is enough, as Showcase looks up just a few fixed codes. A missing card
    // throws, so a base list that no longer has the code is noticed at once.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (std::strcmp(items[i].code, code) == 0) return std::uint32_t(i);
    throw std::logic_error(std::string("no stock card ") + code);
  }

  // A line of goods. Sales take a sales price, purchases the purchase
  // price.
  SLine GoodsLine(Rng& r, std::int16_t type, bool selling, bool small = false) {
    SLine l{};
    l.item = std::uint32_t(r.Range(0, int(items.size()) - 1));
    const ItemInfo& info = itemInfo[l.item];
    l.unit = 1;
    // The third unit is tried first at 10 %, then the second at 30 % of the rest, so a card with
    // both units uses the second in about 27 lines of 100. A factor of 0 skips the draw as well as
    // the unit.
    if (info.unit3.factor && r.Percent(10)) l.unit = 3;
    else if (info.unit2.factor && r.Percent(30)) l.unit = 2;
    const Unit& u = l.unit == 2 ? info.unit2 : info.unit3;
    // Quantities follow the size of the unit: up to 60 main units, up to 200 of a unit smaller
    // than the main one, and up to 15 of a larger one, or 3 when it holds 100 or more. The small
    // flag, used for returns, keeps them lower still.
    if (l.unit == 1) l.quantity = small ? r.Range(1, 5) : r.Range(1, 60);
    else if (u.divides) l.quantity = small ? r.Range(1, 10) : r.Range(5, 200);
    else l.quantity = small ? 1 : r.Range(1, u.factor >= 100 ? 3 : 15);
    l.price = Price(l.item, l.unit, selling ? info.sales[r.Range(0, 2)] : info.purchase, type);
    l.vat = std::int16_t(info.vat);
    std::int64_t amount = l.quantity * l.price;
    // Bands of the draw: 0-11 one percentage, 12-17 two, 18-20 three, 21-26 an amount, 27-29 a
    // percentage and an amount, 30-31 a zero first discount, and none from 32 on. The two bands
    // with amounts need a line above 100,000; on a smaller line, 21 to 29 fall through to the zero
    // first discount too.
    int d = r.Range(0, 99);
    // An amount discount is a share of the line rounded down to a full thousand, at least 1,000,
    // and given in hundredths. 3 % of 1,234,000 is 37,020, which becomes 37,000 and is stored as
    // 3,700,000.
    auto amountOff = [&](int percent) { return std::max<std::int64_t>(1000, amount * percent / 100 / 1000 * 1000) * 100; };
    if (d < 12) {
      l.isPercent[0] = 1;
      l.discount[0] = 1000;  // 10 %
    } else if (d < 18) {
      l.isPercent[0] = l.isPercent[1] = 1;
      l.discount[0] = 500;
      l.discount[1] = 300;
    } else if (d < 21) {
      l.isPercent[0] = l.isPercent[1] = l.isPercent[2] = 1;
      l.discount[0] = 500;
      l.discount[1] = 250;  // 2.5 %
      l.discount[2] = 200;
    } else if (d < 27 && amount > 100000) {
      l.discount[0] = amountOff(3);
    } else if (d < 30 && amount > 100000) {
      l.isPercent[0] = 1;
      l.discount[0] = 1000;
      l.discount[1] = amountOff(1);
    } else if (d < 32) {
      // A zero first discount ends the cascade: the second is never taken.
      l.isPercent[1] = 1;
      l.discount[1] = 1000;
    }
    return l;
  }

  // 60 of 100 slips use the main warehouse, 0. The others are spread evenly over the numbered
  // ones.
  std::uint32_t Warehouse(Rng& r) { return r.Percent(60) ? 0 : std::uint32_t(r.Range(1, int(Warehouses().size()))); }

  static std::int64_t LinesAmount(const std::vector<SLine>& lines) {
    // Quantity times price before any discount. For retail types the prices already include VAT.
    // GoodsInvoice uses the sum to size an invoice's amount discount.
    std::int64_t sum = 0;
    for (const SLine& l : lines) sum += l.quantity * l.price;
    return sum;
  }

  // An invoice of goods and the delivery notes (of the matching type) it bills.
  void GoodsInvoice(Rng& r, std::size_t account, std::int16_t type, int day, const std::string& text) {
    // Returns are priced like the sale or purchase they reverse: types 6 and 7 take a sales price,
    // type 2 the purchase price.
    bool selling = type == 0 || type == 1 || type == 7 || type == 6;
    bool returned = type == 2 || type == 6 || type == 7;
    std::uint32_t wh = Warehouse(r);
    int notes = !returned && r.Percent(20) ? 2 : 1;
    // The lines of all notes are drawn before the invoice is made, because the invoice's discount
    // depends on their gross total.
    std::vector<std::vector<SLine>> noteLines;
    std::int64_t gross = 0;
    for (int n = 0; n < notes; ++n) {
      std::vector<SLine> lines;
      int count = returned ? r.Range(1, 2) : r.Range(1, 4);
      for (int i = 0; i < count; ++i) lines.push_back(GoodsLine(r, type, selling, returned));
      gross += LinesAmount(lines);
      noteLines.push_back(std::move(lines));
    }
    SSlip inv{day, 1, type, Id(account), wh, 0, Text(text), Special(r)};
    int d = r.Range(0, 99);
    if (d < 10) {
      inv.isPercent[0] = 1;
      inv.discount[0] = r.Percent(50) ? 200 : 500;
    } else if (d < 13) {
      inv.isPercent[0] = inv.isPercent[1] = 1;
      inv.discount[0] = 300;
      inv.discount[1] = 250;
    } else if (d < 17 && gross > 1000000) {
      // 2 % of the gross, rounded down to a full thousand and turned into hundredths: 1,250,000
      // gives 25,000, stored as 2,500,000. The limit of 1,000,000 above keeps the rounded result
      // from being 0.
      inv.discount[0] = gross * 2 / 100 / 1000 * 1000 * 100;
    }
    if (r.Percent(15)) {
      inv.expense = Amount(r, 2, 40);
      inv.expenseVat = 18;
    }
    // The invoice is stored first, without lines, since its notes need its index. Their earlier
    // dates are put right by Number(), which sorts by day and not by the order of making.
    std::uint32_t invoice = StockSlip(inv, {});
    for (int n = 0; n < notes; ++n) {
      // The note is dated up to ten days before the invoice but not before day 1, so it can't land
      // among the carry-over slips. It shares the invoice's type, account, warehouse and special
      // code.
      SSlip note{std::max(1, day - r.Range(0, 10)), 0, type, Id(account), wh, 0,
                 Text(returned ? "İade irsaliyesi" : selling ? "Sevk irsaliyesi" : "Mal kabul irsaliyesi"), inv.special};
      note.invoice = std::int32_t(invoice);
      StockSlip(note, noteLines[std::size_t(n)]);
    }
  }

  void ServiceInvoice(Rng& r, std::size_t account, std::int16_t type, int day, std::int64_t amount,
                      const std::string& text) {
    // A service invoice has neither lines nor delivery notes: its total rests on the header's
    // service, discount and expense figures.
    SSlip inv{day, 1, type, Id(account), 0, 0, Text(text), Special(r)};
    inv.service = amount;
    inv.serviceVat = type == 22 && r.Percent(20) ? 8 : 18;
    // The discount is 5 % of the service amount, rounded down to a full thousand and kept in
    // hundredths: 3,300,000 gives 165,000, stored as 16,500,000.
    if (type == 22 && r.Percent(20)) inv.discount[0] = amount * 5 / 100 / 1000 * 1000 * 100;
    if ((type == 21 || type == 22) && r.Percent(10)) {
      inv.expense = Amount(r, 1, 10);
      inv.expenseVat = 18;
    }
    StockSlip(inv, {});
  }

  void UnbilledNote(Rng& r, std::size_t account, std::int16_t type, int day) {
    bool selling = type == 0 || type == 3 || type == 8;
    std::vector<SLine> lines;
    int count = r.Range(1, 3);
    for (int i = 0; i < count; ++i) lines.push_back(GoodsLine(r, type, selling, type == 8 || type == 9));
    // Indexed by slip type, so the type must be 0 to 9. The empty entries belong to types that
    // aren't passed here.
    static const char* const kText[] = {"Sevk irsaliyesi (faturası kesilmedi)", "", "", "Konsinye satış irsaliyesi",
                                        "Konsinye alış irsaliyesi", "Mal kabul irsaliyesi (fatura bekleniyor)", "",
                                        "", "Konsinye satıştan iade", "Konsinye alıştan iade"};
    SSlip note{day, 0, type, Id(account), Warehouse(r), 0, Text(kText[type]), Special(r)};
    if (r.Percent(10)) {
      note.isPercent[0] = 1;
      note.discount[0] = 300;
    }
    // The note's invoice member is still -1, and that is what marks it as unbilled: Records::Stock
    // then writes billed as 0 and the lines carry no invoice id.
    StockSlip(note, lines);
  }

  // A received instrument's fate, decided when it comes in.
  enum class Fate { Unknown, Portfolio, Collection, Collateral, Endorsed, Returned };

  Fate ReceivedFate(Rng& r) {
    // The bounds are cumulative, so the shares are 2, 28, 20, 10, 30 and 10 of 100 in the order of
    // the tests.
    int d = r.Range(0, 99);
    if (d < 2) return Fate::Unknown;
    if (d < 30) return Fate::Portfolio;
    if (d < 50) return Fate::Collection;
    if (d < 60) return Fate::Collateral;
    if (d < 90) return Fate::Endorsed;
    return Fate::Returned;
  }

  // A slip of received cheques (0) or notes (2) and the slips that give its
  // instruments on: to a bank (4, 5), to a supplier (1, 3), back to the
  // customer (1, 3).
  void ReceivedInstruments(Rng& r, std::size_t account, bool cheques, int day, const std::vector<Fate>& fates,
                           const std::vector<std::int64_t>& amounts, std::size_t supplier, int collectionEnd = -1) {
    // fates and amounts must be equally long, as the loop reads both with one index. The incoming
    // slip is made at once. Outgoing slips are made when the first instrument with that fate turns
    // up.
    std::int16_t inType = cheques ? 0 : 2;
    std::int32_t in = NoteSlip(day, inType, account, 0, 0,
                               cheques ? "Müşteri çekleri portföye alındı" : "Müşteri senetleri portföye alındı",
                               Special(r));
    // One outgoing slip for each fate: two endorsed cheques from the same incoming slip go out
    // together on one slip, while a returned one gets its own.
    std::map<Fate, std::int32_t> outs;
    // All outgoing slips of this call share one day, 1 to 30 days later but not after 31/12.
    int outDay = std::min(kLastDay, day + r.Range(1, 30));
    std::string customer = suite::Cp1254ToUtf8(accounts[account].name);
    for (std::size_t i = 0; i < fates.size(); ++i) {
      Instr x{};
      x.noteType = cheques ? 0 : 2;
      x.in = in;
      x.due = day + (cheques ? r.Range(0, 90) : r.Range(30, 180));
      x.amount = amounts[i];
      if (cheques)
        x.bankName = Text(std::string(r.Pick(BankNames())) + " " + r.Pick(BankBranches()));
      x.debtor = Text(r.Percent(70) ? customer : std::string(r.Pick(FirstNames())) + " " + r.Pick(Surnames()));
      Fate f = fates[i];
      // On 31/12 the cap leaves no later day for an outgoing slip, so the instrument stays in the
      // portfolio. This must come before the switch, so that status history and slips agree.
      if (f != Fate::Unknown && f != Fate::Portfolio && outDay <= day) f = Fate::Portfolio;
      switch (f) {
        case Fate::Unknown: break;
        case Fate::Portfolio: x.history[0] = 1; break;
        case Fate::Collection: {
          x.history[0] = 1;
          x.history[1] = 2;
          // A collectionEnd of 0 or more replaces the draw, which lets Showcase choose the ending:
          // 0 leads to status 3, 75 to 4 and 82 to 6. At 85 and above nothing is added, and the
          // instrument is still out for collection.
          int d = collectionEnd >= 0 ? collectionEnd : r.Range(0, 99);
          if (d < 70) x.history[2] = 3;
          else if (d < 80) x.history[2] = 4;
          else if (d < 85) x.history[2] = 6;
          break;
        }
        case Fate::Collateral:
          x.history[0] = 1;
          x.history[1] = 9;
          break;
        case Fate::Endorsed:
          x.history[0] = 1;
          x.history[1] = 7;
          break;
        case Fate::Returned:
          x.history[0] = 1;
          x.history[1] = 5;
          break;
      }
      if (f != Fate::Unknown && f != Fate::Portfolio) {
        auto it = outs.find(f);
        if (it == outs.end()) {
          std::int32_t out;
          // Slips to a bank keep the customer's account and a random bank, and the collateral flag
          // tells the two bank fates apart. An endorsed instrument goes out on a slip with the
          // supplier's account, so that part of its posting falls to the supplier.
          if (f == Fate::Collection || f == Fate::Collateral)
            out = NoteSlip(outDay, cheques ? 4 : 5, account, RandomBank(r), f == Fate::Collateral ? 1 : 0,
                           f == Fate::Collateral ? "Teminat bordrosu" : "Tahsil bordrosu", Special(r));
          else if (f == Fate::Endorsed)
            out = NoteSlip(outDay, cheques ? 1 : 3, supplier, 0, 0,
                           cheques ? "Müşteri çeki ciro edildi" : "Müşteri senedi ciro edildi", Special(r));
          else
            out = NoteSlip(outDay, cheques ? 1 : 3, account, 0, 0, cheques ? "Çek müşteriye iade edildi" : "Senet müşteriye iade edildi",
                           Special(r));
          it = outs.emplace(f, out).first;
        }
        x.out = it->second;
      }
      instruments.push_back(x);
    }
  }

  void OwnInstruments(Rng& r, std::size_t account, bool cheques, int day, const std::vector<std::int64_t>& amounts,
                      int paidPercent) {
    // The firm's own paper goes out without ever coming in, so the instruments' in slip stays -1
    // and numbering uses the outgoing slip instead.
    std::int32_t out = NoteSlip(day, cheques ? 1 : 3, account, 0, 0,
                                cheques ? "Firma çekleri verildi" : "Firma senetleri verildi", Special(r));
    for (std::int64_t amount : amounts) {
      Instr x{};
      x.noteType = cheques ? 1 : 3;
      x.out = out;
      x.due = day + (cheques ? r.Range(0, 90) : r.Range(30, 180));
      x.amount = amount;
      if (cheques) {
        // Only cheques are drawn on a bank. For the firm's notes, bank and bank name stay 0,
        // meaning no bank and the empty text.
        x.bank = RandomBank(r);
        x.bankName = Text(BankName(x.bank));
      }
      x.debtor = Text(kOwnCompany);
      x.history[0] = 8;
      // An instrument can be marked 3 only if it falls due within 1995. One due in 1996 keeps the
      // single status 8, even with a paidPercent of 100.
      if (x.due <= kLastDay && r.Percent(paidPercent)) x.history[1] = 3;
      instruments.push_back(x);
    }
  }

  std::size_t RandomSupplier(Rng& r) const {
    // The dozen holds four suppliers; larger companies pick among all.
    for (;;) {
      // Draws again until a supplier comes up, so the number of draws varies, and the loop ends
      // only if the company has at least one. The base accounts provide that at every scale.
      std::size_t a = std::size_t(r.Range(0, int(parties.size()) - 1));
      if (!parties[a].customer) return a;
    }
  }

  std::size_t RandomActive(Rng& r, std::size_t except) const {
    for (;;) {
      std::size_t a = std::size_t(r.Range(0, int(parties.size()) - 1));
      // The excluded account is the caller's own, so that a transfer doesn't go from an account to
      // itself. There must be another active account for the loop to end.
      if (a != except && !parties[a].quiet) return a;
    }
  }

  // ---------------------------------------------------------------- the dozen's set pieces

  // Every type of every value set, and the cases a reader looks for: three
  // sources on one day, a slip with three cheques of three fates, protested,
  // returned, endorsed and collateral instruments, an own cheque paid.
  void Showcase() {
    Rng r(Stream(seed_, kShowcase, 0));
    // Positions in the base account list, so reordering that list would turn customers into
    // suppliers here. Index 7 isn't used by these set pieces.
    const std::size_t c1 = 0, c2 = 1, c3 = 2, c4 = 3, c5 = 4, c6 = 5, c7 = 6, s1 = 8, s2 = 9, s3 = 10, s4 = 11;
    auto line = [&](std::size_t a, std::int16_t side, std::int64_t amount, const std::string& text) {
      return PLine{Id(a), side, amount, Text(text)};
    };
    const int march15 = DayOf(15, 3);
    // One day, three sources: a cash collection, an invoice and a cheque slip.
    PartySlip(march15, 0, 0, Text("PEŞİN"), {line(c1, 1, 25000000, "Şubat faturaları tahsilatı")});
    GoodsInvoice(r, c1, 0, march15, "Mart ayı toptan satış");
    // The final 0 fixes the end of the collected cheque at status 3 instead of leaving it to the
    // draw. The three fates give three separate outgoing slips.
    ReceivedInstruments(r, c1, true, march15, {Fate::Collection, Fate::Endorsed, Fate::Returned},
                        {12500000, 8000000, 4750000}, s1, 0);
    // Party slips of the other types.
    PartySlip(DayOf(20, 1), 1, 0, 0, {line(s1, 0, 15000000, "Ambalaj malzemesi ödemesi")});
    PartySlip(DayOf(3, 4), 2, 0, Text("VADELİ"), {line(c3, 0, 1250000, "Vade farkı borç dekontu")});
    PartySlip(DayOf(10, 5), 3, 0, 0, {line(c2, 1, 900000, "Fiyat farkı alacak dekontu")});
    PartySlip(DayOf(17, 6), 4, 0, 0,
              {line(c6, 0, 5000000, "Virman: " + Code(c7)), line(c7, 1, 5000000, "Virman: " + Code(c6))});
    PartySlip(DayOf(30, 6), 5, 0, 0,
              {line(c1, 0, 2400000, "Kur farkı düzeltmesi"), line(c1, 1, 600000, "Kur farkı düzeltmesi iptali")});
    PartySlip(DayOf(12, 7), 6, 1, 0, {line(s2, 0, 30000000, "EFT: " + BankName(1))});
    // Invoices of the other nine types.
    GoodsInvoice(r, c5, 1, DayOf(8, 2), "Perakende satış");
    GoodsInvoice(r, s1, 2, DayOf(14, 4), "Hatalı ambalaj iadesi");
    GoodsInvoice(r, s2, 5, DayOf(6, 3), "Un alımı");
    GoodsInvoice(r, c5, 6, DayOf(9, 2), "Perakende satıştan iade");
    GoodsInvoice(r, c3, 7, DayOf(22, 5), "Toptan satıştan iade");
    ServiceInvoice(r, c2, 20, DayOf(31, 5), 3500000, "Geciken ödemeler vade farkı");
    ServiceInvoice(r, s3, 21, DayOf(28, 4), 12000000, "Nakliye hizmeti - Nisan");
    {
      SSlip inv{DayOf(15, 9), 1, 22, Id(c7), 0, 0, Text("Montaj ve bakım hizmeti"), Text("MERKEZ")};
      // Fixed figures instead of a call to ServiceInvoice, so that this one invoice has service,
      // discount, expense and VAT together at every seed.
      inv.service = 100000000;
      inv.serviceVat = 18;
      inv.discount[0] = 500000000;  // 5,000,000 as an amount, in hundredths
      inv.expense = 1000000;
      inv.expenseVat = 18;
      StockSlip(inv, {});
    }
    ServiceInvoice(r, s4, 23, DayOf(30, 11), 2800000, "Vadeli alım vade farkı");
    // Delivery notes not billed, consignment among them.
    UnbilledNote(r, c6, 0, DayOf(27, 12));
    UnbilledNote(r, c4, 3, DayOf(2, 8));
    UnbilledNote(r, c4, 8, DayOf(25, 8));
    UnbilledNote(r, s1, 4, DayOf(5, 9));
    UnbilledNote(r, s1, 9, DayOf(19, 9));
    UnbilledNote(r, s4, 5, DayOf(29, 12));
    // Cheques and notes of every fate and status.
    ReceivedInstruments(r, c2, false, DayOf(4, 4), {Fate::Collection, Fate::Collateral}, {20000000, 15000000}, s1, 75);
    ReceivedInstruments(r, c3, true, DayOf(11, 5), {Fate::Collection, Fate::Unknown, Fate::Portfolio},
                        {6000000, 3000000, 9500000}, s1, 82);
    ReceivedInstruments(r, c6, true, DayOf(1, 12), {Fate::Collection}, {4250000}, s1, 90);
    // An invoice whose lines show the three units, the three VAT rates and
    // the kinds of discount.
    {
      struct Fixed {
        const char* item;
        std::int16_t unit;
        std::int64_t quantity;
        std::int16_t isPercent[3];
        std::int64_t discount[3];  // hundredths
      } fixed[] = {
          {"KRT-0002", 3, 2, {}, {}},
          {"GDA-0002", 2, 75, {}, {}},
          {"GDA-0003", 1, 10, {}, {}},
          {"KRT-0001", 2, 4, {1, 1, 0}, {1000, 500, 0}},
          {"GDA-0001", 1, 20, {}, {15000000, 0, 0}},
          {"ELK-0002", 1, 30, {0, 1, 0}, {0, 1000, 0}},  // a zero first discount: no discount at all
      };
      std::vector<SLine> lines;
      for (const Fixed& f : fixed) {
        SLine l{};
        l.item = Item(f.item);
        l.unit = f.unit;
        l.quantity = f.quantity;
        // Uses the first sales price with type 0, so the prices are without VAT and don't depend
        // on a draw.
        l.price = Price(l.item, l.unit, itemInfo[l.item].sales[0], 0);
        std::memcpy(l.isPercent, f.isPercent, sizeof l.isPercent);
        std::memcpy(l.discount, f.discount, sizeof l.discount);
        l.vat = std::int16_t(itemInfo[l.item].vat);
        lines.push_back(l);
      }
      const int day = DayOf(10, 10);
      SSlip inv{day, 1, 0, Id(c7), 0, 0, Text("Şantiye malzemesi satışı"), Text("VADELİ")};
      inv.isPercent[0] = 1;
      inv.discount[0] = 300;
      inv.expense = 250000;
      inv.expenseVat = 18;
      SSlip note{day, 0, 0, Id(c7), 0, 0, Text("Sevk irsaliyesi"), inv.special};
      // The nested call stores the invoice and returns its index before the note is stored, so the
      // note can name it.
      note.invoice = std::int32_t(StockSlip(inv, {}));
      StockSlip(note, lines);
    }
    ReceivedInstruments(r, c4, false, DayOf(1, 6), {Fate::Endorsed}, {7500000}, s3);
    OwnInstruments(r, s2, true, DayOf(15, 2), {18000000, 22000000}, 100);
    OwnInstruments(r, s2, false, DayOf(1, 8), {40000000}, 0);
  }

  // ---------------------------------------------------------------- an account's year

  void AccountYear(std::size_t a) {
    // The stream depends on the account's index and not on the accounts before it, so a larger
    // scale leaves the draws of the existing accounts' streams unchanged. Draws that range over
    // all accounts or cards can still come out differently.
    Rng r(Stream(seed_, kAccountYear, a));
    const Party& p = parties[a];
    if (p.quiet) return;
    const bool cu = p.customer;
    const std::uint32_t id = Id(a);
    auto line = [&](std::int16_t side, std::int64_t amount, const std::string& text) {
      return PLine{id, side, amount, Text(text)};
    };
    // Customers open with a debit balance and suppliers with a credit one. The balances are set
    // aside here, and CarryOver later groups them into slips and fills in the text, which is 0 for
    // now.
    if (r.Percent(75)) carryOver_.push_back(PLine{id, std::int16_t(cu ? 0 : 1), Amount(r, 100, 3000), 0});

    for (int i = r.Range(2, 7); i > 0; --i) {
      static const char* const kIn[] = {"Nakit tahsilat", "Elden tahsilat", "Kasaya yatan ödeme", "Fatura tahsilatı"};
      static const char* const kOut[] = {"Nakit ödeme", "Kasadan ödendi", "Fatura ödemesi", "Avans ödemesi"};
      // The day is drawn ahead of the text because the text names its month.
      int day = Day(r);
      std::string text = std::string(cu ? r.Pick(kIn) : r.Pick(kOut)) + " - " +
                         Months()[std::size_t(DayDate(day).month - 1)];
      // Money from a customer is credited to the account and money to a supplier is debited, so
      // payments work against the opening balance on either side.
      PartySlip(day, cu ? 0 : 1, 0, Special(r), {line(cu ? 1 : 0, Amount(r, 5, 250), text)});
    }
    for (int i = r.Range(1, 6); i > 0; --i) {
      std::uint32_t bank = RandomBank(r);
      PartySlip(Day(r), 6, bank, Special(r),
                {line(cu ? 1 : 0, Amount(r, 10, 400), std::string(cu ? "Havale: " : "EFT: ") + BankName(bank))});
    }
    for (int i = r.Range(0, 3); i > 0; --i) {
      static const char* const k[] = {"Vade farkı", "Nakliye bedeli yansıtması", "Kur farkı", "Ambalaj bedeli"};
      PartySlip(Day(r), 2, 0, Special(r), {line(0, Amount(r, 1, 30), r.Pick(k))});
    }
    for (int i = r.Range(0, 3); i > 0; --i) {
      static const char* const k[] = {"Fiyat farkı", "Ciro primi", "Ödeme iskontosu", "Hasarlı mal bedeli"};
      PartySlip(Day(r), 3, 0, Special(r), {line(1, Amount(r, 1, 30), r.Pick(k))});
    }
    if (r.Percent(20)) {
      std::int64_t x = Amount(r, 1, 50);
      // The counter entry is three quarters of x, rounded down to a full 100,000: x = 500,000
      // gives 375,000 and then 300,000.
      PartySlip(Day(r), 5, 0, Special(r),
                {line(0, x, "Düzeltme kaydı"), line(1, x / 4 * 3 / 100000 * 100000, "Düzeltme kaydı karşılığı")});
    }
    if (r.Percent(40)) {
      std::size_t other = RandomActive(r, a);
      std::int64_t x = Amount(r, 5, 100);
      // One slip with two lines for two accounts: this account is debited and the other credited
      // by the same amount, and each text names the other's code. An account can so receive lines
      // from another account's year.
      PartySlip(Day(r), 4, 0, Special(r),
                {line(0, x, "Virman: " + Code(other)), PLine{Id(other), 1, x, Text("Virman: " + Code(a))}});
    }

    // Invoices and delivery notes.
    auto month = [&](int day) { return std::string(Months()[std::size_t(DayDate(day).month - 1)]); };
    if (cu) {
      for (int i = r.Range(1, 4); i > 0; --i) {
        // Day 11 is the earliest that leaves room for a delivery note ten days before, on day 1.
        int day = Day(r, 11);
        GoodsInvoice(r, a, 0, day, month(day) + " ayı toptan satış");
      }
      if (r.Percent(25)) GoodsInvoice(r, a, 1, Day(r, 11), "Perakende satış");
      if (r.Percent(15)) GoodsInvoice(r, a, 7, Day(r, 11), "Toptan satıştan iade");
      if (r.Percent(5)) GoodsInvoice(r, a, 6, Day(r, 11), "Perakende satıştan iade");
      if (r.Percent(15)) ServiceInvoice(r, a, 20, Day(r), Amount(r, 5, 100), "Geciken ödemeler vade farkı");
      if (r.Percent(20)) ServiceInvoice(r, a, 22, Day(r), Amount(r, 10, 300), "Montaj ve bakım hizmeti");
      if (r.Percent(30)) UnbilledNote(r, a, 0, Day(r));
      if (r.Percent(10)) UnbilledNote(r, a, 3, Day(r));
      if (r.Percent(5)) UnbilledNote(r, a, 8, Day(r));
    } else {
      for (int i = r.Range(1, 4); i > 0; --i) {
        int day = Day(r, 11);
        GoodsInvoice(r, a, 5, day, month(day) + " ayı mal alımı");
      }
      if (r.Percent(20)) GoodsInvoice(r, a, 2, Day(r, 11), "Alıştan iade");
      if (r.Percent(40)) ServiceInvoice(r, a, 21, Day(r), Amount(r, 10, 200), "Nakliye ve hizmet bedeli");
      if (r.Percent(15)) ServiceInvoice(r, a, 23, Day(r), Amount(r, 5, 80), "Vadeli alım vade farkı");
      if (r.Percent(30)) UnbilledNote(r, a, 5, Day(r));
      if (r.Percent(15)) UnbilledNote(r, a, 4, Day(r));
      if (r.Percent(5)) UnbilledNote(r, a, 9, Day(r));
    }

    // Cheques and notes.
    if (cu) {
      int slips = r.Range(0, 2) + (r.Percent(35) ? 1 : 0);
      for (int s = 0; s < slips; ++s) {
        // Every slip but the last holds cheques, and the last holds cheques in 60 cases of 100. A
        // customer therefore gets at most one slip of notes from this loop.
        bool cheques = s < slips - 1 || r.Percent(60);
        std::vector<Fate> fates;
        std::vector<std::int64_t> amounts;
        for (int i = r.Range(1, 3); i > 0; --i) {
          fates.push_back(ReceivedFate(r));
          amounts.push_back(Amount(r, 10, 300));
        }
        ReceivedInstruments(r, a, cheques, Day(r), fates, amounts, RandomSupplier(r));
      }
    } else {
      for (int s = r.Range(0, 2); s > 0; --s) {
        std::vector<std::int64_t> amounts(std::size_t(r.Range(1, 2)));
        for (auto& x : amounts) x = Amount(r, 10, 400);
        OwnInstruments(r, a, true, Day(r), amounts, 50);
      }
      if (r.Percent(25)) {
        std::vector<std::int64_t> amounts(std::size_t(r.Range(1, 2)));
        for (auto& x : amounts) x = Amount(r, 20, 500);
        OwnInstruments(r, a, false, Day(r), amounts, 50);
      }
    }
  }

  // ---------------------------------------------------------------- the company's own slips

  void CompanyYear(int s) {
    // Run once for each step of the scale with its own stream, so slips of the first step don't
    // change in kind or number when a later one is added.
    Rng r(Stream(seed_, kCompanyYear, std::uint64_t(s)));
    // Stock slips without an account.
    auto stockSlip = [&](std::int16_t type, const std::string& text, std::uint32_t wh, std::uint32_t target) {
      std::vector<SLine> lines;
      for (int i = r.Range(1, 4); i > 0; --i) {
        SLine l = GoodsLine(r, type, false);
        // GoodsLine draws discounts as it does for sales, and they are cleared here because these
        // slips have no trading partner to grant them.
        l.isPercent[0] = l.isPercent[1] = l.isPercent[2] = 0;
        l.discount[0] = l.discount[1] = l.discount[2] = 0;
        lines.push_back(l);
      }
      StockSlip(SSlip{Day(r), 0, type, 0, wh, target, Text(text), Special(r)}, lines);
    };
    for (int i = r.Range(1, 2); i > 0; --i) stockSlip(10, "Sayım fazlası girişi", Warehouse(r), 0);
    stockSlip(11, "Numune çıkışı", Warehouse(r), 0);
    stockSlip(12, "Hasarlı ve bozuk mal", Warehouse(r), 0);
    stockSlip(13, "İşletme içi kullanım", Warehouse(r), 0);
    stockSlip(14, "Paketleme ve üretim girişi", 0, 0);
    for (int i = r.Range(1, 3); i > 0; --i) {
      // A transfer goes from the main warehouse to a numbered one. The target is drawn first
      // because the text names it.
      std::uint32_t target = std::uint32_t(r.Range(1, int(Warehouses().size())));
      stockSlip(15, "Şubeye sevk - " + std::string(Warehouses()[target - 1]), 0, target);
    }

    // Bank slips: on the first, every move kind.
    auto bankSlip = [&](const std::vector<BLine>& lines) {
      // The line range is taken before the lines are appended, as in PartySlip.
      bslips.push_back(BSlip{Day(r), RandomBank(r), std::uint32_t(blines.size()), std::uint32_t(lines.size())});
      blines.insert(blines.end(), lines.begin(), lines.end());
    };
    if (s == 0) {
      // Takes the kinds in pairs, the even one with side 0 and the odd one with side 1, so each
      // kind turns up at least once in every company. An odd count of kinds would push k + 1 past
      // the last one.
      for (std::int16_t k = 0; k < datafiles::kBankMoveKindCount; k += 2)
        bankSlip({BLine{k, 0, Amount(r, 10, 500)}, BLine{std::int16_t(k + 1), 1, Amount(r, 10, 500)}});
    }
    for (int i = r.Range(8, 16); i > 0; --i) {
      std::vector<BLine> lines;
      for (int j = r.Range(1, 3); j > 0; --j)
        lines.push_back(BLine{std::int16_t(r.Range(0, datafiles::kBankMoveKindCount - 1)), std::int16_t(r.Range(0, 1)),
                              Amount(r, 10, 800)});
      bankSlip(lines);
    }

    // The journal: each month collections, payments and offsets.
    const Ledger& L = ledger;
    // Returns a copy of the party. customerLedger binds it to a const reference, which keeps the
    // copy alive for the test and the return.
    auto customer = [&] { return parties[std::size_t(r.Range(0, int(parties.size()) - 1))]; };
    auto customerLedger = [&] {
      for (;;) {
        const Party& p = customer();
        if (p.customer && !p.quiet) return p.ledger;
      }
    };
    auto supplierLedger = [&] { return parties[RandomSupplier(r)].ledger; };
    for (int m = 1; m <= 12; ++m) {
      // December is handled apart because DayOf(1, 13) would read past its table of twelve months.
      int first = DayOf(1, m), last = m == 12 ? kLastDay : DayOf(1, m + 1) - 1;
      std::string month = Months()[std::size_t(m - 1)];
      for (int i = r.Range(1, 2); i > 0; --i) {
        std::int64_t x = Amount(r, 10, 300);
        Journal(r.Range(first, last), 1, month + " nakit tahsilatları", Special(r),
                {JLine{L.Id("100.01"), 0, x, Text("Kasaya giren")}, JLine{customerLedger(), 1, x, Text("Müşteri tahsilatı")}});
      }
      for (int i = r.Range(1, 2); i > 0; --i) {
        std::int64_t x = Amount(r, 5, 200);
        static const char* const kAccount[] = {"770.02", "770.03", "770.04", "760.01"};
        bool supplier = r.Percent(50);
        std::uint32_t debit = supplier ? supplierLedger() : L.Id(r.Pick(kAccount));
        Journal(r.Range(first, last), 2, month + " ödemeleri", Special(r),
                {JLine{debit, 0, x, Text(supplier ? "Satıcıya ödeme" : "Gider ödemesi")},
                 JLine{L.Id("100.01"), 1, x, Text("Kasadan çıkan")}});
      }
      for (int i = r.Range(1, 3); i > 0; --i) {
        int kind = r.Range(0, 3);
        int day = r.Range(first, last);
        static const int kRates[] = {1, 8, 18};
        int rate = kRates[r.Range(0, 2)];
        std::string vatCode = rate == 1 ? ".01" : rate == 8 ? ".02" : ".03";
        std::int64_t net = Amount(r, 10, 500);
        // The net amount is a multiple of 100,000, so the division leaves no remainder: 2,500,000
        // at 8 % is 200,000. The rate and VAT are worked out for each kind, though just the sales
        // and purchase entries post them.
        std::int64_t vat = net * rate / 100;
        if (kind == 0) {
          Journal(day, 3, month + " satış faturaları", Special(r),
                  {JLine{customerLedger(), 0, net + vat, Text("Satış faturası")},
                   JLine{L.Id(r.Percent(70) ? "600.01" : "600.02"), 1, net, Text("Satış hasılatı")},
                   JLine{L.Id("391" + vatCode), 1, vat, Text("Hesaplanan KDV")}});
        } else if (kind == 1) {
          static const char* const kStock[] = {"153.01.001", "153.01.002", "153.02", "153.03"};
          Journal(day, 3, month + " alış faturaları", Special(r),
                  {JLine{L.Id(r.Pick(kStock)), 0, net, Text("Mal alışı")},
                   JLine{L.Id("191" + vatCode), 0, vat, Text("İndirilecek KDV")},
                   JLine{supplierLedger(), 1, net + vat, Text("Alış faturası")}});
        } else if (kind == 2) {
          std::uint32_t bank = L.Id("102." + Padded(RandomBank(r), 2));
          Journal(day, 3, month + " banka tahsilatları", Special(r),
                  {JLine{bank, 0, net, Text("Havale ile tahsilat")}, JLine{customerLedger(), 1, net, Text("Müşteri havalesi")}});
        } else {
          // Tax is 15 % of the gross wages and the net is what remains, so the two credits add up
          // to the debit.
          std::int64_t tax = net * 15 / 100;
          Journal(day, 3, month + " ayı personel ücretleri", Special(r),
                  {JLine{L.Id("770.01"), 0, net, Text("Brüt ücretler")},
                   JLine{L.Id("335.01"), 1, net - tax, Text("Net ödenecek ücretler")},
                   JLine{L.Id("360.01"), 1, tax, Text("Gelir vergisi stopajı")}});
        }
      }
    }
  }

  // The carry-over slips of 1/1: the accounts' balances from 1994, fifty to a slip.
  void CarryOver() {
    // With 120 balances this makes slips of 50, 50 and 20 lines. With none, no slip is made.
    for (std::size_t i = 0; i < carryOver_.size(); i += 50) {
      std::size_t n = std::min<std::size_t>(50, carryOver_.size() - i);
      // Day 0 puts these slips ahead of all others in date order although they are made late, and
      // type 7 is used for nothing else.
      pslips.push_back(PSlip{0, 7, 0, Text("DEVİR"), std::uint32_t(plines.size()), std::uint32_t(n)});
      for (std::size_t k = 0; k < n; ++k) {
        PLine l = carryOver_[i + k];
        l.text = Text("1994 yılından devir");
        plines.push_back(l);
      }
    }
  }

  // Quantity of a line in the main unit, as a double (only to size the
  // opening stock; the stored totals go through AMTCALC).
  double MainQuantity(const SLine& l) const {
    // Mirrors ToMainUnit: 24 of a unit that divides by 12 are 2 main units, and 2 of a unit that
    // multiplies by 12 are 24.
    const ItemInfo& info = itemInfo[l.item];
    const Unit& u = l.unit == 2 ? info.unit2 : info.unit3;
    if (l.unit != 2 && l.unit != 3) return double(l.quantity);
    return u.divides ? double(l.quantity) / double(u.factor) : double(l.quantity) * double(u.factor);
  }

  // The carry-over stock slips (16) of 1/1, one per warehouse, holding
  // enough of every card that no warehouse ends the year below zero.
  void OpeningStock() {
    Rng r(Stream(seed_, kClosing, 1));
    const std::size_t warehouses = Warehouses().size() + 1;
    // One flat table with the warehouse as the inner index and column 0 for the main warehouse. In
    // Write the table of the same shape uses column 0 for the whole company.
    std::vector<double> net(items.size() * warehouses, 0.0);
    for (const SSlip& s : sslips) {
      if (s.isInvoice) continue;
      int sign = 0;
      // The signs must match what PostByKind does to its kind 1, or the opening stock would cover
      // the wrong movements. Transfers (15) count for neither, so they raise no need in either
      // warehouse.
      switch (s.type) {
        case 4: case 5: case 6: case 7: case 8: case 10: case 14: case 16: sign = 1; break;
        case 0: case 1: case 2: case 3: case 9: case 11: case 12: case 13: sign = -1; break;
        default: break;
      }
      for (std::uint32_t i = 0; i < s.lineCount; ++i) {
        const SLine& l = slines[s.firstLine + i];
        net[l.item * warehouses + s.warehouse] += sign * MainQuantity(l);
      }
    }
    for (std::uint32_t w = 0; w < warehouses; ++w) {
      std::vector<SLine> lines;
      for (std::uint32_t item = 0; item < items.size(); ++item) {
        double deficit = -net[item * warehouses + w];
        // The need is rounded up to whole units and 50 to 500 are added on top: a deficit of 37.25
        // with a draw of 12 gives 38 + 120 = 158. A warehouse that already gains stock counts as
        // no deficit and still gets the extra.
        std::int64_t q = std::int64_t(std::ceil(std::max(0.0, deficit))) + std::int64_t(r.Range(5, 50)) * 10;
        SLine l{};
        l.item = item;
        l.unit = 1;
        l.quantity = q;
        l.price = itemInfo[item].purchase;
        l.vat = std::int16_t(itemInfo[item].vat);
        lines.push_back(l);
      }
      std::string where = w == 0 ? "Merkez Ambar" : Warehouses()[w - 1];
      StockSlip(SSlip{0, 0, 16, 0, w, 0, Text("1994 yılından devir - " + where), Text("DEVİR")}, lines);
    }
  }

  // The opening slip of 1/1 and the closing slip of 31/12, which carries
  // the income and expense accounts over to the year's result.
  void OpeningAndClosingJournal() {
    Rng r(Stream(seed_, kClosing, 2));
    const Ledger& L = ledger;
    std::vector<JLine> open;
    std::int64_t assets = 0;
    // Adds an opening asset and keeps the running sum, from which the credit side is worked out.
    // All debits must be in before payables is computed.
    auto debit = [&](const std::string& code, std::int64_t x, const char* text) {
      open.push_back(JLine{L.Id(code), 0, x, Text(text)});
      assets += x;
    };
    debit("100.01", Amount(r, 50, 200) * scale_, "Kasa devri");
    for (std::size_t b = 0; b < banks.size(); ++b) debit("102." + Padded(b + 1, 2), Amount(r, 100, 2000) * scale_, "Banka devri");
    debit("153.01.001", Amount(r, 500, 2000) * scale_, "Stok devri");
    debit("153.01.002", Amount(r, 500, 2000) * scale_, "Stok devri");
    debit("153.02", Amount(r, 200, 1000) * scale_, "Stok devri");
    debit("153.03", Amount(r, 200, 1000) * scale_, "Stok devri");
    debit("120.99", Amount(r, 1000, 5000) * scale_, "Alıcılar devri");
    debit("255", Amount(r, 500, 3000) * scale_, "Demirbaşlar devri");
    // Payables are 35 % of the assets, rounded down to 100,000, and capital takes the rest, so the
    // slip balances whatever was drawn. Assets of 987,600,000 give 345,600,000 and 642,000,000.
    std::int64_t payables = assets * 35 / 100 / 100000 * 100000;
    open.push_back(JLine{L.Id("320.99"), 1, payables, Text("Satıcılar devri")});
    open.push_back(JLine{L.Id("500"), 1, assets - payables, Text("Sermaye")});
    Journal(0, 0, "1995 yılı açılış kaydı", Text("DEVİR"), open);

    // Balances of the income and expense accounts before the closing.
    std::map<std::uint32_t, std::int64_t> balance;  // debit - credit
    // Sums every journal line made so far, so it must run after CompanyYear has finished for all
    // steps. The opening slip is included but doesn't touch the accounts closed below.
    for (const JLine& l : jlines) balance[l.account] += l.side == 0 ? l.amount : -l.amount;
    std::vector<JLine> close;
    std::int64_t result = 0;  // credit - debit of the closing lines so far
    // Income and expense accounts used by CompanyYear have to be listed here, or their balances
    // would stay open at the year's end. An account without postings has a balance of 0 and is
    // skipped.
    for (const char* code : {"600.01", "600.02", "600.03", "602.01", "760.01", "770.01", "770.02", "770.03", "770.04"}) {
      std::int64_t b = balance[L.Id(code)];
      if (b == 0) continue;
      close.push_back(JLine{L.Id(code), std::int16_t(b > 0 ? 1 : 0), b > 0 ? b : -b, Text("Dönem sonu kapanış")});
      // Sales of 900 and expenses of 600 give balances of -900 and 600. Closing debits 900 and
      // credits 600, result is -300, and account 690 is credited with 300 to balance the slip.
      result += b;  // closing a debit balance credits the account
    }
    if (result != 0)
      close.push_back(JLine{L.Id("690"), std::int16_t(result > 0 ? 0 : 1), result > 0 ? result : -result,
                            Text("Dönem karı veya zararı")});
    // Made last on the last day, so the stable sort keeps it behind any other journal slip of
    // 31/12.
    if (!close.empty()) Journal(kLastDay, 4, "1995 yılı kapanış kaydı", Text("KAPANIŞ"), close);
  }

  // ---------------------------------------------------------------- numbering

  template <class Slip>
  static std::vector<std::uint32_t> DateOrder(const std::vector<Slip>& slips) {
    // Sorts indexes and leaves the slips where they are, because instruments, notes and line
    // ranges refer to each other by position. The sort must be stable so that slips of one day
    // keep the order they were made in.
    std::vector<std::uint32_t> order(slips.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return slips[a].day < slips[b].day; });
    return order;
  }

  // Ids in date order (the order of making on one day); numbers per type
  // in the same order.
  void Number() {
    pOrder = DateOrder(pslips);
    std::map<int, std::uint32_t> counter;
    for (std::size_t i = 0; i < pOrder.size(); ++i) {
      PSlip& s = pslips[pOrder[i]];
      s.id = std::int32_t(i + 1);
      s.no = ++counter[s.type];
    }
    sOrder = DateOrder(sslips);
    counter.clear();
    std::map<int, std::uint32_t> documents;
    for (std::size_t i = 0; i < sOrder.size(); ++i) {
      SSlip& s = sslips[sOrder[i]];
      s.id = std::int32_t(i + 1);
      // The key keeps invoice types apart from stock slip types with the same number: invoice type
      // 5 counts under 105 and slip type 5 under 5. It works while types stay below 100.
      s.no = ++counter[s.isInvoice * 100 + s.type];
      // Three series of document numbers, for invoices, for notes with an account and for internal
      // slips of type 10 and up. They match the three prefixes in Records::Stock, so prefix and
      // number together are unique.
      s.documentNo = ++documents[s.isInvoice ? 0 : s.type >= 10 ? 2 : 1];
    }
    nOrder = DateOrder(nslips);
    counter.clear();
    for (std::size_t i = 0; i < nOrder.size(); ++i) {
      NSlip& s = nslips[nOrder[i]];
      s.id = std::int32_t(i + 1);
      s.no = std::int32_t(++counter[s.type]);
    }
    // Instruments in the order of the slip that first holds them.
    iOrder.resize(instruments.size());
    std::iota(iOrder.begin(), iOrder.end(), 0u);
    // Reads slip ids, so it depends on the note slips having been numbered just above. Instruments
    // on the same slip keep the order they were made in.
    auto first = [&](const Instr& x) { return nslips[std::size_t(x.in >= 0 ? x.in : x.out)].id; };
    std::stable_sort(iOrder.begin(), iOrder.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return first(instruments[a]) < first(instruments[b]); });
    for (std::size_t i = 0; i < iOrder.size(); ++i) {
      instruments[iOrder[i]].id = std::int32_t(i + 1);
      instruments[iOrder[i]].portfolio = std::int32_t(i + 1);
    }
    jOrder = DateOrder(jslips);
    counter.clear();
    for (std::size_t i = 0; i < jOrder.size(); ++i) {
      JSlip& s = jslips[jOrder[i]];
      s.id = std::int32_t(i + 1);
      s.no = ++counter[s.type];
    }
    bOrder = DateOrder(bslips);
    for (std::size_t i = 0; i < bOrder.size(); ++i) {
      bslips[bOrder[i]].id = std::int32_t(i + 1);
      // Bank slips have a single series, so the number equals the id.
      bslips[bOrder[i]].no = std::uint32_t(i + 1);
    }
  }

  int scale_;
  std::uint64_t seed_;
  std::vector<PLine> carryOver_;
};

// ---------------------------------------------------------------- records

class Records {
 public:
  // Keeps a reference to the company, which must outlive this object and must have been through
  // Build(): before that, the ids it copies are all 0.
  explicit Records(const Company& c) : c_(c) {}

  ::PartySlip Party(const PSlip& s) const {
    static const char* const kPrefix[] = {"TM", "TD", "BD", "AD", "VR", "ÖF", "BF", "DV"};
    ::PartySlip r{};
    r.id = s.id;
    r.slipType = s.type;
    r.slipNo = s.no;
    r.date = DayDate(s.day);
    // The prefix is converted before the digits are added because some of its letters take two
    // bytes in UTF-8 and one in Windows-1254. The number then has eight bytes.
    Put(r.documentNo, DocumentNo(Cp(kPrefix[s.type]), s.no));
    Put(r.specialCode, c_.texts[s.special]);
    r.bankId = s.bank;
    if (s.bank) r.at214 = r.date;
    return r;
  }

  PartyLine Line(const PSlip& s, const PLine& l) const { return AccountLine<PartyLine>(s, l); }

  ::StockSlip Stock(const SSlip& s) const {
    ::StockSlip r{};
    r.id = s.id;
    r.isInvoice = s.isInvoice;
    r.slipType = s.type;
    r.slipNo = s.no;
    r.date = DayDate(s.day);
    r.accountId = s.account;
    // Set on delivery notes that an invoice bills. An invoice's own invoice member is -1, so its
    // header gets 0.
    r.billed = s.invoice >= 0 ? 1 : 0;
    r.warehouseNo = s.warehouse;
    r.targetWarehouseNo = s.target;
    Put(r.documentNo, DocumentNo(Cp(s.isInvoice ? "FT" : s.type >= 10 ? "SF" : "İR"), s.documentNo));
    Put(r.description, c_.texts[s.text]);
    Put(r.specialCode, c_.texts[s.special]);
    for (int k = 0; k < 3; ++k) {
      r.discountIsPercent[k] = s.isPercent[k];
      r.discount[k] = Hundredths(s.discount[k]);
    }
    r.expense = Money(s.expense);
    r.expenseVatRate = Money(s.expenseVat);
    r.serviceAmount = Money(s.service);
    r.serviceVatRate = Money(s.serviceVat);
    return r;
  }

  StockLine Line(const SSlip& s, const SLine& l) const {
    StockLine r{};
    r.slipId = std::uint32_t(s.id);
    r.itemId = std::uint32_t(c_.items[l.item].id);
    r.date = DayDate(s.day);
    // The index of the invoice is turned into its id here, and the lines of unbilled notes get 0.
    // This id is what ties an invoice to its lines.
    r.invoiceId = s.invoice >= 0 ? std::uint32_t(c_.sslips[std::size_t(s.invoice)].id) : 0;
    r.unitNo = l.unit;
    r.quantity = Money(l.quantity);
    r.unitPrice = Money(l.price);
    for (int k = 0; k < 3; ++k) {
      r.discountIsPercent[k] = l.isPercent[k];
      r.discount[k] = Hundredths(l.discount[k]);
    }
    r.vatRate = Money(l.vat);
    return r;
  }

  ::NoteSlip Note(const NSlip& s) const {
    ::NoteSlip r{};
    r.id = s.id;
    r.slipType = s.type;
    r.slipNo = s.no;
    r.date = DayDate(s.day);
    r.accountId = s.account;
    r.bankId = s.bank;
    r.asCollateral = s.collateral;
    // Uses the id and not the number per type, so document numbers don't repeat among the note
    // slip types. The journal does the same.
    Put(r.documentNo, DocumentNo("BR", std::uint64_t(s.id)));
    Put(r.description, c_.texts[s.text]);
    Put(r.specialCode, c_.texts[s.special]);
    return r;
  }

  NoteInstrument Instrument(const Instr& x) const {
    NoteInstrument r{};
    r.id = x.id;
    r.noteType = x.noteType;
    r.inSlipId = x.in >= 0 ? std::uint32_t(c_.nslips[std::size_t(x.in)].id) : 0;
    r.outSlipId = x.out >= 0 ? std::uint32_t(c_.nslips[std::size_t(x.out)].id) : 0;
    r.portfolioNo = x.portfolio;
    r.dueDate = DayDate(x.due);
    r.amount = Money(x.amount);
    Put(r.bankName, c_.texts[x.bankName]);
    Put(r.debtorName, c_.texts[x.debtor]);
    // Copies as many bytes as the record's field has, so the model's six entries must cover it.
    std::memcpy(r.statusHistory, x.history, sizeof r.statusHistory);
    r.bankId = x.bank;
    if (x.bank) r.at222 = r.dueDate;
    return r;
  }

  JournalSlip Journal(const JSlip& s) const {
    JournalSlip r{};
    r.id = s.id;
    r.slipType = s.type;
    r.slipNo = s.no;
    r.date = DayDate(s.day);
    Put(r.documentNo, DocumentNo("MF", std::uint64_t(s.id)));
    Put(r.description, c_.texts[s.text]);
    Put(r.specialCode, c_.texts[s.special]);
    return r;
  }

  JournalLine Line(const JSlip& s, const JLine& l) const { return AccountLine<JournalLine>(s, l); }

  BankSlip Bank(const BSlip& s) const {
    BankSlip r{};
    r.id = s.id;
    r.at6 = s.no;
    r.bankId = s.bank;
    r.date = DayDate(s.day);
    return r;
  }

  BankLine Line(const BSlip& s, const BLine& l) const {
    BankLine r{};
    r.slipId = std::uint32_t(s.id);
    r.moveKind = l.kind;
    r.side = l.side;
    r.amount = Money(l.amount);
    return r;
  }

 private:
  // A current-account line and a journal line share their first 72 bytes.
  template <class Rec, class Slip, class Move>
  Rec AccountLine(const Slip& s, const Move& l) const {
    // Serves both record types because it touches just the members they have in common. The
    // account is a current account's id in one and a chart id in the other.
    Rec r{};
    r.slipId = std::uint32_t(s.id);
    r.date = DayDate(s.day);
    r.accountId = l.account;
    Put(r.description, c_.texts[l.text]);
    r.side = l.side;
    r.amount = Money(l.amount);
    r.slipType = s.type;
    return r;
  }

  const Company& c_;
};


// ---------------------------------------------------------------- writing

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* StatusText(int rc) {
  switch (rc) {
    case RECKEEP_DUPLICATE: return "duplicate key";
    case RECKEEP_IO_ERROR: return "input/output error";
    case RECKEEP_FILE_EXISTS: return "file exists";
    case RECKEEP_FILE_FULL: return "file full";
    case RECKEEP_WRONG_OWNER: return "wrong owner";
    default: return "record manager error";
  }
}

// Throws out of the whole write. WriteDemo turns the exception into an error text, and Commit
// isn't reached.
[[noreturn]] void Fail(const std::string& what, int rc) {
  throw Failure(what + ": " + StatusText(rc) + " (status " + std::to_string(rc) + ")");
}

// The company's files, each written under a temporary name beside its
// place and put there only when every file is complete (commit.h): the
// company's folder is locked for the whole write, and a file that appears
// meanwhile is never written over.
class Writer {
 public:
  explicit Writer(const DemoOptions& o) : o_(o) {}

  // Works out all final names, checks that none is taken, starts the locked write and only then
  // asks for the temporary names. It must run before Temp, Open or WriteText.
  void Prepare() {
    for (const FileEntry& f : datafiles::Catalogue()) Place(f.prefix, ".DAT");
    Place("CARDS", ".JSON");
    auto exists = [&] {
      for (const auto& [prefix, host] : hosts_) {
        struct stat st;
        // lstat doesn't follow links, so a symbolic link counts as taken even when it points
        // nowhere.
        if (::lstat(host.c_str(), &st) == 0) throw Failure(host + " exists; nothing was written");
      }
    };
    exists();
    std::string error;
    if (!write_.Begin(suite::HostPath(o_.dir), &error)) throw Failure(error);
    exists();  // again, now that no other recdata writes here
    for (const auto& [prefix, host] : hosts_) {
      index_[prefix] = temps_.size();
      temps_.push_back(write_.Add(host, nullptr));
    }
  }

  // Throws for a prefix that Prepare didn't place. The reference stays valid, as temps_ doesn't
  // grow after Prepare.
  const std::string& Temp(const std::string& prefix) { return temps_[index_.at(prefix)]; }

  // A new blank file with its owner, open for inserting.
  void Open(const FileEntry& f, PositionBlock* pb) {
    const std::string& temp = Temp(f.prefix);
    // The file is made, given its owner and then opened with that owner, in this order, since
    // opening uses the owner just set. An error at any step ends the run with the file's prefix in
    // the message.
    if (std::int16_t rc = datafiles::CreateBlankFile(f, temp)) Fail(std::string(f.prefix), rc);
    if (std::int16_t rc = GiveOwner(temp, o_.owner)) Fail(std::string(f.prefix), rc);
    if (std::int16_t rc = RecOpen(temp.c_str(), Owner(), RECKEEP_MODE_NORMAL, pb)) Fail(std::string(f.prefix), rc);
  }

  void Close(const char* prefix, PositionBlock* pb) {
    if (std::int16_t rc = RecClose(pb)) Fail(prefix, rc);
  }

  void WriteText(const std::string& prefix, const std::string& body) {
    const std::string& temp = Temp(prefix);
    if (!WriteNewFile(temp, body.data(), body.size())) throw Failure("cannot write " + temp);
  }

  void Commit() {
    std::string error;
    if (!write_.Commit(&error)) throw Failure(error);
  }

  // The write of the company's files, for the files it does not place
  // itself (the profile folder).
  CompanyWrite& Files() { return write_; }

  // An empty owner text counts as no owner, and the file is then opened with a null pointer.
  const char* Owner() const { return o_.owner && *o_.owner ? o_.owner : nullptr; }

 private:
  void Place(const char* prefix, const char* ext) {
    char name[256];
    if (!datafiles::DataFileName(o_.dir.c_str(), prefix, o_.suffix.c_str(), name, sizeof name))
      throw Failure(std::string("the name of ") + prefix + " does not fit 255 characters");
    std::string n = name;
    // Swaps the last four characters, the extension, so that the CARDS file gets its name by the
    // same rules as the data files and differs from them in .JSON.
    n = n.substr(0, n.size() - 4) + ext;
    hosts_.emplace_back(prefix, suite::HostPath(n));
  }

  // A reference, so the options, and the owner text they point to, must live as long as the
  // Writer.
  const DemoOptions& o_;
  CompanyWrite write_;
  std::vector<std::pair<std::string, std::string>> hosts_;
  std::map<std::string, std::size_t> index_;
  std::vector<std::string> temps_;
};

// Inserts the records of one file.
class Inserter {
 public:
  // The file is created and opened on construction. The prefix must be one from the catalogue,
  // since the lookup's result is used without a test. There is no closing in a destructor, so
  // Close() has to be called.
  Inserter(Writer& w, const char* prefix) : w_(w), entry_(*datafiles::FindFile(prefix)) { w_.Open(entry_, &pb_); }
  template <class Record>
  void operator()(Record& r) {
    // The record length is passed as a signed 16-bit number, and a larger record would turn into a
    // wrong length. The check stops that at compile time.
    static_assert(sizeof(Record) < 32768);
    if (std::int16_t rc = RecInsert(&pb_, &r, std::int16_t(sizeof r)))
      Fail(std::string(entry_.prefix) + " record " + std::to_string(count_), rc);
    ++count_;
  }
  // Returns the number of records inserted, which Write adds to its summary. It may be called once
  // for each file.
  std::size_t Close() {
    w_.Close(entry_.prefix, &pb_);
    return count_;
  }

 private:
  Writer& w_;
  const FileEntry& entry_;
  PositionBlock pb_{};
  std::size_t count_ = 0;
};

// ---------------------------------------------------------------- stored totals

// Posts one quantity by stock slip type, as the stock reports do: kind 1
// stock, 2 net consignment received, 3 net consignment given, 4 net sales.
void PostByKind(std::int16_t type, std::array<money10, 4>& t, const money10& q) {
  // The kinds count from 1 and the array from 0, hence k - 1. Type 3 for 10 units adds 10 to
  // consignment given and takes 10 from stock, and type 8 reverses both.
  auto plus = [&](int k) { AmtAdd(&t[std::size_t(k - 1)], &q, &t[std::size_t(k - 1)]); };
  auto minus = [&](int k) { AmtSub(&t[std::size_t(k - 1)], &q, &t[std::size_t(k - 1)]); };
  switch (type) {
    case 0: case 1: plus(4); minus(1); break;
    case 2: case 11: case 12: case 13: minus(1); break;
    case 3: plus(3); minus(1); break;
    case 4: plus(2); plus(1); break;
    case 5: case 10: case 14: case 16: plus(1); break;
    case 6: case 7: minus(4); plus(1); break;
    case 8: minus(3); plus(1); break;
    case 9: minus(2); minus(1); break;
    default: break;  // 15, the transfer, and anything else
  }
}

// A line's quantity in the card's main unit: times the unit's factor, or
// times one over it when the unit divides.
money10 ToMainUnit(const StockItem& item, const StockLine& line) {
  money10 q = line.quantity;
  if (line.unitNo == 2 || line.unitNo == 3) {
    money10 f = line.unitNo == 2 ? item.unit2Factor : item.unit3Factor;
    if (line.unitNo == 2 ? item.unit2Divides : item.unit3Divides) {
      money10 one = Money(1);
      // Replaces the factor by its reciprocal: 24 units with a dividing factor of 12 become 24
      // times 1/12. Rounding in the reciprocal carries over into the product, so this isn't the
      // same as dividing directly.
      AmtDiv(&one, &f, &f);
    }
    AmtMul(&q, &f, &q);
  }
  return q;
}

void Write(const Company& c, const DemoOptions& o, DemoSummary* summary) {
  // The Writer holds the write until Commit near the end. Everything before it, profile and totals
  // included, works on temporary files.
  Writer w(o);
  w.Prepare();
  if (o.profile) {
    // The cash account is the one the journal's collections and payments
    // post to (MakeChart's 100.01).
    DemoProfileFacts facts{"100.01", {}};
    for (std::size_t n = 1; n <= Warehouses().size(); ++n) facts.warehouses.push_back(int(n));
    summary->profile = WriteDemoProfile(w.Files(), o, facts);
  }
  Records rec(c);
  const money10 zero = Money(0);
  std::size_t records = 0;

  // Totals per current account, item and warehouse, chart account.
  std::vector<money10> debit(c.accounts.size(), zero), credit(c.accounts.size(), zero);
  std::vector<bool> moved(c.accounts.size(), false);
  const std::size_t warehouses = Warehouses().size() + 1;
  std::vector<std::array<money10, 4>> stock(c.items.size() * warehouses, {zero, zero, zero, zero});
  std::vector<bool> stocked(c.items.size() * warehouses, false);
  std::map<std::uint32_t, std::array<money10, 2>> chart;
  auto party = [&](std::uint32_t id, const money10& d, const money10& cr) {
    Add(debit[id - 1], d);
    Add(credit[id - 1], cr);
    moved[id - 1] = true;
  };

  // Goes through the whole catalogue, so a file without a branch below is still created and stays
  // as its blank form. Totals are gathered as the records are inserted, from the same values that
  // are written.
  for (const FileEntry& f : datafiles::Catalogue()) {
    std::string prefix = f.prefix;
    Inserter put(w, f.prefix);
    if (prefix == "SKRT") {
      for (StockItem r : c.items) put(r);
    } else if (prefix == "SHAR") {
      for (std::uint32_t i : c.sOrder) {
        const SSlip& s = c.sslips[i];
        for (std::uint32_t k = 0; k < s.lineCount; ++k) {
          const SLine& l = c.slines[s.firstLine + k];
          StockLine r = rec.Line(s, l);
          put(r);
          std::size_t at = l.item * warehouses;
          money10 q = ToMainUnit(c.items[l.item], r);
          // Column 0 takes every line of the item, whichever warehouse it names, and so holds the
          // company's total. Numbered warehouses are posted a second time in their own column; the
          // main warehouse has none of its own.
          PostByKind(s.type, stock[at], q);
          stocked[at] = true;
          if (s.warehouse > 0 && s.warehouse < warehouses) {
            PostByKind(s.type, stock[at + s.warehouse], q);
            stocked[at + s.warehouse] = true;
          }
        }
      }
    } else if (prefix == "SFIS") {
      for (std::uint32_t i : c.sOrder) {
        ::StockSlip r = rec.Stock(c.sslips[i]);
        put(r);
      }
    } else if (prefix == "CKRT") {
      for (PartyAccount r : c.accounts) put(r);
    } else if (prefix == "CHAR") {
      for (std::uint32_t i : c.pOrder) {
        const PSlip& s = c.pslips[i];
        for (std::uint32_t k = 0; k < s.lineCount; ++k) {
          PartyLine r = rec.Line(s, c.plines[s.firstLine + k]);
          put(r);
          party(r.accountId, r.side == 0 ? r.amount : zero, r.side == 0 ? zero : r.amount);
        }
      }
      // This branch closes its file itself to get the line count for the summary. The continue is
      // needed so that the common Close below doesn't run on it again.
      summary->partyLines = put.Close();
      records += summary->partyLines;
      continue;
    } else if (prefix == "CFIS") {
      for (std::uint32_t i : c.pOrder) {
        ::PartySlip r = rec.Party(c.pslips[i]);
        put(r);
      }
    } else if (prefix == "USER") {
      for (const char* name : Users()) {
        UserRecord r{};
        Put(r.at0, Cp(name));
        put(r);
      }
    } else if (prefix == "CSBO") {
      for (std::uint32_t i : c.nOrder) {
        ::NoteSlip r = rec.Note(c.nslips[i]);
        put(r);
      }
    } else if (prefix == "CSHA") {
      for (std::uint32_t i : c.iOrder) {
        const Instr& x = c.instruments[i];
        NoteInstrument r = rec.Instrument(x);
        put(r);
        // An instrument posts once for each slip it is on, to that slip's account. A cheque
        // endorsed to a supplier touches the customer through the first slip and the supplier
        // through the second.
        for (std::int32_t slip : {x.in, x.out}) {
          if (slip < 0) continue;
          const NSlip& s = c.nslips[std::size_t(slip)];
          money10 d, cr;
          kit::InstrumentAmountBySlipState(s.type, r, d, cr);
          party(s.account, d, cr);
          ++summary->instrumentItems;
        }
      }
    } else if (prefix == "MFIS") {
      for (std::uint32_t i : c.jOrder) {
        JournalSlip r = rec.Journal(c.jslips[i]);
        put(r);
      }
    } else if (prefix == "MHAR") {
      for (std::uint32_t i : c.jOrder) {
        const JSlip& s = c.jslips[i];
        for (std::uint32_t k = 0; k < s.lineCount; ++k) {
          JournalLine r = rec.Line(s, c.jlines[s.firstLine + k]);
          put(r);
          // try_emplace starts an account at zero the first time and leaves an existing total
          // alone after that.
          auto it = chart.try_emplace(r.accountId, std::array<money10, 2>{zero, zero}).first;
          Add(it->second[r.side == 0 ? 0 : 1], r.amount);
        }
      }
    } else if (prefix == "HPLN") {
      for (LedgerAccount r : c.ledger.subs) put(r);
    } else if (prefix == "SAMB") {
      std::int32_t id = 0;
      for (const char* name : Warehouses()) {
        ::Warehouse r{};
        // Warehouse ids follow the list from 1, which makes them equal to the warehouse numbers
        // used in the stock slips.
        r.id = ++id;
        Put(r.name, Cp(name));
        put(r);
      }
    } else if (prefix == "BFIS") {
      for (std::uint32_t i : c.bOrder) {
        BankSlip r = rec.Bank(c.bslips[i]);
        put(r);
      }
    } else if (prefix == "BHAR") {
      for (std::uint32_t i : c.bOrder) {
        const BSlip& s = c.bslips[i];
        for (std::uint32_t k = 0; k < s.lineCount; ++k) {
          BankLine r = rec.Line(s, c.blines[s.firstLine + k]);
          put(r);
        }
      }
    } else if (prefix == "BKRT") {
      for (BankAccount r : c.banks) put(r);
    }
    records += put.Close();
  }

  // Invoice totals from the lines each invoice bills, as the statement
  // works them out.
  {
    // Invoice totals need the finished lines, so this comes after the loop has closed SHAR. It
    // opens the file under its temporary name, because nothing is in its final place before
    // Commit.
    kit::File<StockLine> shar("SHAR");
    if (std::int16_t rc = RecOpen(w.Temp("SHAR").c_str(), w.Owner(), RECKEEP_MODE_READONLY, &shar.pb)) Fail("SHAR", rc);
    // RecOpen is called directly here and not through the kit, so the file object has to be told
    // that it is open.
    shar.open = true;
    for (std::uint32_t i : c.sOrder) {
      const SSlip& s = c.sslips[i];
      if (!s.isInvoice) continue;
      ::StockSlip header = rec.Stock(s);
      money10 d, cr;
      kit::ComputeInvoiceTotal(header, shar, d, cr, zero);
      // Invoice totals go into the same debit and credit sums as the slip lines and instruments,
      // so the cards can be written only after this loop.
      party(s.account, d, cr);
      ++summary->invoices;
    }
    RecClose(&shar.pb);
  }

  nlohmann::json cards = nlohmann::json::object();
  nlohmann::json& partyCards = cards["PARTYCARD"] = nlohmann::json::object();
  for (std::size_t a = 0; a < c.accounts.size(); ++a) {
    // Accounts without movement get no entry at all, instead of one with zeros.
    if (!moved[a]) continue;
    nlohmann::json& card = partyCards[std::to_string(c.accounts[a].id)];
    card["11"] = MoneyText(debit[a]);
    card["12"] = MoneyText(credit[a]);
  }
  nlohmann::json& itemCards = cards["ITEMCARD"] = nlohmann::json::object();
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    for (std::size_t wh = 0; wh < warehouses; ++wh) {
      if (!stocked[i * warehouses + wh]) continue;
      nlohmann::json& card = itemCards[std::to_string(c.items[i].id)];
      // The four kinds are the outer keys and the warehouses the inner ones, so one item card is
      // filled over several passes of the loop. Warehouse 0 is the company's total.
      for (int k = 1; k <= 4; ++k)
        card[std::to_string(k)][std::to_string(wh)] = MoneyText(stock[i * warehouses + wh][std::size_t(k - 1)]);
    }
  }
  nlohmann::json& chartCards = cards["ACCTCHART"] = nlohmann::json::object();
  for (const auto& [id, t] : chart) {
    nlohmann::json& card = chartCards[std::to_string(id)];
    card["0"] = MoneyText(t[0]);
    card["1"] = MoneyText(t[1]);
  }
  // The totals file is written to a temporary name like the data files, so cards and records
  // appear together or not at all as far as Commit provides it.
  w.WriteText("CARDS", cards.dump(1) + "\n");
  w.Commit();
  // The counts are filled in after Commit, so they describe files that are in place.
  summary->records = records;
  summary->accounts = c.accounts.size();
}

}  // namespace

bool WriteDemo(const DemoOptions& options, DemoSummary* summary, std::string* error) {
  // The check comes before anything is built or written. error must point to a string, while
  // summary may be null.
  if (options.scale < 1 || options.scale > kDemoMaxScale) {
    *error = "the scale is 1 to " + std::to_string(kDemoMaxScale);
    return false;
  }
  // Collected in a local so that the caller's summary stays untouched when the write fails.
  DemoSummary s;
  try {
    Company c(options.scale, options.seed);
    c.Build();
    Write(c, options, &s);
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
  if (summary) *summary = s;
  return true;
}

int DemoMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const char kUsage[] = "usage: recdata demo DIR SUFFIX [--scale N] [--seed S] [--owner TEXT]\n";
  DemoOptions o;
  std::vector<std::string> positional;
  std::string owner;
  bool hasOwner = false;
  auto number = [](const std::string& s, std::uint64_t max, std::uint64_t* v) {
    // strtoull would accept a leading blank or a minus sign, so the text must be digits alone.
    // Twenty digits are enough for the largest 64-bit number, and a twenty-digit value above it is
    // caught by ERANGE. *v changes only on success.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    unsigned long long x = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE || x > max) return false;
    *v = x;
    return true;
  };
  // Starts at 2 because the first two arguments are the program and the word demo. An option that
  // needs a value but stands last fails its own test and ends up as an unknown option.
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::uint64_t v = 0;
    if (a == "--help") {
      out << Usage();
      return 0;
    } else if (a == "--scale" && i + 1 < args.size()) {
      if (!number(args[++i], std::uint64_t(kDemoMaxScale), &v) || v < 1) {
        err << "recdata: --scale takes a number from 1 to " << kDemoMaxScale << "\n" << kUsage;
        return 2;
      }
      o.scale = int(v);
    } else if (a == "--seed" && i + 1 < args.size()) {
      if (!number(args[++i], UINT64_MAX, &v)) {
        err << "recdata: --seed takes a number from 0 to " << UINT64_MAX << "\n" << kUsage;
        return 2;
      }
      o.seed = v;
    } else if (a == "--owner" && i + 1 < args.size()) {
      // The owner is stored in Windows-1254 like the other texts. A text that can't be converted
      // returns 1, as a failed write does, while mistakes in usage return 2.
      auto b = suite::Utf8ToCp1254(args[++i]);
      if (!b) {
        err << "recdata: the owner text has no Windows-1254 form\n";
        return 1;
      }
      owner = *b;
      hasOwner = true;
    } else if (a.rfind("--", 0) == 0) {
      err << "recdata: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) {
    err << kUsage;
    return 2;
  }
  o.dir = positional[0];
  o.suffix = positional[1];
  // o.owner points into the local string, which lives until the function returns. It is set after
  // the loop, when owner no longer changes; without --owner the default of DemoOptions stays.
  if (hasOwner) o.owner = owner.c_str();
  DemoSummary s;
  std::string error;
  if (!WriteDemo(o, &s, &error)) {
    err << "recdata: " << error << "\n";
    return 1;
  }
  out << "wrote the demo company (scale " << o.scale << ", seed " << o.seed << ") in " << suite::HostPath(o.dir)
      << ": " << s.accounts << " current accounts, " << s.partyLines << " current-account lines, " << s.invoices
      << " invoices, " << s.instrumentItems << " cheque and note movements; " << s.records << " records in "
      << datafiles::Catalogue().size() << " files\n";
  if (!s.profile.empty()) out << "its profile folder (--profile-dir): " << s.profile << "\n";
  return 0;
}

}  // namespace recdata

// recdata reads invoice lines with the report kit outside any report
// module; the frame's hooks are never called. A test that defines its own
// empty module keeps it.
namespace {
const kit::ModuleDef kNoModule{};
}
// Weak linkage lets the linker prefer an ordinary definition of the same name and raise no
// duplicate symbol error.
__attribute__((weak)) const kit::ModuleDef& kit::kModule = kNoModule;
