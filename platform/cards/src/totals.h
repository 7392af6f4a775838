// The stored totals of one card library, read from the company's totals
// file (CARDS<suffix>.JSON, format in cards.h) without a system call per
// lookup and without building what the library does not serve.
//
// Life of a TotalsFile:
//   Open    (the library loads)  opens the file without blocking, checks with
//           fstat that it is a regular file of at most kMaxTotalsFileSize
//           bytes, maps it read-only and closes it. A missing file is no
//           totals; anything else that is not such a file is refused.
//   Find    the first call reads the whole text once: it must be JSON as
//           the JSON library reads it (else the file holds no totals), and
//           only the members of the library's own key are indexed, by card
//           id (8 bytes a card). Every call then looks up one card and reads
//           its value from the mapped text: memory reads only.
//   Close   (the library is freed) unmaps the file and drops the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suite/types.h"

namespace cards {

// The top-level key of each library that keeps totals; the ITEMCARD cards
// have one level more (kind, then warehouse).
enum class TotalsOf : std::uint8_t { Party, Item, Chart };

// A totals file larger than this is refused.
inline constexpr std::size_t kMaxTotalsFileSize = std::size_t(256) << 20;

class TotalsFile {
 public:
  TotalsFile() = default;
  TotalsFile(const TotalsFile&) = delete;
  TotalsFile& operator=(const TotalsFile&) = delete;
  ~TotalsFile() { Close(); }

  // Looks at the totals file at `path` for `library`. True when the file
  // can be read or is not there (no totals); false with a one-line reason
  // when something else stands in its place (a directory, a FIFO, a device,
  // a file too large or unreadable).
  bool Open(const std::string& path, TotalsOf library, std::string* why);
  void Close();

  // The stored total of a card by id and item (PARTYCARD, ACCTCHART; `b`
  // unused) or id, kind `a` and warehouse `b` (ITEMCARD). False when none
  // stands; a key given twice counts with its last value.
  bool Find(std::uint32_t id, std::int32_t a, std::int32_t b, money10* out);

  // How many times the text was read and indexed since Open (0 or 1).
  int Indexings() const { return indexings_; }

 private:
  struct Card {
    std::uint32_t id;
    std::uint32_t offset;  // of the card's '{' in the text
  };
  void Index();
  bool FindIn(std::uint32_t offset, std::int32_t a, std::int32_t b, money10* out) const;

  TotalsOf library_ = TotalsOf::Party;
  const char* text_ = nullptr;  // the mapping, `size_` bytes
  std::size_t size_ = 0;
  bool indexed_ = false;
  int indexings_ = 0;
  std::vector<Card> cards_;  // by id in the order of their decimal texts, equal ids in file order
  // The cards of the last id looked up: a report asks for several totals
  // of one card in a row.
  std::uint32_t lastId_ = 0;
  std::size_t lastFirst_ = 0, lastEnd_ = 0;
  bool lastValid_ = false;
};

// Whether `text` is one JSON value as the JSON library reads it (a leading
// byte-order mark and surrounding blanks allowed; at most 1024 levels deep).
bool IsJson(std::string_view text);

}  // namespace cards
