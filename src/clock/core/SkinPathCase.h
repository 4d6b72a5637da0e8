#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// Skin paths are compared without regard to letter case, but the file system keeps it: a stored
// path may differ in case from the disk after a rename in case only, or a hand edit. These find
// what such a path names.

// The entry of `directory` named `name` without regard to letter case (SkinPath.h): `name` itself
// when it exists as written, else the first of its case variants in byte order; nothing when
// there is none or the directory cannot be read.
std::optional<std::string> FindNameIgnoringCase(const std::string& directory,
                                                std::string_view name);

// `path` as it exists on disk: `path` itself when it exists as written; else each of its names,
// from the first on, is found without regard to case in the directory before it (see
// FindNameIgnoringCase). A trailing "/" is kept. `path` unchanged when some name has no
// match, so that loading it fails as it would have.
std::string FindSkinPathIgnoringCase(std::string_view path);

// The skin file of `directory` that `pattern` (a wildcard as DirectorySearch.h takes it)
// names: for a pattern without wildcards, the name as written when it exists; else the first
// matching name in byte order. The directory is returned in front of the name.
std::optional<std::string> FindSkinFile(const std::string& directory, std::string_view pattern);

} // namespace lumora
