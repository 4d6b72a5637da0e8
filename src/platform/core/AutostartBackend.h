#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The entry that starts the program when the user logs in: a desktop entry file on Linux, a
// value under the user's Run key on Windows.
class AutostartBackend {
public:
    virtual ~AutostartBackend() = default;

    // Writes the entry for `programFile` (unless it already holds exactly that). Returns "" on
    // success, else the reason it failed.
    virtual std::string Enable(std::string_view programFile) const = 0;
    // Removes the entry; a missing entry, or one that cannot be removed, is no error.
    virtual void Disable() const = 0;
    // Where the entry lives, as the user is told when writing it fails.
    virtual std::string Where() const = 0;
};

} // namespace lumora
