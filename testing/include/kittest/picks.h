// Expected sections picked by short names from a test's own table: the
// texts that `lookup` gives for each key, in the order of the keys. A
// lookup that gives a list of texts adds all of them.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace kittest {

template <class Lookup, class Key = const char*>
std::vector<std::string> Picks(Lookup&& lookup, std::initializer_list<Key> keys) {
  std::vector<std::string> out;
  for (const Key& k : keys) {
    const auto& picked = lookup(k);
    if constexpr (std::is_convertible_v<decltype(picked), const std::string&>) {
      out.push_back(picked);
    } else {
      out.insert(out.end(), picked.begin(), picked.end());
    }
  }
  return out;
}

// A test's listing by short names, the one form of the listing helper:
// `const kittest::PicksOf Lines{Line};` then `Lines({"100", "130"})`.
template <class Lookup>
struct PicksOf {
  Lookup lookup;
  template <class Key>
  std::vector<std::string> operator()(std::initializer_list<Key> keys) const {
    return Picks(lookup, keys);
  }
};

// The sections of `named` by their names, in order. With `sums`, a name
// "a/b/c" stands for the section "sums[m:a|m:b|m:c]".
inline std::vector<std::string> Pick(const std::map<std::string, std::string>& named,
                                     std::initializer_list<std::string> names, const char* sums = nullptr) {
  std::vector<std::string> out;
  for (const std::string& name : names) {
    if (!sums || name.find('/') == std::string::npos) {
      out.push_back(named.at(name));
      continue;
    }
    std::string s = std::string(sums) + "[";
    for (std::size_t from = 0;;) {
      const std::size_t to = name.find('/', from);
      s += (from ? "|m:" : "m:") + name.substr(from, to - from);
      if (to == std::string::npos) break;
      from = to + 1;
    }
    out.push_back(s + "]");
  }
  return out;
}

// The lists one after the other.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const std::vector<std::string>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace kittest
