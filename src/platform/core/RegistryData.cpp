/*
 * Holds a registry root as keys, each with its values and the store-file lines kept for it, plus a
 * running count of values. Names compare by a weight that folds ASCII case and ranks the separator
 * below every other character, so a key's subkeys sort right after it. KeyExists and DeleteKey
 * rely on the key map following that order when they find a whole subtree with one lower_bound and
 * a forward walk.
 */
#include "RegistryData.h"

#include <algorithm>

namespace lumora {
namespace {

// The sort weight of a name character: ASCII letters fold to lower case, and the key path
// separator sorts first so that subkeys follow their parent.
unsigned char Weight(char c) {
    // Because the separator ranks lowest, "A" sorts before "A\B", and "A\B" sorts before "AB".
    if (c == '\\')
        return 0;
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// True only for a real descendant: the path is longer and has a separator right after the prefix.
// "Soft\X" starts with the key "soft", but "Software" does not.
bool StartsWithKey(std::string_view path, std::string_view prefix) {
    return path.size() > prefix.size() && path[prefix.size()] == '\\' &&
           RegistryNamesEqual(path.substr(0, prefix.size()), prefix);
}

} // namespace

// Compares weight by weight; when one name is a prefix of the other, the shorter comes first, so
// "a" < "A\b" < "ab".
bool RegistryNameLess::operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Weight(a[i]);
        const unsigned char y = Weight(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool RegistryNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Weight(a[i]) != Weight(b[i]))
            return false;
    return true;
}

// Strips separators at both ends and refuses an empty result or an empty part: "\A\B\" gives
// "A\B", and "A\\B" gives nothing.
std::optional<std::string> RegistryData::NormalizeKeyPath(std::string_view path) {
    while (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty() || path.find("\\\\") != std::string_view::npos)
        return std::nullopt;
    return std::string(path);
}

// A key exists when it is stored itself or when it is the parent of a stored subkey: lower_bound
// lands on the key or on its first subkey, so with only "A\B" stored, "A" exists.
bool RegistryData::KeyExists(std::string_view path) const {
    auto it = keys_.lower_bound(path);
    if (it == keys_.end())
        return false;
    return RegistryNamesEqual(it->first, path) || StartsWithKey(it->first, path);
}

void RegistryData::CreateKey(std::string_view path) {
    // An existing key, with its values, is left untouched.
    if (keys_.find(path) == keys_.end())
        keys_.emplace(std::string(path), Key{std::string(path), {}, {}});
}

bool RegistryData::DeleteKey(std::string_view path) {
    bool removed = false;
    // Erases the key and every subkey after it, lowering valueCount_ by their values; false when
    // nothing matched.
    auto it = keys_.lower_bound(path);
    while (it != keys_.end() &&
           (RegistryNamesEqual(it->first, path) || StartsWithKey(it->first, path))) {
        valueCount_ -= it->second.values.size();
        it = keys_.erase(it);
        removed = true;
    }
    return removed;
}

const RegistryValue* RegistryData::FindValue(std::string_view path, std::string_view name) const {
    auto key = keys_.find(path);
    if (key == keys_.end())
        return nullptr;
    auto value = key->second.values.find(name);
    return value == key->second.values.end() ? nullptr : &value->second;
}

// Creates the key when it is missing; valueCount_ grows only for a new name.
void RegistryData::SetValue(std::string_view path, std::string_view name, RegistryValue value) {
    auto key = keys_.find(path);
    if (key == keys_.end())
        key = keys_.emplace(std::string(path), Key{std::string(path), {}, {}}).first;
    auto& values = key->second.values;
    auto it = values.find(name);
    if (it == values.end()) {
        values.emplace(std::string(name), std::move(value));
        ++valueCount_;
    } else {
        it->second = std::move(value);
    }
}

bool RegistryData::DeleteValue(std::string_view path, std::string_view name) {
    auto key = keys_.find(path);
    if (key == keys_.end())
        return false;
    auto it = key->second.values.find(name);
    if (it == key->second.values.end())
        return false;
    key->second.values.erase(it);
    --valueCount_;
    return true;
}

// Lines with no key go into keptBeforeKeys_ as text alone; the others attach to their key, which
// is created so that the line is kept.
void RegistryData::KeepLine(const std::optional<std::string>& path, KeptLine line) {
    if (!path) {
        keptBeforeKeys_.push_back(std::move(line.text));
        return;
    }
    CreateKey(*path);
    keys_.find(*path)->second.kept.push_back(std::move(line));
}

// Compares keys and values pairwise in map order, with key names compared exactly, so case counts;
// kept lines and valueCount_ are not compared.
bool RegistryData::operator==(const RegistryData& other) const {
    if (keys_.size() != other.keys_.size())
        return false;
    for (auto a = keys_.begin(), b = other.keys_.begin(); a != keys_.end(); ++a, ++b) {
        if (a->first != b->first || a->second.values.size() != b->second.values.size())
            return false;
        auto x = a->second.values.begin();
        for (auto y = b->second.values.begin(); y != b->second.values.end(); ++x, ++y)
            if (x->first != y->first || !(x->second == y->second))
                return false;
    }
    return true;
}

} // namespace lumora
