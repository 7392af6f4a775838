// The one card walk: the cards of a file (current accounts, bank cards,
// stock cards) in code order or title order, within a range or outside it,
// through the special-code patterns, then the module's own tests at one
// fixed place. A resumable scan: each Next() delivers one card into the
// file's record buffer and goes on after it at the next call.
//
// Included range [B, E]: from the first card at or after B up to the last
// card not above E (an empty bound is open). Excluded range: first the
// cards below B, then the cards above E, each part to its end; an empty B
// gives nothing below and an empty E nothing above. When B sorts after E
// the range is empty, and the upper part starts at B so that no card is
// walked twice.
#pragma once

#include <cstdint>

#include "reportkit/frame.h"
#include "reportkit/params.h"
#include "reportkit/scan.h"

namespace kit {

// Where a card file keeps the texts the walk reads.
struct CardLayout {
  std::int16_t codeKey;
  std::int16_t titleKey;
  std::uint16_t codeOffset, codeWidth;    // the code and its key segment width
  std::uint16_t titleOffset, titleWidth;  // the title and its key segment width
  std::uint16_t special1Offset;           // kNoField: the file has no such code
  std::uint16_t special2Offset;
};
inline constexpr std::uint16_t kNoField = 0xFFFF;

// Current-account cards (CKRT), bank cards (BKRT), stock cards (SKRT).
inline constexpr CardLayout kPartyCards{1, 2, 4, 16, 20, 42, 350, 362};
inline constexpr CardLayout kBankCards{1, 2, 4, 16, 20, 42, 146, kNoField};
inline constexpr CardLayout kStockCards{1, 2, 4, 16, 20, 42, 190, 202};

// The walk's parameters with their INI keys: "KodaGore", "BasKod",
// "BitKod", "BasUnvan", "BitUnvan", "KodHaric", "UnvanHaric", "OzelKod1",
// "OzelKod2", "Ozel1Haric", "Ozel2Haric".
struct CardRange {
  std::int16_t byCode = 1;
  char codeFrom[15] = {};
  char codeTo[15] = {};
  char titleFrom[40] = {};
  char titleTo[40] = {};
  std::int16_t excludeCode = 0;
  std::int16_t excludeTitle = 0;
  char special1[10] = {};
  char special2[10] = {};
  std::int16_t excludeSpecial1 = 0;
  std::int16_t excludeSpecial2 = 0;
};

// The eleven Param entries of a CardRange, in the order listed above.
inline constexpr int kCardRangeParamCount = 11;
void CardRangeParams(CardRange& range, Param* out);

// The dialog side of a CardRange: reportkit/rangedialog.h.

class CardWalk {
 public:
  // `test`: the module's own tests of the current card; null = none.
  CardWalk(DataFile& file, const CardLayout& layout, const CardRange& range, bool (*test)() = nullptr)
      : file_(file), layout_(layout), range_(range), test_(test) {}

  void Restart() { scan_.Restart(); }
  // 1: the file's record buffer holds the next card; 0: no more cards.
  std::int16_t Next();

  const char* Code() const;
  const char* Title() const;

 private:
  bool Passes() const;
  const char* Field(std::uint16_t offset) const;
  void Key(const char* bound);

  DataFile& file_;
  const CardLayout& layout_;
  const CardRange& range_;
  bool (*test_)();
  Scan scan_;
  // Scan state that lives between calls.
  std::int16_t key_ = 1;
  const char* from_ = "";
  const char* to_ = "";
  std::uint16_t fieldOffset_ = 0;
  std::int16_t status_ = 0;
  char keyBuffer_[64] = {};
};

// The account tests of a card range on one current account (a record
// read by id rather than walked): its code or title range (by the range's
// order), then the two special-code patterns. 1 passes, 0 fails.
std::int16_t MatchAccount(const CardRange& range, const PartyAccount& account);

}  // namespace kit
