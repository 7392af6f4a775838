// recdata: create, load, dump, check and images, through its command lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "commit.h"
#include "datafiles/catalogue.h"
#include "recdata.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// What one command line leaves behind: its exit status and the whole text of both output streams,
// held in strings so that a test can search them.
struct Result {
  int status;
  std::string out, err;
};

// Runs the tool inside the test process, with the program name put in front as args[0]. Because
// nothing is forked, a hook set in this process, such as CompanyWrite::place, takes effect in the
// run. The list is taken by value, so a caller can go on using its own copy.
Result Cmd(std::vector<std::string> args) {
  args.insert(args.begin(), "recdata");
  std::ostringstream out, err;
  int status = recdata::Main(args, out, err);
  return Result{status, out.str(), err.str()};
}

std::string Fixture(const char* name) { return std::string(RECDATA_FIXTURES) + "/" + name; }

using testfiles::ReadFile;

class Recdata : public ::testing::Test {
 protected:
  Recdata() {
    // The process id keeps test programs that run at once apart, and the counter does the same for
    // the tests within one program, since gtest builds a new fixture for each test.
    static int n = 0;
    root_ = fs::temp_directory_path() / ("recdata_test_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    // A run that ended early may have left a directory under the same process id; its files would
    // make create fail and spoil the entry counts.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~Recdata() override { fs::remove_all(root_); }

  // The fixture makes root_ but not the company directory in it, so create and load start from a
  // missing directory, and the help test can tell that nothing was made.
  std::string Dir(const std::string& name = "co") const { return (root_ / name).string(); }
  // An empty dir gives a path directly in root_, outside the company; the error files of forked
  // runs go there.
  std::string Path(const std::string& file, const std::string& dir = "co") const { return (root_ / dir / file).string(); }
  // The text goes beside the company directory, so input files do not show up in Snapshot. Two
  // calls with the same name write the same file, so loads that run together need a name each.
  std::string WriteJson(const std::string& text, const std::string& name = "in.json") const {
    std::string p = (root_ / name).string();
    std::ofstream(p) << text;
    return p;
  }
  // Every entry of a directory: a file with its bytes, its inode and its
  // modification time (so a file put back is the same file), anything else
  // as what it is.
  std::map<std::string, std::string> Snapshot(const std::string& dir = "co") const {
    std::map<std::string, std::string> files;
    // A directory that does not exist gives an empty map, the same as an empty directory.
    if (fs::exists(root_ / dir))
      for (const auto& e : fs::directory_iterator(root_ / dir)) {
        // lstat describes a symbolic link itself and not what it points to, so a link put in a
        // file's place is seen as a link.
        struct stat st{};
        ::lstat(e.path().c_str(), &st);
        std::string& f = files[e.path().filename().string()];
        // The bytes are read only for a regular file; reading a FIFO, for one, could wait for
        // ever.
        f = S_ISREG(st.st_mode) ? ReadFile(e.path().string()) : "(not a regular file)";
        // With inode and nanoseconds in the text, a file rewritten with the very same bytes still
        // compares as different. Equal snapshots therefore mean untouched or put back, not merely
        // equal in content.
        f += " @" + std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
             std::to_string(st.st_mtim.tv_nsec);
      }
    return files;
  }
  // Reads the records of a file in company 01 in the order of one key, one JSON object per output
  // line. The status is checked with EXPECT because gtest's ASSERT macros need a function that
  // returns void; a line that is not JSON throws from parse and fails the test.
  std::vector<json> Dump(const std::string& prefix, int key = 0, const std::string& dir = "co") {
    Result r = Cmd({"dump", Dir(dir), "01", prefix, "--key", std::to_string(key)});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  fs::path root_;
};

}  // namespace

TEST_F(Recdata, CreateWritesTheBlankFilesAndNeverWritesOverOne) {
  Result r = Cmd({"create", Dir(), "01"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto files = Snapshot();
  ASSERT_EQ(files.size(), 18u);
  // File sizes are whole pages of 1024 bytes: 6 pages here, then 2 for USER and 10 for CSHA.
  EXPECT_EQ(ReadFile(Path("SKRT01.DAT")).size(), 6144u);
  EXPECT_EQ(ReadFile(Path("USER01.DAT")).size(), 2048u);
  EXPECT_EQ(ReadFile(Path("CSHA01.DAT")).size(), 10240u);
  // A second run and a run over a company with one file both write nothing.
  r = Cmd({"create", Dir(), "01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("SKRT01.DAT exists"), std::string::npos) << r.err;
  // Equal snapshots show that the refused run did not rewrite even identical bytes.
  EXPECT_EQ(Snapshot(), files);
  fs::create_directories(root_ / "other");
  std::ofstream(Path("CFIS02.DAT", "other")) << "mine";
  r = Cmd({"create", Dir("other"), "02"});
  EXPECT_EQ(r.status, 1);
  // One existing file out of the whole set is enough to stop create before it writes any other, so
  // the directory still has its single entry.
  EXPECT_EQ(Snapshot("other").size(), 1u);
  EXPECT_EQ(ReadFile(Path("CFIS02.DAT", "other")), "mine");
  // The images are the same bytes as the created files.
  r = Cmd({"images", Dir("img")});
  ASSERT_EQ(r.status, 0) << r.err;
  // An image has no company suffix in its name, and the comparison shows that a blank file's
  // content does not depend on the suffix either.
  for (const auto& f : datafiles::Catalogue())
    EXPECT_EQ(ReadFile(Path(std::string(f.prefix) + ".img", "img")), ReadFile(Path(std::string(f.prefix) + "01.DAT")))
        << f.prefix;
  EXPECT_EQ(Cmd({"check", Dir(), "01"}).status, 0);
}

TEST_F(Recdata, LoadThenDumpRoundTrips) {
  Result r = Cmd({"load", Dir(), "01", Fixture("small.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Cmd({"check", Dir(), "01"}).status, 0);
  json fixture = json::parse(ReadFile(Fixture("small.json")));
  // Each fixture value comes back; unnamed fields use "@offset".
  auto ckrt = Dump("CKRT");
  ASSERT_EQ(ckrt.size(), 3u);
  EXPECT_EQ(ckrt[0]["id"], 1);
  EXPECT_EQ(ckrt[0]["name"], "Çınar Ticaret");
  EXPECT_EQ(ckrt[0]["creditLimit"], "25000.5");
  EXPECT_EQ(ckrt[1]["address"], "Atatürk Cd. 5\r\nKadıköy");
  EXPECT_EQ(ckrt[1]["creditLimit"], "0");
  EXPECT_EQ(ckrt[2]["id"], 10);
  auto cfis = Dump("CFIS");
  EXPECT_EQ(cfis[1]["@214"], "6/1/1994");
  EXPECT_EQ(cfis[2]["date"], "0/0/0");
  auto csha = Dump("CSHA");
  EXPECT_EQ(csha[1]["statusHistory"], json({1, 0, 7, 0, 0, 0}));
  EXPECT_EQ(Dump("CHAR")[1]["amount"], "-12.75");
  // 256 records come with a blank HPLN and the fixture adds 2. The last id, 263, is above that
  // count, so an id is not a record's position.
  EXPECT_EQ(Dump("HPLN").size(), 258u);
  EXPECT_EQ(Dump("HPLN").back()["id"], 263);
  // Reload every dump but the chart's (its blank records come with every
  // new HPLN) into a new company: the dumps agree.
  json again = json::object();
  // A dump's lines are valid load input as they stand, ids included. A file without records gives
  // an empty array, which load also accepts.
  for (const auto& f : datafiles::Catalogue())
    if (std::string(f.prefix) != "HPLN") again[f.prefix] = Dump(f.prefix);
  r = Cmd({"load", Dir("b"), "01", WriteJson(again.dump())});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& f : datafiles::Catalogue()) {
    if (std::string(f.prefix) == "HPLN") continue;
    // Comparing by each key checks the indexes as well as the records: an entry missing from one
    // index would shorten that dump alone.
    for (int k = 0; k < f.keyCount; ++k) EXPECT_EQ(Dump(f.prefix, k, "b"), Dump(f.prefix, k)) << f.prefix << " key " << k;
    // Byte equality goes further than equal dumps: pages, counters and index layout must also come
    // out the same when the same records are loaded in the same order.
    EXPECT_EQ(ReadFile(Path(std::string(f.prefix) + "01.DAT", "b")), ReadFile(Path(std::string(f.prefix) + "01.DAT")))
        << f.prefix;
  }
}

TEST_F(Recdata, DumpFollowsTheKeyAndItsNullRule) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  // Takes one text field from each line. The field must be present in every record and hold a
  // string: the const operator[] does not allow a missing name, and the conversion throws on
  // another type.
  auto codes = [](const std::vector<json>& lines, const char* field) {
    std::vector<std::string> v;
    for (const json& l : lines) v.push_back(l[field]);
    return v;
  };
  EXPECT_EQ(codes(Dump("SKRT", 1), "code"), (std::vector<std::string>{"A1", "a2"}));
  EXPECT_EQ(codes(Dump("CKRT", 2), "name"), (std::vector<std::string>{"Çınar Ticaret", "Işık Gıda", "Şahin Nakliyat"}));
  EXPECT_EQ(codes(Dump("USER", 0), "@0"), (std::vector<std::string>{"Ayşe", "ayşe"}));  // case-sensitive
  // A record whose key value counts as null has no entry in that index, so a dump by such a key
  // can list fewer records than a dump by key 0.
  EXPECT_EQ(Dump("CFIS", 4).size(), 1u);  // bankId 0 is left out
  EXPECT_EQ(Dump("CSHA", 2).size(), 0u);  // no instrument was given out
  EXPECT_EQ(Dump("SHAR", 2).size(), 1u);  // one line is invoiced
  EXPECT_EQ(Dump("SFIS", 5).size(), 1u);  // the slip of warehouse 0 is left out
  EXPECT_EQ(Dump("CSHA", 6).size(), 1u);  // the cheque without a drawee bank is left out
  EXPECT_EQ(Dump("CKOL").size(), 0u);
  // The option is well formed but CKRT has no key 3, so this is a failure with status 1. A key
  // that is not a number is a usage error with status 2.
  Result r = Cmd({"dump", Dir(), "01", "CKRT", "--key", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Cmd({"dump", Dir(), "01", "XXXX"}).status, 1);
  EXPECT_EQ(Cmd({"dump", Dir(), "09", "CKRT"}).status, 1);  // no such company
}

TEST_F(Recdata, ABadRecordNamesItsPlaceAndChangesNothing) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  auto before = Snapshot();
  struct Row {
    const char* json;
    // A part of the expected error text, not all of it. Rows 15, 18 and 25 clash with records that
    // the fixture has already stored; rows 16 and 17 clash within the load itself.
    const char* message;
  } rows[] = {
      /* 0 */ {R"({"CKRT": [{"code": "X1"}, {"kod": "X2"}]})", "CKRT record 1, field \"kod\": no such field"},
      /* 1 */ {R"({"CKRT": [{"code": "0123456789ABCDEF"}]})", "CKRT record 0, field \"code\": text longer than 15 bytes"},
      /* 2 */ {R"({"CKRT": [{"name": "日本"}]})", "field \"name\": character U+65E5 has no Windows-1254 form"},
      /* 3 */ {R"({"CHAR": [{"date": "31/2/1994"}]})", "CHAR record 0, field \"date\": a date"},
      /* 4 */ {R"({"CHAR": [{"date": "1/13/1994"}]})", "field \"date\""},
      /* 5 */ {R"({"CHAR": [{"amount": "12,3.4"}]})", "field \"amount\": a decimal text"},
      /* 6 */ {R"({"CHAR": [{"amount": 5}]})", "field \"amount\": a decimal text"},
      /* 7 */ {R"({"CHAR": [{"side": 40000}]})", "field \"side\": out of range"},
      /* 8 */ {R"({"CHAR": [{"accountId": -1}]})", "field \"accountId\": out of range"},
      /* 9 */ {R"({"CHAR": [{"side": 1.5}]})", "field \"side\": an integer"},
      /* 10 */ {R"({"SHAR": [{"discount": ["1", "2", "3", "4"]}]})", "field \"discount\": an array of at most 3"},
      /* 11 */ {R"({"SHAR": [{"discountIsPercent": [1, "x"]}]})", "field \"discountIsPercent\": element 1"},
      /* 12 */ {R"({"SKRT": [{"code": "B1"}, 7]})", "SKRT record 1: a record is a JSON object"},
      /* 13 */ {R"({"CKOL": [{"@0": 1}]})", "CKOL record 0: the file holds no records"},
      /* 14 */ {R"({"CARI": []})", "\"CARI\" is not a data file prefix"},
      /* 15 */ {R"({"CKRT": [{"code": "çinar"}, {"code": "120.001"}]})", "CKRT record 1: key 1 (code) repeats"},
      /* 16 */ {R"({"CKRT": [{"code": "X9"}, {"code": "x9"}]})", "CKRT record 1: key 1 (code) repeats"},
      /* 17 */ {R"({"CKRT": [{"code": "ıi"}, {"code": "Iİ"}]})", "CKRT record 1: key 1 (code) repeats"},
      /* 18 */ {R"({"CKRT": [{"id": 10, "code": "new"}]})", "CKRT record 0: key 0 (id) repeats"},
      /* 19 */ {R"({"SKRT": [{"code": "Z9"}], "CFIS": [{"slipType": 0, "slipNo": 1}]})", "CFIS record 0: key 1 (slipType, slipNo)"},
      /* 20 */ {R"({"cards": {"PARTYCARD": {"x": {}}}})", "cards.PARTYCARD: \"x\" is not an id"},
      /* 21 */ {R"({"cards": {"TREASCARD": {}}})", "is not PARTYCARD, ITEMCARD or ACCTCHART"},
      /* 22 */ {R"({"cards": {"ITEMCARD": {"1": {"0": "5"}}}})", "cards.ITEMCARD.1.0: an object"},
      /* 23 */ {R"([1, 2])", "is not a JSON object"},
      /* 24 */ {R"({"CKRT": [{"code": "ok"})", "is not a JSON object"},
      /* 25 */ {R"({"USER": [{"@0": "Ayşe"}]})", "USER record 0: key 0 (@0) repeats"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].json);
    Result r = Cmd({"load", Dir(), "01", WriteJson(rows[i].json)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(rows[i].message), std::string::npos) << r.err;
    // The one snapshot from before the loop serves every row, so a change made by an earlier row
    // would show up here too. Inodes and times are in it, which rules out a rewrite with equal
    // content.
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(Recdata, IdsComeFromTheCounterUnlessGiven) {
  // The counter moves past an id that is given: A gets 1, B brings 7, and C then gets 8, not 2.
  Result r = Cmd({"load", Dir(), "01", WriteJson(R"({"SAMB": [{"name": "A"}, {"id": 7, "name": "B"}, {"name": "C"}]})")});
  ASSERT_EQ(r.status, 0) << r.err;
  auto samb = Dump("SAMB");
  ASSERT_EQ(samb.size(), 3u);
  EXPECT_EQ(samb[0]["id"], 1);
  EXPECT_EQ(samb[1]["id"], 7);
  EXPECT_EQ(samb[2]["id"], 8);
  // A second load continues the counter.
  ASSERT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"SAMB": [{"name": "D"}]})")}).status, 0);
  EXPECT_EQ(Dump("SAMB").back()["id"], 9);
  // The load named only SAMB, yet HPLN is there with the records that a blank chart holds.
  EXPECT_EQ(Dump("HPLN").size(), 256u);  // missing files were created blank
}

TEST_F(Recdata, CardsMergeIntoTheTotalsFile) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  std::string path = Path("CARDS01.JSON");
  json first = json::parse(ReadFile(path));
  EXPECT_EQ(first["PARTYCARD"]["1"]["12"], "12.75");
  EXPECT_EQ(first["ITEMCARD"]["1"]["0"]["1"], "-2");
  Result r = Cmd({"load", Dir(), "01",
                  WriteJson(R"({"cards": {"PARTYCARD": {"1": {"12": "20.50"}, "007": {"11": "1"}},
                                          "ACCTCHART": {"5": {"1": "3"}}}})")});
  ASSERT_EQ(r.status, 0) << r.err;
  json merged = json::parse(ReadFile(path));
  // The merge works on single entries: the load gave only entry 12 for card 1, so entry 11 keeps
  // the fixture's 1500.
  EXPECT_EQ(merged["PARTYCARD"]["1"]["11"], "1500");   // kept
  // Amounts are stored in one form, without trailing zeros: "20.50" becomes "20.5". Card ids are
  // treated alike, so "007" is merged as "7" and cannot stand beside it as a second card.
  EXPECT_EQ(merged["PARTYCARD"]["1"]["12"], "20.5");   // replaced
  EXPECT_EQ(merged["PARTYCARD"]["7"]["11"], "1");      // keys in one form
  EXPECT_EQ(merged["ACCTCHART"]["1"]["0"], "100");
  EXPECT_EQ(merged["ACCTCHART"]["5"]["1"], "3");
  EXPECT_EQ(merged["ITEMCARD"], first["ITEMCARD"]);
  // A damaged totals file is reported by check and not replaced by a load.
  std::ofstream(path) << "{oops";
  EXPECT_EQ(Cmd({"check", Dir(), "01"}).status, 1);
  // Even an empty cards object makes load read the existing totals, so the damage is noticed
  // although there is nothing to merge.
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"cards": {}})")}).status, 1);
  EXPECT_EQ(ReadFile(path), "{oops");
}

TEST_F(Recdata, CheckReportsDamageAndMissingFiles) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  Result r = Cmd({"check", Dir(), "01"});
  EXPECT_EQ(r.status, 0) << r.out;
  // Damage the first index entry of CKRT key 1 (page 3: control, collating, key 0 root, key 1 root).
  std::string ckrt = ReadFile(Path("CKRT01.DAT"));
  // Index entries start 16 bytes into a page, so this is byte 3088 of the file, the first byte of
  // the first key. The record itself stays as it was, and the index no longer agrees with it.
  ckrt[3 * 1024 + 16] = 'Z';
  std::ofstream(Path("CKRT01.DAT"), std::ios::binary | std::ios::trunc) << ckrt;
  // A second fault in another file shows that check goes on after its first finding and reports
  // both in one run.
  fs::remove(Path("BHAR01.DAT"));
  r = Cmd({"check", Dir(), "01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("CKRT: key 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("BHAR: missing"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("SKRT:"), std::string::npos) << r.out;
}

// dump and check end on damage that once sent the walks round for ever or
// past their buffers: both exit 1 and name the file; dump prints no more
// records than the file holds.
TEST_F(Recdata, DumpAndCheckEndOnDamagedFiles) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  const std::string sound = ReadFile(Path("CKRT01.DAT"));
  const std::size_t records = Dump("CKRT").size();
  // Reversing the entries must change their order for the first row to mean anything, so the
  // fixture has to hold several records.
  ASSERT_GT(records, 2u);
  // Stores a 16-bit number low byte first: 100 becomes 0x64, 0x00. The string must already reach
  // past at + 1.
  auto put16 = [](std::string& b, std::size_t at, unsigned v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
  };
  // CKRT key 1 (a code of 16 bytes) has its root leaf at page 3.
  constexpr std::size_t kLeaf = 3 * 1024, kEntry = 16 + 4;
  struct Row {
    const char* what;
    // Changes the file's bytes in place. One row swaps in a whole other file, so the length may
    // change as well.
    std::function<void(std::string&)> damage;
    const char* says;
  } rows[] = {
      {"key 1's entries reversed, its links pointing at its own page",
       [&](std::string& b) {
         // One byte is enough for the count: after the 16-byte header a page has room for 50
         // entries of 20 bytes. The cast keeps a value above 127 from turning negative.
         unsigned count = std::uint8_t(b[kLeaf + 4]);
         std::vector<std::string> entries;
         // All entries are copied out before any is written back; otherwise the second half would
         // be filled from slots already overwritten.
         for (unsigned i = 0; i < count; ++i) entries.push_back(b.substr(kLeaf + 16 + i * kEntry, kEntry));
         for (unsigned i = 0; i < count; ++i) b.replace(kLeaf + 16 + i * kEntry, kEntry, entries[count - 1 - i]);
         // The page is number 3, and both of its links now say 3, so a walk that simply followed
         // them would come back to the same page without end.
         for (std::size_t link : {kLeaf + 8, kLeaf + 12}) put16(b, link, 3);
       },
       "corrupt"},
      {"key 1 made 100 bytes long", [&](std::string& b) { put16(b, 96 + 64 + 12, 100), put16(b, 96 + 64 + 16 + 2, 100); },
       "differ from the catalogue"},
      {"a sound USER file in its place", [&](std::string& b) { b = ReadFile(Path("USER01.DAT")); },
       "differ from the catalogue"},
      {"key 1's root page zeroed", [&](std::string& b) { b.replace(kLeaf, 1024, std::string(1024, '\0')); }, "corrupt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row damages a fresh copy of the sound bytes, so the faults do not add up.
    std::string bytes = sound;
    row.damage(bytes);
    std::ofstream(Path("CKRT01.DAT"), std::ios::binary | std::ios::trunc) << bytes;
    Result d = Cmd({"dump", Dir(), "01", "CKRT", "--key", "1"});
    EXPECT_EQ(d.status, 1);
    EXPECT_NE(d.err.find("CKRT01.DAT: "), std::string::npos) << d.err;
    EXPECT_NE(d.err.find(row.says), std::string::npos) << d.err;
    // Each record is one line, so counting newlines bounds the output. A damaged index may give
    // fewer records than the file holds, but must not repeat any without limit.
    EXPECT_LE(std::size_t(std::count(d.out.begin(), d.out.end(), '\n')), records);
    Result c = Cmd({"check", Dir(), "01"});
    EXPECT_EQ(c.status, 1);
    // check reports its findings on standard output, while dump puts its error on standard error,
    // apart from the records.
    EXPECT_NE(c.out.find("CKRT: "), std::string::npos) << c.out;
  }
}

TEST_F(Recdata, OwnedCompanies) {
  ASSERT_EQ(Cmd({"create", Dir(), "01", "--owner", "Şirket"}).status, 0);
  std::string skrt = ReadFile(Path("SKRT01.DAT"));
  // "\xDE" is Ş in Windows-1254. The owner's name must not be readable in the file in that form.
  // The escape ends at the i, which is not a hexadecimal digit.
  EXPECT_EQ(skrt.find("\xDEirket"), std::string::npos);
  // Without the owner's name, dump, check and load all fail on an owned company; the same load
  // then succeeds once the name is given.
  EXPECT_EQ(Cmd({"dump", Dir(), "01", "SKRT"}).status, 1);
  EXPECT_EQ(Cmd({"check", Dir(), "01"}).status, 1);
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"SKRT": [{"code": "A"}]})")}).status, 1);
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"SKRT": [{"code": "A"}]})"), "--owner", "Şirket"}).status, 0);
  EXPECT_EQ(Cmd({"dump", Dir(), "01", "SKRT", "--owner", "Şirket"}).out.find("\"code\":\"A\"") != std::string::npos,
            true);
  EXPECT_EQ(Cmd({"check", Dir(), "01", "--owner", "Şirket"}).status, 0);
}

TEST_F(Recdata, UsageErrors) {
  // Status 2 is for a command line that cannot be understood: no command, an unknown one, a
  // missing argument, a key that is not a number, or an option the command does not take, such as
  // --owner for images.
  const std::vector<std::vector<std::string>> rows = {
      {},
      {"frobnicate"},
      {"create", Dir()},
      {"load", Dir(), "01"},
      {"dump", Dir(), "01", "CKRT", "--key", "x"},
      {"dump", Dir(), "01", "CKRT", "--colour"},
      {"images"},
      {"images", Dir(), "--owner", "x"},
  };
  for (const auto& args : rows) {
    Result r = Cmd(args);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
  }
  // This command line is well formed and the input file is what is missing, so the status is 1 and
  // not 2.
  EXPECT_EQ(Cmd({"load", Dir(), "01", (root_ / "none.json").string()}).status, 1);
}

// --help alone or where an option may stand: the usage on standard output,
// exit 0, and nothing done.
TEST_F(Recdata, HelpPrintsTheUsage) {
  const std::vector<std::vector<std::string>> rows = {
      {"--help"}, {"create", Dir(), "01", "--help"}, {"dump", "--help"}, {"images", Dir(), "--help"}};
  for (const auto& args : rows) {
    Result r = Cmd(args);
    EXPECT_EQ(r.status, 0) << testing::PrintToString(args);
    // rfind with position 0 can match only at the start, so the usage must be the first thing
    // printed.
    EXPECT_EQ(r.out.rfind("usage: recdata create", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("recdata demo DIR SUFFIX"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
  // One of the rows is a complete create command with --help added, so a directory here would mean
  // that the command had run.
  EXPECT_FALSE(fs::exists(Dir()));
}

// ---------------------------------------------------------------- hostile files and unlucky users

namespace {

// The names of a directory's entries that a write leaves behind.
std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".recdata-") != std::string::npos) out.push_back(e.path().filename());
  return out;
}

// A JSON of `n` current accounts whose codes start with `stem`.
std::string Accounts(const std::string& stem, int n) {
  // Starting from an explicit array makes n = 0 give [] and not null. The codes differ by their
  // number, so they do not repeat a key, and "A19999" is well within the 15 bytes of a code.
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back({{"code", stem + std::to_string(i)}, {"name", "Hesap " + std::to_string(i)}});
  return json{{"CKRT", a}}.dump();
}

// Runs `body` in a forked child, which writes its stderr text to errFile.
pid_t Start(const std::function<Result()>& body, const std::string& errFile) {
  // The child gets a copy of the stdio buffers; emptying them first keeps pending text from being
  // printed by both processes.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    Result r = body();
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // _exit, which would not flush it. The text in r.out is not passed on to the parent.
    std::ofstream(errFile) << r.err;
    // The child must not return into the test: the fixture's destructor would then remove root_
    // while the parent still uses it. _exit also skips the exit handlers inherited from the
    // parent.
    _exit(r.status);
  }
  return pid;
}

struct ChildResult {
  int status = -1;  // the exit status; -1 when a signal ended it
  int signal = 0;
  std::string err;
};

// Waits for the child before reading errFile, so the text is complete. A child ended by a signal
// keeps status -1 and has its signal number set.
ChildResult Finish(pid_t pid, const std::string& errFile) {
  int status = 0;
  waitpid(pid, &status, 0);
  ChildResult c;
  if (WIFEXITED(status)) c.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) c.signal = WTERMSIG(status);
  c.err = ReadFile(errFile);
  return c;
}

// For a body that changes its process for good, such as by lowering a limit; the test process
// stays as it was.
ChildResult InChild(const std::function<Result()>& body, const std::string& errFile) {
  return Finish(Start(body, errFile), errFile);
}

// CompanyWrite::place is a plain function pointer and cannot carry state, so the replacement takes
// its orders from these globals. A test sets them anew before each run.
int placeCalls = 0;
// Counted from 1. With 0 no call fails, since the counter is raised before it is compared.
int failAtCall = 0;
std::string appearAt;  // a target that another program fills just before it is placed

// Kept so that FailingPlace can do the real work and the test can put the hook back afterwards.
auto* const usualPlace = recdata::CompanyWrite::place;

// Stands in for CompanyWrite::place: fails the chosen call with EIO, which appears in messages as
// "Input/output error", or fills the target just before the real call, so that the real call meets
// a file that was not there when the load began.
int FailingPlace(const char* temp, const char* target, bool replaces) {
  if (++placeCalls == failAtCall) {
    errno = EIO;
    return -1;
  }
  if (!appearAt.empty() && appearAt == target) std::ofstream(target) << "theirs";
  return usualPlace(temp, target, replaces);
}

// Sets the immutable flag of a file for the scope (when the file system
// and the user allow it).
class Immutable {
 public:
  explicit Immutable(const std::string& path) : fd_(open(path.c_str(), O_RDONLY)) {
    int flags = 0;
    // Reads the present flags first and adds one bit, so the file's other flags survive. set_
    // becomes true only when every step succeeded.
    set_ = fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags |= FS_IMMUTABLE_FL, ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0);
  }
  ~Immutable() {
    // The flag has to come off again, or the file could not be replaced by a later load or removed
    // with root_. The flags are read afresh and just the one bit is cleared.
    int flags = 0;
    if (set_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) close(fd_);
  }
  // False where the file system or the user's rights do not allow the flag; a caller must ask
  // before relying on it.
  bool set() const { return set_; }

 private:
  int fd_;
  bool set_ = false;
};

}  // namespace

TEST_F(Recdata, OnlyRegularFilesAreReadOrReplaced) {
  testfiles::Deadline deadline(60);
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  const std::string accounts = WriteJson(R"({"CKRT": [{"code": "NEW"}], "cards": {"PARTYCARD": {"1": {"11": "1"}}}})");
  for (testfiles::NotRegular k : testfiles::EveryNotRegular()) {
    SCOPED_TRACE(testfiles::Describe(k));
    struct Row {
      std::string place;    // what is put in the entry's place
      std::vector<std::string> args;
      // Empty for check, whose finding is looked for on standard output instead.
      std::string message;  // on stderr
    } rows[] = {
        {"CKRT01.DAT", {"load", Dir(), "01", accounts}, Path("CKRT01.DAT") + " is "},
        {"CARDS01.JSON", {"load", Dir(), "01", accounts}, Path("CARDS01.JSON") + " is "},
        {"CARDS01.JSON", {"check", Dir(), "01"}, ""},
        {"in.json", {"load", Dir(), "01", (root_ / "in.json").string()}, (root_ / "in.json").string() + " is "},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(r.place + " " + r.args[0]);
      std::string place = r.place == "in.json" ? (root_ / "in.json").string() : Path(r.place);
      // The original is renamed within its directory, so the same file returns after the row and
      // the next row starts from a sound company.
      fs::path aside = place + ".aside";
      fs::rename(place, aside);
      ASSERT_TRUE(testfiles::PutNotRegular(k, place));
      // Taken after the swap, so it holds both the file set aside and the thing in its place; the
      // command must leave both alone.
      auto before = Snapshot();
      Result res = Cmd(r.args);
      EXPECT_EQ(res.status, 1);
      if (!r.message.empty()) {
        EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
        EXPECT_NE(res.err.find(", not a regular file"), std::string::npos) << res.err;
      } else {
        EXPECT_NE(res.out.find("CARDS: " + place + " is not a valid totals file: is "), std::string::npos) << res.out;
      }
      EXPECT_EQ(Snapshot(), before);
      EXPECT_TRUE(testfiles::StillNotRegular(k, place));
      fs::remove(place);
      // For in.json this brings back the accounts file, which the later rows and kinds read again.
      fs::rename(aside, place);
    }
    // A new company is not written where anything lies.
    fs::remove_all(root_ / "new");
    fs::create_directories(root_ / "new");
    ASSERT_TRUE(testfiles::PutNotRegular(k, Path("SHAR01.DAT", "new")));
    Result res = Cmd({"create", Dir("new"), "01"});
    EXPECT_EQ(res.status, 1);
    EXPECT_NE(res.err.find("SHAR01.DAT exists; nothing was written"), std::string::npos) << res.err;
    // The obstacle is still the single entry, so create looked at its targets before writing the
    // first file.
    EXPECT_EQ(Snapshot("new").size(), 1u);
  }
}

TEST_F(Recdata, ANameTwiceInOneObjectIsAnError) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  auto before = Snapshot();
  // By default nlohmann/json keeps one value of a repeated name and drops the other in silence, so
  // half of such an input would be lost without an error.
  struct Row {
    const char* json;
    const char* twice;
  } rows[] = {
      {R"({"CKRT": [{"code": "A"}], "CKRT": [{"code": "B"}]})", "CKRT"},
      {R"({"CKRT": [{"code": "A", "name": "x", "code": "B"}]})", "code"},
      {R"({"cards": {"PARTYCARD": {"1": {"11": "1", "11": "2"}}}})", "11"},
      {R"({"cards": {"ITEMCARD": {}}, "cards": {"ACCTCHART": {}}})", "cards"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    Result res = Cmd({"load", Dir(), "01", WriteJson(r.json)});
    EXPECT_EQ(res.status, 1);
    EXPECT_NE(res.err.find(std::string("names \"") + r.twice + "\" twice in one object"), std::string::npos) << res.err;
    EXPECT_EQ(Snapshot(), before);
  }
  // The same name in two objects is no repetition.
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"SAMB": [{"name": "A"}, {"name": "B"}]})")}).status, 0);
  // A totals file that names a card twice is not merged into, and check says so.
  std::ofstream(Path("CARDS01.JSON")) << R"({"PARTYCARD": {"1": {"11": "1"}, "1": {"12": "2"}}})";
  // Taken again because the SAMB load and the new totals file have changed the company since the
  // first snapshot.
  before = Snapshot();
  Result res = Cmd({"load", Dir(), "01", WriteJson(R"({"cards": {}})")});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("CARDS01.JSON names \"1\" twice in one object; no file was changed"), std::string::npos)
      << res.err;
  EXPECT_EQ(Snapshot(), before);
  res = Cmd({"check", Dir(), "01"});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.out.find("names \"1\" twice"), std::string::npos) << res.out;
}

TEST_F(Recdata, ALoadThatCannotPutAFileInPlacePutsEveryOriginalBack) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  // SKOL is missing, so the load writes it anew; CKRT, HPLN and the totals
  // are replaced.
  fs::remove(Path("SKOL01.DAT"));
  const std::string changes =
      WriteJson(R"({"CKRT": [{"code": "NEW"}], "HPLN": [{"code": "999"}], "cards": {"PARTYCARD": {"1": {"11": "1"}}}})");
  // The steps in catalogue order: CKRT, SKOL (new), HPLN, the totals.
  struct Row {
    const char* name;
    // The calls are numbered in the order CKRT 1, SKOL 2, HPLN 3, totals 4. Failing call 2 leaves
    // one replaced file to undo; failing call 4 leaves two replaced files and the new SKOL.
    int failAt;              // the place call that fails; 0 none
    const char* appear;      // a file that appears in a new file's place just before it is put there
    const char* immutable;   // a file that cannot be linked or replaced
    std::string message;
  } rows[] = {
      {"the new file", 2, nullptr, nullptr, "cannot put " + Path("SKOL01.DAT") + " in place: Input/output error"},
      {"the last file", 4, nullptr, nullptr, "cannot put " + Path("CARDS01.JSON") + " in place: Input/output error"},
      {"a file appears", 0, "SKOL01.DAT", nullptr, Path("SKOL01.DAT") + " appeared while the company was written"},
      {"an immutable file", 0, nullptr, "HPLN01.DAT",
       "cannot keep the original of " + Path("HPLN01.DAT") + " while it is replaced: Operation not permitted"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The row in which a file appears leaves that file in SKOL's place; removing it makes SKOL
    // missing again for the next row. Removing a file that is not there is no error.
    fs::remove(Path("SKOL01.DAT"));
    auto before = Snapshot();
    // An optional lets one row freeze a file and lift the flag at a chosen moment, before the
    // snapshots are compared.
    std::optional<Immutable> frozen;
    if (r.immutable) {
      frozen.emplace(Path(r.immutable));
      if (!frozen->set()) {
        std::cout << "the file system or the user cannot make a file immutable; that row is left out\n";
        continue;
      }
    }
    placeCalls = 0;
    failAtCall = r.failAt;
    // The full path, since FailingPlace compares it with the target it is given.
    appearAt = r.appear ? Path(r.appear) : "";
    recdata::CompanyWrite::place = FailingPlace;
    Result res = Cmd({"load", Dir(), "01", changes});
    // Put back straight after the run and before any check, so that nothing later goes through the
    // failing version.
    recdata::CompanyWrite::place = usualPlace;
    frozen.reset();
    EXPECT_EQ(res.status, 1);
    // The whole of standard error is compared, so a failed undo that added a message of its own
    // would show.
    EXPECT_EQ(res.err, "recdata: " + r.message + "; no file was changed\n");
    auto after = Snapshot();
    if (r.appear) {
      EXPECT_EQ(ReadFile(Path(r.appear)), "theirs") << "never written over";
      // The foreign file is the one permitted difference; without it the directory must match the
      // earlier snapshot exactly.
      after.erase(r.appear);
    }
    EXPECT_EQ(after, before) << "every original back as it was, the same file, and no temporary file";
    EXPECT_TRUE(Temporaries(Dir()).empty());
  }
  // Nothing in the way: the same load goes through.
  fs::remove(Path("SKOL01.DAT"));
  ASSERT_EQ(Cmd({"load", Dir(), "01", changes}).status, 0);
  // The fixture's 3 accounts and NEW. Had a failed row left NEW behind, its code would repeat and
  // this load would fail.
  EXPECT_EQ(Dump("CKRT").size(), 4u);
  EXPECT_TRUE(Temporaries(Dir()).empty());
}

TEST_F(Recdata, OneWriterAtATime) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  // While another holds the company, every writer fails at once.
  {
    // A flock belongs to the open file description, so this lock blocks a writer even in the same
    // process, as that one opens the directory for itself.
    int held = open(Dir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    auto before = Snapshot();
    // The create is for company 02, while the directory holds 01: the lock covers the directory,
    // not one suffix.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"load", Dir(), "01", WriteJson(Accounts("X", 1))},
          std::vector<std::string>{"create", Dir(), "02"}}) {
      Result r = Cmd(args);
      EXPECT_EQ(r.status, 1) << args[0];
      EXPECT_EQ(r.err, "recdata: another program is writing the company in " + Dir() + "; nothing was written\n");
    }
    EXPECT_EQ(Snapshot(), before);
    close(held);
  }
  // Two loads at once: each either goes in whole or fails clearly.
  const int n = 20000;
  // Two file names, because both inputs must exist while the loads run side by side.
  std::string a = WriteJson(Accounts("A", n), "a.json"), b = WriteJson(Accounts("B", n), "b.json");
  pid_t first = Start([&] { return Cmd({"load", Dir(), "01", a}); }, Path("a.err", ""));
  pid_t second = Start([&] { return Cmd({"load", Dir(), "01", b}); }, Path("b.err", ""));
  // Both children are started before either is waited for, so the loads can overlap. Whether they
  // do is up to the scheduler, so both may succeed, one after the other, or one may be refused.
  ChildResult results[2] = {Finish(first, Path("a.err", "")), Finish(second, Path("b.err", ""))};
  std::map<char, std::size_t> loaded;
  // Counts accounts by the first letter of their code, which tells the two loads apart as long as
  // no fixture code begins with A or B. A letter that was not loaded reads as 0.
  for (const json& r : Dump("CKRT")) ++loaded[r["code"].get<std::string>()[0]];
  for (int i = 0; i < 2; ++i) {
    char stem = i == 0 ? 'A' : 'B';
    SCOPED_TRACE(stem);
    EXPECT_EQ(results[i].signal, 0);
    if (results[i].status == 0) {
      EXPECT_EQ(loaded[stem], std::size_t(n)) << "a load that succeeded is whole";
    } else {
      EXPECT_EQ(results[i].status, 1);
      EXPECT_NE(results[i].err.find("another program is writing the company"), std::string::npos) << results[i].err;
      EXPECT_EQ(loaded[stem], 0u);
    }
  }
  EXPECT_TRUE(results[0].status == 0 || results[1].status == 0);
  EXPECT_TRUE(Temporaries(Dir()).empty());
}

TEST_F(Recdata, AFileSizeLimitFailsTheWriteAndLeavesNothingBehind) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  auto before = Snapshot();
  // Files may grow to 200 KiB: the blank chart (136 KiB) fits, a thousand
  // accounts do not.
  std::string accounts = WriteJson(Accounts("L", 1000));
  // Wraps a body so that the limit is set first, in the process that runs it. The body is captured
  // by value because the returned lambda outlives the parameter.
  auto limited = [](std::function<Result()> body) {
    return [body] {
      // Soft and hard limit are both 204800 bytes. An unprivileged process cannot raise a hard
      // limit again, so this has to happen in a child.
      rlimit small{200 * 1024, 200 * 1024};
      setrlimit(RLIMIT_FSIZE, &small);
      return body();
    };
  };
  ChildResult r = InChild(limited([&] { return Cmd({"load", Dir(), "01", accounts}); }), Path("err", ""));
  // Writing past the limit raises SIGXFSZ, which ends a process by default. Signal 0 with status 1
  // means that the write came back as an ordinary error and was reported.
  EXPECT_EQ(r.signal, 0) << "not ended by SIGXFSZ";
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("CKRT"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; no file was changed"), std::string::npos) << r.err;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Temporaries(Dir()).empty());

  // The same load into a directory that does not exist yet: there are no originals to keep, so any
  // files already written have to go.
  r = InChild(limited([&] { return Cmd({"load", Dir("big"), "01", accounts}); }), Path("err", ""));
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Snapshot("big").empty()) << "a new company is not left in part";
}
