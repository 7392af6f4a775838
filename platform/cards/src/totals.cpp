#include "totals.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "amtcalc.h"
#include "suite/regularfile.h"

namespace cards {
namespace {

// ---------------------------------------------------------------- JSON text
//
// A reader of JSON text over [p, end) that accepts exactly what the JSON
// library accepts (RFC 8259: strings of well-formed UTF-8 without raw
// control characters, escapes with paired surrogates, numbers that are
// finite as doubles), every step bounded by `end`. Containers nest at most
// kMaxDepth levels.

constexpr int kMaxDepth = 1024;

class Json {
 public:
  Json(const char* p, const char* end) : p_(p), end_(end) {}

  const char* at() const { return p_; }
  bool AtEnd() const { return p_ == end_; }
  char Peek() const { return p_ < end_ ? *p_ : '\0'; }

  void Blanks() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // Takes `c` after blanks.
  bool Take(char c) {
    Blanks();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  // A string at p_. Its text: `raw` (between the quotes) when it holds no
  // escape; else its decoded form in `decoded`, with `raw` pointing there.
  bool String(std::string_view* raw, std::string* decoded) {
    if (p_ == end_ || *p_ != '"') return false;
    const char* start = ++p_;
    bool escaped = false;
    for (;;) {
      while (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x20 && static_cast<unsigned char>(*p_) < 0x80 &&
             *p_ != '"' && *p_ != '\\')
        ++p_;
      if (p_ == end_) return false;
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c == '\\') {
        escaped = true;
        if (!Escape(nullptr)) return false;
        continue;
      }
      if (!Utf8()) return false;
    }
    const char* stop = p_++;
    if (!raw) return true;
    if (!escaped) {
      *raw = std::string_view(start, std::size_t(stop - start));
      return true;
    }
    // Decode again, now that the string is known to be sound.
    decoded->clear();
    Json again(start, stop);
    while (again.p_ < stop) {
      if (*again.p_ == '\\') again.Escape(decoded);
      else decoded->push_back(*again.p_++);
    }
    *raw = *decoded;
    return true;
  }

  // A number at p_; its text in `text`.
  bool Number(std::string_view* text) {
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      Digits();
    } else {
      return false;
    }
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (!Digits()) return false;
    }
    bool exponent = false;
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digits()) return false;
      exponent = true;
    }
    std::string_view t(start, std::size_t(p_ - start));
    if (text) *text = t;
    // Only an exponent or a very long number can leave the range of a
    // double, which the JSON library refuses.
    if (exponent || t.size() > 300) return std::isfinite(ToDouble(t));
    return true;
  }

  // Passes over one value, checking it whole.
  bool Skip() {
    char open[kMaxDepth];
    int depth = 0;
    for (;;) {
      // A value.
      Blanks();
      if (p_ == end_) return false;
      switch (*p_) {
        case '{':
        case '[': {
          if (depth == kMaxDepth) return false;
          char c = *p_++;
          if (Take(c == '{' ? '}' : ']')) break;
          open[depth++] = c;
          if (c == '{' && !Key()) return false;
          continue;
        }
        case '"':
          if (!String(nullptr, nullptr)) return false;
          break;
        case 't':
          if (!Word("true")) return false;
          break;
        case 'f':
          if (!Word("false")) return false;
          break;
        case 'n':
          if (!Word("null")) return false;
          break;
        default:
          if (!Number(nullptr)) return false;
          break;
      }
      // After a value: the next member or the end of the containers it closes.
      for (;;) {
        if (depth == 0) return true;
        Blanks();
        if (p_ == end_) return false;
        char top = open[depth - 1];
        if (*p_ == ',') {
          ++p_;
          if (top == '{' && !Key()) return false;
          break;
        }
        if (*p_ != (top == '{' ? '}' : ']')) return false;
        ++p_;
        --depth;
      }
    }
  }

  // A member's key and its colon.
  bool Key(std::string_view* text = nullptr, std::string* decoded = nullptr) {
    Blanks();
    return String(text, decoded) && Take(':');
  }

  // After a member: true with `more` set at ",", true at the closing "}".
  bool NextMember(bool* more) {
    Blanks();
    if (p_ == end_) return false;
    if (*p_ == ',') {
      ++p_;
      *more = true;
      return true;
    }
    *more = false;
    if (*p_ != '}') return false;
    ++p_;
    return true;
  }

  // "{" and whether the object has a first member.
  bool OpenObject(bool* members) {
    Blanks();
    if (p_ == end_ || *p_ != '{') return false;
    ++p_;
    Blanks();
    *members = !(p_ < end_ && *p_ == '}');
    if (!*members) ++p_;
    return true;
  }

  static double ToDouble(std::string_view t) {
    char small[64];
    std::string large;
    const char* z;
    if (t.size() < sizeof small) {
      std::memcpy(small, t.data(), t.size());
      small[t.size()] = 0;
      z = small;
    } else {
      large.assign(t);
      z = large.c_str();
    }
    return std::strtod(z, nullptr);
  }

 private:
  bool Digits() {
    const char* start = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ > start;
  }

  bool Word(const char* w) {
    std::size_t n = std::strlen(w);
    if (std::size_t(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
    p_ += n;
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes at p_.
  bool Utf8() {
    auto in = [&](std::size_t i, unsigned lo, unsigned hi) {
      if (std::size_t(end_ - p_) <= i) return false;
      unsigned c = static_cast<unsigned char>(p_[i]);
      return c >= lo && c <= hi;
    };
    unsigned c = static_cast<unsigned char>(*p_);
    std::size_t n;
    bool ok;
    if (c >= 0xC2 && c <= 0xDF) n = 2, ok = in(1, 0x80, 0xBF);
    else if (c == 0xE0) n = 3, ok = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF);
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3, ok = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF);
    else if (c == 0xED) n = 3, ok = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF);
    else if (c == 0xF0) n = 4, ok = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
    else if (c >= 0xF1 && c <= 0xF3) n = 4, ok = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
    else if (c == 0xF4) n = 4, ok = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
    else return false;
    if (!ok) return false;
    p_ += n;
    return true;
  }

  bool Hex4(unsigned* v) {
    if (end_ - p_ < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      unsigned d = c >= '0' && c <= '9' ? unsigned(c - '0')
                   : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                   : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                          : 16u;
      if (d == 16) return false;
      *v = *v * 16 + d;
    }
    return true;
  }

  // An escape at p_ (the backslash), appended to `out` when given.
  bool Escape(std::string* out) {
    if (end_ - p_ < 2) return false;
    char e = p_[1];
    p_ += 2;
    const char* simple = "\"\"\\\\//b\bf\fn\nr\rt\t";
    for (const char* s = simple; *s; s += 2) {
      if (e == s[0]) {
        if (out) out->push_back(s[1]);
        return true;
      }
    }
    if (e != 'u') return false;
    unsigned cp;
    if (!Hex4(&cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      unsigned low;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (out) {
      if (cp < 0x80) {
        out->push_back(char(cp));
      } else if (cp < 0x800) {
        out->push_back(char(0xC0 | (cp >> 6)));
        out->push_back(char(0x80 | (cp & 0x3F)));
      } else if (cp < 0x10000) {
        out->push_back(char(0xE0 | (cp >> 12)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
      } else {
        out->push_back(char(0xF0 | (cp >> 18)));
        out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
      }
    }
    return true;
  }

  const char* p_;
  const char* end_;
};

// Skips a byte-order mark at the start of the text.
const char* AfterMark(const char* p, const char* end) {
  if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) return p + 3;
  return p;
}

// A key of the totals file as a number: an optional "-" and at most ten
// decimal digits, within [lo, hi].
bool KeyNumber(std::string_view s, long long lo, long long hi, long long* out) {
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.size() - i > 10) return false;
  long long v = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] < '0' || s[j] > '9') return false;
    v = v * 10 + (s[j] - '0');
  }
  if (i) v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

const char* KeyOf(TotalsOf library) {
  switch (library) {
    case TotalsOf::Party: return "PARTYCARD";
    case TotalsOf::Item: return "ITEMCARD";
    default: return "ACCTCHART";
  }
}

// Card ids in the order of their decimal texts, the order in which the
// JSON library writes object keys: a file it wrote needs no sorting.
unsigned Digits(std::uint32_t v) {
  unsigned n = 1;
  while (v >= 10) v /= 10, ++n;
  return n;
}
bool TextLess(std::uint32_t x, std::uint32_t y) {
  unsigned dx = Digits(x), dy = Digits(y);
  std::uint64_t a = x, b = y;
  for (unsigned d = dx; d < dy; ++d) a *= 10;
  for (unsigned d = dy; d < dx; ++d) b *= 10;
  // Equal after padding: the shorter text is a prefix of the longer one.
  return a != b ? a < b : dx < dy;
}

// A value of the file as a money10: a text by AmtFromText (zero when it is
// no amount), a number by AmtFromDouble.
void ValueAt(const char* p, const char* end, money10* out) {
  Json j(p, end);
  if (j.Peek() == '"') {
    std::string_view text;
    std::string decoded;
    j.String(&text, &decoded);
    std::string z(text);
    if (AmtFromText(z.c_str(), out) != 0) AmtFromText("0", out);
    return;
  }
  std::string_view number;
  j.Number(&number);
  double v = Json::ToDouble(number);
  // An integer is read as an integer first: "-0" is zero.
  if (v == 0 && number.find_first_of(".eE") == std::string_view::npos) v = 0;
  AmtFromDouble(v, out);
}

bool IsAmountValue(char c) { return c == '"' || c == '-' || (c >= '0' && c <= '9'); }

}  // namespace

bool IsJson(std::string_view text) {
  const char* end = text.data() + text.size();
  Json j(AfterMark(text.data(), end), end);
  if (!j.Skip()) return false;
  j.Blanks();
  return j.AtEnd();
}

bool TotalsFile::Open(const std::string& path, TotalsOf library, std::string* why) {
  Close();
  library_ = library;
  const char* kind = nullptr;
  struct stat st {};
  int fd = suite::OpenRegular(path, O_RDONLY | O_NOCTTY, 0, &kind, &st);
  if (fd == suite::kNotRegular) {
    *why = path + " is " + kind + ", not a regular file";
    return false;
  }
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;  // no totals
    *why = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  if (std::uint64_t(st.st_size) > kMaxTotalsFileSize) {
    *why = path + " is larger than " + std::to_string(kMaxTotalsFileSize >> 20) + " MiB";
    ok = false;
  } else if (st.st_size > 0) {
    void* m = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (m == MAP_FAILED) {
      *why = path + ": " + std::strerror(errno);
      ok = false;
    } else {
      text_ = static_cast<const char*>(m);
      size_ = std::size_t(st.st_size);
    }
  }
  ::close(fd);
  return ok;
}

void TotalsFile::Close() {
  if (text_) ::munmap(const_cast<char*>(text_), size_);
  text_ = nullptr;
  size_ = 0;
  indexed_ = false;
  indexings_ = 0;
  std::vector<Card>().swap(cards_);
  lastValid_ = false;
}

// Reads the whole text; indexes the cards under the library's own key.
// Text that is not JSON holds no totals.
void TotalsFile::Index() {
  indexed_ = true;
  ++indexings_;
  cards_.clear();
  if (!text_) return;
  const char* end = text_ + size_;
  Json j(AfterMark(text_, end), end);
  const std::string_view own = KeyOf(library_);
  bool sorted = true, ok = false, members = false;
  std::string decoded;
  j.Blanks();
  if (j.Peek() != '{') {
    ok = j.Skip();  // sound or not, no object holds no totals
  } else if (j.OpenObject(&members)) {
    ok = true;
    for (bool more = members; more && ok;) {
      std::string_view library;
      ok = j.Key(&library, &decoded);
      if (!ok) break;
      j.Blanks();
      bool cardsMore = false;
      if (library != own || j.Peek() != '{') {
        ok = j.Skip();
      } else if ((ok = j.OpenObject(&cardsMore))) {
        while (ok && cardsMore) {
          std::string_view key;
          if (!(ok = j.Key(&key, &decoded))) break;
          long long id;
          j.Blanks();
          if (KeyNumber(key, 0, 4294967295LL, &id) && j.Peek() == '{') {
            Card c{std::uint32_t(id), std::uint32_t(j.at() - text_)};
            if (!cards_.empty() && TextLess(c.id, cards_.back().id)) sorted = false;
            cards_.push_back(c);
          }
          ok = j.Skip() && j.NextMember(&cardsMore);
        }
      }
      ok = ok && j.NextMember(&more);
    }
  }
  if (ok) {
    j.Blanks();
    ok = j.AtEnd();
  }
  if (!ok) {
    std::vector<Card>().swap(cards_);
    return;
  }
  if (!sorted)
    std::stable_sort(cards_.begin(), cards_.end(), [](const Card& x, const Card& y) { return TextLess(x.id, y.id); });
  cards_.shrink_to_fit();
}

// The last value under key `a` (and under it `b`, ITEMCARD) of the card
// object at `offset`, which Index found sound.
bool TotalsFile::FindIn(std::uint32_t offset, std::int32_t a, std::int32_t b, money10* out) const {
  const char* end = text_ + size_;
  Json j(text_ + offset, end);
  const char* found = nullptr;
  std::string decoded;
  bool more = false;
  j.OpenObject(&more);
  const bool nested = library_ == TotalsOf::Item;
  while (more) {
    std::string_view key;
    j.Key(&key, &decoded);
    long long v;
    j.Blanks();
    bool match = KeyNumber(key, -32768, 32767, &v) && v == a;
    if (match && !nested && IsAmountValue(j.Peek())) {
      found = j.at();
    } else if (match && nested && j.Peek() == '{') {
      bool inner = false;
      j.OpenObject(&inner);
      while (inner) {
        std::string_view w;
        j.Key(&w, &decoded);
        j.Blanks();
        if (KeyNumber(w, -2147483648LL, 2147483647LL, &v) && v == b && IsAmountValue(j.Peek())) found = j.at();
        j.Skip();
        j.NextMember(&inner);
      }
      j.NextMember(&more);
      continue;
    }
    j.Skip();
    j.NextMember(&more);
  }
  if (!found) return false;
  ValueAt(found, end, out);
  return true;
}

bool TotalsFile::Find(std::uint32_t id, std::int32_t a, std::int32_t b, money10* out) {
  if (!indexed_) Index();
  if (cards_.empty()) return false;
  if (!lastValid_ || lastId_ != id) {
    auto less = [](const Card& x, const Card& y) { return TextLess(x.id, y.id); };
    auto range = std::equal_range(cards_.begin(), cards_.end(), Card{id, 0}, less);
    lastId_ = id;
    lastFirst_ = std::size_t(range.first - cards_.begin());
    lastEnd_ = std::size_t(range.second - cards_.begin());
    lastValid_ = true;
  }
  // The card given last that holds the key.
  for (std::size_t i = lastEnd_; i > lastFirst_; --i)
    if (FindIn(cards_[i - 1].offset, a, b, out)) return true;
  return false;
}

}  // namespace cards
