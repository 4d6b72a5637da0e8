/*
 * Lists a directory opened by path, or relative to an open parent's descriptor, capping the number
 * of readdir calls, and tells directories apart, calling stat only for unknown types or links.
 */
#include "DirectoryReader.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace lumora {

DirectoryReader::DirectoryReader(const std::string& path, std::size_t maxEntries)
    : left_(maxEntries) {
    if (!path.empty() && path.find('\0') == std::string::npos)
        dir_.reset(::opendir(path.c_str()));
}

DirectoryReader::DirectoryReader(const DirectoryReader& parent, const char* name,
                                 std::size_t maxEntries)
    : left_(maxEntries) {
    if (!parent.IsOpen())
        return;
    UniqueFd fd(::openat(parent.Fd(), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return;
    // On success the stream owns the descriptor.
    if (DIR* dir = ::fdopendir(fd.get()); dir != nullptr) {
        fd.release();
        dir_.reset(dir);
    }
}

int DirectoryReader::Fd() const {
    return dir_ ? ::dirfd(dir_.get()) : -1;
}

const dirent* DirectoryReader::Next() {
    if (!dir_ || left_ == 0)
        return nullptr;
    // Counted before reading, so the call that reaches the end also uses up budget.
    --left_;
    return ::readdir(dir_.get());
}

bool DirectoryReader::IsDirectory(const dirent& entry) const {
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return entry.d_type == DT_DIR;
    // Flags 0 follows links, so a link to a directory counts; a failed stat gives false.
    struct stat info {};
    return ::fstatat(Fd(), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

} // namespace lumora
