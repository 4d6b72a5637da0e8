/*
 * Thin POSIX file helpers. ReadFileBytes opens and checks a regular file, then hands the reading
 * to ReadOpenFile with a read callback. The existence checks and MakeDirectory report any failure
 * as false. ExecutableFile reads the process's /proc link, and MakeDirectories creates a path's
 * missing ancestors recursively, returning an error text.
 */
#include "FileSystem.h"

#include "ReadOpenFile.h"
#include "UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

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
    return ReadOpenFile(path, static_cast<long long>(info.st_size), maxBytes,
                        [fd](std::uint8_t* p, std::size_t n) {
                            // Reads interrupted by a signal are repeated; a result of 0 is passed
                            // on as a zero-length chunk.
                            for (;;) {
                                const ssize_t got = ::read(fd, p, n);
                                if (got >= 0)
                                    return ReadChunk{static_cast<std::size_t>(got), {}};
                                if (errno != EINTR)
                                    return ReadChunk{0, std::strerror(errno)};
                            }
                        });
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // Follows links, so a link to a file counts and a link to a directory does not.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool EntryExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow the last link, so a dangling link still counts; a path with an
    // embedded NUL is rejected because the C string would end early.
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

std::string ExecutableFile() {
    std::string buffer(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // A length equal to the buffer size may be cut short, so the buffer doubles, up to 1 MiB,
        // before giving up.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        if (buffer.size() >= (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string MakeDirectories(const std::string& directory, unsigned mode) {
    std::string dir = directory;
    // Trailing slashes are dropped but a lone "/" is kept: "a/b//" becomes "a/b".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (dir.empty())
        return "empty directory name";
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::string() : dir + " is not a directory";
    const std::size_t slash = dir.rfind('/');
    // The parent is made first; a slash at position 0 means the root, which is never created.
    if (slash != std::string::npos && slash > 0) {
        std::string error = MakeDirectories(dir.substr(0, slash), mode);
        if (!error.empty())
            return error;
    }
    // EEXIST is accepted because another process may create the directory between the stat and the
    // mkdir.
    if (mkdir(dir.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return "cannot create " + dir + ": " + std::strerror(errno);
    return {};
}

} // namespace lumora
