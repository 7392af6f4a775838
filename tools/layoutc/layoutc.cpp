// layoutc: compiles a module's page design (a .layout text, UTF-8) into the
// binary REPDESIGN resource, and checks it against the sections the module
// declares in its sources.
//
//   layoutc DESIGN.layout OUT.bin [--check SOURCE.cpp ...]
//
// Design source, one statement per line, '#' starts a comment:
//   layout "Title" width 1983 [name "acctlist"]
//   font "Times New Roman" -11 [bold] [italic]   default font from here on
//   band "Name" height 50 [grey]                 the first two bands are the
//                                                page header and footer
//   <kind> "Text" at X,Y size W,H [attributes]   a field of the last band
// kinds: money text integer date label rule box
// attributes: length N, decimals N, multiline, long, short, left, right,
//   center, flag, style N, fill RRGGBB, font "Face" H [bold] [italic]
// Defaults: money length 16 decimals 2 right; integer length 7 right; date
//   length 10 (short) or 20 (long); label length = its caption; rule = a
//   filled black label with style 1; box = a filled label (fill colour).
//
// --check: every Header<"...", kinds>, Footer<"...", kinds> and
// Section<"...", kinds> declaration in the sources must match the page
// header band, the page footer band and the section band of that exact
// name: the data fields' kinds, in order, equal the declared kinds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "prthost/layout_format.h"
#include "suite/cp1254.h"

namespace {

using kit::layout::Band;
using kit::layout::Field;
using kit::layout::Font;
using kit::layout::Layout;

// The one exception type of the tool. The message is complete when thrown, and main prints it as
// it stands and returns 1.
struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& msg) {
  throw Failure{file + ":" + std::to_string(line) + ": " + msg};
}

// Splits a line into words; quoted texts are one word, kept with a leading '"'.
std::vector<std::string> Words(const std::string& line, const std::string& file, int no) {
  // For example, band "A b" height 50 # x gives four words: band, "A b with its leading quote,
  // height and 50. A '#' inside quotes is ordinary text; outside them it ends the line, even in
  // the middle of a word.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Counting '\r' as a blank lets files with CRLF line ends parse the same way.
    if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
    if (c == '#') break;
    if (c == '"') {
      // The kept quote lets Parser::text tell a quoted "bold" from the attribute bold, and makes
      // an empty text a word of one character instead of nothing.
      std::string w = "\"";
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) { w += line[i + 1]; i += 2; continue; }
        if (line[i] == '"') { closed = true; ++i; break; }
        w += line[i++];
      }
      if (!closed) Fail(file, no, "unterminated text");
      out.push_back(w);
      continue;
    }
    std::string w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') w += line[i++];
    out.push_back(w);
  }
  return out;
}

// A cursor over the words of one line. ParseDesign keeps a single Parser and resets no, w and at
// for each line; file and no serve only the error messages.
struct Parser {
  std::string file;
  int no = 0;
  std::vector<std::string> w;
  std::size_t at = 0;

  bool more() const { return at < w.size(); }
  std::string next(const char* what) {
    if (!more()) Fail(file, no, std::string("missing ") + what);
    return w[at++];
  }
  // Returns the text in Windows-1254, one byte per character, which the default label length and
  // the name comparison in Check rely on.
  std::string text(const char* what) {
    std::string s = next(what);
    if (s.empty() || s[0] != '"') Fail(file, no, std::string("expected a quoted ") + what);
    char32_t bad = 0;
    auto conv = suite::Utf8ToCp1254(s.substr(1), &bad);
    if (!conv) Fail(file, no, "character without a Windows-1254 form in " + s.substr(1));
    return *conv;
  }
  // The whole word must be a decimal number: 12pt fails, and so does a quoted "12", because its
  // leading quote is still there.
  long number(const char* what) {
    std::string s = next(what);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) Fail(file, no, std::string("expected a number for ") + what + ", got " + s);
    // This is the range of int16_t, so the casts that callers apply to the result lose nothing.
    if (v < -32768 || v > 32767) Fail(file, no, std::string(what) + " out of range: " + s);
    return v;
  }
  std::pair<long, long> pair(const char* what) {
    std::string s = next(what);
    // Either separator works: 10,20 and 10x20 both give {10, 20}. The pair must be a single word;
    // "10, 20" is split at the blank and fails on its empty second half.
    auto comma = s.find_first_of(",x");
    if (comma == std::string::npos) Fail(file, no, std::string("expected A,B for ") + what);
    char* e1 = nullptr;
    char* e2 = nullptr;
    std::string a = s.substr(0, comma), b = s.substr(comma + 1);
    long va = std::strtol(a.c_str(), &e1, 10), vb = std::strtol(b.c_str(), &e2, 10);
    if (a.empty() || b.empty() || *e1 || *e2) Fail(file, no, std::string("expected A,B for ") + what + ", got " + s);
    return {va, vb};
  }
  // Reads a face, a height and optional bold or italic words on top of base.
  Font font(Font base) {
    std::string face = text("font face");
    base.face = face;
    base.height = std::int16_t(number("font height"));
    // Only the exact face name Arial gets 0x22; other faces get 0x12.
    base.pitchAndFamily = face == "Arial" ? 0x22 : 0x12;
    // Weight and slant are reset, not inherited: after a bold default font, a field's own font is
    // regular unless it says bold again.
    base.weight = 400;
    base.italic = 0;
    // Looks at the word before taking it, so a following attribute such as fill is left for the
    // caller.
    while (more() && (w[at] == "bold" || w[at] == "italic")) {
      if (w[at] == "bold") base.weight = 700;
      else base.italic = 255;
      ++at;
    }
    return base;
  }
};

// Turns RRGGBB into the reversed byte order: FF8000 splits into r=FF, g=80, b=00 and returns
// 0x000080FF.
std::uint32_t Colour(const std::string& hex, const std::string& file, int no) {
  if (hex.size() != 6) Fail(file, no, "colour must be RRGGBB: " + hex);
  char* end = nullptr;
  unsigned long v = std::strtoul(hex.c_str(), &end, 16);
  if (*end) Fail(file, no, "colour must be RRGGBB: " + hex);
  unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
  return (b << 16) | (g << 8) | r;  // COLORREF is 0x00BBGGRR
}

// Reads the design line by line, and the order of statements carries meaning: layout must come
// before the others, a font applies to the fields after it, and a field joins the band opened
// last.
Layout ParseDesign(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure{path + ": cannot open"};
  Layout layout;
  bool haveLayout = false;
  Font defaultFont;
  std::string line;
  Parser p;
  p.file = path;
  while (std::getline(in, line)) {
    ++p.no;
    p.w = Words(line, path, p.no);
    p.at = 0;
    // Blank and comment-only lines give no words, but they have already been counted, so error
    // messages keep the right line number.
    if (!p.more()) continue;
    std::string head = p.next("statement");
    if (head == "layout") {
      layout.title = p.text("title");
      while (p.more()) {
        std::string a = p.next("attribute");
        if (a == "width") layout.width = std::int16_t(p.number("width"));
        else if (a == "name") layout.name = p.text("name");
        else Fail(path, p.no, "unknown layout attribute " + a);
      }
      haveLayout = true;
      continue;
    }
    if (!haveLayout) Fail(path, p.no, "the design must start with a layout statement");
    if (head == "font") {
      defaultFont = p.font(defaultFont);
      if (p.more()) Fail(path, p.no, "unexpected " + p.w[p.at]);
      continue;
    }
    if (head == "band") {
      Band b;
      b.name = p.text("band name");
      while (p.more()) {
        std::string a = p.next("attribute");
        if (a == "height") b.height = std::int16_t(p.number("height"));
        else if (a == "grey") b.fill = {1, 0x00C0C0C0};
        else Fail(path, p.no, "unknown band attribute " + a);
      }
      layout.bands.push_back(b);
      continue;
    }
    // rule and box share the label kind, so from here on only head tells them apart.
    static const std::map<std::string, std::int16_t> kinds = {
        {"money", kit::layout::FieldMoney}, {"text", kit::layout::FieldText},
        {"integer", kit::layout::FieldInteger}, {"date", kit::layout::FieldDate},
        {"label", kit::layout::FieldLabel}, {"rule", kit::layout::FieldLabel},
        {"box", kit::layout::FieldLabel}};
    auto k = kinds.find(head);
    if (k == kinds.end()) Fail(path, p.no, "unknown statement " + head);
    // Without this check, bands.back() below would be called on an empty vector.
    if (layout.bands.empty()) Fail(path, p.no, "a field before the first band");
    Field f;
    f.kind = k->second;
    // The font is copied, so a later font statement leaves this field as it is.
    f.font = defaultFont;
    f.text = p.text("field text");
    // These record which attributes were written, because a stored value cannot show it: an
    // explicit left stores 0 and must not be replaced by the right alignment that money fields
    // default to.
    bool haveAt = false, haveSize = false, haveLength = false, haveDecimals = false, haveAlign = false;
    // Kept apart from f.style because "style N" writes that member too; the default date length
    // follows the words long and short, not the number.
    bool longDate = false;
    // Set before the attributes are read, so an explicit style or fill on the same line still
    // wins.
    if (head == "rule") { f.style = 1; f.fill = {1, 0}; }
    if (head == "box") f.fill = {1, 0};
    // Attributes apply from left to right, and the last one to write a member wins. multiline
    // stores 1 in decimals, so it and "decimals N" replace each other. A field's own font starts
    // from the default font without changing it.
    while (p.more()) {
      std::string a = p.next("attribute");
      if (a == "at") { auto [x, y] = p.pair("position"); f.x = std::int16_t(x); f.y = std::int16_t(y); haveAt = true; }
      else if (a == "size") { auto [wd, ht] = p.pair("size"); f.width = std::int16_t(wd); f.height = std::int16_t(ht); haveSize = true; }
      else if (a == "length") { f.length = std::int16_t(p.number("length")); haveLength = true; }
      else if (a == "decimals") { f.decimals = std::int16_t(p.number("decimals")); haveDecimals = true; }
      else if (a == "multiline") { f.decimals = 1; haveDecimals = true; }
      else if (a == "long") { f.style = 1; longDate = true; }
      else if (a == "short") { f.style = 0; longDate = false; }
      else if (a == "left") { f.alignment = 0; haveAlign = true; }
      else if (a == "right") { f.alignment = 1; haveAlign = true; }
      else if (a == "center") { f.alignment = 2; haveAlign = true; }
      else if (a == "flag") f.flags[1] = 1;
      else if (a == "style") f.style = std::int16_t(p.number("style"));
      else if (a == "fill") f.fill = {1, Colour(p.next("colour"), path, p.no)};
      else if (a == "font") f.font = p.font(defaultFont);
      else Fail(path, p.no, "unknown field attribute " + a);
    }
    // Position and size have no defaults, whatever the kind.
    if (!haveAt || !haveSize) Fail(path, p.no, "a field needs 'at X,Y' and 'size W,H'");
    switch (f.kind) {
      case kit::layout::FieldMoney:
        // Defaults fill only what the line left out: a money field with just "length 12" keeps 12
        // and gets 2 decimals and right alignment.
        if (!haveLength) f.length = 16;
        if (!haveDecimals) f.decimals = 2;
        if (!haveAlign) f.alignment = 1;
        break;
      case kit::layout::FieldInteger:
        if (!haveLength) f.length = 7;
        if (!haveAlign) f.alignment = 1;
        break;
      case kit::layout::FieldDate:
        if (!haveLength) f.length = longDate ? 20 : 10;
        break;
      case kit::layout::FieldText:
        if (!haveLength) Fail(path, p.no, "a text field needs its length");
        break;
      default:
        // The label Total gets length 5. The count is of Windows-1254 bytes, so Şube gives 4,
        // though it takes 5 bytes in UTF-8. A rule or box gets 0.
        if (!haveLength) f.length = head == "label" ? std::int16_t(f.text.size()) : 0;
        break;
    }
    layout.bands.back().fields.push_back(f);
  }
  // Reached only when the file holds nothing but blank lines and comments, since another statement
  // before layout fails earlier.
  if (!haveLayout) throw Failure{path + ": empty design"};
  // Check indexes bands 0 and 1 without testing, so it depends on this guarantee.
  if (layout.bands.size() < 2) throw Failure{path + ": a design needs its page header and page footer bands"};
  return layout;
}

// One declaration found in a module source. The signature has one letter per declared value, in
// order: t for Text, d for Date, i for Int, m for Money.
struct Declaration {
  std::string role;  // Header, Footer or Section
  std::string name;  // Windows-1254
  std::string signature;
  std::string where;
};

// Searches the raw text without preprocessing, so a declaration inside a comment counts too.
// Section<"Row", Text, kit::Money> gives role Section, name Row and signature tm. A new kind has
// to be added to both patterns and to the letter choice below.
std::vector<Declaration> ScanSources(const std::vector<std::string>& sources) {
  static const std::regex decl(
      R"re(\b(Header|Footer|Section)\s*<\s*"((?:[^"\\]|\\.)*)"\s*((?:,\s*(?:kit::)?(?:Text|Date|Int|Money)\s*)*)>)re");
  static const std::regex kind(R"re((Text|Date|Int|Money))re");
  std::vector<Declaration> out;
  for (const std::string& path : sources) {
    std::ifstream in(path);
    if (!in) throw Failure{path + ": cannot open"};
    std::stringstream ss;
    ss << in.rdbuf();
    std::string src = ss.str();
    for (auto it = std::sregex_iterator(src.begin(), src.end(), decl); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      Declaration d;
      d.role = m[1];
      // Band names were converted the same way by ParseDesign, so both sides compare byte for
      // byte.
      auto name = suite::Utf8ToCp1254(m[2].str());
      if (!name) throw Failure{path + ": section name without a Windows-1254 form: " + m[2].str()};
      d.name = *name;
      std::string kinds = m[3];
      // Searching for the bare kind names steps over commas, blanks and the kit:: prefix.
      for (auto k = std::sregex_iterator(kinds.begin(), kinds.end(), kind); k != std::sregex_iterator(); ++k) {
        std::string s = (*k)[1];
        d.signature += s == "Text" ? 't' : s == "Date" ? 'd' : s == "Int" ? 'i' : 'm';
      }
      int line = 1 + int(std::count(src.begin(), src.begin() + m.position(0), '\n'));
      d.where = path + ":" + std::to_string(line);
      out.push_back(d);
    }
  }
  return out;
}

std::string Shown(const std::string& sig) { return sig.empty() ? "(no values)" : sig; }

// Compares each declaration with its band and gathers all mismatches, so one run shows them
// together. Only what the sources declare is compared; a section band that no declaration names
// raises no error.
void Check(const Layout& layout, const std::vector<Declaration>& decls, const std::string& design) {
  bool header = false, footer = false;
  std::vector<std::string> errors;
  for (const Declaration& d : decls) {
    const Band* band = nullptr;
    std::string what;
    // Header and Footer are tied to the first two bands by position; their declared names are not
    // compared.
    if (d.role == "Header") { band = &layout.bands[0]; what = "page header"; header = true; }
    else if (d.role == "Footer") { band = &layout.bands[1]; what = "page footer"; footer = true; }
    else {
      band = layout.findSection(d.name.c_str());
      what = "section band \"" + suite::Cp1254ToUtf8(d.name) + "\"";
      if (!band) {
        errors.push_back(d.where + ": the module sends " + what + " but " + design + " has no band of that name");
        // With no band found there is no signature to compare, and going on would dereference
        // null.
        continue;
      }
    }
    std::string sig = band->signature();
    if (sig != d.signature)
      errors.push_back(d.where + ": " + what + " of " + design + " has data fields " + Shown(sig) +
                       " but the module sends " + Shown(d.signature));
  }
  // These two also fire when --check is given without any source.
  if (!header) errors.push_back(design + ": the module declares no Header<...> for its page header");
  if (!footer) errors.push_back(design + ": the module declares no Footer<...> for its page footer");
  if (!errors.empty()) {
    std::string all;
    for (auto& e : errors) all += e + "\n";
    // Drops the last newline, because main adds one when it prints the message.
    all.pop_back();
    throw Failure{all};
  }
}

}  // namespace

// Returns 2 for a wrong command line, 1 for a Failure and 0 on success.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: layoutc DESIGN.layout OUT.bin [--check SOURCE...]\n");
    return 2;
  }
  std::vector<std::string> sources;
  bool check = false;
  for (int i = 3; i < argc; ++i) {
    // Arguments after --check are taken as sources; one that comes before it is an error.
    if (std::string(argv[i]) == "--check") check = true;
    else if (check) sources.push_back(argv[i]);
    else {
      std::fprintf(stderr, "layoutc: unexpected argument %s\n", argv[i]);
      return 2;
    }
  }
  try {
    Layout layout = ParseDesign(argv[1]);
    // Runs before anything is written, so a mismatch leaves an existing OUT file as it was.
    if (check) Check(layout, ScanSources(sources), argv[1]);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!kit::layout::Encode(layout, bytes, error)) throw Failure{std::string(argv[1]) + ": " + error};
    // The bytes go to a temporary name beside the target and are renamed at the end, so a failed
    // write does not leave a partial file under the final name.
    std::string tmp = std::string(argv[2]) + ".tmp";
    {
      // The stream lives only in this block, so it is closed before the rename.
      std::ofstream out(tmp, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      if (!out) throw Failure{tmp + ": cannot write"};
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) throw Failure{std::string(argv[2]) + ": cannot write"};
  } catch (const Failure& f) {
    std::fprintf(stderr, "%s\n", f.message.c_str());
    return 1;
  }
  return 0;
}
