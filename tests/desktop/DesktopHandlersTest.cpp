/*
 * Checks parsing of desktop key files and how the default application for a MIME type or URL
 * scheme is chosen. DesktopKeyFile parses group/key text. XdgDesktopHandlers reads mimeapps.list
 * files and .desktop entries from the directories named in an Environment, and launches an opener
 * program for an address. The XdgTree fixture builds a private directory tree under /tmp and
 * points every XDG location into it. Each lookup builds a fresh XdgDesktopHandlers, so files
 * written earlier in a test are always seen by the next lookup.
 */
#include "DesktopKeyFile.h"
#include "XdgDesktopHandlers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace lumora {
namespace {

namespace fs = std::filesystem;

TEST(DesktopKeyFile, GroupsKeysCommentsAndEscapes) {
    // This text exercises edge cases of the parser. A key before any group is dropped, and a
    // comment line is skipped. The CRLF ending is stripped from the value. Lines without "=" or
    // without a key are ignored. "\s" becomes a space and "\\" a backslash.
    const auto f = DesktopKeyFile::Parse("ignored=before groups\n"
                                         "# comment\n"
                                         "[Default Applications]\n"
                                         "text/html = b.desktop;a.desktop;\r\n"
                                         "no equals sign\n"
                                         "=no key\n"
                                         "[Desktop Entry]\n"
                                         "Name=Two\\sWords\\\\x\n"
                                         "List=a\\;b;;c\n"
                                         "[Desktop Entry]\n"
                                         "Other=1\n"
                                         "[]\n");
    // Groups are counted as they appear in the text, so the repeated "[Desktop Entry]" is not
    // merged away.
    EXPECT_EQ(f.GroupCount(), 3u);
    EXPECT_EQ(f.Value("Default Applications", "text/html"), "b.desktop;a.desktop;");
    EXPECT_EQ(f.Value("Desktop Entry", "Name"), "Two Words\\x");
    EXPECT_EQ(f.Value("Desktop Entry", "Other"), "1"); // a repeated group is searched too
    EXPECT_FALSE(f.Value("Desktop Entry", "ignored"));
    EXPECT_FALSE(f.Value("Missing", "Name"));
    // SplitList cuts at unescaped ";" only. The escaped one stays as a literal ";", and the empty
    // item between ";;" is dropped.
    EXPECT_EQ(DesktopKeyFile::SplitList(*f.Value("Desktop Entry", "List")),
              (std::vector<std::string>{"a;b", "c"}));
    // Input just one byte over kMaxBytes is rejected whole, and yields no groups at all.
    EXPECT_EQ(DesktopKeyFile::Parse(std::string(DesktopKeyFile::kMaxBytes + 1, 'x')).GroupCount(),
              0u);
}

// A private XDG tree: config home, one config dir, data home and one data dir.
class XdgTree : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lumora-xdg-XXXXXX";
        // mkdtemp fills in the XXXXXX of tmpl in place. ASSERT ends SetUp if it fails, so root_ is
        // never left unset.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        env_.configHome = root_ + "/config";
        env_.configDirs = {root_ + "/etc"};
        env_.dataHome = root_ + "/data";
        env_.dataDirs = {root_ + "/usr"};
        // With the desktop name "mate", "mate-mimeapps.list" is the desktop-specific list that the
        // lookups consult.
        env_.desktops = {"mate"};
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& relative, const std::string& text) {
        const fs::path p = fs::path(root_) / relative;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next lookup reads it.
        std::ofstream(p) << text;
    }
    void App(const std::string& relative, const std::string& mimeTypes,
             const std::string& extra = "") {
        // App writes a minimal application entry; extra lines such as Hidden=true are appended
        // after MimeType.
        Write(relative, "[Desktop Entry]\nType=Application\nName=x\nExec=x %u\nMimeType=" +
                            mimeTypes + "\n" + extra);
    }
    std::optional<std::string> Default(const std::string& mime) {
        return XdgDesktopHandlers(env_).DefaultApplication(mime);
    }

    std::string root_;
    XdgDesktopHandlers::Environment env_;
};

TEST_F(XdgTree, NothingInstalledMeansNoHandler) {
    EXPECT_FALSE(XdgDesktopHandlers(env_).HasDefaultHandler("text/html"));
    // A default naming an application that is not installed does not count either.
    Write("config/mimeapps.list", "[Default Applications]\ntext/html=ghost.desktop\n");
    // ghost.desktop exists in no applications directory, so the named default yields nothing.
    EXPECT_FALSE(Default("text/html"));
}

TEST_F(XdgTree, DefaultsFollowPrecedenceAndSkipMissingOrHiddenEntries) {
    App("usr/applications/browser-a.desktop", "text/html;");
    App("usr/applications/browser-b.desktop", "text/html;");
    App("data/applications/hidden.desktop", "text/html;", "Hidden=true\n");
    App("usr/applications/vendor/mail.desktop", "x-scheme-handler/mailto;");
    Write("usr/applications/mimeapps.list",
          "[Default Applications]\ntext/html=browser-a.desktop\n");
    // So far only the system data directory has a list, so its choice applies.
    EXPECT_EQ(Default("text/html"), "browser-a.desktop");

    // The user's file comes first; missing and hidden entries are passed over.
    Write("config/mimeapps.list",
          "[Default Applications]\ntext/html=ghost.desktop;hidden.desktop;browser-b.desktop\n");
    // ghost.desktop is not installed and hidden.desktop carries Hidden=true, so the third name is
    // the first one usable.
    EXPECT_EQ(Default("text/html"), "browser-b.desktop");
    // A desktop-specific file beats the plain one in the same directory.
    Write("config/mate-mimeapps.list", "[Default Applications]\ntext/html=browser-a.desktop\n");
    EXPECT_EQ(Default("text/html"), "browser-a.desktop");
    // Entries in subdirectories get ids with "-" for "/".
    EXPECT_EQ(Default("x-scheme-handler/mailto"), "vendor-mail.desktop");
}

TEST_F(XdgTree, AssociationsAndRemovals) {
    App("usr/applications/one.desktop", "x-scheme-handler/mailto;");
    App("usr/applications/two.desktop", "text/plain;");
    // Any entry listing the type serves when no list names one...
    EXPECT_EQ(Default("x-scheme-handler/mailto"), "one.desktop");
    // ...unless a list removes it.
    Write("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/mailto=one.desktop;\n");
    // With no default named, a removed association leaves no candidate.
    EXPECT_FALSE(Default("x-scheme-handler/mailto"));
    // An added association of a lower-precedence file is removed by a higher one as well,
    // while the user's own added association counts.
    Write("etc/mimeapps.list", "[Added Associations]\nx-scheme-handler/mailto=one.desktop;\n");
    // The added association in the etc list has lower precedence than the user's Removed
    // Associations, so it is cancelled.
    EXPECT_FALSE(Default("x-scheme-handler/mailto"));
    Write("config/mimeapps.list", "[Added Associations]\nx-scheme-handler/mailto=two.desktop;\n"
                                  "[Removed Associations]\nx-scheme-handler/mailto=one.desktop;\n");
    // two.desktop lists only text/plain, yet the user's added association makes it serve mailto.
    EXPECT_EQ(Default("x-scheme-handler/mailto"), "two.desktop");
}

TEST_F(XdgTree, OversizedOrBrokenFilesAreSkipped) {
    // The padding takes the file past kMaxEntryBytes, so its MimeType line must not count.
    Write("usr/applications/big.desktop", "[Desktop Entry]\nMimeType=text/html;\n" +
                                              std::string(XdgDesktopHandlers::kMaxEntryBytes, '#'));
    Write("usr/applications/garbage.desktop", std::string("\0\xff[\n=\n", 6));
    // Neither the oversized entry nor the one made of stray bytes yields a handler.
    EXPECT_FALSE(Default("text/html"));
}

TEST_F(XdgTree, OpenAddressRunsTheOpenerWithTheAddressAsOneArgument) {
    const std::string out = root_ + "/args";
    // The script writes the argument count and each argument, ended by "|", to a temporary file.
    // It then renames that file, so the output file only appears once it is complete.
    Write("opener.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + out + ".tmp'\nmv '" + out +
                           ".tmp' '" + out + "'\n");
    // owner_all includes the execute bit the opener needs.
    fs::permissions(root_ + "/opener.sh", fs::perms::owner_all);
    env_.opener = root_ + "/opener.sh";
    // The address holds a space, ";", "$(...)" and both quote characters. The check below shows it
    // reaches the opener as exactly one argument, with none of these run by a shell.
    const std::string address = "http://example.org/a b;$(touch " + root_ + "/pwned)'\"";
    ASSERT_TRUE(XdgDesktopHandlers(env_).OpenAddress(address));

    // The opener may still be running after OpenAddress returns, so the test polls for its output
    // for up to 10 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the opener did not run within 10 s";
    std::ifstream in(out);
    const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "1|" + address + "|");
    // The touch inside the address never ran.
    EXPECT_FALSE(fs::exists(root_ + "/pwned"));

    env_.opener = root_ + "/no-such-opener";
    // A missing opener path makes OpenAddress report failure rather than success.
    EXPECT_FALSE(XdgDesktopHandlers(env_).OpenAddress("http://example.org"));
    env_.opener = "lumora-no-such-program-anywhere";
    // A bare name that is found nowhere fails the same way.
    EXPECT_FALSE(XdgDesktopHandlers(env_).OpenAddress("http://example.org"));
}

TEST(XdgEnvironment, ReadsVariablesAndIgnoresRelativePaths) {
    // The last argument, 1, overwrites any value already set in the process.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    setenv("XDG_DATA_DIRS", "/a:relative:/b", 1);
    setenv("XDG_CURRENT_DESKTOP", "X-Cinnamon:GNOME", 1);
    setenv("HOME", "/home/someone", 1);
    const auto env = XdgDesktopHandlers::Environment::FromProcess();
    // A relative XDG_CONFIG_HOME is ignored, and the default under HOME is used instead.
    EXPECT_EQ(env.configHome, "/home/someone/.config");
    // The relative entry is dropped, and the order of the absolute ones is kept.
    EXPECT_EQ(env.dataDirs, (std::vector<std::string>{"/a", "/b"}));
    // XDG_CURRENT_DESKTOP is split at ":" and each name is lowercased.
    EXPECT_EQ(env.desktops, (std::vector<std::string>{"x-cinnamon", "gnome"}));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_DIRS");
    unsetenv("XDG_CURRENT_DESKTOP");
}

} // namespace
} // namespace lumora
