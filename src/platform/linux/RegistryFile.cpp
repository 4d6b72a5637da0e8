#include "RegistryFile.h"

#include "AtomicFile.h"
#include "UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {
namespace {

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::chrono::milliseconds kStuckLockWait{100};

} // namespace

RegistryFile::RegistryFile(std::string path, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), directory_(DirectoryOf(path_)), lockWait_(lockWait) {}

RegistryFile::Stamp RegistryFile::CurrentStamp() const {
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0)
        return {};
    return StampOf(st);
}

RegistryFile::Stamp RegistryFile::StampOf(const struct stat& st) {
    Stamp s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = static_cast<unsigned long long>(st.st_size);
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    s.ctimeSec = st.st_ctim.tv_sec;
    s.ctimeNsec = st.st_ctim.tv_nsec;
    return s;
}

RegistryFile::Reading RegistryFile::ReadNow() const {
    Reading r;
    // Without O_NONBLOCK a named pipe in the file's place would block the open until a writer
    // came; what is not a regular file is turned away after the open.
    const UniqueFd fd(open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        if (errno != ENOENT && errno != ENOTDIR) {
            r.status = Status::Unreadable;
            r.error = std::strerror(errno);
        }
        return r;
    }
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = Status::Unreadable;
        r.error = "not a regular file";
        return r;
    }
    // The stamp of the file actually read: if it is replaced meanwhile, the next Load sees it.
    r.stamp = StampOf(st);
    // Read one byte more than allowed, so that a file that grew since fstat is still caught.
    std::string text;
    text.resize(kMaxRegistryTextBytes + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0) {
            r.status = Status::Unreadable;
            r.error = std::strerror(errno);
            return r;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    RegistryParseResult parsed = ParseRegistryText(text);
    if (!parsed.Ok()) {
        r.status = Status::NotText;
        r.error = parsed.error;
        return r;
    }
    r.status = Status::Ok;
    r.data = std::move(parsed.data);
    r.badLines = std::move(parsed.badLines);
    return r;
}

void RegistryFile::ReportOnce(StoreNotice notice) {
    if (reported_)
        return;
    reported_ = true;
    notices_.push_back(std::move(notice));
}

std::vector<StoreNotice> RegistryFile::TakeNotices() {
    return std::exchange(notices_, {});
}

void RegistryFile::NoteBadLines(const Reading& reading) {
    if (reading.badLines.empty() || badLinesNoted_)
        return;
    badLinesNoted_ = true;
    StoreNotice notice{.kind = StoreNotice::Kind::LinesUnread, .path = path_};
    for (const RegistryBadLine& bad : reading.badLines) {
        if (notice.lines.size() == StoreNotice::kMaxLines)
            break;
        notice.lines.push_back(bad.line);
    }
    notice.lineCount = reading.badLines.size();
    notice.reason = reading.badLines.front().reason;
    notices_.push_back(std::move(notice));
}

bool RegistryFile::MoveAside(const std::string& reason) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target = path_ + ".broken-" + stamp;
    struct stat st {};
    for (int n = 2; lstat(target.c_str(), &st) == 0 && n < 1000; ++n)
        target = path_ + ".broken-" + stamp + "-" + std::to_string(n);
    if (rename(path_.c_str(), target.c_str()) != 0) {
        ReportOnce({.kind = StoreNotice::Kind::CannotMoveAside,
                    .path = path_,
                    .reason = reason + "; " + std::strerror(errno)});
        return false;
    }
    movedAside_ = target;
    unread_ = true;
    notices_.push_back({.kind = StoreNotice::Kind::MovedAside,
                        .path = path_,
                        .movedTo = target,
                        .reason = reason});
    return true;
}

void RegistryFile::Keep(std::shared_ptr<RegistryData> data, const Stamp& stamp) {
    cache_ = std::move(data);
    cacheStamp_ = stamp;
    haveCache_ = true;
}

std::shared_ptr<const RegistryData> RegistryFile::Load() {
    // Within a batch, reads see what the batch changed so far; the data lives until it ends.
    if (batch_ != nullptr)
        return std::shared_ptr<const RegistryData>(std::shared_ptr<RegistryData>(), batch_);
    const Stamp now = CurrentStamp();
    if (haveCache_ && now == cacheStamp_)
        return cache_;
    Reading r = ReadNow();
    if (r.status == Status::NotText) {
        // Look again under the lock: another copy may have just replaced the file.
        FileLock lock(directory_, lockWait_);
        r = ReadNow();
        if (r.status == Status::NotText && lock.Locked())
            MoveAside(r.error);
        if (r.status == Status::NotText) {
            r.data = {};
            r.stamp = CurrentStamp();
        }
    }
    NoteBadLines(r);
    if (r.status == Status::Unreadable) {
        ReportOnce({.kind = StoreNotice::Kind::Unreadable, .path = path_, .reason = r.error});
        unread_ = true;
        cache_ = std::make_shared<RegistryData>();
        haveCache_ = false;
        return cache_;
    }
    Keep(std::make_shared<RegistryData>(std::move(r.data)), r.stamp);
    return cache_;
}

std::string RegistryFile::Update(const std::function<bool(RegistryData&)>& change) {
    if (batch_ != nullptr) {
        // Part of a batch: gathered in the data read under the batch's lock.
        if (change(*batch_))
            batchChanged_ = true;
        return {};
    }
    return ChangeLocked(change);
}

std::string RegistryFile::Batch(const std::function<void()>& body) {
    if (batch_ != nullptr) {
        body(); // a batch within a batch belongs to the outer one
        return {};
    }
    std::exception_ptr thrown;
    bool ran = false;
    const auto run = [&](RegistryData& data) {
        ran = true;
        batch_ = &data;
        batchChanged_ = false;
        try {
            body();
        } catch (...) {
            thrown = std::current_exception();
        }
        batch_ = nullptr;
        return !thrown && batchChanged_;
    };
    const std::string error = ChangeLocked(run);
    if (!ran) {
        // The file could not be locked or read: the body still runs once, on a copy that is
        // never stored, so that its writes fail as one.
        RegistryData copy = *Load();
        run(copy);
    }
    if (thrown) {
        // The data may hold part of the batch: read the file again next time.
        cache_.reset();
        haveCache_ = false;
        std::rethrow_exception(thrown);
    }
    return error;
}

std::string RegistryFile::ChangeLocked(const std::function<bool(RegistryData&)>& change) {
    std::string error = MakeDirectories(directory_);
    if (!error.empty())
        return error;
    // Once a holder kept the lock past the deadline, the writes that follow (the several values
    // stored at exit) wait only briefly, so that together they cannot take long either.
    FileLock lock(directory_, lockStuck_ ? std::min(lockWait_, kStuckLockWait) : lockWait_);
    lockStuck_ = lock.TimedOut();
    if (!lock.Locked())
        return lock.Error();
    if (!tidied_) {
        // Leftovers of copies killed while writing; once per run is enough.
        RemoveStaleTemporaries(path_);
        tidied_ = true;
    }
    // The file parsed last time is used again while nobody replaced or touched it: parsing a
    // large file costs more than the rest of a write.
    std::shared_ptr<RegistryData> data;
    Stamp stamp = CurrentStamp();
    if (haveCache_ && stamp == cacheStamp_) {
        data =
            cache_.use_count() == 1 ? std::move(cache_) : std::make_shared<RegistryData>(*cache_);
        haveCache_ = false; // until it is known to match the file again
    } else {
        Reading r = ReadNow();
        if (r.status == Status::Unreadable)
            return "cannot read " + path_ + ": " + r.error;
        if (r.status == Status::NotText) {
            if (!MoveAside(r.error))
                return "cannot move the unreadable " + path_ + " aside";
            r.data = {};
        }
        NoteBadLines(r);
        stamp = r.stamp;
        data = std::make_shared<RegistryData>(std::move(r.data));
    }
    if (!change(*data)) {
        Keep(std::move(data), stamp);
        return {};
    }
    const std::string text = FormatRegistryText(*data);
    if (text.size() > kMaxRegistryTextBytes)
        return "the settings file would grow beyond " + std::to_string(kMaxRegistryTextBytes) +
               " bytes";
    const FileWriteResult written = WriteFileSafely(path_, text, OtherFileWrite::kLeaveAlone);
    if (written.status == FileWriteResult::Status::kReadOnly && !readOnlyTold_) {
        // The user took the write permission away: the file stays as it is, and that is said
        // once besides the failed write itself.
        readOnlyTold_ = true;
        notices_.push_back({.kind = StoreNotice::Kind::ReadOnly, .path = path_});
    }
    if (!written.Ok())
        return written.error;
    Keep(std::move(data), CurrentStamp());
    return {};
}

} // namespace lumora
