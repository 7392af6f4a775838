// suite_rc: the resource compiler.
//
//   suite_rc [-I dir]... -o out.cpp [-d out.d] script.rc
//
// Reads a resource script (UTF-8) in the syntax of Windows resource scripts
// and writes one C++ source that defines the library's resource table,
// WinModuleResources (win16.h), with the resources' bytes. Every text is
// converted to Windows-1254 here; a character that has no Windows-1254 form
// is an error. The binary forms of string blocks and dialog templates are
// those of win16_resformat.h. With -d, a depfile for the build lists the
// script, every file it includes and every data file it reads.
//
// What a script may hold:
//   #include "x.h" / <x.h>      a header's directives (#define, #if..., nested
//                               #include) are read, its other lines ignored;
//                               any other file is read as script text
//   #define NAME value          a number (or expression) shared with C++ code
//   #undef #ifdef #ifndef #if #elif #else #endif #pragma #error
//   // and /* */ comments
//   LANGUAGE a, b               ignored
//   STRINGTABLE [options] BEGIN id [,] "text" ... END    ({ } for BEGIN END)
//   name DIALOG[EX] [options] x, y, cx, cy [, help]
//     STYLE expr, EXSTYLE expr, CAPTION "text", FONT size, "face" [, ...],
//     CLASS, MENU, LANGUAGE, CHARACTERISTICS, VERSION
//     BEGIN controls END
//       LTEXT RTEXT CTEXT PUSHBUTTON DEFPUSHBUTTON CHECKBOX AUTOCHECKBOX
//       RADIOBUTTON AUTORADIOBUTTON STATE3 AUTO3STATE GROUPBOX PUSHBOX
//           "text", id, x, y, cx, cy [, style [, exstyle [, help]]]
//       EDITTEXT LISTBOX COMBOBOX SCROLLBAR
//           id, x, y, cx, cy [, style [, exstyle [, help]]]
//       ICON "text", id, x, y [, cx, cy [, style [, exstyle]]]
//       CONTROL "text", id, class, style, x, y, cx, cy [, exstyle [, help]]
//   name TYPE [options] "file"  a resource of any other type, its bytes read
//                               from the file (looked up beside the script,
//                               then in each -I directory)
//   name TYPE [options] BEGIN data END   inline data: texts (their bytes),
//                               numbers (16 bits; 32 with an L suffix)
// Names and types are numbers (expressions, #defined names) or texts
// (identifiers that are not #defined, or quoted). A style is an expression
// of "|"-joined terms, where "NOT term" removes bits; a style name that is
// neither known nor #defined counts 0 and is reported as a warning.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "suite/cp1254.h"
#include "win16_resformat.h"

namespace {

struct CompileError {
  std::string where;
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw CompileError{where, message};
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

bool ReadWholeFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

bool FileExists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DirName(const std::string& p) {
  auto slash = p.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : p.substr(0, slash);
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// ---------------------------------------------------------------- tokens

enum class Tok { End, Ident, Number, String, Punct };

struct Token {
  Tok kind = Tok::End;
  std::string text;      // identifier, punctuation, or the string's UTF-8 bytes
  std::uint32_t value = 0;
  bool isLong = false;   // number with an L suffix
  std::string file;
  int line = 0;
  std::string Where() const { return ::Where(file, line); }
};

struct Define {
  std::vector<Token> body;
  bool functionLike = false;
};

struct Options {
  std::vector<std::string> includeDirs;
};

// Reads script files, runs the directives and hands out the tokens of the
// active lines.
class Lexer {
 public:
  Lexer(const Options& o, std::set<std::string>* deps) : opts_(o), deps_(deps) {}

  void Run(const std::string& path, bool directivesOnly, const std::string& from) {
    if (++depth_ > 32) Fail(from, "includes nest too deep");
    std::string text;
    if (!ReadWholeFile(path, &text)) Fail(from, "cannot read \"" + path + "\": " + std::strerror(errno));
    deps_->insert(path);
    Scan(path, text, directivesOnly);
    --depth_;
  }

  std::vector<Token>& tokens() { return tokens_; }
  std::map<std::string, Define>& defines() { return defines_; }

 private:
  struct Cond {
    bool active;     // this branch is taken
    bool taken;      // some branch of this #if was taken
    bool outer;      // the enclosing state was active
    int line;        // where the #if stands
  };

  bool Active() const { return conds_.empty() || conds_.back().active; }

  void Scan(const std::string& file, const std::string& s, bool directivesOnly) {
    std::size_t conds = conds_.size();
    std::size_t i = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a UTF-8 byte order mark
    int line = 1;
    bool lineStart = true;
    auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
    while (i < s.size()) {
      char c = s[i];
      if (c == '\n') {
        ++line;
        ++i;
        lineStart = true;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++i;
        continue;
      }
      if (c == '/' && at(i + 1) == '/') {
        while (i < s.size() && s[i] != '\n') ++i;
        continue;
      }
      if (c == '/' && at(i + 1) == '*') {
        int startLine = line;
        i += 2;
        while (i < s.size() && !(s[i] == '*' && at(i + 1) == '/')) {
          if (s[i] == '\n') ++line;
          ++i;
        }
        if (i >= s.size()) Fail(Where(file, startLine), "comment is not closed");
        i += 2;
        continue;
      }
      if (c == '#' && lineStart) {
        std::string directive;
        int startLine = line;
        ++i;
        while (i < s.size() && s[i] != '\n') {
          if (s[i] == '\\' && at(i + 1) == '\n') {
            i += 2;
            ++line;
            continue;
          }
          if (s[i] == '\\' && at(i + 1) == '\r' && at(i + 2) == '\n') {
            i += 3;
            ++line;
            continue;
          }
          directive += s[i++];
        }
        Directive(file, startLine, directive);
        continue;
      }
      lineStart = false;
      Token t;
      t.file = file;
      t.line = line;
      if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        std::size_t b = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
        t.kind = Tok::Ident;
        t.text = s.substr(b, i - b);
        if ((t.text == "L" || t.text == "l") && at(i) == '"') continue;  // L"wide" is read as a text
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        i = Number(file, line, s, i, &t);
      } else if (c == '"') {
        i = String(file, line, s, i, &t);
      } else if (static_cast<unsigned char>(c) >= 0x80 || !std::ispunct(static_cast<unsigned char>(c))) {
        Fail(Where(file, line), "unexpected character outside a text");
      } else {
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        ++i;
      }
      if (Active() && !directivesOnly) tokens_.push_back(std::move(t));
    }
    if (conds_.size() != conds) Fail(Where(file, conds_.back().line), "#if without #endif");
  }

  static std::size_t Number(const std::string& file, int line, const std::string& s, std::size_t i, Token* t) {
    t->kind = Tok::Number;
    std::uint64_t v = 0;
    int base = 10;
    if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
      base = 16;
      i += 2;
    }
    std::size_t start = i;
    while (i < s.size()) {
      char c = s[i];
      int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
              : (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) ? (std::tolower(c) - 'a' + 10)
                                                                              : -1;
      if (d < 0) break;
      v = v * std::uint64_t(base) + std::uint64_t(d);
      if (v > 0xFFFFFFFFull) Fail(Where(file, line), "number too large");
      ++i;
    }
    if (i == start) Fail(Where(file, line), "malformed number");
    while (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u')) {
      if (s[i] == 'L' || s[i] == 'l') t->isLong = true;
      ++i;
    }
    if (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
      Fail(Where(file, line), "malformed number");
    t->value = std::uint32_t(v);
    return i;
  }

  // A text: "" stands for one quote; \t \n \r \a \\ \" \' \ooo \xhh escapes;
  // any other backslash stays as it is.
  static std::size_t String(const std::string& file, int line, const std::string& s, std::size_t i, Token* t) {
    t->kind = Tok::String;
    ++i;
    std::string out;
    while (true) {
      if (i >= s.size() || s[i] == '\n') Fail(Where(file, line), "text is not closed");
      char c = s[i];
      if (c == '"') {
        if (i + 1 < s.size() && s[i + 1] == '"') {
          out += '"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      if (c == '\\' && i + 1 < s.size()) {
        char e = s[i + 1];
        i += 2;
        switch (e) {
          case 't': out += '\t'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 'a': out += '\a'; break;
          case '\\': out += '\\'; break;
          case '"': out += '"'; break;
          case '\'': out += '\''; break;
          case 'x': {
            int v = 0, n = 0;
            while (n < 2 && i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
              v = v * 16 + (std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : std::tolower(s[i]) - 'a' + 10);
              ++i, ++n;
            }
            if (n == 0) Fail(Where(file, line), "\\x without hex digits");
            out += char(v);
            break;
          }
          default:
            if (e >= '0' && e <= '7') {
              int v = e - '0', n = 1;
              while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') v = v * 8 + (s[i++] - '0'), ++n;
              out += char(v & 0xFF);
            } else {
              out += '\\';
              out += e;
            }
        }
        continue;
      }
      out += c;
      ++i;
    }
    t->text = std::move(out);
    return i;
  }

  // Tokens of a directive's text (no strings needed but #include's).
  std::vector<Token> TokensOf(const std::string& file, int line, const std::string& text) {
    Lexer sub(opts_, deps_);
    sub.Scan(file, FixLine(text, line), false);
    return std::move(sub.tokens_);
  }

  // Puts the text on its own line number, so that its tokens carry it.
  static std::string FixLine(const std::string& text, int line) { return std::string(std::size_t(line - 1), '\n') + text; }

  void Directive(const std::string& file, int line, const std::string& raw) {
    std::string d = raw;
    // Comments on a directive line.
    for (std::size_t k = 0; k + 1 < d.size(); ++k) {
      if (d[k] == '"') {
        auto q = d.find('"', k + 1);
        if (q == std::string::npos) break;
        k = q;
        continue;
      }
      if (d[k] == '/' && d[k + 1] == '/') {
        d.erase(k);
        break;
      }
      if (d[k] == '/' && d[k + 1] == '*') {
        auto e = d.find("*/", k + 2);
        d.erase(k, e == std::string::npos ? std::string::npos : e + 2 - k);
        d.insert(k, " ");
      }
    }
    std::size_t k = 0;
    while (k < d.size() && (d[k] == ' ' || d[k] == '\t')) ++k;
    std::size_t b = k;
    while (k < d.size() && std::isalpha(static_cast<unsigned char>(d[k]))) ++k;
    std::string name = d.substr(b, k - b);
    std::string rest = d.substr(k);
    std::string where = Where(file, line);

    if (name == "ifdef" || name == "ifndef") {
      std::string id = FirstWord(rest);
      if (id.empty()) Fail(where, "#" + name + " without a name");
      bool def = defines_.count(id) != 0;
      bool take = Active() && (name == "ifdef" ? def : !def);
      conds_.push_back(Cond{take, take, Active(), line});
      return;
    }
    if (name == "if") {
      bool take = Active() && Evaluate(file, line, rest) != 0;
      conds_.push_back(Cond{take, take, Active(), line});
      return;
    }
    if (name == "elif") {
      if (conds_.empty()) Fail(where, "#elif without #if");
      Cond& c = conds_.back();
      bool take = c.outer && !c.taken && Evaluate(file, line, rest) != 0;
      c.active = take;
      c.taken = c.taken || take;
      return;
    }
    if (name == "else") {
      if (conds_.empty()) Fail(where, "#else without #if");
      Cond& c = conds_.back();
      c.active = c.outer && !c.taken;
      c.taken = true;
      return;
    }
    if (name == "endif") {
      if (conds_.empty()) Fail(where, "#endif without #if");
      conds_.pop_back();
      return;
    }
    if (!Active()) return;
    if (name == "define") {
      std::size_t p = 0;
      while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t')) ++p;
      std::size_t s0 = p;
      while (p < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[p])) || rest[p] == '_')) ++p;
      std::string id = rest.substr(s0, p - s0);
      if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0]))) Fail(where, "#define without a name");
      Define def;
      if (p < rest.size() && rest[p] == '(') {
        def.functionLike = true;  // kept only so that its use can be reported
      } else {
        def.body = TokensOf(file, line, rest.substr(p));
      }
      defines_[id] = std::move(def);
      return;
    }
    if (name == "undef") {
      defines_.erase(FirstWord(rest));
      return;
    }
    if (name == "include") {
      std::string target;
      char close = 0;
      std::size_t p = rest.find_first_of("\"<");
      if (p != std::string::npos) close = rest[p] == '"' ? '"' : '>';
      std::size_t e = close ? rest.find(close, p + 1) : std::string::npos;
      if (e == std::string::npos) Fail(where, "#include needs \"file\" or <file>");
      target = rest.substr(p + 1, e - p - 1);
      std::replace(target.begin(), target.end(), '\\', '/');
      std::string found = Find(target, DirName(file), close == '>');
      if (found.empty()) Fail(where, "cannot find include file \"" + target + "\"");
      std::string ext = Upper(target.substr(target.find_last_of('.') == std::string::npos ? target.size()
                                                                                          : target.find_last_of('.')));
      bool header = ext == ".H" || ext == ".HH" || ext == ".HPP" || ext == ".HXX" || ext == ".C";
      Run(found, header, where);
      return;
    }
    if (name == "pragma" || name == "line" || name.empty()) return;
    if (name == "error") Fail(where, "#error" + rest);
    Fail(where, "unknown directive #" + name);
  }

  std::string Find(const std::string& target, const std::string& dir, bool angled) const {
    if (!target.empty() && target[0] == '/') return FileExists(target) ? target : std::string();
    if (!angled && FileExists(dir + "/" + target)) return dir + "/" + target;
    for (const auto& d : opts_.includeDirs)
      if (FileExists(d + "/" + target)) return d + "/" + target;
    return {};
  }

  static std::string FirstWord(const std::string& s) {
    std::size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    std::size_t b = p;
    while (p < s.size() && (std::isalnum(static_cast<unsigned char>(s[p])) || s[p] == '_')) ++p;
    return s.substr(b, p - b);
  }

  // #if expressions: numbers, names (0 when not defined), defined(NAME),
  // ! ~ unary -, * / + - << >> < <= > >= == != & ^ | && ||, parentheses.
  long long Evaluate(const std::string& file, int line, const std::string& text) {
    std::vector<Token> toks = TokensOf(file, line, text);
    std::size_t pos = 0;
    std::string where = Where(file, line);
    long long v = CondExpr(toks, pos, where, 0);
    if (pos != toks.size()) Fail(where, "malformed #if expression");
    return v;
  }

  long long CondExpr(const std::vector<Token>& t, std::size_t& pos, const std::string& where, int depth) {
    static const std::vector<std::vector<std::string>> levels = {
        {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
    if (depth == int(levels.size())) return CondUnary(t, pos, where);
    long long v = CondExpr(t, pos, where, depth + 1);
    while (true) {
      std::string op = PeekOp(t, pos);
      const auto& ops = levels[std::size_t(depth)];
      if (std::find(ops.begin(), ops.end(), op) == ops.end()) return v;
      pos += op.size();
      long long r = CondExpr(t, pos, where, depth + 1);
      if (op == "||") v = v || r;
      else if (op == "&&") v = v && r;
      else if (op == "|") v |= r;
      else if (op == "^") v ^= r;
      else if (op == "&") v &= r;
      else if (op == "==") v = v == r;
      else if (op == "!=") v = v != r;
      else if (op == "<") v = v < r;
      else if (op == "<=") v = v <= r;
      else if (op == ">") v = v > r;
      else if (op == ">=") v = v >= r;
      else if (op == "<<") v = (r >= 0 && r < 63) ? v << r : 0;
      else if (op == ">>") v = (r >= 0 && r < 63) ? v >> r : 0;
      else if (op == "+") v += r;
      else if (op == "-") v -= r;
      else if (op == "*") v *= r;
      else {
        if (r == 0) Fail(where, "division by zero in #if");
        v = op == "/" ? v / r : v % r;
      }
    }
  }

  // Operators are single punctuation tokens; two-character ones are read as
  // two tokens in a row.
  static std::string PeekOp(const std::vector<Token>& t, std::size_t pos) {
    if (pos >= t.size() || t[pos].kind != Tok::Punct) return {};
    std::string a = t[pos].text;
    if (pos + 1 < t.size() && t[pos + 1].kind == Tok::Punct) {
      std::string two = a + t[pos + 1].text;
      static const std::set<std::string> pairs = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
      if (pairs.count(two)) return two;
    }
    return a;
  }

  long long CondUnary(const std::vector<Token>& t, std::size_t& pos, const std::string& where) {
    if (pos >= t.size()) Fail(where, "malformed #if expression");
    const Token& k = t[pos];
    if (k.kind == Tok::Punct) {
      ++pos;
      if (k.text == "!") return !CondUnary(t, pos, where);
      if (k.text == "~") return ~CondUnary(t, pos, where);
      if (k.text == "-") return -CondUnary(t, pos, where);
      if (k.text == "+") return CondUnary(t, pos, where);
      if (k.text == "(") {
        long long v = CondExpr(t, pos, where, 0);
        if (pos >= t.size() || t[pos].text != ")") Fail(where, "missing ) in #if");
        ++pos;
        return v;
      }
      Fail(where, "malformed #if expression");
    }
    if (k.kind == Tok::Number) {
      ++pos;
      return k.value;
    }
    if (k.kind == Tok::Ident) {
      ++pos;
      if (k.text == "defined") {
        bool paren = pos < t.size() && t[pos].text == "(";
        if (paren) ++pos;
        if (pos >= t.size() || t[pos].kind != Tok::Ident) Fail(where, "defined needs a name");
        bool def = defines_.count(t[pos].text) != 0;
        ++pos;
        if (paren) {
          if (pos >= t.size() || t[pos].text != ")") Fail(where, "missing ) in #if");
          ++pos;
        }
        return def;
      }
      auto it = defines_.find(k.text);
      if (it == defines_.end() || it->second.functionLike || ++evalDepth_ > 64) return 0;
      std::size_t p = 0;
      long long v = it->second.body.empty() ? 0 : CondExpr(it->second.body, p, where, 0);
      --evalDepth_;
      return v;
    }
    Fail(where, "malformed #if expression");
  }

  const Options& opts_;
  std::set<std::string>* deps_;
  std::vector<Token> tokens_;
  std::map<std::string, Define> defines_;
  std::vector<Cond> conds_;
  int depth_ = 0;
  int evalDepth_ = 0;
};

// ---------------------------------------------------------------- resources

struct ResId {
  bool isNumber = true;
  std::uint16_t number = 0;
  std::string text;  // Windows-1254
  bool operator<(const ResId& o) const {
    if (isNumber != o.isNumber) return isNumber;
    return isNumber ? number < o.number : Upper(text) < Upper(o.text);
  }
  bool operator==(const ResId& o) const {
    return isNumber == o.isNumber && (isNumber ? number == o.number : Upper(text) == Upper(o.text));
  }
};

ResId Num(std::uint32_t n) { return ResId{true, std::uint16_t(n), {}}; }

struct Resource {
  ResId type, name;
  std::string data;
  std::string where;
};

struct StyleBits {
  std::uint32_t set = 0, clear = 0;
  std::uint32_t Apply(std::uint32_t defaults) const { return (defaults | set) & ~clear; }
};

const std::map<std::string, std::uint32_t>& StyleNames() {
  static const std::map<std::string, std::uint32_t> names = {
#define S(n) {#n, n}
      S(WS_OVERLAPPED), S(WS_POPUP), S(WS_CHILD), S(WS_MINIMIZE), S(WS_VISIBLE), S(WS_DISABLED),
      S(WS_CLIPSIBLINGS), S(WS_CLIPCHILDREN), S(WS_MAXIMIZE), S(WS_CAPTION), S(WS_BORDER), S(WS_DLGFRAME),
      S(WS_VSCROLL), S(WS_HSCROLL), S(WS_SYSMENU), S(WS_THICKFRAME), S(WS_GROUP), S(WS_TABSTOP),
      S(WS_MINIMIZEBOX), S(WS_MAXIMIZEBOX), S(DS_ABSALIGN), S(DS_SYSMODAL), S(DS_3DLOOK), S(DS_LOCALEDIT),
      S(DS_SETFONT), S(DS_MODALFRAME), S(DS_NOIDLEMSG), S(DS_SETFOREGROUND), S(DS_CONTROL), S(DS_CENTER),
      S(BS_PUSHBUTTON), S(BS_DEFPUSHBUTTON), S(BS_CHECKBOX), S(BS_AUTOCHECKBOX), S(BS_RADIOBUTTON),
      S(BS_3STATE), S(BS_AUTO3STATE), S(BS_GROUPBOX), S(BS_USERBUTTON), S(BS_AUTORADIOBUTTON),
      S(BS_OWNERDRAW), S(BS_LEFTTEXT), S(ES_LEFT), S(ES_CENTER), S(ES_RIGHT), S(ES_MULTILINE),
      S(ES_UPPERCASE), S(ES_LOWERCASE), S(ES_PASSWORD), S(ES_AUTOVSCROLL), S(ES_AUTOHSCROLL), S(ES_NOHIDESEL),
      S(ES_OEMCONVERT), S(ES_READONLY), S(ES_WANTRETURN), S(SS_LEFT), S(SS_CENTER), S(SS_RIGHT), S(SS_ICON),
      S(SS_BLACKRECT), S(SS_GRAYRECT), S(SS_WHITERECT), S(SS_BLACKFRAME), S(SS_GRAYFRAME), S(SS_WHITEFRAME),
      S(SS_SIMPLE), S(SS_LEFTNOWORDWRAP), S(SS_NOPREFIX), S(LBS_NOTIFY), S(LBS_SORT), S(LBS_NOREDRAW),
      S(LBS_MULTIPLESEL), S(LBS_OWNERDRAWFIXED), S(LBS_OWNERDRAWVARIABLE), S(LBS_HASSTRINGS),
      S(LBS_USETABSTOPS), S(LBS_NOINTEGRALHEIGHT), S(LBS_MULTICOLUMN), S(LBS_WANTKEYBOARDINPUT),
      S(LBS_EXTENDEDSEL), S(LBS_DISABLENOSCROLL), S(LBS_STANDARD), S(CBS_SIMPLE), S(CBS_DROPDOWN),
      S(CBS_DROPDOWNLIST), S(CBS_OWNERDRAWFIXED), S(CBS_OWNERDRAWVARIABLE), S(CBS_AUTOHSCROLL),
      S(CBS_OEMCONVERT), S(CBS_SORT), S(CBS_HASSTRINGS), S(CBS_NOINTEGRALHEIGHT), S(CBS_DISABLENOSCROLL),
      S(SBS_HORZ), S(SBS_VERT),
#undef S
      {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
      {"IDNO", 7}, {"IDC_STATIC", 0xFFFFFFFFu}};
  return names;
}

class Parser {
 public:
  Parser(std::vector<Token>& toks, std::map<std::string, Define>& defs, const std::string& scriptDir,
         const Options& opts, std::set<std::string>* deps)
      : t_(toks), defs_(defs), scriptDir_(scriptDir), opts_(opts), deps_(deps) {}

  std::vector<Resource> Parse() {
    while (!AtEnd()) Statement();
    // String blocks, in block order.
    std::map<std::uint16_t, std::vector<std::string>> blocks;
    for (const auto& [id, text] : strings_) {
      auto& b = blocks[std::uint16_t(id / WIN_STRINGS_PER_BLOCK + 1)];
      b.resize(WIN_STRINGS_PER_BLOCK);
      b[id % WIN_STRINGS_PER_BLOCK] = text;
    }
    std::vector<Resource> out;
    for (const auto& [block, texts] : blocks) {
      Resource r{Num(6), Num(block), {}, {}};
      for (const auto& s : texts) PutText(r.data, s, "string table");
      out.push_back(std::move(r));
    }
    for (auto& r : res_) out.push_back(std::move(r));
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (out[i].type == out[j].type && out[i].name == out[j].name)
          Fail(out[i].where, "resource defined twice");
    return out;
  }

 private:
  // -------------------------------------------------------------- token access

  bool AtEnd() const { return pos_ >= t_.size(); }
  const Token& Peek(std::size_t ahead = 0) const {
    static const Token end;
    return pos_ + ahead < t_.size() ? t_[pos_ + ahead] : end;
  }
  std::string Here() const {
    if (!AtEnd()) return Peek().Where();
    return t_.empty() ? std::string("<script>") : t_.back().Where();
  }
  const Token& Next() {
    if (AtEnd()) Fail(Here(), "unexpected end of script");
    return t_[pos_++];
  }
  bool IsWord(const Token& k, const char* w) const { return k.kind == Tok::Ident && Upper(k.text) == w; }
  bool IsPunct(const Token& k, const char* p) const { return k.kind == Tok::Punct && k.text == p; }
  void Expect(const char* p) {
    if (!IsPunct(Peek(), p)) Fail(Here(), std::string("expected \"") + p + "\"" + Found());
    ++pos_;
  }
  bool Accept(const char* p) {
    if (!IsPunct(Peek(), p)) return false;
    ++pos_;
    return true;
  }
  std::string Found() const {
    if (AtEnd()) return ", found the end of the script";
    const Token& k = Peek();
    return ", found \"" + (k.kind == Tok::Number ? std::to_string(k.value) : k.text) + "\"";
  }
  bool IsBegin(const Token& k) const { return IsWord(k, "BEGIN") || IsPunct(k, "{"); }
  bool IsEnd(const Token& k) const { return IsWord(k, "END") || IsPunct(k, "}"); }
  void ExpectBegin() {
    if (!IsBegin(Peek())) Fail(Here(), "expected BEGIN" + Found());
    ++pos_;
  }

  // Converts a script text to Windows-1254.
  std::string ToCp1254(const Token& k) {
    char32_t bad = 0;
    auto r = suite::Utf8ToCp1254(k.text, &bad);
    if (!r) {
      char buf[64];
      if (bad == 0xFFFFFFFF) Fail(k.Where(), "text is not valid UTF-8");
      std::snprintf(buf, sizeof buf, "U+%04X", unsigned(bad));
      Fail(k.Where(), std::string("character ") + buf + " has no Windows-1254 form");
    }
    return *r;
  }

  std::string TextArg() {
    const Token& k = Peek();
    if (k.kind == Tok::String) {
      ++pos_;
      return ToCp1254(k);
    }
    if (k.kind == Tok::Ident) {  // a #defined text
      auto it = defs_.find(k.text);
      if (it != defs_.end() && it->second.body.size() == 1 && it->second.body[0].kind == Tok::String) {
        ++pos_;
        return ToCp1254(it->second.body[0]);
      }
    }
    Fail(Here(), "expected a text in quotes" + Found());
  }

  static void PutText(std::string& out, const std::string& s, const std::string& where) {
    if (s.size() > 0xFFFF) Fail(where, "text longer than 65535 bytes");
    Put16(out, std::uint16_t(s.size()));
    out += s;
  }
  static void Put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
  }
  static void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
  }

  // -------------------------------------------------------------- expressions

  // expr := term (('|' | '+' | '-' | '&') term)*; term := number | name |
  // '(' expr ')' | '-' term | '~' term. Unknown names are errors unless
  // `styles` (then they count 0, with a warning).
  std::uint32_t Expr(bool styles) {
    std::uint32_t v = Term(styles);
    while (true) {
      if (Accept("|")) v |= Term(styles);
      else if (Accept("+")) v += Term(styles);
      else if (Accept("-")) v -= Term(styles);
      else if (Accept("&")) v &= Term(styles);
      else return v;
    }
  }

  std::uint32_t Term(bool styles) {
    const Token& k = Next();
    if (k.kind == Tok::Number) return k.value;
    if (IsPunct(k, "(")) {
      std::uint32_t v = Expr(styles);
      Expect(")");
      return v;
    }
    if (IsPunct(k, "-")) return 0u - Term(styles);
    if (IsPunct(k, "~")) return ~Term(styles);
    if (k.kind == Tok::Ident) return NameValue(k, styles);
    Fail(k.Where(), "expected a number" + std::string(k.kind == Tok::String ? ", found a text" : ", found \"" + k.text + "\""));
  }

  std::uint32_t NameValue(const Token& k, bool styles) {
    auto it = defs_.find(k.text);
    if (it != defs_.end()) {
      if (it->second.functionLike) Fail(k.Where(), "macro with arguments \"" + k.text + "\" cannot be used here");
      if (++expandDepth_ > 64) Fail(k.Where(), "definition of \"" + k.text + "\" refers to itself");
      std::vector<Token> saved;
      saved.swap(t_);
      std::size_t savedPos = pos_;
      t_ = it->second.body;
      pos_ = 0;
      if (t_.empty()) Fail(k.Where(), "\"" + k.text + "\" is defined without a value");
      std::uint32_t v = Expr(styles);
      bool rest = !AtEnd();
      t_.swap(saved);
      pos_ = savedPos;
      --expandDepth_;
      if (rest) Fail(k.Where(), "definition of \"" + k.text + "\" is not a number");
      return v;
    }
    auto s = StyleNames().find(k.text);
    if (s != StyleNames().end()) return s->second;
    if (styles) {
      std::fprintf(stderr, "%s: warning: unknown style \"%s\" counts 0\n", k.Where().c_str(), k.text.c_str());
      return 0;
    }
    Fail(k.Where(), "undefined name \"" + k.text + "\"");
  }

  StyleBits Style() {
    StyleBits b;
    do {
      if (IsWord(Peek(), "NOT")) {
        ++pos_;
        b.clear |= Term(true);
      } else {
        b.set |= Term(true);
      }
    } while (Accept("|"));
    return b;
  }

  int Int16(std::uint32_t v, const std::string& where) {
    auto s = static_cast<std::int32_t>(v);
    if (s < -32768 || s > 65535) Fail(where, "value out of the 16-bit range");
    return s;
  }

  int Coord() {
    std::string where = Here();
    return Int16(Expr(false), where);
  }

  std::uint16_t Id() {
    std::string where = Here();
    return std::uint16_t(Int16(Expr(false), where));
  }

  // A resource name or type: a number, a #defined name, or a text.
  ResId NameOrType() {
    const Token& k = Peek();
    if (k.kind == Tok::String) {
      ++pos_;
      return ResId{false, 0, ToCp1254(k)};
    }
    if (k.kind == Tok::Ident && !defs_.count(k.text)) {
      ++pos_;
      return ResId{false, 0, k.text};
    }
    return Num(Id());
  }

  void MemoryOptions() {
    static const char* const words[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"};
    while (Peek().kind == Tok::Ident) {
      bool any = false;
      for (const char* w : words) any = any || IsWord(Peek(), w);
      if (!any) return;
      ++pos_;
    }
  }

  // LANGUAGE a, b / CHARACTERISTICS n / VERSION n, where they may stand.
  bool Attribute() {
    if (IsWord(Peek(), "LANGUAGE")) {
      ++pos_;
      Expr(false);
      Expect(",");
      Expr(false);
      return true;
    }
    if (IsWord(Peek(), "CHARACTERISTICS") || IsWord(Peek(), "VERSION")) {
      ++pos_;
      Expr(false);
      return true;
    }
    return false;
  }

  // -------------------------------------------------------------- statements

  void Statement() {
    if (IsWord(Peek(), "LANGUAGE")) {
      Attribute();
      return;
    }
    if (IsWord(Peek(), "STRINGTABLE")) {
      ++pos_;
      StringTable();
      return;
    }
    std::string where = Here();
    ResId name = NameOrType();
    if (AtEnd()) Fail(where, "resource without a type");
    const Token& type = Peek();
    if (IsWord(type, "DIALOG") || IsWord(type, "DIALOGEX")) {
      bool ex = IsWord(type, "DIALOGEX");
      ++pos_;
      Dialog(name, ex, where);
      return;
    }
    static const char* const unsupported[] = {"MENU", "MENUEX", "ACCELERATORS", "VERSIONINFO", "TEXTINCLUDE", "DLGINIT", "TOOLBAR"};
    for (const char* u : unsupported)
      if (IsWord(type, u)) Fail(type.Where(), std::string(u) + " resources are not supported");
    static const std::pair<const char*, int> known[] = {{"CURSOR", 1}, {"BITMAP", 2}, {"ICON", 3}, {"FONT", 8}, {"RCDATA", 10}, {"MESSAGETABLE", 11}, {"HTML", 23}};
    ResId typeId;
    bool isKnown = false;
    for (const auto& [w, n] : known) {
      if (IsWord(type, w)) {
        ++pos_;
        typeId = Num(std::uint32_t(n));
        isKnown = true;
        break;
      }
    }
    if (!isKnown) typeId = NameOrType();
    MemoryOptions();
    while (Attribute()) {
    }
    Resource r{typeId, name, {}, where};
    if (IsBegin(Peek())) {
      ++pos_;
      RawData(r.data);
    } else {
      r.data = DataFile();
    }
    res_.push_back(std::move(r));
  }

  void StringTable() {
    MemoryOptions();
    while (Attribute()) {
    }
    ExpectBegin();
    while (!IsEnd(Peek())) {
      if (AtEnd()) Fail(Here(), "STRINGTABLE without END");
      std::string where = Here();
      std::uint16_t id = Id();
      Accept(",");
      if (Peek().kind != Tok::String) Fail(Here(), "expected a text in quotes" + Found());
      std::string text = ToCp1254(Next());
      if (!strings_.emplace(id, text).second) Fail(where, "string " + std::to_string(id) + " defined twice");
    }
    ++pos_;
  }

  void RawData(std::string& out) {
    while (!IsEnd(Peek())) {
      if (AtEnd()) Fail(Here(), "data block without END");
      const Token& k = Peek();
      if (k.kind == Tok::String) {
        out += ToCp1254(Next());
      } else {
        bool isLong = k.kind == Tok::Number && k.isLong;
        std::uint32_t v = Expr(false);
        if (isLong) Put32(out, v);
        else Put16(out, v);
      }
      Accept(",");
    }
    ++pos_;
  }

  std::string DataFile() {
    const Token& k = Peek();
    if (k.kind != Tok::String) Fail(Here(), "expected a file name in quotes or BEGIN" + Found());
    ++pos_;
    std::string name = k.text;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::vector<std::string> tries;
    if (!name.empty() && name[0] == '/') tries.push_back(name);
    else {
      tries.push_back(scriptDir_ + "/" + name);
      for (const auto& d : opts_.includeDirs) tries.push_back(d + "/" + name);
    }
    for (const auto& p : tries) {
      if (!FileExists(p)) continue;
      std::string data;
      if (!ReadWholeFile(p, &data)) Fail(k.Where(), "cannot read \"" + p + "\": " + std::strerror(errno));
      deps_->insert(p);
      return data;
    }
    Fail(k.Where(), "cannot find file \"" + k.text + "\"");
  }

  struct Ctl {
    std::uint16_t id;
    std::uint8_t cls;
    std::uint32_t style;
    int x, y, cx, cy;
    std::string text, className;
  };

  void Dialog(const ResId& name, bool ex, const std::string& where) {
    MemoryOptions();
    int x = Coord();
    Expect(",");
    int y = Coord();
    Expect(",");
    int cx = Coord();
    Expect(",");
    int cy = Coord();
    if (ex && Accept(",")) Expr(false);  // help id
    std::uint32_t style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool hasCaption = false;
    std::string caption, face;
    int points = 0;
    while (!IsBegin(Peek())) {
      if (AtEnd()) Fail(Here(), "dialog without BEGIN");
      const Token& k = Peek();
      if (IsWord(k, "STYLE")) {
        ++pos_;
        style = Style().Apply(0);
      } else if (IsWord(k, "EXSTYLE")) {
        ++pos_;
        Style();
      } else if (IsWord(k, "CAPTION")) {
        ++pos_;
        caption = TextArg();
        hasCaption = true;
      } else if (IsWord(k, "FONT")) {
        ++pos_;
        points = Int16(Expr(false), k.Where());
        Expect(",");
        face = TextArg();
        while (Accept(",")) Expr(false);  // weight, italic, charset
      } else if (IsWord(k, "CLASS") || IsWord(k, "MENU")) {
        ++pos_;
        if (Peek().kind == Tok::String) Next();
        else Expr(false);
      } else if (!Attribute()) {
        Fail(Here(), "unknown dialog statement" + Found());
      }
    }
    ++pos_;
    if (hasCaption) style |= WS_CAPTION;
    if (points) style |= DS_SETFONT;
    std::vector<Ctl> controls;
    while (!IsEnd(Peek())) {
      if (AtEnd()) Fail(Here(), "dialog without END");
      controls.push_back(Control(ex));
    }
    ++pos_;
    if (controls.size() > 0xFFFF) Fail(where, "too many controls");
    Resource r{Num(5), name, {}, where};
    std::string& d = r.data;
    d += WIN_DLGTEMPLATE_MAGIC;
    Put32(d, style);
    Put16(d, std::uint32_t(x));
    Put16(d, std::uint32_t(y));
    Put16(d, std::uint32_t(cx));
    Put16(d, std::uint32_t(cy));
    Put16(d, std::uint32_t(points));
    Put16(d, std::uint32_t(controls.size()));
    PutText(d, caption, where);
    PutText(d, face, where);
    for (const auto& c : controls) {
      Put16(d, c.id);
      d += char(c.cls);
      Put32(d, c.style);
      Put16(d, std::uint32_t(c.x));
      Put16(d, std::uint32_t(c.y));
      Put16(d, std::uint32_t(c.cx));
      Put16(d, std::uint32_t(c.cy));
      PutText(d, c.text, where);
      PutText(d, c.className, where);
    }
    res_.push_back(std::move(r));
  }

  // The class of a generic CONTROL: a predefined name or a class of its own.
  static std::uint8_t ClassOf(const std::string& name) {
    std::string u = Upper(name);
    if (u == "BUTTON") return WIN_CLASS_BUTTON;
    if (u == "EDIT") return WIN_CLASS_EDIT;
    if (u == "STATIC") return WIN_CLASS_STATIC;
    if (u == "LISTBOX") return WIN_CLASS_LISTBOX;
    if (u == "SCROLLBAR") return WIN_CLASS_SCROLLBAR;
    if (u == "COMBOBOX") return WIN_CLASS_COMBOBOX;
    return WIN_CLASS_OTHER;
  }

  void Trailer(Ctl& c, std::uint32_t defaults, bool ex) {
    StyleBits b;
    if (Accept(",")) {
      b = Style();
      if (Accept(",")) {
        Style();                        // extended style
        if (ex && Accept(",")) Expr(false);  // help id
      }
    }
    c.style = b.Apply(defaults | WS_CHILD | WS_VISIBLE);
  }

  void Position(Ctl& c) {
    c.x = Coord();
    Expect(",");
    c.y = Coord();
    Expect(",");
    c.cx = Coord();
    Expect(",");
    c.cy = Coord();
  }

  Ctl Control(bool ex) {
    const Token& k = Next();
    if (k.kind != Tok::Ident) Fail(k.Where(), "expected a control statement" + std::string(k.kind == Tok::String ? ", found a text" : ", found \"" + (k.kind == Tok::Number ? std::to_string(k.value) : k.text) + "\""));
    std::string w = Upper(k.text);
    static const std::map<std::string, std::pair<std::uint8_t, std::uint32_t>> withText = {
        {"LTEXT", {WIN_CLASS_STATIC, SS_LEFT | WS_GROUP}},
        {"RTEXT", {WIN_CLASS_STATIC, SS_RIGHT | WS_GROUP}},
        {"CTEXT", {WIN_CLASS_STATIC, SS_CENTER | WS_GROUP}},
        {"PUSHBUTTON", {WIN_CLASS_BUTTON, BS_PUSHBUTTON | WS_TABSTOP}},
        {"DEFPUSHBUTTON", {WIN_CLASS_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP}},
        {"PUSHBOX", {WIN_CLASS_BUTTON, 0x000Au | WS_TABSTOP}},
        {"CHECKBOX", {WIN_CLASS_BUTTON, BS_CHECKBOX | WS_TABSTOP}},
        {"AUTOCHECKBOX", {WIN_CLASS_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP}},
        {"STATE3", {WIN_CLASS_BUTTON, BS_3STATE | WS_TABSTOP}},
        {"AUTO3STATE", {WIN_CLASS_BUTTON, BS_AUTO3STATE | WS_TABSTOP}},
        {"RADIOBUTTON", {WIN_CLASS_BUTTON, BS_RADIOBUTTON}},
        {"AUTORADIOBUTTON", {WIN_CLASS_BUTTON, BS_AUTORADIOBUTTON}},
        {"GROUPBOX", {WIN_CLASS_BUTTON, BS_GROUPBOX}},
    };
    static const std::map<std::string, std::pair<std::uint8_t, std::uint32_t>> withoutText = {
        {"EDITTEXT", {WIN_CLASS_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP}},
        {"LISTBOX", {WIN_CLASS_LISTBOX, LBS_NOTIFY | WS_BORDER}},
        {"COMBOBOX", {WIN_CLASS_COMBOBOX, CBS_SIMPLE | WS_TABSTOP}},
        {"SCROLLBAR", {WIN_CLASS_SCROLLBAR, SBS_HORZ}},
    };
    Ctl c{};
    if (auto it = withText.find(w); it != withText.end()) {
      c.cls = it->second.first;
      c.text = TextArg();
      Expect(",");
      c.id = Id();
      Expect(",");
      Position(c);
      Trailer(c, it->second.second, ex);
      return c;
    }
    if (auto it = withoutText.find(w); it != withoutText.end()) {
      c.cls = it->second.first;
      c.id = Id();
      Expect(",");
      Position(c);
      Trailer(c, it->second.second, ex);
      return c;
    }
    if (w == "ICON") {
      c.cls = WIN_CLASS_STATIC;
      if (Peek().kind == Tok::String) c.text = TextArg();
      else c.text = std::to_string(Expr(false));
      Expect(",");
      c.id = Id();
      Expect(",");
      c.x = Coord();
      Expect(",");
      c.y = Coord();
      StyleBits b;
      if (Accept(",")) {
        c.cx = Coord();
        Expect(",");
        c.cy = Coord();
        if (Accept(",")) {
          b = Style();
          if (Accept(",")) Style();
        }
      }
      c.style = b.Apply(SS_ICON | WS_CHILD | WS_VISIBLE);
      return c;
    }
    if (w == "CONTROL") {
      if (Peek().kind == Tok::String) c.text = TextArg();
      else c.text = std::to_string(Expr(false));
      Expect(",");
      c.id = Id();
      Expect(",");
      std::string cls;
      if (Peek().kind == Tok::String) cls = Next().text;
      else if (Peek().kind == Tok::Ident) cls = Next().text;
      else Fail(Here(), "expected a class name" + Found());
      c.cls = ClassOf(cls);
      if (c.cls == WIN_CLASS_OTHER) c.className = cls;
      Expect(",");
      StyleBits b = Style();
      Expect(",");
      Position(c);
      if (Accept(",")) {
        Style();
        if (ex && Accept(",")) Expr(false);
      }
      c.style = b.Apply(WS_CHILD | WS_VISIBLE);
      return c;
    }
    Fail(k.Where(), "unknown control \"" + k.text + "\"");
  }

  std::vector<Token>& t_;
  std::map<std::string, Define>& defs_;
  std::string scriptDir_;
  const Options& opts_;
  std::set<std::string>* deps_;
  std::size_t pos_ = 0;
  int expandDepth_ = 0;
  std::map<std::uint16_t, std::string> strings_;
  std::vector<Resource> res_;
};

// ---------------------------------------------------------------- output

std::string CLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string IdExpr(const ResId& id) {
  if (id.isNumber) return "MAKEINTRESOURCE(" + std::to_string(id.number) + ")";
  return CLiteral(id.text);
}

std::string Generate(const std::string& script, const std::vector<Resource>& res) {
  std::string out;
  out += "// Generated by suite_rc from " + script + ". Do not edit.\n";
  out += "#include \"win16.h\"\n\nnamespace {\n";
  for (std::size_t i = 0; i < res.size(); ++i) {
    const std::string& d = res[i].data;
    out += "const BYTE res" + std::to_string(i) + "[" + std::to_string(d.size() + 1) + "] =";
    if (d.empty()) out += " \"\"";
    for (std::size_t at = 0; at < d.size(); at += 40) out += "\n    " + CLiteral(d.substr(at, 40));
    out += ";\n";
  }
  out += "}  // namespace\n\nSUITE_EXPORT const WinResource WinModuleResources[] = {\n";
  for (std::size_t i = 0; i < res.size(); ++i) {
    out += "    {" + IdExpr(res[i].type) + ", " + IdExpr(res[i].name) + ", res" + std::to_string(i) + ", " +
           std::to_string(res[i].data.size()) + "},\n";
  }
  out += "    {nullptr, nullptr, nullptr, 0}};\n";
  return out;
}

std::string DepEscape(const std::string& p) {
  std::string out;
  for (char c : p) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

bool WriteAtomically(const std::string& path, const std::string& data) {
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    o << data;
    o.close();
    if (!o) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

std::string Absolute(const std::string& p) {
  if (!p.empty() && p[0] == '/') return p;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return p;
  return std::string(cwd) + "/" + p;
}

int Usage() {
  std::fprintf(stderr, "usage: suite_rc [-I dir]... -o out.cpp [-d out.d] script.rc\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opts;
  std::string out, dep, script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (a.size() > 2) into = a.substr(2);
      else if (i + 1 < argc) into = argv[++i];
      else return false;
      return true;
    };
    if (a.rfind("-I", 0) == 0) {
      std::string d;
      if (!value(d)) return Usage();
      opts.includeDirs.push_back(d);
    } else if (a.rfind("-o", 0) == 0) {
      if (!value(out)) return Usage();
    } else if (a.rfind("-d", 0) == 0) {
      if (!value(dep)) return Usage();
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (script.empty()) {
      script = a;
    } else {
      return Usage();
    }
  }
  if (script.empty() || out.empty()) return Usage();
  try {
    std::set<std::string> deps;
    Lexer lexer(opts, &deps);
    lexer.Run(script, false, script);
    Parser parser(lexer.tokens(), lexer.defines(), DirName(script), opts, &deps);
    std::vector<Resource> res = parser.Parse();
    if (!WriteAtomically(out, Generate(script, res))) {
      std::fprintf(stderr, "suite_rc: cannot write %s\n", out.c_str());
      return 1;
    }
    if (!dep.empty()) {
      std::string d = DepEscape(out) + ":";
      for (const auto& p : deps) d += " " + DepEscape(Absolute(p));
      d += "\n";
      if (!WriteAtomically(dep, d)) {
        std::fprintf(stderr, "suite_rc: cannot write %s\n", dep.c_str());
        return 1;
      }
    }
  } catch (const CompileError& e) {
    std::fprintf(stderr, "%s: error: %s\n", e.where.c_str(), e.message.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "suite_rc: %s\n", e.what());
    return 1;
  }
  return 0;
}
