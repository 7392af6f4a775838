// Unsigned 256-bit integers for the slow paths of the money arithmetic:
// aligning operands whose scales differ a lot, exact products of two
// mantissas and the scaled dividends of a division. The largest value any
// path builds is below 10^64, well inside 2^256.
#pragma once

#include <cstdint>

namespace amtcalc {

using u128 = unsigned __int128;
using i128 = __int128;

// 10^0 .. 10^38, every power of ten that fits in 128 bits.
struct Pow10Table {
  u128 p[39];
  constexpr Pow10Table() : p() {
    u128 v = 1;
    for (int i = 0; i < 39; ++i) {
      p[i] = v;
      v *= 10;
    }
  }
};
inline constexpr Pow10Table kPow10{};

// Decimal digits of v (0 for 0): from the bit length, 1233 / 4096 being just
// above log10(2), then one comparison.
inline int Digits128(u128 v) {
  if (v == 0) return 0;
  auto high = static_cast<std::uint64_t>(v >> 64);
  int bits = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(static_cast<std::uint64_t>(v));
  int t = (bits * 1233) >> 12;
  return t + (t < 39 && v >= kPow10.p[t]);
}

// v /= 10, returning v % 10, with 64-bit operations only (a 128-bit division
// is a library call): v = hi * 2^64 + lo and 2^64 = 10 * 1844674407370955161 + 6.
inline unsigned DivMod10(u128& v) {
  const std::uint64_t hi = static_cast<std::uint64_t>(v >> 64), lo = static_cast<std::uint64_t>(v);
  const std::uint64_t rh = hi % 10, rl = lo % 10;
  const std::uint64_t t = rh * 6 + rl;  // below 64
  // (rh * 2^64 + lo) / 10 is below 2^64 because rh < 10.
  const std::uint64_t low = rh * 1844674407370955161ull + lo / 10 + t / 10;
  v = (static_cast<u128>(hi / 10) << 64) | low;
  return static_cast<unsigned>(t % 10);
}

struct U256 {
  std::uint64_t w[4] = {0, 0, 0, 0};  // little-endian 64-bit limbs

  static U256 From(u128 v) {
    U256 r;
    r.w[0] = static_cast<std::uint64_t>(v);
    r.w[1] = static_cast<std::uint64_t>(v >> 64);
    return r;
  }
  bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  bool FitsU128() const { return (w[2] | w[3]) == 0; }
  u128 Low128() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }

  // *this = *this * f + add. The caller keeps the product below 2^256.
  void MulAddSmall(std::uint64_t f, std::uint64_t add = 0) {
    u128 carry = add;
    for (auto& limb : w) {
      u128 t = static_cast<u128>(limb) * f + carry;
      limb = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }
  void MulPow10(int k) {
    while (k >= 19) {
      MulAddSmall(10000000000000000000ull);
      k -= 19;
    }
    if (k > 0) MulAddSmall(static_cast<std::uint64_t>(kPow10.p[k]));
  }
  // *this /= d (d non-zero); returns the remainder.
  std::uint64_t DivSmall(std::uint64_t d) {
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      u128 cur = (rem << 64) | w[i];
      w[i] = static_cast<std::uint64_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<std::uint64_t>(rem);
  }
  // Truncating division by 10^k.
  void DivPow10(int k) {
    while (k >= 19) {
      DivSmall(10000000000000000000ull);
      k -= 19;
    }
    if (k > 0) DivSmall(static_cast<std::uint64_t>(kPow10.p[k]));
  }
  // Divides by 10^k (k >= 1), rounding half away from zero. Only the first
  // dropped digit decides: it is 5 or more exactly when the dropped part is at
  // least one half.
  void RoundPow10(int k) {
    DivPow10(k - 1);
    if (DivSmall(10) >= 5) MulAddSmall(1, 1);
  }

  void Add(const U256& o) {
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
      u128 t = static_cast<u128>(w[i]) + o.w[i] + carry;
      w[i] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }
  // *this -= o; requires *this >= o.
  void Sub(const U256& o) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint64_t a = w[i], b = o.w[i];
      std::uint64_t d = a - b - borrow;
      borrow = (a < b || (a == b && borrow)) ? 1 : 0;
      w[i] = d;
    }
  }
  int Compare(const U256& o) const {
    for (int i = 3; i >= 0; --i)
      if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
    return 0;
  }

  int Digits() const {
    if (FitsU128()) return Digits128(Low128());
    // Above 2^128 > 10^38: count the digits of the value divided by 10^38.
    U256 t = *this;
    t.DivPow10(38);
    return 38 + t.Digits();
  }
};

// The exact product of two 128-bit numbers.
inline U256 Mul128(u128 a, u128 b) {
  const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
  const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
  U256 r;
  u128 p00 = static_cast<u128>(a0) * b0;
  u128 p01 = static_cast<u128>(a0) * b1;
  u128 p10 = static_cast<u128>(a1) * b0;
  u128 p11 = static_cast<u128>(a1) * b1;
  r.w[0] = static_cast<std::uint64_t>(p00);
  u128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  r.w[1] = static_cast<std::uint64_t>(mid);
  u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
  r.w[2] = static_cast<std::uint64_t>(high);
  r.w[3] = static_cast<std::uint64_t>(high >> 64);
  return r;
}

// Truncating division of n by d, with 0 < d < 2^96: long division in 32-bit
// steps, so that every partial dividend fits in 128 bits.
inline U256 Div(const U256& n, u128 d) {
  U256 q;
  u128 rem = 0;
  for (int i = 7; i >= 0; --i) {
    std::uint32_t part = static_cast<std::uint32_t>(n.w[i / 2] >> (32 * (i % 2)));
    u128 cur = (rem << 32) | part;
    u128 digit = cur / d;
    rem = cur % d;
    q.w[i / 2] |= static_cast<std::uint64_t>(digit) << (32 * (i % 2));
  }
  return q;
}

}  // namespace amtcalc
