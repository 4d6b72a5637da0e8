#include "RegistryFile.h"

#include "AtomicFile.h"
#include "FileLock.h"
#include "RegistryText.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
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

} // namespace

RegistryFile::RegistryFile(std::string path) : path_(std::move(path)) {}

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
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            r.status = Status::Unreadable;
            r.error = std::strerror(errno);
        }
        return r;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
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
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.status = Status::Unreadable;
            r.error = std::strerror(errno);
            close(fd);
            return r;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    text.resize(got);
    RegistryParseResult parsed = ParseRegistryText(text);
    if (!parsed.Ok()) {
        r.status = Status::Broken;
        r.error = parsed.error;
        return r;
    }
    r.status = Status::Ok;
    r.data = std::move(parsed.data);
    return r;
}

void RegistryFile::ReportOnce(const std::string& message) {
    if (reported_)
        return;
    reported_ = true;
    std::cerr << "lumora-clock: " << message << std::endl;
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
        ReportOnce("the settings file " + path_ + " cannot be read (" + reason +
                   ") and could not be moved aside (" + std::strerror(errno) +
                   "); the defaults are used");
        return false;
    }
    movedAside_ = target;
    reported_ = false; // each file moved aside is worth its own message
    ReportOnce("the settings file " + path_ + " cannot be read (" + reason + "); it was moved to " +
               target + " and the defaults are used");
    return true;
}

std::shared_ptr<const RegistryData> RegistryFile::Load() {
    const Stamp now = CurrentStamp();
    if (haveCache_ && now == cacheStamp_)
        return cache_;
    Reading r = ReadNow();
    if (r.status == Status::Broken) {
        // Look again under the lock: another copy may have just replaced the file.
        FileLock lock(path_ + ".lock");
        r = ReadNow();
        if (r.status == Status::Broken && lock.Locked())
            MoveAside(r.error);
        if (r.status == Status::Broken) {
            r.data = {};
            r.stamp = CurrentStamp();
        }
    }
    if (r.status == Status::Unreadable)
        ReportOnce("cannot read the settings file " + path_ + " (" + r.error +
                   "); the defaults are used");
    cache_ = std::make_shared<const RegistryData>(std::move(r.data));
    cacheStamp_ = r.status == Status::Unreadable ? Stamp{} : r.stamp;
    haveCache_ = r.status != Status::Unreadable;
    return cache_;
}

std::string RegistryFile::Update(const std::function<bool(RegistryData&)>& change) {
    std::string error = MakeDirectories(DirectoryOf(path_));
    if (!error.empty())
        return error;
    FileLock lock(path_ + ".lock");
    if (!lock.Locked())
        return lock.Error();
    if (!tidied_) {
        // Leftovers of copies killed while writing; once per run is enough.
        RemoveStaleTemporaries(path_);
        tidied_ = true;
    }
    Reading r = ReadNow();
    if (r.status == Status::Unreadable)
        return "cannot read " + path_ + ": " + r.error;
    if (r.status == Status::Broken) {
        if (!MoveAside(r.error))
            return "cannot move the unreadable " + path_ + " aside";
        r.data = {};
    }
    if (!change(r.data)) {
        cache_ = std::make_shared<const RegistryData>(std::move(r.data));
        cacheStamp_ = r.stamp;
        haveCache_ = true;
        return {};
    }
    const std::string text = FormatRegistryText(r.data);
    if (text.size() > kMaxRegistryTextBytes)
        return "the settings file would grow beyond " + std::to_string(kMaxRegistryTextBytes) +
               " bytes";
    error = WriteFileAtomically(path_, text);
    if (!error.empty())
        return error;
    cache_ = std::make_shared<const RegistryData>(std::move(r.data));
    cacheStamp_ = CurrentStamp();
    haveCache_ = true;
    return {};
}

} // namespace lumora
