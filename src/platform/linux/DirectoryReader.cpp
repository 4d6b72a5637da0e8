/*
 * Lists a directory through a stream held in a heap State, which also keeps the last entry so Next
 * can hand out a pointer to it. A child reader opens a subdirectory relative to its parent's
 * descriptor, and KindOf and IsDirectory stat names relative to the open directory. A reader that
 * failed to open stays usable: Next returns nullptr and KindOf reports kMissing. left_ caps how
 * many readdir calls one reader makes.
 */
#include "DirectoryReader.h"

#include "UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace lumora {

struct DirectoryReader::State {
    UniqueDir dir;
    DirectoryEntry entry;
    int Fd() const { return ::dirfd(dir.get()); }
};

namespace {

ListedType TypeOf(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return ListedType::kDirectory;
    case DT_LNK:
        return ListedType::kLink;
    case DT_UNKNOWN:
        return ListedType::kUnknown;
    default:
        // Any other reported type, such as sockets or devices, counts as a file here.
        return ListedType::kFile;
    }
}

bool HasNul(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

} // namespace

DirectoryReader::DirectoryReader(const std::string& path, std::size_t maxEntries)
    : left_(maxEntries) {
    if (path.empty() || HasNul(path))
        return;
    if (DIR* dir = ::opendir(path.c_str()); dir != nullptr) {
        state_ = std::make_unique<State>();
        state_->dir.reset(dir);
    }
}

DirectoryReader::DirectoryReader(const DirectoryReader& parent, std::string_view name,
                                 std::size_t maxEntries)
    : left_(maxEntries) {
    if (!parent.IsOpen() || name.empty() || HasNul(name))
        return;
    const std::string relative(name);
    UniqueFd fd(
        ::openat(parent.state_->Fd(), relative.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return;
    // On success the stream owns the descriptor.
    if (DIR* dir = ::fdopendir(fd.get()); dir != nullptr) {
        // Released only after fdopendir succeeds; on failure the UniqueFd still closes it.
        fd.release();
        state_ = std::make_unique<State>();
        state_->dir.reset(dir);
    }
}

DirectoryReader::~DirectoryReader() = default;

bool DirectoryReader::IsOpen() const {
    return state_ != nullptr;
}

const DirectoryEntry* DirectoryReader::Next() {
    // Every readdir call counts toward the cap, including the "." and ".." entries it returns.
    if (!state_ || left_ == 0)
        return nullptr;
    --left_;
    const dirent* found = ::readdir(state_->dir.get());
    if (found == nullptr)
        return nullptr;
    state_->entry = {std::string_view(found->d_name), TypeOf(found->d_type)};
    // The pointer stays valid only until the next call overwrites the entry or the reader is
    // destroyed.
    return &state_->entry;
}

bool DirectoryReader::IsDirectory(const DirectoryEntry& entry) const {
    // Only kUnknown and kLink entries fall through to a stat, which follows a link to its target.
    if (entry.type == ListedType::kDirectory || entry.type == ListedType::kFile)
        return entry.type == ListedType::kDirectory;
    return KindOf(entry.name) == RelativeKind::kDirectory;
}

RelativeKind DirectoryReader::KindOf(std::string_view relative) const {
    if (!state_ || relative.empty() || HasNul(relative))
        return RelativeKind::kMissing;
    // Looked up relative to the open directory, so an odd name is never re-parsed as a path.
    const std::string path(relative);
    struct stat info {};
    if (::fstatat(state_->Fd(), path.c_str(), &info, 0) == 0)
        return S_ISDIR(info.st_mode) ? RelativeKind::kDirectory : RelativeKind::kOther;
    // ENOTDIR means a component of the relative name is not a directory; every other failure
    // counts as missing.
    return errno == ENOTDIR ? RelativeKind::kParentNotDirectory : RelativeKind::kMissing;
}

} // namespace lumora
