/*
 * Runs the command lines that create, load, dump and check the data files and write their blank
 * images. Main parses the options, turns the owner text into Windows-1254 and calls one function
 * from its command table, whose result is the exit status. A load goes from JSON text to record
 * bytes by way of the catalogue's field tables, and a dump uses the same tables the other way.
 * create and load write only to temporary paths handed out by a CompanyWrite, so a return before
 * Commit leaves the old files as they were.
 */
#include "recdata.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "amtcalc.h"
#include "commit.h"
#include "datafiles/catalogue.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "suite/cp1254.h"
#include "suite/winpath.h"

namespace recdata {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
using datafiles::Field;
using datafiles::FieldType;
using datafiles::FileEntry;

// Codes without a text of their own share the last one; Status adds the number, so they can still
// be told apart.
const char* StatusText(int rc) {
  switch (rc) {
    case 0: return "success";
    case RECKEEP_NOT_FOUND: return "not found";
    case RECKEEP_DUPLICATE: return "duplicate key";
    case RECKEEP_END_OF_FILE: return "end of file";
    case RECKEEP_FILE_NOT_FOUND: return "file not found";
    case RECKEEP_IO_ERROR: return "input/output error";
    case RECKEEP_NOT_A_DATA_FILE: return "not a data file";
    case RECKEEP_CORRUPT: return "corrupt file";
    case RECKEEP_WRONG_OWNER: return "wrong or missing owner (--owner)";
    case RECKEEP_FILE_EXISTS: return "file exists";
    case RECKEEP_FILE_FULL: return "file full";
    case RECKEEP_NO_RECORDS: return "the file holds no records";
    case RECKEEP_WRONG_DEFINITION: return "its record length, page size or keys differ from the catalogue";
    default: return "record manager error";
  }
}

std::string Status(int rc) { return std::string(StatusText(rc)) + " (status " + std::to_string(rc) + ")"; }

// ---------------------------------------------------------------- paths

// The Windows-form name of a data file and its host path.
struct FilePath {
  std::string name;  // as the modules build it
  std::string host;
};

std::optional<FilePath> PathOf(const std::string& dir, const char* prefix, const std::string& suffix,
                               const char* ext = nullptr) {
  // Room for 255 characters and the closing zero; a longer name gives no path.
  char name[256];
  if (!datafiles::DataFileName(dir.c_str(), prefix, suffix.c_str(), name, sizeof name)) return std::nullopt;
  std::string n = name;
  // Cuts the last four characters, so it relies on the name ending in a dot and three letters.
  if (ext) n = n.substr(0, n.size() - 4) + ext;  // CARDS01.JSON
  return FilePath{n, suite::ResolveExisting(n)};
}

// True when anything lies at the path: a file, a FIFO, a link to nothing.
bool Exists(const std::string& host) {
  // lstat looks at a link itself; stat would fail on one whose target is gone and make the place
  // look free.
  struct stat st;
  return ::lstat(host.c_str(), &st) == 0;
}

// A JSON text; a name that appears twice in one object is named in
// *duplicate (the parser itself would keep the last and say nothing).
json ParseJson(const std::string& text, std::string* duplicate) {
  // One set of names for each object still open, the innermost last. The same name in two
  // different objects is therefore no duplicate: {"a":{"x":1},"x":2} passes, while {"x":1,"x":2}
  // reports x.
  std::vector<std::set<std::string>> open;
  json::parser_callback_t note = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      open.emplace_back();
    } else if (event == json::parse_event_t::object_end) {
      if (!open.empty()) open.pop_back();
    } else if (event == json::parse_event_t::key && !open.empty()) {
      const std::string& name = parsed.get_ref<const std::string&>();
      if (!open.back().insert(name).second && duplicate->empty()) *duplicate = name;
    }
    return true;
  };
  // The false turns exceptions off: broken text comes back as a discarded value, which
  // ReadJsonObject tests for.
  return json::parse(text, note, false);
}

// A JSON object read from a regular file (its status in *st when not
// null); false with *why.
bool ReadJsonObject(const std::string& path, json* out, std::string* why, struct stat* st = nullptr) {
  // Each reason begins with a verb, because the callers print it straight after the path, as in
  // "x.json is not a JSON object".
  std::string text, duplicate;
  if (!ReadRegularFile(path, &text, why, st)) return false;
  *out = ParseJson(text, &duplicate);
  if (out->is_discarded() || !out->is_object()) {
    *why = "is not a JSON object";
    return false;
  }
  if (!duplicate.empty()) {
    *why = "names \"" + duplicate + "\" twice in one object";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- values

bool ParseDate(const std::string& s, date4* out) {
  // n counts the slashes and is also the index of the part being read; digits counts the digits of
  // that part. 5/3/1995 gives 5, 3 and 1995, while 5//1995 fails at the second slash because the
  // middle part has no digits.
  int part[3] = {0, 0, 0}, n = 0, digits = 0;
  for (char c : s) {
    if (c == '/') {
      if (digits == 0 || ++n > 2) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      // Four digits at most keep a part at 9999 or below, which fits the 16-bit year.
      if (++digits > 4) return false;
      part[n] = part[n] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (n != 2 || digits == 0) return false;
  int d = part[0], m = part[1], y = part[2];
  if (d == 0 && m == 0 && y == 0) {
    *out = date4{0, 0, 0};
    return true;
  }
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  // 29/2/2000 passes, since 2000 divides by 400 and the limit becomes 28 + 1; 29/2/1900 fails
  // against the plain 28.
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > days[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
  *out = date4{std::uint8_t(d), std::uint8_t(m), std::int16_t(y)};
  return true;
}

// Writes no leading zeros; ParseDate takes back the text of any date it has accepted, 0/0/0
// included.
std::string DateText(const date4& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// A money text in its one stored form, so that a dump loads back to the same bytes.
bool ParseMoney(const std::string& s, money10* out) {
  // The value is turned into text and read again, and the second reading is taken only when it
  // compares equal to the first. Otherwise the value as first read stands.
  if (AmtFromText(s.c_str(), out) != 0) return false;
  char text[32];
  money10 canonical;
  if (AmtToText(out, text) == 0 && AmtFromText(text, &canonical) == 0 && AmtCompare(out, &canonical) == 0)
    *out = canonical;
  return true;
}

std::string MoneyText(const money10& m) {
  char text[32] = {};
  AmtToText(&m, text);
  return text;
}

// width is that of the whole field: six Int16 values have count 6 and width 12, so each takes 2
// bytes.
std::size_t ElementWidth(const Field& f) { return f.width / f.count; }

// One value (a scalar or one array element) into the record.
bool PutValue(const Field& f, const json& v, std::uint8_t* p, std::string* why) {
  switch (f.type) {
    case FieldType::Int16:
    case FieldType::UInt16:
    case FieldType::Int32:
    case FieldType::UInt32: {
      if (!v.is_number_integer()) {
        *why = "an integer is expected";
        return false;
      }
      // The unsigned types start at 0, so a negative number is refused for them and does not wrap
      // to a large one.
      long long lo = f.type == FieldType::Int16 ? -32768 : f.type == FieldType::Int32 ? -2147483648LL : 0;
      long long hi = f.type == FieldType::Int16 ? 32767
                     : f.type == FieldType::UInt16 ? 65535
                     : f.type == FieldType::Int32  ? 2147483647LL
                                                   : 4294967295LL;
      bool inRange;
      long long x = 0;
      // The JSON library holds non-negative numbers from a text as unsigned 64-bit values. They
      // are compared with hi before the cast, because one beyond the signed range could turn
      // negative and pass as small.
      if (v.is_number_unsigned()) {
        unsigned long long u = v.get<unsigned long long>();
        inRange = u <= static_cast<unsigned long long>(hi);
        x = inRange ? static_cast<long long>(u) : 0;
      } else {
        x = v.get<long long>();
        inRange = x >= lo && x <= hi;
      }
      if (!inRange) {
        *why = "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
        return false;
      }
      std::uint32_t u = static_cast<std::uint32_t>(x);
      // Lowest byte first, as many bytes as the element is wide: in an Int16, 300 is stored as 2C
      // 01 and -2 as FE FF.
      for (std::size_t i = 0; i < ElementWidth(f); ++i) p[i] = std::uint8_t(u >> (8 * i));
      return true;
    }
    case FieldType::Money: {
      money10 m;
      if (!v.is_string() || !ParseMoney(v.get<std::string>(), &m)) {
        *why = "a decimal text such as \"1132.8\" is expected";
        return false;
      }
      std::memcpy(p, m.bytes, 10);
      return true;
    }
    case FieldType::Date: {
      date4 d;
      if (!v.is_string() || !ParseDate(v.get<std::string>(), &d)) {
        *why = "a date \"D/M/YYYY\" or \"0/0/0\" is expected";
        return false;
      }
      std::memcpy(p, &d, 4);
      return true;
    }
    case FieldType::Text: {
      if (!v.is_string()) {
        *why = "a text is expected";
        return false;
      }
      char32_t bad = 0;
      auto text = suite::Utf8ToCp1254(v.get<std::string>(), &bad);
      if (!text) {
        char buf[64];
        // This value is no character; it tells broken UTF-8 from a character that Windows-1254
        // lacks.
        if (bad == 0xFFFFFFFF)
          std::snprintf(buf, sizeof buf, "the text is not UTF-8");
        else
          std::snprintf(buf, sizeof buf, "character U+%04X has no Windows-1254 form", unsigned(bad));
        *why = buf;
        return false;
      }
      // One byte is kept for the closing zero, so a field 21 wide takes 20 bytes. The length is
      // that of the Windows-1254 form, where a letter of two UTF-8 bytes counts once.
      if (text->size() + 1 > f.width) {
        *why = "text longer than " + std::to_string(f.width - 1) + " bytes";
        return false;
      }
      // Clears the whole field, so that the bytes after the text are zeros and equal texts give
      // equal records.
      std::memset(p, 0, f.width);
      std::memcpy(p, text->data(), text->size());
      return true;
    }
  }
  return false;
}

// The reverse of PutValue. Numbers are copied out with memcpy because their place in the byte
// buffer need not be aligned for their type.
ojson GetValue(const Field& f, const std::uint8_t* p) {
  switch (f.type) {
    case FieldType::Int16: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case FieldType::UInt16: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case FieldType::Int32: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case FieldType::UInt32: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case FieldType::Money: {
      money10 m;
      std::memcpy(m.bytes, p, 10);
      return MoneyText(m);
    }
    case FieldType::Date: {
      date4 d;
      std::memcpy(&d, p, 4);
      return DateText(d);
    }
    case FieldType::Text:
      // strnlen stops at the first zero or at the given width, so a text without a closing zero
      // still ends there.
      return suite::Cp1254ToUtf8(std::string_view(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), f.width)));
  }
  return nullptr;
}

// Compares the JSON form of the names, so a field without a name is found by its "@" and offset.
// Null when the record type has no such field.
const Field* FindField(const FileEntry& entry, const std::string& name) {
  for (const Field& f : entry.record->fields)
    if (datafiles::JsonName(f) == name) return &f;
  return nullptr;
}

// Builds one record in the file's layout. On a failure inside a member, *field holds that member's
// name and *why the reason; *field is cleared at the end, so the caller can print it whenever it
// is not empty.
bool RecordFromJson(const FileEntry& entry, const json& obj, std::vector<std::uint8_t>* rec, std::string* field,
                    std::string* why) {
  if (entry.recordLength == 0) {
    *why = "the file holds no records";
    return false;
  }
  if (!obj.is_object()) {
    *why = "a record is a JSON object";
    return false;
  }
  // Starts as zeros, which is what gives fields not named, and the rest of an array that is
  // shorter than its field, their zero value.
  rec->assign(entry.recordLength, 0);
  for (const auto& [name, value] : obj.items()) {
    *field = name;
    const Field* f = FindField(entry, name);
    if (!f) {
      *why = std::string("no such field in ") + entry.record->name;
      return false;
    }
    std::uint8_t* p = rec->data() + f->offset;
    if (f->count > 1) {
      if (!value.is_array() || value.size() > f->count) {
        *why = "an array of at most " + std::to_string(f->count) + " values is expected";
        return false;
      }
      // Elements lie one after another: element 2 of an Int16 array is 4 bytes past the field's
      // offset.
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!PutValue(*f, value[i], p + i * ElementWidth(*f), why)) {
          *why = "element " + std::to_string(i) + ": " + *why;
          return false;
        }
      }
    } else if (!PutValue(*f, value, p, why)) {
      return false;
    }
  }
  field->clear();
  return true;
}

// ordered_json keeps the members in the order of the field table, where json would sort them by
// name. Fields that are zero are written too, so the records of one type all have the same
// members.
ojson RecordToJson(const FileEntry& entry, const std::uint8_t* rec) {
  ojson o = ojson::object();
  for (const Field& f : entry.record->fields) {
    const std::uint8_t* p = rec + f.offset;
    if (f.count > 1) {
      ojson a = ojson::array();
      for (std::size_t i = 0; i < f.count; ++i) a.push_back(GetValue(f, p + i * ElementWidth(f)));
      o[datafiles::JsonName(f)] = a;
    } else {
      o[datafiles::JsonName(f)] = GetValue(f, p);
    }
  }
  return o;
}

// The fields that a key's segments cover, for messages: "code", "parentId, code".
std::string KeyFields(const FileEntry& entry, int k) {
  std::string out;
  for (unsigned s = 0; s < entry.keys[k].segmentCount; ++s) {
    const RecSegmentDef& seg = entry.keys[k].segments[s];
    // The offset stands in for the name when no field begins where the segment begins.
    std::string name = "@";
    name += std::to_string(seg.offset);
    for (const Field& f : entry.record->fields)
      if (f.offset == seg.offset) name = datafiles::JsonName(f);
    out += (s ? ", " : "") + name;
  }
  return out;
}

// Which unique key a refused record repeats.
int RepeatedKey(PositionBlock* pb, const FileEntry& entry, const std::vector<std::uint8_t>& rec) {
  // Looks the refused record up under the unique keys in turn and gives the first key that finds a
  // match, or -1. It needs the file still open, as the insert's status says only that some key
  // repeats.
  std::vector<std::uint8_t> buf(entry.recordLength);
  for (int k = 0; k < entry.keyCount; ++k) {
    const RecKeyDef& key = entry.keys[k];
    // A key that allows duplicates cannot be the one that refused the record.
    if (key.attributes & RECKEEP_KEY_DUPLICATES) continue;
    std::uint8_t kb[RECKEEP_MAX_KEY_LENGTH] = {};
    unsigned at = 0;
    bool zero = true;
    for (unsigned s = 0; s < key.segmentCount; ++s) {
      // The key value is the segments laid end to end: segments of 4 and 10 bytes fill bytes 0 to
      // 3 and 4 to 13 of kb.
      std::memcpy(kb + at, rec.data() + key.segments[s].offset, key.segments[s].length);
      for (unsigned i = 0; i < key.segments[s].length; ++i) zero = zero && kb[at + i] == 0;
      at += key.segments[s].length;
    }
    // Under the null attribute the file does not hold an all-zero key value, so there is nothing
    // for it to repeat.
    if (zero && (key.attributes & RECKEEP_KEY_NULL)) continue;
    if (RecGetEqual(pb, buf.data(), std::int16_t(buf.size()), kb, std::int16_t(k)) == 0) return k;
  }
  return -1;
}

// ---------------------------------------------------------------- cards

// Checks an integer key of the cards object and gives its one form ("007" -> "7").
bool CardKey(const std::string& s, long long lo, long long hi, std::string* out) {
  // Eleven characters are enough for -2147483648 and 4294967295, the longest limits in use, and
  // too few to overflow stoll.
  if (s.empty() || s.size() > 11) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (std::size_t j = i; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return false;
  // Going through the number makes different spellings meet in one entry; -0 becomes 0 as well.
  long long v = std::stoll(s);
  if (v < lo || v > hi) return false;
  *out = std::to_string(v);
  return true;
}

// Merges one library's totals (depth levels of keys above the money values).
bool MergeCards(const std::string& lib, const json& in, int depth, json* into, std::string* why) {
  // How messages name a key at one level, and the range it must lie in.
  struct Level {
    const char* what;
    long long lo, hi;
  };
  static const Level party[] = {{"an id", 0, 4294967295LL}, {"an item number", -32768, 32767}};
  static const Level item[] = {
      {"an id", 0, 4294967295LL}, {"a kind number", -32768, 32767}, {"a warehouse number", -2147483648LL, 2147483647LL}};
  // Three levels are id, kind and warehouse; two are id and item.
  const Level* levels = depth == 3 ? item : party;
  // Goes down the input and the totals in step. For ITEMCARD with {"7":{"1":{"2":"10"}}} it takes
  // the keys 7, 1 and 2 at levels 0, 1 and 2, and at level 3, equal to depth, reads the text as
  // money. Values are stored as they are met, so after a failure part of the input is already in
  // the totals and the caller must drop them.
  std::function<bool(const json&, int, json*, std::string)> walk = [&](const json& node, int level, json* out,
                                                                       std::string where) -> bool {
    if (level == depth) {
      money10 m;
      if (!node.is_string() || !ParseMoney(node.get<std::string>(), &m)) {
        *why = where + ": a decimal text is expected";
        return false;
      }
      *out = MoneyText(m);
      return true;
    }
    if (!node.is_object()) {
      // Drops the article, so that "a kind number" is printed as "kind number".
      std::string noun = levels[level].what;
      *why = where + ": an object keyed by " + noun.substr(noun.find(' ') + 1) + " is expected";
      return false;
    }
    // An object already there is kept and merged into; anything else, such as the null of an entry
    // just made, becomes an empty object.
    if (!out->is_object()) *out = json::object();
    for (const auto& [k, v] : node.items()) {
      std::string key;
      if (!CardKey(k, levels[level].lo, levels[level].hi, &key)) {
        *why = where + ": \"" + k + "\" is not " + levels[level].what;
        return false;
      }
      if (!walk(v, level + 1, &(*out)[key], where + "." + key)) return false;
    }
    return true;
  };
  return walk(in, 0, &(*into)[lib], "cards." + lib);
}

// Load merges into the totals read from the folder; Check merges into an empty object just to have
// the keys and values examined.
bool MergeAllCards(const json& cards, json* totals, std::string* why) {
  if (!cards.is_object()) {
    *why = "cards: an object is expected";
    return false;
  }
  for (const auto& [lib, v] : cards.items()) {
    // A depth of 0 stands for an unknown library name.
    int depth = lib == "ITEMCARD" ? 3 : (lib == "PARTYCARD" || lib == "ACCTCHART") ? 2 : 0;
    if (!depth) {
      *why = "cards: \"" + lib + "\" is not PARTYCARD, ITEMCARD or ACCTCHART";
      return false;
    }
    if (!MergeCards(lib, v, depth, totals, why)) return false;
  }
  return true;
}

// ---------------------------------------------------------------- commands

struct Options {
  std::vector<std::string> positional;
  // Absent and empty differ: without --owner OwnerOf gives null, with an empty text it gives a
  // pointer to an empty string.
  std::optional<std::string> owner;
  int key = 0;
};

// The pointer leads into o, so it holds only while o lives and its owner is not changed.
const char* OwnerOf(const Options& o) { return o.owner ? o.owner->c_str() : nullptr; }

// The owner text as the files compare it: Windows-1254.
bool OwnerBytes(Options* o, std::ostream& err) {
  // The text is converted in place, so this must run once, before the command: a second pass would
  // read Windows-1254 bytes as UTF-8.
  if (!o->owner) return true;
  auto b = suite::Utf8ToCp1254(*o->owner);
  if (!b) {
    err << "recdata: the owner text has no Windows-1254 form\n";
    return false;
  }
  o->owner = *b;
  return true;
}

int Create(const Options& o, std::ostream& out, std::ostream& err) {
  const std::string& dir = o.positional[0];
  const std::string& suffix = o.positional[1];
  // The names are all checked before Begin, so a refusal here does not even leave a new folder
  // behind. A file that appears after this check is caught when Commit links the new one into
  // place.
  std::vector<FilePath> paths;
  for (const FileEntry& f : datafiles::Catalogue()) {
    auto p = PathOf(dir, f.prefix, suffix);
    if (!p) {
      err << "recdata: the name of " << f.prefix << " does not fit 255 characters\n";
      return 1;
    }
    if (Exists(p->host)) {
      err << "recdata: " << p->host << " exists; nothing was written\n";
      return 1;
    }
    paths.push_back(*p);
  }
  CompanyWrite w;
  std::string error;
  if (!w.Begin(suite::HostPath(dir), &error)) {
    err << "recdata: " << error << "\n";
    return 1;
  }
  auto files = datafiles::Catalogue();
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string host = suite::HostPath(paths[i].name);
    std::string temp = w.Add(host, nullptr);
    // CreateBlankFile refuses a path that exists, so it depends on Add having cleared the
    // temporary path of leftovers.
    std::int16_t rc = datafiles::CreateBlankFile(files[i], temp);
    if (rc == 0) rc = GiveOwner(temp, OwnerOf(o));
    // Returning destroys w, which removes the temporaries made so far and lets the lock go.
    if (rc) {
      err << "recdata: " << host << ": " << Status(rc) << "; nothing was written\n";
      return 1;
    }
  }
  if (!w.Commit(&error)) {
    err << "recdata: " << error << "\n";
    return 1;
  }
  out << "created " << files.size() << " files in " << suite::HostPath(dir) << "\n";
  return 0;
}

// The work on one catalogue file. An empty temp at the end means that the file was left alone.
struct Pending {
  const FileEntry* entry;
  std::string host;  // the file to replace or create
  std::string temp;
  std::vector<std::vector<std::uint8_t>> records;
  // Tells a prefix given with an empty array from one not given: an existing file is copied and
  // replaced in the first case and skipped in the second.
  bool inJson = false;
};

int Load(const Options& o, std::ostream& out, std::ostream& err) {
  const std::string& dir = o.positional[0];
  const std::string& suffix = o.positional[1];
  json root;
  std::string why;
  if (!ReadJsonObject(o.positional[2], &root, &why)) {
    err << "recdata: " << o.positional[2] << " " << why << "\n";
    return 1;
  }
  // Every record is checked before any file is touched.
  auto files = datafiles::Catalogue();
  std::vector<Pending> pending(files.size());
  const json* cards = nullptr;
  for (const auto& [key, value] : root.items()) {
    if (key == "cards") {
      // Only remembered here, as a pointer into root. The merge waits for the lock, because it
      // starts from the totals in the folder, which another run could still change before that.
      cards = &value;
      continue;
    }
    const FileEntry* entry = datafiles::FindFile(key.c_str());
    if (!entry) {
      err << "recdata: \"" << key << "\" is not a data file prefix\n";
      return 1;
    }
    if (!value.is_array()) {
      err << "recdata: " << key << ": an array of records is expected\n";
      return 1;
    }
    // FindFile's entry lies in the catalogue's own array, so its distance from the first entry is
    // the index into pending.
    Pending& p = pending[std::size_t(entry - files.data())];
    p.inJson = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::vector<std::uint8_t> rec;
      std::string field;
      if (!RecordFromJson(*entry, value[i], &rec, &field, &why)) {
        err << "recdata: " << key << " record " << i;
        if (!field.empty()) err << ", field \"" << field << "\"";
        err << ": " << why << "; no file was changed\n";
        return 1;
      }
      p.records.push_back(std::move(rec));
    }
  }
  std::optional<FilePath> cardsPath = PathOf(dir, "CARDS", suffix, ".JSON");
  if (cards && !cardsPath) {
    err << "recdata: the cards file name is too long; no file was changed\n";
    return 1;
  }

  // From here on the company is ours alone. Every file is written as a copy
  // beside its place; the copies go in all together at the end, or none.
  CompanyWrite w;
  std::string error;
  if (!w.Begin(suite::HostPath(dir), &error)) {
    err << "recdata: " << error << "\n";
    return 1;
  }
  auto fail = [&](const std::string& message) {
    err << "recdata: " << message << "; no file was changed\n";
    return 1;
  };
  json totals = json::object();
  // Filled from the totals file as it is opened for reading, so that Commit can tell whether
  // another file took its place since.
  struct stat cardsStat{};
  bool cardsExist = cards && Exists(cardsPath->host);
  if (cards) {
    if (cardsExist && !ReadJsonObject(cardsPath->host, &totals, &why, &cardsStat))
      return fail(cardsPath->host + " " + why);
    if (!MergeAllCards(*cards, &totals, &why)) return fail(why);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    Pending& p = pending[i];
    p.entry = &files[i];
    auto path = PathOf(dir, files[i].prefix, suffix);
    if (!path) return fail(std::string("the name of ") + files[i].prefix + " does not fit 255 characters");
    bool exists = Exists(path->host);
    // An existing file that the JSON does not name is not touched, while a missing one is made
    // blank even when it is not named.
    if (exists && !p.inJson) continue;
    p.host = exists ? path->host : suite::HostPath(path->name);
    if (exists) {
      struct stat st;
      // The status and the bytes come from the same open descriptor, so the inode that Commit
      // compares belongs to the very file that was copied.
      int fd = OpenRegularFile(p.host, &st, &why);
      if (fd < 0) return fail(p.host + " " + why);
      p.temp = w.Add(p.host, &st);
      bool copied = CopyToNewFile(fd, p.temp);
      ::close(fd);
      if (!copied) return fail("cannot write " + p.temp);
    } else {
      p.temp = w.Add(p.host, nullptr);
      std::int16_t rc = datafiles::CreateBlankFile(files[i], p.temp);
      // Only a new file is given the owner; for an existing one the text serves to open the copy
      // below.
      if (rc == 0) rc = GiveOwner(p.temp, OwnerOf(o));
      if (rc) return fail(p.host + ": " + Status(rc));
    }
    if (p.records.empty()) continue;
    PositionBlock pb;
    std::int16_t rc = RecOpen(p.temp.c_str(), OwnerOf(o), RECKEEP_MODE_NORMAL, &pb);
    if (rc) return fail(std::string(files[i].prefix) + ": " + Status(rc));
    for (std::size_t r = 0; r < p.records.size(); ++r) {
      // Goes into the copy, so a refused record leaves the original as it was, whatever was
      // inserted before it.
      rc = RecInsert(&pb, p.records[r].data(), std::int16_t(p.records[r].size()));
      if (rc) {
        std::string message = std::string(files[i].prefix) + " record " + std::to_string(r) + ": ";
        if (rc == RECKEEP_DUPLICATE) {
          // Must come before RecClose. The record it repeats may have been in the file already or
          // have come earlier in this load.
          int k = RepeatedKey(&pb, files[i], p.records[r]);
          message += k >= 0 ? "key " + std::to_string(k) + " (" + KeyFields(files[i], k) + ") repeats an earlier record"
                            : Status(rc);
        } else {
          message += Status(rc);
        }
        RecClose(&pb);
        return fail(message);
      }
    }
    // A failed close stops the load before Commit, just as a failed insert does.
    rc = RecClose(&pb);
    if (rc) return fail(std::string(files[i].prefix) + ": " + Status(rc));
  }
  if (cards) {
    std::string temp = w.Add(cardsPath->host, cardsExist ? &cardsStat : nullptr);
    // json sorts its members as text, so the same totals give the same file in whatever order they
    // came; 10 stands before 9.
    std::string body = totals.dump(1) + "\n";
    if (!WriteNewFile(temp, body.data(), body.size())) return fail("cannot write " + temp);
  }
  if (!w.Commit(&error)) {
    err << "recdata: " << error << "\n";
    return 1;
  }
  // Files made blank count as well, the totals file does not: one record loaded into an empty
  // folder reports 1 record into 18 files.
  std::size_t inserted = 0, replaced = 0;
  for (const Pending& p : pending) {
    if (p.temp.empty()) continue;
    inserted += p.records.size();
    ++replaced;
  }
  out << "loaded " << inserted << " records into " << replaced << " files\n";
  return 0;
}

int Dump(const Options& o, std::ostream& out, std::ostream& err) {
  std::string prefix = o.positional[2];
  // Small letters are accepted although FindFile knows only capitals: c is 99, and 99 - 32 is 67,
  // C.
  for (char& c : prefix)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  const FileEntry* entry = datafiles::FindFile(prefix.c_str());
  if (!entry) {
    err << "recdata: \"" << o.positional[2] << "\" is not a data file prefix\n";
    return 1;
  }
  if (o.key < 0 || o.key >= entry->keyCount) {
    err << "recdata: " << prefix << " has keys 0 to " << entry->keyCount - 1 << "\n";
    return 1;
  }
  auto path = PathOf(o.positional[0], entry->prefix, o.positional[1]);
  if (!path) {
    err << "recdata: the file name does not fit 255 characters\n";
    return 1;
  }
  PositionBlock pb;
  std::int16_t rc = datafiles::OpenDataFile(entry->prefix, path->name.c_str(), OwnerOf(o), RECKEEP_MODE_READONLY, &pb);
  if (rc) {
    err << "recdata: " << path->host << ": " << Status(rc) << "\n";
    return 1;
  }
  std::vector<std::uint8_t> rec(entry->recordLength + 1u);
  std::uint8_t key[RECKEEP_MAX_KEY_LENGTH];
  std::int16_t len = std::int16_t(rec.size());
  for (rc = RecGetFirst(&pb, rec.data(), len, key, std::int16_t(o.key)); rc == 0;
       rc = RecGetNext(&pb, rec.data(), len, key, std::int16_t(o.key)))
    out << RecordToJson(*entry, rec.data()).dump() << "\n";
  RecClose(&pb);
  // The loop ends at the first status other than 0, and only end of file is a normal end. After
  // any other status the lines already printed stay, but the exit status is 1.
  if (rc != RECKEEP_END_OF_FILE) {
    err << "recdata: " << path->host << ": " << Status(rc) << "\n";
    return 1;
  }
  return 0;
}

int Check(const Options& o, std::ostream& out, std::ostream& err) {
  // A problem with one file does not stop the run, so the remaining files are still looked at; the
  // sum decides the exit status.
  int problems = 0;
  for (const FileEntry& f : datafiles::Catalogue()) {
    auto path = PathOf(o.positional[0], f.prefix, o.positional[1]);
    if (!path) {
      err << f.prefix << ": the file name does not fit 255 characters\n";
      ++problems;
      continue;
    }
    if (!Exists(path->host)) {
      out << f.prefix << ": missing (" << path->host << ")\n";
      ++problems;
      continue;
    }
    // RecCheck takes a plain function and a void pointer. The lambda below therefore captures
    // nothing and reaches the stream, the prefix and the count through this struct.
    struct Ctx {
      std::ostream* out;
      const char* prefix;
      int count = 0;
    } ctx{&out, f.prefix};
    std::int16_t rc = RecCheck(path->name.c_str(), OwnerOf(o),
                               [](void* c, const char* problem) {
                                 auto* x = static_cast<Ctx*>(c);
                                 *x->out << x->prefix << ": " << problem << "\n";
                                 ++x->count;
                               },
                               &ctx);
    problems += ctx.count;
    // The status is reported only when the callback listed nothing, so that one cause is not
    // counted twice.
    if (rc && !ctx.count) {
      out << f.prefix << ": " << Status(rc) << "\n";
      ++problems;
      continue;
    }
    PositionBlock pb;
    if (RecOpen(path->name.c_str(), OwnerOf(o), RECKEEP_MODE_READONLY, &pb) == 0) {
      // RecCheck is not given the catalogue's definition, so a file can pass it and still be laid
      // out for other records or keys. This comparison finds that.
      RecFileDef def{}, want = datafiles::Definition(f);
      RecGetDefinition(&pb, &def);
      RecClose(&pb);
      // Compares the whole struct byte for byte, so both sides must fill all of it in the same
      // way.
      if (std::memcmp(&def, &want, sizeof def) != 0) {
        out << f.prefix << ": its record length, page size or keys differ from the catalogue\n";
        ++problems;
      }
    }
  }
  // A company without a totals file is no problem; only one that exists is checked. The merged
  // result is thrown away.
  auto cards = PathOf(o.positional[0], "CARDS", o.positional[1], ".JSON");
  if (cards && Exists(cards->host)) {
    std::string why;
    json j;
    json merged = json::object();
    if (!ReadJsonObject(cards->host, &j, &why) || !MergeAllCards(j, &merged, &why)) {
      out << "CARDS: " << cards->host << " is not a valid totals file: " << why << "\n";
      ++problems;
    }
  }
  if (problems) {
    err << "recdata: " << problems << " problem" << (problems == 1 ? "" : "s") << " found\n";
    return 1;
  }
  out << "no problems found\n";
  return 0;
}

int Images(const Options& o, std::ostream& out, std::ostream& err) {
  // Used as a host path just as given, without the conversion that the company commands apply to
  // DIR.
  std::string dir = o.positional[0];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const FileEntry& f : datafiles::Catalogue()) {
    std::vector<std::uint8_t> bytes;
    std::int16_t rc = datafiles::BlankImage(f, &bytes);
    std::string path = dir + "/" + f.prefix + ".img";
    // Each image is written under this name and then renamed over the old one, so a reader finds
    // either the old image or the whole new one. The images go in one by one: after a failure
    // those already renamed stay.
    std::string temp = path + ".recdata-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (rc || !WriteNewFile(temp, bytes.data(), bytes.size()) || ::rename(temp.c_str(), path.c_str()) != 0) {
      ::unlink(temp.c_str());
      err << "recdata: cannot write " << path << (rc ? ": " + Status(rc) : "") << "\n";
      return 1;
    }
  }
  out << "wrote " << datafiles::Catalogue().size() << " images in " << dir << "\n";
  return 0;
}

const char kUsage[] =
    "usage: recdata create DIR SUFFIX [--owner TEXT]\n"
    "       recdata load DIR SUFFIX FILE.json [--owner TEXT]\n"
    "       recdata dump DIR SUFFIX PREFIX [--key N] [--owner TEXT]\n"
    "       recdata check DIR SUFFIX [--owner TEXT]\n"
    "       recdata images OUTDIR\n"
    "       recdata demo DIR SUFFIX [--scale N] [--seed S] [--owner TEXT]\n"
    "       recdata --help\n";

}  // namespace

const char* Usage() { return kUsage; }

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[1];
  if (command == "--help") {
    out << kUsage;
    return 0;
  }
  Options o;
  // Options and positional arguments may be mixed. --help ends the run with success unless an
  // error stands to the left of it, and it does so after an unknown command too.
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      out << kUsage;
      return 0;
    } else if (a == "--owner" && i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even one that begins with two dashes.
      o.owner = args[++i];
    } else if (a == "--key" && i + 1 < args.size() && command == "dump") {
      const std::string& n = args[++i];
      // Two digits at most, so stoi below cannot fail. Whether the file has such a key is left to
      // Dump.
      if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) {
        err << "recdata: --key takes a key number\n" << kUsage;
        return 2;
      }
      o.key = std::stoi(n);
    } else if (a.rfind("--", 0) == 0) {
      // --owner or --key as the last argument, without a value, ends here too, and so does --key
      // with a command other than dump.
      err << "recdata: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      o.positional.push_back(a);
    }
  }
  struct Command {
    const char* name;
    // The number of positional arguments is checked against this before run is called, so the
    // commands index positional without a check of their own.
    std::size_t arity;
    int (*run)(const Options&, std::ostream&, std::ostream&);
  } commands[] = {{"create", 2, Create}, {"load", 3, Load}, {"dump", 3, Dump}, {"check", 2, Check}, {"images", 1, Images}};
  for (const Command& c : commands) {
    if (command != c.name) continue;
    if (o.positional.size() != c.arity || (command == "images" && o.owner)) {
      err << kUsage;
      return 2;
    }
    if (!OwnerBytes(&o, err)) return 1;
    // An exception unwinds the command first, so a CompanyWrite in it has removed its temporaries
    // and given up the lock by the time the message is printed.
    try {
      return c.run(o, out, err);
    } catch (const std::exception& e) {
      err << "recdata: " << e.what() << "\n";
      return 1;
    }
  }
  // demo stands in the usage but has no row in the table, so without options of its own it ends
  // here with status 2.
  err << kUsage;
  return 2;
}

}  // namespace recdata
