/*
 * Implements TOptionsHost for the running program. Clock calls are forwarded to the MainWindow
 * functions, and option values are converted to and from settings_ by the OptionsSettings helpers.
 * KeepShownSkin and RestoreShownSkin work as a pair around a snapshot held in kept_. Addresses
 * rereads addressFiles_ at each call.
 */
#include "TMainWindowOptionsHost.h"

#include "OptionsSettings.h"
#include "SettingsStore.h"

#include <utility>

namespace lumora {

TMainWindowOptionsHost::TMainWindowOptionsHost(SettingsStore& settings, MainWindow main,
                                               std::vector<std::string> addressFiles)
    : settings_(settings), main_(std::move(main)), addressFiles_(std::move(addressFiles)) {}

std::string TMainWindowOptionsHost::ClockSkinPath() const {
    return main_.clockSkinPath();
}

bool TMainWindowOptionsHost::ClockHasMarkerGlyphs() const {
    return main_.clockHasMarkerGlyphs();
}

void TMainWindowOptionsHost::SetClockSkinPath(const std::string& path) {
    main_.setClockSkinPath(path);
}

void TMainWindowOptionsHost::FitToClock() {
    main_.fitToClock();
}

void TMainWindowOptionsHost::ApplySettings(bool atStart) {
    main_.applySettings(atStart);
}

TOptionsValues TMainWindowOptionsHost::LoadOptions() {
    return SettingsToOptionValues(settings_);
}

void TMainWindowOptionsHost::StoreOptions(const TOptionsValues& values) {
    OptionValuesToSettings(values, settings_);
}

std::vector<std::string> TMainWindowOptionsHost::OwnSkinsDirs() const {
    return settings_.OwnSkinsDirs();
}

void TMainWindowOptionsHost::KeepShownSkin() {
    // A second Keep without a Restore replaces the earlier snapshot.
    kept_ = main_.shownSkin();
}

void TMainWindowOptionsHost::RestoreShownSkin() {
    // A Restore without a Keep, or a second Restore, does nothing. The reset means a snapshot is
    // shown again at most once.
    if (kept_) {
        main_.showAgain(std::move(*kept_));
        kept_.reset();
    }
}

LinkAddresses TMainWindowOptionsHost::Addresses() const {
    LinkAddresses addresses;
    // A fresh LinkAddresses is built for each call, so nothing from an earlier read carries over.
    addresses.ReadFiles(addressFiles_);
    return addresses;
}

} // namespace lumora
