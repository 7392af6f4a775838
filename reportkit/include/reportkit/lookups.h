// Lookups by id: the record a card or slip names, and the records that
// hang on one card or slip.
//
// ReadById reads the record whose key 0 (its 32-bit id) is `id` into the
// file's buffer. When no such record is read, the buffer is zero-filled:
// empty texts and zero numbers, nothing of an earlier record. True when
// read.
//
// Many files tie their records to a card or slip through a key whose first
// segment is that card's or slip's 32-bit unsigned id: the lines of a bank
// slip (BHAR key 0), the instruments a slip brought in or gave out (CSHA
// keys 1 and 2), the slips of an account (CSBO key 3) or of a bank (CSBO
// key 4, BFIS key 4, CFIS key 4), the cheques drawn on a bank (CSHA key 6).
//
// ForEachLinked visits every record whose key `key` begins with `id`, in
// that key's order: from the first key at or after {id, 0, ...} while the
// leading segment of the key read is still `id`. A failed read ends the
// visit like the end of the records. The records are read into the file's
// own buffer, which `visit` receives. The visit runs to its end within one
// call: it serves the sums of one report step, not a resumable scan. It
// moves the file's position, so a visit nested in another is over another
// file, and no resumable scan of the module may stand on the same file.
#pragma once

#include <cstdint>
#include <cstring>

#include "reportkit/frame.h"

namespace kit {

template <class Record>
bool ReadById(File<Record>& file, std::uint32_t id) {
  unsigned char key[8] = {};
  std::memcpy(key, &id, sizeof id);
  if (file.Equal(0, key) == 0) return true;
  std::memset(static_cast<void*>(&file.rec), 0, sizeof file.rec);
  return false;
}

// Room for the longest key of the catalogue.
inline constexpr int kLinkedKeySize = 64;

template <class Record, class Visit>
void ForEachLinked(File<Record>& file, std::int16_t key, std::uint32_t id, Visit&& visit) {
  unsigned char keyBuffer[kLinkedKeySize] = {};
  std::memcpy(keyBuffer, &id, sizeof id);
  for (std::int16_t st = file.GreaterOrEqual(key, keyBuffer); st == 0; st = file.Next(key, keyBuffer)) {
    std::uint32_t lead;
    std::memcpy(&lead, keyBuffer, sizeof lead);
    if (lead != id) break;
    visit(static_cast<const Record&>(file.rec));
  }
}

}  // namespace kit
