// recdata: create, load, dump, check and images, through its command lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "datafiles/catalogue.h"
#include "recdata.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct Result {
  int status;
  std::string out, err;
};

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
    static int n = 0;
    root_ = fs::temp_directory_path() / ("recdata_test_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~Recdata() override { fs::remove_all(root_); }

  std::string Dir(const std::string& name = "co") const { return (root_ / name).string(); }
  std::string Path(const std::string& file, const std::string& dir = "co") const { return (root_ / dir / file).string(); }
  std::string WriteJson(const std::string& text, const std::string& name = "in.json") const {
    std::string p = (root_ / name).string();
    std::ofstream(p) << text;
    return p;
  }
  // Every file of a directory with its bytes.
  std::map<std::string, std::string> Snapshot(const std::string& dir = "co") const {
    std::map<std::string, std::string> files;
    if (fs::exists(root_ / dir))
      for (const auto& e : fs::directory_iterator(root_ / dir)) files[e.path().filename().string()] = ReadFile(e.path().string());
    return files;
  }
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
  EXPECT_EQ(files["SKRT01.DAT"].size(), 6144u);
  EXPECT_EQ(files["USER01.DAT"].size(), 2048u);
  EXPECT_EQ(files["CSHA01.DAT"].size(), 10240u);
  // A second run and a run over a company with one file both write nothing.
  r = Cmd({"create", Dir(), "01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("SKRT01.DAT exists"), std::string::npos) << r.err;
  EXPECT_EQ(Snapshot(), files);
  fs::create_directories(root_ / "other");
  std::ofstream(Path("CFIS02.DAT", "other")) << "mine";
  r = Cmd({"create", Dir("other"), "02"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Snapshot("other").size(), 1u);
  EXPECT_EQ(ReadFile(Path("CFIS02.DAT", "other")), "mine");
  // The images are the same bytes as the created files.
  r = Cmd({"images", Dir("img")});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& f : datafiles::Catalogue())
    EXPECT_EQ(ReadFile(Path(std::string(f.prefix) + ".img", "img")), files[std::string(f.prefix) + "01.DAT"]) << f.prefix;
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
  EXPECT_EQ(Dump("HPLN").size(), 258u);
  EXPECT_EQ(Dump("HPLN").back()["id"], 263);
  // Reload every dump but the chart's (its blank records come with every
  // new HPLN) into a new company: the dumps agree.
  json again = json::object();
  for (const auto& f : datafiles::Catalogue())
    if (std::string(f.prefix) != "HPLN") again[f.prefix] = Dump(f.prefix);
  r = Cmd({"load", Dir("b"), "01", WriteJson(again.dump())});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& f : datafiles::Catalogue()) {
    if (std::string(f.prefix) == "HPLN") continue;
    for (int k = 0; k < f.keyCount; ++k) EXPECT_EQ(Dump(f.prefix, k, "b"), Dump(f.prefix, k)) << f.prefix << " key " << k;
    EXPECT_EQ(ReadFile(Path(std::string(f.prefix) + "01.DAT", "b")), ReadFile(Path(std::string(f.prefix) + "01.DAT")))
        << f.prefix;
  }
}

TEST_F(Recdata, DumpFollowsTheKeyAndItsNullRule) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  auto codes = [](const std::vector<json>& lines, const char* field) {
    std::vector<std::string> v;
    for (const json& l : lines) v.push_back(l[field]);
    return v;
  };
  EXPECT_EQ(codes(Dump("SKRT", 1), "code"), (std::vector<std::string>{"A1", "a2"}));
  EXPECT_EQ(codes(Dump("CKRT", 2), "name"), (std::vector<std::string>{"Çınar Ticaret", "Işık Gıda", "Şahin Nakliyat"}));
  EXPECT_EQ(codes(Dump("USER", 0), "@0"), (std::vector<std::string>{"Ayşe", "ayşe"}));  // case-sensitive
  EXPECT_EQ(Dump("CFIS", 4).size(), 1u);  // bankId 0 is left out
  EXPECT_EQ(Dump("CSHA", 2).size(), 0u);  // no instrument was given out
  EXPECT_EQ(Dump("SHAR", 2).size(), 1u);  // one line is invoiced
  EXPECT_EQ(Dump("SFIS", 5).size(), 1u);  // the slip of warehouse 0 is left out
  EXPECT_EQ(Dump("CSHA", 6).size(), 1u);  // the cheque without a drawee bank is left out
  EXPECT_EQ(Dump("CKOL").size(), 0u);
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
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(Recdata, IdsComeFromTheCounterUnlessGiven) {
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
  EXPECT_EQ(merged["PARTYCARD"]["1"]["11"], "1500");   // kept
  EXPECT_EQ(merged["PARTYCARD"]["1"]["12"], "20.5");   // replaced
  EXPECT_EQ(merged["PARTYCARD"]["7"]["11"], "1");      // keys in one form
  EXPECT_EQ(merged["ACCTCHART"]["1"]["0"], "100");
  EXPECT_EQ(merged["ACCTCHART"]["5"]["1"], "3");
  EXPECT_EQ(merged["ITEMCARD"], first["ITEMCARD"]);
  // A damaged totals file is reported by check and not replaced by a load.
  std::ofstream(path) << "{oops";
  EXPECT_EQ(Cmd({"check", Dir(), "01"}).status, 1);
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"cards": {}})")}).status, 1);
  EXPECT_EQ(ReadFile(path), "{oops");
}

TEST_F(Recdata, CheckReportsDamageAndMissingFiles) {
  ASSERT_EQ(Cmd({"load", Dir(), "01", Fixture("small.json")}).status, 0);
  Result r = Cmd({"check", Dir(), "01"});
  EXPECT_EQ(r.status, 0) << r.out;
  // Damage the first index entry of CKRT key 1 (page 3: control, collating, key 0 root, key 1 root).
  std::string ckrt = ReadFile(Path("CKRT01.DAT"));
  ckrt[3 * 1024 + 16] = 'Z';
  std::ofstream(Path("CKRT01.DAT"), std::ios::binary | std::ios::trunc) << ckrt;
  fs::remove(Path("BHAR01.DAT"));
  r = Cmd({"check", Dir(), "01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("CKRT: key 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("BHAR: missing"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("SKRT:"), std::string::npos) << r.out;
}

TEST_F(Recdata, OwnedCompanies) {
  ASSERT_EQ(Cmd({"create", Dir(), "01", "--owner", "Şirket"}).status, 0);
  std::string skrt = ReadFile(Path("SKRT01.DAT"));
  EXPECT_EQ(skrt.find("\xDEirket"), std::string::npos);
  EXPECT_EQ(Cmd({"dump", Dir(), "01", "SKRT"}).status, 1);
  EXPECT_EQ(Cmd({"check", Dir(), "01"}).status, 1);
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"SKRT": [{"code": "A"}]})")}).status, 1);
  EXPECT_EQ(Cmd({"load", Dir(), "01", WriteJson(R"({"SKRT": [{"code": "A"}]})"), "--owner", "Şirket"}).status, 0);
  EXPECT_EQ(Cmd({"dump", Dir(), "01", "SKRT", "--owner", "Şirket"}).out.find("\"code\":\"A\"") != std::string::npos,
            true);
  EXPECT_EQ(Cmd({"check", Dir(), "01", "--owner", "Şirket"}).status, 0);
}

TEST_F(Recdata, UsageErrors) {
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
    EXPECT_EQ(r.out.rfind("usage: recdata create", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("recdata demo DIR SUFFIX"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_FALSE(fs::exists(Dir()));
}
