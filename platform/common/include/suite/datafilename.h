// The data-file name rule.
#pragma once

#include <cstddef>
#include <string>

namespace datafiles {

// The data-file name: directory, "\" unless the directory already ends with
// one, prefix, suffix, ".DAT". An empty (or null) directory gives the bare
// name, which names the file in the current directory. Writes the name and
// its terminator into out; when they do not fit in size bytes, out gets the
// empty text (size > 0) and the result is false. A null prefix is refused.
bool DataFileName(const char* directory, const char* prefix, const char* suffix, char* out, std::size_t size);
// The same name as a host path (suite/winpath.h); empty when it would not
// fit a 256-byte buffer, as the modules' buffers are.
std::string DataFileHostPath(const char* directory, const char* prefix, const char* suffix);

}  // namespace datafiles
