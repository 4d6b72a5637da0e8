#include "FileSystem.h"

#include "UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

namespace {

FileBytes FileError(const std::string& path, const std::string& reason) {
    FileBytes result;
    result.error = path + ": " + reason;
    return result;
}

} // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK keeps a named pipe from blocking the open; it is refused just below.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file)
        return FileError(path, std::strerror(errno));
    const int fd = file.get();
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return FileError(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return FileError(path, "not a regular file");
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return FileError(path, "larger than " + std::to_string(maxBytes) + " bytes");

    FileBytes result;
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The file may change while it is read: read until the end, but never past the cap.
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled >= maxBytes) {
                std::uint8_t probe = 0;
                const ssize_t extra = ::read(fd, &probe, 1);
                if (extra > 0)
                    return FileError(path, "larger than " + std::to_string(maxBytes) + " bytes");
                if (extra < 0 && errno == EINTR)
                    continue;
                break;
            }
            result.bytes.resize(std::min(maxBytes, filled + 65536));
        }
        const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileError(path, std::strerror(errno));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    return result;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool EntryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && path.find('\0') == std::string::npos &&
           ::lstat(path.c_str(), &info) == 0;
}

bool MakeDirectory(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos &&
           ::mkdir(path.c_str(), 0777) == 0;
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ExecutableDirectory() {
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    buffer.resize(static_cast<std::size_t>(length));
    const std::size_t slash = buffer.rfind('/');
    if (slash == std::string::npos)
        return {};
    buffer.resize(slash);
    return buffer;
}

std::string MakeDirectories(const std::string& directory, unsigned mode) {
    std::string dir = directory;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (dir.empty())
        return "empty directory name";
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::string() : dir + " is not a directory";
    const std::size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        std::string error = MakeDirectories(dir.substr(0, slash), mode);
        if (!error.empty())
            return error;
    }
    if (mkdir(dir.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return "cannot create " + dir + ": " + std::strerror(errno);
    return {};
}

} // namespace lumora
