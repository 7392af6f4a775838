#include "cards_common.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "amtcalc.h"
#include "datafiles/names.h"
#include "reckeep.h"
#include "suite/winpath.h"

namespace cards {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

void Copy(char* out, std::size_t size, const char* from, std::size_t width) {
  std::size_t n = strnlen(from, width);
  if (n >= size) n = size - 1;
  std::memcpy(out, from, n);
  out[n] = 0;
}

struct Totals {
  std::string path;
  struct timespec mtime {};
  off_t size = -1;
  nlohmann::json json;
};

const nlohmann::json& LoadTotals() {
  static Totals cache;
  std::string dir = Env("CARDS_DATA_DIR");
  std::string path = suite::ResolveExisting(dir + (dir.empty() || dir.back() == '/' || dir.back() == '\\' ? "" : "/") +
                                            "CARDS" + Env("CARDS_SUFFIX") + ".JSON");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    cache = Totals{};
    return cache.json;
  }
  if (path == cache.path && st.st_size == cache.size && st.st_mtim.tv_sec == cache.mtime.tv_sec &&
      st.st_mtim.tv_nsec == cache.mtime.tv_nsec)
    return cache.json;
  cache = Totals{};
  cache.path = path;
  cache.mtime = st.st_mtim;
  cache.size = st.st_size;
  std::ifstream in(path);
  // A damaged totals file reads as no totals at all.
  cache.json = nlohmann::json::parse(in, nullptr, false);
  if (cache.json.is_discarded() || !cache.json.is_object()) cache.json = nlohmann::json::object();
  return cache.json;
}

}  // namespace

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
  if (RecOpen(path, nullptr, RECKEEP_MODE_READONLY, &pb) != 0) return 0;
  unsigned char record[1024] = {};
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

void StoredTotal(const char* library, const std::string* path, std::size_t depth, money10* out) {
  AmtFromText("0", out);
  const nlohmann::json& root = LoadTotals();
  auto lib = root.find(library);
  if (lib == root.end()) return;
  const nlohmann::json* node = &*lib;
  for (std::size_t i = 0; i < depth; ++i) {
    if (!node->is_object()) return;
    auto it = node->find(path[i]);
    if (it == node->end()) return;
    node = &*it;
  }
  if (node->is_string()) {
    if (AmtFromText(node->get_ref<const std::string&>().c_str(), out) != 0) AmtFromText("0", out);
  } else if (node->is_number()) {
    AmtFromDouble(node->get<double>(), out);
  }
}

}  // namespace cards
