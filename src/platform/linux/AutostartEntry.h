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
    // it already holds exactly that. An entry that is no regular file (a link to /dev/null:
    // switched off by the user) is left as it stands, and that is no error. Returns "" on
    // success, else the reason (a read-only entry is left as it stands and reported).
    std::string Enable(std::string_view programFile) override;
    // Removes the entry; a missing entry, or one that cannot be removed, is no error.
    void Disable() override;
    bool Exists() const;
    const std::string& EntryFile() const { return entryFile_; }
    std::string Place() const override { return entryFile_; }

private:
    std::string entryFile_;
};

} // namespace lumora
