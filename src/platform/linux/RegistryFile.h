#pragma once

#include "FileLock.h"
#include "RegistryBackend.h"
#include "RegistryText.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct stat;

namespace lumora {

// The registry store of one root kept in a `.reg` text file (user.reg, machine.reg), shared
// safely by several running copies of the program: every change takes a lock (flock on the
// file's folder, waited for only FileLock::kDefaultWait), applies only itself to the file as
// stored, and replaces the file atomically. Only a regular file is read, and opening never
// blocks (a named pipe is an unreadable file). A line that does not parse is kept in place and
// the rest is read; the user is told once (Notices). A file that is no settings text at all
// (binary, or over the size bound) is moved aside as "<file>.broken-<date>-<time>", the store
// starts empty, and that is said once too. A file that cannot be read at all is left alone,
// reads then give empty data and writes fail. A read-only file is never replaced: writes fail
// and the user is told once. Nothing is printed here: every notice goes to TakeNotices.
class RegistryFile final : public RegistryBackend {
public:
    explicit RegistryFile(std::string path,
                          std::chrono::milliseconds lockWait = FileLock::kDefaultWait);

    // The stored data, read again only when the file changed since the last look.
    std::shared_ptr<const RegistryData> Load() override;
    // Creates the file's directory when missing; fails when it cannot be locked in time, read
    // or written, or when the result would be larger than the reader accepts.
    std::string Update(const std::function<bool(RegistryData&)>& change) override;
    // Holds the lock for the whole of `body` and writes the file once at its end, when its
    // Updates changed anything.
    std::string Batch(const std::function<void()>& body) override;

    const std::string& Path() const { return path_; }
    // Where this object last moved an unreadable file, "" when it never did.
    const std::string& MovedAsidePath() const { return movedAside_; }
    // True once the file could not be read (and was moved aside, or left unreadable): what
    // reads gave since are defaults, not what the user stored.
    bool StoredDataUnread() const override { return unread_; }
    // What the user is to be told about the file since the last call (a line that could not
    // be read, the file moved aside); each is told once.
    std::vector<StoreNotice> TakeNotices() override;

private:
    struct Stamp {
        unsigned long long dev = 0, ino = 0, size = 0;
        long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    enum class Status { Missing, Ok, NotText, Unreadable };
    struct Reading {
        Status status = Status::Missing;
        RegistryData data;
        Stamp stamp;
        std::string error;
        std::vector<RegistryBadLine> badLines;
    };

    // Update's work: lock, read, change, write.
    std::string ChangeLocked(const std::function<bool(RegistryData&)>& change);
    Reading ReadNow() const;
    Stamp CurrentStamp() const;
    static Stamp StampOf(const struct stat& st);
    // Called with the lock held: moves the file that is no settings text aside and tells the
    // user; false when it could not be moved.
    bool MoveAside(const std::string& reason);
    void ReportOnce(StoreNotice notice);
    void NoteBadLines(const Reading& reading);
    void Keep(std::shared_ptr<RegistryData> data, const Stamp& stamp);

    std::string path_;
    std::string directory_;
    std::chrono::milliseconds lockWait_;
    // The file as last read or written, reused while its stamp is unchanged; not shared with
    // readers while an update changes it in place.
    std::shared_ptr<RegistryData> cache_;
    Stamp cacheStamp_;
    bool haveCache_ = false;
    bool reported_ = false;
    bool badLinesNoted_ = false;
    bool tidied_ = false;
    bool lockStuck_ = false; // the last wait for the lock ran out
    bool unread_ = false;
    RegistryData* batch_ = nullptr; // the data a batch gathers its changes in, while it runs
    bool batchChanged_ = false;
    bool readOnlyTold_ = false;
    std::string movedAside_;
    std::vector<StoreNotice> notices_;
};

} // namespace lumora
