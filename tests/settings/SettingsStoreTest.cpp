/*
 * Tests the settings store in two setups: FileSettingsStore over registry text files and an
 * autostart entry in a scratch directory, and SettingsStore over in-memory backends. The fixture
 * writes user.reg and machine.reg itself and reads values back by parsing user.reg from disk, so
 * the checks see what was stored rather than what is held in memory. LoadSettings must come before
 * any accessor. SaveSettings leaves the store unloaded, and the accessors then throw. The tests
 * cover defaults, clamping, immediate storing, autostart, transactions, the player's skins folder,
 * failures, skin folders and the XDG environment variables.
 */
#include "FileSettingsStore.h"
#include "MemoryBackends.h"
#include "RegistryError.h"
#include "RegistryText.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumora {
namespace {

using test::ReadWholeFile;
using test::ScratchDirectory;

// Key under which every option is stored; StoreOptions and Stored both use it.
const std::string kOptionsKey = "HKEY_CURRENT_USER\\Software\\Quillbeck\\Options";

// Each test gets a fresh ScratchDirectory. The constructor makes bin so that the program file's
// folder exists, which lets the own skins folder be placed beside the program.
class SettingsStoreTest : public testing::Test {
protected:
    SettingsStoreTest() { dir.MakeDir("bin"); }

    // Field order is config directory, autostart entry file, program file, data home. The program
    // file itself never has to exist.
    SettingsPlaces Places() const {
        return {dir / "config/quillbeck", dir / "config/autostart/Quillbeck.desktop",
                dir / "bin/lumora-clock", dir / "data"};
    }
    std::string UserReg() const { return dir / "config/quillbeck/user.reg"; }
    // Replaces user.reg with a complete file holding only the Options key. The values must be
    // registry lines, each ending in a newline.
    void StoreOptions(const std::string& values) const {
        dir.Write("config/quillbeck/user.reg", "REGEDIT4\n\n[" + kOptionsKey + "]\n" + values);
    }
    // Writes the default value of the DefaultIcon key to machine.reg, which is where the player's
    // skins folder is taken from.
    void RegisterPlayer(const std::string& iconValue) const {
        dir.Write("config/quillbeck/machine.reg",
                  "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Lumora.File\\DefaultIcon]"
                  "\n@=\"" +
                      iconValue + "\"\n");
    }
    // The stored text of a value in Options, "(missing)" when there is none.
    std::string Stored(const std::string& name) const {
        const RegistryParseResult r = ParseRegistryText(ReadWholeFile(UserReg()));
        // EXPECT rather than ASSERT, so a parse failure is reported while the helper still returns
        // a string.
        EXPECT_TRUE(r.Ok()) << r.error;
        const RegistryValue* v = r.data.FindValue(kOptionsKey, name);
        return v ? v->data : "(missing)";
    }

    ScratchDirectory dir;
};

// With no files yet, the defaults are loaded and only seven options are written back. AutoRun,
// FadeIn, CurrentSkin and the others stay absent from user.reg, and machine.reg is never created.
TEST_F(SettingsStoreTest, FirstStartWritesExactlyTheReloadedOptionsAndTheAutostartEntry) {
    FileSettingsStore settings(Places());
    settings.LoadSettings();
    // AutoRun defaults to true, so this writes the desktop entry.
    settings.UpdateAutostart(); // the first step of applying the settings

    EXPECT_TRUE(settings.AutoRun().Value);
    EXPECT_TRUE(settings.ShowTrayIcon().Value);
    EXPECT_FALSE(settings.AMPMTimeFormat().Value);
    EXPECT_FALSE(settings.ShowDate().Value);
    EXPECT_TRUE(settings.PosDate().Value);
    for (TIntVar* gap :
         {&settings.LeftGap(), &settings.RightGap(), &settings.TopGap(), &settings.BottomGap()})
        EXPECT_EQ(gap->Value, 3) << gap->Name;
    EXPECT_EQ(settings.LumoraDirectory().Value, "");
    EXPECT_FALSE(settings.FadeIn().Value);
    EXPECT_EQ(settings.CurrentSkin().Value, "");
    EXPECT_EQ(settings.SelectSkinMethod().Value, 1);

    // The expected text shows the parent key written empty, values sorted by name, and a blank
    // line closing each key.
    EXPECT_EQ(ReadWholeFile(UserReg()), "REGEDIT4\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Quillbeck]\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Quillbeck\\Options]\n"
                                        "\"BottomGap\"=\"3\"\n"
                                        "\"LeftGap\"=\"3\"\n"
                                        "\"PosDate\"=\"1\"\n"
                                        "\"RightGap\"=\"3\"\n"
                                        "\"SelectSkinMethod\"=\"1\"\n"
                                        "\"ShowDate\"=\"0\"\n"
                                        "\"TopGap\"=\"3\"\n\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "config/quillbeck/machine.reg"));
    // The Exec line holds the program path in quotes.
    EXPECT_NE(ReadWholeFile(dir / "config/autostart/Quillbeck.desktop")
                  .find("Exec=\"" + dir / "bin/lumora-clock\"\n"),
              std::string::npos);
    // bin exists, so the skins folder goes beside the program and is created.
    EXPECT_EQ(settings.OwnSkinsDir(), dir / "bin/SKINS");
    EXPECT_TRUE(std::filesystem::is_directory(settings.OwnSkinsDir()));

    // The two arguments are the window position, stored as Left and Top under the Common key; the
    // negative Top is kept as "-4".
    settings.SaveSettings(120, -4);
    // Once saved, the store is unloaded, and an accessor throws std::bad_variant_access instead of
    // returning a stale value.
    EXPECT_FALSE(settings.Loaded());
    EXPECT_THROW(settings.ShowDate(), std::bad_variant_access);
    EXPECT_NE(ReadWholeFile(UserReg()).find("[HKEY_CURRENT_USER\\Software\\Quillbeck\\Common]\n"
                                            "\"Left\"=\"120\"\n\"Top\"=\"-4\"\n"),
              std::string::npos);
}

// Each row gives a stored text, the value the load should produce, and the text expected on disk
// after the load.
TEST_F(SettingsStoreTest, StoredValuesAreReadClampedAndWrittenBack) {
    struct Case {
        const char* name;
        const char* stored;
        std::int32_t loaded;
        const char* storedAfterLoad;
    };
    // SelectSkinMethod is clamped to 1..3 and the gaps to 0..200. "0x10" is read as hex 16, and
    // "big" falls back to the default 3. A bool reads "2" as 1 and "x" as 0. AMPMTimeFormat is not
    // among the seven written back, so its "5" stays on disk while it loads as 1.
    const Case cases[] = {
        {"SelectSkinMethod", "0", 1, "1"}, {"SelectSkinMethod", "7", 3, "3"},
        {"LeftGap", "500", 200, "200"},    {"RightGap", "-1", 0, "0"},
        {"TopGap", "0x10", 16, "16"},      {"BottomGap", "big", 3, "3"},
        {"ShowDate", "2", 1, "1"},         {"ShowDate", "x", 0, "0"},
        {"PosDate", "0", 0, "0"},          {"AMPMTimeFormat", "5", 1, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "=" << c.stored);
        StoreOptions("\"" + std::string(c.name) + "\"=\"" + c.stored + "\"\n");
        FileSettingsStore settings(Places());
        settings.LoadSettings();
        // -99 matches no expected value, so a name that finds no setting shows up as a failure.
        std::int32_t loaded = -99;
        for (const SettingVar& var : settings.SettingVars()) {
            // Each entry of SettingVars is a variant, so both the bool and the int alternative are
            // checked by Name.
            if (const auto* b = std::get_if<TBoolVar>(&var); b && b->Name == c.name)
                loaded = b->Value;
            if (const auto* n = std::get_if<TIntVar>(&var); n && n->Name == c.name)
                loaded = n->Value;
        }
        EXPECT_EQ(loaded, c.loaded);
        // The seven reloaded options are written back; others stay as they were stored.
        EXPECT_EQ(Stored(c.name), c.storedAfterLoad);
    }
}

// SetVal writes to user.reg at once. The inner block ends the first store before a second one
// reloads the files.
TEST_F(SettingsStoreTest, ChangesAreStoredAtOnceAndSurviveARestart) {
    {
        FileSettingsStore settings(Places());
        settings.LoadSettings();
        settings.ShowDate().SetVal(true);
        EXPECT_EQ(Stored("ShowDate"), "1"); // at once, before any save
        settings.PosDate().SetVal(false);
        // SetVal clamps: 400 becomes 200, both in memory and in the stored text checked at the
        // end.
        settings.LeftGap().SetVal(400);
        EXPECT_EQ(settings.LeftGap().Value, 200);
        settings.CurrentSkin().SetVal("/home/me/Skins/Metal/");
        settings.AMPMTimeFormat().SetVal(true);
        settings.SaveSettings(0, 0);
    }
    FileSettingsStore again(Places());
    again.LoadSettings();
    EXPECT_TRUE(again.ShowDate().Value);
    EXPECT_FALSE(again.PosDate().Value);
    EXPECT_EQ(again.LeftGap().Value, 200);
    EXPECT_EQ(again.CurrentSkin().Value, "/home/me/Skins/Metal/");
    EXPECT_TRUE(again.AMPMTimeFormat().Value);
    EXPECT_EQ(Stored("LeftGap"), "200");
}

TEST_F(SettingsStoreTest, AutostartFollowsAutoRun) {
    FileSettingsStore settings(Places());
    settings.LoadSettings();
    const std::string entry = dir / "config/autostart/Quillbeck.desktop";
    settings.AutoRun().SetVal(false);
    settings.UpdateAutostart(); // no entry yet: nothing to remove, no error
    EXPECT_FALSE(std::filesystem::exists(entry));
    settings.AutoRun().SetVal(true);
    settings.UpdateAutostart();
    EXPECT_TRUE(std::filesystem::exists(entry));
    settings.AutoRun().SetVal(false);
    settings.UpdateAutostart();
    EXPECT_FALSE(std::filesystem::exists(entry));
    // AutoRun is not among the options written back on load, but SetVal stored it.
    EXPECT_EQ(Stored("AutoRun"), "0");

    // An entry that cannot be written reports the registry's text with the entry's path.
    settings.AutoRun().SetVal(true);
    // A directory at the entry's path makes writing the entry fail.
    std::filesystem::create_directories(entry);
    try {
        settings.UpdateAutostart();
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to create key " + entry);
    }
}

TEST_F(SettingsStoreTest, UnreadableSettingsLeaveTheAutostartEntryAsItIs) {
    // The user had switched autostart off (no entry); then the settings file was damaged.
    dir.Write("config/quillbeck/user.reg", std::string(64, '\0'));
    FileSettingsStore settings(Places());
    settings.LoadSettings();
    EXPECT_TRUE(settings.AutoRun().Value); // the default, not the user's choice
    const std::string entry = dir / "config/autostart/Quillbeck.desktop";
    // The damaged file could not be parsed, so AutoRun holds only its default; UpdateAutostart
    // then leaves the entry as it is and does not create it.
    settings.UpdateAutostart();
    EXPECT_FALSE(std::filesystem::exists(entry));
    // Once the user stores AutoRun again (OK in the options window), it is followed.
    settings.AutoRun().SetVal(true);
    settings.UpdateAutostart();
    EXPECT_TRUE(std::filesystem::exists(entry));
}

// The store is plain logic over the backends it is handed: the same settings over a registry
// and an autostart entry that are no files (as on Windows).
TEST(SettingsStoreOverBackends, LoadsAppliesAndStoresThroughTheBackendsHandedIn) {
    ScratchDirectory dir;
    test::MemoryRegistry user, machine;
    test::MemoryAutostart autostart;
    // Takes the program file and data home, then the user registry, machine registry and autostart
    // backends, which the test keeps so it can inspect them.
    SettingsStore settings({dir / "bin/lumora-clock", dir / "data"}, {user, machine, autostart});
    settings.LoadSettings();
    // The key made, then the seven reloaded options stored together: two writes, not eight.
    EXPECT_EQ(user.writes, 2);
    settings.UpdateAutostart();
    EXPECT_EQ(autostart.program, dir / "bin/lumora-clock");
    EXPECT_EQ(settings.LeftGap().Value, 3);
    const RegistryValue* gap = user.data.FindValue(kOptionsKey, "LeftGap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(*gap, RegistryValue::Text("3"));
    settings.AutoRun().SetVal(false);
    settings.UpdateAutostart();
    EXPECT_FALSE(autostart.program);
    // The machine registry is only read: no option is ever written there.
    EXPECT_EQ(machine.writes, 0);

    // A transaction whose update fails leaves every setting as it was.
    user.failWrites = true;
    // StoreTogether runs the lambda and stores its changes in one update. When that update throws,
    // the values in memory go back to what they were before.
    EXPECT_THROW(settings.StoreTogether([&] {
        settings.LeftGap().SetVal(40);
        settings.CurrentSkin().SetVal("/skins/a/");
    }),
                 ERegistryException);
    EXPECT_EQ(settings.LeftGap().Value, 3);
    EXPECT_EQ(settings.CurrentSkin().Value, "");
}

// The icon value loses its ",index" suffix and any surrounding quotes, then its file name is
// replaced by SKINS. A comma inside quotes stays part of the path. "C:player.exe,1" keeps only the
// drive, giving "C:SKINS"; ",0" gives just "SKINS"; an empty value gives an empty result.
TEST_F(SettingsStoreTest, PlayerSkinsDirectoryComesFromTheRegistration) {
    struct Case {
        const char* icon;
        const char* directory;
    };
    const Case cases[] = {
        {"/opt/player/player,0", "/opt/player/SKINS"},
        {"C:\\PLAYER\\PLAYER.EXE,0", "C:\\PLAYER\\SKINS"},
        {"C:player.exe,1", "C:SKINS"},
        {"/opt/player/player", "/opt/player/SKINS"},             // no icon index: the whole path
        {"\"/opt/my player/player\",0", "/opt/my player/SKINS"}, // quoted: no quote kept
        {"\"/opt/a,b/player\",0", "/opt/a,b/SKINS"},
        {"player.exe,0", "SKINS"},
        {",0", "SKINS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        EXPECT_EQ(SettingsStore::PlayerSkinsDirFromIcon(c.icon), c.directory);
    }
    EXPECT_EQ(SettingsStore::PlayerSkinsDirFromIcon(""), "");

    // A registered player fills LumoraDirectory on the first load, and the value is stored.
    RegisterPlayer("/opt/player/player,0");
    {
        FileSettingsStore settings(Places());
        settings.LoadSettings();
        EXPECT_EQ(settings.LumoraDirectory().Value, "/opt/player/SKINS");
        EXPECT_EQ(Stored("LumoraDirectory"), "/opt/player/SKINS");
        settings.LumoraDirectory().SetVal("/home/me/skins");
        settings.SaveSettings(0, 0);
    }
    // A directory already chosen is kept.
    FileSettingsStore settings(Places());
    settings.LoadSettings();
    EXPECT_EQ(settings.LumoraDirectory().Value, "/home/me/skins");
}

// A type mismatch makes LoadSettings throw only after every setting is loaded. CurrentSkin keeps
// its default, LeftGap takes the stored 9, and SelectSkinMethod is still written back.
TEST_F(SettingsStoreTest, RegistryFailuresStillLeaveEverySettingLoaded) {
    // A text setting stored with another type: the load reports it and goes on.
    dir.Write("config/quillbeck/user.reg", "REGEDIT4\n\n[" + kOptionsKey +
                                               "]\n\"CurrentSkin\"=dword:00000001\n"
                                               "\"LeftGap\"=\"9\"\n");
    FileSettingsStore settings(Places());
    try {
        settings.LoadSettings();
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'CurrentSkin'");
    }
    EXPECT_EQ(settings.CurrentSkin().Value, "");
    EXPECT_EQ(settings.LeftGap().Value, 9);
    EXPECT_EQ(settings.SelectSkinMethod().Value, 1);
    EXPECT_EQ(Stored("SelectSkinMethod"), "1");

    // A store that cannot be written: the defaults are used and the first failure is told.
    ScratchDirectory other;
    // A file named config prevents config/quillbeck from being made, so the first key cannot be
    // created.
    other.Write("config", "a file where the directory belongs");
    FileSettingsStore blocked({other / "config/quillbeck", other / "autostart.desktop",
                               other / "lumora-clock", other / "data"});
    try {
        blocked.LoadSettings();
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to create key Options");
    }
    EXPECT_EQ(blocked.TopGap().Value, 3);
    EXPECT_TRUE(blocked.AutoRun().Value);
    // Saving fails too, yet the store still ends up unloaded.
    EXPECT_THROW(blocked.SaveSettings(1, 2), ERegistryException);
    EXPECT_FALSE(blocked.Loaded());
}

// The program's folder does not exist, so the skins folder moves under data home in
// quillbeck/SKINS and is created there.
TEST_F(SettingsStoreTest, OwnSkinsDirFallsBackToTheUsersDataWhenItCannotBeBesideTheProgram) {
    FileSettingsStore installed({dir / "config/quillbeck", dir / "autostart.desktop",
                                 dir / "no/such/dir/lumora-clock", dir / "data"});
    installed.LoadSettings();
    EXPECT_EQ(installed.OwnSkinsDir(), dir / "data/quillbeck/SKINS");
    EXPECT_TRUE(std::filesystem::is_directory(installed.OwnSkinsDir()));
}

// The program's own skins: its first folder, then the user's folder and installed folders that
// exist, each once, in the order of XDG_DATA_DIRS.
TEST_F(SettingsStoreTest, OwnSkinsDirsAddTheUsersAndInstalledFoldersThatExist) {
    dir.MakeDir("data/quillbeck/SKINS");
    dir.MakeDir("usr/share/quillbeck/SKINS");
    dir.MakeDir("opt/share/quillbeck/SKINS");
    dir.MakeDir("empty/share");
    // The list holds an existing folder with no SKINS, a repeated entry, a missing folder and an
    // empty string. Only folders that have SKINS are kept, once each, in the order they first
    // appear, so opt comes before usr.
    const std::vector<std::string> dataDirs{dir / "empty/share", dir / "opt/share", dir / "missing",
                                            dir / "usr/share",   dir / "opt/share", ""};
    struct Case {
        std::string program;
        std::vector<std::string> own;
    };
    const Case cases[] = {
        {dir / "bin/lumora-clock",
         {dir / "bin/SKINS", dir / "data/quillbeck/SKINS", dir / "opt/share/quillbeck/SKINS",
          dir / "usr/share/quillbeck/SKINS"}},
        {dir / "no/such/dir/lumora-clock",
         {dir / "data/quillbeck/SKINS", dir / "opt/share/quillbeck/SKINS",
          dir / "usr/share/quillbeck/SKINS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // The fifth field is the list of data directories.
        FileSettingsStore settings({dir / "config/quillbeck", dir / "autostart.desktop", c.program,
                                    dir / "data", dataDirs});
        settings.LoadSettings();
        EXPECT_EQ(settings.OwnSkinsDirs(), c.own);
        EXPECT_EQ(settings.OwnSkinsDir(), c.own.front());
    }
}

// A desktop file under share/applications beside bin marks the program as installed, so nothing is
// created next to the program.
TEST_F(SettingsStoreTest, InstalledProgramKeepsSkinsWithTheUsersDataThoughItCouldWriteBesideIt) {
    // <prefix>/bin/lumora-clock with <prefix>/share/applications/lumora-clock.desktop, all
    // writable (as for root and /usr).
    dir.MakeDir("prefix/bin");
    dir.Write("prefix/share/applications/lumora-clock.desktop", "[Desktop Entry]\n");
    FileSettingsStore installed({dir / "config/quillbeck", dir / "autostart.desktop",
                                 dir / "prefix/bin/lumora-clock", dir / "data"});
    installed.LoadSettings();
    EXPECT_EQ(installed.OwnSkinsDir(), dir / "data/quillbeck/SKINS");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefix/bin/SKINS"));
}

// setenv changes the whole test process's environment, so these variables are unset again before
// the test ends.
TEST_F(SettingsStoreTest, PlacesFollowTheXdgVariables) {
    setenv("XDG_CONFIG_HOME", (dir / "xdgconfig").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "xdgdata").c_str(), 1);
    const SettingsPlaces places = SettingsPlaces::ForCurrentUser();
    EXPECT_EQ(places.configDirectory, dir / "xdgconfig/quillbeck");
    EXPECT_EQ(places.autostartEntryFile, dir / "xdgconfig/autostart/Quillbeck.desktop");
    EXPECT_EQ(places.dataHome, dir / "xdgdata");
    // The program file is the running test binary itself.
    EXPECT_EQ(std::filesystem::path(places.programFile).filename(), "settings_tests");
    // Relative entries of XDG_DATA_DIRS are left out; unset or empty means the default.
    setenv("XDG_DATA_DIRS", ("relative:" + (dir / "one/") + "::" + (dir / "two")).c_str(), 1);
    // "relative" and the empty entry are dropped, and the trailing slash of one/ is removed.
    EXPECT_EQ(SettingsPlaces::ForCurrentUser().dataDirs,
              (std::vector<std::string>{dir / "one", dir / "two"}));
    setenv("XDG_DATA_DIRS", "", 1);
    EXPECT_EQ(SettingsPlaces::ForCurrentUser().dataDirs,
              (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
    unsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(SettingsPlaces::ForCurrentUser().dataDirs,
              (std::vector<std::string>{"/usr/local/share", "/usr/share"}));

    FileSettingsStore settings(places);
    settings.LoadSettings();
    settings.ShowDate().SetVal(true);
    EXPECT_NE(ReadWholeFile(dir / "xdgconfig/quillbeck/user.reg").find("\"ShowDate\"=\"1\""),
              std::string::npos);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // The test program's own SKINS folder is left alone.
    std::error_code ignored;
    // With the variables set, the own skins folder may lie beside the test binary, outside the
    // scratch directory. Only that folder is removed, and any error is ignored.
    if (settings.OwnSkinsDir().find(dir.Path()) != 0)
        std::filesystem::remove(settings.OwnSkinsDir(), ignored);
}

} // namespace
} // namespace lumora
