/*
 * Finds a card for a search dialog and looks up stored totals for the card libraries. A search
 * builds a key from the typed or scripted text, opens the card file read-only under a fixed
 * definition, and copies out the first record at or after that key. The totals go through one
 * shared holder, which is filled at load or by the first lookup and emptied on release.
 */
#include "cards_common.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "amtcalc.h"
#include "reckeep.h"
#include "reckeep_tools.h"
#include "suite/datafilename.h"
#include "suite/winpath.h"

namespace cards {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Needs no terminator in the field: a full 16-byte code gives 16 characters, while a 52-byte chart
// name copied into 50 bytes is cut to 49 plus the zero.
void Copy(char* out, std::size_t size, const char* from, std::size_t width) {
  std::size_t n = strnlen(from, width);
  if (n >= size) n = size - 1;
  std::memcpy(out, from, n);
  out[n] = 0;
}

// The totals of this library, looked at once each time it loads.
struct Bound {
  TotalsFile file;
  bool looked = false;
};
Bound& Totals() {
  static Bound bound;
  return bound;
}

// The totals file of the company that CARDS_DATA_DIR and CARDS_SUFFIX name.
std::string TotalsPath() {
  std::string dir = Env("CARDS_DATA_DIR");
  // An empty directory gets no separator, so the path stays relative instead of starting at the
  // root.
  bool sep = dir.empty() || dir.back() == '/' || dir.back() == '\\';
  return suite::ResolveExisting(dir + (sep ? "" : "/") + "CARDS" + Env("CARDS_SUFFIX") + ".JSON");
}

}  // namespace

bool CardFileDefinition(const char* prefix, RecFileDef* out) {
  constexpr std::uint8_t U = 0, UM = RECKEEP_KEY_MODIFIABLE, DM = RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE;
  constexpr RecSegmentDef kId{0, 4, RECKEEP_SEG_AUTOINCREMENT, 0};
  auto up = [](std::uint16_t offset, std::uint16_t length) {
    return RecSegmentDef{offset, length, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE};
  };
  // Id; code; name. The chart's code key runs under the parent's id.
  struct Row {
    const char* prefix;
    std::uint16_t recordLength;
    RecKeyDef keys[3];
  } const rows[] = {
      {"CKRT", 510, {{U, 1, {kId}}, {UM, 1, {up(4, 16)}}, {DM, 1, {up(20, 42)}}}},
      {"SKRT", 346, {{U, 1, {kId}}, {UM, 1, {up(4, 16)}}, {DM, 1, {up(20, 42)}}}},
      {"HPLN", 256, {{U, 1, {kId}}, {UM, 2, {{4, 4, RECKEEP_SEG_UNSIGNED, 0}, up(10, 16)}}, {DM, 1, {up(26, 52)}}}},
      {"BKRT", 680, {{U, 1, {kId}}, {UM, 1, {up(4, 16)}}, {DM, 1, {up(20, 42)}}}},
  };
  // The order of a row's keys is its key numbering: 0 id, 1 code, 2 name, which the codeKey and
  // nameKey of each CardFile rely on. For an unknown prefix, out stays untouched.
  for (const Row& r : rows) {
    if (!prefix || std::strcmp(prefix, r.prefix) != 0) continue;
    *out = RecFileDef{};
    out->pageSize = 1024;
    out->recordLength = r.recordLength;
    out->keyCount = 3;
    for (int k = 0; k < 3; ++k) out->keys[k] = r.keys[k];
    return true;
  }
  return false;
}

std::int16_t Search(const CardFile& file, char* code, char* name, std::int16_t mode) {
  std::string scripted = Env("CARDS_SEARCH");
  if (scripted == "cancel") return 0;
  const char* typed = mode == 1 ? code : name;
  std::string text = !scripted.empty() ? scripted : std::string(typed ? typed : "");

  char path[256];
  if (!datafiles::DataFileName(Env("CARDS_DATA_DIR").c_str(), file.prefix, Env("CARDS_SUFFIX").c_str(), path,
                               sizeof path))
    return 0;
  PositionBlock pb{};
  RecFileDef def;
  if (!CardFileDefinition(file.prefix, &def) || RecOpenAs(path, nullptr, RECKEEP_MODE_READONLY, &def, &pb) != 0)
    return 0;
  unsigned char record[1024] = {};
  // Zero filled, so the text ends in a zero and a chart code search runs under parent id 0: "100"
  // becomes four zero bytes, then "100".
  unsigned char key[128] = {};
  std::int16_t keyNumber;
  if (mode == 1) {
    std::size_t n = std::min(text.size(), file.codeWidth - 1);
    std::memcpy(key + file.codePrefixBytes, text.data(), n);
    keyNumber = file.codeKey;
  } else {
    std::size_t n = std::min(text.size(), file.nameWidth - 1);
    std::memcpy(key, text.data(), n);
    keyNumber = file.nameKey;
  }
  // Past the last main account the next chart key belongs to a child card, so a hit alone does not
  // prove a match.
  std::int16_t st = RecGetGreaterOrEqual(&pb, record, sizeof record, key, keyNumber);
  // A card of the chart below a main account is not offered by the code search.
  if (st == 0 && mode == 1 && file.parentOffset != SIZE_MAX) {
    std::uint32_t parent;
    std::memcpy(&parent, record + file.parentOffset, 4);
    if (parent != 0) st = 1;
  }
  RecClose(&pb);
  if (st != 0) return 0;
  Copy(code, 20, reinterpret_cast<const char*>(record + file.codeOffset), file.codeWidth);
  Copy(name, 50, reinterpret_cast<const char*>(record + file.nameOffset), file.nameWidth);
  return 1;
}

bool LookAtTotals(TotalsOf library, const char* libraryName) {
  Bound& t = Totals();
  // Set before opening, so a failed look is not repeated, nor its message, at each lookup.
  t.looked = true;
  std::string why;
  if (t.file.Open(TotalsPath(), library, &why)) return true;
  std::fprintf(stderr, "%s: %s; the stored totals cannot be read\n", libraryName, why.c_str());
  return false;
}

void ReleaseTotals() {
  Totals().file.Close();
  // Makes a later lookup look again, with the environment of that moment.
  Totals().looked = false;
}

void StoredTotal(TotalsOf library, const char* libraryName, std::uint32_t id, std::int32_t item,
                 std::int32_t warehouse, money10* out) {
  static const money10 zero = [] {
    money10 z;
    AmtFromText("0", &z);
    return z;
  }();
  *out = zero;
  Bound& t = Totals();
  if (!t.looked) LookAtTotals(library, libraryName);
  t.file.Find(id, item, library == TotalsOf::Item ? warehouse : 0, out);
}

}  // namespace cards
