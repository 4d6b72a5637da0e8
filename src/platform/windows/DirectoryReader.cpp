/*
 * Lists a directory on Windows with FindFirstFileExW and FindNextFileW, handing out entries one at
 * a time up to a set count. State holds the open search, the first entry found on opening, and the
 * name and entry last handed out, so the pointer from Next stays valid only until the next call. A
 * child reader opens a plain name inside its parent, and KindOf tells what a relative path under
 * the directory is.
 */
#include "DirectoryReader.h"

#include "WidePath.h"

#include <windows.h>

#include <optional>
#include <string>

namespace lumora {

struct DirectoryReader::State {
    std::wstring path; // the directory, without a trailing separator
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data{};
    bool haveFirst = false; // `data` holds the first entry, not yet given out
    std::string name;
    DirectoryEntry entry;

    ~State() {
        if (find != INVALID_HANDLE_VALUE)
            ::FindClose(find);
    }
};

namespace {

ListedType TypeOf(DWORD attributes) {
    // Reparse points report as links even when they are folders; IsDirectory then asks KindOf by
    // path.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return ListedType::kLink;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ListedType::kDirectory : ListedType::kFile;
}

// A name inside a directory: one part, not re-read as a path.
bool IsPlainName(std::string_view name) {
    // Rejects empty names, the dot entries and any slash, backslash or NUL, so the name cannot
    // point outside the parent.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

DirectoryReader::DirectoryReader(const std::string& path, std::size_t maxEntries)
    : left_(maxEntries) {
    std::optional<std::wstring> wide = WidePath(path);
    if (path.empty() || !wide)
        return;
    // Trailing separators are dropped except right after a drive colon: "C:\" stays as it is,
    // "D:\data\\" becomes "D:\data".
    while (wide->size() > 1 && (wide->back() == L'/' || wide->back() == L'\\') &&
           (*wide)[wide->size() - 2] != L':')
        wide->pop_back();
    auto state = std::make_unique<State>();
    state->path = std::move(*wide);
    std::wstring pattern = state->path;
    if (pattern.back() != L'/' && pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    state->find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &state->data,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // When the search fails, state_ stays empty and the reader is not open.
    if (state->find == INVALID_HANDLE_VALUE)
        return;
    state->haveFirst = true;
    state_ = std::move(state);
}

DirectoryReader::DirectoryReader(const DirectoryReader& parent, std::string_view name,
                                 std::size_t maxEntries)
    : left_(0) {
    if (!parent.IsOpen() || !IsPlainName(name))
        return;
    std::string path = NarrowName(parent.state_->path.c_str());
    path += '/';
    path += name;
    DirectoryReader child(path, maxEntries);
    state_ = std::move(child.state_);
    left_ = child.left_;
}

DirectoryReader::~DirectoryReader() = default;

bool DirectoryReader::IsOpen() const {
    return state_ != nullptr;
}

const DirectoryEntry* DirectoryReader::Next() {
    if (!state_ || left_ == 0)
        return nullptr;
    if (state_->haveFirst)
        state_->haveFirst = false;
    else if (!::FindNextFileW(state_->find, &state_->data))
        return nullptr;
    // Every entry found, dot entries included, uses up one of maxEntries.
    --left_;
    state_->name = NarrowName(state_->data.cFileName);
    state_->entry = {state_->name, TypeOf(state_->data.dwFileAttributes)};
    return &state_->entry;
}

bool DirectoryReader::IsDirectory(const DirectoryEntry& entry) const {
    // Entries listed as a file or a directory answer from that type; links are checked through
    // KindOf.
    if (entry.type == ListedType::kDirectory || entry.type == ListedType::kFile)
        return entry.type == ListedType::kDirectory;
    return KindOf(entry.name) == RelativeKind::kDirectory;
}

RelativeKind DirectoryReader::KindOf(std::string_view relative) const {
    if (!state_ || relative.empty())
        return RelativeKind::kMissing;
    const std::optional<std::wstring> wideRelative = WidePath(relative);
    if (!wideRelative)
        return RelativeKind::kMissing;
    std::wstring path = state_->path;
    if (path.back() != L'/' && path.back() != L'\\')
        path += L'\\';
    path += *wideRelative;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RelativeKind::kDirectory
                                                       : RelativeKind::kOther;
    const DWORD error = ::GetLastError();
    // ERROR_DIRECTORY is taken as a file standing where a folder was expected.
    if (error == ERROR_DIRECTORY)
        return RelativeKind::kParentNotDirectory;
    // A file where a folder should be is reported as a missing path: look at the part before
    // the last name.
    const std::size_t slash = path.find_last_of(L"/\\");
    // Only parts below the reader's own directory are checked: for "a.txt/b" under "C:\d",
    // "C:\d\a.txt" is looked at, and a file there gives kParentNotDirectory.
    if (error == ERROR_PATH_NOT_FOUND && slash != std::wstring::npos &&
        slash > state_->path.size()) {
        const DWORD parent = ::GetFileAttributesW(path.substr(0, slash).c_str());
        if (parent != INVALID_FILE_ATTRIBUTES && (parent & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return RelativeKind::kParentNotDirectory;
    }
    return RelativeKind::kMissing;
}

} // namespace lumora
