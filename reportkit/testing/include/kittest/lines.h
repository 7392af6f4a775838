// Expected lines picked by key: a test keeps the section each card or
// instrument of its fixture gives, by code or number, and writes the
// expectation of a case as the keys in the order the report sends them.
//
//   std::string Line(const std::string& code) { ... table ... }
//   std::vector<std::string> Lines(std::initializer_list<const char*> codes) {
//     return kittest::LinesOf(Line, codes);
//   }
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kittest {

// `line(key)` of each key, in order.
template <class LineOf, class Key>
std::vector<std::string> LinesOf(const LineOf& line, std::initializer_list<Key> keys) {
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (const Key& key : keys) out.push_back(line(key));
  return out;
}

}  // namespace kittest
