// Helpers of the RECKEEP tests: temporary directories, definitions, files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "reckeep.h"
#include "reckeep_tools.h"
#include "testfiles.h"

namespace rktest {

using testfiles::TempDir;

inline RecSegmentDef Seg(std::uint16_t offset, std::uint16_t length, std::uint8_t type, std::uint8_t collation = 0) {
  return RecSegmentDef{offset, length, type, collation};
}

// The value-initialised key starts with segmentCount 0, which then doubles as the write index, so
// the segments keep the order of the list and the count ends at its length.
inline RecKeyDef KeyOf(std::uint8_t attributes, std::initializer_list<RecSegmentDef> segs) {
  RecKeyDef k{};
  k.attributes = attributes;
  for (const auto& s : segs) k.segments[k.segmentCount++] = s;
  return k;
}

// Built the same way as KeyOf: fields not named here stay zero, and keyCount ends at the number of
// keys, whose position in the list is their index in the definition.
inline RecFileDef Def(std::uint16_t pageSize, std::uint16_t recordLength, std::initializer_list<RecKeyDef> keys) {
  RecFileDef d{};
  d.pageSize = pageSize;
  d.recordLength = recordLength;
  for (const auto& k : keys) d.keys[d.keyCount++] = k;
  return d;
}

// A definition with one change made to it (tables of definitions that
// differ from a base in one point).
template <class Change>
RecFileDef Changed(RecFileDef d, Change change) {
  change(d);
  return d;
}

// A file that cannot be opened gives an empty vector, the same answer as an empty file.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An open position block that closes itself.
class Open {
 public:
  Open(const std::string& path, std::int16_t mode, const char* owner = nullptr) {
    status_ = RecOpen(path.c_str(), owner, mode, &pb_);
  }
  ~Open() {
    // Only a block that RecOpen answered with 0 is closed here.
    if (status_ == 0) RecClose(&pb_);
  }
  std::int16_t status() const { return status_; }
  PositionBlock* pb() { return &pb_; }
  std::int16_t Close() {
    std::int16_t rc = RecClose(&pb_);
    // Set whatever RecClose answered, so the destructor does not close the block a second time;
    // status() gives -1 from here on.
    status_ = -1;
    return rc;
  }

 private:
  PositionBlock pb_{};
  std::int16_t status_;
};

}  // namespace rktest
