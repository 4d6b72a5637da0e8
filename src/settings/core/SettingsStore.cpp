#include "SettingsStore.h"

#include "FileSystem.h"
#include "RegistryError.h"

#include <algorithm>
#include <optional>

namespace lumora {
namespace {

std::string InDirectory(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : directory + "/" + name;
}

// Creates `path` and whichever of its parents are missing; failures are left to the caller's
// later look at the folder.
void MakeDirectoryPath(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        MakeDirectory(path.substr(0, slash));
    MakeDirectory(path);
}

// Remembers the first registry failure of a sequence of steps that all run.
class FirstFailure {
public:
    template <class Step>
    void Run(Step&& step) {
        try {
            step();
        } catch (const ERegistryException& e) {
            if (!first_)
                first_ = e;
        }
    }
    void ThrowIfAny() const {
        if (first_)
            throw *first_;
    }

private:
    std::optional<ERegistryException> first_;
};

} // namespace

SettingsStore::SettingsStore(SettingsPlaces places, SettingsBackends backends)
    : places_(std::move(places)), backends_(std::move(backends)) {}

void SettingsStore::CreateSlot(int slot) {
    const SettingDef& def = kSettingTable[static_cast<std::size_t>(slot)];
    const std::string section(kOptionsSection);
    const std::string name(def.name);
    SettingVar& var = vars_[static_cast<std::size_t>(slot)];
    try {
        switch (def.cls) {
        case TSettingClass::scBool:
            var.emplace<TBoolVar>(*registry_, section, name, def.defaultNumber != 0);
            break;
        case TSettingClass::scInt:
            var.emplace<TIntVar>(*registry_, section, name, def.min, def.max, def.defaultNumber);
            break;
        case TSettingClass::scStr:
            var.emplace<TStrVar>(*registry_, section, name, std::string(def.defaultText));
            break;
        }
    } catch (const ERegistryException&) {
        // A value that cannot be read leaves its default in place, so that no slot stays empty.
        switch (def.cls) {
        case TSettingClass::scBool:
            var.emplace<TBoolVar>(*registry_, section, name, def.defaultNumber != 0,
                                  TBoolVar::NoRead{});
            break;
        case TSettingClass::scInt:
            var.emplace<TIntVar>(*registry_, section, name, def.min, def.max, def.defaultNumber,
                                 TIntVar::NoRead{});
            break;
        case TSettingClass::scStr:
            var.emplace<TStrVar>(*registry_, section, name, std::string(def.defaultText),
                                 TStrVar::NoRead{});
            break;
        }
        throw;
    }
}

void SettingsStore::FindOwnSkinsDirs() {
    FindOwnSkinsDir();
    ownSkinsDirs_ = {ownSkinsDir_};
    std::vector<std::string> bases{places_.dataHome};
    bases.insert(bases.end(), places_.dataDirs.begin(), places_.dataDirs.end());
    for (const std::string& base : bases) {
        if (base.empty())
            continue;
        const std::string dir = InDirectory(base, "quillbeck/SKINS");
        const bool listed =
            std::find(ownSkinsDirs_.begin(), ownSkinsDirs_.end(), dir) != ownSkinsDirs_.end();
        if (!listed && DirectoryExists(dir))
            ownSkinsDirs_.push_back(dir);
    }
}

void SettingsStore::FindOwnSkinsDir() {
    const std::size_t slash = places_.programFile.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = places_.programFile.substr(0, slash);
        // A program installed with its desktop entry (<prefix>/bin beside
        // <prefix>/share/applications) never writes into its program folder, even when it could
        // (run by root it would leave a folder among the system's programs).
        const bool installed = FileExists(folder + "/../share/applications/lumora-clock.desktop");
        const std::string beside = folder + "/SKINS";
        if (!installed && (DirectoryExists(beside) || MakeDirectory(beside))) {
            ownSkinsDir_ = beside;
            return;
        }
    }
    // An installed program cannot or must not create a folder beside itself: keep the skins
    // with the user's data instead. A failure to create it is not reported.
    ownSkinsDir_ = InDirectory(places_.dataHome, "quillbeck/SKINS");
    MakeDirectoryPath(ownSkinsDir_);
}

void SettingsStore::LoadSettings() {
    FirstFailure failure;
    FindOwnSkinsDirs();
    registry_ =
        std::make_unique<TRegistryIniFile>(*backends_.user, "HKEY_CURRENT_USER", kSettingsKey);
    for (int slot = ssAutoRun; slot <= ssLumoraDirectory; ++slot)
        failure.Run([&] { CreateSlot(slot); });
    if (LumoraDirectory().Value.empty())
        failure.Run([&] { FindPlayerSkinsDir(); });
    for (int slot = ssFadeIn; slot <= ssSelectSkinMethod; ++slot)
        failure.Run([&] { CreateSlot(slot); });
    failure.Run([&] { ReloadOptions(); });
    failure.ThrowIfAny();
}

void SettingsStore::ReloadOptions() {
    FirstFailure failure;
    TRegistryIniFile& reg = *registry_;
    const auto options = kOptionsSection;
    failure.Run([&] { ShowDate().SetVal(reg.ReadBool(options, "ShowDate", false)); });
    failure.Run([&] { PosDate().SetVal(reg.ReadBool(options, "PosDate", true)); });
    failure.Run([&] { LeftGap().SetVal(reg.ReadInteger(options, "LeftGap", 3)); });
    failure.Run([&] { RightGap().SetVal(reg.ReadInteger(options, "RightGap", 3)); });
    failure.Run([&] { TopGap().SetVal(reg.ReadInteger(options, "TopGap", 3)); });
    failure.Run([&] { BottomGap().SetVal(reg.ReadInteger(options, "BottomGap", 3)); });
    failure.Run(
        [&] { SelectSkinMethod().SetVal(reg.ReadInteger(options, "SelectSkinMethod", 1)); });
    failure.ThrowIfAny();
}

void SettingsStore::UpdateAutostart() {
    const AutostartBackend& autostart = *backends_.autostart;
    if (!AutoRun().Value) {
        autostart.Disable();
        return;
    }
    if (places_.programFile.empty())
        throw ERegistryException::CreateKeyFailed(autostart.Where(), "the program file is unknown");
    const std::string error = autostart.Enable(places_.programFile);
    if (!error.empty())
        throw ERegistryException::CreateKeyFailed(autostart.Where(), error);
}

void SettingsStore::SaveSettings(std::int32_t left, std::int32_t top) {
    FirstFailure failure;
    if (registry_) {
        failure.Run([&] { registry_->WriteInteger(kCommonSection, "Left", left); });
        failure.Run([&] { registry_->WriteInteger(kCommonSection, "Top", top); });
    }
    for (SettingVar& var : vars_)
        var.emplace<std::monostate>();
    registry_.reset();
    failure.ThrowIfAny();
}

std::vector<std::string> SettingsStore::TakeNotices() {
    std::vector<std::string> notices = backends_.user->TakeNotices();
    for (std::string& notice : backends_.machine->TakeNotices())
        notices.push_back(std::move(notice));
    return notices;
}

std::string SettingsStore::PlayerSkinsDirFromIcon(std::string_view iconValue) {
    if (iconValue.empty())
        return {};
    // The value is "<program file>,<icon index>"; the program file may be quoted, and may
    // come without an index. Both are taken whole rather than leaving a quote in front or
    // dropping the path.
    std::string_view file;
    if (iconValue.front() == '"') {
        const std::size_t close = iconValue.find('"', 1);
        file = iconValue.substr(1, close == std::string_view::npos ? close : close - 1);
    } else {
        file = iconValue.substr(0, iconValue.find(','));
    }
    const std::size_t end = file.find_last_of("/\\:");
    const std::string_view directory =
        end == std::string_view::npos ? std::string_view() : file.substr(0, end + 1);
    return std::string(directory) + "SKINS";
}

void SettingsStore::FindPlayerSkinsDir() {
    TRegistry machine(*backends_.machine, "HKEY_LOCAL_MACHINE");
    if (!machine.OpenKey("SOFTWARE\\Classes\\Lumora.File\\DefaultIcon", false))
        return;
    const std::string icon = machine.ReadString("");
    if (icon.empty())
        return;
    LumoraDirectory().SetVal(PlayerSkinsDirFromIcon(icon));
}

} // namespace lumora
