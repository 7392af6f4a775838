/*
 * Turns the text of a statement table into a flat list of items, or into one error message.
 * ParseTable cuts the bytes into lines and passes each keyword with its rest to Parser::Statement,
 * which checks the fields and appends entries. Nesting is not stored as a tree: the stack of open
 * groups gives each entry its level and lets a group end find its start. Parsing stops at the
 * first failure, and the caller's table is filled only after the whole text has passed.
 */
#include "table.h"

#include <optional>

#include "amtcalc.h"
#include "stmtdef.h"
#include "suite/cp1254.h"

namespace stmtdef {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// Bars separate fields, so n bars give n + 1 fields and empty ones count: "A | B |" gives "A", "B"
// and "". An empty rest gives one empty field.
std::vector<std::string_view> Fields(std::string_view rest) {
  std::vector<std::string_view> out;
  while (true) {
    std::size_t bar = rest.find('|');
    out.push_back(Trim(rest.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return out;
}

// True when `m` holds exactly the value that the amount text spells:
// AMTCALC rounds a text with more digits than it keeps. The text is one
// that AmtFromText read (sign, digits, one separator); `m` is compared
// through its encoding (mantissa x 10^-scale), both brought to their
// shortest form.
bool HoldsExactly(const std::string& text, const money10& m) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  std::string digits;
  std::size_t places = 0;
  bool fraction = false;
  for (; at < text.size(); ++at) {
    if (text[at] == '.' || text[at] == ',') {
      fraction = true;
      continue;
    }
    digits += text[at];
    if (fraction) ++places;
  }
  // Only zeros after the separator go, each with one decimal place: "12.340" starts as digits
  // 12340 with 3 places and ends as 1234 with 2.
  while (places > 0 && digits.back() == '0') {
    digits.pop_back();
    --places;
  }
  // Leading zeros go as well, so "0.05" becomes 5 with 2 places; a text of zeros alone leaves an
  // empty string.
  digits.erase(0, digits.find_first_not_of('0'));

  __int128 v = 0;
  // The first nine bytes are the mantissa, lowest byte first.
  for (int i = 8; i >= 0; --i) v = v * 256 + m.bytes[i];
  // The mantissa is a 72-bit two's complement number, so a set top bit means subtracting 2^72:
  // nine bytes of 0xFF give -1.
  if (m.bytes[8] & 0x80) v -= __int128(1) << 72;
  bool storedNegative = v < 0;
  if (v < 0) v = -v;
  std::size_t scale = m.bytes[9];
  // Same shortening as for the text: 1250 with scale 2 becomes 125 with scale 1. A zero mantissa
  // runs down to scale 0.
  while (scale > 0 && v % 10 == 0) {
    v /= 10;
    --scale;
  }
  std::string stored;
  for (; v > 0; v /= 10) stored.insert(stored.begin(), char('0' + int(v % 10)));
  // A stored zero matches only a text of zeros, whatever its sign or places, so "-0,000" passes
  // but a tiny amount rounded to zero does not.
  if (stored.empty()) return digits.empty();
  return stored == digits && scale == places && storedNegative == negative;
}

money10 Zero() {
  money10 m;
  AmtFromText("0", &m);
  return m;
}

struct Parser {
  Table table;
  // Indices rather than pointers, because table.items may move its entries when it grows.
  std::vector<std::size_t> open;  // indices of the open group starts
  int line = 0;
  std::string error;
  bool started = false;

  bool Fail(const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  // A field in Windows-1254 within `limit` bytes.
  bool Text(std::string_view utf8, std::size_t limit, const char* what, std::string& out) {
    auto converted = suite::Utf8ToCp1254(utf8);
    if (!converted) return Fail(std::string(what) + " holds a character without a Windows-1254 form");
    // The limit applies after conversion, so a letter of two UTF-8 bytes counts as one. It leaves
    // room for the terminating zero in StmtItem.
    if (converted->size() > limit) return Fail(std::string(what) + " is longer than " + std::to_string(limit) + " bytes");
    out = *converted;
    return true;
  }

  bool Amount(std::string_view text, money10& out) {
    // AmtFromText takes a zero-terminated string, which a view into the file is not.
    std::string t(text);
    if (t.empty() || AmtFromText(t.c_str(), &out) != 0) return Fail("\"" + t + "\" is not an amount");
    if (!HoldsExactly(t, out)) return Fail("\"" + t + "\" has more digits than an amount keeps");
    return true;
  }

  bool Add(Entry e) {
    if (table.items.size() >= kMaxItems) return Fail("more than " + std::to_string(kMaxItems) + " items");
    table.items.push_back(std::move(e));
    return true;
  }

  // The level is the number of groups open at this call, so GRUP calls it before its push and SON
  // after its pop. A top-level group gets 0, a line in it 1, and its end 0 again.
  Entry Base(std::int16_t fetch, std::int16_t kind) {
    Entry e{fetch, kind, std::int16_t(open.size()), {}, {}, 0, Zero(), Zero()};
    return e;
  }

  bool Statement(std::string_view keyword, std::string_view rest) {
    if (!started) {
      if (keyword != "STMTDEF") return Fail("the table must begin with \"STMTDEF 1\"");
      if (rest != "1") return Fail("format version \"" + std::string(rest) + "\" is not known");
      started = true;
      return true;
    }
    if (keyword == "GRUP") {
      auto f = Fields(rest);
      if (f.size() != 2) return Fail("GRUP takes a code and a caption: GRUP code | caption");
      if (int(open.size()) >= kMaxGroupDepth) return Fail("groups nest deeper than nine levels");
      Entry e = Base(STMT_GROUP_START, 0);
      if (!Text(f[0], kMaxCode, "the code", e.code) || !Text(f[1], kMaxCaption, "the caption", e.caption)) return false;
      if (e.caption.empty()) return Fail("a group needs a caption");
      // The present size is the index that Add is about to give this entry, so the push has to
      // come first.
      open.push_back(table.items.size());
      return Add(std::move(e));
    }
    if (keyword == "SON") {
      if (open.empty()) return Fail("SON without an open group");
      // This reference points into table.items and is valid only until Add appends; the caption is
      // copied from it before that.
      const Entry& start = table.items[open.back()];
      open.pop_back();
      // A group end has no code of its own; its caption is the one given
      // here, the group's caption when none is.
      Entry e = Base(STMT_GROUP_END, 0);
      if (rest.empty()) e.caption = start.caption;
      else if (!Text(rest, kMaxCaption, "the caption", e.caption)) return false;
      return Add(std::move(e));
    }
    if (keyword == "CIZGI") {
      if (!rest.empty()) return Fail("CIZGI takes nothing after it");
      return Add(Base(STMT_LINE, STMT_KIND_RULE));
    }
    if (keyword == "HESAP" || keyword == "SATIR") {
      bool account = keyword == "HESAP";
      auto f = Fields(rest);
      if (account ? f.size() != 2 : (f.size() != 2 && f.size() != 4))
        return Fail(account ? "HESAP takes a code and a caption: HESAP code | caption"
                            : "SATIR takes a code, a caption and optionally two amounts");
      Entry e = Base(STMT_LINE, account ? STMT_KIND_ACCOUNT : STMT_KIND_FIXED);
      e.hasAccount = account ? 1 : 0;
      if (!Text(f[0], kMaxCode, "the code", e.code) || !Text(f[1], kMaxCaption, "the caption", e.caption)) return false;
      if (account && e.code.empty()) return Fail("an account line needs the code of a main account");
      // With two fields, both amounts keep the zeros set by Base.
      if (f.size() == 4 && (!Amount(f[2], e.debit) || !Amount(f[3], e.credit))) return false;
      return Add(std::move(e));
    }
    return Fail("unknown statement \"" + std::string(keyword) + "\"");
  }
};

}  // namespace

bool ParseTable(std::string_view bytes, Table& out, std::string& error) {
  out.items.clear();
  Parser p;
  if (bytes.size() > kMaxTableBytes) {
    error = "the file is larger than 1 MiB";
    return false;
  }
  // Texts are handed on as zero-terminated strings, which a NUL inside would cut short.
  if (bytes.find('\0') != std::string_view::npos) {
    error = "the file holds a NUL byte";
    return false;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  while (!bytes.empty()) {
    // Blank lines and comments are counted too, so the number in a message is the line's place in
    // the file.
    ++p.line;
    std::size_t nl = bytes.find('\n');
    std::string_view text = bytes.substr(0, nl);
    bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
    // Must precede Trim, which takes off blanks and tabs but would stop at a CR.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    text = Trim(text);
    if (text.empty() || text.front() == '#') continue;
    // The keyword runs to the first blank or tab, so "GRUP|A" is one unknown keyword rather than a
    // GRUP.
    std::size_t end = 0;
    while (end < text.size() && !Blank(text[end])) ++end;
    if (!p.Statement(text.substr(0, end), Trim(text.substr(end)))) {
      error = p.error;
      return false;
    }
  }
  if (!p.started) {
    error = "the table does not begin with \"STMTDEF 1\"";
    return false;
  }
  if (!p.open.empty()) {
    // Names the innermost open group, converted back because its caption is already stored in
    // Windows-1254.
    error = "group \"" + suite::Cp1254ToUtf8(p.table.items[p.open.back()].caption) + "\" is not closed by SON";
    return false;
  }
  out = std::move(p.table);
  return true;
}

}  // namespace stmtdef
