/*
 * Checks how the options window's values move to and from the settings store. It covers a file
 * round trip across a restart, clamping of out-of-range control values, and a player directory
 * looked up from a registration file when it is empty. It also checks that one Apply is one
 * all-or-nothing write to the user registry. Load builds a file store under a scratch root and
 * loads it, so each call acts like a fresh program start reading what earlier stores saved.
 */
#include "OptionsSettings.h"

#include "FileSettingsStore.h"
#include "MemoryBackends.h"
#include "RegistryError.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace lumora {
namespace {

using test::ScratchDirectory;

struct OptionsSettingsTest : testing::Test {
    ScratchDirectory root;

    std::unique_ptr<FileSettingsStore> Load() {
        // Every place lives under the scratch root, so the tests touch no real user files.
        SettingsPlaces places{root / "config", root / "autostart/Quillbeck.desktop",
                              root / "bin/lumora-clock", root / "data"};
        root.MakeDir("bin");
        auto store = std::make_unique<FileSettingsStore>(places);
        store->LoadSettings();
        return store;
    }
};

TEST_F(OptionsSettingsTest, StoredValuesComeBackAfterARestart) {
    TOptionsValues v;
    v.autoRun = false;
    v.showTrayIcon = false;
    v.ampmTimeFormat = true;
    v.showDate = true;
    v.posDate = false;
    v.leftGap = 0;
    v.rightGap = 17;
    v.topGap = 200;
    v.bottomGap = 9;
    v.lumoraDirectory = "/opt/Player/Skins";
    v.fadeIn = true;
    v.currentSkin = "/opt/Player/Skins/Metal/";
    v.selectSkinMethodIndex = 2;
    {
        // The inner scope ends the first store after saving, so the second Load reads only what
        // reached the files.
        auto store = Load();
        OptionValuesToSettings(v, *store);
        store->SaveSettings(0, 0);
    }
    auto store = Load();
    EXPECT_EQ(SettingsToOptionValues(*store), v);
}

TEST_F(OptionsSettingsTest, OutOfRangeControlsAreHeldByTheSettings) {
    auto store = Load();
    TOptionsValues v = SettingsToOptionValues(*store);
    // The settings apply their own range, not the control's: 400 comes back as 200 and -5 as 0.
    v.leftGap = 400; // the left spin edit allows up to 400
    v.rightGap = -5;
    v.selectSkinMethodIndex = -1; // no selection
    OptionValuesToSettings(v, *store);
    const TOptionsValues back = SettingsToOptionValues(*store);
    EXPECT_EQ(back.leftGap, 200);
    EXPECT_EQ(back.rightGap, 0);
    EXPECT_EQ(back.selectSkinMethodIndex, 0);
    // An index of -1 reads back as 0 while the stored method is 1, so the stored value is the
    // index plus one.
    EXPECT_EQ(store->SelectSkinMethod().Value, 1);
}

TEST_F(OptionsSettingsTest, EmptyPlayerDirectoryIsLookedUpFromTheRegistration) {
    root.MakeDir("config");
    // The registration names the player executable. When the stored directory is empty, that
    // file's folder with SKINS appended is used: "/opt/player/player.exe,0" gives
    // "/opt/player/SKINS".
    std::ofstream(root / "config/machine.reg")
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Lumora.File\\DefaultIcon]\n"
           "@=\"/opt/player/player.exe,0\"\n";
    auto store = Load();
    store->LumoraDirectory().SetVal("");
    const TOptionsValues v = SettingsToOptionValues(*store);
    EXPECT_EQ(v.lumoraDirectory, "/opt/player/SKINS");
    // The derived directory is also written back into the store.
    EXPECT_EQ(store->LumoraDirectory().Value, "/opt/player/SKINS");

    // A directory the user typed is kept as it is.
    store->LumoraDirectory().SetVal("/home/me/skins");
    EXPECT_EQ(SettingsToOptionValues(*store).lumoraDirectory, "/home/me/skins");
}

// OK or Apply is one user action, so one update of the store: all values, or none of them.
TEST(OptionValuesToSettings, OneActionIsOneUpdateOfTheStoreAllOrNothing) {
    const std::string kOptions = "HKEY_CURRENT_USER\\Software\\Quillbeck\\Options";
    test::MemoryRegistry user, machine;
    test::MemoryAutostart autostart;
    // The in-memory registries count writes and can be told to fail, which lets the test see how
    // many writes an apply makes.
    SettingsStore s({"/opt/clock/lumora-clock", "/tmp/none"}, {user, machine, autostart});
    s.LoadSettings();
    TOptionsValues v = SettingsToOptionValues(s);
    v.autoRun = false;
    v.showDate = true;
    v.leftGap = 11;
    v.currentSkin = "/skins/Metal/";
    v.selectSkinMethodIndex = 2;

    const int before = user.writes;
    OptionValuesToSettings(v, s);
    // All changed values reach the user registry in a single write.
    EXPECT_EQ(user.writes - before, 1);
    EXPECT_EQ(s.LeftGap().Value, 11);

    // A store that fails takes none of the next action's values, and the settings keep theirs.
    const RegistryData stored = user.data;
    user.failWrites = true;
    v.showDate = false;
    v.leftGap = 12;
    v.currentSkin = "/skins/Wood/";
    try {
        OptionValuesToSettings(v, s);
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to set data for 'ShowDate'");
    }
    // After the failed write neither the registry data nor the in-memory settings changed:
    // ShowDate stays true, LeftGap 11 and CurrentSkin Metal.
    EXPECT_EQ(user.data, stored);
    EXPECT_TRUE(s.ShowDate().Value);
    EXPECT_EQ(s.LeftGap().Value, 11);
    EXPECT_EQ(s.CurrentSkin().Value, "/skins/Metal/");

    // A store that takes one more write: the whole action is in it, not its first value.
    user.failWrites = false;
    // With one write allowed, a single-write apply stores every value, so both CurrentSkin and
    // ShowDate must show the new action. Any exception is ignored because only the stored data is
    // checked.
    user.writesLeft = 1;
    try {
        OptionValuesToSettings(v, s);
    } catch (const ERegistryException&) {
    }
    const RegistryValue* skin = user.data.FindValue(kOptions, "CurrentSkin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(*skin, RegistryValue::Text("/skins/Wood/"));
    EXPECT_EQ(*user.data.FindValue(kOptions, "ShowDate"), RegistryValue::Text("0"));
}

} // namespace
} // namespace lumora
