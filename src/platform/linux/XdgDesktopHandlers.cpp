/*
 * Finds the application that opens a MIME type, following the XDG mime-apps lookup order, and
 * launches an opener program on an address. Environment::FromProcess captures the XDG folders and
 * desktop names once. MimeAppsFiles lists the mimeapps.list files in precedence order, and
 * ScanApplications indexes the installed .desktop entries by id. DefaultApplication checks those
 * lists before falling back to the entries that declare the type. OpenAddress starts env_.opener
 * detached through a double fork.
 */
#include "XdgDesktopHandlers.h"

#include "DesktopKeyFile.h"
#include "FileSystem.h"
#include "UniqueFd.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::vector<std::string> SplitColon(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty pieces are dropped: "a::b:" gives {"a", "b"}.
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find(':', start), s.size());
        if (end > start)
            parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> AbsoluteDirs(const std::string& value, const char* fallback) {
    std::vector<std::string> dirs;
    // SplitColon yields no empty piece, so d.front() always has a character. Pieces that are all
    // relative give no folders, not the fallback.
    for (std::string& d : SplitColon(value.empty() ? std::string(fallback) : value))
        if (d.front() == '/')
            dirs.push_back(std::move(d));
    return dirs;
}

std::string AbsoluteOr(const std::string& value, const std::string& fallback) {
    return !value.empty() && value.front() == '/' ? value : fallback;
}

// When ReadFileBytes reports failure, a default-constructed DesktopKeyFile is returned, so callers
// treat an unreadable file like one with nothing in it.
DesktopKeyFile LoadKeyFile(const std::string& path, std::size_t maxBytes) {
    const FileBytes f = ReadFileBytes(path, maxBytes);
    if (!f.Ok())
        return {};
    return DesktopKeyFile::Parse(
        std::string_view(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()));
}

std::vector<std::string> ListValue(const DesktopKeyFile& file, std::string_view group,
                                   const std::string& key) {
    const auto v = file.Value(group, key);
    return v ? DesktopKeyFile::SplitList(*v) : std::vector<std::string>{};
}

// The full path of `program`: itself when it holds a "/", else the first executable of that
// name in $PATH. Empty when there is none.
std::string ResolveProgram(const std::string& program) {
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    std::string path = Env("PATH");
    // An unset or empty PATH is searched as this fixed list.
    if (path.empty())
        path = "/usr/local/bin:/usr/bin:/bin";
    for (const std::string& dir : SplitColon(path)) {
        const std::string candidate = dir + "/" + program;
        if (FileExists(candidate) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

XdgDesktopHandlers::Environment XdgDesktopHandlers::Environment::FromProcess() {
    Environment env;
    const std::string home = Env("HOME");
    // HOME is taken as it stands. With HOME unset and no absolute XDG_CONFIG_HOME, configHome is
    // "", and MimeAppsFiles skips it.
    env.configHome = AbsoluteOr(Env("XDG_CONFIG_HOME"), home.empty() ? "" : home + "/.config");
    env.configDirs = AbsoluteDirs(Env("XDG_CONFIG_DIRS"), "/etc/xdg");
    env.dataHome = AbsoluteOr(Env("XDG_DATA_HOME"), home.empty() ? "" : home + "/.local/share");
    env.dataDirs = AbsoluteDirs(Env("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    for (std::string d : SplitColon(Env("XDG_CURRENT_DESKTOP"))) {
        // Names are lowercased: XDG_CURRENT_DESKTOP="GNOME:Unity" makes MimeAppsFiles look for
        // gnome-mimeapps.list, then unity-mimeapps.list, before mimeapps.list in each folder.
        std::transform(d.begin(), d.end(), d.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        env.desktops.push_back(std::move(d));
    }
    return env;
}

XdgDesktopHandlers::XdgDesktopHandlers(Environment env) : env_(std::move(env)) {}

std::vector<std::string> XdgDesktopHandlers::MimeAppsFiles() const {
    std::vector<std::string> files;
    const auto addDir = [&](const std::string& dir) {
        if (dir.empty())
            return;
        for (const std::string& d : env_.desktops)
            files.push_back(dir + "/" + d + "-mimeapps.list");
        files.push_back(dir + "/mimeapps.list");
    };
    // The order is the precedence DefaultApplication relies on: config home, config dirs, data
    // home, then data dirs; the data folders are searched in their applications subfolder.
    addDir(env_.configHome);
    for (const std::string& d : env_.configDirs)
        addDir(d);
    addDir(env_.dataHome.empty() ? "" : env_.dataHome + "/applications");
    for (const std::string& d : env_.dataDirs)
        addDir(d + "/applications");
    return files;
}

std::map<std::string, XdgDesktopHandlers::Installed> XdgDesktopHandlers::ScanApplications() const {
    std::map<std::string, Installed> apps;
    std::vector<std::string> roots;
    // Roots go in precedence order. Because an id already in the map is skipped, the entry from
    // the earlier root wins.
    if (!env_.dataHome.empty())
        roots.push_back(env_.dataHome + "/applications");
    for (const std::string& d : env_.dataDirs)
        roots.push_back(d + "/applications");

    std::size_t scanned = 0;
    for (const std::string& root : roots) {
        std::error_code ec;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Every visited entry counts toward the bound, not just .desktop files. Reaching it
            // returns what was gathered so far.
            if (++scanned > kMaxScannedEntries)
                return apps;
            // An entry at depth kMaxDepth is still listed, but the iterator does not descend into
            // it.
            if (it.depth() >= kMaxDepth)
                it.disable_recursion_pending();
            const fs::path& p = it->path();
            if (p.extension() != ".desktop")
                continue;
            // The id is the path below the root with "/" turned into "-": <root>/kde/foo.desktop
            // gives "kde-foo.desktop".
            std::string id = fs::path(p).lexically_relative(root).generic_string();
            std::replace(id.begin(), id.end(), '/', '-');
            if (apps.count(id)) // an entry of higher precedence has this id
                continue;
            const DesktopKeyFile entry = LoadKeyFile(p.string(), kMaxEntryBytes);
            Installed info;
            const auto type = entry.Value("Desktop Entry", "Type");
            const auto hidden = entry.Value("Desktop Entry", "Hidden");
            // An unusable entry is still recorded, so it hides an entry with the same id in a
            // lower-precedence root.
            info.usable = entry.GroupCount() > 0 && (!type || *type == "Application") &&
                          !(hidden && *hidden == "true");
            info.mimeTypes = ListValue(entry, "Desktop Entry", "MimeType");
            apps.emplace(std::move(id), std::move(info));
        }
    }
    return apps;
}

std::optional<std::string> XdgDesktopHandlers::DefaultApplication(const std::string& mime) const {
    if (mime.empty())
        return std::nullopt;
    const auto apps = ScanApplications();
    const auto usable = [&](const std::string& id) {
        const auto it = apps.find(id);
        return it != apps.end() && it->second.usable;
    };
    std::vector<DesktopKeyFile> lists;
    for (const std::string& path : MimeAppsFiles())
        lists.push_back(LoadKeyFile(path, DesktopKeyFile::kMaxBytes));

    // Every file's Default Applications are tried, in order, before any Added Associations; the
    // first usable id wins.
    for (const DesktopKeyFile& list : lists)
        for (const std::string& id : ListValue(list, "Default Applications", mime))
            if (usable(id))
                return id;

    // A file's Removed Associations are added only after its own Added Associations were checked.
    // They therefore hide ids from lower-precedence files and from the fallback below, not from
    // the same file.
    std::set<std::string> removed;
    for (const DesktopKeyFile& list : lists) {
        for (const std::string& id : ListValue(list, "Added Associations", mime))
            if (!removed.count(id) && usable(id))
                return id;
        for (std::string& id : ListValue(list, "Removed Associations", mime))
            removed.insert(std::move(id));
    }

    // Map order is id order, so among several usable entries that declare the type, the
    // alphabetically first id is returned.
    for (const auto& [id, info] : apps)
        if (info.usable && !removed.count(id) &&
            std::find(info.mimeTypes.begin(), info.mimeTypes.end(), mime) != info.mimeTypes.end())
            return id;
    return std::nullopt;
}

bool XdgDesktopHandlers::HasDefaultHandler(const std::string& mimeType) const {
    return DefaultApplication(mimeType).has_value();
}

bool XdgDesktopHandlers::OpenAddress(const std::string& address) const {
    const std::string program = ResolveProgram(env_.opener);
    if (program.empty() || address.empty())
        return false;
    // Everything the child needs is prepared here: between fork and exec only calls that are
    // safe in a child of a threaded process run.
    std::string arg0 = program;
    std::string arg1 = address;
    // execv takes non-const char*, hence these writable copies made before fork.
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    // Opened before fork. The dup2 copies do not carry O_CLOEXEC, so stdin and stdout stay on
    // /dev/null across exec while this descriptor itself closes. If the open failed, the opener
    // inherits our stdin and stdout.
    const UniqueFd devNull(open("/dev/null", O_RDWR | O_CLOEXEC));

    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The middle process starts the opener in its own session and leaves at once, so the
        // opener is never our child and never becomes a zombie of ours.
        setsid();
        const pid_t opener = fork();
        if (opener == 0) {
            if (devNull) {
                dup2(devNull.get(), STDIN_FILENO);
                dup2(devNull.get(), STDOUT_FILENO);
            }
            execv(argv[0], argv);
            _exit(127);
        }
        // The middle process exits 0 when the second fork succeeded. An execv failure ends only
        // the grandchild (127), which nobody waits for, so true means the opener was started, not
        // that it ran.
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace lumora
