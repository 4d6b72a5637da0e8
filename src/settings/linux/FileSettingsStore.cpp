/*
 * Builds the Linux settings store. ForCurrentUser gathers the XDG places, SettingsFiles turns them
 * into the two store files and the autostart entry, and FileSettingsStore hands those to its
 * SettingsStore base. SettingsFiles is the first base, so its members exist before the store
 * receives them.
 */
#include "FileSettingsStore.h"

#include "FileSystem.h"
#include "UserPaths.h"

namespace lumora {
namespace {

// An empty directory leaves the bare name, relative to the working directory: "" gives "user.reg",
// and "/c" gives "/c/user.reg".
std::string InDirectory(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : directory + "/" + name;
}

} // namespace

SettingsPlaces SettingsPlaces::ForCurrentUser() {
    const std::string config = XdgConfigHome();
    // With no XDG config home the folder stays empty, so both store files land in the working
    // directory.
    return {config.empty() ? std::string() : config + "/quillbeck",
            AutostartEntry::DefaultEntryFile(), ExecutableFile(), XdgDataHome(), XdgDataDirs()};
}

SettingsFiles::SettingsFiles(const SettingsPlaces& places)
    : userFile(InDirectory(places.configDirectory, "user.reg")),
      machineFile(InDirectory(places.configDirectory, "machine.reg")),
      autostartEntry(places.autostartEntryFile) {}

FileSettingsStore::FileSettingsStore(const SettingsPlaces& places)
    : SettingsFiles(places), SettingsStore({places.programFile, places.dataHome, places.dataDirs},
                                           {userFile, machineFile, autostartEntry}) {}

} // namespace lumora
