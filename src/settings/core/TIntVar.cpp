#include "TIntVar.h"

#include "RegistryIniFile.h"
#include "SettingsTable.h"

namespace lumora {

TIntVar::TIntVar(TRegistryIniFile& registry, std::string section, std::string name,
                 std::int32_t min, std::int32_t max, std::int32_t def)
    : TIntVar(registry, std::move(section), std::move(name), min, max, def, NoRead{}) {
    Value = registry.ReadInteger(Section, Name, def);
    Correct(Value);
}

TIntVar::TIntVar(TRegistryIniFile& registry, std::string section, std::string name,
                 std::int32_t min, std::int32_t max, std::int32_t value, NoRead)
    : Value(value), Min(min), Max(max), Section(std::move(section)), Name(std::move(name)),
      registry_(&registry) {
    Correct(Value);
}

bool TIntVar::Correct(std::int32_t& v) const {
    if (v < Min)
        v = Min;
    if (v > Max)
        v = Max;
    return true;
}

void TIntVar::SetVal(std::int32_t v) {
    if (Correct(v)) {
        // Integer and Boolean settings always write to "Options", whatever their section; every
        // such setting lives there, so stored settings rely on nothing else.
        registry_->WriteInteger(kOptionsSection, Name, v);
        Value = v;
    }
}

} // namespace lumora
