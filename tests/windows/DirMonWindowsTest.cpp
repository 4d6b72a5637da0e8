// The directory monitor over the system's change notification, with its notices carried by
// the hidden window's 0x401 messages to the thread that pumps them.

#include "DirectoryWatcher.h"
#include "TDirMon.h"
#include "WindowOwnerThreadQueue.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Handles this thread's messages until `done` holds or five seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
    // The deadline is checked only between rounds, so a failing wait can run past five seconds by
    // about one 20 ms round plus dispatch time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Sleeps until any input or posted message arrives or 20 ms pass; the timeout lets `done`
        // be polled again even when no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        // Without this dispatch loop the hidden window's messages would stay queued, the callback
        // would never run and notices_ would never grow.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    return true;
}

class DirMonWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep each test's directory apart from other tests and
        // runs; removing it first clears leftovers of an aborted earlier run.
        dir_ = fs::temp_directory_path() /
               ("lumora-dirmon-" + std::to_string(GetCurrentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        monitor_ = std::make_unique<TDirMon>(std::make_unique<WindowOwnerThreadQueue>());
        // Only name changes of files and directories are watched, which is enough for every case
        // below: create, rename and delete.
        monitor_->SetNotifyFilter({dmcFileName, dmcDirName});
        monitor_->SetOnDirChange([this](TDirMon&) {
            ++notices_;
            noticeThread_ = GetCurrentThreadId();
        });
    }
    void TearDown() override {
        // The monitor goes before the directory, so its watch has ended before the directory is
        // removed.
        monitor_.reset();
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
    std::unique_ptr<TDirMon> monitor_;
    int notices_ = 0;
    DWORD noticeThread_ = 0;
};

TEST_F(DirMonWindowsTest, NamesCreatedDeletedOrRenamedInTheDirectoryNotifyOnTheOwningThread) {
    // Made before Start, so their creation is not counted; they are the targets of the rename and
    // delete cases.
    std::ofstream(dir_ / "kept.bmp") << "x";
    fs::create_directory(dir_ / "kept-dir");
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"file created", [&] { std::ofstream(dir_ / "new.bmp") << "x"; }},
        {"directory created", [&] { fs::create_directory(dir_ / "new-dir"); }},
        {"file renamed", [&] { fs::rename(dir_ / "kept.bmp", dir_ / "renamed.bmp"); }},
        {"file deleted", [&] { fs::remove(dir_ / "renamed.bmp"); }},
        {"directory deleted", [&] { fs::remove(dir_ / "kept-dir"); }},
    };
    monitor_->SetDirectory(dir_.string());
    monitor_->Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case only asks for the count to grow, not for an exact count.
        const int before = notices_;
        c.change();
        ASSERT_TRUE(PumpUntil([&] { return notices_ > before; }));
        // The callback must run on the thread that pumps the messages, the test's own thread.
        EXPECT_EQ(noticeThread_, GetCurrentThreadId());
    }
    monitor_->Stop();
}

TEST_F(DirMonWindowsTest, AMissingDirectoryStartsAndStopsWithoutNotices) {
    // The directory does not exist, yet Start still succeeds and Running reports true, with no
    // notice.
    monitor_->SetDirectory((dir_ / "missing").string());
    EXPECT_NO_THROW(monitor_->Start());
    EXPECT_TRUE(monitor_->Running());
    EXPECT_NO_THROW(monitor_->Stop());
    EXPECT_FALSE(monitor_->Running());
    EXPECT_EQ(notices_, 0);
}

TEST_F(DirMonWindowsTest, AStoppedMonitorStartsAgainOnAnotherDirectory) {
    monitor_->SetDirectory(dir_.string());
    monitor_->Start();
    monitor_->Stop();
    // Created while the monitor is stopped, so only the file written into the second directory can
    // raise the notice awaited below.
    fs::create_directory(dir_ / "second");
    monitor_->SetDirectory((dir_ / "second").string());
    monitor_->Start();
    std::ofstream(dir_ / "second" / "a.gif") << "x";
    EXPECT_TRUE(PumpUntil([&] { return notices_ > 0; }));
    monitor_->Stop();
}

TEST_F(DirMonWindowsTest, AStopWinsOverAChangeSignalledWithIt) {
    const std::unique_ptr<DirectoryWatcher> watcher = CreateDirectoryWatcher();
    ASSERT_NE(watcher, nullptr);
    // Watch returns 0 on success and a nonzero code on failure, as the last test shows.
    ASSERT_EQ(watcher->Watch(dir_.string(), kNotifyChangeFileName), 0);
    std::ofstream(dir_ / "pending.bmp") << "x";
    // The stop is requested while a change is already pending, so Wait has both to report and must
    // give kStopped.
    watcher->RequestStop();
    EXPECT_EQ(watcher->Wait(), DirectoryWatcher::WaitResult::kStopped);
    // A new watch forgets the stop.
    ASSERT_EQ(watcher->Watch(dir_.string(), kNotifyChangeFileName), 0);
    std::ofstream(dir_ / "later.bmp") << "x";
    EXPECT_EQ(watcher->Wait(), DirectoryWatcher::WaitResult::kChange);
}

TEST_F(DirMonWindowsTest, AWatchOfAMissingDirectoryEndsWithTheSystemsError) {
    const std::unique_ptr<DirectoryWatcher> watcher = CreateDirectoryWatcher();
    ASSERT_NE(watcher, nullptr);
    // The missing directory makes Watch return nonzero; Wait then reports kEnded and fills the
    // out-parameter with a nonzero error.
    EXPECT_NE(watcher->Watch((dir_ / "missing").string(), kNotifyChangeFileName), 0);
    int error = 0;
    EXPECT_EQ(watcher->Wait(&error), DirectoryWatcher::WaitResult::kEnded);
    EXPECT_NE(error, 0);
}

} // namespace
} // namespace lumora
