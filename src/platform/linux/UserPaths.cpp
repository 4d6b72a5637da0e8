/*
 * Works out the user's home, config and data folders from the environment, falling back to the
 * account entry for the home folder and to fixed subfolders or system folders otherwise. Every
 * result passes through WithoutTrailingSlash, so a caller can append "/name" to it directly.
 */
#include "UserPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace lumora {
namespace {

std::string WithoutTrailingSlash(std::string path) {
    // The size check keeps a lone root as it is: "/" stays "/", while "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The variable when it holds an absolute path; relative values are ignored, as the XDG rules
// say.
std::string AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return WithoutTrailingSlash(value);
}

std::string UnderHome(const char* relative) {
    const std::string home = HomeDirectory();
    return home.empty() ? std::string() : WithoutTrailingSlash(home) + relative;
}

} // namespace

std::string HomeDirectory() {
    std::string home = AbsoluteFromEnv("HOME");
    if (!home.empty())
        return home;
    // When the account entry needs more than these 16384 bytes, getpwuid_r fails (ERANGE) and the
    // home folder is reported as "".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && result->pw_dir[0] == '/')
        return WithoutTrailingSlash(result->pw_dir);
    return {};
}

std::string XdgConfigHome() {
    std::string dir = AbsoluteFromEnv("XDG_CONFIG_HOME");
    return dir.empty() ? UnderHome("/.config") : dir;
}

std::string XdgDataHome() {
    std::string dir = AbsoluteFromEnv("XDG_DATA_HOME");
    return dir.empty() ? UnderHome("/.local/share") : dir;
}

std::vector<std::string> XdgDataDirs() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    if (value == nullptr || value[0] == '\0')
        return {"/usr/local/share", "/usr/share"};
    std::vector<std::string> dirs;
    const std::string list(value);
    std::size_t start = 0;
    // "<=" lets the piece after the last colon be read. For "a::/b", the relative "a" and the
    // empty piece are skipped, giving {"/b"}. A value made only of relative pieces gives an empty
    // list, not the defaults.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start && list[start] == '/')
            dirs.push_back(WithoutTrailingSlash(list.substr(start, end - start)));
        start = end + 1;
    }
    return dirs;
}

} // namespace lumora
