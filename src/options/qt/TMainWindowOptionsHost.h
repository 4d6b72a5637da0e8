#pragma once

#include "TOptionsHost.h"
#include "TOptionsWindows.h"

namespace lumora {

class SettingsStore;

// The options window's host in the running program: the main window's clock and operations,
// given as functions, and the settings store.
class TMainWindowOptionsHost final : public TOptionsHost {
public:
    // `settings` outlives the host; every function of `main` is set.
    TMainWindowOptionsHost(SettingsStore& settings, TOptionsWindows::MainWindow main);

    std::string ClockSkinPath() const override;
    void SetClockSkinPath(const std::string& path) override;
    void FitToClock() override;
    void ApplySettings(bool atStart) override;
    TOptionsValues LoadOptions() override;
    void StoreOptions(const TOptionsValues& values) override;
    std::string OwnSkinsDir() const override;

private:
    SettingsStore& settings_;
    TOptionsWindows::MainWindow main_;
};

} // namespace lumora
