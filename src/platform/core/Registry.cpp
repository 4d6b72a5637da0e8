/*
 * Implements TRegistry over a RegistryBackend. Key names are resolved against the current key into
 * store paths under the root. Reads go through Load snapshots, and each write goes through one
 * Update closure that checks the stored data again. The first changed value since StartWriteLog is
 * kept in firstWrite_, so that a failed combined update can be reported as the error that write
 * would have thrown.
 */
#include "Registry.h"

#include "RegistryError.h"

namespace lumora {
namespace {

// The explicit length 3 keeps the NUL character in the set; a plain literal would stop at it.
bool HasLineBreak(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

TRegistry::TRegistry(RegistryBackend& backend, std::string rootKeyName)
    : backend_(backend), root_(std::move(rootKeyName)) {}

// A leading "\" drops current_ and makes the path absolute, and any number of leading separators
// count as one. For example, with current_ "Software", "Vendor\App\" gives "Software\Vendor\App",
// "\Other" gives "Other", "\" gives "" (the root), and "" gives current_.
std::optional<std::string> TRegistry::RelativePath(std::string_view key) const {
    if (HasLineBreak(key))
        return std::nullopt;
    std::string path;
    if (key.empty() || key.front() != '\\')
        path = current_;
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    if (key.empty())
        return path;
    auto normal = RegistryData::NormalizeKeyPath(key);
    if (!normal)
        return std::nullopt;
    return path.empty() ? *normal : path + "\\" + *normal;
}

std::optional<std::string> TRegistry::FullPath(std::string_view key) const {
    auto relative = RelativePath(key);
    if (!relative)
        return std::nullopt;
    return relative->empty() ? root_ : root_ + "\\" + *relative;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    auto relative = RelativePath(key);
    if (!relative)
        return false;
    const std::string full = relative->empty() ? root_ : root_ + "\\" + *relative;
    // The first check reads a snapshot; the closure checks again on the data as stored, since
    // another running copy may have created the key meanwhile, and returns false so that nothing
    // is written then.
    if (!backend_.Load()->KeyExists(full)) {
        if (!canCreate)
            return false;
        const std::string error = backend_.Update([&](RegistryData& data) {
            if (data.KeyExists(full))
                return false;
            data.CreateKey(full);
            return true;
        });
        if (!error.empty())
            return false;
    }
    // current_ changes only after the key is known to exist or has been created.
    current_ = *relative;
    return true;
}

bool TRegistry::MoveTo(std::string_view key) {
    auto relative = RelativePath(key);
    if (!relative)
        return false;
    current_ = std::move(*relative);
    return true;
}

bool TRegistry::KeyExists(std::string_view key) const {
    auto full = FullPath(key);
    return full && backend_.Load()->KeyExists(*full);
}

std::optional<RegistryValue> TRegistry::ReadValue(std::string_view name) const {
    const auto data = backend_.Load();
    // Dereferenced without a check: an empty key resolves to current_, which was itself produced
    // by RelativePath.
    const RegistryValue* value = data->FindValue(*FullPath(""), name);
    if (!value)
        return std::nullopt;
    // Copied out, so the value outlives the `data` snapshot.
    return *value;
}

bool TRegistry::ValueExists(std::string_view name) const {
    return ReadValue(name).has_value();
}

std::string TRegistry::ReadString(std::string_view name) const {
    auto value = ReadValue(name);
    if (!value)
        return {};
    // A missing value gives "", whereas ReadInteger throws on a missing value.
    if (!value->IsText())
        throw ERegistryException::InvalidDataType(std::string(name));
    return value->data;
}

std::int32_t TRegistry::ReadInteger(std::string_view name) const {
    auto value = ReadValue(name);
    if (!value || value->type != kRegDword)
        throw ERegistryException::InvalidDataType(std::string(name));
    // The stored unsigned dword is returned as a signed number; 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(value->dword);
}

void TRegistry::WriteValueIn(std::string_view key, std::string_view name, RegistryValue value) {
    auto full = FullPath(key);
    if (!full)
        throw ERegistryException::CreateKeyFailed(std::string(key), "invalid key name");
    if (HasLineBreak(name))
        throw ERegistryException::SetDataFailed(std::string(name), "invalid value name");
    // Set first from a snapshot in case Update fails before calling the closure, and then again
    // from the data the update actually sees, so that the thrown error names the state the write
    // ran against.
    bool keyWasMissing = !backend_.Load()->KeyExists(*full);
    const std::string error = backend_.Update([&](RegistryData& data) {
        keyWasMissing = !data.KeyExists(*full);
        const RegistryValue* old = data.FindValue(*full, name);
        // An identical value stores nothing and is not logged, so unchanged writes never become
        // the FirstWriteFailure.
        if (old && *old == value)
            return false;
        data.SetValue(*full, name, value);
        // Only the first changed write since StartWriteLog is kept.
        if (!firstWrite_)
            firstWrite_ = Write{std::string(key), std::string(name), keyWasMissing};
        return true;
    });
    if (error.empty())
        return;
    if (keyWasMissing)
        throw ERegistryException::CreateKeyFailed(std::string(key), error);
    throw ERegistryException::SetDataFailed(std::string(name), error);
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    if (HasLineBreak(name))
        throw ERegistryException::SetDataFailed(std::string(name), "invalid value name");
    WriteValueIn("", name, RegistryValue::Text(std::string(value)));
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
    // Negative numbers are stored as their two's-complement bit pattern; -1 becomes 0xFFFFFFFF.
    WriteValueIn("", name, RegistryValue::Dword(static_cast<std::uint32_t>(value)));
}

std::optional<ERegistryException> TRegistry::FirstWriteFailure(const std::string& detail) const {
    if (!firstWrite_)
        return std::nullopt;
    if (firstWrite_->keyWasMissing)
        return ERegistryException::CreateKeyFailed(firstWrite_->key, detail);
    return ERegistryException::SetDataFailed(firstWrite_->name, detail);
}

bool TRegistry::DeleteValue(std::string_view name) {
    const std::string full = *FullPath("");
    bool removed = false;
    const std::string error =
        backend_.Update([&](RegistryData& data) { return removed = data.DeleteValue(full, name); });
    return error.empty() && removed;
}

} // namespace lumora
