#include "suite/cp1254.h"

#include <cstdint>
#include <cstring>

namespace suite {
namespace {

// Code points of bytes 0x80..0x9F. Undefined bytes keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char32_t CodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b < 0xA0) return kHigh[b - 0x80];
  // From 0xA0 on a byte equals its code point except for these six letters, so U+00D0, for one,
  // has no byte at all.
  switch (b) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return b;
  }
}

int ByteOf(char32_t cp) {
  if (cp < 0x80) return int(cp);
  for (int b = 0x80; b < 0x100; ++b)
    if (CodePoint(static_cast<unsigned char>(b)) == cp) return b;
  return -1;
}

// Handles code points below 0x10000 only, which covers what CodePoint yields; U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// The UTF-8 form of every byte, made once: its length, then up to three bytes.
struct Utf8Forms {
  unsigned char form[256][4];
  Utf8Forms() {
    for (int b = 0; b < 256; ++b) {
      std::string s;
      AppendUtf8(s, CodePoint(static_cast<unsigned char>(b)));
      form[b][0] = static_cast<unsigned char>(s.size());
      for (std::size_t i = 0; i < s.size(); ++i) form[b][i + 1] = static_cast<unsigned char>(s[i]);
    }
  }
};

// An ASCII text (the common case: codes, numbers, most names) is appended
// as it is; otherwise the ASCII run before the first other byte, then byte
// by byte.
void AppendCp1254AsUtf8(std::string& out, std::string_view text) {
  static const Utf8Forms forms;
  std::size_t ascii = 0;
  for (std::uint64_t chunk; ascii + 8 <= text.size(); ascii += 8) {
    std::memcpy(&chunk, text.data() + ascii, 8);
    if (chunk & 0x8080808080808080ull) break;
  }
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  out.append(text.data(), ascii);
  if (ascii == text.size()) return;
  std::size_t n = out.size();
  out.resize(n + (text.size() - ascii) * 3);
  char* w = out.data() + n;
  for (std::size_t i = ascii; i < text.size(); ++i) {
    const unsigned char* f = forms.form[static_cast<unsigned char>(text[i])];
    std::memcpy(w, f + 1, 3);  // the form's unused bytes land in the room still to be written
    w += f[0];
  }
  out.resize(std::size_t(w - out.data()));
}

std::string Cp1254ToUtf8(std::string_view text) {
  std::string out;
  AppendCp1254AsUtf8(out, text);
  return out;
}

std::optional<std::string> Utf8ToCp1254(std::string_view s, char32_t* badChar) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  auto fail = [&](char32_t c) -> std::optional<std::string> {
    if (badChar) *badChar = c;
    return std::nullopt;
  };
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return fail(0xFFFFFFFF);
    // A lone C3 needs one more byte: 0 + 1 >= 1, so it fails before s[i + k] is read.
    if (i + std::size_t(extra) >= s.size() && extra > 0) return fail(0xFFFFFFFF);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return fail(0xFFFFFFFF);
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as C0 AF giving 0x2F below the minimum 0x80, and surrogates.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail(0xFFFFFFFF);
    int b = ByteOf(cp);
    // A well-formed character without a byte is reported itself; 0xFFFFFFFF stands for malformed
    // input.
    if (b < 0) return fail(cp);
    out += char(b);
    i += std::size_t(extra) + 1;
  }
  return out;
}

}  // namespace suite
