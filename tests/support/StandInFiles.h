#pragma once

#include "ScratchDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace lumora::test {

// Files that are not regular files, made inside a scratch directory so that no test ever
// writes near the system's own devices.

// A device that fails every write with "No space left on device": a private copy of /dev/full
// in `dir` when the test may make device nodes (as the superuser), else the system's /dev/full
// itself, which a user without rights on /dev cannot replace even by mistake. Nothing when
// neither is there.
inline std::optional<std::string> FullDevice(const ScratchDirectory& dir) {
    if (geteuid() == 0) {
        const std::string path = dir / "full";
        if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            return std::nullopt;
        const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt; // device nodes made here cannot be opened (a container's rule)
        close(fd);
        return path;
    }
    struct stat st {};
    if (stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode) && access("/dev/full", W_OK) == 0)
        return std::string("/dev/full");
    return std::nullopt;
}

// Something in the place of a file that swallows what is written to it: a private copy of
// /dev/null in `dir` as the superuser, else a named pipe (as much not a regular file). Made
// as `name` in `dir`.
inline std::string NullStandIn(const ScratchDirectory& dir, const std::string& name) {
    const std::string path = dir / name;
    if (geteuid() != 0 || mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        mkfifo(path.c_str(), 0666);
    return path;
}

// True when `path` (links followed) is still what `mode` says (S_IFCHR, S_IFIFO, ...).
inline bool IsOfType(const std::string& path, mode_t type) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

} // namespace lumora::test
