#pragma once

#include <string>
#include <vector>

namespace lumora {

// Where the program keeps its files for the current user, by the XDG base directory rules, and
// where its own program file is. All results are absolute paths without a trailing "/", or ""
// when nothing sensible can be found.

// $HOME, or the home directory of the user's account entry when it is unset.
std::string HomeDirectory();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string XdgConfigHome();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string XdgDataHome();
// The absolute folders of $XDG_DATA_DIRS in their order (relative ones are left out), or
// /usr/local/share and /usr/share when it is unset or empty.
std::vector<std::string> XdgDataDirs();

} // namespace lumora
