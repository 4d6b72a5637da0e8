/*
 * Mirrors chosen subtrees of one registry root into a RegistryData snapshot and writes changes
 * back as a difference. Load walks each subtree within kMaxKeys, kMaxValues, kMaxDepth and
 * kMaxValueBytes. Update and Batch copy a snapshot, let a callback change the copy, and pass the
 * before and after states to Write. Write checks that every key lies below the root, and Apply
 * then updates changed keys value by value and deletes removed keys; on failure, Write applies the
 * reverse difference. During a Batch, batch_ points at the working copy, so Load and Update act on
 * it and a single write happens when the outermost Batch ends.
 */
#include "WindowsRegistry.h"

#include "UniqueHandles.h"
#include "WidePath.h"
#include "WideText.h"

#include <algorithm>
#include <optional>

namespace lumora {
namespace {

std::wstring Wide(std::string_view utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// Reads length UTF-16 units, relying on wchar_t matching char16_t in size.
std::string Narrow(const wchar_t* text, std::size_t length) {
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

// The text of a REG_SZ or REG_EXPAND_SZ value: UTF-16 up to the first terminating zero (a
// value written without one is taken whole).
std::string TextOf(const std::vector<BYTE>& bytes, DWORD size) {
    // Only whole characters within size count: 7 bytes give 3, and the odd byte is ignored.
    const std::size_t chars = size / sizeof(wchar_t);
    const auto* text = reinterpret_cast<const wchar_t*>(bytes.data());
    std::size_t length = 0;
    while (length < chars && text[length] != L'\0')
        ++length;
    return Narrow(text, length);
}

RegistryValue ValueOf(DWORD type, const std::vector<BYTE>& bytes, DWORD size) {
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return {type, TextOf(bytes, size), 0};
    // A REG_DWORD of any other size falls through and keeps its raw bytes under its type.
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number = 0;
        std::copy_n(bytes.data(), sizeof number, reinterpret_cast<BYTE*>(&number));
        return RegistryValue::Dword(number);
    }
    // Other types, such as REG_BINARY or REG_MULTI_SZ, keep their bytes unchanged in a string.
    return {type, std::string(bytes.begin(), bytes.begin() + size), 0};
}

LSTATUS SetValue(HKEY key, const std::string& name, const RegistryValue& value) {
    const std::wstring wideName = Wide(name);
    if (value.IsText()) {
        // Text is written as UTF-16 with its zero terminator, under the value's own type.
        const std::wstring text = Wide(value.data);
        return RegSetValueExW(key, wideName.c_str(), 0, value.type,
                              reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    if (value.type == REG_DWORD) {
        const DWORD number = value.dword;
        return RegSetValueExW(key, wideName.c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    return RegSetValueExW(key, wideName.c_str(), 0, value.type,
                          reinterpret_cast<const BYTE*>(value.data.data()),
                          static_cast<DWORD>(value.data.size()));
}

} // namespace

WindowsRegistry::WindowsRegistry(HKEY root, std::string rootName, std::vector<std::string> subtrees)
    : root_(root), rootName_(std::move(rootName)), subtrees_(std::move(subtrees)) {}

// Inside a batch, the returned pointer aliases the working copy through an empty owner, so it
// keeps nothing alive and must not be held past the Batch call.
std::shared_ptr<const RegistryData> WindowsRegistry::Load() {
    // Within a batch, reads see what the batch changed so far; the data lives until it ends.
    if (batch_ != nullptr)
        return std::shared_ptr<const RegistryData>(std::shared_ptr<RegistryData>(), batch_);
    // Outside a batch, each Load reads the registry afresh. A subtree that will not open is
    // skipped, and values counts against kMaxValues across all subtrees.
    auto data = std::make_shared<RegistryData>();
    std::size_t values = 0;
    for (const std::string& subtree : subtrees_) {
        UniqueHKey key;
        if (RegOpenKeyExW(root_, Wide(subtree).c_str(), 0, KEY_READ, key.Receive()) !=
            ERROR_SUCCESS)
            continue;
        LoadKey(key.Get(), rootName_ + "\\" + subtree, 0, *data, values);
    }
    return data;
}

void WindowsRegistry::LoadKey(HKEY key, const std::string& path, int depth, RegistryData& data,
                              std::size_t& values) const {
    // Once kMaxKeys keys are held, later keys and everything below them are left out; the check
    // comes before CreateKey, so the count never passes the limit.
    if (data.Keys().size() >= kMaxKeys)
        return;
    // The key is recorded even when its info query fails, so an unreadable key loads as empty.
    data.CreateKey(path);
    DWORD subkeys = 0, maxSubkeyChars = 0, valueCount = 0, maxNameChars = 0, maxDataBytes = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &maxSubkeyChars, nullptr,
                         &valueCount, &maxNameChars, &maxDataBytes, nullptr,
                         nullptr) != ERROR_SUCCESS)
        return;
    // Buffers are sized once per key from the reported maxima, capped at 16383 name characters and
    // kMaxValueBytes, plus room for a terminator.
    std::vector<wchar_t> name(std::min<DWORD>(maxNameChars, 16383) + 1);
    std::vector<BYTE> bytes(std::min(maxDataBytes, kMaxValueBytes) + sizeof(wchar_t));
    for (DWORD i = 0; i < valueCount && values < kMaxValues; ++i) {
        // The counts are reset each round because RegEnumValueW overwrites them with what it read.
        DWORD nameChars = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(bytes.size() - sizeof(wchar_t));
        // A value larger than the bound (ERROR_MORE_DATA) is left out.
        if (RegEnumValueW(key, i, name.data(), &nameChars, nullptr, &type, bytes.data(), &size) !=
            ERROR_SUCCESS)
            continue;
        data.SetValue(path, Narrow(name.data(), nameChars), ValueOf(type, bytes, size));
        ++values;
    }
    // The subtree's top key is depth 0, so subkeys are followed only down to depth kMaxDepth - 1.
    if (depth + 1 >= kMaxDepth)
        return;
    // Subkey names are capped at 255 characters; a longer name fails to enumerate and that subkey
    // is skipped.
    std::vector<wchar_t> subName(std::min<DWORD>(maxSubkeyChars, 255) + 1);
    for (DWORD i = 0; i < subkeys; ++i) {
        DWORD chars = static_cast<DWORD>(subName.size());
        if (RegEnumKeyExW(key, i, subName.data(), &chars, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            continue;
        UniqueHKey sub;
        if (RegOpenKeyExW(key, subName.data(), 0, KEY_READ, sub.Receive()) != ERROR_SUCCESS)
            continue;
        LoadKey(sub.Get(), path + "\\" + Narrow(subName.data(), chars), depth + 1, data, values);
    }
}

std::string WindowsRegistry::Update(const std::function<bool(RegistryData&)>& change) {
    // Inside a batch, the change goes to the working copy and nothing is written now;
    // batchChanged_ tells the outer Batch to write.
    if (batch_ != nullptr) {
        if (change(*batch_))
            batchChanged_ = true;
        return {};
    }
    const std::shared_ptr<const RegistryData> before = Load();
    RegistryData after = *before;
    // A change that returns false writes nothing and reports no error.
    if (!change(after))
        return {};
    return Write(*before, after);
}

std::string WindowsRegistry::Batch(const std::function<void()>& body) {
    if (batch_ != nullptr) {
        body(); // a batch within a batch belongs to the outer one
        return {};
    }
    const std::shared_ptr<const RegistryData> before = Load();
    RegistryData data = *before;
    // batch_ points at a local, so it is cleared on both the normal and the exception path before
    // data goes out of scope.
    batch_ = &data;
    batchChanged_ = false;
    // If body throws, nothing is written and the changes gathered in data are lost.
    try {
        body();
    } catch (...) {
        batch_ = nullptr;
        throw;
    }
    batch_ = nullptr;
    // One Write covers every change of the batch, or none is made when no change reported true.
    return batchChanged_ ? Write(*before, data) : std::string();
}

std::string WindowsRegistry::Write(const RegistryData& before, const RegistryData& after) const {
    // Every key must lie below the root before anything is written.
    const std::string prefix = rootName_ + "\\";
    // A path equal only to the root name, or lying under another root, fails the whole write
    // before any key is touched.
    for (const auto& [path, key] : after.Keys()) {
        if (path.size() <= prefix.size() ||
            !RegistryNamesEqual(path.substr(0, prefix.size()), prefix))
            return "the key " + path + " is outside " + rootName_;
    }
    const std::string error = Apply(before, after);
    if (!error.empty()) {
        // Put back what was written: the registry now holds part of `after`, and writing the
        // difference back to `before` over all of it undoes that part.
        Apply(after, before);
    }
    // The first error is returned; the result of the rollback is not reported.
    return error;
}

std::string WindowsRegistry::Apply(const RegistryData& before, const RegistryData& after) const {
    const std::string prefix = rootName_ + "\\";
    // Maps a full path to the subkey below root_: with rootName_ "HKCU", the path
    // "HKCU\Software\X" gives "Software\X". Anything else gives nothing.
    auto below = [&](const std::string& path) -> std::optional<std::wstring> {
        if (path.size() <= prefix.size() ||
            !RegistryNamesEqual(path.substr(0, prefix.size()), prefix))
            return std::nullopt;
        return Wide(path.substr(prefix.size()));
    };
    for (const auto& [path, key] : after.Keys()) {
        const std::optional<std::wstring> sub = below(path);
        if (!sub)
            return "the key " + path + " is outside " + rootName_;
        const auto old = before.Keys().find(path);
        // A key is opened only when it is new or its values differ; unchanged keys are skipped.
        const bool changed = old == before.Keys().end() || old->second.values != key.values;
        if (!changed)
            continue;
        UniqueHKey handle;
        // RegCreateKeyExW also opens an existing key, so new and changed keys take the same path.
        const LSTATUS created =
            RegCreateKeyExW(root_, sub->c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                            handle.Receive(), nullptr);
        if (created != ERROR_SUCCESS)
            return SystemErrorText(static_cast<DWORD>(created));
        for (const auto& [name, value] : key.values) {
            // A value equal to its old copy is not written again.
            if (old != before.Keys().end()) {
                const auto was = old->second.values.find(name);
                if (was != old->second.values.end() && was->second == value)
                    continue;
            }
            const LSTATUS set = SetValue(handle.Get(), name, value);
            if (set != ERROR_SUCCESS)
                return SystemErrorText(static_cast<DWORD>(set));
        }
        // A new key has no old values to remove.
        if (old == before.Keys().end())
            continue;
        for (const auto& [name, value] : old->second.values) {
            if (key.values.find(name) != key.values.end())
                continue;
            const LSTATUS removed = RegDeleteValueW(handle.Get(), Wide(name).c_str());
            // A value that is already gone counts as removed.
            if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND)
                return SystemErrorText(static_cast<DWORD>(removed));
        }
    }
    // Keys that the change removed, deepest first so that a parent goes after its subkeys.
    for (auto it = before.Keys().rbegin(); it != before.Keys().rend(); ++it) {
        if (after.KeyExists(it->first))
            continue;
        const std::optional<std::wstring> sub = below(it->first);
        if (!sub)
            continue;
        // RegDeleteTreeW clears the key's subkeys and values, and RegDeleteKeyW then removes the
        // key itself. A key that is already missing still gets the second call, and its result is
        // ignored.
        const LSTATUS removed = RegDeleteTreeW(root_, sub->c_str());
        if (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND)
            RegDeleteKeyW(root_, sub->c_str());
        else
            return SystemErrorText(static_cast<DWORD>(removed));
    }
    return {};
}

} // namespace lumora
