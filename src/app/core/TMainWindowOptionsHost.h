#pragma once

#include "TLumoraLabel.h"
#include "TOptionsHost.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

class SettingsStore;

// The options window's host in the running program, on either platform: the main window's
// clock and operations, given as functions, and the settings store.
class TMainWindowOptionsHost final : public TOptionsHost {
public:
    struct MainWindow {
        std::function<std::string()> clockSkinPath;               // the clock's BitmapFullPath
        std::function<void(const std::string&)> setClockSkinPath; // sets it (loads the skin)
        std::function<void()> fitToClock;                         // FitToClock
        std::function<void(bool atStart)> applySettings;          // ApplySettings
        std::function<bool()> clockHasMarkerGlyphs;               // the clock's skin has a, p
        std::function<TLumoraLabel::ShownSkin()> shownSkin;       // what the clock shows
        std::function<void(TLumoraLabel::ShownSkin)> showAgain;   // shows it again as it was
    };

    // `settings` outlives the host; every function of `main` is set. `addressFiles` are the
    // addresses files, later ones overriding earlier ones (see AddressFiles).
    TMainWindowOptionsHost(SettingsStore& settings, MainWindow main,
                           std::vector<std::string> addressFiles);

    std::string ClockSkinPath() const override;
    bool ClockHasMarkerGlyphs() const override;
    void SetClockSkinPath(const std::string& path) override;
    void FitToClock() override;
    void ApplySettings(bool atStart) override;
    TOptionsValues LoadOptions() override;
    void StoreOptions(const TOptionsValues& values) override;
    std::vector<std::string> OwnSkinsDirs() const override;
    void KeepShownSkin() override;
    void RestoreShownSkin() override;
    // Read afresh from the addresses files at every call, so that an edit shows in the next
    // options window.
    LinkAddresses Addresses() const override;

private:
    SettingsStore& settings_;
    MainWindow main_;
    std::vector<std::string> addressFiles_;
    std::optional<TLumoraLabel::ShownSkin> kept_;
};

} // namespace lumora
