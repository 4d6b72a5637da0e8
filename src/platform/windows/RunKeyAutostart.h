#pragma once

#include "AutostartBackend.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace lumora {

// The autostart entry as the value "Quillbeck" under the current user's
// Software\Microsoft\Windows\CurrentVersion\Run key, holding the program path in double quotes
// (a path with spaces is otherwise read up to its first space, which may name another program).
// The machine-wide Run key needs administrator rights, so the entry lives with the user; a
// value that an older copy left under the machine's key is removed whenever the rights allow,
// and silently left where they do not.
class RunKeyAutostart final : public AutostartBackend {
public:
    static constexpr std::wstring_view kRunKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr std::wstring_view kValueName = L"Quillbeck";

    RunKeyAutostart(HKEY userRoot = HKEY_CURRENT_USER, HKEY machineRoot = HKEY_LOCAL_MACHINE);

    // The value's text for `programFile` ("/" or "\" separated): the path with "\" separators,
    // in double quotes. Never fails.
    static std::wstring RunCommand(std::string_view programFile);

    // Writes the user's value unless it already holds exactly RunCommand(programFile), then
    // removes the machine's value. Returns "" or the system's reason the write failed.
    std::string Enable(std::string_view programFile) override;
    // Removes the user's and (rights allowing) the machine's value; never fails.
    void Disable() override;
    std::string Place() const override;

private:
    void RemoveMachineValue() const;

    HKEY userRoot_;
    HKEY machineRoot_;
};

} // namespace lumora
