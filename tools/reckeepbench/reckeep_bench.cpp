// RECKEEP against SQLite on the same 1,000,000 current-account lines (the
// CHAR layout): bulk load, (a) the ordered walk of key 1, (b) 100,000 random
// GetEqual on key 2, (c) 10,000 range scans of one account's lines through
// key 1. SQLite gets a table with the same columns, an index on each key
// (lineId as its rowid), prepared statements, one transaction for the load
// and a cache that holds the whole database; both sides are warmed first.
// Prints each time and the ratio ours/SQLite.
//
//   reckeep_bench [records] [work directory]
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "datafiles/catalogue.h"
#include "reckeep.h"
#include "reckeep_tools.h"

using Clock = std::chrono::steady_clock;

namespace {

// Set once by main before MakeLines runs. It sizes the line vector and bounds the random ids, so
// both must see the same value.
int g_records = 1000000;
// MakeLines and main both draw account ids from 1 to this number. With 1,000,000 lines an account
// holds about 100, which is what one range scan reads.
constexpr int kAccounts = 10000;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Does not return, so the code after each check can rely on success. `rc` is the failing call's
// code; RunSqlite passes 0.
void Die(const char* what, int rc) {
  std::fprintf(stderr, "reckeep_bench: %s failed (%d)\n", what, rc);
  std::exit(1);
}

// The fixed seed gives the same lines on every run with the same count, and both engines load this
// one vector.
std::vector<PartyLine> MakeLines() {
  std::mt19937 rng(42);
  std::vector<PartyLine> lines(g_records);
  for (int i = 0; i < g_records; ++i) {
    PartyLine& l = lines[i];
    // Clears padding too, so every byte of the record is defined when RecInsert is handed the
    // whole struct.
    std::memset(&l, 0, sizeof l);
    // Four neighbouring lines share a slip: i = 0 to 3 give 1, i = 4 gives 2.
    l.slipId = std::uint32_t(i / 4 + 1);
    int day = int(rng() % 365);
    // Always a real calendar date: days run 1 to 28 and months 1 to 12. For day = 100, 100 % 28 +
    // 1 = 17 and 100 / 31 + 1 = 4, so 17/4/1994.
    l.date = date4{std::uint8_t(day % 28 + 1), std::uint8_t(day / 31 + 1), 1994};
    l.accountId = std::uint32_t(rng() % kAccounts + 1);
    std::snprintf(l.description, sizeof l.description, "Fatura %d", i);
    l.side = std::int16_t(i & 1);
    // Random bytes are enough here, since the amount is only copied, never calculated with.
    for (int b = 0; b < 10; ++b) l.amount.bytes[b] = std::uint8_t(rng());
    l.slipType = std::int16_t(i % 8);
    l.lineId = 0;  // the counter gives 1, 2, ...
  }
  return lines;
}

// Packs a date so that integer order is date order: 17/4/1994 becomes 19940417. ReadRow takes it
// apart again.
std::int64_t DateKey(const date4& d) { return d.year * 10000 + d.month * 100 + d.day; }

// Times are in seconds. The checksums belong to walk, equal and range, in that order, and main
// compares them between the two engines.
struct Times {
  double load, walk, equal, range;
  long long checksum[3];
};

// ---------------------------------------------------------------- RECKEEP

Times RunReckeep(const std::string& dir, const std::vector<PartyLine>& lines, const std::vector<std::int32_t>& ids,
                 const std::vector<std::uint32_t>& accounts) {
  Times t{};
  std::string path = dir + "/CHARB.DAT";
  std::filesystem::remove(path);
  RecFileDef def = datafiles::Definition(*datafiles::FindFile("CHAR"));
  // The load time covers creating, opening, inserting and closing.
  auto t0 = Clock::now();
  if (int rc = RecCreate(path.c_str(), &def)) Die("RecCreate", rc);
  PositionBlock pb;
  if (int rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_NORMAL, &pb)) Die("RecOpen", rc);
  for (const PartyLine& l : lines) {
    // The insert gets a copy because `lines` is const and RunSqlite loads the same vector
    // afterwards.
    PartyLine copy = l;
    if (int rc = RecInsert(&pb, &copy, sizeof copy)) Die("RecInsert", rc);
  }
  if (int rc = RecClose(&pb)) Die("RecClose", rc);
  t.load = Seconds(t0, Clock::now());

  if (int rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &pb)) Die("RecOpen", rc);
  PartyLine r;
  std::uint8_t key[16];
  auto walk = [&] {
    long long sum = 0;
    // A sum does not depend on order, so lines with equal account, date and slip may come in a
    // different order on each side without changing the checksum.
    for (int rc = RecGetFirst(&pb, &r, sizeof r, key, 1); rc == 0; rc = RecGetNext(&pb, &r, sizeof r, key, 1))
      sum += r.lineId;
    return sum;
  };
  walk();  // warm
  t0 = Clock::now();
  t.checksum[0] = walk();
  t.walk = Seconds(t0, Clock::now());

  t0 = Clock::now();
  long long sum = 0;
  for (std::int32_t id : ids) {
    std::int32_t k = id;
    // An id that is not found adds nothing, so a miss on one side only shows up as a checksum
    // difference.
    if (RecGetEqual(&pb, &r, sizeof r, &k, 2) == 0) sum += r.accountId;
  }
  t.checksum[1] = sum;
  t.equal = Seconds(t0, Clock::now());

  t0 = Clock::now();
  sum = 0;
  for (std::uint32_t a : accounts) {
    // The account fills the first four bytes and the rest stay zero, the lowest date and slip, so
    // the search lands on the account's first line. For an account without lines it lands on a
    // later account or fails, and the loop adds nothing.
    std::uint8_t k[12] = {};
    std::memcpy(k, &a, 4);
    for (int rc = RecGetGreaterOrEqual(&pb, &r, sizeof r, k, 1); rc == 0 && r.accountId == a;
         rc = RecGetNext(&pb, &r, sizeof r, k, 1))
      sum += r.lineId;
  }
  t.checksum[2] = sum;
  t.range = Seconds(t0, Clock::now());
  RecClose(&pb);
  return t;
}

// ---------------------------------------------------------------- SQLite

void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, err ? err : "?");
    std::exit(1);
  }
}

// The caller owns the statement and must finalize it before sqlite3_close, which refuses to close
// while statements remain.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, sqlite3_errmsg(db));
    std::exit(1);
  }
  return s;
}

// Reads a whole row, as RECKEEP copies a whole record.
void ReadRow(sqlite3_stmt* s, PartyLine* r) {
  // Column numbers follow the CREATE TABLE order in RunSqlite, since the queries use SELECT *.
  // Changing the table means changing these too.
  r->lineId = sqlite3_column_int(s, 0);
  r->slipId = std::uint32_t(sqlite3_column_int64(s, 1));
  // Reverses DateKey: 19940417 % 100 = 17, 19940417 / 100 % 100 = 4, 19940417 / 10000 = 1994.
  std::int64_t d = sqlite3_column_int64(s, 2);
  r->date = date4{std::uint8_t(d % 100), std::uint8_t(d / 100 % 100), std::int16_t(d / 10000)};
  r->accountId = std::uint32_t(sqlite3_column_int64(s, 3));
  const unsigned char* text = sqlite3_column_text(s, 4);
  std::snprintf(r->description, sizeof r->description, "%s", text ? reinterpret_cast<const char*>(text) : "");
  r->side = std::int16_t(sqlite3_column_int(s, 5));
  // Copying ten bytes relies on the insert having bound exactly ten.
  if (const void* b = sqlite3_column_blob(s, 6)) std::memcpy(r->amount.bytes, b, 10);
  r->slipType = std::int16_t(sqlite3_column_int(s, 7));
}

Times RunSqlite(const std::string& dir, const std::vector<PartyLine>& lines, const std::vector<std::int32_t>& ids,
                const std::vector<std::uint32_t>& accounts) {
  Times t{};
  std::string path = dir + "/charb.sqlite";
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Die("sqlite3_open", 0);
  // A negative cache_size counts KiB; a positive one would count pages.
  Exec(db, "PRAGMA cache_size = -2000000");  // 2 GB: the whole database stays in memory
  auto t0 = Clock::now();
  Exec(db,
       "CREATE TABLE charl(lineId INTEGER PRIMARY KEY, slipId INTEGER, date INTEGER, accountId INTEGER, "
       "description TEXT, side INTEGER, amount BLOB, slipType INTEGER)");
  // Both indexes exist before the first insert, so the load time includes keeping them up to date
  // row by row.
  Exec(db, "CREATE INDEX charl_k0 ON charl(slipId)");
  Exec(db, "CREATE INDEX charl_k1 ON charl(accountId, date, slipId)");
  // Without this, each insert would commit as a transaction of its own.
  Exec(db, "BEGIN");
  sqlite3_stmt* ins = Prepare(db, "INSERT INTO charl VALUES(?,?,?,?,?,?,?,?)");
  int lineId = 0;
  for (const PartyLine& l : lines) {
    // The records carry lineId 0, so the number is counted here from 1, matching RECKEEP's
    // counter. Otherwise the checksums could not agree.
    sqlite3_bind_int(ins, 1, ++lineId);
    sqlite3_bind_int64(ins, 2, l.slipId);
    sqlite3_bind_int64(ins, 3, DateKey(l.date));
    sqlite3_bind_int64(ins, 4, l.accountId);
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying; `lines` outlives every step.
    sqlite3_bind_text(ins, 5, l.description, -1, SQLITE_STATIC);
    sqlite3_bind_int(ins, 6, l.side);
    sqlite3_bind_blob(ins, 7, l.amount.bytes, 10, SQLITE_STATIC);
    sqlite3_bind_int(ins, 8, l.slipType);
    if (sqlite3_step(ins) != SQLITE_DONE) Die("sqlite insert", 0);
    // A stepped statement must be reset before it can take new bindings.
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  Exec(db, "COMMIT");
  t.load = Seconds(t0, Clock::now());

  PartyLine r;
  // The ORDER BY columns are those of charl_k1, so the index can supply the order without a sort.
  sqlite3_stmt* walkStmt = Prepare(db, "SELECT * FROM charl ORDER BY accountId, date, slipId");
  auto walk = [&] {
    long long sum = 0;
    while (sqlite3_step(walkStmt) == SQLITE_ROW) {
      ReadRow(walkStmt, &r);
      sum += r.lineId;
    }
    // Rewinds the statement so the timed pass starts again from the first row.
    sqlite3_reset(walkStmt);
    return sum;
  };
  walk();  // warm
  t0 = Clock::now();
  t.checksum[0] = walk();
  t.walk = Seconds(t0, Clock::now());
  sqlite3_finalize(walkStmt);

  sqlite3_stmt* eq = Prepare(db, "SELECT * FROM charl WHERE lineId = ?");
  t0 = Clock::now();
  long long sum = 0;
  for (std::int32_t id : ids) {
    sqlite3_bind_int(eq, 1, id);
    if (sqlite3_step(eq) == SQLITE_ROW) {
      ReadRow(eq, &r);
      sum += r.accountId;
    }
    sqlite3_reset(eq);
  }
  t.checksum[1] = sum;
  t.equal = Seconds(t0, Clock::now());
  sqlite3_finalize(eq);

  // With accountId fixed, charl_k1 already holds the rows by date and slipId.
  sqlite3_stmt* range = Prepare(db, "SELECT * FROM charl WHERE accountId = ? ORDER BY date, slipId");
  t0 = Clock::now();
  sum = 0;
  for (std::uint32_t a : accounts) {
    sqlite3_bind_int64(range, 1, a);
    while (sqlite3_step(range) == SQLITE_ROW) {
      ReadRow(range, &r);
      sum += r.lineId;
    }
    sqlite3_reset(range);
  }
  t.checksum[2] = sum;
  t.range = Seconds(t0, Clock::now());
  sqlite3_finalize(range);
  sqlite3_close(db);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_records = std::atoi(argv[1]);
  // Also catches text that is not a number, for which atoi gives 0.
  if (g_records < 1000) g_records = 1000;
  // The process id keeps simultaneous default runs in separate directories.
  std::string dir = argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / ("reckeep_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  std::vector<PartyLine> lines = MakeLines();
  std::mt19937 rng(7);
  std::vector<std::int32_t> ids(100000);
  // Ids run from 1 to g_records, the range both loads number, so each lookup has a line to find.
  // Ids may repeat.
  for (auto& id : ids) id = std::int32_t(rng() % g_records + 1);
  std::vector<std::uint32_t> accounts(10000);
  for (auto& a : accounts) a = std::uint32_t(rng() % kAccounts + 1);

  Times ours = RunReckeep(dir, lines, ids, accounts);
  Times theirs = RunSqlite(dir, lines, ids, accounts);
  // A mismatch is reported on stderr, and the table is still printed.
  for (int i = 0; i < 3; ++i)
    if (ours.checksum[i] != theirs.checksum[i]) std::fprintf(stderr, "reckeep_bench: results differ in test %d\n", i);
  std::printf("%d PartyLine records            RECKEEP     SQLite   ours/SQLite\n", g_records);
  // A ratio below 1 means RECKEEP was faster: 0.5 s against 1.0 s prints 0.50.
  auto row = [](const char* what, double a, double b) { std::printf("%-32s %8.3f s %8.3f s %8.2f\n", what, a, b, a / b); };
  row("bulk load", ours.load, theirs.load);
  row("(a) ordered walk of key 1", ours.walk, theirs.walk);
  row("(b) 100000 GetEqual on key 2", ours.equal, theirs.equal);
  row("(c) 10000 account range scans", ours.range, theirs.range);
  // Only the default temporary directory is deleted; one named on the command line keeps both data
  // files.
  if (argc <= 2) std::filesystem::remove_all(dir);
  return 0;
}
