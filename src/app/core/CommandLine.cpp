/*
 * Checks the clock's arguments in one pass from left to right and returns at the first one that
 * decides the result: --version, --help or -h, or the first argument that is not a known option.
 * Toolkit options are matched against three name tables after one or two leading dashes are
 * stripped. `args` is only read, so with a kRun result the toolkit still finds and reads its own
 * options.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lumora {
namespace {

// The toolkit's own options, by how they are written after one dash.
constexpr std::array<std::string_view, 5> kFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                    "sync"};
// These options take the next argument as their value, whatever it is: in "-style -reverse",
// "-reverse" is read as the style.
constexpr std::array<std::string_view, 16> kWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "display",       "name",
    "visual",          "geometry",           "title",         "icon"};
// Those that also take their value after "=".
constexpr std::array<std::string_view, 3> kWithJoinedValue = {"style", "stylesheet",
                                                              "qmljsdebugger"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine Error(std::string text) {
    return {CommandLine::Action::kUsageError, std::move(text)};
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version")
            return {CommandLine::Action::kVersion, {}};
        if (arg == "--help" || arg == "-h")
            return {CommandLine::Action::kHelp, {}};
        // Rejects the empty string, a lone "-" and any argument that does not start with a dash.
        if (arg.size() < 2 || arg[0] != '-')
            return Error("unexpected argument '" + arg + "'");
        std::string_view name(arg);
        // "--sync" and "-sync" both become "sync", while "---sync" becomes "-sync", which no table
        // holds.
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        // With "=", only the joined-value names pass: "-style=fusion" and "--qmljsdebugger=port:1"
        // are accepted, but "-reverse=1" and "-platform=xcb" are errors.
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            if (Contains(kWithJoinedValue, name.substr(0, eq)))
                continue;
            return Error("unknown option '" + arg + "'");
        }
        if (Contains(kFlags, name))
            continue;
        if (Contains(kWithValue, name)) {
            // An option that needs a value cannot be the last argument.
            if (i + 1 == args.size())
                return Error("option '" + arg + "' needs a value");
            ++i;
            continue;
        }
        return Error("unknown option '" + arg + "'");
    }
    // The default CommandLine is kRun with an empty error; empty `args` also ends here.
    return {};
}

} // namespace lumora
