#include "AtomicFile.h"

#include "UniqueFd.h"

#include <algorithm>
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

std::string TemporaryNamePrefix(std::string_view base, long nameMax) {
    // "." before, ".tmp-" after, then the process id and a counter of up to ten digits each
    // with a "-" between them.
    constexpr long kAround = 1 + 5 + 10 + 1 + 10;
    const auto room = static_cast<std::size_t>(std::max(0L, nameMax - kAround));
    std::string prefix = ".";
    prefix.append(base.substr(0, room)).append(".tmp-");
    return prefix;
}

namespace {

long NameMaxOf(const std::string& directory) {
    const long limit = pathconf(directory.c_str(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

FileWriteResult Failed(std::string reason) {
    return {FileWriteResult::Status::kFailed, std::move(reason)};
}

FileWriteResult WriteThroughTemporary(const std::string& path, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    const std::string temp = directory + "/" + TemporaryNamePrefix(base, NameMaxOf(directory)) +
                             std::to_string(getpid()) + "-" + std::to_string(counter++);

    UniqueFd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd)
        return Failed(Reason("cannot create " + temp, errno));
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        fchmod(fd.get(), old.st_mode & 07777);
    if (!WriteAll(fd.get(), content) || fsync(fd.get()) != 0) {
        const int error = errno;
        fd.reset();
        unlink(temp.c_str());
        return Failed(Reason("cannot write " + temp, error));
    }
    if (fd.close() != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed(Reason("cannot write " + temp, error));
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed(Reason("cannot replace " + target, error));
    }
    // The rename itself reaches the disk only with the directory.
    const UniqueFd dirFd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd)
        fsync(dirFd.get());
    return {};
}

// Writes into what `path` names as it is, never creating or replacing anything. A named pipe
// waits here for its reader, as any program's output does.
FileWriteResult WriteInPlace(const std::string& path, std::string_view content) {
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return Failed(Reason("cannot open " + path, errno));
    struct stat st {};
    if (fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Replaced by a regular file since it was looked at: that one is written whole.
        fd.reset();
        return WriteThroughTemporary(path, content);
    }
    if (!WriteAll(fd.get(), content))
        return Failed(Reason("cannot write " + path, errno));
    if (fd.close() != 0)
        return Failed(Reason("cannot write " + path, errno));
    return {};
}

} // namespace

FileWriteResult WriteFileSafely(const std::string& path, std::string_view content,
                                OtherFileWrite other) {
    using Status = FileWriteResult::Status;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // Missing (or a link to a missing file): created through the temporary file. Any other
        // reason to fail shows there.
        return WriteThroughTemporary(path, content);
    }
    if (S_ISDIR(st.st_mode))
        return Failed(Reason("cannot write " + path, EISDIR));
    if (!S_ISREG(st.st_mode)) {
        if (other == OtherFileWrite::kLeaveAlone)
            return {Status::kNotRegular, path + " is not a regular file; it is left as it is"};
        return WriteInPlace(path, content);
    }
    // Nobody may write it, not even the superuser whom access() lets through: the user locked
    // it on purpose.
    if ((st.st_mode & 0222) == 0)
        return {Status::kReadOnly, path + " is read-only"};
    if (access(path.c_str(), W_OK) != 0)
        return {Status::kReadOnly, Reason(path + " cannot be written", errno)};
    return WriteThroughTemporary(path, content);
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::string target = ResolveTarget(path);
    const std::string directory = DirectoryOf(target);
    const std::string prefix = TemporaryNamePrefix(
        std::string_view(target).substr(target.rfind('/') + 1), NameMaxOf(directory));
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

} // namespace lumora
