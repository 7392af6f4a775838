// Small companies for the report kit's tests: records written as JSON,
// loaded into real data files in a temporary folder, and the files that
// the tests read opened read-only.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "amtcalc.h"
#include "kittest/kittest.h"
#include "kittest/ownchart.h"
#include "reckeep.h"
#include "reportkit/frame.h"
#include "suite/datafilename.h"

namespace books {

using nlohmann::json;

inline money10 M(const char* text) {
  money10 m;
  AmtFromText(text, &m);
  return m;
}

inline std::string T(const money10& m) {
  char text[20];
  AmtToText(&m, text);
  return text;
}

// Records of the statement's files. Slip numbers follow the ids, so the
// unique type-and-number keys always hold.
class Books {
 public:
  Books& PartySlip(int id, int type, const char* date, const char* documentNo = "", const char* specialCode = "") {
    Add("CFIS", {{"id", id}, {"slipType", type}, {"slipNo", id}, {"date", date}, {"documentNo", documentNo},
                 {"specialCode", specialCode}});
    return *this;
  }
  Books& Line(int slipId, const char* date, int account, const char* description, int side, const char* amount) {
    Add("CHAR", {{"slipId", slipId}, {"date", date}, {"accountId", account}, {"description", description},
                 {"side", side}, {"amount", amount}});
    return *this;
  }
  // An invoice of one line 1 x amount at VAT 0, so that its total is amount.
  Books& Invoice(int id, int type, const char* date, int account, const char* amount, const char* documentNo = "",
                 const char* specialCode = "", int isInvoice = 1) {
    Add("SFIS", {{"id", id}, {"isInvoice", isInvoice}, {"slipType", type}, {"slipNo", id}, {"date", date},
                 {"accountId", account}, {"documentNo", documentNo}, {"specialCode", specialCode},
                 {"description", std::string("invoice ") + documentNo}, {"serviceAmount", amount}});
    Add("SHAR", {{"slipId", id}, {"invoiceId", id}, {"quantity", "1"}, {"unitPrice", amount}});
    return *this;
  }
  Books& NoteSlip(int id, int type, const char* date, int account, const char* documentNo = "",
                  const char* specialCode = "") {
    Add("CSBO", {{"id", id}, {"slipType", type}, {"slipNo", id}, {"date", date}, {"accountId", account},
                 {"documentNo", documentNo}, {"description", std::string("bordro ") + documentNo},
                 {"specialCode", specialCode}});
    return *this;
  }
  Books& Instrument(int inSlip, int outSlip, const char* amount, std::initializer_list<int> history) {
    Add("CSHA", {{"inSlipId", inSlip}, {"outSlipId", outSlip}, {"amount", amount},
                 {"statusHistory", json(history)}});
    return *this;
  }
  Books& Record(const char* prefix, json record) {
    Add(prefix, std::move(record));
    return *this;
  }
  std::string Text() const { return j_.dump(); }

 private:
  void Add(const char* prefix, json record) { j_[prefix].push_back(std::move(record)); }
  json j_ = json::object();
};

// Opens a data file of the company read-only into a kit::File.
inline void Open(const kittest::Company& co, kit::DataFile& f) {
  std::string path = datafiles::DataFileHostPath(co.dir().c_str(), f.prefix, co.suffix().c_str());
  ASSERT_EQ(RecOpen(path.c_str(), nullptr, RECKEEP_MODE_READONLY, &f.pb), 0) << f.prefix;
  f.open = true;
}

inline void Close(kit::DataFile& f) {
  if (f.open) RecClose(&f.pb);
  f.open = false;
}

// A data file of the company that the object opens read-only and closes
// again when it goes.
template <class Record>
struct Opened : kit::File<Record> {
  Opened(const kittest::Company& co, const char* prefix) : kit::File<Record>(prefix) { Open(co, *this); }
  ~Opened() { Close(*this); }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
};

// The seven files of the statement over a loaded company.
struct StatementFiles {
  kittest::Company company;
  Opened<PartyAccount> cards{company, "CKRT"};
  Opened<PartyLine> lines{company, "CHAR"};
  Opened<PartySlip> slips{company, "CFIS"};
  Opened<StockSlip> invoices{company, "SFIS"};
  Opened<StockLine> invoiceLines{company, "SHAR"};
  Opened<NoteSlip> noteSlips{company, "CSBO"};
  Opened<NoteInstrument> instruments{company, "CSHA"};

  explicit StatementFiles(const std::string& fixture) : company(fixture) {}
  std::array<kit::DataFile*, 7> All() {
    return {&cards, &lines, &slips, &invoices, &invoiceLines, &noteSlips, &instruments};
  }
};

// The stock cards, slips and lines over a loaded company.
struct StockFiles {
  kittest::Company company;
  Opened<StockItem> skrt{company, "SKRT"};
  Opened<StockSlip> sfis{company, "SFIS"};
  Opened<StockLine> shar{company, "SHAR"};

  explicit StockFiles(const std::string& fixture) : company(fixture) {}
  StockItem Card(int id) {
    std::int32_t key = id;
    StockItem c{};
    EXPECT_EQ(skrt.EqualInto(&c, 0, &key), 0) << "card " << id;
    return c;
  }
};

}  // namespace books
