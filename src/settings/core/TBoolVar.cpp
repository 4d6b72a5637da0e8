/*
 * Binds a yes/no setting to one registry value. SetVal writes before it updates Value, so a write
 * that throws leaves the old value.
 */
#include "TBoolVar.h"

#include "RegistryIniFile.h"
#include "SettingsTable.h"

namespace lumora {

TBoolVar::TBoolVar(TRegistryIniFile& registry, std::string section, std::string name, bool def)
    : TBoolVar(registry, std::move(section), std::move(name), def, NoRead{}) {
    // Section and Name were moved in by the delegated constructor, so the read uses the members,
    // not the moved-from parameters.
    Value = registry.ReadBool(Section, Name, def);
}

TBoolVar::TBoolVar(TRegistryIniFile& registry, std::string section, std::string name, bool value,
                   NoRead)
    : Value(value), Section(std::move(section)), Name(std::move(name)), registry_(&registry) {}

bool TBoolVar::Correct(bool&) const {
    return true;
}

void TBoolVar::SetVal(bool v) {
    // Like integers, Booleans always write to "Options" (see TIntVar::SetVal).
    registry_->WriteBool(kOptionsSection, Name, v);
    Value = v;
}

} // namespace lumora
