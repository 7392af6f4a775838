// The current-account statement over the demo company at two scales, and
// SQLite answering the statement's core query on the same rows.
//
// For each scale:
//  1. the demo company is written (recdata demo, in-process);
//  2. `reporthost run acctstmt --data DIR --suffix 01 --out /dev/null` runs
//     as a child process with the module's defaults (every account with a
//     movement, every type, 1/1/1900 to 31/1/2050): once to warm the file
//     cache, then --runs times; the best wall time and its peak resident
//     memory (the child's rusage) are kept;
//  3. SQLite gets the same movements: the statement's three sources (the
//     current-account lines with their slips, the invoices with their
//     totals, the cheques and notes with their slip-state amounts), read
//     through the report kit's own scans, one table per source with the same
//     columns (accountId, date, type name, document number, special code,
//     description, debit, credit) and an index on (accountId, date). The
//     core query, prepared once, merges one account's three sources in date
//     order with the statement's tie order:
//       SELECT ... FROM (SELECT 2 AS src, ... FROM notes WHERE accountId = ?1
//                        UNION ALL SELECT 1, ... FROM invoices WHERE ...
//                        UNION ALL SELECT 0, ... FROM lines WHERE ...)
//       ORDER BY date, src DESC, seq
//     and runs for every account, every row's columns read; a first pass
//     warms the cache, then the best of --runs passes counts.
// The report prints, pages and totals what it reads; SQLite only hands the
// rows over, so the ratio is the statement's whole road against a bare
// query.
//
//   stmtbench [--scales A,B] [--runs N] [--module NAME] [--work DIR]
//
// Defaults: scales 65 and 646 (about 100,000 and 1,000,000 movements), 3
// runs, module acctstmt, work directory $TMPDIR/stmtbench (or /tmp).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/partystatement.h"
#include "amtcalc.h"
#include "benchkit.h"
#include "datafiles/records.h"
#include "demo.h"
#include "reckeep.h"
#include "win16.h"

namespace {

using bench::Clock;
using bench::Die;
using bench::Seconds;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- the report

bench::Measured RunReport(const std::string& self, const std::string& host, const std::string& module,
                    const std::string& data, const std::string& work) {
  bench::Measured m = bench::RunMeasured(
      self,
      {host, "run", module, "--data", data, "--suffix", "01", "--profile-dir", work + "/profile", "--today",
       "31/12/1995", "--company", "Demo Ticaret A.Ş.", "--out", "/dev/null"},
      work);
  if (m.status != 0) Die("reporthost run " + module + " failed (" + std::to_string(m.status) + "): " + m.errors);
  return m;
}

// ---------------------------------------------------------------- SQLite

void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) Die(std::string("sqlite: ") + sql + ": " + (err ? err : "?"));
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) Die(std::string("sqlite: ") + sqlite3_errmsg(db));
  return s;
}

template <class Record>
struct Open : kit::File<Record> {
  Open(const std::string& dir, const char* prefix) : kit::File<Record>(prefix) {
    std::string path = dir + "/" + prefix + "01.DAT";
    if (RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &this->pb) != 0) Die("cannot open " + path);
    this->open = true;
  }
  ~Open() { RecClose(&this->pb); }
};

// The statement's seven files, read-only, and a filter that takes every date.
struct StatementBooks {
  Open<PartyAccount> cards;
  Open<PartyLine> lines;
  Open<PartySlip> slips;
  Open<StockSlip> invoices;
  Open<StockLine> invoiceLines;
  Open<NoteSlip> noteSlips;
  Open<NoteInstrument> instruments;
  kit::StatementFilter filter;

  explicit StatementBooks(const std::string& data)
      : cards(data, "CKRT"), lines(data, "CHAR"), slips(data, "CFIS"), invoices(data, "SFIS"),
        invoiceLines(data, "SHAR"), noteSlips(data, "CSBO"), instruments(data, "CSHA") {
    filter.from = date4{1, 1, 1900};
    filter.to = date4{31, 1, 2050};
  }
};

std::int64_t DateKey(const date4& d) { return std::int64_t(d.year) * 10000 + d.month * 100 + d.day; }

// The statement's type names, from the module's own string table (empty
// when the module cannot be loaded).
kit::StatementTypeNames TypeNames(const std::string& module) {
  kit::StatementTypeNames names;
  HINSTANCE m = LoadLibrary((module + ".DLL").c_str());
  if (reinterpret_cast<std::uintptr_t>(m) > 32) {
    for (int i = 0; i < 8; ++i) LoadString(m, UINT(40 + i), names.partySlip[i], int(sizeof names.partySlip[i]));
    for (int i = 0; i < 6; ++i) LoadString(m, UINT(50 + i), names.noteSlip[i], int(sizeof names.noteSlip[i]));
    static const int kOrder[10] = {0, 1, 2, 5, 6, 7, 20, 21, 22, 23};
    for (int i = 0; i < 10; ++i) LoadString(m, UINT(60 + i), names.invoice[kOrder[i]], int(sizeof names.invoice[0]));
    FreeLibrary(m);
  }
  return names;
}

// The statement's data road in this process: every account in code order,
// its movements merged by the report kit as acctstmt merges them and their
// amounts added up; no page is laid out. Best of `runs` after a warm pass.
double RunCore(const std::string& data, const kit::StatementTypeNames& names, int runs, std::size_t* movements) {
  StatementBooks b(data);
  kit::AccountMovements merge(b.lines, b.slips, b.invoices, b.invoiceLines, b.noteSlips, b.instruments, b.filter, names);
  double best = 0;
  for (int run = 0; run <= runs; ++run) {
    money10 debit, credit;
    AmtFromText("0", &debit);
    AmtFromText("0", &credit);
    std::size_t n = 0;
    char key[42] = {};
    auto a = Clock::now();
    for (std::int16_t rc = b.cards.First(1, key); rc == 0; rc = b.cards.Next(1, key)) {
      merge.StartAccount(std::uint32_t(b.cards.rec.id));
      while (merge.NextMergedMovement()) {
        AmtAdd(&debit, &merge.Current().debit, &debit);
        AmtAdd(&credit, &merge.Current().credit, &credit);
        ++n;
      }
    }
    double t = Seconds(a, Clock::now());
    if (run == 1 || (run > 1 && t < best)) best = t;
    *movements = n;
  }
  return best;
}

struct SqliteRun {
  double seconds = 0;
  std::size_t rows = 0;
  std::size_t loaded = 0;
  double loadSeconds = 0;
};

SqliteRun RunSqlite(const std::string& data, const std::string& dbPath, const kit::StatementTypeNames& names,
                    int runs) {
  SqliteRun out;
  fs::remove(dbPath);
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) Die("sqlite3_open " + dbPath);
  Exec(db, "PRAGMA journal_mode=OFF");
  Exec(db, "PRAGMA synchronous=OFF");
  Exec(db, "PRAGMA cache_size=-4000000");  // the whole database stays in memory
  const char* kTables[] = {"lines", "invoices", "notes"};
  for (const char* t : kTables) {
    std::string sql = std::string("CREATE TABLE ") + t +
                      " (seq INTEGER PRIMARY KEY, accountId INTEGER, date INTEGER, typeName TEXT, documentNo TEXT,"
                      " specialCode TEXT, description TEXT, debit BLOB, credit BLOB)";
    Exec(db, sql.c_str());
  }

  // The rows: every account's movements of each source, through the kit's scans.
  auto t0 = Clock::now();
  {
    StatementBooks b(data);
    kit::StatementScope scope{b.filter, names, 0};
    kit::PartyLineScan s0(b.lines, b.slips, scope);
    kit::InvoiceScan s1(b.invoices, b.invoiceLines, scope);
    kit::NoteScan s2(b.noteSlips, b.instruments, scope);
    kit::MovementSource<kit::StatementItem>* sources[] = {&s0, &s1, &s2};
    sqlite3_stmt* insert[3];
    for (int i = 0; i < 3; ++i)
      insert[i] = Prepare(db, (std::string("INSERT INTO ") + kTables[i] + " VALUES (NULL,?,?,?,?,?,?,?,?)").c_str());
    Exec(db, "BEGIN");
    std::int32_t key = 0;
    for (std::int16_t rc = b.cards.First(0, &key); rc == 0; rc = b.cards.Next(0, &key)) {
      scope.account = std::uint32_t(b.cards.rec.id);
      for (int i = 0; i < 3; ++i) {
        sources[i]->Restart();
        kit::StatementItem item;
        while (sources[i]->Next(item)) {
          sqlite3_stmt* s = insert[i];
          sqlite3_bind_int64(s, 1, scope.account);
          sqlite3_bind_int64(s, 2, DateKey(item.date));
          sqlite3_bind_text(s, 3, item.typeName, -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(s, 4, item.documentNo, -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(s, 5, item.specialCode, -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(s, 6, item.description, -1, SQLITE_TRANSIENT);
          sqlite3_bind_blob(s, 7, item.debit.bytes, 10, SQLITE_TRANSIENT);
          sqlite3_bind_blob(s, 8, item.credit.bytes, 10, SQLITE_TRANSIENT);
          if (sqlite3_step(s) != SQLITE_DONE) Die(std::string("sqlite insert: ") + sqlite3_errmsg(db));
          sqlite3_reset(s);
          ++out.loaded;
        }
      }
    }
    Exec(db, "COMMIT");
    for (sqlite3_stmt* s : insert) sqlite3_finalize(s);
  }
  for (const char* t : kTables) Exec(db, (std::string("CREATE INDEX ") + t + "_account_date ON " + t + " (accountId, date)").c_str());
  Exec(db, "ANALYZE");
  out.loadSeconds = Seconds(t0, Clock::now());

  std::vector<std::int64_t> accounts;
  {
    sqlite3_stmt* s = Prepare(db, "SELECT DISTINCT accountId FROM (SELECT accountId FROM lines UNION SELECT accountId "
                                  "FROM invoices UNION SELECT accountId FROM notes) ORDER BY accountId");
    while (sqlite3_step(s) == SQLITE_ROW) accounts.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_stmt* q = Prepare(db,
                            "SELECT date, typeName, documentNo, specialCode, description, debit, credit FROM ("
                            " SELECT 2 AS src, * FROM notes WHERE accountId = ?1"
                            " UNION ALL SELECT 1 AS src, * FROM invoices WHERE accountId = ?1"
                            " UNION ALL SELECT 0 AS src, * FROM lines WHERE accountId = ?1)"
                            " ORDER BY date, src DESC, seq");
  double best = 0;
  for (int run = 0; run <= runs; ++run) {  // run 0 warms the cache
    std::size_t rows = 0, bytes = 0;
    auto a = Clock::now();
    for (std::int64_t account : accounts) {
      sqlite3_bind_int64(q, 1, account);
      while (sqlite3_step(q) == SQLITE_ROW) {
        bytes += std::size_t(sqlite3_column_int64(q, 0) & 1);
        for (int c = 1; c <= 4; ++c) bytes += std::size_t(sqlite3_column_bytes(q, c)) + (sqlite3_column_text(q, c) ? 1 : 0);
        money10 debit, credit;
        std::memcpy(debit.bytes, sqlite3_column_blob(q, 5), 10);
        std::memcpy(credit.bytes, sqlite3_column_blob(q, 6), 10);
        bytes += debit.bytes[9] + credit.bytes[9];
        ++rows;
      }
      sqlite3_reset(q);
    }
    double t = Seconds(a, Clock::now());
    if (bytes == std::size_t(-1)) std::printf("?");  // keep the reads
    if (run == 1 || (run > 1 && t < best)) best = t;
    out.rows = rows;
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  fs::remove(dbPath);
  out.seconds = best;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--measure") == 0) return bench::MeasureMain(argc - 2, argv + 2);
  bench::Setup setup = bench::Defaults("stmtbench", {65, 646});
  std::string module = "acctstmt";
  for (int i = 1; i < argc; ++i) {
    if (bench::TakeOption(argc, argv, &i, setup)) continue;
    if (std::strcmp(argv[i], "--module") == 0 && i + 1 < argc) module = argv[++i];
    else {
      std::fprintf(stderr, "usage: stmtbench [--scales A,B] [--runs N] [--module NAME] [--work DIR]\n");
      return 2;
    }
  }
  const std::vector<int>& scales = setup.scales;
  const int runs = setup.runs;
  const std::string& work = setup.work;
  const std::string& self = setup.self;
  const std::string& host = setup.host;
  fs::create_directories(work + "/profile");
  kit::StatementTypeNames names = TypeNames(module);

  struct Row {
    int scale;
    std::size_t accounts, movements;
    double generate;
    bench::Measured report;
    double core;
    SqliteRun sql;
  };
  std::vector<Row> rows;
  for (int scale : scales) {
    std::string data = work + "/scale" + std::to_string(scale);
    fs::remove_all(data);
    recdata::DemoOptions o;
    o.dir = data;
    o.suffix = "01";
    o.scale = scale;
    recdata::DemoSummary summary;
    std::string error;
    auto g0 = Clock::now();
    if (!recdata::WriteDemo(o, &summary, &error)) Die("demo: " + error);
    double generate = Seconds(g0, Clock::now());

    RunReport(self, host, module, data, work);  // warms the file cache
    bench::Measured best;
    for (int r = 0; r < runs; ++r) {
      bench::Measured run = RunReport(self, host, module, data, work);
      if (r == 0 || run.seconds < best.seconds) best = run;
    }
    std::size_t merged = 0;
    double core = RunCore(data, names, runs, &merged);
    SqliteRun sql = RunSqlite(data, work + "/statement.sqlite", names, runs);
    if (merged != summary.Movements() || sql.loaded != summary.Movements() || sql.rows != summary.Movements())
      Die("the company has " + std::to_string(summary.Movements()) + " movements, the merge found " +
          std::to_string(merged) + ", SQLite " + std::to_string(sql.rows));
    rows.push_back(Row{scale, summary.accounts, summary.Movements(), generate, best, core, sql});
    fs::remove_all(data);
  }

  auto per = [](double seconds, std::size_t n) { return seconds * 1e6 / double(n); };
  std::printf("The current-account statement over the demo company, against SQLite %s; best of %d runs.\n",
              sqlite3_libversion(), runs);
  std::printf("%s: `reporthost run %s ... --out /dev/null`, pages laid out; merge: the same movements merged\n"
              "in process by the report kit, no pages; SQLite: the merge query over the same rows.\n\n",
              module.c_str(), module.c_str());
  std::printf("%5s %8s %9s | %8s %7s %8s %8s | %7s | %7s | %7s %7s\n", "scale", "accounts", "movements", module.c_str(),
              "us/mov", "peak MiB", "private", "merge", "SQLite", module.c_str(), "merge");
  std::printf("%5s %8s %9s | %8s %7s %8s %8s | %7s | %7s | %7s %7s\n", "", "", "", "seconds", "", "resident", "MiB",
              "us/mov", "us/mov", "/SQLite", "/SQLite");
  for (const Row& r : rows) {
    double ours = per(r.report.seconds, r.movements), core = per(r.core, r.movements),
           theirs = per(r.sql.seconds, r.movements);
    std::printf("%5d %8zu %9zu | %7.3fs %7.3f %8.1f %8.1f | %7.3f | %7.3f | %7.2f %7.2f\n", r.scale, r.accounts,
                r.movements, r.report.seconds, ours, double(r.report.peakKiB) / 1024.0,
                double(r.report.peakPrivateKiB) / 1024.0, core, theirs, ours / theirs, core / theirs);
  }
  if (rows.size() >= 2) {
    const Row& a = rows.front();
    const Row& b = rows.back();
    auto grow = [&](double x, double y) { return y / x; };
    std::printf("\nfrom scale %d to %d, per movement: %s x%.2f, merge x%.2f, SQLite x%.2f; peak resident x%.2f,"
                " private x%.2f\n",
                a.scale, b.scale, module.c_str(), grow(per(a.report.seconds, a.movements), per(b.report.seconds, b.movements)),
                grow(per(a.core, a.movements), per(b.core, b.movements)),
                grow(per(a.sql.seconds, a.movements), per(b.sql.seconds, b.movements)),
                grow(double(a.report.peakKiB), double(b.report.peakKiB)),
                grow(double(a.report.peakPrivateKiB), double(b.report.peakPrivateKiB)));
  }
  std::printf("(resident memory counts the data files' pages that the record manager maps and the report reads;"
              " private memory is the report's own.\n the demo companies took");
  for (const Row& r : rows) std::printf(" %.1fs", r.generate);
  std::printf(" to write, SQLite's rows");
  for (const Row& r : rows) std::printf(" %.1fs", r.sql.loadSeconds);
  std::printf(" to load)\n");
  return 0;
}
