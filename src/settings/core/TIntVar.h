#pragma once

#include <cstdint>
#include <string>

namespace lumora {

class TRegistryIniFile;

// An integer setting with a range, bound to one registry value that it reads once at creation
// and writes at every change.
class TIntVar {
public:
    // Reads `Value` from `name` in `section` (`def` when it is missing or no integer) and
    // clamps it. Throws ERegistryException when the stored value has a non-text type.
    TIntVar(TRegistryIniFile& registry, std::string section, std::string name, std::int32_t min,
            std::int32_t max, std::int32_t def);
    // The same without reading: `Value` is `value`, clamped.
    struct NoRead {};
    TIntVar(TRegistryIniFile& registry, std::string section, std::string name, std::int32_t min,
            std::int32_t max, std::int32_t value, NoRead);

    // Clamps `v` into Min..Max (Min first, then Max); always true.
    bool Correct(std::int32_t& v) const;
    // Clamps `v`, writes it as decimal text, then makes it the value. Throws
    // ERegistryException when the write fails; `Value` is then unchanged.
    void SetVal(std::int32_t v);

    std::int32_t Value = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::string Section;
    std::string Name;

private:
    TRegistryIniFile* registry_;
};

} // namespace lumora
