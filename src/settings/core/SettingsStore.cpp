#include "SettingsStore.h"

#include "FileSystem.h"
#include "Registry.h"
#include "RegistryError.h"

#include <algorithm>
#include <optional>

namespace lumora {
namespace {

std::string InDirectory(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : directory + "/" + name;
}

} // namespace

SettingsStore::SettingsStore(ProgramPlaces places, SettingsBackends backends)
    : places_(std::move(places)), userStore_(backends.user), machineStore_(backends.machine),
      autostart_(backends.autostart) {}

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
    MakeDirectories(ownSkinsDir_);
}

void SettingsStore::LoadSettings() {
    StepGuard failure;
    FindOwnSkinsDirs();
    registry_ = std::make_unique<TRegistryIniFile>(userStore_, "HKEY_CURRENT_USER", kSettingsKey);
    for (int slot = ssAutoRun; slot <= ssLumoraDirectory; ++slot)
        failure.Run([&] { CreateSlot(slot); });
    if (LumoraDirectory().Value.empty())
        failure.Run([&] { FindPlayerSkinsDir(); });
    for (int slot = ssFadeIn; slot <= ssSelectSkinMethod; ++slot)
        failure.Run([&] { CreateSlot(slot); });
    failure.Run([&] { ReloadOptions(); });
    failure.RethrowFirst();
}

void SettingsStore::ReloadOptions() {
    // A value that cannot be read leaves the others to be stored, all in one update.
    StepGuard failure;
    failure.Run([&] { StoreTogether([&] { ReloadOptionsValues(failure); }); });
    failure.RethrowFirst();
}

void SettingsStore::ReloadOptionsValues(StepGuard& failure) {
    TRegistryIniFile& reg = *registry_;
    for (const TSettingSlot slot : {ssShowDate, ssPosDate, ssLeftGap, ssRightGap, ssTopGap,
                                    ssBottomGap, ssSelectSkinMethod}) {
        const SettingDef& def = SettingOf(slot);
        failure.Run([&] {
            if (def.cls == TSettingClass::scBool)
                Bool(slot).SetVal(reg.ReadBool(kOptionsSection, def.name, def.defaultNumber != 0));
            else
                Int(slot).SetVal(reg.ReadInteger(kOptionsSection, def.name, def.defaultNumber));
        });
    }
}

void SettingsStore::UpdateAutostart() {
    // When the stored settings could not be read, AutoRun holds its default and not what the
    // user chose (who may have switched the entry off): the entry stays as it is until AutoRun
    // is stored again.
    if (userStore_.StoredDataUnread() && !registry_->ValueExists(kOptionsSection, "AutoRun"))
        return;
    if (!AutoRun().Value) {
        autostart_.Disable();
        return;
    }
    if (places_.programFile.empty())
        throw ERegistryException::CreateKeyFailed(autostart_.Place(),
                                                  "the program file is unknown");
    const std::string error = autostart_.Enable(places_.programFile);
    if (!error.empty())
        throw ERegistryException::CreateKeyFailed(autostart_.Place(), error);
}

void SettingsStore::SaveSettings(std::int32_t left, std::int32_t top) {
    StepGuard failure;
    if (registry_) {
        failure.Run([&] { registry_->WriteInteger(kCommonSection, kLeftValue, left); });
        failure.Run([&] { registry_->WriteInteger(kCommonSection, kTopValue, top); });
    }
    for (SettingVar& var : vars_)
        var.emplace<std::monostate>();
    registry_.reset();
    failure.RethrowFirst();
}

void SettingsStore::StoreTogether(const std::function<void()>& body) {
    const std::array<SettingVar, kSettingSlots> before = vars_;
    TRegistry& registry = registry_->Registry();
    const bool hadOptions = registry_->SectionExists(kOptionsSection);
    registry.StartWriteLog();
    const std::string error = userStore_.Batch(body);
    if (error.empty())
        return;
    vars_ = before;
    // The text the first of the writes would have given on its own.
    if (const std::optional<ERegistryException> failure = registry.FirstWriteFailure(error))
        throw *failure;
    const std::string section(kOptionsSection);
    if (!hadOptions)
        throw ERegistryException::CreateKeyFailed(section, error);
    throw ERegistryException::SetDataFailed(section, error);
}

std::vector<StoreNotice> SettingsStore::TakeNotices() {
    std::vector<StoreNotice> notices = userStore_.TakeNotices();
    for (StoreNotice& notice : machineStore_.TakeNotices())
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
    TRegistry machine(machineStore_, "HKEY_LOCAL_MACHINE");
    if (!machine.OpenKey("SOFTWARE\\Classes\\Lumora.File\\DefaultIcon", false))
        return;
    const std::string icon = machine.ReadString("");
    if (icon.empty())
        return;
    LumoraDirectory().SetVal(PlayerSkinsDirFromIcon(icon));
}

} // namespace lumora
