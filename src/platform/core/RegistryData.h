#pragma once

#include "RegistryValue.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Orders registry names without regard to ASCII case, as the registry compares them. Key paths
// sort as a tree: a backslash sorts before every other character, so a key comes right before
// its subkeys.
struct RegistryNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// True when the two names are equal without regard to ASCII case.
bool RegistryNamesEqual(std::string_view a, std::string_view b);

// The keys and values of registry roots in memory, held as full key paths
// ("HKEY_CURRENT_USER\Software\Quillbeck"). Key and value names keep the case they were first
// written with and are found without regard to case. The default value of a key has the empty
// name.
class RegistryData {
public:
    // A line of a store file that could not be read, kept as it stands so that writing the
    // file back loses nothing; it stays where it was among the key's values.
    struct KeptLine {
        enum class Place { KeyStart, AfterValue, KeyEnd };
        Place place = Place::KeyStart;
        std::string afterValue; // the value it followed, for AfterValue
        std::string text;       // one line or more, without the last line break
    };
    struct Key {
        std::string path;
        std::map<std::string, RegistryValue, RegistryNameLess> values;
        std::vector<KeptLine> kept;
    };
    using KeyMap = std::map<std::string, Key, RegistryNameLess>;

    // The path with leading and trailing backslashes removed, or nothing when it is empty or
    // has an empty component ("a\\b").
    static std::optional<std::string> NormalizeKeyPath(std::string_view path);

    // True when the key was created or holds a subkey. `path` must be normalised.
    bool KeyExists(std::string_view path) const;
    // Creates the key when missing (its parents exist implicitly). `path` must be normalised.
    void CreateKey(std::string_view path);
    // Removes the key with its values and all its subkeys; false when there was none.
    bool DeleteKey(std::string_view path);

    // The value, or null when the key or value is missing.
    const RegistryValue* FindValue(std::string_view path, std::string_view name) const;
    // Stores the value, creating the key when missing.
    void SetValue(std::string_view path, std::string_view name, RegistryValue value);
    // Removes the value; false when there was none.
    bool DeleteValue(std::string_view path, std::string_view name);

    // Keeps an unreadable line in the key at `path` (created when missing), or, without a key,
    // before all keys.
    void KeepLine(const std::optional<std::string>& path, KeptLine line);
    // The kept lines that came before any key.
    const std::vector<std::string>& KeptBeforeKeys() const { return keptBeforeKeys_; }

    const KeyMap& Keys() const { return keys_; }
    // The number of values in all keys.
    std::size_t ValueCount() const { return valueCount_; }

    // Compares keys and values; kept lines are not compared.
    bool operator==(const RegistryData& other) const;

private:
    KeyMap keys_;
    std::vector<std::string> keptBeforeKeys_;
    std::size_t valueCount_ = 0;
};

} // namespace lumora
