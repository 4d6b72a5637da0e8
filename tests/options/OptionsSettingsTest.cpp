#include "OptionsSettings.h"

#include "FileSettingsStore.h"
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
    v.leftGap = 400; // the left spin edit allows up to 400
    v.rightGap = -5;
    v.selectSkinMethodIndex = -1; // no selection
    OptionValuesToSettings(v, *store);
    const TOptionsValues back = SettingsToOptionValues(*store);
    EXPECT_EQ(back.leftGap, 200);
    EXPECT_EQ(back.rightGap, 0);
    EXPECT_EQ(back.selectSkinMethodIndex, 0);
    EXPECT_EQ(store->SelectSkinMethod().Value, 1);
}

TEST_F(OptionsSettingsTest, EmptyPlayerDirectoryIsLookedUpFromTheRegistration) {
    root.MakeDir("config");
    std::ofstream(root / "config/machine.reg")
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Lumora.File\\DefaultIcon]\n"
           "@=\"/opt/player/player.exe,0\"\n";
    auto store = Load();
    store->LumoraDirectory().SetVal("");
    const TOptionsValues v = SettingsToOptionValues(*store);
    EXPECT_EQ(v.lumoraDirectory, "/opt/player/SKINS");
    EXPECT_EQ(store->LumoraDirectory().Value, "/opt/player/SKINS");

    // A directory the user typed is kept as it is.
    store->LumoraDirectory().SetVal("/home/me/skins");
    EXPECT_EQ(SettingsToOptionValues(*store).lumoraDirectory, "/home/me/skins");
}

} // namespace
} // namespace lumora
