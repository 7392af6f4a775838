// The card libraries open their files as they define them themselves; the
// definitions must be the catalogue's, or a search would refuse a sound file.
#include <gtest/gtest.h>

#include <cstring>

#include "cards_common.h"
#include "datafiles/catalogue.h"

TEST(CardFiles, DefinedAsTheCatalogueDefinesThem) {
  for (const char* prefix : {"CKRT", "SKRT", "HPLN", "BKRT"}) {
    SCOPED_TRACE(prefix);
    RecFileDef ours, want = datafiles::Definition(*datafiles::FindFile(prefix));
    std::memset(&ours, 0xcc, sizeof ours);
    ASSERT_TRUE(cards::CardFileDefinition(prefix, &ours));
    EXPECT_EQ(std::memcmp(&ours, &want, sizeof ours), 0);
  }
  RecFileDef none;
  EXPECT_FALSE(cards::CardFileDefinition("CHAR", &none));
  EXPECT_FALSE(cards::CardFileDefinition(nullptr, &none));
}
