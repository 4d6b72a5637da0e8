#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// True when the file name `name` matches the wildcard `pattern` by DOS-style wildcard rules,
// comparing ASCII letters without regard to case (other bytes must be equal):
// - "*" matches any run of characters, "*.*" matches every name, even one without a dot;
// - "*" right before a "." stops at the name's last dot: "0*.bmp" matches "01.BMP" but not
//   "0.bmp.txt", and "*." matches only names without a dot;
// - "?" matches one character other than "."; at a "." or at the end of the name it matches
//   nothing, so "a??" matches "a", "ab" and "abc";
// - a "." before "?" or "*", or at the end of the pattern, also matches the end of the name:
//   "x.*" matches "x".
// An empty pattern matches nothing.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// One entry of a directory listing.
struct DirEntry {
    std::string name;
    bool isDirectory = false;
};

// The entries of `directory` whose names match `pattern` (see MatchesWildcard), in the order
// the system lists them, "." and ".." included when they match. Stops after `maxEntries`
// matches, or after DirectoryReader's maximum of entries read. A missing or unreadable
// directory, or a name that is empty or holds a NUL byte, gives an empty list. Symbolic links
// count as directories when they lead to one; nothing is entered or followed further.
std::vector<DirEntry> ListDirectory(const std::string& directory, std::string_view pattern,
                                    std::size_t maxEntries = 1'000'000);

// The name of the first entry of `directory` that matches `pattern`, as listed; nothing when
// there is none or the directory cannot be read.
std::optional<std::string> FindFirstMatch(const std::string& directory, std::string_view pattern);

} // namespace lumora
