/*
 * Checks ParseCommandLine against a table of argument lists, each with the action and error text
 * it must give. The cases show the program's own options winning over toolkit options before them.
 * Toolkit options take the following argument as their value, even one that looks like an option.
 * The first unknown option or stray argument ends in a usage error, before a later --version is
 * seen.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OwnOptionsToolkitOptionsAndEverythingElse) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string error;
    };
    // An empty error is expected in every case that parses.
    const Case cases[] = {
        {{}, Action::kRun, ""},
        {{"--version"}, Action::kVersion, ""},
        {{"--help"}, Action::kHelp, ""},
        {{"-h"}, Action::kHelp, ""},
        {{"-platform", "xcb", "--version"}, Action::kVersion, ""},
        // The toolkit's options, with one dash or two, their values taken along.
        {{"-platform", "offscreen"}, Action::kRun, ""},
        {{"--platform", "xcb", "-display", ":3", "-reverse"}, Action::kRun, ""},
        {{"-style=Fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"}, Action::kRun, ""},
        {{"-name", "clock", "-geometry", "100x50", "-session", "s1"}, Action::kRun, ""},
        // A value that looks like an option is still the value.
        {{"-qwindowtitle", "--bogus"}, Action::kRun, ""},
        // Mistakes.
        {{"--bogus"}, Action::kUsageError, "unknown option '--bogus'"},
        {{"-platform", "xcb", "--bogus", "--version"},
         Action::kUsageError,
         "unknown option '--bogus'"},
        {{"--version=2"}, Action::kUsageError, "unknown option '--version=2'"},
        {{"-platform=xcb"}, Action::kUsageError, "unknown option '-platform=xcb'"},
        {{"-platform"}, Action::kUsageError, "option '-platform' needs a value"},
        {{"clock.bmp"}, Action::kUsageError, "unexpected argument 'clock.bmp'"},
        {{"-"}, Action::kUsageError, "unexpected argument '-'"},
        {{""}, Action::kUsageError, "unexpected argument ''"},
        {{"--"}, Action::kUsageError, "unknown option '--'"},
        {{"-v"}, Action::kUsageError, "unknown option '-v'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += "[" + a + "]";
        // Names the failing case in the test output. {"-platform", "xcb"} shows as
        // "[-platform][xcb]", and an empty argument as "[]".
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error);
    }
}

} // namespace
} // namespace lumora
