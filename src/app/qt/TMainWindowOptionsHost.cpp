/*
 * Implements the options window's host by forwarding every clock call to the matching function of
 * the MainWindow bundle and every options call to the settings store. The store is held by
 * reference and must outlive the host; the functions are moved into the host's own copy.
 */
#include "TMainWindowOptionsHost.h"

#include "FileSystem.h"
#include "OptionsSettings.h"
#include "SettingsStore.h"
#include "UserPaths.h"

namespace lumora {

TMainWindowOptionsHost::TMainWindowOptionsHost(SettingsStore& settings, MainWindow main)
    : settings_(settings), main_(std::move(main)) {}

std::string TMainWindowOptionsHost::ClockSkinPath() const {
    return main_.clockSkinPath();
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

std::string TMainWindowOptionsHost::OwnSkinsDir() const {
    return settings_.OwnSkinsDir();
}

std::vector<std::string> TMainWindowOptionsHost::OwnSkinsDirs() const {
    return settings_.OwnSkinsDirs();
}

LinkAddresses TMainWindowOptionsHost::Addresses() const {
    LinkAddresses addresses;
    // A fresh LinkAddresses is built at each call and filled from the address files found under
    // the user's data home, the system data folders and the executable's folder.
    addresses.ReadFiles(AddressFiles(XdgDataHome(), XdgDataDirs(), ExecutableDirectory()));
    return addresses;
}

} // namespace lumora
