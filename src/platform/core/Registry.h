#pragma once

#include "RegistryBackend.h"
#include "RegistryError.h"
#include "RegistryValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// Access to the keys and values of one registry root (HKEY_CURRENT_USER, ...) through a
// current key, as the program's settings and registration look-ups use it. Every write goes
// to the backend at once. Key paths use "\" between names; names ignore ASCII case.
class TRegistry {
public:
    // `rootKeyName` is the name the store files use ("HKEY_CURRENT_USER").
    TRegistry(RegistryBackend& backend, std::string rootKeyName);

    const std::string& RootKeyName() const { return root_; }
    // The current key relative to the root, empty for the root itself.
    const std::string& CurrentPath() const { return current_; }

    // Makes `key` the current key: relative to the current key, or to the root when it starts
    // with "\". A missing key is created in the store when `canCreate` is set. False when the
    // key is missing and may not be created, when the name is invalid (empty parts, line
    // breaks), or when creating it failed; the current key is then unchanged.
    bool OpenKey(std::string_view key, bool canCreate);
    // Makes `key` the current key whether or not it exists, so that reads find nothing and
    // writes create it. False when the name is invalid.
    bool MoveTo(std::string_view key);
    // Back to the root.
    void CloseKey() { current_.clear(); }

    // True when `key` (relative as for OpenKey) exists.
    bool KeyExists(std::string_view key) const;
    // True when the current key holds the value ("" is the default value).
    bool ValueExists(std::string_view name) const;
    // The value of the current key, or nothing when it is missing.
    std::optional<RegistryValue> ReadValue(std::string_view name) const;

    // The text of a text value; "" when the value is missing. Throws ERegistryException
    // "Invalid data type for '<name>'" when the value holds another type.
    std::string ReadString(std::string_view name) const;
    // The number of a dword value. Throws "Invalid data type for '<name>'" when the value is
    // missing or of another type.
    std::int32_t ReadInteger(std::string_view name) const;

    // Store a text or dword value in the current key. Throw "Failed to set data for '<name>'"
    // when the store cannot be written or the name holds a line break.
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, std::int32_t value);
    // Removes the value; false when it was missing or the store could not be written.
    bool DeleteValue(std::string_view name);

    // The full path of `key` relative to the current key, or nothing when it is invalid.
    std::optional<std::string> FullPath(std::string_view key) const;
    // Writes `value` to `name` in the subkey `key` (relative as for OpenKey) in one store
    // update, creating the key when missing. Throws "Failed to create key <key>" when the key
    // was missing and the update failed, else "Failed to set data for '<name>'".
    void WriteValueIn(std::string_view key, std::string_view name, RegistryValue value);

    RegistryBackend& Backend() const { return backend_; }

    // The error a write of the first value changed since StartWriteLog would have thrown with
    // `detail` as its reason ("Failed to create key <key>" when it made the key, else "Failed to
    // set data for '<name>'"), for a batch whose combined update failed; nothing when no value
    // changed.
    void StartWriteLog() { firstWrite_.reset(); }
    std::optional<ERegistryException> FirstWriteFailure(const std::string& detail) const;

private:
    std::optional<std::string> RelativePath(std::string_view key) const;

    struct Write {
        std::string key;
        std::string name;
        bool keyWasMissing = false;
    };

    RegistryBackend& backend_;
    std::string root_;
    std::string current_;
    std::optional<Write> firstWrite_;
};

} // namespace lumora
