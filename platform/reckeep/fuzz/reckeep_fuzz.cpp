// libFuzzer target: the input is a whole data file. It is opened read-only
// and every key is walked forwards and backwards, with a few positioned
// reads and direct reads; a walk longer than the file could hold means a
// cycle got through and stops the run. Then it opens again as its own
// definition.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "reckeep.h"
#include "reckeep_tools.h"

namespace {

int MemoryFile() {
  static int fd = -1;
  if (fd < 0) fd = memfd_create("reckeep_fuzz", 0);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int fd = MemoryFile();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);

  PositionBlock pb;
  if (RecOpen(path, nullptr, RECKEEP_MODE_READONLY, &pb) != 0) return 0;
  RecFileDef def{};
  RecFileStat st{};
  RecGetDefinition(&pb, &def);
  RecGetStat(&pb, &st);
  // No walk can meet more entries than the pages could hold.
  const std::uint64_t limit = std::uint64_t(st.pageCount) * def.pageSize / 5 + 16;
  std::vector<std::uint8_t> rec(def.recordLength + 1), key(RECKEEP_MAX_KEY_LENGTH + 4);
  std::vector<RecordPosition> positions;
  const std::int16_t len = std::int16_t(rec.size());
  for (std::int16_t k = 0; k < def.keyCount; ++k) {
    std::uint64_t steps = 0;
    for (std::int16_t rc = RecGetFirst(&pb, rec.data(), len, key.data(), k); rc == 0;
         rc = RecGetNext(&pb, rec.data(), len, key.data(), k)) {
      if (++steps > limit) std::abort();
      RecordPosition p;
      if (positions.size() < 64 && RecGetPosition(&pb, &p) == 0) positions.push_back(p);
    }
    steps = 0;
    for (std::int16_t rc = RecGetPrevious(&pb, rec.data(), len, key.data(), k); rc == 0;
         rc = RecGetPrevious(&pb, rec.data(), len, key.data(), k))
      if (++steps > limit) std::abort();
    for (std::size_t probe = 0; probe < 4; ++probe) {
      std::memset(key.data(), 0, key.size());
      std::memcpy(key.data(), data + (probe * 131) % size, std::min<std::size_t>(size - (probe * 131) % size, 8));
      RecGetEqual(&pb, rec.data(), len, key.data(), k);
      RecGetNext(&pb, rec.data(), len, key.data(), k);
      RecGetGreater(&pb, rec.data(), len, key.data(), k);
      RecGetPrevious(&pb, rec.data(), len, key.data(), k);
      RecGetGreaterOrEqual(&pb, rec.data(), len, key.data(), k);
      RecGetNext(&pb, rec.data(), len, key.data(), k);
    }
  }
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::int16_t k = std::int16_t(i % (def.keyCount ? def.keyCount : 1));
    if (RecGetDirect(&pb, positions[i], rec.data(), len, key.data(), k) == 0) {
      RecGetNext(&pb, rec.data(), len, key.data(), k);
      RecGetDirect(&pb, positions[i], rec.data(), len, key.data(), k);
      RecGetPrevious(&pb, rec.data(), len, key.data(), k);
    }
    RecGetDirect(&pb, positions[i] + 1, rec.data(), len, key.data(), k);
  }
  RecClose(&pb);
  // Its own definition opens it again, or its collating table is not its
  // sequence's; a corrupt answer is kept as the first hard error.
  RecClearHardError();
  std::int16_t rc = RecOpenAs(path, nullptr, RECKEEP_MODE_READONLY, &def, &pb);
  if (rc == 0) RecClose(&pb);
  RecHardError e;
  if ((rc != 0 && rc != RECKEEP_CORRUPT) || (rc == RECKEEP_CORRUPT && RecFirstHardError(&e) != 0)) std::abort();
  RecCheck(path, nullptr, nullptr, nullptr);
  return 0;
}
