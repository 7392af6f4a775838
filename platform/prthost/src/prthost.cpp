// PRTHOST: places the sections of a report on pages by its layout, and
// takes spreadsheet rows.
#include "prthost.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "amtcalc.h"
#include "prthost/layout_format.h"
#include "prthost_host.h"
#include "suite/cp1254.h"
#include "win16.h"

namespace prt {
namespace {

using kit::layout::Band;
using kit::layout::Field;

// One value as the module sent it. A text is read where the module keeps
// it, which lasts for the call; a copy of the value (a section kept for a
// later page) holds its own.
struct RawValue {
  char type = 't';
  const char* chars = "";  // the text (Windows-1254): `size` bytes
  std::size_t size = 0;
  std::string owned;       // a copy's own text
  date4 date{};
  int integer = 0;
  money10 money{};

  RawValue() = default;
  RawValue(const RawValue& o) { *this = o; }
  RawValue& operator=(const RawValue& o) {
    if (this == &o) return *this;
    type = o.type;
    owned.assign(o.chars, o.size);
    chars = owned.data();
    size = owned.size();
    date = o.date;
    integer = o.integer;
    money = o.money;
    return *this;
  }
};

struct Placed {
  const Band* band = nullptr;
  std::vector<RawValue> values;
  int y = 0;  // top edge in layout units from the top of the page
};

// The character grid of one page, kept between pages: a page is drawn into
// the same cells, cleared, and rendered into the caller's text.
class Grid {
 public:
  // A grid of the same size is cleared where the last page wrote (every
  // cell right of a row's end is still blank).
  void Reset(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 1);
    if (rows == rows_ && cols == cols_ && cells_.size() == std::size_t(rows_) * std::size_t(cols_)) {
      for (std::size_t r = 0; r < ends_.size(); ++r) {
        if (ends_[r] > 0) std::memset(&cells_[r * std::size_t(cols_)], ' ', std::size_t(ends_[r]));
        ends_[r] = 0;
      }
      return;
    }
    rows_ = rows;
    cols_ = cols;
    cells_.assign(std::size_t(rows_) * std::size_t(cols_), ' ');
    ends_.assign(std::size_t(rows_), 0);
  }
  // Writes n bytes from col on; what lies outside the page is dropped.
  void put(int row, int col, const char* text, std::size_t n) {
    std::size_t first, count;
    if (!Clip(row, col, n, &first, &count)) return;
    std::memcpy(&cells_[Cell(row, col) + first], text + first, count);
    Touch(row, col, first + count);
  }
  void put(int row, int col, std::string_view text) { put(row, col, text.data(), text.size()); }
  // n copies of c from col on.
  void fill(int row, int col, char c, std::size_t n) {
    std::size_t first, count;
    if (!Clip(row, col, n, &first, &count)) return;
    std::memset(&cells_[Cell(row, col) + first], c, count);
    Touch(row, col, first + count);
  }
  // The page as UTF-8, each row without its trailing blanks and ended by a
  // line feed, in a buffer of the grid's that the next call overwrites.
  std::string_view render() {
    static const HighForms high;
    // Room for every byte at its longest; the buffer only grows, so it is
    // not cleared for every page.
    const std::size_t room = cells_.size() * 3 + std::size_t(rows_);
    if (text_.size() < room) text_.resize(room);
    char* w = text_.data();
    for (int r = 0; r < rows_; ++r) {
      const char* line = cells_.data() + std::size_t(r) * std::size_t(cols_);
      std::size_t end = std::size_t(ends_[std::size_t(r)]);
      while (end > 0 && line[end - 1] == ' ') --end;
      // Eight bytes at a time: the ASCII bytes before the first byte from
      // 0x80 as they are (all eight written, those kept counted), then that
      // byte by its form (three bytes written, its length kept).
      auto one = [&](unsigned char b) {
        if (b < 0x80) {
          *w++ = char(b);
        } else {
          const unsigned char* f = high.form[b - 0x80];
          std::memcpy(w, f + 1, 3);
          w += f[0];
        }
      };
      std::size_t i = 0;
      while (i + 8 <= end) {
        std::uint64_t chunk;
        std::memcpy(&chunk, line + i, 8);
        std::memcpy(w, &chunk, 8);
        const std::uint64_t highBits = chunk & 0x8080808080808080ull;
        if (highBits == 0) {
          w += 8;
          i += 8;
          continue;
        }
        static_assert(std::endian::native == std::endian::little, "the first byte is the chunk's lowest");
        const std::size_t ascii = std::size_t(std::countr_zero(highBits)) / 8;
        w += ascii;
        i += ascii;
        one(static_cast<unsigned char>(line[i++]));
      }
      for (; i < end; ++i) one(static_cast<unsigned char>(line[i]));
      *w++ = '\n';
    }
    return std::string_view(text_.data(), std::size_t(w - text_.data()));
  }

 private:
  // The UTF-8 forms of the bytes 0x80..0xFF (length, then up to three
  // bytes), taken from the suite's Windows-1254 conversion.
  struct HighForms {
    unsigned char form[128][4] = {};
    HighForms() {
      for (int b = 0x80; b < 0x100; ++b) {
        const char c = char(b);
        std::string u = suite::Cp1254ToUtf8(std::string_view(&c, 1));
        std::size_t n = std::min<std::size_t>(u.size(), 3);
        form[b - 0x80][0] = static_cast<unsigned char>(n);
        std::memcpy(form[b - 0x80] + 1, u.data(), n);
      }
    }
  };

  // Nothing lies right of a row's end but blanks.
  void Touch(int row, int col, std::size_t written) {
    int end = int(col + std::ptrdiff_t(written));
    if (end > ends_[std::size_t(row)]) ends_[std::size_t(row)] = end;
  }
  // The cell of (row, col) as an offset; col may be negative or past the
  // row, as long as the bytes written lie inside it (Clip).
  std::ptrdiff_t Cell(int row, int col) const { return std::ptrdiff_t(row) * cols_ + col; }
  bool Clip(int row, int col, std::size_t n, std::size_t* first, std::size_t* count) const {
    if (row < 0 || row >= rows_ || n == 0) return false;
    long long from = col < 0 ? -static_cast<long long>(col) : 0;
    long long to = std::min<long long>(static_cast<long long>(n), static_cast<long long>(cols_) - col);
    if (from >= to) return false;
    *first = std::size_t(from);
    *count = std::size_t(to - from);
    return true;
  }

  int rows_ = 0, cols_ = 1;
  std::vector<char> cells_;
  std::vector<int> ends_;  // per row: one past the last column written
  std::vector<char> text_;  // the last page rendered
};

std::size_t FormatMoneyTo(const money10& value, int decimals, char* out);

// The texts of the last amounts formatted, by their stored bytes and
// decimals: a column's zeros and repeated amounts are formatted once. The
// text is a function of the bytes, so a hit gives what formatting gives.
class MoneyTexts {
 public:
  // FormatMoneyTo, for at most kMaxBufferedDecimals decimals.
  std::size_t Format(const money10& value, int decimals, char* out) {
    std::uint64_t low;
    std::memcpy(&low, value.bytes, 8);
    const std::uint64_t high = value.bytes[8] | unsigned(value.bytes[9]) << 8 | unsigned(decimals & 0xFF) << 16;
    const std::uint64_t h = (low ^ (high << 40) ^ high) * 0x9E3779B97F4A7C15ull;
    Entry& e = entries_[h >> (64 - kEntryBits)];
    if (e.size > 0 && e.decimals == decimals && std::memcmp(e.bytes, value.bytes, sizeof e.bytes) == 0) {
      std::memcpy(out, e.text, e.size);
      return e.size;
    }
    std::size_t n = FormatMoneyTo(value, decimals, out);
    if (n > 0 && n <= sizeof e.text) {
      std::memcpy(e.bytes, value.bytes, sizeof e.bytes);
      e.decimals = decimals;
      e.size = std::uint8_t(n);
      std::memcpy(e.text, out, n);
    }
    return n;
  }

 private:
  static constexpr unsigned kEntryBits = 5;
  static constexpr unsigned kEntries = 1u << kEntryBits;
  struct Entry {
    std::uint8_t bytes[10] = {};
    int decimals = 0;
    std::uint8_t size = 0;  // 0: empty
    char text[46] = {};
  };
  Entry entries_[kEntries];
};

// Where a field lies across the grid, worked out once per layout.
struct FieldPlace {
  int col = 0, width = 1, rowsTall = 1;
};

struct Report {
  kit::layout::Layout layout;
  std::vector<std::vector<FieldPlace>> places;  // per band, per field
  std::vector<std::string> kinds;  // per band: the letters of its data fields, in order
  const Band* lastSection = nullptr;  // the body band found last
  int tallest = 0;  // the height of the tallest section band
  Options options;
  Phase phase = Phase::Body;
  std::vector<Section> sections;
  std::vector<std::string> rows;
  int bodyCount = 0;
  int rowCount = 0;
  int refusals = 0;
  // The page being filled.
  std::optional<Placed> header;
  std::optional<Placed> footer;
  std::vector<Placed> body;
  int placed = 0;  // body sections on the page
  int used = 0;  // body units taken
  bool full = false;
  std::vector<Placed> carried;
  // The page being filled, on which sections are drawn as they are placed
  // (not in one-page mode, where the page's length is known only at its
  // end and sections are kept until then). Its cells are kept between pages.
  Grid grid;
  bool drawing = false;  // the grid holds the page being filled
  Placed scratch;  // the section being read, its buffers kept between calls
  MoneyTexts moneyTexts;
  std::string text;  // a long amount (many decimals), kept between calls
};

std::map<ReportHandle, Report>& Reports() {
  static std::map<ReportHandle, Report> r;
  return r;
}

// The report of the last lookup: every call of a run names the same one.
// A map node stays where it is until it is erased (Close and Open forget it).
struct LastFound {
  ReportHandle handle = 0;
  Report* report = nullptr;
};
LastFound& Last() {
  static LastFound last;
  return last;
}

Report* Find(ReportHandle h) {
  LastFound& last = Last();
  if (last.report && last.handle == h) return last.report;
  auto it = Reports().find(h);
  if (it == Reports().end()) return nullptr;
  last = LastFound{h, &it->second};
  return last.report;
}

std::string TraceDate(const date4& d) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%u/%u/%d", unsigned(d.day), unsigned(d.month), int(d.year));
  return buf;
}

std::string AmountText(const money10& m) {
  char buf[32] = {};
  AmtToText(&m, buf);
  return buf;
}

int BodyTop(const Report& r) { return r.layout.bands[0].height; }
int PageRows(const Report& r, int length) { return (length + r.options.unitsPerRow - 1) / r.options.unitsPerRow; }
int PageColumns(const Report& r) {
  return std::max(1, (r.layout.width + r.options.unitsPerColumn - 1) / r.options.unitsPerColumn);
}
int FooterTop(const Report& r, int length) { return length - r.layout.bands[1].height; }
int BodyRoom(const Report& r) {
  return r.options.pageLength - r.layout.bands[0].height - r.layout.bands[1].height;
}

void RenderBand(Grid& g, Report& r, const Placed& p, int y);

// Places one body section, carrying it when the page is already holding
// something and the section does not fit under it. A placed section is
// drawn on the page at once (kept until the end of the page in one-page
// mode); only a carried one is copied.
void PlaceBody(Report& r, const Placed& p) {
  int h = p.band->height;
  if (!r.options.onePage && (!r.carried.empty() || (r.used > 0 && r.used + h > BodyRoom(r)))) {
    r.full = true;
    r.carried.push_back(p);
    return;
  }
  int y = BodyTop(r) + r.used;
  r.used += h;
  ++r.placed;
  if (r.drawing) {
    RenderBand(r.grid, r, p, y);
  } else {
    r.body.push_back(p);
    r.body.back().y = y;
  }
  if (!r.options.onePage && r.used >= BodyRoom(r)) r.full = true;
}

// ---------------------------------------------------------------- rendering


// The longest text of an integer, a date or an amount with at most
// kMaxBufferedDecimals decimals.
constexpr int kMaxBufferedDecimals = 64;
constexpr std::size_t kValueBuffer = 40 + kMaxBufferedDecimals;

// Puts a text in a field `width` wide: cut to the width, or moved right
// (alignment 1) or centred (2) by blanks written over what lies there.
void PutAligned(Grid& g, int row, int col, const char* s, std::size_t n, int width, int alignment) {
  if (n >= std::size_t(width)) {
    g.put(row, col, s, std::size_t(width));
    return;
  }
  int pad = width - int(n);
  if (alignment == 1 || alignment == 2) {
    int lead = alignment == 1 ? pad : pad / 2;
    g.fill(row, col, ' ', std::size_t(lead));
    col += lead;
  }
  g.put(row, col, s, n);
}

std::size_t FormatInteger(int v, char* out) { return std::size_t(std::to_chars(out, out + 16, v).ptr - out); }

std::size_t FormatShortDateTo(const date4& d, char* out) {
  if (d.day == 0 && d.month == 0 && d.year == 0) return 0;
  if (d.year < 0 || d.year > 9999 || d.day > 99 || d.month > 99)
    return std::size_t(std::snprintf(out, 24, "%02u.%02u.%04d", unsigned(d.day), unsigned(d.month), int(d.year)));
  const char text[10] = {char('0' + d.day / 10),          char('0' + d.day % 10),        '.',
                         char('0' + d.month / 10),        char('0' + d.month % 10),      '.',
                         char('0' + d.year / 1000),       char('0' + d.year / 100 % 10), char('0' + d.year / 10 % 10),
                         char('0' + d.year % 10)};
  std::memcpy(out, text, sizeof text);
  return sizeof text;
}

std::size_t FormatLongDateTo(const date4& d, char* out) {
  static const char* const kMonths[12] = {"Ocak", "\xDE" "ubat", "Mart", "Nisan", "May\xFDs", "Haziran",
                                          "Temmuz", "A\xF0ustos", "Eyl\xFCl", "Ekim", "Kas\xFDm", "Aral\xFDk"};
  if (d.month < 1 || d.month > 12) return FormatShortDateTo(d, out);
  char* w = std::to_chars(out, out + 4, unsigned(d.day)).ptr;
  *w++ = ' ';
  std::size_t n = std::strlen(kMonths[d.month - 1]);
  std::memcpy(w, kMonths[d.month - 1], n);
  w += n;
  *w++ = ' ';
  w = std::to_chars(w, w + 8, int(d.year)).ptr;
  return std::size_t(w - out);
}

// The Turkish form of an amount into out, which holds at least 30 +
// decimals bytes: "-" unless the shown value is zero, the integer digits
// grouped by "." in threes, and "," with exactly `decimals` digits, the
// last rounded half away from zero. Returns its length.
std::size_t FormatMoneyTo(const money10& value, int decimals, char* out) {
  char t[32] = {};
  AmtToText(&value, t);
  const char* p = t;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* q = p;
  while (*q != '.' && *q != '\0') ++q;
  const std::size_t intLen = std::size_t(q - p);
  const char* frac = *q == '.' ? q + 1 : q;
  const char* fracEnd = frac;
  while (*fracEnd != '\0') ++fracEnd;
  const std::size_t fracLen = std::size_t(fracEnd - frac);
  const std::size_t places = decimals < 0 ? 0 : std::size_t(decimals);
  // The digits shown: the integer digits and the decimals that the text has
  // (at most 19 in all), then `zeros` zeros. They are read in the text
  // unless the last one shown is rounded up, when they are copied; a carry
  // may add a digit in front.
  const std::size_t taken = std::min(fracLen, places), zeros = places - taken;
  const char* whole = p;
  const char* shown = frac;  // the decimals shown
  std::size_t wholeLen = intLen;
  char digits[24];
  if (fracLen > places && frac[places] >= '5') {
    char* first = digits + 1;
    for (std::size_t i = 0; i < intLen; ++i) first[i] = p[i];
    for (std::size_t i = 0; i < taken; ++i) first[intLen + i] = frac[i];
    std::size_t i = intLen + taken;
    while (i > 0 && first[i - 1] == '9') first[--i] = '0';
    if (i > 0) {
      ++first[i - 1];
    } else {
      *--first = '1';
      ++wholeLen;
    }
    whole = first;
    shown = first + wholeLen;
  }
  bool zero = true;
  for (std::size_t i = 0; i < wholeLen && zero; ++i) zero = whole[i] == '0';
  for (std::size_t i = 0; i < taken && zero; ++i) zero = shown[i] == '0';
  char* w = out;
  if (negative && !zero) *w++ = '-';
  // The integer digits grouped by "." in threes from the right.
  std::size_t lead = wholeLen % 3 == 0 ? 3 : wholeLen % 3;
  if (lead > wholeLen) lead = wholeLen;
  for (std::size_t i = 0; i < lead; ++i) *w++ = whole[i];
  for (std::size_t i = lead; i < wholeLen; i += 3) {
    *w++ = '.';
    *w++ = whole[i];
    *w++ = whole[i + 1];
    *w++ = whole[i + 2];
  }
  if (places > 0) {
    *w++ = ',';
    for (std::size_t i = 0; i < taken; ++i) *w++ = shown[i];
    std::memset(w, '0', zeros);
    w += zeros;
  }
  return std::size_t(w - out);
}

void PlaceFields(Report& r) {
  const Options& o = r.options;
  double colScale = r.layout.width > 0 ? 1.0 / o.unitsPerColumn : 1.0 / 16;
  r.places.clear();
  r.kinds.clear();
  r.tallest = 0;
  for (std::size_t i = 2; i < r.layout.bands.size(); ++i) r.tallest = std::max<int>(r.tallest, r.layout.bands[i].height);
  for (const Band& b : r.layout.bands) {
    std::string& kinds = r.kinds.emplace_back();
    for (const Field& f : b.fields)
      if (f.isData()) kinds += kit::layout::KindLetter(f.kind);
    std::vector<FieldPlace>& places = r.places.emplace_back();
    for (const Field& f : b.fields)
      places.push_back(FieldPlace{int(f.x * colScale), std::max(1, int(f.width * colScale + 0.5)),
                                  std::max(1, (f.height + o.unitsPerRow - 1) / o.unitsPerRow)});
  }
}

void RenderBand(Grid& g, Report& r, const Placed& p, int y) {
  const Options& o = r.options;
  std::size_t value = 0;
  char buffer[kValueBuffer];
  const FieldPlace* place = r.places[std::size_t(p.band - r.layout.bands.data())].data();
  for (const Field& f : p.band->fields) {
    const FieldPlace& fp = *place++;
    int row = (y + f.y) / o.unitsPerRow;
    int col = fp.col;
    int width = fp.width;
    int rowsTall = fp.rowsTall;
    if (f.kind == kit::layout::FieldLabel) {
      bool line = f.style == 1 || (f.fill.filled && f.fill.colour == 0);
      if (line) {
        if (f.width >= f.height) g.fill(row, col, '-', std::size_t(width));
        else
          for (int k = 0; k < rowsTall; ++k) g.put(row + k, col, "|", 1);
      } else if (f.fill.filled) {
        if (f.text.empty()) g.fill(row, col, '#', std::size_t(width));
        else PutAligned(g, row, col, f.text.data(), f.text.size(), width, 2);
      } else {
        PutAligned(g, row, col, f.text.data(), f.text.size(), width, f.alignment);
      }
      continue;
    }
    if (value >= p.values.size()) break;
    const RawValue& v = p.values[value++];
    if (f.kind == kit::layout::FieldText) {
      std::size_t n = v.size;
      if (f.length > 0 && n > std::size_t(f.length)) n = std::size_t(f.length);
      const char* s = v.chars;
      if (f.decimals == 1) {
        // Several lines: break at the text's own line ends, then wrap at
        // the field's width; the field's rows take the first lines.
        int k = 0, at = 0;
        for (std::size_t i = 0; i < n && k < rowsTall; ++i) {
          char c = s[i];
          if (c == '\r') continue;
          if (c == '\n') {
            ++k;
            at = 0;
            continue;
          }
          g.put(row + k, col + at, &s[i], 1);
          if (++at == width) {
            ++k;
            at = 0;
          }
        }
        continue;
      }
      PutAligned(g, row, col, s, n, width, f.alignment);
      continue;
    }
    const char* s = buffer;
    std::size_t len;
    switch (f.kind) {
      case kit::layout::FieldMoney:
        if (f.decimals <= kMaxBufferedDecimals) {
          len = r.moneyTexts.Format(v.money, f.decimals, buffer);
        } else {
          r.text = FormatMoney(v.money, f.decimals);
          s = r.text.data();
          len = r.text.size();
        }
        break;
      case kit::layout::FieldInteger: len = FormatInteger(v.integer, buffer); break;
      default: len = f.style == 1 ? FormatLongDateTo(v.date, buffer) : FormatShortDateTo(v.date, buffer); break;
    }
    // A number or date is never cut: one wider than its field grows out of
    // the field on the side away from its alignment.
    int at = col;
    if (f.alignment == 1) at = col + width - int(len);
    else if (f.alignment == 2) at = col + (width - int(len)) / 2;
    g.put(row, at, s, len);
  }
}

}  // namespace

// ---------------------------------------------------------------- host side

bool Open(ReportHandle handle, const std::uint8_t* layout, std::size_t size, const Options& options,
          std::string& error) {
  Report r;
  if (!kit::layout::Decode(layout, size, r.layout, error)) return false;
  r.options = options;
  if (r.options.unitsPerRow <= 0) r.options.unitsPerRow = 45;
  if (r.options.unitsPerColumn <= 0) r.options.unitsPerColumn = 16;
  PlaceFields(r);
  Last() = LastFound{};
  Reports()[handle] = std::move(r);
  return true;
}

void Close(ReportHandle handle) {
  Last() = LastFound{};
  Reports().erase(handle);
}

void SetPhase(ReportHandle handle, Phase phase) {
  Report* r = Find(handle);
  if (!r) return;
  r->phase = phase;
  if (phase == Phase::Body && !r->options.onePage) {
    // The sections carried from the last page open this one.
    std::vector<Placed> carried;
    carried.swap(r->carried);
    for (const Placed& p : carried) PlaceBody(*r, p);
  }
}

void BeginPage(ReportHandle handle) {
  Report* r = Find(handle);
  if (!r) return;
  r->header.reset();
  r->footer.reset();
  r->body.clear();
  r->placed = 0;
  r->used = 0;
  r->full = false;
  r->drawing = !r->options.onePage;
  if (r->drawing) r->grid.Reset(PageRows(*r, r->options.pageLength), PageColumns(*r));
}

bool PageHasRoom(ReportHandle handle) {
  Report* r = Find(handle);
  if (!r) return false;
  if (r->options.onePage) return true;
  // Room for the tallest section band: whatever the next step sends then
  // fits under what the page holds, so a page's footer totals what the page
  // shows.
  return !r->full && r->carried.empty() && (r->used == 0 || r->used + r->tallest <= BodyRoom(*r));
}

bool HasCarried(ReportHandle handle) {
  Report* r = Find(handle);
  return r && !r->carried.empty();
}

bool PageIsBlank(ReportHandle handle) {
  Report* r = Find(handle);
  return r && r->placed == 0;
}

std::string EndPage(ReportHandle handle) {
  Report* r = Find(handle);
  if (!r) return {};
  const Options& o = r->options;
  int length = o.pageLength;
  if (o.onePage) length = std::max(length, BodyTop(*r) + r->used + r->layout.bands[1].height);
  if (!r->drawing) r->grid.Reset(PageRows(*r, length), PageColumns(*r));
  r->drawing = false;
  if (r->header) RenderBand(r->grid, *r, *r->header, 0);
  for (const Placed& p : r->body) RenderBand(r->grid, *r, p, p.y);
  if (r->footer) RenderBand(r->grid, *r, *r->footer, FooterTop(*r, length));
  r->header.reset();
  r->body.clear();
  r->footer.reset();
  return std::string(r->grid.render());
}

std::vector<Section> TakeSections(ReportHandle handle) {
  Report* r = Find(handle);
  std::vector<Section> out;
  if (r) out.swap(r->sections);
  return out;
}

std::vector<std::string> TakeRows(ReportHandle handle) {
  Report* r = Find(handle);
  std::vector<std::string> out;
  if (r) out.swap(r->rows);
  return out;
}

int Refusals(ReportHandle handle) {
  Report* r = Find(handle);
  return r ? r->refusals : 0;
}

std::string FormatMoney(const money10& value, int decimals) {
  std::string out(std::size_t(30 + std::max(decimals, 0)), '\0');
  out.resize(FormatMoneyTo(value, decimals, out.data()));
  return out;
}

std::string FormatShortDate(const date4& d) {
  char buffer[kValueBuffer];
  return std::string(buffer, FormatShortDateTo(d, buffer));
}

std::string FormatLongDate(const date4& d) {
  char buffer[kValueBuffer];
  return std::string(buffer, FormatLongDateTo(d, buffer));
}

}  // namespace prt

using namespace prt;

// ---------------------------------------------------------------- module side

SUITE_EXPORT std::int16_t PrintSection(ReportHandle handle, const char* sectionName, ...) {
  Report* r = Find(handle);
  if (!r) return 0;
  const char* name = sectionName ? sectionName : "";
  const Band* band;
  if (r->phase == Phase::Header) {
    band = &r->layout.bands[0];
  } else if (r->phase == Phase::Footer) {
    band = &r->layout.bands[1];
  } else if (r->lastSection && r->lastSection->name == name) {
    band = r->lastSection;  // a report sends the same section many times running
  } else {
    // The first section band of that name (Layout::findSection), the
    // names told apart by their first byte before they are compared.
    band = nullptr;
    for (std::size_t i = 2; i < r->layout.bands.size() && !band; ++i) {
      const std::string& bandName = r->layout.bands[i].name;
      if ((bandName.empty() ? '\0' : bandName[0]) == name[0] && bandName == name) band = &r->layout.bands[i];
    }
    if (band) r->lastSection = band;
  }
  const bool record = r->options.record;
  Section rec;
  if (record) rec.name = name;
  Placed& placed = r->scratch;
  placed.band = band;
  if (!band) {
    rec.known = false;
  } else {
    va_list ap;
    va_start(ap, sectionName);
    const std::string& kinds = r->kinds[std::size_t(band - r->layout.bands.data())];
    const std::size_t n = kinds.size();
    // The texts of the last call are not the module's any more: growing
    // starts from empty values rather than copying them.
    if (placed.values.size() < n) placed.values.clear();
    placed.values.resize(n);
    std::size_t k = 0;
    for (const Field& f : band->fields) {
      if (!f.isData()) continue;
      RawValue& v = placed.values[k];
      v.type = kinds[k++];
      // A reused value may still point at the text of an earlier call.
      v.chars = "";
      v.size = 0;
      switch (f.kind) {
        case kit::layout::FieldText: {
          const char* p = va_arg(ap, const char*);
          if (!p) p = "";
          // Only the field's length of the text is ever drawn.
          v.chars = p;
          v.size = f.length > 0 ? strnlen(p, std::size_t(f.length)) : std::strlen(p);
          if (record) rec.values.push_back({v.type, p});
          break;
        }
        case kit::layout::FieldDate:
          v.date = va_arg(ap, date4);
          if (record) rec.values.push_back({v.type, TraceDate(v.date)});
          break;
        case kit::layout::FieldInteger:
          v.integer = std::int16_t(va_arg(ap, int));
          if (record) rec.values.push_back({v.type, std::to_string(v.integer)});
          break;
        default:
          v.money = va_arg(ap, money10);
          if (record) rec.values.push_back({v.type, AmountText(v.money)});
          break;
      }
    }
    va_end(ap);
  }
  std::int16_t result = 1;
  if (r->phase == Phase::Body) {
    ++r->bodyCount;
    if (r->options.refuseSection > 0 && r->bodyCount == r->options.refuseSection) {
      rec.refused = true;
      ++r->refusals;
      result = 0;
    }
  }
  if (record) r->sections.push_back(std::move(rec));
  if (result && band) {
    if (r->phase == Phase::Header) {
      if (r->drawing) RenderBand(r->grid, *r, placed, 0);
      else r->header = placed;
    } else if (r->phase == Phase::Footer) {
      if (r->drawing) RenderBand(r->grid, *r, placed, FooterTop(*r, r->options.pageLength));
      else r->footer = placed;
    } else {
      PlaceBody(*r, placed);
    }
  }
  return result;
}

SUITE_EXPORT std::int16_t SendSheetLine(ReportHandle handle, const char* line) {
  Report* r = Find(handle);
  if (!r) return 0;
  ++r->rowCount;
  const char* row = line ? line : "";
  bool refused = r->options.refuseRow > 0 && r->rowCount == r->options.refuseRow;
  if (r->options.rowSink) {
    // The row goes on at once; nothing of it is kept here. A sink that
    // throws has not taken the row.
    bool taken = false;
    try {
      taken = r->options.rowSink(row, refused) && !refused;
    } catch (...) {
    }
    refused = !taken;
  } else if (!refused) {
    r->rows.push_back(row);
  }
  if (refused) {
    ++r->refusals;
    return 0;
  }
  return 1;
}

WIN_EXPORT_TABLE(WIN_EXPORT(PRTHOST_ORD_PRINTSECTION, PrintSection), WIN_EXPORT(PRTHOST_ORD_SENDSHEETLINE, SendSheetLine));
