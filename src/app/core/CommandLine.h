#pragma once

#include <string>
#include <vector>

namespace lumora {

// What the clock's command line asks for. The clock has two options of its own and passes the
// toolkit's standard options on; anything else is a usage error, so that a mistyped option
// never starts another clock.
struct CommandLine {
    enum class Action {
        kRun,        // start the clock (the toolkit's options are left in place)
        kVersion,    // print the version and exit
        kHelp,       // print the usage text and exit
        kUsageError, // print `error` and the usage line on standard error, exit 2
    };
    Action action = Action::kRun;
    std::string error; // for kUsageError: what is wrong, e.g. "unknown option '--bogus'"
};

// The usage line printed with --help and with a usage error.
inline constexpr const char* kClockUsage = "Usage: lumora-clock [--version] [--help] [Qt options]";

// Reads `args` (without the program name). --version and --help (-h) win wherever they stand,
// as long as everything before them is valid. The toolkit's options are accepted with one or
// two leading dashes; those that take a value take the next argument (or "=value" where the
// toolkit allows it). Never fails.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

} // namespace lumora
