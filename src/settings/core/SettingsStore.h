#pragma once

#include "AutostartBackend.h"
#include "RegistryBackend.h"
#include "RegistryIniFile.h"
#include "SettingsTable.h"
#include "TBoolVar.h"
#include "TIntVar.h"
#include "TStrVar.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lumora {

// Where the settings store keeps and finds things.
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

// The stores the settings live in, handed in by the program for its platform: the registry of
// the current user and of the machine, and the autostart entry. None may be null.
struct SettingsBackends {
    std::unique_ptr<RegistryBackend> user;
    std::unique_ptr<RegistryBackend> machine;
    std::unique_ptr<AutostartBackend> autostart;
};

// One slot of the settings table: empty, or one setting object.
using SettingVar = std::variant<std::monostate, TIntVar, TStrVar, TBoolVar>;

// The program's settings: one setting object per stored value, bound to the registry store of
// the current user, plus the autostart entry, the player's skin directory and the program's
// own skin directory. Every change goes through a setting's SetVal and is stored at once.
// Settings exist from LoadSettings to SaveSettings; reading one outside that span throws
// std::bad_variant_access.
class SettingsStore {
public:
    // Over the Linux store files in places.configDirectory and the XDG autostart entry.
    explicit SettingsStore(SettingsPlaces places);
    // Over the given stores; places.configDirectory and autostartEntryFile are not used.
    SettingsStore(SettingsPlaces places, SettingsBackends backends);

    // Opens the settings key (creating it), finds or creates OwnSkinsDir, creates the 13
    // setting objects in table order (finding the player's skin directory when
    // LumoraDirectory is empty, before FadeIn), then ReloadOptions. A registry failure does
    // not stop the load: every setting gets a value (its default where reading failed), then
    // the first failure is thrown as ERegistryException.
    void LoadSettings();
    // Reads ShowDate, PosDate, the four gaps and SelectSkinMethod again and stores each through
    // SetVal, so that they stand in the store, clamped. Throws the first ERegistryException
    // after trying all seven.
    void ReloadOptions();
    // Writes the autostart entry for the program file when AutoRun is true (throws
    // ERegistryException "Failed to create key <where the entry lives>" when that fails), else
    // removes it (a missing entry is no error).
    void UpdateAutostart();
    // Writes `left` and `top` to Common\Left and Common\Top, then frees the setting objects
    // and the registry object (also when the write threw; the exception is passed on).
    void SaveSettings(std::int32_t left, std::int32_t top);
    // Sets LumoraDirectory from the player's registration: the default value of
    // HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Lumora.File\DefaultIcon ("<program file>,<icon>"),
    // its program file's directory (up to the last "/", "\" or ":") followed by "SKINS".
    // A missing or empty registration leaves it unchanged.
    void FindPlayerSkinsDir();

    // The directory part of a DefaultIcon value followed by "SKINS", or "" for an empty value.
    static std::string PlayerSkinsDirFromIcon(std::string_view iconValue);

    // The program's own skin directory, without a trailing "/": SKINS beside the program file,
    // or $XDG_DATA_HOME/quillbeck/SKINS where that cannot be created. Set by LoadSettings.
    const std::string& OwnSkinsDir() const { return ownSkinsDir_; }
    // Every folder of the program's own skins, found at load: OwnSkinsDir first, then the
    // user's $XDG_DATA_HOME/quillbeck/SKINS (when it exists and is another folder), then each
    // existing quillbeck/SKINS under $XDG_DATA_DIRS, where installed skins live.
    const std::vector<std::string>& OwnSkinsDirs() const { return ownSkinsDirs_; }

    bool Loaded() const { return registry_ != nullptr; }
    // The ini-style registry object on Software\Quillbeck (the window position in Common, the
    // placement in TMainForm). Valid between LoadSettings and SaveSettings.
    TRegistryIniFile& SettingsRegistry() { return *registry_; }
    const std::array<SettingVar, kSettingSlots>& SettingVars() const { return vars_; }

    TBoolVar& AutoRun() { return Bool(ssAutoRun); }
    TBoolVar& ShowTrayIcon() { return Bool(ssShowTrayIcon); }
    TBoolVar& AMPMTimeFormat() { return Bool(ssAMPMTimeFormat); }
    TBoolVar& ShowDate() { return Bool(ssShowDate); }
    TBoolVar& PosDate() { return Bool(ssPosDate); }
    TIntVar& LeftGap() { return Int(ssLeftGap); }
    TIntVar& RightGap() { return Int(ssRightGap); }
    TIntVar& TopGap() { return Int(ssTopGap); }
    TIntVar& BottomGap() { return Int(ssBottomGap); }
    TStrVar& LumoraDirectory() { return Str(ssLumoraDirectory); }
    TBoolVar& FadeIn() { return Bool(ssFadeIn); }
    TStrVar& CurrentSkin() { return Str(ssCurrentSkin); }
    TIntVar& SelectSkinMethod() { return Int(ssSelectSkinMethod); }
    // SelectSkinMethod by name; its range keeps it to the named values.
    TSelectSkinMethod SkinMethod() {
        return static_cast<TSelectSkinMethod>(SelectSkinMethod().Value);
    }

    // What the store files have to tell the user since the last call (a line that could not
    // be read, a file moved aside), each once.
    std::vector<std::string> TakeNotices();

    const SettingsPlaces& Places() const { return places_; }
    RegistryBackend& UserStore() { return *backends_.user; }
    RegistryBackend& MachineStore() { return *backends_.machine; }

private:
    TBoolVar& Bool(int slot) { return std::get<TBoolVar>(vars_[slot]); }
    TIntVar& Int(int slot) { return std::get<TIntVar>(vars_[slot]); }
    TStrVar& Str(int slot) { return std::get<TStrVar>(vars_[slot]); }
    void CreateSlot(int slot);
    void FindOwnSkinsDir();
    void FindOwnSkinsDirs();

    SettingsPlaces places_;
    SettingsBackends backends_;
    std::unique_ptr<TRegistryIniFile> registry_;
    std::array<SettingVar, kSettingSlots> vars_;
    std::string ownSkinsDir_;
    std::vector<std::string> ownSkinsDirs_;
};

} // namespace lumora
