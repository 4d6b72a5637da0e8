#pragma once

#include "UniqueFd.h"

#include <dirent.h>

#include <cstddef>
#include <string>

namespace lumora {

// One pass over the entries of a directory, for callers that look at many entries cheaply:
// entries come with the type the listing gives, so that only entries of unknown type and
// symbolic links need a stat. Reads at most a fixed number of entries, so a huge directory
// bounds the work. Owns its directory stream.
class DirectoryReader {
public:
    static constexpr std::size_t kMaxEntries = 1'000'000;

    // Opens `path`. Not open when `path` is empty, holds a NUL byte (no file name does, and the
    // C string would name another directory) or cannot be read.
    explicit DirectoryReader(const std::string& path, std::size_t maxEntries = kMaxEntries);
    // Opens the subdirectory `name` of the open directory `parent`, relative to it, so an odd
    // name is never re-parsed as a path. Not open when `parent` is not or `name` cannot be read.
    DirectoryReader(const DirectoryReader& parent, const char* name,
                    std::size_t maxEntries = kMaxEntries);

    bool IsOpen() const { return static_cast<bool>(dir_); }
    // The open directory's descriptor, for *at() calls relative to it; -1 when not open.
    int Fd() const;
    // The next entry ("." and ".." included), or nullptr at the end, after the maximum number
    // of entries, or when not open. The entry stays valid until the next call.
    const dirent* Next();
    // True when the entry is a directory or a symbolic link to one.
    bool IsDirectory(const dirent& entry) const;

private:
    UniqueDir dir_;
    std::size_t left_;
};

} // namespace lumora
