// SHA-256 (FIPS 180-4), for the owner hash of a data file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reckeep {

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, std::size_t size);
  void Final(std::uint8_t digest[32]);  // the object is spent afterwards

 private:
  void Block(const std::uint8_t* p);
  std::uint32_t h_[8];
  std::uint8_t buffer_[64];
  std::size_t used_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace reckeep
