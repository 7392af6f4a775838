// The stock card lists' shared frame: the walk over SKRT by the eleven
// card-range keys of the module's INI file. The dialog is driven through
// the real host in the tests of invlist and invprices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "books.h"
#include "stock/stocklist.h"

namespace {

const char* kCards = R"({"SKRT": [
  {"id": 1, "code": "S10", "name": "Vida", "specialCode1": "A"},
  {"id": 2, "code": "S02", "name": "Çivi"},
  {"id": 3, "code": "M01", "name": "Bant", "specialCode2": "X"}
]})";

}  // namespace

TEST(StockCardList, WalksTheCardsByTheStoredKeys) {
  struct Row {
    const char* what;
    const char* ini;
    std::vector<std::string> codes;
  } rows[] = {
      {"no keys: every card in code order", "", {"M01", "S02", "S10"}},
      {"a code range typed in lower case", "BasKod=s\nBitKod=s05\n", {"S02"}},
      {"outside the code range", "BasKod=M01\nBitKod=S02\nKodHaric=1\n", {"S10"}},
      {"name order; the code bounds do not count", "KodaGore=0\nBasKod=S10\n", {"M01", "S02", "S10"}},
      {"a name range", "KodaGore=0\nBasUnvan=ç\n", {"S02", "S10"}},
      {"special code 2", "OzelKod2=x\n", {"M01"}},
  };
  kittest::Company co(kCards);
  setenv("WIN_PROFILE_DIR", co.profile().c_str(), 1);
  kit::StockCardList list;
  ASSERT_EQ(kit::StockCardList::kFileCount, 1);
  kit::DataFile& skrt = *list.Files()[0];
  EXPECT_STREQ(skrt.prefix, "SKRT");
  books::Open(co, skrt);
  for (const Row& r : rows) {
    co.Ini("stocktest", std::string("[Parametre]\n") + r.ini);
    ASSERT_TRUE(list.Start());
    std::vector<std::string> codes;
    while (list.Next()) codes.push_back(list.Card().code);
    EXPECT_EQ(codes, r.codes) << r.what;
    EXPECT_EQ(list.Next(), 0) << r.what;
  }
  books::Close(skrt);
}
