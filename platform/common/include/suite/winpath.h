// How a Windows-form path names a host file.
//
// The rule, applied in this order:
//  1. A leading drive "X:" is replaced by the drive's root directory: the
//     value of the environment variable WIN_DRIVE_X (X the drive letter in
//     capitals), or "/" when that is not set. "C:\MUH\GELIR.TAB" with
//     WIN_DRIVE_C=/srv/c names /srv/c/MUH/GELIR.TAB.
//  2. Every "\" becomes "/"; runs of separators count as one.
//  3. When opening an existing file, a name component that does not exist as
//     spelt is looked up case-insensitively (ASCII and the Turkish letters of
//     Windows-1254) among the entries of its directory; the first match in
//     directory order that is unique wins. New files are created as spelt.
// Everything else (relative paths, "." and "..") is left to the host's rules.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// Steps 1 and 2: the host form of a Windows-form path.
std::string HostPath(std::string_view windowsPath);

// Steps 1 to 3: the host path of an existing file, or the result of HostPath
// when no case-insensitive match exists.
std::string ResolveExisting(std::string_view windowsPath);

}  // namespace suite
