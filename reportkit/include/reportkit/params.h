// Parameters: the INI keys of a module, read by STARTREPORT and by the
// dialog, written by the dialog's OK. Every key lies in section "Parametre"
// of the module's INI file. A module lists its keys once, in a table, with
// the variables they fill.
#pragma once

#include <cstdint>

#include "suite/types.h"

namespace kit {

enum class ParamKind : std::uint8_t {
  Text,    // char[size], read with GetPrivateProfileString, default ""
  Flag,    // int16, read with GetPrivateProfileInt, written "1" or "0"
  Number,  // int16, read with GetPrivateProfileInt, written as a number
  Flags,   // int16[size] under keys made with wsprintf(key, index)
  Date,    // char[size] of a day/month/year date, read and written as a
           // text; a text that is not such a date reads as the empty text
};

struct Param {
  ParamKind kind;
  const char* key;      // Windows-1254 key, or the wsprintf format of a Flags key
  void* target;
  std::int16_t size;    // Text: buffer size (counts the zero); Flags: count
  std::int16_t def;     // Flag, Number, Flags: default when the key is missing
  bool upper;           // Text: a code, title or pattern, kept in comparison form
  const char* text = nullptr;  // Text: default when the key is missing (null: "")
};

constexpr Param TextParam(const char* key, char* target, std::int16_t size, bool upper = false) {
  return {ParamKind::Text, key, target, size, 0, upper};
}
// A date bound ("BasTarih", "BitTarih"): what is not a day/month/year date
// reads as empty, so that the bound's default applies.
constexpr Param DateParam(const char* key, char* target, std::int16_t size) {
  return {ParamKind::Date, key, target, size, 0, false};
}
// A text whose missing key reads as `def` (a key that is there but empty
// stays empty).
constexpr Param TextParamWithDefault(const char* key, char* target, std::int16_t size, const char* def) {
  return {ParamKind::Text, key, target, size, 0, false, def};
}
constexpr Param FlagParam(const char* key, std::int16_t* target, std::int16_t def) {
  return {ParamKind::Flag, key, target, 1, def, false};
}
constexpr Param NumberParam(const char* key, std::int16_t* target, std::int16_t def) {
  return {ParamKind::Number, key, target, 1, def, false};
}
constexpr Param FlagsParam(const char* format, std::int16_t* target, std::int16_t count, std::int16_t def = 1) {
  return {ParamKind::Flags, format, target, count, def, false};
}

// A module's parameter table, built in its order by appending: each Add
// answers the index of what it appended, so the indexes a module keeps and
// the count the reads, writes and dialogs take come from the table itself.
//
//   kit::ParamTable params;
//   const int kRange = params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); });
//   const int kBank = params.Add(kit::TextParam("Banka", bank, sizeof bank, true));
//   ... kit::ReadParams(params); ... &params[kBank] ...
//
// A block filler (CardRangeParams and its kind) writes its entries into a
// cleared ParamBlock; the block is as long as the entries the filler wrote,
// told by their keys (every entry has one). A module that takes a block's
// keys apart, into an order of its own, adds them one by one:
//
//   const kit::ParamBlock slipKeys([](kit::Param* out) { kit::LedgerSlipParams(filter, ..., out); });
//   const int kPattern = params.Add(slipKeys[0]);
//
// Tables and blocks are filled while the module loads; an overflow, an
// empty block or an index past a block's end stops the program with a
// message naming it.
class ParamBlock {
 public:
  static constexpr int kCapacity = 32;

  template <class Fill>
    requires requires(Fill fill, Param* out) { fill(out); }
  explicit ParamBlock(Fill&& fill) {
    fill(items_);
    while (size_ < kCapacity && items_[size_].key) ++size_;
    Check();
  }

  int size() const { return size_; }
  const Param* data() const { return items_; }
  const Param& operator[](int i) const;

 private:
  void Check() const;

  Param items_[kCapacity + 1] = {};  // the last stays cleared: a filler that runs past the capacity is caught
  int size_ = 0;
};

class ParamTable {
 public:
  static constexpr int kCapacity = 64;

  // One key: its index.
  int Add(const Param& p) { return Add(&p, 1); }
  // The keys of a block filler `fill(Param* out)`: the index of the first.
  template <class Fill>
    requires requires(Fill fill, Param* out) { fill(out); }
  int Add(Fill&& fill) {
    const ParamBlock block(fill);
    return Add(block.data(), block.size());
  }

  int size() const { return size_; }
  Param* data() { return items_; }
  const Param* data() const { return items_; }
  Param& operator[](int i) { return items_[i]; }
  const Param& operator[](int i) const { return items_[i]; }

 private:
  int Add(const Param* keys, int count);

  Param items_[kCapacity] = {};
  int size_ = 0;
};

// The INI section of every module.
inline constexpr const char* kSection = "Parametre";

// Reads every parameter of the table. Texts marked `upper` go through
// TxtUpperCase when `upperTexts` is set (STARTREPORT of all but a few
// modules, and the dialog). Flags families are cleared before they are read.
void ReadParams(const Param* params, int count, bool upperTexts = true);
// Writes every parameter of the table as it stands.
void WriteParams(const Param* params, int count);
inline void ReadParams(const ParamTable& params, bool upperTexts = true) {
  ReadParams(params.data(), params.size(), upperTexts);
}
inline void WriteParams(const ParamTable& params) { WriteParams(params.data(), params.size()); }

void ReadParam(const Param& p, bool upperTexts = true);
void WriteParam(const Param& p);

// A date text into a date4: an empty text, or one that is not a
// day/month/year date, parses `defaultText` instead; the text itself is
// not changed.
void ParseDate(const char* text, const char* defaultText, date4& out);

// An amount bound: false (absent) for an empty text, else parsed.
bool ParseAmount(const char* text, money10& out);

}  // namespace kit
