#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

// The file services behind skin loading. Paths are UTF-8 with "/" separators on both
// platforms; each platform's backend (platform/linux, platform/windows) provides them.

// The whole content of a file, or on failure an empty `bytes` and a reason in `error`.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads the regular file at `path` whole. Fails (without reading further) when the file cannot
// be opened, is not a regular file (directory, pipe, device), or holds more than `maxBytes`
// bytes.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

// True when `path` names something that exists and is not a directory (symbolic links are
// followed). An empty path gives false.
bool FileExists(const std::string& path);

// True when an entry of that name exists, of whatever type; a symbolic link counts even when
// what it points to is gone. An empty path gives false.
bool EntryExists(const std::string& path);

// Creates the directory `path` (its parent must exist). True when it was created; false when
// it exists already or cannot be made.
bool MakeDirectory(const std::string& path);

// True when `path` names an existing directory (symbolic links are followed). An empty path
// gives false.
bool DirectoryExists(const std::string& path);

// The full path of the running program file, "/" separating its parts on both platforms; ""
// when it cannot be read.
std::string ExecutableFile();

// The directory that holds the running program file, without a trailing "/": "/opt/app" for
// "/opt/app/lumora-clock" ("C:/Program Files/Lumora" on Windows, where "/" separates too).
// Gives "" when the program lives in "/" or its path cannot be read.
inline std::string ExecutableDirectory() {
    const std::string file = ExecutableFile();
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// Creates `directory` and its missing parents with `mode` (before the umask). Returns "" when
// it exists afterwards, else the reason.
std::string MakeDirectories(const std::string& directory, unsigned mode = 0700);

} // namespace lumora
