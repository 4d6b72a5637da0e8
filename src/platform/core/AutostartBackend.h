#pragma once

#include <string>
#include <string_view>

namespace lumora {

// Where the desktop keeps the entry that starts the program at login (an autostart desktop
// entry here, a value under the Run key on Windows), so that the settings decide only whether
// there is one.
class AutostartBackend {
public:
    virtual ~AutostartBackend() = default;

    // Makes the desktop start `programFile` at login. An entry the user switched off by other
    // means than the program's own setting may be left as it is. Returns "" on success, else
    // the reason.
    virtual std::string Enable(std::string_view programFile) = 0;
    // Stops starting the program at login; a missing entry, or one that cannot be removed, is
    // no error.
    virtual void Disable() = 0;
    // Where the entry is, as the user would look for it (a file, a registry value), for
    // messages; "" when there is no such place.
    virtual std::string Place() const = 0;
};

} // namespace lumora
