/*
 * Windows file-system helpers that take UTF-8 paths. Each helper converts the path with WidePath
 * and refuses one that converts to nothing, then calls the W form of the system function. The
 * existence checks share Attributes, which reads the attribute block once and tells a directory
 * from anything else by FILE_ATTRIBUTE_DIRECTORY. ReadFileBytes opens the file, checks that it is
 * a disk file and takes its size, then hands the reading to ReadOpenFile through a chunk callback.
 * MakeDirectories climbs by recursion to the first existing ancestor and creates each level on the
 * way back.
 */
#include "FileSystem.h"

#include "ReadOpenFile.h"
#include "UniqueHandles.h"
#include "WidePath.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace lumora {

namespace {

// Gives nothing for an empty path, for a path WidePath refuses, or for one the system cannot query
// (missing or denied); otherwise gives the standard attribute block.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !wide ||
        !::GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return data;
}

} // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    const std::optional<std::wstring> wide = WidePath(path);
    // A refused name never reaches CreateFileW.
    if (!wide)
        return FileError(path, "not a valid file name");
    // Others may go on reading, writing, renaming or deleting the file while it is read. A
    // directory cannot be opened this way (that would need FILE_FLAG_BACKUP_SEMANTICS).
    const UniqueHandle file(::CreateFileW(wide->c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return FileError(path, SystemErrorText(::GetLastError()));
    // Pipes, consoles and character devices report a type other than FILE_TYPE_DISK and are
    // refused before their size is asked for.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return FileError(path, "not a regular file");
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size))
        return FileError(path, SystemErrorText(::GetLastError()));
    // The callback asks ReadFile for at most 1 << 30 bytes so that the count fits its DWORD: an n
    // of 5 GiB still reads 1 GiB per call. It returns the bytes got, or 0 with the system's text
    // on failure.
    return ReadOpenFile(path, size.QuadPart, maxBytes, [&file](std::uint8_t* p, std::size_t n) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), p, static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30)), &got,
                        nullptr))
            return ReadChunk{0, SystemErrorText(::GetLastError())};
        return ReadChunk{got, {}};
    });
}

// A directory does not count; any other existing entry does.
bool FileExists(const std::string& path) {
    const auto data = Attributes(path);
    return data && (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool EntryExists(const std::string& path) {
    return Attributes(path).has_value();
}

// Creates only the last level. It gives false when the parent is missing or the name already
// exists, whether as a file or as a directory.
bool MakeDirectory(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    return !path.empty() && wide && ::CreateDirectoryW(wide->c_str(), nullptr);
}

bool DirectoryExists(const std::string& path) {
    const auto data = Attributes(path);
    return data && (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The mode has no meaning here: a new folder inherits the access rules of its parent.
std::string MakeDirectories(const std::string& directory, unsigned /*mode*/) {
    std::string dir = directory;
    // Trailing separators are stripped but a lone one is kept: "C:\a\b\" becomes "C:\a\b", and "/"
    // stays "/".
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    if (dir.empty())
        return "empty directory name";
    if (const auto data = Attributes(dir))
        return (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                   ? std::string()
                   : dir + " is not a directory";
    // A drive ("C:") or a bare root ends the climb; it exists or nothing can be made.
    const std::size_t slash = dir.find_last_of("/\\");
    // Recurses only when there is a parent. "C:\a\b" climbs to "C:\a", while "C:\a" stops because
    // ':' precedes its slash, and "\a" stops because its slash is at 0.
    if (slash != std::string::npos && slash > 0 && dir[slash - 1] != ':') {
        std::string error = MakeDirectories(dir.substr(0, slash), 0);
        if (!error.empty())
            return error;
    }
    const std::optional<std::wstring> wide = WidePath(dir);
    if (!wide)
        return dir + ": not a valid file name";
    if (!::CreateDirectoryW(wide->c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        // ERROR_ALREADY_EXISTS counts as success only when a directory now stands there, as when
        // another process made it between the check and the call; a file of that name still fails.
        if (error != ERROR_ALREADY_EXISTS || !DirectoryExists(dir))
            return "cannot create " + dir + ": " + SystemErrorText(error);
    }
    return {};
}

std::string ExecutableFile() {
    // GetModuleFileNameW returns the full buffer size when it truncates, so a length below the
    // size means the path fit. The buffer doubles from MAX_PATH (260, 520, ...) and gives "" once
    // its size reaches 32768.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    std::string path = NarrowName(buffer.c_str());
    // The result uses '/' separators: C:\Apps\x.exe becomes C:/Apps/x.exe.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace lumora
