/*
 * Ini-style settings on top of a TRegistry rooted at one file key. A section's full path comes
 * from the TRegistry, and each read loads the backend's data to look the value up there. Writes
 * store text through TRegistry::WriteValueIn. Deletes change the loaded data inside a backend
 * Update. Integers and Booleans are written as decimal text and read back either by parsing that
 * text or by taking a dword.
 */
#include "RegistryIniFile.h"

#include "RegistryError.h"

#include <charconv>

namespace lumora {

std::optional<std::int32_t> ParseSettingInteger(std::string_view text) {
    // The length check sends "0x" alone to the decimal path, where from_chars stops after "0" and
    // the leftover "x" gives nothing.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::string_view digits = text.substr(2);
        // Leading zeros add nothing to the value: "0x0000000010" is 16.
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        std::uint32_t n = 0;
        // Once leading zeros are gone, nine or more digits cannot fit in 32 bits: "0x100000000"
        // gives nothing.
        if (digits.size() > 8)
            return std::nullopt;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 16);
        if (ec != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    // from_chars accepts a '-' but no '+', so one '+' is taken off by hand; "++5" and "+-5" are
    // then refused.
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-'))
        return std::nullopt;
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n, 10);
    // Trailing text ("12abc") or a number outside 32 bits ("3000000000") gives nothing.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

TRegistryIniFile::TRegistryIniFile(RegistryBackend& backend, std::string rootKeyName,
                                   std::string_view fileKey)
    : registry_(backend, std::move(rootKeyName)) {
    // A key that cannot be created now is still the one later writes go to; they report it.
    if (!registry_.OpenKey(fileKey, true))
        registry_.MoveTo(fileKey);
}

std::optional<RegistryValue> TRegistryIniFile::Find(std::string_view section,
                                                    std::string_view ident) const {
    auto full = registry_.FullPath(section);
    // A section that gives no full path reads as missing.
    if (!full)
        return std::nullopt;
    const auto data = registry_.Backend().Load();
    const RegistryValue* value = data->FindValue(*full, ident);
    if (!value)
        return std::nullopt;
    return *value;
}

std::string TRegistryIniFile::ReadString(std::string_view section, std::string_view ident,
                                         std::string_view def) const {
    auto value = Find(section, ident);
    if (!value)
        return std::string(def);
    if (!value->IsText())
        throw ERegistryException::InvalidDataType(std::string(ident));
    return value->data;
}

std::int32_t TRegistryIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                           std::int32_t def) const {
    auto value = Find(section, ident);
    if (!value)
        return def;
    // The dword's bit pattern is taken as signed: 0xFFFFFFFF reads as -1.
    if (value->type == kRegDword)
        return static_cast<std::int32_t>(value->dword);
    if (value->type != kRegSz)
        throw ERegistryException::InvalidDataType(std::string(ident));
    // Text that is no integer ("abc") falls back to `def` rather than throwing, unlike a value of
    // another type.
    return ParseSettingInteger(value->data).value_or(def);
}

bool TRegistryIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteString(std::string_view section, std::string_view ident,
                                   std::string_view value) {
    registry_.WriteValueIn(section, ident, RegistryValue::Text(std::string(value)));
}

void TRegistryIniFile::WriteInteger(std::string_view section, std::string_view ident,
                                    std::int32_t value) {
    // Decimal text such as "-1" reads back through ParseSettingInteger to the same number.
    WriteString(section, ident, std::to_string(value));
}

void TRegistryIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

bool TRegistryIniFile::SectionExists(std::string_view section) const {
    return registry_.KeyExists(section);
}

bool TRegistryIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    return Find(section, ident).has_value();
}

void TRegistryIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    auto full = registry_.FullPath(section);
    if (!full)
        return;
    // DeleteValue's result, false for a missing value, is handed to Update.
    registry_.Backend().Update([&](RegistryData& data) { return data.DeleteValue(*full, ident); });
}

} // namespace lumora
