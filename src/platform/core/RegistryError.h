#pragma once

#include <stdexcept>
#include <string>

namespace lumora {

// A failure of the registry layer. what() is its English text ("Failed to create key
// Options", "Failed to set data for 'ShowDate'", "Invalid data type for 'CurrentSkin'"); Kind()
// and Subject() let the front-end word it in the user's language. Detail() tells the
// underlying reason, for diagnostics.
class ERegistryException : public std::runtime_error {
public:
    enum class Failure { CreateKey, SetData, InvalidDataType };

    ERegistryException(Failure kind, std::string subject, const std::string& message,
                       std::string detail = {})
        : std::runtime_error(message), kind_(kind), subject_(std::move(subject)),
          detail_(std::move(detail)) {}
    Failure Kind() const { return kind_; }
    // The key or value name the failure is about.
    const std::string& Subject() const { return subject_; }
    const std::string& Detail() const { return detail_; }

    static ERegistryException CreateKeyFailed(const std::string& key, std::string detail = {}) {
        return {Failure::CreateKey, key, "Failed to create key " + key, std::move(detail)};
    }
    static ERegistryException SetDataFailed(const std::string& name, std::string detail = {}) {
        return {Failure::SetData, name, "Failed to set data for '" + name + "'", std::move(detail)};
    }
    static ERegistryException InvalidDataType(const std::string& name) {
        return {Failure::InvalidDataType, name, "Invalid data type for '" + name + "'"};
    }

private:
    Failure kind_;
    std::string subject_;
    std::string detail_;
};

} // namespace lumora
