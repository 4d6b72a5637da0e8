#pragma once

#include "DesktopHandlers.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumora {

// The desktop's handlers as the XDG rules describe them: "mimeapps.list" files name default and
// added applications per content type, installed ".desktop" entries list the types they open,
// and "xdg-open" opens an address with the user's choice.
class XdgDesktopHandlers : public DesktopHandlers {
public:
    // Where to look and what to run; FromProcess() reads the XDG variables of the process.
    struct Environment {
        std::string configHome;              // $XDG_CONFIG_HOME or ~/.config
        std::vector<std::string> configDirs; // $XDG_CONFIG_DIRS or /etc/xdg
        std::string dataHome;                // $XDG_DATA_HOME or ~/.local/share
        std::vector<std::string> dataDirs;   // $XDG_DATA_DIRS or /usr/local/share:/usr/share
        std::vector<std::string> desktops;   // $XDG_CURRENT_DESKTOP, lower case
        std::string opener = "xdg-open";     // a name looked up in $PATH, or a path

        // Relative paths in the variables are ignored, as the rules require.
        static Environment FromProcess();
    };

    // Limits that keep a huge or looping applications tree from costing much.
    static constexpr std::size_t kMaxEntryBytes = 256u << 10;
    static constexpr std::size_t kMaxScannedEntries = 20000;
    static constexpr int kMaxDepth = 4;

    explicit XdgDesktopHandlers(Environment env = Environment::FromProcess());

    bool HasDefaultHandler(const std::string& mimeType) const override;
    bool OpenAddress(const std::string& address) const override;

    // The desktop file id ("firefox.desktop", "org.gnome.Evolution.desktop") of the application
    // that opens `mimeType`: the first installed default of the mimeapps.list files in order of
    // precedence, else the first installed added association not removed by a file of higher
    // precedence, else the first installed entry (by id) that lists the type and is not removed.
    // Hidden entries do not count. Nothing when no application fits.
    std::optional<std::string> DefaultApplication(const std::string& mimeType) const;

    // The mimeapps.list paths in order of precedence (existing or not).
    std::vector<std::string> MimeAppsFiles() const;

private:
    struct Installed {
        bool usable = false; // an application entry that is not hidden
        std::vector<std::string> mimeTypes;
    };
    std::map<std::string, Installed> ScanApplications() const;

    Environment env_;
};

} // namespace lumora
