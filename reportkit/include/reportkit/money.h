// A thin value type over money10 whose operators call AMTCALC, so module
// code reads `total += line` while every operation still goes through the
// money library.
#pragma once

#include <cstdint>

#include "amtcalc.h"
#include "suite/types.h"

namespace kit {

// The zero of the run, made with AmtFromText("0") by STARTREPORT.
const money10& Zero();

class Amount {
 public:
  Amount() : m_(Zero()) {}
  Amount(const money10& m) : m_(m) {}  // NOLINT: a money10 is an amount
  static Amount FromText(const char* text) {
    money10 m;
    AmtFromText(text, &m);
    return Amount(m);
  }
  static Amount FromDouble(double d) {
    money10 m;
    AmtFromDouble(d, &m);
    return Amount(m);
  }

  const money10& raw() const { return m_; }
  money10& raw() { return m_; }
  operator money10() const { return m_; }  // NOLINT: passed by value to the output host

  bool IsZero() const { return AmtIsZero(&m_) != 0; }
  double ToDouble() const { return AmtToDouble(&m_); }
  // AmtToText into a buffer of at least 20 bytes.
  const char* ToText(char* out) const {
    AmtToText(&m_, out);
    return out;
  }
  int Compare(const Amount& b) const { return AmtCompare(&m_, &b.m_); }

  Amount& operator+=(const Amount& b) { AmtAdd(&m_, &b.m_, &m_); return *this; }
  Amount& operator-=(const Amount& b) { AmtSub(&m_, &b.m_, &m_); return *this; }
  Amount& operator*=(const Amount& b) { AmtMul(&m_, &b.m_, &m_); return *this; }
  Amount& operator/=(const Amount& b) { AmtDiv(&m_, &b.m_, &m_); return *this; }
  friend Amount operator+(Amount a, const Amount& b) { return a += b; }
  friend Amount operator-(Amount a, const Amount& b) { return a -= b; }
  friend Amount operator*(Amount a, const Amount& b) { return a *= b; }
  friend Amount operator/(Amount a, const Amount& b) { return a /= b; }
  friend bool operator<(const Amount& a, const Amount& b) { return a.Compare(b) < 0; }
  friend bool operator>(const Amount& a, const Amount& b) { return a.Compare(b) > 0; }
  friend bool operator<=(const Amount& a, const Amount& b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const Amount& a, const Amount& b) { return a.Compare(b) >= 0; }
  friend bool operator==(const Amount& a, const Amount& b) { return a.Compare(b) == 0; }

 private:
  money10 m_;
};

}  // namespace kit
