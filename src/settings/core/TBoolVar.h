#pragma once

#include <string>

namespace lumora {

class TRegistryIniFile;

// A yes/no setting bound to one registry value ("0" or "1"; any non-zero integer reads as
// true), read once at creation and written at every change.
class TBoolVar {
public:
    // Reads `Value` from `name` in `section`; `def` when it is missing or no integer. Throws
    // ERegistryException when the stored value has a non-text type.
    TBoolVar(TRegistryIniFile& registry, std::string section, std::string name, bool def);
    // The same without reading: `Value` is `value`.
    struct NoRead {};
    TBoolVar(TRegistryIniFile& registry, std::string section, std::string name, bool value, NoRead);

    // Leaves `v` alone; always true.
    bool Correct(bool& v) const;
    // Writes "1" or "0", then makes `v` the value. Throws ERegistryException when the write
    // fails; `Value` is then unchanged.
    void SetVal(bool v);

    bool Value = false;
    std::string Section;
    std::string Name;

private:
    TRegistryIniFile* registry_;
};

} // namespace lumora
