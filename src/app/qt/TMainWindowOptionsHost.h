#pragma once

#include "TOptionsHost.h"

#include <functional>
#include <string>

namespace lumora {

class SettingsStore;

// The options window's host in the running program: the main window's clock and operations,
// given as functions, and the settings store.
class TMainWindowOptionsHost final : public TOptionsHost {
public:
    // What the options window needs of the main window.
    struct MainWindow {
        std::function<std::string()> clockSkinPath;               // the clock's BitmapFullPath
        std::function<void(const std::string&)> setClockSkinPath; // sets it (loads the skin)
        std::function<void()> fitToClock;                         // FitToClock
        std::function<void(bool atStart)> applySettings;          // ApplySettings
    };

    // `settings` outlives the host; every function of `main` is set.
    TMainWindowOptionsHost(SettingsStore& settings, MainWindow main);

    std::string ClockSkinPath() const override;
    void SetClockSkinPath(const std::string& path) override;
    void FitToClock() override;
    void ApplySettings(bool atStart) override;
    TOptionsValues LoadOptions() override;
    void StoreOptions(const TOptionsValues& values) override;
    std::string OwnSkinsDir() const override;
    std::vector<std::string> OwnSkinsDirs() const override;
    // Read afresh from the addresses files at every call, so that an edit shows in the next
    // options window.
    LinkAddresses Addresses() const override;

private:
    SettingsStore& settings_;
    MainWindow main_;
};

} // namespace lumora
