// Windows-1254 texts written in UTF-8 source.
//
// Section names, INI keys and other texts that the code itself holds are
// written in UTF-8 in the source and must reach the outside libraries in
// Windows-1254. `W<"Kayıt">` is that text, converted at compile time; a
// character without a Windows-1254 form does not compile.
#pragma once

#include <cstddef>

namespace kit {

namespace detail {

// Windows-1254 byte of a code point, or -1.
constexpr int Cp1254Byte(char32_t cp) {
  if (cp < 0x80) return int(cp);
  constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (high[i] == cp) return 0x80 + i;
  switch (cp) {
    case 0x011E: return 0xD0;
    case 0x0130: return 0xDD;
    case 0x015E: return 0xDE;
    case 0x011F: return 0xF0;
    case 0x0131: return 0xFD;
    case 0x015F: return 0xFE;
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: return -1;
    default: break;
  }
  if (cp >= 0xA0 && cp <= 0xFF) return int(cp);
  return -1;
}

}  // namespace detail

// A text literal converted to Windows-1254; usable as a template argument.
template <std::size_t N>
struct Text1254 {
  char bytes[N] = {};
  std::size_t size = 0;

  consteval Text1254(const char (&utf8)[N]) {
    std::size_t i = 0;
    while (i + 1 < N) {
      unsigned char c = static_cast<unsigned char>(utf8[i]);
      char32_t cp;
      std::size_t extra;
      if (c < 0x80) { cp = c; extra = 0; }
      else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
      else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
      else throw "text without a Windows-1254 form";
      for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      int b = detail::Cp1254Byte(cp);
      if (b < 0) throw "text without a Windows-1254 form";
      bytes[size++] = static_cast<char>(b);
      i += extra + 1;
    }
    bytes[size] = 0;
  }
  constexpr const char* c_str() const { return bytes; }
};

template <Text1254 T>
inline constexpr const char* W = T.bytes;

}  // namespace kit
