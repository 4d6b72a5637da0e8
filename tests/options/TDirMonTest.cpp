/*
 * Tests TDirMon, a directory monitor whose worker thread posts change notices through an
 * owner-thread queue. The tests hold that queue's ManualInbox and deliver the notices themselves
 * with WaitForWork and Pump. The fixture makes a fresh temporary directory and a stopped monitor
 * pointed at it, and it counts handler calls in notices_. ActionNotifies waits up to
 * kNoticeDeadline for a notice. ActionQuiet waits kQuietPeriod for none. So every "no notice"
 * result only covers that window.
 */
#include "TDirMon.h"

#include "DirectoryWatcher.h"
#include "ManualOwnerThreadQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ManualInbox;
using test::ManualOwnerThreadQueue;

// How long a test waits for a notice that must come, and for one that must not.
constexpr auto kNoticeDeadline = 5s;
// A quiet check passes if nothing arrives within this window, so a shorter value makes every
// ActionQuiet check weaker.
constexpr auto kQuietPeriod = 300ms;

// Appending never truncates, and opening creates a missing file, so an empty text creates a new
// file and leaves an existing one's contents as they were.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::app) << text;
}

// Used with /proc/self/task, where each entry is one thread of this process.
int CountEntries(const char* dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

class DirMonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the Xs inside the string's own buffer, so afterwards pattern holds the
        // path it created; a failed ASSERT here ends the test before the body runs.
        std::string pattern = (fs::temp_directory_path() / "dirmon-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        monitor_ = MakeMonitor();
        monitor_->SetDirectory(dir_.string());
    }
    void TearDown() override {
        // The monitor goes first, so its worker has ended before its directory is removed.
        monitor_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<TDirMon> MakeMonitor() {
        // The queue shares inbox_ with the fixture, so the worker's notices wait there until a
        // test pumps them on its own thread.
        auto m = std::make_unique<TDirMon>(std::make_unique<ManualOwnerThreadQueue>(inbox_));
        m->SetOnDirChange([this](TDirMon&) { ++notices_; });
        return m;
    }

    // Waits for the worker's notices and delivers them; returns how many handlers ran.
    int DeliverNotices(std::chrono::milliseconds wait) {
        const int before = notices_;
        // On a timeout nothing is pumped and the result is 0; otherwise one Pump delivers
        // everything queued so far, which can be more than one notice.
        if (inbox_->WaitForWork(wait))
            inbox_->Pump();
        return notices_ - before;
    }

    // Whether `action` gives at least one notice.
    bool ActionNotifies(const std::function<void()>& action) {
        // Returns as soon as the first notice is queued, so later notices from the same action may
        // stay in the inbox for the next check.
        action();
        return DeliverNotices(kNoticeDeadline) > 0;
    }
    // Whether `action` stays without notice for the quiet period.
    bool ActionQuiet(const std::function<void()>& action) {
        action();
        return DeliverNotices(kQuietPeriod) == 0;
    }

    fs::path dir_;
    std::shared_ptr<ManualInbox> inbox_ = std::make_shared<ManualInbox>();
    std::unique_ptr<TDirMon> monitor_;
    int notices_ = 0;
};

// Each item has its own bit, and dmcSecurity sits at 0x100 rather than next to the others:
// 0x1+0x2+0x4+0x8+0x10+0x100 gives the 0x11F checked below.
TEST(DirMonType, MapsItemsToNotificationBitsAndBack) {
    struct Case {
        TDirMonValue item;
        std::uint32_t bit;
    } cases[] = {{dmcFileName, 0x1}, {dmcDirName, 0x2},    {dmcAttributes, 0x4},
                 {dmcSize, 0x8},     {dmcLastWrite, 0x10}, {dmcSecurity, 0x100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(DirMonMask({c.item}), c.bit);
        EXPECT_EQ(DirMonTypeFromMask(c.bit), TDirMonType({c.item}));
    }
    EXPECT_EQ(DirMonMask({}), 0u);
    EXPECT_EQ(
        DirMonMask({dmcFileName, dmcDirName, dmcAttributes, dmcSize, dmcLastWrite, dmcSecurity}),
        0x11Fu);
    // Bit 5 (where the sixth item would sit by position) and the other bits are ignored.
    EXPECT_TRUE(DirMonTypeFromMask(0x20 | 0x40 | 0x80 | 0x200 | 0x80000000u).Empty());
    // With every bit set, only the six known bits count, and all six items come back.
    EXPECT_EQ(DirMonTypeFromMask(0xFFFFFFFFu), TDirMonType({dmcFileName, dmcDirName, dmcAttributes,
                                                            dmcSize, dmcLastWrite, dmcSecurity}));
}

TEST_F(DirMonTest, NewMonitorWatchesFileNamesAndIsStopped) {
    // A new monitor watches file names only, so its mask is 0x1; it has an empty directory and is
    // not running, and a null queue throws invalid_argument.
    TDirMon m(std::make_unique<ManualOwnerThreadQueue>(inbox_));
    EXPECT_EQ(m.NotifyFilter(), TDirMonType({dmcFileName}));
    EXPECT_EQ(m.NotifyMask(), 0x1u);
    EXPECT_EQ(m.Directory(), "");
    EXPECT_FALSE(m.Running());
    EXPECT_THROW(TDirMon(nullptr), std::invalid_argument);
}

// Expects `f` to throw std::runtime_error with exactly `text`.
void ExpectError(const std::function<void()>& f, const std::string& text) {
    // If f throws nothing, ADD_FAILURE fails the test; an exception of another type escapes and
    // fails it too.
    try {
        f();
        ADD_FAILURE() << "no error, expected \"" << text << "\"";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

TEST_F(DirMonTest, MisuseRaisesTheFixedTexts) {
    ExpectError([&] { monitor_->Stop(); }, "DirMon not started");
    monitor_->Start();
    ExpectError([&] { monitor_->Start(); }, "DirMon already started");

    // While running, setting the directory to the identical text is allowed, but a trailing slash
    // makes the text differ, so it throws even though it names the same directory.
    monitor_->SetDirectory(dir_.string()); // the same text: nothing happens
    ExpectError([&] { monitor_->SetDirectory(dir_.string() + "/"); },
                "Unable to change Directory when DirMon is running");
    EXPECT_EQ(monitor_->Directory(), dir_.string());

    // Unlike SetDirectory, the filter cannot be set while running even to its current value.
    ExpectError([&] { monitor_->SetNotifyFilter(monitor_->NotifyFilter()); },
                "Unable to change NotifyFilter when DirMon is running");
    EXPECT_EQ(monitor_->NotifyFilter(), TDirMonType({dmcFileName}));

    monitor_->Stop();
    ExpectError([&] { monitor_->Stop(); }, "DirMon not started");

    // Stopped, both can change again, and the monitor starts again with them.
    fs::create_directory(dir_ / "other");
    // Both setters work again once the monitor is stopped, and the next Start watches the new
    // directory with the new filter.
    monitor_->SetDirectory((dir_ / "other").string());
    monitor_->SetNotifyFilter({dmcDirName});
    monitor_->Start();
    EXPECT_TRUE(ActionNotifies([&] { fs::create_directory(dir_ / "other" / "sub"); }));
    monitor_->Stop();
}

TEST_F(DirMonTest, StartAndStopFireTheirEventsDestructionDoesNot) {
    std::vector<std::string> log;
    // Each handler records whether Running already shows the new state when it fires: true in
    // OnStart, false in OnStop.
    monitor_->SetOnStart([&](TDirMon& m) { log.push_back(m.Running() ? "start" : "start?"); });
    monitor_->SetOnStop([&](TDirMon& m) { log.push_back(m.Running() ? "stop?" : "stop"); });
    monitor_->Start();
    monitor_->Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "stop"}));

    monitor_->Start();
    // The count is taken while the worker runs, so after destruction the process must have exactly
    // one thread fewer.
    const int threads = CountEntries("/proc/self/task");
    monitor_.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "stop", "start"}))
        << "destroying a running monitor fired OnStop";
    EXPECT_EQ(CountEntries("/proc/self/task"), threads - 1);
}

// The names filter sees creations, renames, deletions and moves directly in the watched directory,
// but not content writes, mode changes or anything inside a subdirectory.
TEST_F(DirMonTest, NamesFilterSeesNameChangesDirectlyInsideOnly) {
    fs::create_directory(dir_ / "sub");
    WriteFile(dir_ / "existing.bmp", "x");
    WriteFile(dir_ / "sub" / "inner.bmp", "x");
    monitor_->SetNotifyFilter({dmcFileName, dmcDirName});
    monitor_->Start();

    const std::pair<const char*, std::function<void()>> noticed[] = {
        {"create file", [&] { WriteFile(dir_ / "new.gif", ""); }},
        {"rename file", [&] { fs::rename(dir_ / "new.gif", dir_ / "renamed.gif"); }},
        {"delete file", [&] { fs::remove(dir_ / "renamed.gif"); }},
        {"create subdir", [&] { fs::create_directory(dir_ / "skin"); }},
        {"rename subdir", [&] { fs::rename(dir_ / "skin", dir_ / "Skin2"); }},
        {"move subdir out", [&] { fs::rename(dir_ / "Skin2", dir_ / "sub" / "Skin2"); }},
        {"move file in", [&] { fs::rename(dir_ / "sub" / "inner.bmp", dir_ / "inner.bmp"); }},
        {"delete subdir", [&] { fs::remove(dir_ / "sub" / "Skin2"), fs::remove(dir_ / "sub"); }},
    };
    // The actions run in this order and build on each other: new.gif is renamed and then deleted,
    // and Skin2 is moved into sub before sub is emptied and removed.
    for (const auto& [what, action] : noticed) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(ActionNotifies(action));
    }

    // The last noticed action removed sub, so it is made again here; its own notice is drained so
    // that it does not count against the first quiet case.
    fs::create_directory(dir_ / "sub");
    DeliverNotices(kQuietPeriod);
    const std::pair<const char*, std::function<void()>> quiet[] = {
        {"write existing file", [&] { WriteFile(dir_ / "existing.bmp", "more"); }},
        {"chmod file", [&] { fs::permissions(dir_ / "existing.bmp", fs::perms::owner_read); }},
        {"create in subdir", [&] { WriteFile(dir_ / "sub" / "numbers.bmp", "x"); }},
        {"delete in subdir", [&] { fs::remove(dir_ / "sub" / "numbers.bmp"); }},
    };
    for (const auto& [what, action] : quiet) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(ActionQuiet(action));
    }
}

// Each case restarts the monitor with one filter item. The order matters: "e" is made in the first
// case and removed in the third, and the mode goes to 0600 and then to 0644, so every chmod really
// changes the mode.
TEST_F(DirMonTest, EachFilterItemWatchesItsOwnKindOfChange) {
    WriteFile(dir_ / "a.bmp", "x");
    fs::create_directory(dir_ / "d");
    struct Case {
        const char* what;
        TDirMonType filter;
        std::function<void()> action;
        bool notices;
    };
    const Case cases[] = {
        {"file name: subdir created",
         {dmcFileName},
         [&] { fs::create_directory(dir_ / "e"); },
         false},
        {"dir name: file created", {dmcDirName}, [&] { WriteFile(dir_ / "b.bmp", ""); }, false},
        {"dir name: subdir removed", {dmcDirName}, [&] { fs::remove(dir_ / "e"); }, true},
        {"attributes: chmod",
         {dmcAttributes},
         [&] { chmod((dir_ / "a.bmp").c_str(), 0600); },
         true},
        {"security: chmod", {dmcSecurity}, [&] { chmod((dir_ / "a.bmp").c_str(), 0644); }, true},
        {"security: file created", {dmcSecurity}, [&] { WriteFile(dir_ / "c.bmp", ""); }, false},
        {"size: write", {dmcSize}, [&] { WriteFile(dir_ / "a.bmp", "grow"); }, true},
        {"last write: write", {dmcLastWrite}, [&] { WriteFile(dir_ / "a.bmp", "more"); }, true},
        {"last write: chmod",
         {dmcLastWrite},
         [&] { chmod((dir_ / "a.bmp").c_str(), 0600); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetNotifyFilter throws while running, which is why each case ends with Stop.
        monitor_->SetNotifyFilter(c.filter);
        monitor_->Start();
        if (c.notices)
            EXPECT_TRUE(ActionNotifies(c.action));
        else
            EXPECT_TRUE(ActionQuiet(c.action));
        monitor_->Stop();
    }
}

TEST_F(DirMonTest, SecurityFilterReadsBackAndUsesItsOwnBit) {
    monitor_->SetNotifyFilter({dmcSecurity});
    EXPECT_EQ(monitor_->NotifyFilter(), TDirMonType({dmcSecurity}));
    EXPECT_EQ(monitor_->NotifyMask(), 0x100u);
}

// A directory that does not exist yet still lets Start succeed and fire OnStart, but creating it
// later is never reported.
TEST_F(DirMonTest, MissingDirectoryStartsAndNeverReports) {
    bool started = false;
    monitor_->SetOnStart([&](TDirMon&) { started = true; });
    monitor_->SetDirectory((dir_ / "later").string());
    monitor_->Start();
    EXPECT_TRUE(started);
    EXPECT_TRUE(monitor_->Running());
    EXPECT_TRUE(ActionQuiet([&] {
        fs::create_directory(dir_ / "later");
        WriteFile(dir_ / "later" / "x.bmp", "");
    }));
    monitor_->Stop();
    EXPECT_FALSE(monitor_->Running());

    // A file, an empty name, or a name cut short by a NUL is no directory either.
    for (const std::string& path : {(dir_ / "later" / "x.bmp").string(), std::string(),
                                    (dir_ / "later").string() + std::string(1, '\0') + "x"}) {
        SCOPED_TRACE(path);
        // If the monitor cut the last path at its NUL, it would watch dir_/later, where y.bmp is
        // written, and the quiet check would fail.
        monitor_->SetDirectory(path);
        monitor_->Start();
        EXPECT_TRUE(ActionQuiet([&] { WriteFile(dir_ / "later" / "y.bmp", ""); }));
        monitor_->Stop();
        // The file is removed so that the next case's WriteFile creates it again rather than
        // reopening an existing one.
        fs::remove(dir_ / "later" / "y.bmp");
    }
}

// Removing the watched directory gives no notice, and a new directory with the same name is not
// watched; Stop still succeeds afterwards.
TEST_F(DirMonTest, WatchedDirectoryRemovedEndsTheWorkerQuietly) {
    const fs::path watched = dir_ / "gone";
    fs::create_directory(watched);
    monitor_->SetDirectory(watched.string());
    monitor_->Start();
    EXPECT_TRUE(ActionQuiet([&] { fs::remove(watched); }));
    EXPECT_TRUE(ActionQuiet([&] {
        fs::create_directory(watched);
        WriteFile(watched / "x.bmp", "");
    }));
    monitor_->Stop();
}

TEST_F(DirMonTest, DirectoryLongerThanPathMaxIsWatched) {
    // Build a path of about 5000 characters below the temporary directory, one level at a time.
    const std::string name(200, 'd');
    // Each level is made and opened relative to the last one's descriptor, so no call ever
    // receives the whole path, which would be longer than PATH_MAX.
    int fd = open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string path = dir_.string();
    // Each level adds 201 characters; from a temporary path of about 20 characters, this stops
    // after 25 levels, at about 5045 characters.
    while (path.size() <= PATH_MAX + 800) {
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0700), 0) << errno;
        const int next = openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // The parent's descriptor is closed once the child's is open, so fd always holds the
        // deepest directory and only one descriptor is open at a time.
        close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        path += "/" + name;
    }
    monitor_->SetDirectory(path);
    monitor_->Start();
    // The file is later created through this descriptor, so the test itself never needs the long
    // path.
    const int dirFd = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    ASSERT_GE(dirFd, 0);
    EXPECT_TRUE(ActionNotifies([&] {
        const int file = openat(dirFd, "numbers.bmp", O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        close(file);
    }));
    close(dirFd);
    monitor_->Stop();
}

// The handler throws on every call; Pump must not let that escape, and the second write must still
// give a notice.
TEST_F(DirMonTest, FailingHandlerIsSwallowedAndLaterNoticesStillCome) {
    int calls = 0;
    monitor_->SetOnDirChange([&](TDirMon&) {
        ++calls;
        throw std::runtime_error("handler failed");
    });
    monitor_->Start();
    WriteFile(dir_ / "a.bmp", "");
    ASSERT_TRUE(inbox_->WaitForWork(kNoticeDeadline));
    EXPECT_NO_THROW(inbox_->Pump());
    WriteFile(dir_ / "b.bmp", "");
    ASSERT_TRUE(inbox_->WaitForWork(kNoticeDeadline));
    EXPECT_NO_THROW(inbox_->Pump());
    EXPECT_GE(calls, 2);
    monitor_->Stop();
}

TEST_F(DirMonTest, NoticesQueuedBeforeStopOrDestructionNeverArrive) {
    monitor_->Start();
    WriteFile(dir_ / "a.bmp", "");
    ASSERT_TRUE(inbox_->WaitForWork(kNoticeDeadline));
    monitor_->Stop();
    monitor_->Start(); // a new run must not receive the old run's notice either
    // Pump runs the queued item, and so returns 1, but the handler is not called: a notice from an
    // earlier run is dropped when it arrives.
    EXPECT_EQ(inbox_->Pump(), 1);
    EXPECT_EQ(notices_, 0);

    WriteFile(dir_ / "b.bmp", "");
    ASSERT_TRUE(inbox_->WaitForWork(kNoticeDeadline));
    monitor_.reset();
    // After destruction the queue holds nothing, so the notice from the write is gone as well.
    EXPECT_EQ(inbox_->Pump(), 0) << "the queue must drop its work with the monitor";
    EXPECT_EQ(notices_, 0);
}

TEST_F(DirMonTest, NoStopSignalRaisesCreateMutexFailedAndStaysStopped) {
    // Lower the descriptor limit to the lowest free descriptor, so that no new one can open.
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    close(probe);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    // probe is the lowest free descriptor number, so all numbers below it are in use; with the
    // soft limit equal to it, for example 5, only 0 to 4 are allowed, and no new descriptor can be
    // opened.
    low.rlim_cur = static_cast<rlim_t>(probe);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    // Look at the exception only once the limit is back: the sanitizers' runtime may need a
    // descriptor of its own to check the call.
    std::exception_ptr caught;
    try {
        monitor_->Start();
    } catch (...) {
        caught = std::current_exception();
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    std::string error;
    try {
        // If Start threw nothing, error stays empty and the check below fails.
        if (caught)
            std::rethrow_exception(caught);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "CreateMutex failed");
    EXPECT_FALSE(monitor_->Running());
    // The failed Start left no half-started state: with the limit back, the same monitor starts
    // and reports changes.
    monitor_->Start();
    EXPECT_TRUE(ActionNotifies([&] { WriteFile(dir_ / "a.bmp", ""); }));
    monitor_->Stop();
}

} // namespace
} // namespace lumora
