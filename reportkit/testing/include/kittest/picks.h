// Expected sections picked by short names from a test's own table: the
// texts that `lookup` gives for each key, in the order of the keys. A
// lookup that gives a list of texts adds all of them.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace kittest {

template <class Lookup>
std::vector<std::string> Picks(Lookup&& lookup, std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const char* k : keys) {
    const auto& picked = lookup(k);
    if constexpr (std::is_convertible_v<decltype(picked), const std::string&>) {
      out.push_back(picked);
    } else {
      out.insert(out.end(), picked.begin(), picked.end());
    }
  }
  return out;
}

}  // namespace kittest
