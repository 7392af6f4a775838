// wsprintf and the lstr text functions.
#include <cstring>

#include "internal.h"

namespace {

constexpr int kMaxOutput = 1024;  // wsprintf writes at most this, zero included

struct Out {
  char* p;
  int len = 0;
  void Put(char c) {
    if (len < kMaxOutput - 1) p[len++] = c;
  }
  void Put(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Put(s[i]);
  }
  void Pad(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
};

// Digits of v in base 10 or 16, most significant first, into buf; returns count.
int Digits(std::uint32_t v, bool hex, bool upper, char* buf) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char rev[16];
  int n = 0;
  do {
    rev[n++] = set[hex ? (v & 15u) : (v % 10u)];
    v = hex ? (v >> 4) : (v / 10u);
  } while (v);
  for (int i = 0; i < n; ++i) buf[i] = rev[n - 1 - i];
  return n;
}

}  // namespace

// wvsprintf: formats %d %i %u %x %X %s %c with the size prefixes l (a 32-bit
// LONG/DWORD, which arrives as int) and h, the flags '-' (left align), '0'
// (zero padding of numbers) and '#' (0x/0X before a non-zero hexadecimal), a
// width and a precision (most characters of %s, fewest digits of a number).
// "%%" is a percent sign. Any other conversion is copied as written, and takes
// no argument. No floating point. The output holds at most 1023 characters
// and the zero; the result is its length.
SUITE_EXPORT int wvsprintf(LPSTR out, LPCSTR format, va_list args) {
  if (!out) return 0;
  Out o{out};
  if (!format) {
    out[0] = '\0';
    return 0;
  }
  va_list ap;
  va_copy(ap, args);
  const char* f = format;
  while (*f) {
    if (*f != '%') {
      o.Put(*f++);
      continue;
    }
    const char* start = f++;
    if (*f == '%') {
      o.Put('%');
      ++f;
      continue;
    }
    bool left = false, zero = false, alt = false;
    for (;; ++f) {
      if (*f == '-') left = true;
      else if (*f == '0') zero = true;
      else if (*f == '#') alt = true;
      else break;
    }
    int width = 0;
    while (*f >= '0' && *f <= '9') {
      if (width < kMaxOutput) width = width * 10 + (*f - '0');
      ++f;
    }
    int precision = -1;
    if (*f == '.') {
      ++f;
      precision = 0;
      while (*f >= '0' && *f <= '9') {
        if (precision < kMaxOutput) precision = precision * 10 + (*f - '0');
        ++f;
      }
    }
    char size = 0;
    if (*f == 'l' || *f == 'L' || *f == 'h') size = *f++;
    char conv = *f;
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X': {
        bool isSigned = conv == 'd' || conv == 'i';
        bool hex = conv == 'x' || conv == 'X';
        std::uint32_t mag;
        bool negative = false;
        if (isSigned) {
          std::int32_t v = va_arg(ap, int);
          if (size == 'h') v = static_cast<std::int16_t>(v);
          negative = v < 0;
          mag = negative ? std::uint32_t(0) - std::uint32_t(v) : std::uint32_t(v);
        } else {
          mag = va_arg(ap, unsigned int);
          if (size == 'h') mag = static_cast<std::uint16_t>(mag);
        }
        char digits[16];
        int nd = Digits(mag, hex, conv == 'X', digits);
        if (precision == 0 && mag == 0) nd = 0;
        int zeros = precision > nd ? precision - nd : 0;
        const char* prefix = negative ? "-" : (alt && hex && mag != 0 ? (conv == 'X' ? "0X" : "0x") : "");
        int plen = int(std::strlen(prefix));
        int body = plen + zeros + nd;
        int pad = width > body ? width - body : 0;
        if (left) {
          o.Put(prefix, std::size_t(plen));
          o.Pad('0', zeros);
          o.Put(digits, std::size_t(nd));
          o.Pad(' ', pad);
        } else if (zero && precision < 0) {
          o.Put(prefix, std::size_t(plen));
          o.Pad('0', zeros + pad);
          o.Put(digits, std::size_t(nd));
        } else {
          o.Pad(' ', pad);
          o.Put(prefix, std::size_t(plen));
          o.Pad('0', zeros);
          o.Put(digits, std::size_t(nd));
        }
        ++f;
        break;
      }
      case 's': {
        const char* s = va_arg(ap, const char*);
        if (!s) s = "(null)";
        std::size_t n = 0;
        while (s[n] && (precision < 0 || n < std::size_t(precision))) ++n;
        int pad = width > int(n) ? width - int(n) : 0;
        if (!left) o.Pad(' ', pad);
        o.Put(s, n);
        if (left) o.Pad(' ', pad);
        ++f;
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(ap, int));
        int n = c ? 1 : 0;
        int pad = width > n ? width - n : 0;
        if (!left) o.Pad(' ', pad);
        if (c) o.Put(c);
        if (left) o.Pad(' ', pad);
        ++f;
        break;
      }
      default:
        // Not a conversion: copy it as written (a '%' at the very end too).
        if (*f) ++f;
        o.Put(start, std::size_t(f - start));
        break;
    }
  }
  va_end(ap);
  out[o.len] = '\0';
  return o.len;
}

SUITE_EXPORT int wsprintf(LPSTR out, LPCSTR format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = wvsprintf(out, format, ap);
  va_end(ap);
  return n;
}

// The lstr functions take a null source as the empty text and return nullptr
// for a null destination.
SUITE_EXPORT LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
  if (!dest) return nullptr;
  if (!src) src = "";
  std::memmove(dest, src, std::strlen(src) + 1);
  return dest;
}

// Copies at most size-1 bytes and the zero; nothing when size <= 0.
SUITE_EXPORT LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int size) {
  if (!dest) return nullptr;
  if (size <= 0) return dest;
  if (!src) src = "";
  int i = 0;
  for (; i < size - 1 && src[i]; ++i) dest[i] = src[i];
  dest[i] = '\0';
  return dest;
}

SUITE_EXPORT LPSTR lstrcat(LPSTR dest, LPCSTR src) {
  if (!dest) return nullptr;
  if (!src) src = "";
  std::memmove(dest + std::strlen(dest), src, std::strlen(src) + 1);
  return dest;
}

SUITE_EXPORT int lstrlen(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }

// Byte order, bytes unsigned. Returns -1, 0 or 1.
SUITE_EXPORT int lstrcmp(LPCSTR a, LPCSTR b) {
  int r = std::strcmp(a ? a : "", b ? b : "");
  return (r > 0) - (r < 0);
}

// Byte order after folding ASCII letters and the Turkish letter pairs.
SUITE_EXPORT int lstrcmpi(LPCSTR a, LPCSTR b) {
  return win16::CompareFolded(win16::TextOrEmpty(a), win16::TextOrEmpty(b));
}
