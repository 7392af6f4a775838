/*
 * Builds the weight tables of both collating sequences and the capitals table once, on first use,
 * and compares texts through them. A builder hands out rising weights in the order bytes are
 * placed, so the order of the placing loops is the sequence itself. Changing it changes how keys
 * sort against files that store the table.
 */
#include "suite/collate.h"

#include <array>

namespace suite {
namespace {

// The 32 letters in alphabet order, capitals and their small forms (1254).
constexpr std::uint8_t kCapitals[32] = {
    'A', 'B', 'C', 0xC7 /*Ç*/, 'D', 'E', 'F', 'G', 0xD0 /*Ğ*/, 'H', 'I', 0xDD /*İ*/, 'J', 'K', 'L', 'M',
    'N', 'O', 0xD6 /*Ö*/, 'P', 'Q', 'R', 'S', 0xDE /*Ş*/, 'T', 'U', 0xDC /*Ü*/, 'V', 'W', 'X', 'Y', 'Z'};
// Each entry must stand at the index of its capital: ı at 10 pairs with I, and i at 11 with İ.
constexpr std::uint8_t kSmalls[32] = {
    'a', 'b', 'c', 0xE7 /*ç*/, 'd', 'e', 'f', 'g', 0xF0 /*ğ*/, 'h', 0xFD /*ı*/, 'i', 'j', 'k', 'l', 'm',
    'n', 'o', 0xF6 /*ö*/, 'p', 'q', 'r', 's', 0xFE /*ş*/, 't', 'u', 0xFC /*ü*/, 'v', 'w', 'x', 'y', 'z'};

constexpr std::uint8_t kDivide = 0xF7;  // ÷
constexpr std::uint8_t kYDiaeresis = 0xFF;  // ÿ

struct Builder {
  std::array<std::uint8_t, 256> weight{};
  std::array<bool, 256> placed{};
  unsigned next = 0;
  // Leaves next alone, so several bytes can share a weight.
  void put(std::uint8_t b) {
    weight[b] = static_cast<std::uint8_t>(next);
    placed[b] = true;
  }
  void putNext(std::uint8_t b) {
    put(b);
    ++next;
  }
  // Must run last, as it gives the remaining weights to whatever is still unplaced. ÿ is held back
  // until ÷ has its weight.
  void rest() {
    for (unsigned b = 0; b < 256; ++b) {
      if (placed[b] || b == kYDiaeresis) continue;
      putNext(static_cast<std::uint8_t>(b));
    }
    weight[kYDiaeresis] = weight[kDivide];
    placed[kYDiaeresis] = true;
  }
};

std::array<std::uint8_t, 256> BuildTurkUpper() {
  Builder t;
  for (unsigned b = 0; b <= 64; ++b) t.putNext(static_cast<std::uint8_t>(b));
  // A and a both get 65, B and b 66, up to Z and z at 96; the signs then start at 97.
  for (int i = 0; i < 32; ++i) {
    t.put(kCapitals[i]);
    t.put(kSmalls[i]);
    ++t.next;
  }
  for (unsigned b = 91; b <= 96; ++b) t.putNext(static_cast<std::uint8_t>(b));
  t.rest();
  return t.weight;
}

std::array<std::uint8_t, 256> BuildTurk2() {
  Builder t;
  for (unsigned b = 0; b <= 64; ++b) t.putNext(static_cast<std::uint8_t>(b));
  for (int i = 0; i < 32; ++i) t.putNext(kCapitals[i]);
  for (unsigned b = 91; b <= 96; ++b) t.putNext(static_cast<std::uint8_t>(b));
  // Capitals hold 65 to 96 and the signs 97 to 102, so a starts at 103 and sorts after Z.
  for (int i = 0; i < 32; ++i) t.putNext(kSmalls[i]);
  t.rest();
  return t.weight;
}

struct Tables {
  CollationTable turkUpper;
  CollationTable turk2;
  std::uint8_t upper[256];
  Tables() {
    auto a = BuildTurkUpper();
    auto b = BuildTurk2();
    for (int i = 0; i < 256; ++i) {
      turkUpper[i] = a[i];
      turk2[i] = b[i];
      upper[i] = static_cast<std::uint8_t>(i);
    }
    // Starts from the identity filled in above, so only the 32 small letters change.
    for (int i = 0; i < 32; ++i) upper[kSmalls[i]] = kCapitals[i];
  }
};

const Tables& TheTables() {
  static const Tables t;
  return t;
}

}  // namespace

const CollationTable& TurkUpperTable() { return TheTables().turkUpper; }
const CollationTable& Turk2Table() { return TheTables().turk2; }

const CollationTable* TableFor(Collation c) {
  switch (c) {
    case Collation::TurkUpper: return &TurkUpperTable();
    case Collation::Turk2: return &Turk2Table();
    case Collation::None: break;
  }
  return nullptr;
}

int CollateCompare(const CollationTable& t, const char* a, std::size_t limitA, const char* b,
                   std::size_t limitB) {
  std::size_t i = 0;
  for (;; ++i) {
    unsigned ca = i < limitA ? static_cast<unsigned char>(a[i]) : 0u;
    unsigned cb = i < limitB ? static_cast<unsigned char>(b[i]) : 0u;
    // The end of a text is settled before any weight is looked at, so a prefix sorts first: "AB"
    // against "ABC" gives -1. A limit reached counts as a zero byte, and nothing past it is read.
    if (ca == 0 || cb == 0) {
      if (ca == 0 && cb == 0) return 0;
      return ca == 0 ? -1 : 1;
    }
    int d = int(t[ca]) - int(t[cb]);
    if (d != 0) return d;
  }
}

std::uint8_t TurkishUpper(std::uint8_t b) { return TheTables().upper[b]; }

}  // namespace suite
