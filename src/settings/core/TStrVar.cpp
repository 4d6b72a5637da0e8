/*
 * A text setting bound to one registry value. The reading constructor first fills every field
 * through the NoRead one, then replaces the value with what the registry holds.
 */
#include "TStrVar.h"

#include "RegistryIniFile.h"

namespace lumora {

TStrVar::TStrVar(TRegistryIniFile& registry, std::string section, std::string name, std::string def)
    : TStrVar(registry, std::move(section), std::move(name), std::move(def), NoRead{}) {
    // The members must be read here, not the parameters, because the delegation moved those away.
    // Passing Value as the default keeps `def` when the entry is missing.
    Value = registry.ReadString(Section, Name, Value);
}

TStrVar::TStrVar(TRegistryIniFile& registry, std::string section, std::string name,
                 std::string value, NoRead)
    : Value(std::move(value)), Section(std::move(section)), Name(std::move(name)),
      registry_(&registry) {}

bool TStrVar::Correct(std::string&) const {
    return true;
}

void TStrVar::SetVal(const std::string& v) {
    // The write comes first, so a write that throws leaves Value as it was.
    registry_->WriteString(Section, Name, v);
    Value = v;
}

} // namespace lumora
