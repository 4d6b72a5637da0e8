#pragma once

#include "Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// The integer a settings text stands for: optional sign and decimal digits, or "0x"/"0X"
// followed by one to eight hexadecimal digits (taken as the 32-bit pattern, so 0xFFFFFFFF is
// -1; leading zeros do not count). Anything else, an empty text, "0x" alone and values outside
// 32 bits give nothing.
std::optional<std::int32_t> ParseSettingInteger(std::string_view text);

// Ini-file style access to one registry key: a section is a subkey of it, an ident a named
// value in that subkey. Integers and Booleans are stored as text ("31", "1"), so the store
// stays readable and editable by hand.
class TRegistryIniFile {
public:
    // Opens `fileKey` (for example "Software\Quillbeck") under the backend's root, creating it
    // in the store when missing. A failure to create it is not reported here; the first write
    // then reports it.
    TRegistryIniFile(RegistryBackend& backend, std::string rootKeyName, std::string_view fileKey);

    // The text of the value, or `def` when the section or value is missing. Throws
    // ERegistryException "Invalid data type for '<ident>'" when the value is not text.
    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view def) const;
    // The value read as an integer: a text by ParseSettingInteger, `def` when it is no
    // integer or missing; a dword as its number. Throws "Invalid data type for '<ident>'" for
    // other types.
    std::int32_t ReadInteger(std::string_view section, std::string_view ident,
                             std::int32_t def) const;
    // ReadInteger with `def` as 0 or 1; any non-zero integer is true.
    bool ReadBool(std::string_view section, std::string_view ident, bool def) const;

    // Store a value as text, creating the section when missing. Throw ERegistryException
    // "Failed to create key <section>" when a missing section could not be created, else
    // "Failed to set data for '<ident>'" when the store could not be written.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // Removes the value; a missing value or an unwritable store is no error.
    void DeleteKey(std::string_view section, std::string_view ident);

    TRegistry& Registry() { return registry_; }

private:
    std::optional<RegistryValue> Find(std::string_view section, std::string_view ident) const;

    TRegistry registry_;
};

} // namespace lumora
