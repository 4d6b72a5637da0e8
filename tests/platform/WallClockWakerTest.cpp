#include "WallClockWaker.h"
#include "DateTime.h"
#include "SystemWallClockWaker.h"
#include "ZoneFileEvents.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

WallTime At(std::int64_t seconds, std::int64_t nanos = 0) {
    return WallTime(std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanos));
}

TEST(NextMinuteBoundary, IsTheFirstWholeMinuteAfterNow) {
    struct Case {
        const char* name;
        WallTime now;
        WallTime expected;
    };
    const Case cases[] = {
        {"mid-minute", At(1'796'000'000 + 17, 5), At(1'796'000'040)},
        {"exactly on a boundary: the next one", At(1'796'000'040), At(1'796'000'100)},
        {"a nanosecond before", At(1'796'000'039, 999'999'999), At(1'796'000'040)},
        {"a nanosecond after", At(1'796'000'040, 1), At(1'796'000'100)},
        {"before 1970", At(-61), At(-60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextMinuteBoundary(c.now), c.expected);
    }
}

// One inotify event as the kernel lays it out: the header, then the name padded with NULs.
std::vector<std::uint8_t> Event(int wd, std::uint32_t mask, const std::string& name = {}) {
    const std::uint32_t len =
        name.empty() ? 0 : static_cast<std::uint32_t>((name.size() + 16) / 16 * 16);
    inotify_event header{};
    header.wd = wd;
    header.mask = mask;
    header.len = len;
    std::vector<std::uint8_t> bytes(sizeof header + len, 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, name.data(), name.size());
    return bytes;
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ZoneFileEvents, OnlyEventsOfTheWatchedNamesCount) {
    const std::vector<WatchedName> watched = {{1, "localtime"}, {2, "Moscow"}};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool touched;
    };
    const auto renamedOver = Event(1, IN_MOVED_TO, "localtime");
    const Case cases[] = {
        {"renamed over", renamedOver, true},
        {"rewritten", Event(1, IN_CLOSE_WRITE, "localtime"), true},
        {"created", Event(1, IN_CREATE, "localtime"), true},
        {"deleted", Event(1, IN_DELETE, "localtime"), true},
        {"renamed away", Event(1, IN_MOVED_FROM, "localtime"), true},
        {"touched", Event(1, IN_ATTRIB, "localtime"), true},
        {"the symlink's target replaced", Event(2, IN_MOVED_TO, "Moscow"), true},
        {"another file of the folder", Event(1, IN_CLOSE_WRITE, "passwd"), false},
        {"a name that only begins alike", Event(1, IN_MOVED_TO, "localtime.new"), false},
        {"the name under the other watch", Event(2, IN_MOVED_TO, "localtime"), false},
        {"opened for reading only", Event(1, IN_OPEN | IN_ACCESS, "localtime"), false},
        {"a watch of ours removed", Event(3, IN_IGNORED), false},
        {"the folder's watch ended", Event(1, IN_IGNORED), true},
        {"queue overflow", Event(-1, IN_Q_OVERFLOW), true},
        {"after another file's event", Event(1, IN_CREATE, "x") + renamedOver, true},
        {"cut inside the name",
         std::vector<std::uint8_t>(renamedOver.begin(), renamedOver.end() - 8), false},
        {"cut inside the header",
         std::vector<std::uint8_t>(renamedOver.begin(), renamedOver.begin() + 10), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TouchesWatchedName(c.bytes, watched), c.touched);
    }
}

// Waits up to `timeout` for the waker's descriptors and gathers what it reports, until
// `done` holds for what was gathered.
template <class Done>
WakeEvents WaitFor(WallClockWaker& waker, std::chrono::milliseconds timeout, Done done) {
    WakeEvents all;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const WakeEvents e = waker.TakeEvents();
        all.deadlineReached |= e.deadlineReached;
        all.clockStepped |= e.clockStepped;
        all.zoneChanged |= e.zoneChanged;
        if (done(all))
            return all;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left <= 0ms)
            return all;
        std::vector<pollfd> fds;
        for (const int fd : waker.Descriptors())
            fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    }
}

WakeEvents WaitForDeadline(WallClockWaker& waker, std::chrono::milliseconds timeout) {
    return WaitFor(waker, timeout, [](const WakeEvents& e) { return e.deadlineReached; });
}
WakeEvents WaitForZone(WallClockWaker& waker, std::chrono::milliseconds timeout = 1000ms) {
    return WaitFor(waker, timeout, [](const WakeEvents& e) { return e.zoneChanged; });
}

TEST(SystemWallClockWaker, FiresAtAnAbsoluteDeadlineNotBefore) {
    SystemWallClockWaker waker("");
    const WallTime deadline = waker.Now() + 200ms;
    ASSERT_TRUE(waker.ArmAt(deadline));
    EXPECT_FALSE(waker.TakeEvents().Any());
    const WakeEvents e = WaitForDeadline(waker, 3000ms);
    EXPECT_TRUE(e.deadlineReached);
    EXPECT_GE(waker.Now(), deadline);
    // Reported once. The machine's own clock may be stepped (NTP) while this runs; that is a
    // real event the waker must pass on, so only the deadline is checked here.
    EXPECT_FALSE(waker.TakeEvents().deadlineReached);
}

TEST(SystemWallClockWaker, APastDeadlineFiresAtOnceAndArmingAgainReplacesTheDeadline) {
    SystemWallClockWaker waker("");
    ASSERT_TRUE(waker.ArmAt(waker.Now() - 5s));
    EXPECT_TRUE(WaitForDeadline(waker, 1000ms).deadlineReached);
    ASSERT_TRUE(waker.ArmAt(At(0))); // the epoch itself, long past
    EXPECT_TRUE(WaitForDeadline(waker, 1000ms).deadlineReached);

    // A far deadline replaced by a near one fires at the near one...
    ASSERT_TRUE(waker.ArmAt(waker.Now() + 3600s));
    ASSERT_TRUE(waker.ArmAt(waker.Now() + 100ms));
    EXPECT_TRUE(WaitForDeadline(waker, 3000ms).deadlineReached);
    // ...and a near one replaced by a far one does not fire at the near one.
    ASSERT_TRUE(waker.ArmAt(waker.Now() + 50ms));
    ASSERT_TRUE(waker.ArmAt(waker.Now() + 3600s));
    EXPECT_FALSE(WaitForDeadline(waker, 300ms).deadlineReached);
}

// A folder with two zone files and "localtime" made of one of them, replaced the ways
// administrators' tools do it.
class ZoneWatchTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/share/zoneinfo/Etc/GMT-3"))
            GTEST_SKIP() << "zone data absent; install tzdata";
        dir.Write("zones/A", test::ReadWholeFile("/usr/share/zoneinfo/Etc/GMT-3"));
        dir.Write("zones/B", test::ReadWholeFile("/usr/share/zoneinfo/Etc/GMT+5"));
    }
    std::string Localtime() const { return dir / "etc/localtime"; }
    void RenameOver(const std::string& target, const std::string& bytes) const {
        dir.Write("tmp.new", bytes);
        ASSERT_EQ(std::rename((dir / "tmp.new").c_str(), target.c_str()), 0);
    }
    void Repoint(const std::string& zone) const {
        const std::string next = Localtime() + ".new";
        ASSERT_EQ(symlink((dir / zone).c_str(), next.c_str()), 0);
        ASSERT_EQ(std::rename(next.c_str(), Localtime().c_str()), 0);
    }

    test::ScratchDirectory dir;
};

TEST_F(ZoneWatchTest, EveryWayOfReplacingAPlainZoneFileWakes) {
    dir.Write("etc/localtime", test::ReadWholeFile(dir / "zones/A"));
    SystemWallClockWaker waker(Localtime());
    ASSERT_EQ(waker.Watched().size(), 1u);

    // Other files of the folder wake nothing (their events are queued by the time the write
    // returns).
    dir.Write("etc/passwd", "x");
    dir.Write("etc/localtime.bak", "x");
    EXPECT_FALSE(waker.TakeEvents().zoneChanged);

    RenameOver(Localtime(), test::ReadWholeFile(dir / "zones/B"));
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "renamed over";
    dir.Write("etc/localtime", test::ReadWholeFile(dir / "zones/A"));
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "rewritten in place";
    // As touch(1) does it: both times set (the modification time alone counts as a write).
    const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Localtime().c_str(), times, 0), 0);
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "touched";
    ASSERT_EQ(unlink(Localtime().c_str()), 0);
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "deleted";
    dir.Write("etc/localtime", test::ReadWholeFile(dir / "zones/B"));
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "created again";
}

TEST_F(ZoneWatchTest, ASymlinkedZoneWakesForTheLinkAndForTheFileItPointsTo) {
    dir.MakeDir("etc");
    ASSERT_EQ(symlink((dir / "zones/A").c_str(), Localtime().c_str()), 0);
    SystemWallClockWaker waker(Localtime());
    ASSERT_EQ(waker.Watched().size(), 2u);

    RenameOver(dir / "zones/A", test::ReadWholeFile("/usr/share/zoneinfo/Etc/GMT-4"));
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "target replaced";
    dir.Write("zones/B.bak", "x");
    EXPECT_FALSE(waker.TakeEvents().zoneChanged) << "another file beside the target";

    Repoint("zones/B");
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "re-pointed";
    // From now on the new target counts and the old one does not.
    RenameOver(dir / "zones/A", test::ReadWholeFile(dir / "zones/B"));
    EXPECT_FALSE(waker.TakeEvents().zoneChanged) << "old target replaced";
    RenameOver(dir / "zones/B", test::ReadWholeFile("/usr/share/zoneinfo/Etc/GMT-3"));
    EXPECT_TRUE(WaitForZone(waker).zoneChanged) << "new target replaced";
}

// The local time's offset from UTC, in whole minutes' seconds, as `source` reads it.
int OffsetSeconds(const SystemTimeSource& source) {
    timespec utc{};
    clock_gettime(CLOCK_REALTIME, &utc);
    const double utcDays =
        25'569.0 + (static_cast<double>(utc.tv_sec) + utc.tv_nsec / 1e9) / 86'400.0;
    return static_cast<int>(std::lround((source.Now() - utcDays) * 1440.0)) * 60;
}

// The whole road of a zone change without a window: TZ names a zone file in a scratch folder,
// the file is replaced by one of a zone eight hours away, the watch wakes within a second and
// the source's next reading is in the new zone.
TEST_F(ZoneWatchTest, AReplacedZoneFileReachesTheTimeSourceWithinASecond) {
    dir.Write("etc/localtime", test::ReadWholeFile(dir / "zones/A"));
    const char* old = std::getenv("TZ");
    const std::optional<std::string> oldTz = old ? std::optional<std::string>(old) : std::nullopt;
    const std::string tz = ":" + Localtime();
    setenv("TZ", tz.c_str(), 1);
    {
        const SystemTimeSource source;
        ASSERT_EQ(source.ZonePath(), Localtime());
        SystemWallClockWaker waker(source.ZonePath());
        EXPECT_EQ(OffsetSeconds(source), 3 * 3600);

        RenameOver(Localtime(), test::ReadWholeFile(dir / "zones/B"));
        // Without the notice, the source keeps the zone it has loaded.
        EXPECT_EQ(OffsetSeconds(source), 3 * 3600);
        ASSERT_TRUE(WaitForZone(waker, 1000ms).zoneChanged);
        source.ZoneChanged();
        EXPECT_EQ(OffsetSeconds(source), -5 * 3600);
    }
    if (oldTz)
        setenv("TZ", oldTz->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The user's inotify instances all taken: the waker still keeps the time, names what it does
// without, and takes the zone's watch up once an instance is free.
TEST_F(ZoneWatchTest, WithoutAnInotifyInstanceItWakesAndTakesTheZoneUpLater) {
    dir.Write("etc/localtime", test::ReadWholeFile(dir / "zones/A"));
    bool refuse = true;
    int tries = 0;
    SystemWallClockWaker waker(Localtime(), [&] {
        ++tries;
        if (refuse) {
            errno = EMFILE;
            return -1;
        }
        return inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    });
    EXPECT_EQ(waker.ZoneWatchProblem(), "inotify_init1: Too many open files");
    EXPECT_TRUE(waker.Watched().empty());
    ASSERT_EQ(waker.Descriptors().size(), 1u);
    // The alarm works without the watch.
    ASSERT_TRUE(waker.ArmAt(waker.Now() + 50ms));
    EXPECT_TRUE(WaitForDeadline(waker, 3000ms).deadlineReached);
    RenameOver(Localtime(), test::ReadWholeFile(dir / "zones/B"));
    EXPECT_FALSE(waker.TakeEvents().zoneChanged);

    // Still refused: nothing changes.
    EXPECT_FALSE(waker.RetryZoneWatch());
    EXPECT_EQ(tries, 2);
    EXPECT_FALSE(waker.ZoneWatchProblem().empty());
    EXPECT_EQ(waker.Descriptors().size(), 1u);

    refuse = false;
    EXPECT_TRUE(waker.RetryZoneWatch());
    EXPECT_EQ(waker.ZoneWatchProblem(), "");
    EXPECT_EQ(waker.Descriptors().size(), 2u);
    EXPECT_EQ(waker.Watched().size(), 1u);
    RenameOver(Localtime(), test::ReadWholeFile(dir / "zones/A"));
    EXPECT_TRUE(WaitForZone(waker).zoneChanged);
    // Once taken up, there is nothing more to retry.
    EXPECT_FALSE(waker.RetryZoneWatch());
    EXPECT_EQ(tries, 3);
}

TEST(SystemWallClockWaker, WithoutAZoneFileARefusedInstanceIsNoProblem) {
    SystemWallClockWaker waker("", [] {
        errno = EMFILE;
        return -1;
    });
    EXPECT_EQ(waker.ZoneWatchProblem(), "");
    EXPECT_EQ(waker.Descriptors().size(), 1u);
    EXPECT_FALSE(waker.RetryZoneWatch());
    EXPECT_FALSE(waker.TakeEvents().Any());
}

TEST(SystemWallClockWaker, NoZonePathOrAMissingFolderWatchesNothing) {
    test::ScratchDirectory dir;
    for (const std::string& path : {std::string(), dir / "absent/zone"}) {
        SCOPED_TRACE(path);
        SystemWallClockWaker waker(path);
        EXPECT_TRUE(waker.Watched().empty());
        EXPECT_EQ(waker.Descriptors().size(), 2u);
        EXPECT_FALSE(waker.TakeEvents().Any());
    }
}

} // namespace
} // namespace lumora
