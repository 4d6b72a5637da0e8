#pragma once

#include <stdexcept>
#include <string>

namespace lumora {

// A failure of the registry layer. what() is the text the user sees ("Failed to create key
// Options", "Failed to set data for 'ShowDate'", "Invalid data type for 'CurrentSkin'");
// Detail() tells the underlying reason, for diagnostics.
class ERegistryException : public std::runtime_error {
public:
    ERegistryException(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail_(std::move(detail)) {}
    const std::string& Detail() const { return detail_; }

    static ERegistryException CreateKeyFailed(const std::string& key, std::string detail = {}) {
        return {"Failed to create key " + key, std::move(detail)};
    }
    static ERegistryException SetDataFailed(const std::string& name, std::string detail = {}) {
        return {"Failed to set data for '" + name + "'", std::move(detail)};
    }
    static ERegistryException InvalidDataType(const std::string& name) {
        return {"Invalid data type for '" + name + "'"};
    }

private:
    std::string detail_;
};

} // namespace lumora
