/*
 * Tests AutostartEntry: its Exec-line quoting, writing and removing the entry, error reporting and
 * the default entry path. Enable returns an empty string on success and error text otherwise.
 * FormatEntry builds the file text and QuoteExecArgument quotes one argument for it. The tests
 * check that quoting by reading it back with ReadExecArgument, and they check file state with
 * ScratchDirectory and the helpers in the test namespace.
 */
#include "AutostartEntry.h"
#include "ScratchDirectory.h"
#include "StandInFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumora {
namespace {

using test::ReadWholeFile;
using test::ScratchDirectory;

// Reads an Exec line's single argument back the way a desktop reads it: first the string
// escapes of the file, then the quoting of the Exec key, then "%%" as "%".
std::string ReadExecArgument(const std::string& value) {
    // The first pass undoes the file's string escapes: \n, \t, \r and \s become a newline, tab,
    // carriage return and space, and any other escaped character stands for itself, so a doubled
    // backslash becomes one. A lone backslash at the very end is copied as it is.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            unescaped += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
        } else {
            unescaped += value[i];
        }
    }
    // The whole argument must be a single word wrapped in double quotes.
    EXPECT_GE(unescaped.size(), 2u);
    EXPECT_EQ(unescaped.front(), '"');
    EXPECT_EQ(unescaped.back(), '"');
    std::string argument;
    // The second pass walks between the quotes. A backslash may only come before one of " ` $ \,
    // and the first three of these must never appear bare.
    for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
        char c = unescaped[i];
        if (c == '\\') {
            c = unescaped[++i];
            EXPECT_NE(std::string("\"`$\\").find(c), std::string::npos) << "needless escape";
        } else {
            EXPECT_EQ(std::string("\"`$").find(c), std::string::npos) << "unescaped " << c;
        }
        // A percent sign must be doubled: the second one is consumed and a single % is kept, so
        // "100%%" reads back as "100%".
        if (c == '%') {
            EXPECT_EQ(unescaped[++i], '%');
        }
        argument += c;
    }
    return argument;
}

TEST(AutostartEntry, AnyProgramPathSurvivesTheExecLine) {
    // A path with spaces only needs the surrounding quotes.
    EXPECT_EQ(AutostartEntry::QuoteExecArgument("/opt/Lumora Clock/lumora-clock"),
              "\"/opt/Lumora Clock/lumora-clock\"");
    // One backslash becomes four in the stored text: the Exec quoting doubles it, and the file's
    // string escaping then doubles each of those two.
    EXPECT_EQ(AutostartEntry::QuoteExecArgument("/a\\b"), "\"/a\\\\\\\\b\"");
    // The paths cover quotes, backslashes, field codes such as %f, shell expansions, command
    // substitution, control characters, non-ASCII text and shell metacharacters.
    const char* paths[] = {
        "/usr/bin/lumora-clock", "/home/me/my clock/lumora-clock",
        "/tmp/\"quoted\"/x",     "/tmp/back\\slash/x",
        "/tmp/100%/x %f %%u",    "/tmp/$HOME/x${y}",
        "/tmp/`date`/x",         "/tmp/line\nbreak\ttab\r/x",
        "/tmp/часы/x;&|<>*?'",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const std::string entry = AutostartEntry::FormatEntry(path);
        // Searching for "\nExec=" matches only a key at the start of a line. 6 is the length of
        // that text without the newline, so the substring is the value up to the next newline. A
        // raw newline left in a path would end the value early and fail the comparison.
        const std::size_t exec = entry.find("\nExec=");
        ASSERT_NE(exec, std::string::npos);
        const std::size_t end = entry.find('\n', exec + 1);
        EXPECT_EQ(ReadExecArgument(entry.substr(exec + 6, end - exec - 6)), path);
    }
}

TEST(AutostartEntry, EnableWritesTheEntryAndDisableRemovesIt) {
    ScratchDirectory dir;
    AutostartEntry entry(dir / "config/autostart/Quillbeck.desktop");
    entry.Disable(); // missing: nothing happens
    EXPECT_FALSE(entry.Exists());

    // An empty string means Enable succeeded.
    EXPECT_EQ(entry.Enable("/opt/clock/lumora-clock"), "");
    EXPECT_EQ(ReadWholeFile(entry.EntryFile()), "[Desktop Entry]\n"
                                                "Type=Application\n"
                                                "Name=Lumora Clock\n"
                                                "Exec=\"/opt/clock/lumora-clock\"\n"
                                                "Terminal=false\n"
                                                "X-GNOME-Autostart-enabled=true\n");
    // Enabling again with the same program leaves the file alone; a moved program is updated.
    const auto written = std::filesystem::last_write_time(entry.EntryFile());
    EXPECT_EQ(entry.Enable("/opt/clock/lumora-clock"), "");
    // The modification time stays equal only if Enable did not write the file at all.
    EXPECT_EQ(std::filesystem::last_write_time(entry.EntryFile()), written);
    EXPECT_EQ(entry.Enable("/srv/moved/lumora-clock"), "");
    EXPECT_NE(ReadWholeFile(entry.EntryFile()).find("Exec=\"/srv/moved/lumora-clock\""),
              std::string::npos);

    entry.Disable();
    EXPECT_FALSE(entry.Exists());
}

TEST(AutostartEntry, EnableReportsWhyItFailed) {
    ScratchDirectory dir;
    // A regular file stands where the autostart directory must be created, so Enable must fail
    // with a message and leave no entry behind.
    dir.Write("config/autostart", "a file where the directory belongs");
    AutostartEntry entry(dir / "config/autostart/Quillbeck.desktop");
    EXPECT_NE(entry.Enable("/usr/bin/lumora-clock"), "");
    EXPECT_FALSE(entry.Exists());
}

TEST(AutostartEntry, EntrySwitchedOffByTheUserIsLeftAsItStands) {
    // A link to a copy of /dev/null, or the copy in the entry's place: the user switched the
    // entry off, and enabling leaves it so without complaint.
    ScratchDirectory dir;
    const std::string device = test::NullStandIn(dir, "null");
    // The expected type is character device when the node made in the scratch directory is one,
    // and FIFO otherwise. Both the link and the copy must keep that type.
    const mode_t type = test::IsOfType(device, S_IFCHR) ? S_IFCHR : S_IFIFO;
    dir.MakeDir("linked/autostart");
    const std::string linked = dir / "linked/autostart/Quillbeck.desktop";
    // The entry is a symlink to that node. The check after the loop shows that Enable did not
    // replace the link itself.
    std::filesystem::create_symlink(device, linked);
    dir.MakeDir("copied/autostart");
    const std::string copied = test::NullStandIn(dir, "copied/autostart/Quillbeck.desktop");
    for (const std::string& file : {linked, copied}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(AutostartEntry(file).Enable("/usr/bin/lumora-clock"), "");
        EXPECT_TRUE(test::IsOfType(file, type));
        // The link's target must not have been overwritten either.
        EXPECT_TRUE(test::IsOfType(device, type));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
}

TEST(AutostartEntry, ReadOnlyEntryIsLeftAndReported) {
    ScratchDirectory dir;
    const std::string file = dir.Write("autostart/Quillbeck.desktop", "[Desktop Entry]\n");
    // Mode 0444 makes the file read-only, so Enable must report an error and the old content must
    // stay.
    chmod(file.c_str(), 0444);
    EXPECT_NE(AutostartEntry(file).Enable("/usr/bin/lumora-clock"), "");
    EXPECT_EQ(ReadWholeFile(file), "[Desktop Entry]\n");
}

TEST(AutostartEntry, DefaultFileFollowsXdgConfigHome) {
    // The value is copied into a string before setenv, because later setenv calls may invalidate
    // the pointer that getenv returned.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(AutostartEntry::DefaultEntryFile(), "/x/config/autostart/Quillbeck.desktop");
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to $HOME/.config.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // HOME is set to its own value, or to /root when it is unset, so the expected path below can
    // be built from it.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(AutostartEntry::DefaultEntryFile(),
              std::string(std::getenv("HOME")) + "/.config/autostart/Quillbeck.desktop");
    // Restores XDG_CONFIG_HOME to its earlier value, or removes it if it was unset.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace lumora
