// A data file of a test company opened read-only, closed again at the end
// of the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "datafiles/catalogue.h"
#include "datafiles/names.h"
#include "kittest/kittest.h"
#include "kittest/ownchart.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "reportkit/frame.h"

namespace books {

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

}  // namespace books
