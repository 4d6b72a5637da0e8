#include "AtomicFile.h"

#include "UniqueFd.h"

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
// link; `path` itself otherwise. A link whose target does not exist yet leads to where the
// target is to be created.
std::string ResolveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            return path;
        link.resize(static_cast<std::size_t>(n));
        current = link.front() == '/' ? link : DirectoryOf(current) + "/" + link;
    }
    return path; // a loop of links: the write then fails on the link itself
}

} // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    const std::string temp = directory + "/." + base + ".tmp-" + std::to_string(getpid()) + "-" +
                             std::to_string(counter++);

    UniqueFd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd)
        return Reason("cannot create " + temp, errno);
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        fchmod(fd.get(), old.st_mode & 07777);
    if (!WriteAll(fd.get(), content) || fsync(fd.get()) != 0) {
        const int error = errno;
        fd.reset();
        unlink(temp.c_str());
        return Reason("cannot write " + temp, error);
    }
    if (fd.close() != 0) {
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
    const UniqueFd dirFd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd)
        fsync(dirFd.get());
    return {};
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + string&& at -O3.
    std::string prefix = ".";
    prefix.append(target, target.rfind('/') + 1).append(".tmp-");
    const UniqueDir dir(opendir(directory.c_str()));
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == nullptr || *end != '-')
            continue;
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(dir.get()), name.c_str(), 0);
    }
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
