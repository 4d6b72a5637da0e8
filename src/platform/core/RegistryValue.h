#pragma once

#include <cstdint>
#include <string>

namespace lumora {

// The stored type numbers of registry values, as a `.reg` file names them.
inline constexpr std::uint32_t kRegSz = 1;         // text: "Name"="..."
inline constexpr std::uint32_t kRegExpandSz = 2;   // text with variables: hex(2):...
inline constexpr std::uint32_t kRegBinary = 3;     // bytes: hex:...
inline constexpr std::uint32_t kRegDword = 4;      // 32-bit number: dword:0000001f
inline constexpr std::uint32_t kRegMaxType = 0xFF; // larger type numbers are rejected

// One registry value: its type and data. Text types keep their text in `data` (without the
// terminating zero), dwords keep their number in `dword`, any other type its raw bytes in
// `data`, so that values the program does not use survive a rewrite unchanged.
struct RegistryValue {
    std::uint32_t type = kRegSz;
    std::string data;
    std::uint32_t dword = 0;

    static RegistryValue Text(std::string text) { return {kRegSz, std::move(text), 0}; }
    static RegistryValue Dword(std::uint32_t value) { return {kRegDword, {}, value}; }
    bool IsText() const { return type == kRegSz || type == kRegExpandSz; }

    bool operator==(const RegistryValue&) const = default;
};

} // namespace lumora
