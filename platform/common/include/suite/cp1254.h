// Windows-1254 <-> UTF-8. Texts are Windows-1254 inside the system; UTF-8
// lives only at the edges (sources, the host's output, the tools' JSON).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite {

// Every byte has a UTF-8 form. The five bytes that Windows-1254 leaves
// undefined (0x81, 0x8D-0x90, 0x9D, 0x9E) map to the C1 code points of the
// same value, so the conversion is reversible.
std::string Cp1254ToUtf8(std::string_view text);
// The same, appended to `out`.
void AppendCp1254AsUtf8(std::string& out, std::string_view text);

// nullopt when the UTF-8 is malformed or holds a character that has no
// Windows-1254 form; then *badChar (if given) receives its code point, or
// 0xFFFFFFFF for malformed UTF-8.
std::optional<std::string> Utf8ToCp1254(std::string_view utf8, char32_t* badChar = nullptr);

}  // namespace suite
