// The store under faults: special files, held locks, foreign lock files, dangling links and
// lines that do not parse. Nothing may block, and nothing the user set may be lost.
#include "FileLock.h"
#include "RegistryFile.h"
#include "RegistryIniFile.h"
#include "RegistryText.h"
#include "ScratchDirectory.h"
#include "UniqueFd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace lumora {
namespace {

using namespace std::chrono_literals;
using test::ReadWholeFile;
using test::ScratchDirectory;

// The root and key under which every TRegistryIniFile in these tests reads and writes.
constexpr const char* kRoot = "HKEY_CURRENT_USER";
constexpr const char* kKey = "Software\\Quillbeck";

// Runs `work` on another thread and waits for it at most `deadline`; `unblock` is called when
// it is late, so that a hanging test fails instead of hanging.
template <class Work, class Unblock>
bool FinishesWithin(std::chrono::milliseconds deadline, Work work, Unblock unblock) {
    // The work captures the caller's locals by reference, so it must finish before this function
    // returns.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(deadline) == std::future_status::ready)
        return true;
    // Called only when the deadline has passed. It must make the work return, because done.wait()
    // below waits without a limit.
    unblock();
    done.wait();
    return false;
}

// Each test gets its own scratch directory, and the store lives at quillbeck/user.reg inside it.
class RegistryFileFaults : public testing::Test {
protected:
    std::string Folder() const { return dir / "quillbeck"; }
    std::string StorePath() const { return dir / "quillbeck/user.reg"; }
    // Sorted so that the comparison does not depend on the order the directory lists its entries.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Folder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    ScratchDirectory dir;
};

TEST_F(RegistryFileFaults, NamedPipeIsAnUnreadableFileAndNeverBlocks) {
    dir.MakeDir("quillbeck");
    // A named pipe takes the place of the store file, so a plain blocking open of it would wait
    // for a writer.
    ASSERT_EQ(mkfifo(StorePath().c_str(), 0600), 0);
    std::string loaded = "not run", written = "not run";
    std::vector<StoreNotice> notices;
    bool unread = false;
    // Captured so the test can check that the store writes nothing to stderr itself.
    testing::internal::CaptureStderr();
    const bool finished = FinishesWithin(
        5s,
        [&] {
            RegistryFile store(StorePath());
            loaded = store.Load()->Keys().empty() ? "" : "data";
            written = store.Update([](RegistryData& d) {
                d.CreateKey("HKEY_CURRENT_USER\\K");
                return true;
            });
            notices = store.TakeNotices();
            unread = store.StoredDataUnread();
        },
        [&] {
            // A writer lets a blocked open return.
            UniqueFd writer(open(StorePath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
            // Keeps the writer open long enough for a blocked open on the other thread to return
            // before the writer closes.
            std::this_thread::sleep_for(100ms);
        });
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(finished) << "opening the named pipe blocked";
    EXPECT_EQ(loaded, "");
    EXPECT_NE(written.find("not a regular file"), std::string::npos) << written;
    EXPECT_EQ(said, "") << "notices go to the program, which reports them once";
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Unreadable);
    EXPECT_EQ(notices[0].reason, "not a regular file");
    // The pipe was never read as data, so the store reports that what is stored went unread.
    EXPECT_TRUE(unread);
    struct stat st {};
    ASSERT_EQ(lstat(StorePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
}

TEST_F(RegistryFileFaults, HeldLockIsWaitedForOnlyUntilTheDeadline) {
    // A 300 ms limit on waiting for the folder's lock.
    RegistryFile store(StorePath(), 300ms);
    TRegistryIniFile ini(store, kRoot, kKey);
    // This first write, made before anyone holds the lock, creates the folder and stores 5.
    ini.WriteInteger("Options", "LeftGap", 5);

    // Another holder of the folder's lock: a copy stopped mid-write, a stuck editor.
    UniqueFd holder(open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(holder.valid());
    // LOCK_NB makes the test's own lock fail at once instead of hanging if the lock is already
    // held.
    ASSERT_EQ(flock(holder.get(), LOCK_EX | LOCK_NB), 0);
    std::string error = "no exception";
    const auto start = std::chrono::steady_clock::now();
    // A 10 s outer limit; if it passes, releasing the holder lets the stuck write return.
    const bool finished = FinishesWithin(
        10s,
        [&] {
            try {
                ini.WriteInteger("Options", "LeftGap", 6);
            } catch (const std::exception& e) {
                error = e.what();
            }
            // The writes that follow give up sooner, so that the several writes at exit
            // cannot add up to a long wait.
            const auto next = std::chrono::steady_clock::now();
            EXPECT_THROW(ini.WriteInteger("Options", "TopGap", 6), std::exception);
            // After one write has timed out, the next one must give up within 250 ms, well short
            // of the full 300 ms.
            EXPECT_LT(std::chrono::steady_clock::now() - next, 250ms);
        },
        [&] { holder.reset(); });
    ASSERT_TRUE(finished) << "the lock was waited for without a deadline";
    // The first write waited the full 300 ms before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(error, "Failed to set data for 'LeftGap'");
    // The values read stay readable meanwhile.
    EXPECT_EQ(ini.ReadInteger("Options", "LeftGap", 3), 5);

    // With the lock released, writes succeed again through the same store.
    holder.reset();
    ini.WriteInteger("Options", "LeftGap", 7);
    EXPECT_EQ(ini.ReadInteger("Options", "LeftGap", 3), 7);
}

TEST_F(RegistryFileFaults, NoLockFileIsLeftAndAForeignOneDoesNotMatter) {
    {
        RegistryFile store(StorePath());
        TRegistryIniFile ini(store, kRoot, kKey);
        ini.WriteInteger("Options", "LeftGap", 5);
    }
    // After the store goes out of scope, the folder holds only user.reg: no lock file is left
    // behind.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"user.reg"});

    // A lock file left by another user's run that this one cannot open: here a folder, which
    // nobody can open for writing, not even root.
    std::filesystem::create_directory(StorePath() + ".lock");
    // A store with a short deadline, facing a directory where a lock file would be.
    RegistryFile store(StorePath(), 300ms);
    TRegistryIniFile ini(store, kRoot, kKey);
    EXPECT_NO_THROW(ini.WriteBool("Options", "ShowDate", true));
    RegistryFile other(StorePath());
    // A separate store reading the file sees the value, so the write reached the disk.
    EXPECT_TRUE(TRegistryIniFile(other, kRoot, kKey).ReadBool("Options", "ShowDate", false));
}

TEST_F(RegistryFileFaults, DanglingLinkIsWrittenThroughToItsTarget) {
    dir.MakeDir("quillbeck");
    dir.MakeDir("dotfiles/config");
    // A relative link to a file that does not exist yet, inside a directory that does.
    std::filesystem::create_symlink("../dotfiles/config/user.reg", StorePath());
    RegistryFile store(StorePath());
    TRegistryIniFile ini(store, kRoot, kKey);
    ini.WriteString("Options", "CurrentSkin", "/skins/a/");
    // The write went through the link to its target, and the link itself stays a link.
    EXPECT_TRUE(std::filesystem::is_symlink(StorePath()));
    EXPECT_NE(ReadWholeFile(dir / "dotfiles/config/user.reg").find("/skins/a/"), std::string::npos);
    EXPECT_EQ(TRegistryIniFile(store, kRoot, kKey).ReadString("Options", "CurrentSkin", ""),
              "/skins/a/");
}

TEST_F(RegistryFileFaults, OneBadLineKeepsTheOtherSettingsAndIsToldOnce) {
    const std::string text = "REGEDIT4\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                             "\"AutoRun\"=\"0\"\n"
                             "\"LeftGap\"=\"17\n"
                             "\"TopGap\"=\"9\"\n\n";
    dir.Write("quillbeck/user.reg", text);
    RegistryFile store(StorePath());
    testing::internal::CaptureStderr();
    TRegistryIniFile ini(store, kRoot, kKey);
    EXPECT_FALSE(ini.ReadBool("Options", "AutoRun", true));
    EXPECT_EQ(ini.ReadInteger("Options", "TopGap", 3), 9);
    // The unparsed line gives no value, so the default 3 is read.
    EXPECT_EQ(ini.ReadInteger("Options", "LeftGap", 3), 3);
    ini.WriteBool("Options", "ShowDate", true);
    ini.WriteInteger("Options", "TopGap", 10);
    // Anything printed is discarded; only the notices are checked.
    testing::internal::GetCapturedStderr();

    const std::vector<StoreNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::LinesUnread);
    EXPECT_EQ(notices[0].path, StorePath());
    EXPECT_EQ(notices[0].lines, std::vector<std::size_t>{5});
    // An empty path: the file with the bad line was not moved aside.
    EXPECT_TRUE(store.MovedAsidePath().empty());
    // Unchanged and in place after the rewrite.
    EXPECT_EQ(ReadWholeFile(StorePath()), "REGEDIT4\n\n"
                                          "[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                                          "\"AutoRun\"=\"0\"\n"
                                          "\"LeftGap\"=\"17\n"
                                          "\"ShowDate\"=\"1\"\n"
                                          "\"TopGap\"=\"10\"\n\n");
    // The notice is handed over only once; a second take finds nothing.
    EXPECT_TRUE(store.TakeNotices().empty());
}

// Two stores on one path write in turn, 40 writes in all. A fresh store must read every value, so
// each write must have kept what the other store wrote before it.
TEST_F(RegistryFileFaults, AChangeByAnotherCopyIsSeenByTheNextWrite) {
    RegistryFile mine(StorePath());
    RegistryFile theirs(StorePath());
    TRegistryIniFile a(mine, kRoot, kKey);
    TRegistryIniFile b(theirs, kRoot, kKey);
    for (int i = 0; i < 20; ++i) {
        a.WriteInteger("Options", "A" + std::to_string(i), i);
        b.WriteInteger("Options", "B" + std::to_string(i), i);
    }
    RegistryFile fresh(StorePath());
    TRegistryIniFile c(fresh, kRoot, kKey);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(c.ReadInteger("Options", "A" + std::to_string(i), -1), i);
        EXPECT_EQ(c.ReadInteger("Options", "B" + std::to_string(i), -1), i);
    }
}

} // namespace
} // namespace lumora
