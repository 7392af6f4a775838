// The demo company: the same bytes for the same scale and seed, sound
// files, every value of the value sets, and stored totals that agree with
// the movements read back through the files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "accounts/partystatement.h"
#include "amtcalc.h"
#include "commit.h"
#include "datafiles/catalogue.h"
#include "demo.h"
#include "host/host.h"
#include "recdata.h"
#include "reckeep.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Binary mode keeps every byte as stored, so two files can be compared exactly. A file that can't
// be opened reads as an empty string and raises no error, so callers that expect content must
// compare it with something.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stored totals are kept as text in the totals file, so the tests turn their own sums into text
// here and compare the two strings.
std::string Text(const money10& m) {
  char t[32] = {};
  AmtToText(&m, t);
  return t;
}

money10 M(const std::string& text) {
  money10 m;
  AmtFromText(text.c_str(), &m);
  return m;
}

// A demo company written into a folder of its own.
class Demo {
 public:
  // The process id keeps test programs running at once apart, and the counter does the same for
  // several companies within one process. The folder is cleared first because WriteDemo refuses to
  // run when any of its files exists. A null owner writes files that open without a name.
  explicit Demo(int scale, std::uint64_t seed = recdata::kDemoSeed, const char* owner = nullptr) {
    static int n = 0;
    dir_ = fs::temp_directory_path() / ("demo_test_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    fs::remove_all(dir_);
    recdata::DemoOptions o;
    o.dir = dir_.string();
    o.suffix = "01";
    o.scale = scale;
    o.seed = seed;
    o.owner = owner;
    std::string error;
    ok_ = recdata::WriteDemo(o, &summary_, &error);
    EXPECT_TRUE(ok_) << error;
    // With exceptions switched off, a missing or broken totals file gives a discarded value
    // instead of a throw. A throw here would leave the constructor unfinished, so the destructor
    // would never run and the folder would stay behind.
    cards_ = json::parse(ReadFile(dir_ / "CARDS01.JSON"), nullptr, false);
  }
  ~Demo() { fs::remove_all(dir_); }
  // Each object owns its folder and deletes it at the end. A copy would remove the folder while
  // the other object still used it.
  Demo(const Demo&) = delete;
  Demo& operator=(const Demo&) = delete;

  std::string dir() const { return dir_.string(); }
  std::string Path(const char* prefix) const { return (dir_ / (std::string(prefix) + "01.DAT")).string(); }
  const recdata::DemoSummary& summary() const { return summary_; }
  const json& cards() const { return cards_; }

  // Every file with its bytes, those of the profile folder as
  // "PROFIL01/NAME".
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      if (e.is_regular_file()) files[e.path().lexically_relative(dir_).string()] = ReadFile(e.path());
    return files;
  }

  // Every record of a file in the order of a key.
  template <class Record>
  std::vector<Record> All(const char* prefix, int key = 0) const {
    std::vector<Record> out;
    PositionBlock pb;
    EXPECT_EQ(RecOpen(Path(prefix).c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), 0) << prefix;
    Record r;
    unsigned char kb[RECKEEP_MAX_KEY_LENGTH];
    for (std::int16_t rc = RecGetFirst(&pb, &r, sizeof r, kb, std::int16_t(key)); rc == 0;
         rc = RecGetNext(&pb, &r, sizeof r, kb, std::int16_t(key)))
      out.push_back(r);
    RecClose(&pb);
    return out;
  }

  // A stored total as text, "0" when the totals file holds none.
  std::string Stored(const char* library, const std::vector<std::string>& path) const {
    const json* node = &cards_;
    auto it = node->find(library);
    if (it == node->end()) return "0";
    node = &*it;
    for (const std::string& p : path) {
      auto next = node->find(p);
      if (next == node->end()) return "0";
      node = &*next;
    }
    return node->get<std::string>();
  }

 private:
  fs::path dir_;
  bool ok_ = false;
  recdata::DemoSummary summary_;
  json cards_;
};

// Lets the report code read the demo's files: the constructor opens the file by its full path,
// read-only, and marks the base object as open. The base depends on the template argument, so its
// members are reached through this->, without which the compiler would not look for them there.
template <class Record>
struct Open : kit::File<Record> {
  Open(const Demo& d, const char* prefix) : kit::File<Record>(prefix) {
    EXPECT_EQ(RecOpen(d.Path(prefix).c_str(), nullptr, RECKEEP_MODE_READONLY, &this->pb), 0) << prefix;
    this->open = true;
  }
  ~Open() { RecClose(&this->pb); }
};

// Each account's movements as the statement finds and merges them with
// its defaults: every type, 1/1/1900 to 31/1/2050.
struct Statement {
  explicit Statement(const Demo& d)
      : lines(d, "CHAR"), slips(d, "CFIS"), invoices(d, "SFIS"), invoiceLines(d, "SHAR"), noteSlips(d, "CSBO"),
        instruments(d, "CSHA"), movements(lines, slips, invoices, invoiceLines, noteSlips, instruments, Filter(), names) {}

  // One filter is built on first use and lives until the program ends, so it outlasts every
  // Statement that is handed it. Only the two dates are set; all other choices keep their
  // defaults.
  static const kit::StatementFilter& Filter() {
    static kit::StatementFilter f = [] {
      kit::StatementFilter x;
      x.from = date4{1, 1, 1900};
      x.to = date4{31, 1, 2050};
      return x;
    }();
    return f;
  }

  struct Sums {
    std::string debit, credit;
    std::size_t count = 0;
  };
  // StartAccount has to come before the first NextMergedMovement, which then steps through the
  // account's movements until it returns false. Debit and credit are added apart, and an account
  // with no movement gives zero on both sides and a count of 0.
  Sums Of(std::uint32_t account) {
    money10 d = M("0"), c = M("0");
    std::size_t n = 0;
    movements.StartAccount(account);
    while (movements.NextMergedMovement()) {
      AmtAdd(&d, &movements.Current().debit, &d);
      AmtAdd(&c, &movements.Current().credit, &c);
      ++n;
    }
    return {Text(d), Text(c), n};
  }

  // Members are built in the order they are declared, whatever the initialiser list says. The
  // names and the six files must stay above movements, whose constructor is given them; on
  // destruction movements goes first and the files close after it.
  kit::StatementTypeNames names;
  Open<PartyLine> lines;
  Open<PartySlip> slips;
  Open<StockSlip> invoices;
  Open<StockLine> invoiceLines;
  Open<NoteSlip> noteSlips;
  Open<NoteInstrument> instruments;
  kit::AccountMovements movements;
};

// The demo command goes to DemoMain and everything else to Main, the way the two entry points
// share the work. The program name is put in front first, so the command is args[1], and the size
// test covers an empty list. Output strings are replaced, not added to, so one pair can serve
// several calls.
int Recdata(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
  args.insert(args.begin(), "recdata");
  std::ostringstream o, e;
  int rc = args.size() > 1 && args[1] == "demo" ? recdata::DemoMain(args, o, e) : recdata::Main(args, o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return rc;
}

}  // namespace

TEST(Demo, TheSameScaleAndSeedGiveTheSameBytes) {
  struct Case {
    int scale;
    std::uint64_t seed;
  } cases[] = {{1, recdata::kDemoSeed}, {2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", seed " + std::to_string(c.seed));
    Demo a(c.scale, c.seed), b(c.scale, c.seed);
    auto fa = a.Files(), fb = b.Files();
    // Eighteen data files and the totals; in the profile WIN.INI, twelve
    // stock reports' INIs, seven statements' INIs and their tables.
    EXPECT_EQ(fa.size(), 19u + 27u);
    for (const auto& [name, bytes] : fa) {
      // A statement's INI names its table by its own folder's path.
      std::string other = bytes;
      for (std::size_t at; (at = other.find(a.dir())) != std::string::npos;) other.replace(at, a.dir().size(), b.dir());
      EXPECT_TRUE(other == fb[name]) << name << " differs";
    }
  }
  // Another seed is another company.
  Demo a(1), b(1, 1);
  EXPECT_NE(a.Files()["CHAR01.DAT"], b.Files()["CHAR01.DAT"]);
}

TEST(Demo, FilesPassTheCheck) {
  // Scale 1 holds only the twelve fixed accounts, while scale 3 also has the generated ones, so
  // both kinds of data go through the check.
  for (int scale : {1, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Demo d(scale);
    std::string out, err;
    EXPECT_EQ(Recdata({"check", d.dir(), "01"}, &out, &err), 0) << out << err;
  }
}

// The stored PARTYCARD totals are what the statement adds up, account by
// account, through the files; accounts without a movement store nothing.
TEST(Demo, PartyCardTotalsAreTheStatementsSums) {
  for (int scale : {1, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Demo d(scale);
    Statement s(d);
    std::size_t movements = 0, quiet = 0;
    for (const PartyAccount& a : d.All<PartyAccount>("CKRT")) {
      SCOPED_TRACE(a.code);
      // The sum is worked out from the movement files alone and then set against the totals file,
      // so the two sides share no figures. Item 11 holds the debit and item 12 the credit.
      Statement::Sums sums = s.Of(std::uint32_t(a.id));
      movements += sums.count;
      std::string id = std::to_string(a.id);
      EXPECT_EQ(d.Stored("PARTYCARD", {id, "11"}), sums.debit);
      EXPECT_EQ(d.Stored("PARTYCARD", {id, "12"}), sums.credit);
      // Stored answers "0" both for a stored zero and for a missing entry, so the comparisons
      // above can't tell them apart. This looks at the JSON itself to make sure a quiet account
      // has no entry.
      if (sums.count == 0) {
        ++quiet;
        EXPECT_FALSE(d.cards()["PARTYCARD"].contains(id));
      }
    }
    // The per-account counts must add up to the writer's own count. A movement that belonged to no
    // listed account, or that the merge dropped, would make the sum fall short.
    EXPECT_EQ(movements, d.summary().Movements());
    EXPECT_GE(quiet, 1u);  // the dozen's furniture dealer
  }
}

// The current accounts of the dozen, and how the company grows.
TEST(Demo, AccountsOfTheDozenAndTheScale) {
  Demo one(1), three(3);
  // Key 1 orders the accounts by code, which is what puts 120.001 first and 320.004 last.
  auto accounts = one.All<PartyAccount>("CKRT", 1);
  ASSERT_EQ(accounts.size(), 12u);
  EXPECT_STREQ(accounts[0].code, "120.001");
  EXPECT_STREQ(accounts[11].code, "320.004");
  for (const PartyAccount& a : accounts) {
    SCOPED_TRACE(a.code);
    EXPECT_NE(std::string(a.address).find("\r\n"), std::string::npos);  // at least two lines
    EXPECT_STRNE(a.postalCode, "");
    EXPECT_STRNE(a.phone, "");
    EXPECT_STRNE(a.taxOffice, "");
    EXPECT_EQ(std::strlen(a.taxNo), 10u);
    EXPECT_STRNE(a.specialCode1, "");
    EXPECT_STRNE(a.specialCode2, "");
  }
  // Scale 1 is the twelve accounts alone and each further step adds a fixed number, so scale 3 has
  // two steps' worth on top.
  EXPECT_EQ(three.summary().accounts, 12u + 2 * recdata::kExtraAccountsPerScale);
  EXPECT_GT(three.summary().partyLines, 2 * one.summary().partyLines);
  EXPECT_LT(one.summary().Movements(), 1000u);  // small enough to read
}

// Every value of every value set occurs at scale 1, whatever the seed.
TEST(Demo, EveryTypeAndStatusOccurs) {
  // The sets are compared whole, so the test fails on a value that never occurs and equally on one
  // outside the expected set. Running several seeds shows that full coverage does not hang on one
  // lucky draw.
  for (std::uint64_t seed : {recdata::kDemoSeed, std::uint64_t(1), std::uint64_t(2)}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Demo d(1, seed);
    std::set<int> party, invoice, stock, noteSlip, noteType, status, journal, move, unit, vat, lineDiscount,
        slipDiscount;
    std::set<int> all8 = {0, 1, 2, 3, 4, 5, 6, 7}, all6 = {0, 1, 2, 3, 4, 5}, all5 = {0, 1, 2, 3, 4},
                  all4 = {0, 1, 2, 3}, all10 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool bankSlip = false, bankNote = false, ownCheque = false, billed = false, unbilled = false, service = false,
         expense = false;
    for (const PartySlip& s : d.All<PartySlip>("CFIS")) {
      party.insert(s.slipType);
      bankSlip |= s.slipType == 6 && s.bankId != 0;
    }
    // Invoices and stock slips share one file and one slipType field, with isInvoice telling them
    // apart, so their types are gathered in separate sets. AmtIsZero gives 0 for an amount that is
    // not zero, which is why the tests here compare it with 0.
    for (const StockSlip& s : d.All<StockSlip>("SFIS")) {
      (s.isInvoice ? invoice : stock).insert(s.slipType);
      if (!s.isInvoice && s.slipType < 10) (s.billed ? billed : unbilled) = true;
      service |= s.isInvoice && s.slipType >= 20 && AmtIsZero(&s.serviceAmount) == 0;
      expense |= AmtIsZero(&s.expense) == 0;
      // Empty discount places are skipped. Their percent flag would otherwise put a 0 in the set
      // and make it look as if a discount by amount had occurred.
      for (int k = 0; k < 3; ++k)
        if (AmtIsZero(&s.discount[k]) == 0) slipDiscount.insert(s.discountIsPercent[k] ? 1 : 0);
    }
    for (const StockLine& l : d.All<StockLine>("SHAR")) {
      unit.insert(l.unitNo);
      vat.insert(int(AmtToDouble(&l.vatRate)));
      for (int k = 0; k < 3; ++k)
        if (AmtIsZero(&l.discount[k]) == 0) lineDiscount.insert(l.discountIsPercent[k] ? 1 : 0);
    }
    for (const NoteSlip& s : d.All<NoteSlip>("CSBO")) {
      noteSlip.insert(s.slipType);
      bankNote |= (s.slipType == 4 || s.slipType == 5) && s.bankId != 0;
    }
    for (const NoteInstrument& x : d.All<NoteInstrument>("CSHA")) {
      noteType.insert(x.noteType);
      // Only the status an instrument ends on is counted, so each of the ten values must be the
      // last state of at least one instrument and not just a step in some history.
      status.insert(datafiles::CurrentNoteStatus(x.statusHistory));
      ownCheque |= x.noteType == 1 && x.bankId != 0;
    }
    for (const JournalSlip& s : d.All<JournalSlip>("MFIS")) journal.insert(s.slipType);
    for (const BankLine& l : d.All<BankLine>("BHAR")) move.insert(l.moveKind);
    EXPECT_EQ(party, all8);
    EXPECT_EQ(invoice, (std::set<int>{0, 1, 2, 5, 6, 7, 20, 21, 22, 23}));
    // Stock slip types run from 0 to 16 without a gap, unlike the invoice types, which are listed
    // one by one above.
    std::set<int> all17;
    for (int t = 0; t < 17; ++t) all17.insert(t);
    EXPECT_EQ(stock, all17);
    EXPECT_EQ(noteSlip, all6);
    EXPECT_EQ(noteType, all4);
    EXPECT_EQ(status, all10);
    EXPECT_EQ(journal, all5);
    EXPECT_EQ(move, all8);
    EXPECT_EQ(unit, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(vat, (std::set<int>{1, 8, 18}));
    EXPECT_EQ(lineDiscount, (std::set<int>{0, 1}));  // amounts and percentages
    EXPECT_EQ(slipDiscount, (std::set<int>{0, 1}));
    EXPECT_TRUE(bankSlip && bankNote && ownCheque && billed && unbilled && service && expense);
  }
}

// On 15/3/1995 the first customer has a line, an invoice and a cheque slip.
TEST(Demo, OneDayInThreeSources) {
  Demo d(1);
  const date4 day{15, 3, 1995};
  int lines = 0, invoices = 0, noteSlips = 0;
  // Each chain of conditions is true or false and adds 1 or 0 to the count. The full date is
  // compared, so a line of the same account on another day adds nothing.
  for (const PartyLine& l : d.All<PartyLine>("CHAR")) lines += l.accountId == 1 && l.date == day;
  for (const StockSlip& s : d.All<StockSlip>("SFIS")) invoices += s.accountId == 1 && s.isInvoice && s.date == day;
  for (const NoteSlip& s : d.All<NoteSlip>("CSBO")) noteSlips += s.accountId == 1 && s.date == day;
  EXPECT_GE(lines, 1);
  EXPECT_GE(invoices, 1);
  EXPECT_GE(noteSlips, 1);
}

// ITEMCARD kinds per card and warehouse, recounted from the stock lines;
// no warehouse ends the year below zero.
TEST(Demo, ItemCardTotalsFollowTheStockSlips) {
  Demo d(3);
  // Stock lines carry only the ids of their slip and item, so both files are indexed by id first.
  // The lookups use at(), which throws and fails the test when a line points to a record that
  // isn't there.
  std::map<std::int32_t, StockSlip> slips;
  for (const StockSlip& s : d.All<StockSlip>("SFIS")) slips[s.id] = s;
  std::map<std::int32_t, StockItem> items;
  for (const StockItem& i : d.All<StockItem>("SKRT")) items[i.id] = i;
  // kind -> sign per slip type, as the stock reports post quantities.
  const std::map<int, std::map<int, int>> post = {
      {1, {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, -1}, {10, 1}, {11, -1},
           {12, -1}, {13, -1}, {14, 1}, {16, 1}}},
      {2, {{4, 1}, {9, -1}}},
      {3, {{3, 1}, {8, -1}}},
      {4, {{0, 1}, {1, 1}, {6, -1}, {7, -1}}}};
  std::map<std::tuple<std::int32_t, int, std::uint32_t>, money10> sums;  // item, kind, warehouse
  for (const StockLine& l : d.All<StockLine>("SHAR", 1)) {
    const StockSlip& s = slips.at(std::int32_t(l.slipId));
    ASSERT_EQ(s.isInvoice, 0);  // invoices bill these lines; they hold none of their own
    const StockItem& item = items.at(std::int32_t(l.itemId));
    money10 q = l.quantity;
    // Totals are kept in unit 1, so a quantity in unit 2 or 3 is converted by the item's factor.
    // With a factor of 4, 20 becomes 80, or, when the unit divides, 1/4 = 0.25 is taken first and
    // 20 becomes 5. The inverse is formed before multiplying; since the results are compared as
    // exact text, dividing the quantity directly could differ in the last digits.
    if (l.unitNo == 2 || l.unitNo == 3) {
      money10 f = l.unitNo == 2 ? item.unit2Factor : item.unit3Factor;
      bool divides = l.unitNo == 2 ? item.unit2Divides : item.unit3Divides;
      if (divides) {
        money10 one = M("1");
        AmtDiv(&one, &f, &f);
      }
      AmtMul(&q, &f, &q);
    }
    // One line can post to several kinds. Five units on a slip of type 0 in warehouse 2 take 5
    // from kind 1 and add 5 to kind 4, each under warehouse 0 and warehouse 2, so four totals
    // change. Type 15 has no sign in any kind and posts nothing.
    for (const auto& [kind, signs] : post) {
      auto it = signs.find(s.slipType);
      if (it == signs.end()) continue;
      // Warehouse 0 holds every slip; the others their own.
      std::vector<std::uint32_t> warehouses = {0};
      // A slip of warehouse 0 is already covered by the first entry; adding it again would count
      // its quantity twice.
      if (s.warehouseNo != 0) warehouses.push_back(s.warehouseNo);
      for (std::uint32_t wh : warehouses) {
        // The first posting to a key creates a zero total, and later ones get the total already
        // there.
        auto& total = sums.try_emplace({item.id, kind, wh}, M("0")).first->second;
        if (it->second > 0) AmtAdd(&total, &q, &total);
        else AmtSub(&total, &q, &total);
      }
    }
  }
  // With no totals the loop below would check nothing and the test would pass, so an empty recount
  // stops it here.
  ASSERT_FALSE(sums.empty());
  for (const auto& [key, total] : sums) {
    auto [item, kind, wh] = key;
    SCOPED_TRACE("item " + std::to_string(item) + " kind " + std::to_string(kind) + " warehouse " + std::to_string(wh));
    EXPECT_EQ(d.Stored("ITEMCARD", {std::to_string(item), std::to_string(kind), std::to_string(wh)}), Text(total));
    if (kind == 1) {
      money10 zero = M("0");
      EXPECT_GE(AmtCompare(&total, &zero), 0);
    }
  }
}

// ACCTCHART totals are each account's own journal lines; every journal
// slip balances; sub-accounts hang below the blank chart.
TEST(Demo, ChartTotalsAndBalancedJournalSlips) {
  Demo d(2);
  std::map<std::uint32_t, std::pair<money10, money10>> own, bySlip;
  for (const JournalLine& l : d.All<JournalLine>("MHAR")) {
    // One pass fills both maps: the same line is added under its account and under its slip, with
    // side 0 in the first amount and the other side in the second.
    for (auto* m : {&own, &bySlip}) {
      std::uint32_t key = m == &own ? l.accountId : l.slipId;
      auto& t = m->try_emplace(key, std::pair{M("0"), M("0")}).first->second;
      money10& side = l.side == 0 ? t.first : t.second;
      AmtAdd(&side, &l.amount, &side);
    }
  }
  ASSERT_FALSE(own.empty());
  for (const auto& [id, t] : own) {
    EXPECT_EQ(d.Stored("ACCTCHART", {std::to_string(id), "0"}), Text(t.first)) << id;
    EXPECT_EQ(d.Stored("ACCTCHART", {std::to_string(id), "1"}), Text(t.second)) << id;
  }
  // Equal counts mean that every journal slip has at least one line. A slip without lines would
  // never enter the map and so would escape the balance test below.
  EXPECT_EQ(bySlip.size(), d.All<JournalSlip>("MFIS").size());
  for (const auto& [slip, t] : bySlip) EXPECT_EQ(Text(t.first), Text(t.second)) << "slip " << slip;

  std::map<std::int32_t, LedgerAccount> chart;
  for (const LedgerAccount& a : d.All<LedgerAccount>("HPLN")) chart[a.id] = a;
  EXPECT_GT(chart.size(), datafiles::BlankChart().size());
  for (const auto& [id, a] : chart) {
    // A parent id of 0 marks the top of the chart. Every other account must have a parent in the
    // file, lie exactly one level below it and share its class.
    if (a.parentId == 0) continue;
    ASSERT_TRUE(chart.count(std::int32_t(a.parentId))) << a.code;
    const LedgerAccount& parent = chart.at(std::int32_t(a.parentId));
    EXPECT_EQ(a.level, parent.level + 1) << a.code;
    EXPECT_EQ(a.accountClass, parent.accountClass) << a.code;
  }
}

TEST(Demo, CommandLine) {
  fs::path root = fs::temp_directory_path() / ("demo_cli_" + std::to_string(getpid()));
  fs::remove_all(root);
  std::string dir = (root / "co").string();
  struct Case {
    std::vector<std::string> args;
    int status;
  } usage[] = {
      {{"demo", dir}, 2},
      {{"demo", dir, "01", "extra"}, 2},
      {{"demo", dir, "01", "--scale", "0"}, 2},
      {{"demo", dir, "01", "--scale", std::to_string(recdata::kDemoMaxScale + 1)}, 2},
      {{"demo", dir, "01", "--scale", "x"}, 2},
      {{"demo", dir, "01", "--seed", "-1"}, 2},
      {{"demo", dir, "01", "--seed", "18446744073709551616"}, 2},
      {{"demo", dir, "01", "--colour", "red"}, 2},
  };
  for (const Case& c : usage) {
    std::string out, err;
    EXPECT_EQ(Recdata(c.args, &out, &err), c.status) << c.args.back();
    EXPECT_FALSE(fs::exists(dir)) << c.args.back();
  }
  std::string out, err;
  EXPECT_EQ(Recdata({"demo", dir, "01", "--help"}, &out, &err), 0);
  EXPECT_EQ(out.rfind("usage: recdata create", 0), 0u) << out;
  EXPECT_EQ(err, "");
  EXPECT_FALSE(fs::exists(dir));
  ASSERT_EQ(Recdata({"demo", dir, "01", "--scale", "1", "--seed", "18446744073709551615"}, &out, &err), 0) << err;
  EXPECT_NE(out.find("12 current accounts"), std::string::npos) << out;

  // A company is never written over, in part or whole: one existing file
  // (the totals, or a data file) refuses the run and stays as it was.
  for (const char* name : {"CARDS02.JSON", "MHAR02.DAT", "PROFIL02"}) {
    SCOPED_TRACE(name);
    fs::remove_all(root / "other");
    fs::create_directories(root / "other");
    std::ofstream(root / "other" / name) << "mine";
    EXPECT_EQ(Recdata({"demo", (root / "other").string(), "02"}, &out, &err), 1);
    EXPECT_NE(err.find("exists"), std::string::npos) << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "other"), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadFile(root / "other" / name), "mine");
  }
  // A profile whose statement tables' path would not fit the statements'
  // "Tablo" (249 characters): a failure, and no file written.
  std::string deep = (root / std::string(240 - (root.string().size() + 1), 'd')).string();
  EXPECT_EQ(Recdata({"demo", deep, "01"}, &out, &err), 1);
  EXPECT_NE(err.find("longer than the 249 characters"), std::string::npos) << err;
  EXPECT_TRUE(!fs::exists(deep) || fs::is_empty(deep));

  // A folder that cannot be made: a failure, and nothing left behind.
  std::ofstream(root / "plain") << "a file";
  EXPECT_EQ(Recdata({"demo", (root / "plain" / "co").string(), "01"}, &out, &err), 1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(ReadFile(root / "plain"), "a file");

  auto before = ReadFile(root / "co" / "CHAR01.DAT");
  EXPECT_EQ(Recdata({"demo", dir, "01"}, &out, &err), 1);
  EXPECT_EQ(ReadFile(root / "co" / "CHAR01.DAT"), before);
  fs::remove_all(root);
}

// The profile: the cash account that the journal posts to, every
// warehouse, and each statement's default table in the folder, named by
// the statement's "Tablo".
TEST(Demo, TheProfileNamesTheCashAccountTheWarehousesAndTheTables) {
  Demo d(1);
  fs::path profile = fs::path(d.dir()) / "PROFIL01";
  auto files = d.Files();
  EXPECT_EQ(files["PROFIL01/WIN.INI"], "[Muhasebe]\r\n\xDE" "ubeKasa=100.01\r\n");
  // 100.01: the sub-account 01 of the main account 100, which the cash
  // book finds by that full code; the journal posts to it.
  auto chart = d.All<LedgerAccount>("HPLN");
  std::int32_t main = 0, cash = 0;
  for (const LedgerAccount& a : chart)
    if (a.parentId == 0 && std::string(a.code) == "100") main = a.id;
  for (const LedgerAccount& a : chart)
    if (main && a.parentId == std::uint32_t(main) && std::string(a.code) == "01") cash = a.id;
  ASSERT_NE(cash, 0);
  std::size_t posted = 0;
  for (const JournalLine& l : d.All<JournalLine>("MHAR")) posted += l.accountId == std::uint32_t(cash);
  EXPECT_GT(posted, 0u) << "no journal line on the cash account";
  for (const char* module : {"invbyacct", "invbyitem", "invcarry", "invconsign", "invcount", "invmonthly", "invmoves",
                             "invorders", "invsales", "invslips", "invstmt", "invvalue"})
    EXPECT_EQ(files["PROFIL01/" + std::string(module) + ".INI"],
              "[Parametre]\r\nAmbar0=1\r\nAmbar1=1\r\nAmbar2=1\r\nAmbar3=1\r\n")
        << module;
  struct Statement {
    const char* module;
    const char* table;
  } statements[] = {{"finbalance", "BILANCO.TAB"}, {"finincome", "GELIR.TAB"},     {"fincostsales", "SATISMAL.TAB"},
                    {"finfunds", "FONAKIM.TAB"},    {"fincashflow", "NAKAKIM.TAB"}, {"finprofit", "KARDAGIT.TAB"},
                    {"finchart", "HESAPLIS.TAB"}};
  for (const Statement& s : statements) {
    SCOPED_TRACE(s.module);
    EXPECT_EQ(files["PROFIL01/" + std::string(s.module) + ".INI"],
              "[Parametre]\r\nTablo=" + (profile / s.table).string() + "\r\n");
    EXPECT_EQ(files["PROFIL01/" + std::string(s.table)], ReadFile(fs::path(STATEMENT_TABLES) / s.table));
  }
}

// What keeps the demo from writing the whole company keeps it from
// writing any of it: a FIFO in a file's place, another writer, a file-size
// limit (which would end the program with SIGXFSZ), a file that appears
// while it writes.
TEST(Demo, WritesNothingWhereItCannotWriteEverything) {
  testfiles::TempDir root;
  testfiles::Deadline deadline(60);
  auto entries = [](const std::string& dir) {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
  };
  std::string out, err;
  {
    std::string dir = root / "fifo";
    fs::create_directories(dir);
    ASSERT_TRUE(testfiles::PutNotRegular(testfiles::NotRegular::Fifo, dir + "/CARDS01.JSON"));
    EXPECT_EQ(Recdata({"demo", dir, "01"}, &out, &err), 1);
    EXPECT_EQ(err, "recdata: " + dir + "/CARDS01.JSON exists; nothing was written\n");
    EXPECT_EQ(entries(dir), 1);
  }
  {
    std::string dir = root / "held";
    fs::create_directories(dir);
    int held = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(Recdata({"demo", dir, "01"}, &out, &err), 1);
    EXPECT_EQ(err, "recdata: another program is writing the company in " + dir + "; nothing was written\n");
    close(held);
    EXPECT_EQ(entries(dir), 0);
  }
  {
    std::string dir = root / "limited";
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      rlimit small{200 * 1024, 200 * 1024};
      setrlimit(RLIMIT_FSIZE, &small);
      _exit(Recdata({"demo", dir, "01", "--scale", "3"}));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "not ended by SIGXFSZ";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(entries(dir), 0) << "no file, not even a temporary one";
  }
  {
    std::string dir = root / "appears";
    static std::string target;
    target = dir + "/BKRT01.DAT";
    static auto* usual = recdata::CompanyWrite::place;
    recdata::CompanyWrite::place = [](const char* temp, const char* to, bool replaces) {
      if (target == to) std::ofstream(to) << "theirs";
      return usual(temp, to, replaces);
    };
    int code = Recdata({"demo", dir, "01"}, &out, &err);
    recdata::CompanyWrite::place = usual;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "recdata: " + target + " appeared while the company was written; no file was changed\n");
    EXPECT_EQ(entries(dir), 1);
    EXPECT_EQ(ReadFile(target), "theirs");
  }
  {
    // The profile folder appears while the data files go in place: they are
    // taken back, and what appeared is left as it is.
    std::string dir = root / "folder";
    static std::string folder;
    folder = dir + "/PROFIL01";
    static auto* usual = recdata::CompanyWrite::place;
    recdata::CompanyWrite::place = [](const char* temp, const char* to, bool replaces) {
      fs::create_directories(folder);
      std::ofstream(folder + "/WIN.INI") << "theirs";
      return usual(temp, to, replaces);
    };
    int code = Recdata({"demo", dir, "01"}, &out, &err);
    recdata::CompanyWrite::place = usual;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "recdata: " + folder + " appeared while the company was written; no file was changed\n");
    EXPECT_EQ(entries(dir), 1);
    EXPECT_EQ(entries(folder), 1);
    EXPECT_EQ(ReadFile(folder + "/WIN.INI"), "theirs");
  }
  {
    // A profile file that cannot go in place: the folder is taken back too.
    std::string dir = root / "last";
    static std::string target;
    target = dir + "/PROFIL01/WIN.INI";
    static auto* usual = recdata::CompanyWrite::place;
    recdata::CompanyWrite::place = [](const char* temp, const char* to, bool replaces) {
      if (target == to) {
        errno = EIO;
        return -1;
      }
      return usual(temp, to, replaces);
    };
    int code = Recdata({"demo", dir, "01"}, &out, &err);
    recdata::CompanyWrite::place = usual;
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("cannot put " + target + " in place"), std::string::npos) << err;
    EXPECT_EQ(entries(dir), 0) << "no file, no folder";
  }
}

// With an owner every file opens only with it.
TEST(Demo, OwnerGuardsEveryFile) {
  Demo d(1, recdata::kDemoSeed, "Muhasebe");
  for (const datafiles::FileEntry& f : datafiles::Catalogue()) {
    PositionBlock pb;
    EXPECT_NE(RecOpen(d.Path(f.prefix).c_str(), nullptr, RECKEEP_MODE_READONLY, &pb), 0) << f.prefix;
    // ASSERT stops the test when the open fails, so RecClose is only reached with a file that was
    // opened.
    ASSERT_EQ(RecOpen(d.Path(f.prefix).c_str(), "Muhasebe", RECKEEP_MODE_READONLY, &pb), 0) << f.prefix;
    RecClose(&pb);
  }
  std::string out, err;
  EXPECT_EQ(Recdata({"check", d.dir(), "01", "--owner", "Muhasebe"}, &out, &err), 0) << out << err;
}

// The statement printed through the report host: every account with a
// movement, each closing with its stored debit and credit, and every
// movement of the company on it once.
TEST(Demo, TheStatementPrintsTheStoredTotals) {
  Demo d(1);
  // The profile folder lies inside the company's folder, so the Demo destructor removes it with
  // the rest.
  fs::path profile = fs::path(d.dir()) / "profile";
  fs::create_directories(profile);
  host::RunOptions o;
  o.module = "acctstmt";
  o.settings.dataDir = d.dir();
  o.settings.suffix = "01";
  o.settings.profileDir = profile.string();
  // A fixed day keeps the printed statement independent of the date on which the test runs.
  o.settings.today = "31/12/1995";
  o.company = "Demo Ticaret A.Ş.";
  std::ostringstream pages, trace;
  std::string error;
  ASSERT_EQ(host::Run(o, pages, &trace, error), 0) << error;

  std::map<std::string, std::int32_t> ids;
  for (const PartyAccount& a : d.All<PartyAccount>("CKRT")) ids[a.code] = a.id;
  std::string code;
  std::size_t movements = 0;
  std::vector<std::string> listed;
  std::istringstream lines(trace.str());
  // The trace holds one JSON object per line, and only the OUTPUTSECTION calls matter here. Their
  // order carries meaning: a Tanim section names the account, and the Kayit and Sonuc sections
  // after it belong to that account until the next Tanim.
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line);
    if (j.value("export", "") != "OUTPUTSECTION") continue;
    for (const json& section : j["sections"]) {
      std::string name = section["name"];
      const json& v = section["values"];
      if (name == "Tanim") {
        // Values in the trace begin with a two-character mark, like the "m:" before the amounts
        // below; it is cut off to leave the bare code.
        code = v[0].get<std::string>().substr(2);
        listed.push_back(code);
      } else if (name == "Kayit") {
        ++movements;
      } else if (name == "Sonuc") {
        std::string id = std::to_string(ids.at(code));
        EXPECT_EQ(v[0].get<std::string>(), "m:" + d.Stored("PARTYCARD", {id, "11"})) << code;
        EXPECT_EQ(v[1].get<std::string>(), "m:" + d.Stored("PARTYCARD", {id, "12"})) << code;
      }
    }
  }
  // The dozen but the account without movement, in code order.
  EXPECT_EQ(listed, (std::vector<std::string>{"120.001", "120.002", "120.003", "120.004", "120.005", "120.006",
                                              "120.007", "320.001", "320.002", "320.003", "320.004"}));
  EXPECT_EQ(movements, d.summary().Movements());
}
