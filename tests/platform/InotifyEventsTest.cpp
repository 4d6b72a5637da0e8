/*
 * Tests ClassifyInotifyEvents and InotifyMaskFor against byte buffers built by hand in the layout
 * a read from an inotify descriptor returns. AddEvent appends one header and its padded name, and
 * One classifies a buffer holding a single event. Each result is checked for two outcomes: whether
 * the batch counts as a change for a filter of kNotifyChange flags, and whether it ends the watch
 * numbered kWd. Batches with several events, a cut tail or a length that runs past the end check
 * that the parser reads only whole events.
 */
#include "InotifyEvents.h"

#include "DirectoryWatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/inotify.h>
#include <vector>

namespace lumora {
namespace {

// The watch descriptor the classifier is told is its own; events given kWd - 1 or kWd + 1 stand
// for another watch and must not count.
constexpr int kWd = 3;

// Appends one event as the kernel lays it out: the header, then `len` bytes of name.
void AddEvent(std::vector<std::uint8_t>& out, int wd, std::uint32_t mask, std::string name) {
    // Empty names stay zero length, as for events on the watched directory itself. Other names
    // grow to the next multiple of 16 with at least one NUL: "a.bmp" (5) becomes 16, and a
    // 16-character name becomes 32.
    if (!name.empty())
        name.resize((name.size() + 16) / 16 * 16, '\0'); // padded, as the kernel does
    inotify_event e{};
    e.wd = wd;
    e.mask = mask;
    e.len = static_cast<std::uint32_t>(name.size());
    // The header's raw bytes are copied in host layout, which is the layout the classifier reads.
    const auto* h = reinterpret_cast<const std::uint8_t*>(&e);
    out.insert(out.end(), h, h + sizeof e);
    out.insert(out.end(), name.begin(), name.end());
}

// Classifies a batch of one event against kWd, so each case checks a single event on its own.
InotifyBatch One(int wd, std::uint32_t mask, const std::string& name, std::uint32_t filter) {
    std::vector<std::uint8_t> bytes;
    AddEvent(bytes, wd, mask, name);
    return ClassifyInotifyEvents(bytes, kWd, filter);
}

// Each case is one event and one filter. A change counts only when the filter holds a flag meaning
// that kind of event: IN_ISDIR decides between file names and directory names, IN_ATTRIB means
// attributes or security, and IN_MODIFY means size or last write. An event on another watch does
// not count, and neither does a chmod or deletion of the watched directory itself.
TEST(InotifyEvents, EachEventCountsForTheFilterItemsThatMeanIt) {
    struct Case {
        const char* what;
        int wd;
        std::uint32_t mask;
        const char* name;
        std::uint32_t filter;
        bool change;
    } cases[] = {
        {"file created, names", kWd, IN_CREATE, "a.bmp", kNotifyChangeFileName, true},
        {"file created, dir names", kWd, IN_CREATE, "a.bmp", kNotifyChangeDirName, false},
        {"dir created, dir names", kWd, IN_CREATE | IN_ISDIR, "d", kNotifyChangeDirName, true},
        {"dir created, file names", kWd, IN_CREATE | IN_ISDIR, "d", kNotifyChangeFileName, false},
        {"file deleted", kWd, IN_DELETE, "a", kNotifyChangeFileName, true},
        {"file moved out", kWd, IN_MOVED_FROM, "a", kNotifyChangeFileName, true},
        {"dir moved in", kWd, IN_MOVED_TO | IN_ISDIR, "d", kNotifyChangeDirName, true},
        {"chmod, attributes", kWd, IN_ATTRIB, "a", kNotifyChangeAttributes, true},
        {"chmod, security", kWd, IN_ATTRIB, "a", kNotifyChangeSecurity, true},
        {"chmod, names", kWd, IN_ATTRIB, "a", kNotifyChangeFileName, false},
        {"chmod of the directory itself", kWd, IN_ATTRIB | IN_ISDIR, "", kNotifyChangeAttributes,
         false},
        {"write, size", kWd, IN_MODIFY, "a", kNotifyChangeSize, true},
        {"write, last write", kWd, IN_MODIFY, "a", kNotifyChangeLastWrite, true},
        {"write, names", kWd, IN_MODIFY, "a", kNotifyChangeFileName | kNotifyChangeDirName, false},
        {"an earlier watch", kWd - 1, IN_CREATE, "a", kNotifyChangeFileName, false},
        {"queue overflow", -1, IN_Q_OVERFLOW, "", kNotifyChangeFileName, true},
        {"directory deleted", kWd, IN_DELETE_SELF, "", 0x11F, false},
    };
    // Every case runs even after one fails; SCOPED_TRACE names the failing one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(One(c.wd, c.mask, c.name, c.filter).change, c.change);
    }
}

// Only IN_IGNORED on this watch's own descriptor ends it; the same event for another descriptor,
// or another event on this one, leaves the watch running.
TEST(InotifyEvents, OnlyTheOwnWatchEndingEndsIt) {
    EXPECT_TRUE(One(kWd, IN_IGNORED, "", kNotifyChangeFileName).watchEnded);
    EXPECT_FALSE(One(kWd + 1, IN_IGNORED, "", kNotifyChangeFileName).watchEnded);
    EXPECT_FALSE(One(kWd, IN_CREATE, "a", kNotifyChangeFileName).watchEnded);
}

TEST(InotifyEvents, ReadsEveryEventOfABatchAndStopsAtABrokenTail) {
    std::vector<std::uint8_t> bytes;
    AddEvent(bytes, kWd, IN_MODIFY, "a.bmp");
    AddEvent(bytes, kWd, IN_CREATE, "b.bmp");
    EXPECT_TRUE(ClassifyInotifyEvents(bytes, kWd, kNotifyChangeFileName).change);

    // The second event cut anywhere: only the first (not matching) is read.
    const std::size_t first = sizeof(inotify_event) + 16;
    // The first event ends at sizeof(inotify_event) + 16 bytes, because "a.bmp" is padded to 16.
    // It is IN_MODIFY, which does not match the file-name filter, so a change reported for any cut
    // could only come from reading the partial second event.
    for (std::size_t cut = first; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(ClassifyInotifyEvents({bytes.data(), cut}, kWd, kNotifyChangeFileName).change);
    }
    // A length that runs past the end is not followed.
    std::vector<std::uint8_t> lying;
    AddEvent(lying, kWd, IN_CREATE, "");
    // A length far beyond the buffer, followed by only 8 bytes: the classifier must stop rather
    // than read the name it claims.
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(lying.data() + offsetof(inotify_event, len), &huge, sizeof huge);
    lying.resize(lying.size() + 8, 'x');
    EXPECT_FALSE(ClassifyInotifyEvents(lying, kWd, kNotifyChangeFileName).change);
    // An empty buffer yields no change whatever the filter.
    EXPECT_FALSE(ClassifyInotifyEvents({}, kWd, 0x11F).change);
}

// Names for files and for directories map to the same four events, because IN_ISDIR tells them
// apart only when classifying. Flags that have no inotify counterpart add no bits.
TEST(InotifyEvents, MaskCoversExactlyTheWantedEvents) {
    constexpr std::uint32_t kNames = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    EXPECT_EQ(InotifyMaskFor(kNotifyChangeFileName), kNames);
    EXPECT_EQ(InotifyMaskFor(kNotifyChangeDirName), kNames);
    EXPECT_EQ(InotifyMaskFor(kNotifyChangeAttributes), std::uint32_t{IN_ATTRIB});
    EXPECT_EQ(InotifyMaskFor(kNotifyChangeSecurity), std::uint32_t{IN_ATTRIB});
    EXPECT_EQ(InotifyMaskFor(kNotifyChangeSize), std::uint32_t{IN_MODIFY});
    EXPECT_EQ(InotifyMaskFor(kNotifyChangeLastWrite), std::uint32_t{IN_MODIFY});
    EXPECT_EQ(InotifyMaskFor(0x20 | 0x40 | 0x80), 0u);
}

} // namespace
} // namespace lumora
