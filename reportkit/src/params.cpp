/*
 * Moves settings between their targets in memory and the INI file, driven by Param entries. An
 * entry's kind decides how its target is read, and reading and writing build the same keys, so
 * what one stores the other finds. Misuse of the tables aborts the program, while a bad date in
 * the INI file is just dropped.
 */
#include "reportkit/params.h"

#include <cstdio>
#include <cstdlib>

#include "amtcalc.h"
#include "reportkit/frame.h"
#include "txtutil.h"
#include "win16.h"

namespace kit {

namespace {

bool IsDate(const char* text) {
  date4 d;
  return TxtToDate(text, &d) == 0;
}

}  // namespace

namespace {

[[noreturn]] void Misuse(const char* what, int at) {
  std::fprintf(stderr, "parameter table: %s (at %d)\n", what, at);
  std::abort();
}

}  // namespace

// items_ has a slot beyond kCapacity whose key must stay null; a key there shows that a filler ran
// over.
void ParamBlock::Check() const {
  if (size_ == 0) Misuse("a block filler wrote no key", 0);
  if (items_[kCapacity].key) Misuse("a block filler wrote past the block", kCapacity);
}

const Param& ParamBlock::operator[](int i) const {
  if (i < 0 || i >= size_) Misuse("a block index past the block's keys", i);
  return items_[i];
}

// Room is checked before the first copy, so a block is never added in part. Returns the index of
// the block's first key: 3 keys added to a table of 11 give 11 and leave 14.
int ParamTable::Add(const Param* keys, int count) {
  if (size_ + count > kCapacity) Misuse("more keys than the table holds", size_);
  const int at = size_;
  for (int i = 0; i < count; ++i) items_[size_++] = keys[i];
  return at;
}

void ReadParam(const Param& p, bool upperTexts) {
  const char* file = IniFile();
  switch (p.kind) {
    case ParamKind::Text: {
      char* t = static_cast<char*>(p.target);
      GetPrivateProfileString(kSection, p.key, p.text ? p.text : "", t, p.size, file);
      if (p.upper && upperTexts) TxtUpperCase(t, t);
      break;
    }
    case ParamKind::Date: {
      char* t = static_cast<char*>(p.target);
      GetPrivateProfileString(kSection, p.key, "", t, p.size, file);
      // Text that does not parse as a date counts as no date.
      if (t[0] && !IsDate(t)) t[0] = 0;
      break;
    }
    case ParamKind::Flag:
    case ParamKind::Number:
      *static_cast<std::int16_t*>(p.target) = std::int16_t(GetPrivateProfileInt(kSection, p.key, p.def, file));
      break;
    // Here size counts flags, not bytes, and key is a wsprintf pattern: "Fis%d" with size 3 reads
    // Fis0, Fis1 and Fis2.
    case ParamKind::Flags: {
      auto* flags = static_cast<std::int16_t*>(p.target);
      for (int i = 0; i < p.size; ++i) flags[i] = 0;
      for (int i = 0; i < p.size; ++i) {
        char key[64];
        wsprintf(key, p.key, i);
        flags[i] = std::int16_t(GetPrivateProfileInt(kSection, key, p.def, file));
      }
      break;
    }
  }
}

void WriteParam(const Param& p) {
  const char* file = IniFile();
  switch (p.kind) {
    case ParamKind::Text:
    case ParamKind::Date:
      WritePrivateProfileString(kSection, p.key, static_cast<const char*>(p.target), file);
      break;
    case ParamKind::Flag:
      WritePrivateProfileString(kSection, p.key, *static_cast<std::int16_t*>(p.target) ? "1" : "0", file);
      break;
    case ParamKind::Number: {
      // The longest value, "-32768", takes 7 bytes with its terminator.
      char v[16];
      wsprintf(v, "%d", int(*static_cast<std::int16_t*>(p.target)));
      WritePrivateProfileString(kSection, p.key, v, file);
      break;
    }
    case ParamKind::Flags: {
      auto* flags = static_cast<std::int16_t*>(p.target);
      for (int i = 0; i < p.size; ++i) {
        char key[64];
        wsprintf(key, p.key, i);
        WritePrivateProfileString(kSection, key, flags[i] ? "1" : "0", file);
      }
      break;
    }
  }
}

void ReadParams(const Param* params, int count, bool upperTexts) {
  for (int i = 0; i < count; ++i) ReadParam(params[i], upperTexts);
}

void WriteParams(const Param* params, int count) {
  for (int i = 0; i < count; ++i) WriteParam(params[i]);
}

// TxtToDate answers 0 on success, so null, empty and unparseable text all fall back to
// defaultText.
void ParseDate(const char* text, const char* defaultText, date4& out) {
  if (!text || !*text || TxtToDate(text, &out) != 0) TxtToDate(defaultText, &out);
}

// False means that no text was given, and out is then untouched.
bool ParseAmount(const char* text, money10& out) {
  if (!text || !*text) return false;
  AmtFromText(text, &out);
  return true;
}

}  // namespace kit
