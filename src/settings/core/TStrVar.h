#pragma once

#include <string>

namespace lumora {

class TRegistryIniFile;

// A text setting bound to one registry value, read once at creation and written at every
// change.
class TStrVar {
public:
    // Reads `Value` from `name` in `section`; `def` when it is missing. Throws
    // ERegistryException "Invalid data type for '<name>'" when the stored value is not text.
    TStrVar(TRegistryIniFile& registry, std::string section, std::string name, std::string def);
    // The same without reading: `Value` is `value`.
    struct NoRead {};
    TStrVar(TRegistryIniFile& registry, std::string section, std::string name, std::string value,
            NoRead);

    // Leaves `v` alone; always true.
    bool Correct(std::string& v) const;
    // Writes `v` to the setting's own section, then makes it the value. Throws
    // ERegistryException when the write fails; `Value` is then unchanged.
    void SetVal(const std::string& v);

    std::string Value;
    std::string Section;
    std::string Name;

private:
    TRegistryIniFile* registry_;
};

} // namespace lumora
