// The settings store over the Linux backends: REGEDIT4 store files under the user's XDG
// configuration folder and the XDG autostart entry.

#include "SettingsStore.h"

#include "AutostartEntry.h"
#include "RegistryFile.h"
#include "UserPaths.h"

namespace lumora {
namespace {

std::string InDirectory(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : directory + "/" + name;
}

SettingsBackends LinuxBackends(const SettingsPlaces& places) {
    SettingsBackends backends;
    backends.user = std::make_unique<RegistryFile>(InDirectory(places.configDirectory, "user.reg"));
    backends.machine =
        std::make_unique<RegistryFile>(InDirectory(places.configDirectory, "machine.reg"));
    backends.autostart = std::make_unique<AutostartEntry>(places.autostartEntryFile);
    return backends;
}

} // namespace

SettingsPlaces SettingsPlaces::ForCurrentUser() {
    const std::string config = XdgConfigHome();
    return {config.empty() ? std::string() : config + "/quillbeck",
            AutostartEntry::DefaultEntryFile(), ProgramFilePath(), XdgDataHome(), XdgDataDirs()};
}

SettingsStore::SettingsStore(SettingsPlaces places)
    : SettingsStore(places, LinuxBackends(places)) {}

} // namespace lumora
