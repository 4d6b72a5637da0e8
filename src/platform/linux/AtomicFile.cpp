#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {
namespace {

std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a symbolic link at `path` leads to, so that a link into a dotfiles folder stays a
// link; `path` itself otherwise.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string target(real);
    std::free(real);
    return target;
}

} // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    const std::string temp = directory + "/." + base + ".tmp-" + std::to_string(getpid()) + "-" +
                             std::to_string(counter++);

    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Reason("cannot create " + temp, errno);
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    if (!WriteAll(fd, content) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        return Reason("cannot write " + temp, error);
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Reason("cannot write " + temp, error);
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Reason("cannot replace " + target, error);
    }
    // The rename itself reaches the disk only with the directory.
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + string&& at -O3.
    std::string prefix = ".";
    prefix.append(target, target.rfind('/') + 1).append(".tmp-");
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == nullptr || *end != '-')
            continue;
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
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
        return Reason("cannot create " + dir, errno);
    return {};
}

} // namespace lumora
