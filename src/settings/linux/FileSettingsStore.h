#pragma once

#include "AutostartEntry.h"
#include "RegistryFile.h"
#include "SettingsStore.h"

#include <string>
#include <vector>

namespace lumora {

// Where the settings live on Linux: the folder of the store files, the autostart entry, and
// the places the store itself uses.
struct SettingsPlaces {
    std::string
        configDirectory; // holds user.reg (HKEY_CURRENT_USER), machine.reg (HKEY_LOCAL_MACHINE)
    std::string autostartEntryFile; // the desktop entry that starts the program at login
    std::string programFile;        // full path of the program file
    std::string
        dataHome; // $XDG_DATA_HOME: holds quillbeck/SKINS when it cannot be beside the program
    // $XDG_DATA_DIRS: each may hold an installed, read-only quillbeck/SKINS.
    std::vector<std::string> dataDirs = {};

    // $XDG_CONFIG_HOME/quillbeck, $XDG_CONFIG_HOME/autostart/Quillbeck.desktop, the running
    // program file, $XDG_DATA_HOME and $XDG_DATA_DIRS, by the XDG rules.
    static SettingsPlaces ForCurrentUser();
};

// The Linux backends of the settings: the two store files and the XDG autostart entry. A base
// of FileSettingsStore, so that they exist before the store they are handed to.
struct SettingsFiles {
    explicit SettingsFiles(const SettingsPlaces& places);
    RegistryFile userFile;
    RegistryFile machineFile;
    AutostartEntry autostartEntry;
};

// The settings store over files: the store of the clock on Linux, with the backends it is
// handed owned beside it.
class FileSettingsStore : public SettingsFiles, public SettingsStore {
public:
    explicit FileSettingsStore(const SettingsPlaces& places);
};

} // namespace lumora
