// AMTCALC: exact decimal money arithmetic on money10 (encoding, precision and
// statuses are described in amtcalc.h).
//
// Inside, a value is a Num {mantissa, scale}, always "valid": scale 0..30,
// |mantissa| <= kLimit[scale] (at most 21 digits, value within the range).
//
// Three roads, fastest first:
//   1. inline, 64-bit mantissas: AmtAdd, AmtSub and AmtCompare of equal
//      scales, AmtMul whose scales add up to 30 at most;
//   2. out of line, __int128: operands of close scales;
//   3. Num and U256 arithmetic ending in Finish, the one place where results
//      are rounded and saturated.
// Every road gives the same value; the first two only take results that are
// exact and in range.

#include "amtcalc.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "wide.h"
#include "win16.h"

namespace amtcalc {
namespace {

#define AMT_OUTLINE __attribute__((noinline))
#define AMT_LIKELY(x) __builtin_expect(!!(x), 1)

constexpr int kMaxScale = 30;
constexpr int kMaxDigits = 21;
constexpr u128 kMaxMantissa = kPow10.p[kMaxDigits] - 1;  // 10^21 - 1
constexpr u128 kMaxValue = kPow10.p[18] - 1;             // 10^18 - 1

// Largest |mantissa| at each scale: 21 digits, and the value in range.
struct LimitTable {
  u128 lim[kMaxScale + 1];
  u128 twice[kMaxScale + 1];
  constexpr LimitTable() : lim(), twice() {
    for (int s = 0; s <= kMaxScale; ++s) {
      u128 byRange = s <= 3 ? kMaxValue * kPow10.p[s] : kMaxMantissa;
      lim[s] = byRange < kMaxMantissa ? byRange : kMaxMantissa;
      twice[s] = 2 * lim[s];
    }
  }
};
constexpr LimitTable kLimit{};

// Scale differences up to this are aligned on __int128 whatever the
// mantissas: (10^21) * 10^16 + 10^21 < 2^127. Larger ones are aligned there
// too when the digits allow (at most 38 after the shift).
constexpr int kFastShift = 16;

struct Num {
  i128 m = 0;
  int s = 0;
};

inline u128 Abs(i128 v) { return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v); }

// |m| <= kLimit.lim[s], for s <= 30.
inline bool InRange(i128 m, unsigned s) { return static_cast<u128>(m) + kLimit.lim[s] <= kLimit.twice[s]; }

inline i128 LoadMantissa(const money10* v) {
  std::uint64_t lo;
  std::memcpy(&lo, v->bytes, 8);
  auto high = static_cast<u128>(static_cast<i128>(static_cast<std::int8_t>(v->bytes[8])));  // sign-extended
  return static_cast<i128>((high << 64) | lo);
}

inline void Store(money10* out, i128 m, int s) {
  u128 u = static_cast<u128>(m);
  std::uint64_t lo = static_cast<std::uint64_t>(u);
  std::memcpy(out->bytes, &lo, 8);
  out->bytes[8] = static_cast<std::uint8_t>(u >> 64);
  out->bytes[9] = static_cast<std::uint8_t>(s);
}
inline void Store(money10* out, const Num& n) { Store(out, n.m, n.s); }
inline void StoreZero(money10* out) { std::memset(out->bytes, 0, sizeof out->bytes); }

Num Saturated(bool negative) {
  Num n;
  n.m = negative ? -static_cast<i128>(kMaxValue) : static_cast<i128>(kMaxValue);
  return n;
}

// ------------------------------------------------------ rounding, range
//
// Finish brings an exact result (negative, mag x 10^-scale) to a valid Num:
// it rounds once, half away from zero, to at most 21 digits and 30 places,
// drops trailing zeros (unless told to keep an exact scale) and saturates
// beyond the range. It returns AMT_OK or AMT_RANGE. Rounding looks only at
// the first dropped digit (5 or more rounds up), so a magnitude that was
// truncated below its last digit rounds as the exact one would, as long as
// at least one digit is dropped.

// Drops trailing zeros kStep at a time (a constant divisor is a multiply).
template <int kStep>
inline void StripZeros(std::uint64_t& m, int& scale) {
  constexpr auto unit = static_cast<std::uint64_t>(kPow10.p[kStep]);
  while (scale >= kStep && m % unit == 0) {
    m /= unit;
    scale -= kStep;
  }
}

int FinishRounded(bool negative, u128 m, int scale, Num* out, bool strip) {
  if (m > kMaxMantissa) {  // rounding carried into a 22nd digit: m is 10^21
    m /= 10;
    --scale;
  }
  if (scale < 0) {
    *out = Saturated(negative);
    return AMT_RANGE;
  }
  if (m == 0) {
    *out = Num{};
    return AMT_OK;
  }
  while (strip && scale > 0 && m > UINT64_MAX) {
    u128 t = m;
    if (DivMod10(t) != 0) break;
    m = t;
    --scale;
  }
  if (strip && m <= UINT64_MAX) {
    std::uint64_t small = static_cast<std::uint64_t>(m);
    StripZeros<16>(small, scale);  // in chunks, longest first
    StripZeros<8>(small, scale);
    StripZeros<4>(small, scale);
    StripZeros<2>(small, scale);
    StripZeros<1>(small, scale);
    m = small;
  }
  if (m > kLimit.lim[scale]) {
    *out = Saturated(negative);
    return AMT_RANGE;
  }
  out->m = negative ? -static_cast<i128>(m) : static_cast<i128>(m);
  out->s = scale;
  return AMT_OK;
}

// Digits to drop from a magnitude of `digits` digits at `scale`; -1 when the
// integer part alone has more than 21 digits.
inline int DropFor(int digits, int scale) {
  int drop = 0;
  if (scale > kMaxScale) drop = scale - kMaxScale;
  if (digits - kMaxDigits > drop) drop = digits - kMaxDigits;
  return drop > scale ? -1 : drop;
}

int Finish(bool negative, u128 mag, int scale, Num* out, bool strip = true) {
  int digits = Digits128(mag);
  int drop = DropFor(digits, scale);
  if (drop < 0) {
    *out = Saturated(negative);
    return AMT_RANGE;
  }
  if (drop > digits) {
    mag = 0;  // below a tenth of the last kept place
  } else if (drop > 0) {
    if (drop > 4) mag /= kPow10.p[drop - 4];
    unsigned digit = 0;
    for (int i = drop < 4 ? drop : 4; i > 0; --i) digit = DivMod10(mag);
    mag += digit >= 5;
  }
  return FinishRounded(negative, mag, scale - drop, out, strip || drop > 0);
}

int Finish(bool negative, U256 mag, int scale, Num* out) {
  if (mag.FitsU128()) return Finish(negative, mag.Low128(), scale, out);
  int drop = DropFor(mag.Digits(), scale);
  if (drop < 0) {
    *out = Saturated(negative);
    return AMT_RANGE;
  }
  mag.RoundPow10(drop);  // drop >= 18 here: more than 38 digits
  return FinishRounded(negative, mag.Low128(), scale - drop, out, true);
}

// Reads a stored value. False for a damaged one, which is then read as the
// header describes: scale above 30 as 0, otherwise through Finish.
inline bool Read(const money10* v, Num* n) {
  n->m = LoadMantissa(v);
  n->s = v->bytes[9];
  if (AMT_LIKELY(n->s <= kMaxScale && InRange(n->m, n->s))) return true;
  if (n->s > kMaxScale) {
    *n = Num{};
  } else {
    Finish(n->m < 0, Abs(n->m), n->s, n);
  }
  return false;
}

// --------------------------------------------------------------- add, sub

struct Signed256 {
  bool negative;
  U256 mag;
};

Signed256 Aligned(const Num& n, int scale) {
  U256 mag = U256::From(Abs(n.m));
  mag.MulPow10(scale - n.s);
  return {n.m < 0, mag};
}

// a + b of two valid values.
int AddNum(const Num& a, const Num& b, Num* out) {
  const Num& low = a.s <= b.s ? a : b;  // the one with fewer places
  const Num& high = a.s <= b.s ? b : a;
  int shift = high.s - low.s;
  if (shift <= kFastShift || Digits128(Abs(low.m)) + shift <= 38) {
    i128 r = low.m * static_cast<i128>(kPow10.p[shift]) + high.m;
    if (InRange(r, high.s)) {
      out->m = r;
      out->s = high.s;
      return AMT_OK;
    }
    return Finish(r < 0, Abs(r), high.s, out);
  }
  Signed256 x = Aligned(a, high.s), y = Aligned(b, high.s);
  Signed256 r;
  if (x.negative == y.negative) {
    r = x;
    r.mag.Add(y.mag);
  } else if (x.mag.Compare(y.mag) >= 0) {
    r = x;
    r.mag.Sub(y.mag);
  } else {
    r = y;
    r.mag.Sub(x.mag);
  }
  return Finish(r.negative, r.mag, high.s, out);
}

AMT_OUTLINE std::int16_t AddSubSlow(const money10* a, const money10* b, money10* out, bool subtract) {
  if (out == nullptr) return AMT_BADARG;
  if (a == nullptr || b == nullptr) {
    StoreZero(out);
    return AMT_BADARG;
  }
  Num x, y, r;
  bool okA = Read(a, &x), okB = Read(b, &y);
  if (subtract) y.m = -y.m;
  int status = AddNum(x, y, &r);
  Store(out, r);
  return static_cast<std::int16_t>(okA && okB ? status : AMT_CORRUPT);
}

// Mantissas of 64 bits: every one is in range at scales 1..30 (10^19 - 10 >
// 2^63); at scale 0 the range is |m| <= 10^18 - 1.
constexpr std::uint64_t kMaxValue64 = static_cast<std::uint64_t>(kMaxValue);

// True when the mantissa fits in 64 bits (byte 8 extends the sign).
inline bool Load64(const money10* v, std::int64_t* out) {
  std::uint64_t lo;
  std::memcpy(&lo, v->bytes, 8);
  *out = static_cast<std::int64_t>(lo);
  return static_cast<std::int8_t>(v->bytes[8]) == (*out >> 63);
}
inline bool InRange0(std::int64_t m) { return static_cast<std::uint64_t>(m) + kMaxValue64 <= 2 * kMaxValue64; }
inline void Store64(money10* out, std::int64_t m, unsigned s) {
  std::memcpy(out->bytes, &m, 8);
  out->bytes[8] = static_cast<std::uint8_t>(m >> 63);
  out->bytes[9] = static_cast<std::uint8_t>(s);
}

// Valid operands with close scales, on __int128; the rest is AddSubSlow.
template <bool kSubtract>
AMT_OUTLINE std::int16_t AddSubWide(const money10* a, const money10* b, money10* out) {
  if (a != nullptr && b != nullptr && out != nullptr) {
    unsigned sa = a->bytes[9], sb = b->bytes[9];
    std::int64_t x, y, r;
    // 64-bit mantissas up to eighteen places apart; the result has at least
    // one place, so every 64-bit result is in range.
    if (sa != sb && sa <= kMaxScale && sb <= kMaxScale && (Load64(a, &x) & Load64(b, &y)) &&
        (sa != 0 || InRange0(x)) && (sb != 0 || InRange0(y))) {
      unsigned shift = sa > sb ? sa - sb : sb - sa;
      if (shift <= 18) {
        std::int64_t& low = sa < sb ? x : y;
        bool overflow = __builtin_mul_overflow(low, static_cast<std::int64_t>(kPow10.p[shift]), &low);
        overflow |= kSubtract ? __builtin_sub_overflow(x, y, &r) : __builtin_add_overflow(x, y, &r);
        if (!overflow) {
          Store64(out, r, sa > sb ? sa : sb);
          return AMT_OK;
        }
      }
    }
    i128 ma = LoadMantissa(a), mb = LoadMantissa(b);
    int shift = static_cast<int>(sa) - static_cast<int>(sb);
    if (sa <= kMaxScale && sb <= kMaxScale && shift >= -kFastShift && shift <= kFastShift &&
        (InRange(ma, sa) & InRange(mb, sb))) {
      unsigned s = sa;
      if (shift < 0) {
        ma *= static_cast<std::int64_t>(kPow10.p[-shift]);
        s = sb;
      } else if (shift > 0) {
        mb *= static_cast<std::int64_t>(kPow10.p[shift]);
      }
      i128 r = kSubtract ? ma - mb : ma + mb;
      if (InRange(r, s)) {
        Store(out, r, static_cast<int>(s));
        return AMT_OK;
      }
    }
  }
  return AddSubSlow(a, b, out, kSubtract);
}

// The common case inline: equal scales, 64-bit mantissas, an exact result in
// range. Everything else is AddSubWide.
template <bool kSubtract>
inline std::int16_t AddSub(const money10* a, const money10* b, money10* out) {
  if (AMT_LIKELY(a != nullptr && b != nullptr && out != nullptr)) {
    unsigned s = a->bytes[9];
    std::int64_t x, y, r;
    if (AMT_LIKELY(s == b->bytes[9] && s <= kMaxScale && (Load64(a, &x) & Load64(b, &y)))) {
      bool overflow = kSubtract ? __builtin_sub_overflow(x, y, &r) : __builtin_add_overflow(x, y, &r);
      if (AMT_LIKELY(!overflow && (s != 0 || (InRange0(x) & InRange0(y) & InRange0(r))))) {
        Store64(out, r, s);
        return AMT_OK;
      }
    }
  }
  return AddSubWide<kSubtract>(a, b, out);
}

int CompareNum(const Num& a, const Num& b) {
  int signA = (a.m > 0) - (a.m < 0), signB = (b.m > 0) - (b.m < 0);
  if (signA != signB) return signA > signB ? 1 : -1;
  if (signA == 0) return 0;
  const Num& low = a.s <= b.s ? a : b;
  const Num& high = a.s <= b.s ? b : a;
  int shift = high.s - low.s;
  int c;
  if (shift <= kFastShift || Digits128(Abs(low.m)) + shift <= 38) {
    i128 aligned = low.m * static_cast<i128>(kPow10.p[shift]);
    c = (aligned > high.m) - (aligned < high.m);
  } else {
    c = Aligned(low, high.s).mag.Compare(Aligned(high, high.s).mag);
    if (signA < 0) c = -c;
  }
  return &low == &a ? c : -c;
}

// Close scales on __int128, else through Read and CompareNum.
AMT_OUTLINE std::int16_t CompareWide(const money10* a, const money10* b) {
  static const money10 kZero{};
  if (a == nullptr) a = &kZero;
  if (b == nullptr) b = &kZero;
  unsigned sa = a->bytes[9], sb = b->bytes[9];
  i128 ma = LoadMantissa(a), mb = LoadMantissa(b);
  int shift = static_cast<int>(sa) - static_cast<int>(sb);
  if (sa <= kMaxScale && sb <= kMaxScale && shift >= -kFastShift && shift <= kFastShift &&
      (InRange(ma, sa) & InRange(mb, sb))) {
    if (shift < 0) ma *= static_cast<std::int64_t>(kPow10.p[-shift]);
    if (shift > 0) mb *= static_cast<std::int64_t>(kPow10.p[shift]);
    return static_cast<std::int16_t>((ma > mb) - (ma < mb));
  }
  Num x, y;
  Read(a, &x);
  Read(b, &y);
  return static_cast<std::int16_t>(CompareNum(x, y));
}

// ------------------------------------------------------------- mul, div

inline bool Fits64(i128 v) { return v == static_cast<std::int64_t>(v); }

int MulNum(const Num& a, const Num& b, Num* out) {
  int s = a.s + b.s;
  if (Fits64(a.m) && Fits64(b.m)) {
    i128 p = static_cast<i128>(static_cast<std::int64_t>(a.m)) * static_cast<std::int64_t>(b.m);
    if (s <= kMaxScale && InRange(p, s)) {
      out->m = p;
      out->s = s;
      return AMT_OK;
    }
    return Finish(p < 0, Abs(p), s, out);
  }
  return Finish((a.m < 0) != (b.m < 0), Mul128(Abs(a.m), Abs(b.m)), s, out);
}

int DivNum(const Num& a, const Num& b, Num* out) {
  if (b.m == 0) {
    *out = Num{};
    return AMT_DIVZERO;
  }
  if (a.m == 0) {
    *out = Num{};
    return AMT_OK;
  }
  bool negative = (a.m < 0) != (b.m < 0);
  u128 ua = Abs(a.m), ub = Abs(b.m);
  int da = Digits128(ua);
  // Scale the dividend so that the truncated quotient has at least 22 digits
  // (or is an integer of at least 22, beyond the range): Finish then drops at
  // least one, and a quotient truncated below its last digit rounds as the
  // exact one would.
  int k = 22 + Digits128(ub) - da;
  if (k < b.s - a.s) k = b.s - a.s;
  int scale = a.s + k - b.s;
  if (da + k <= 38) {
    return Finish(negative, ua * kPow10.p[k] / ub, scale, out);
  }
  U256 n = U256::From(ua);
  n.MulPow10(k);
  return Finish(negative, Div(n, ub), scale, out);
}

std::int16_t Binary(const money10* a, const money10* b, money10* out, int (*op)(const Num&, const Num&, Num*)) {
  if (out == nullptr) return AMT_BADARG;
  if (a == nullptr || b == nullptr) {
    StoreZero(out);
    return AMT_BADARG;
  }
  Num x, y, r;
  bool okA = Read(a, &x), okB = Read(b, &y);
  int status = op(x, y, &r);
  Store(out, r);
  return static_cast<std::int16_t>(okA && okB ? status : AMT_CORRUPT);
}

// n / d and n % d for a divisor of 64 bits: two 64-bit divisions (a
// 128-bit division is a library call that handles every divisor).
inline u128 DivRem64(u128 n, std::uint64_t d, std::uint64_t* rem) {
#if defined(__x86_64__)
  const std::uint64_t hi = static_cast<std::uint64_t>(n >> 64), lo = static_cast<std::uint64_t>(n);
  const std::uint64_t qHi = hi / d;
  std::uint64_t qLo, r = hi % d;  // r < d: the second quotient fits 64 bits
  __asm__("divq %[d]" : "=a"(qLo), "+d"(r) : "a"(lo), [d] "r"(d));
  *rem = r;
  return (static_cast<u128>(qHi) << 64) | qLo;
#else
  *rem = static_cast<std::uint64_t>(n % d);
  return n / d;
#endif
}

// AmtDiv of two valid values with 64-bit mantissas (scale 0 in range), the
// divisor below 10^15 and the quotient below 10^18: the quotient that
// DivNum and Finish give, in one division. With e the quotient's digits
// before the point (floor(log10 q) + 1, negative below 0.1), they keep
// P = min(30, 21 - e) places, rounded half away from zero from the exact
// quotient, then drop trailing zeros; here the mantissa rounded at P places
// is round(|x| 10^(P - t) / |y|), t = sa - sb. Returns AMT_OK or AMT_RANGE,
// or -1 when it does not apply.
inline int Div64(std::int64_t x, unsigned sa, std::int64_t y, unsigned sb, Num* out) {
  const std::uint64_t ua = x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
  const std::uint64_t ub = y < 0 ? 0 - static_cast<std::uint64_t>(y) : static_cast<std::uint64_t>(y);
  if (ub == 0 || ub >= 1000000000000000ull) return -1;
  if (ua == 0) {
    *out = Num{};
    return AMT_OK;
  }
  const int da = Digits128(ua), db = Digits128(ub);
  const int t = static_cast<int>(sa) - static_cast<int>(sb);
  // By a power of ten (100 for a percentage): the dividend's digits at more
  // places, exact when they fit the 30 places.
  if (ub == kPow10.p[db - 1] && t + db - 1 >= 0 && t + db - 1 <= kMaxScale)
    return FinishRounded((x < 0) != (y < 0), ua, t + db - 1, out, true);
  // e of ua / ub: da - db, one more when ua / 10^da >= ub / 10^db.
  int e = da - db + (static_cast<u128>(ua) * kPow10.p[db] >= static_cast<u128>(ub) * kPow10.p[da]);
  e -= t;
  if (e > 18) return -1;  // the general road saturates, or the range check does
  const int places = 21 - e < kMaxScale ? 21 - e : kMaxScale;
  const int power = places - t;  // >= 0: places >= 21 - e and e <= da - t, or places is 30 and t <= 30
  if (power < 0 || da + power > 37) return -1;
  std::uint64_t rem;
  u128 q = DivRem64(static_cast<u128>(ua) * kPow10.p[power], ub, &rem);
  q += rem >= ub - rem;  // the remainder is at least one half
  return FinishRounded((x < 0) != (y < 0), q, places, out, true);
}

// ------------------------------------------------------------------ text

// Reads the text form of amtcalc.h. Returns AMT_OK, AMT_RANGE or
// AMT_BADTEXT (then *out is 0). Leading zeros are skipped; of the digits
// after them at most 22 are kept and at most 31 decimal places, which is one
// digit more than any result keeps, so rounding at the last kept place is
// exact.
int ParseText(const char* text, Num* out) {
  *out = Num{};
  const char* p = text;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  const char* intBegin = p;
  while (*p >= '0' && *p <= '9') ++p;
  const char* intEnd = p;
  const char* fracBegin = p;
  const char* fracEnd = p;
  if (*p == '.' || *p == ',') {
    fracBegin = ++p;
    while (*p >= '0' && *p <= '9') ++p;
    fracEnd = p;
  }
  if (*p != '\0' || (intBegin == intEnd && fracBegin == fracEnd)) return AMT_BADTEXT;

  while (intBegin < intEnd && *intBegin == '0') ++intBegin;
  if (intEnd - intBegin > 18) {
    *out = Saturated(negative);
    return AMT_RANGE;
  }
  u128 mag = 0;
  int significant = 0;
  for (const char* q = intBegin; q < intEnd; ++q, ++significant) mag = mag * 10 + static_cast<unsigned>(*q - '0');
  int scale = 0;
  for (const char* q = fracBegin; q < fracEnd && significant < kMaxDigits + 1 && scale < kMaxScale + 1; ++q) {
    mag = mag * 10 + static_cast<unsigned>(*q - '0');
    ++scale;
    if (mag != 0) ++significant;
  }
  return Finish(negative, mag, scale, out, false);  // an exact text keeps its places
}

// "00" to "99".
struct DigitPairs {
  char d[200];
  constexpr DigitPairs() : d() {
    for (int i = 0; i < 100; ++i) {
      d[2 * i] = static_cast<char>('0' + i / 10);
      d[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr DigitPairs kPairs{};

// The plain text of mag x 10^-scale (scale <= 30) when it needs no rounding:
// at most 19 characters; false otherwise. The digits are written two at a
// time, the trailing zeros of the fraction dropped as characters. A zero
// magnitude is never negative.
inline bool PlainText64(bool negative, std::uint64_t mag, unsigned scale, char* out) {
  if (mag == 0) negative = false;
  char buffer[48];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  while (mag >= 100) {
    const unsigned pair = static_cast<unsigned>(mag % 100);
    mag /= 100;
    p -= 2;
    std::memcpy(p, kPairs.d + 2 * pair, 2);
  }
  if (mag >= 10) {
    p -= 2;
    std::memcpy(p, kPairs.d + 2 * mag, 2);
  } else {
    *--p = static_cast<char>('0' + mag);
  }
  while (end - p <= static_cast<std::ptrdiff_t>(scale)) *--p = '0';  // at least one integer digit
  const char* point = end - scale;
  const char* fractionEnd = end;
  while (fractionEnd > point && fractionEnd[-1] == '0') --fractionEnd;
  const std::size_t integer = static_cast<std::size_t>(point - p);
  const std::size_t fraction = static_cast<std::size_t>(fractionEnd - point);
  if (negative + integer + (fraction > 0 ? 1 + fraction : 0) > 19) return false;
  char* w = out;
  if (negative) *w++ = '-';
  for (std::size_t i = 0; i < integer; ++i) *w++ = p[i];
  if (fraction > 0) {
    *w++ = '.';
    for (std::size_t i = 0; i < fraction; ++i) *w++ = point[i];
  }
  *w = '\0';
  return true;
}

// Writes the plain decimal text of n (at most 19 characters and the zero):
// a text that would be longer keeps the places that fit, its last one
// rounded half away from zero from the first dropped digit. The division by
// a power of ten and the digits run on 64-bit operations where they fit.
void WriteText(const Num& n, char* out) {
  bool negative = n.m < 0;
  u128 mag = Abs(n.m);
  int scale = n.s;
  if (mag <= UINT64_MAX && PlainText64(negative, static_cast<std::uint64_t>(mag), static_cast<unsigned>(scale), out))
    return;
  auto stripZeros = [&] {
    while (scale > 0) {
      u128 t = mag;
      if (DivMod10(t) != 0) break;
      mag = t;
      --scale;
    }
  };
  stripZeros();
  auto intDigits = [&] {
    int d = Digits128(mag) - scale;
    return d < 1 ? 1 : d;
  };
  int length = negative + intDigits() + (scale > 0 ? 1 + scale : 0);
  if (length > 19) {
    int keep = 19 - negative - intDigits() - 1;
    if (keep < 0) keep = 0;
    const int below = scale - keep - 1;  // digits below the first dropped one
    u128 q = mag;
    if (below > 19) {
      q /= kPow10.p[below];
    } else if (below > 0) {
      std::uint64_t rest;
      q = DivRem64(q, static_cast<std::uint64_t>(kPow10.p[below]), &rest);
    }
    mag = q;
    mag += DivMod10(mag) >= 5;
    scale = keep;
    stripZeros();
  }
  // At most 19 digits now, the value within the range: 64 bits.
  PlainText64(negative, static_cast<std::uint64_t>(mag), static_cast<unsigned>(scale), out);
}

// ---------------------------------------------------------------- double

constexpr double kExactPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double ToDouble(const Num& n) {
  if (n.m == 0) return 0.0;
  u128 mag = Abs(n.m);
  double r = 0.0;
  if (mag <= (static_cast<u128>(1) << 53) && n.s <= 22) {
    // Both operands exact, so the one division rounds correctly.
    r = static_cast<double>(static_cast<std::uint64_t>(mag)) / kExactPow10[n.s];
  } else {
    char text[64];
    char* w = text;
    char digits[40];
    int count = 0;
    while (mag != 0) {
      digits[count++] = static_cast<char>('0' + static_cast<int>(mag % 10));
      mag /= 10;
    }
    while (count > 0) *w++ = digits[--count];
    *w++ = 'e';
    *w++ = '-';
    w = std::to_chars(w, text + sizeof text, n.s).ptr;
    std::from_chars(text, w, r);
  }
  return n.m < 0 ? -r : r;
}

// The shortest decimal that reads back as a (a >= 0, not NaN) when its
// digits stay below 2^48 and it has at most 22 places: the mantissa and
// places of the fewest places p at which an integer n reads back, n / 10^p
// == a (a division of two exact doubles rounds correctly, as reading the
// text does). Below 2^48, a x 10^p is computed within 2^-5 and the integers
// that read back lie within 2^-4 of it, so the one that can is the nearest
// integer (the test before the division lets every such one through), and
// at most one does at each p. No decimal with fewer digits but more places
// reads back: a power of ten with at most p places would lie between it and
// n / 10^p, among the values that read back, and be found first. False when
// none is found this way.
inline bool ShortDecimal(double a, std::uint64_t* mantissa, int* places) {
  constexpr double kBound = 281474976710656.0;  // 2^48
  for (int p = 0; p <= 22; ++p) {
    const double x = a * kExactPow10[p];
    if (!(x < kBound)) return false;
    const auto n = static_cast<std::uint64_t>(x + 0.5);  // x + 0.5 is exact below 2^48
    const auto nearest = static_cast<double>(n);
    if (std::fabs(x - nearest) <= x * 0x1p-49 && nearest / kExactPow10[p] == a) {
      *mantissa = n;
      *places = p;
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace amtcalc

using namespace amtcalc;

// AmtToDouble [AMTCALC.2]: the nearest double; 0 for a null pointer.
double AmtToDouble(const money10* value) {
  if (value == nullptr) return 0.0;
  Num n;
  Read(value, &n);
  return ToDouble(n);
}

// AmtFromDouble [AMTCALC.3]: through the shortest text that reads back as
// the same double.
std::int16_t AmtFromDouble(double value, money10* out) {
  if (out == nullptr) return AMT_BADARG;
  if (std::isnan(value)) {
    StoreZero(out);
    return AMT_BADTEXT;
  }
  if (std::isinf(value)) {
    Store(out, Saturated(value < 0));
    return AMT_RANGE;
  }
  std::uint64_t few;
  int fewPlaces;
  if (AMT_LIKELY(ShortDecimal(std::fabs(value), &few, &fewPlaces))) {
    const auto m = static_cast<i128>(few);
    Store(out, value < 0 ? -m : m, few == 0 ? 0 : fewPlaces);
    return AMT_OK;
  }
  // The shortest digits that read back as the same double, in scientific
  // form ("6.121020783258273e+16"): at most 17 digits and an exponent.
  char text[40];
  auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (res.ec != std::errc{}) {
    StoreZero(out);
    return AMT_BADTEXT;
  }
  bool negative = false;
  u128 digits = 0;
  int count = 0, exponent = 0;
  const char* p = text;
  if (*p == '-') negative = *p++ == '-';
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
    ++count;
  }
  if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
  // value = digits x 10^(exponent - count + 1)
  int places = count - 1 - exponent;
  Num n;
  int status;
  if (places >= 0) {
    status = Finish(negative, digits, places, &n, false);
  } else if (count - places > 38) {  // at least 10^38: far beyond the range
    n = Saturated(negative);
    status = AMT_RANGE;
  } else {
    status = Finish(negative, digits * kPow10.p[-places], 0, &n, false);
  }
  Store(out, n);
  return static_cast<std::int16_t>(status);
}

// AmtFromText [AMTCALC.5]: see the text form in amtcalc.h.
std::int16_t AmtFromText(const char* text, money10* out) {
  if (out == nullptr) return AMT_BADARG;
  if (text == nullptr) {
    StoreZero(out);
    return AMT_BADARG;
  }
  Num n;
  int status = ParseText(text, &n);
  Store(out, n);
  return static_cast<std::int16_t>(status);
}

// AmtToText [AMTCALC.6]: the plain text, at most 19 characters.
std::int16_t AmtToText(const money10* value, char* out) {
  if (AMT_LIKELY(value != nullptr && out != nullptr)) {
    unsigned s = value->bytes[9];
    std::int64_t m;
    if (AMT_LIKELY(s <= kMaxScale && Load64(value, &m) && (s != 0 || InRange0(m)) &&
                   PlainText64(m < 0, m < 0 ? 0 - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m), s,
                               out)))
      return AMT_OK;
  }
  if (out == nullptr) return AMT_BADARG;
  if (value == nullptr) {
    std::strcpy(out, "0");
    return AMT_BADARG;
  }
  Num n;
  bool ok = Read(value, &n);
  WriteText(n, out);
  return ok ? AMT_OK : AMT_CORRUPT;
}

// AmtAdd [AMTCALC.7]: out = a + b.
std::int16_t AmtAdd(const money10* a, const money10* b, money10* out) { return AddSub<false>(a, b, out); }

// AmtCompare [AMTCALC.8]: exactly 1, 0 or -1. A null pointer reads as 0.
std::int16_t AmtCompare(const money10* a, const money10* b) {
  if (AMT_LIKELY(a != nullptr && b != nullptr)) {
    unsigned s = a->bytes[9];
    std::int64_t x, y;
    if (AMT_LIKELY(s == b->bytes[9] && s <= kMaxScale && (Load64(a, &x) & Load64(b, &y)) &&
                   (s != 0 || (InRange0(x) & InRange0(y)))))
      return static_cast<std::int16_t>((x > y) - (x < y));
  }
  return CompareWide(a, b);
}

// AmtSub [AMTCALC.9]: out = a - b.
std::int16_t AmtSub(const money10* a, const money10* b, money10* out) { return AddSub<true>(a, b, out); }

// AmtMul [AMTCALC.10]: out = a x b, rounded to 21 significant digits.
std::int16_t AmtMul(const money10* a, const money10* b, money10* out) {
  if (AMT_LIKELY(a != nullptr && b != nullptr && out != nullptr)) {
    unsigned s = a->bytes[9] + b->bytes[9];
    std::int64_t x, y, r;
    if (AMT_LIKELY(s <= kMaxScale && (Load64(a, &x) & Load64(b, &y)) &&
                   (a->bytes[9] != 0 || InRange0(x)) && (b->bytes[9] != 0 || InRange0(y)) &&
                   !__builtin_mul_overflow(x, y, &r) && (s != 0 || InRange0(r)))) {
      Store64(out, r, s);
      return AMT_OK;
    }
  }
  return Binary(a, b, out, MulNum);
}

// AmtDiv [AMTCALC.11]: out = a / b, rounded to 21 significant digits; a zero
// divisor gives 0 and AMT_DIVZERO.
std::int16_t AmtDiv(const money10* a, const money10* b, money10* out) {
  if (AMT_LIKELY(a != nullptr && b != nullptr && out != nullptr)) {
    unsigned sa = a->bytes[9], sb = b->bytes[9];
    std::int64_t x, y;
    Num q;
    int status;
    if (AMT_LIKELY(sa <= kMaxScale && sb <= kMaxScale && (Load64(a, &x) & Load64(b, &y)) &&
                   (sa != 0 || InRange0(x)) && (sb != 0 || InRange0(y)) &&
                   (status = Div64(x, sa, y, sb, &q)) >= 0)) {
      Store(out, q);
      return static_cast<std::int16_t>(status);
    }
  }
  return Binary(a, b, out, DivNum);
}

// AmtIsZero [AMTCALC.12]: 1 when the value is zero, else 0. A null pointer
// and a damaged scale read as 0.
std::int16_t AmtIsZero(const money10* value) {
  if (value == nullptr || value->bytes[9] > kMaxScale) return 1;
  return LoadMantissa(value) == 0 ? 1 : 0;
}

WIN_EXPORT_TABLE(WIN_EXPORT(AMTCALC_ORD_TODOUBLE, AmtToDouble), WIN_EXPORT(AMTCALC_ORD_FROMDOUBLE, AmtFromDouble),
                 WIN_EXPORT(AMTCALC_ORD_FROMTEXT, AmtFromText), WIN_EXPORT(AMTCALC_ORD_TOTEXT, AmtToText),
                 WIN_EXPORT(AMTCALC_ORD_ADD, AmtAdd), WIN_EXPORT(AMTCALC_ORD_COMPARE, AmtCompare),
                 WIN_EXPORT(AMTCALC_ORD_SUB, AmtSub), WIN_EXPORT(AMTCALC_ORD_MUL, AmtMul),
                 WIN_EXPORT(AMTCALC_ORD_DIV, AmtDiv), WIN_EXPORT(AMTCALC_ORD_ISZERO, AmtIsZero));
