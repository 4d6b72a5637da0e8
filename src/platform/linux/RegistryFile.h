#pragma once

#include "RegistryBackend.h"

#include <memory>
#include <string>

struct stat;

namespace lumora {

// The registry store of one root kept in a `.reg` text file (user.reg, machine.reg), shared
// safely by several running copies of the program: every change re-reads the file under a
// lock (flock on "<file>.lock"), applies only itself, and replaces the file atomically.
// A file that does not parse is moved aside as "<file>.broken-<date>-<time>" and the store
// starts empty; that is said once on stderr. A file that cannot be read at all is left alone,
// reads then give empty data and writes fail.
class RegistryFile final : public RegistryBackend {
public:
    explicit RegistryFile(std::string path);

    // The stored data, read again only when the file changed since the last look.
    std::shared_ptr<const RegistryData> Load() override;
    // Creates the file's directory when missing; fails when it cannot be locked, read or
    // written, or when the result would be larger than the reader accepts.
    std::string Update(const std::function<bool(RegistryData&)>& change) override;

    const std::string& Path() const { return path_; }
    // Where this object last moved an unreadable file, "" when it never did.
    const std::string& MovedAsidePath() const { return movedAside_; }

private:
    struct Stamp {
        unsigned long long dev = 0, ino = 0, size = 0;
        long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    enum class Status { Missing, Ok, Broken, Unreadable };
    struct Reading {
        Status status = Status::Missing;
        RegistryData data;
        Stamp stamp;
        std::string error;
    };

    Reading ReadNow() const;
    Stamp CurrentStamp() const;
    static Stamp StampOf(const struct stat& st);
    // Called with the lock held: moves the unreadable file aside and tells the user; false
    // when it could not be moved.
    bool MoveAside(const std::string& reason);
    void ReportOnce(const std::string& message);

    std::string path_;
    std::shared_ptr<const RegistryData> cache_;
    Stamp cacheStamp_;
    bool haveCache_ = false;
    bool reported_ = false;
    bool tidied_ = false;
    std::string movedAside_;
};

} // namespace lumora
