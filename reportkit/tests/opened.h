// A data file of a test company opened read-only, closed again at the end
// of the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "datafiles/catalogue.h"
#include "datafiles/names.h"
#include "kittest/kittest.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "reportkit/frame.h"

namespace testfiles {

// A company whose chart of accounts holds only the fixture's accounts: the
// blank chart that every new company starts with is replaced by an empty
// file before the fixture is loaded.
struct OwnChart : kittest::Company {
  explicit OwnChart(const std::string& fixture) {
    Remove("HPLN");
    std::string path = datafiles::DataFileHostPath(dir().c_str(), "HPLN", suffix().c_str());
    RecFileDef def = datafiles::Definition(*datafiles::FindFile("HPLN"));
    EXPECT_EQ(RecCreate(path.c_str(), &def), 0);
    Load(fixture);
  }
};

template <class Record>
struct Opened : kit::File<Record> {
  Opened(const kittest::Company& co, const char* prefix) : kit::File<Record>(prefix) {
    char path[256];
    EXPECT_TRUE(datafiles::DataFileName(co.dir().c_str(), prefix, co.suffix().c_str(), path, sizeof path));
    this->open = RecOpen(path, nullptr, RECKEEP_MODE_READONLY, &this->pb) == 0;
    EXPECT_TRUE(this->open) << prefix;
  }
  ~Opened() {
    if (this->open) RecClose(&this->pb);
  }
};

}  // namespace testfiles
