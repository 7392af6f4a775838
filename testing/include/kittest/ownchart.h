// A test company whose chart of accounts holds only the accounts of its
// fixture: the blank chart is emptied before the fixture is loaded.
#pragma once

#include <string>

#include "kittest/kittest.h"

namespace kittest {

class OwnChart : public Company {
 public:
  explicit OwnChart(const std::string& fixture) {
    Empty("HPLN");
    Load(fixture);
  }
};

}  // namespace kittest
