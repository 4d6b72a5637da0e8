#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lumora {

// What a directory listing says about an entry's type, before any look at the entry itself.
enum class ListedType {
    kDirectory,
    kFile,    // a regular file or anything else that is no directory and no link
    kLink,    // a symbolic link (or another reparse point): what it names is not known yet
    kUnknown, // the listing does not say
};

// One entry of a listing: its name (UTF-8) and listed type. Valid until the next call of Next.
struct DirectoryEntry {
    std::string_view name;
    ListedType type = ListedType::kUnknown;
};

// What a path relative to an open directory names, symbolic links followed.
enum class RelativeKind {
    kDirectory,
    kOther,              // exists and is no directory
    kMissing,            // nothing of that name
    kParentNotDirectory, // a part of the path before the last is no directory
};

// One pass over the entries of a directory, for callers that look at many entries cheaply:
// entries come with the type the listing gives, so that only entries of unknown type and
// symbolic links need a further look. Reads at most a fixed number of entries, so a huge
// directory bounds the work. Each platform's backend provides it.
class DirectoryReader {
public:
    static constexpr std::size_t kMaxEntries = 1'000'000;

    // Opens `path`. Not open when `path` is empty, holds a NUL byte (no file name does, and the
    // C string would name another directory) or cannot be read.
    explicit DirectoryReader(const std::string& path, std::size_t maxEntries = kMaxEntries);
    // Opens the subdirectory `name` of the open directory `parent`, relative to it, so an odd
    // name is never re-parsed as a path. Not open when `parent` is not or `name` cannot be read.
    DirectoryReader(const DirectoryReader& parent, std::string_view name,
                    std::size_t maxEntries = kMaxEntries);
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    bool IsOpen() const;
    // The next entry ("." and ".." included where the system lists them), or nullptr at the
    // end, after the maximum number of entries, or when not open.
    const DirectoryEntry* Next();
    // True when the entry is a directory or a symbolic link to one.
    bool IsDirectory(const DirectoryEntry& entry) const;
    // What `relative` ("name" or "name/inner") names inside the open directory; kMissing when
    // not open.
    RelativeKind KindOf(std::string_view relative) const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::size_t left_;
};

} // namespace lumora
