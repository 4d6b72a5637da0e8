#pragma once

#include "AutostartBackend.h"

#include <string>
#include <string_view>

namespace lumora {

// The desktop's autostart entry that starts the program at login: an XDG desktop entry file
// ($XDG_CONFIG_HOME/autostart/Quillbeck.desktop) whose Exec line runs the program file by its
// full path.
class AutostartEntry final : public AutostartBackend {
public:
    // `entryFile` is the desktop entry's path; DefaultEntryFile() gives the usual one.
    explicit AutostartEntry(std::string entryFile);

    // $XDG_CONFIG_HOME/autostart/Quillbeck.desktop, or "" when no config directory is known.
    static std::string DefaultEntryFile();

    // `argument` quoted for an Exec line: always in double quotes, with """, "`", "$" and "\"
    // escaped by a backslash, "%" doubled, and then the desktop file's own escapes applied
    // ("\" as "\\", line breaks and tabs as "\n", "\r", "\t"), so any path survives.
    static std::string QuoteExecArgument(std::string_view argument);
    // The whole entry file's text for `programFile`.
    static std::string FormatEntry(std::string_view programFile);

    // Writes the entry for `programFile` (atomically, creating the autostart directory), unless
    // it already holds exactly that. Returns "" on success, else the reason.
    std::string Enable(std::string_view programFile) const override;
    // Removes the entry; a missing entry, or one that cannot be removed, is no error.
    void Disable() const override;
    std::string Where() const override { return entryFile_; }
    bool Exists() const;
    const std::string& EntryFile() const { return entryFile_; }

private:
    std::string entryFile_;
};

} // namespace lumora
