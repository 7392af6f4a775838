// PRTHOST: places the sections of a report on pages by its layout, and
// takes spreadsheet rows.
#include "prthost.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <optional>

#include "amtcalc.h"
#include "prthost_host.h"
#include "reportkit/layout_format.h"
#include "suite/cp1254.h"
#include "win16.h"

namespace prt {
namespace {

using kit::layout::Band;
using kit::layout::Field;

struct RawValue {
  char type = 't';
  std::string text;  // text value (Windows-1254) or trace text
  date4 date{};
  int integer = 0;
  money10 money{};
};

struct Placed {
  const Band* band = nullptr;
  std::vector<RawValue> values;
  int y = 0;  // top edge in layout units from the top of the page
};

struct Report {
  kit::layout::Layout layout;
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
  int used = 0;  // body units taken
  bool full = false;
  std::vector<Placed> carried;
};

std::map<ReportHandle, Report>& Reports() {
  static std::map<ReportHandle, Report> r;
  return r;
}

Report* Find(ReportHandle h) {
  auto it = Reports().find(h);
  return it == Reports().end() ? nullptr : &it->second;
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
int BodyRoom(const Report& r) {
  return r.options.pageLength - r.layout.bands[0].height - r.layout.bands[1].height;
}

// Places one body section, carrying it when the page is already holding
// something and the section does not fit under it.
void PlaceBody(Report& r, Placed p) {
  int h = p.band->height;
  if (!r.options.onePage && !r.carried.empty()) {
    r.carried.push_back(std::move(p));
    return;
  }
  if (!r.options.onePage && r.used > 0 && r.used + h > BodyRoom(r)) {
    r.full = true;
    r.carried.push_back(std::move(p));
    return;
  }
  p.y = BodyTop(r) + r.used;
  r.used += h;
  r.body.push_back(std::move(p));
  if (!r.options.onePage && r.used >= BodyRoom(r)) r.full = true;
}

// ---------------------------------------------------------------- rendering

class Grid {
 public:
  Grid(int rows, int cols) : rows_(rows), cols_(cols), cells_(std::size_t(rows), std::string(std::size_t(cols), ' ')) {}
  void put(int row, int col, const std::string& text) {
    if (row < 0 || row >= rows_) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int c = col + int(i);
      if (c >= 0 && c < cols_) cells_[std::size_t(row)][std::size_t(c)] = text[i];
    }
  }
  std::string render() const {
    std::string out;
    for (const std::string& line : cells_) {
      std::size_t end = line.find_last_not_of(' ');
      out += suite::Cp1254ToUtf8(end == std::string::npos ? std::string() : line.substr(0, end + 1));
      out += '\n';
    }
    return out;
  }

 private:
  int rows_, cols_;
  std::vector<std::string> cells_;
};

std::string Aligned(const std::string& s, int width, int alignment) {
  if (int(s.size()) >= width) return s.substr(0, std::size_t(std::max(width, 0)));
  int pad = width - int(s.size());
  if (alignment == 1) return std::string(std::size_t(pad), ' ') + s;
  if (alignment == 2) return std::string(std::size_t(pad / 2), ' ') + s;
  return s;
}

void RenderBand(Grid& g, const Report& r, const Placed& p) {
  const Options& o = r.options;
  double colScale = r.layout.width > 0 ? 1.0 / o.unitsPerColumn : 1.0 / 16;
  std::size_t value = 0;
  for (const Field& f : p.band->fields) {
    int row = (p.y + f.y) / o.unitsPerRow;
    int col = int(f.x * colScale);
    int width = std::max(1, int(f.width * colScale + 0.5));
    int rowsTall = std::max(1, (f.height + o.unitsPerRow - 1) / o.unitsPerRow);
    if (f.kind == kit::layout::FieldLabel) {
      bool line = f.style == 1 || (f.fill.filled && f.fill.colour == 0);
      if (line) {
        if (f.width >= f.height) g.put(row, col, std::string(std::size_t(width), '-'));
        else
          for (int k = 0; k < rowsTall; ++k) g.put(row + k, col, "|");
      } else if (f.fill.filled) {
        g.put(row, col, Aligned(f.text.empty() ? std::string(std::size_t(width), '#') : f.text, width, 2));
      } else {
        g.put(row, col, Aligned(f.text, width, f.alignment));
      }
      continue;
    }
    if (value >= p.values.size()) break;
    const RawValue& v = p.values[value++];
    std::string s;
    switch (f.kind) {
      case kit::layout::FieldMoney: s = FormatMoney(v.money, f.decimals); break;
      case kit::layout::FieldInteger: s = std::to_string(v.integer); break;
      case kit::layout::FieldDate: s = f.style == 1 ? FormatLongDate(v.date) : FormatShortDate(v.date); break;
      default: s = v.text; break;
    }
    if (f.kind == kit::layout::FieldText) {
      if (f.length > 0 && int(s.size()) > f.length) s.resize(std::size_t(f.length));
      if (f.decimals == 1) {
        // Several lines: break at the text's own line ends, then wrap.
        std::vector<std::string> lines;
        std::string cur;
        for (char c : s) {
          if (c == '\r') continue;
          if (c == '\n') { lines.push_back(cur); cur.clear(); continue; }
          cur += c;
          if (int(cur.size()) == width) { lines.push_back(cur); cur.clear(); }
        }
        if (!cur.empty()) lines.push_back(cur);
        for (int k = 0; k < rowsTall && k < int(lines.size()); ++k) g.put(row + k, col, lines[std::size_t(k)]);
        continue;
      }
    }
    if (f.kind == kit::layout::FieldText) {
      g.put(row, col, Aligned(s, width, f.alignment));
      continue;
    }
    // A number or date is never cut: one wider than its field grows out of
    // the field on the side away from its alignment.
    int len = int(s.size());
    int at = col;
    if (f.alignment == 1) at = col + width - len;
    else if (f.alignment == 2) at = col + (width - len) / 2;
    g.put(row, at, s);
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
  Reports()[handle] = std::move(r);
  return true;
}

void Close(ReportHandle handle) { Reports().erase(handle); }

void SetPhase(ReportHandle handle, Phase phase) {
  Report* r = Find(handle);
  if (!r) return;
  r->phase = phase;
  if (phase == Phase::Body && !r->options.onePage) {
    // The sections carried from the last page open this one.
    std::vector<Placed> carried;
    carried.swap(r->carried);
    for (Placed& p : carried) PlaceBody(*r, std::move(p));
  }
}

void BeginPage(ReportHandle handle) {
  Report* r = Find(handle);
  if (!r) return;
  r->header.reset();
  r->footer.reset();
  r->body.clear();
  r->used = 0;
  r->full = false;
}

bool PageHasRoom(ReportHandle handle) {
  Report* r = Find(handle);
  if (!r) return false;
  if (r->options.onePage) return true;
  // Room for the tallest section band: whatever the next step sends then
  // fits under what the page holds, so a page's footer totals what the page
  // shows.
  int tallest = 0;
  for (std::size_t i = 2; i < r->layout.bands.size(); ++i) tallest = std::max<int>(tallest, r->layout.bands[i].height);
  return !r->full && r->carried.empty() && (r->used == 0 || r->used + tallest <= BodyRoom(*r));
}

bool HasCarried(ReportHandle handle) {
  Report* r = Find(handle);
  return r && !r->carried.empty();
}

std::string EndPage(ReportHandle handle) {
  Report* r = Find(handle);
  if (!r) return {};
  const Options& o = r->options;
  int length = o.pageLength;
  int footerHeight = r->layout.bands[1].height;
  if (o.onePage) length = std::max(length, BodyTop(*r) + r->used + footerHeight);
  int rows = (length + o.unitsPerRow - 1) / o.unitsPerRow;
  int cols = std::max(1, (r->layout.width + o.unitsPerColumn - 1) / o.unitsPerColumn);
  Grid g(rows, cols);
  if (r->header) RenderBand(g, *r, *r->header);
  for (const Placed& p : r->body) RenderBand(g, *r, p);
  if (r->footer) {
    Placed f = *r->footer;
    f.y = length - footerHeight;
    RenderBand(g, *r, f);
  }
  return g.render();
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
  std::string t = AmountText(value);
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  std::string ip = t, fp;
  if (auto dot = t.find('.'); dot != std::string::npos) {
    ip = t.substr(0, dot);
    fp = t.substr(dot + 1);
  }
  if (decimals < 0) decimals = 0;
  bool roundUp = int(fp.size()) > decimals && fp[std::size_t(decimals)] >= '5';
  fp.resize(std::size_t(decimals), '0');
  if (roundUp) {
    std::string digits = ip + fp;
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[std::size_t(i)] == '9') digits[std::size_t(i)] = '0';
      else { ++digits[std::size_t(i)]; break; }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
    ip = digits.substr(0, digits.size() - std::size_t(decimals));
    fp = digits.substr(digits.size() - std::size_t(decimals));
  }
  std::string grouped;
  for (std::size_t i = 0; i < ip.size(); ++i) {
    if (i > 0 && (ip.size() - i) % 3 == 0) grouped += '.';
    grouped += ip[i];
  }
  bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !zero ? "-" : "") + grouped;
  if (decimals > 0) out += "," + fp;
  return out;
}

std::string FormatShortDate(const date4& d) {
  if (d.day == 0 && d.month == 0 && d.year == 0) return {};
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", unsigned(d.day), unsigned(d.month), int(d.year));
  return buf;
}

std::string FormatLongDate(const date4& d) {
  static const char* const kMonths[12] = {"Ocak", "\xDE" "ubat", "Mart", "Nisan", "May\xFDs", "Haziran",
                                          "Temmuz", "A\xF0ustos", "Eyl\xFCl", "Ekim", "Kas\xFDm", "Aral\xFDk"};
  if (d.month < 1 || d.month > 12) return FormatShortDate(d);
  return std::to_string(d.day) + " " + kMonths[d.month - 1] + " " + std::to_string(d.year);
}

}  // namespace prt

using namespace prt;

// ---------------------------------------------------------------- module side

SUITE_EXPORT std::int16_t PrintSection(ReportHandle handle, const char* sectionName, ...) {
  Report* r = Find(handle);
  if (!r) return 0;
  const char* name = sectionName ? sectionName : "";
  const Band* band = r->phase == Phase::Header   ? &r->layout.bands[0]
                     : r->phase == Phase::Footer ? &r->layout.bands[1]
                                                 : r->layout.findSection(name);
  Section rec;
  rec.name = name;
  Placed placed;
  placed.band = band;
  if (!band) {
    rec.known = false;
  } else {
    va_list ap;
    va_start(ap, sectionName);
    for (const Field& f : band->fields) {
      if (!f.isData()) continue;
      RawValue v;
      v.type = kit::layout::KindLetter(f.kind);
      switch (f.kind) {
        case kit::layout::FieldText: {
          const char* p = va_arg(ap, const char*);
          v.text = p ? p : "";
          break;
        }
        case kit::layout::FieldDate:
          v.date = va_arg(ap, date4);
          v.text = TraceDate(v.date);
          break;
        case kit::layout::FieldInteger:
          v.integer = std::int16_t(va_arg(ap, int));
          v.text = std::to_string(v.integer);
          break;
        default:
          v.money = va_arg(ap, money10);
          v.text = AmountText(v.money);
          break;
      }
      rec.values.push_back({v.type, v.text});
      placed.values.push_back(std::move(v));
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
  r->sections.push_back(rec);
  if (result && band) {
    if (r->phase == Phase::Header) r->header = std::move(placed);
    else if (r->phase == Phase::Footer) r->footer = std::move(placed);
    else PlaceBody(*r, std::move(placed));
  }
  return result;
}

SUITE_EXPORT std::int16_t SendSheetLine(ReportHandle handle, const char* line) {
  Report* r = Find(handle);
  if (!r) return 0;
  ++r->rowCount;
  if (r->options.refuseRow > 0 && r->rowCount == r->options.refuseRow) {
    ++r->refusals;
    return 0;
  }
  r->rows.push_back(line ? line : "");
  return 1;
}

WIN_EXPORT_TABLE(WIN_EXPORT(PRTHOST_ORD_PRINTSECTION, PrintSection), WIN_EXPORT(PRTHOST_ORD_SENDSHEETLINE, SendSheetLine));
