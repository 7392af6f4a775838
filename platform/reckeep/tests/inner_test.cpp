// Pieces inside RECKEEP: the SHA-256 of the owner hash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sha256.h"

namespace {

// Checks the SHA-256 class against well-known digests and checks that the way input is cut into
// Update calls does not matter. Hex feeds the same data repeat times into one hash, so a
// million-byte message needs no such buffer, and writes each byte high half first.
std::string Hex(const std::string& data, int repeat = 1) {
  reckeep::Sha256 h;
  for (int i = 0; i < repeat; ++i) h.Update(data.data(), data.size());
  std::uint8_t d[32];
  h.Final(d);
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : d) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace

TEST(Sha256, KnownDigests) {
  struct Row {
    std::string data;
    int repeat;
    const char* digest;
  } rows[] = {
      {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.data.substr(0, 10));
    EXPECT_EQ(Hex(row.data, row.repeat), row.digest);
  }
  // Splitting the input never changes the digest (block boundaries 55, 56, 64).
  for (std::size_t n : {55u, 56u, 63u, 64u, 65u, 119u}) {
    std::string s(n, 'q');
    reckeep::Sha256 h;
    h.Update(s.data(), 7 % n);
    h.Update(s.data() + 7 % n, n - 7 % n);
    std::uint8_t a[32], b[32];
    h.Final(a);
    reckeep::Sha256 g;
    g.Update(s.data(), n);
    g.Final(b);
    EXPECT_EQ(std::memcmp(a, b, 32), 0) << n;
  }
}
