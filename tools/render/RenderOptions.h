#pragma once

#include "ClockTypes.h"
#include "DateTime.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumora {

// What lumora-clock-render is asked to do. Defaults are the main window's clock: gaps of 3,
// 24-hour time, no date, the built-in digits, the current moment.
struct RenderOptions {
    std::optional<std::string> skin;
    std::optional<DateTime> at;
    TTimeFormat timeFormat = tfFull;
    TDateFormat dateFormat = dfNone;
    Gaps gaps{3, 3, 3, 3};
    std::optional<std::string> out;
    bool json = false;
    bool help = false;
    bool version = false;
};

// The options, or on failure a message naming the faulty argument.
struct RenderArguments {
    RenderOptions options;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads the command line after the program name. Options take their value as the next argument
// or after "="; every option may be given once at most.
RenderArguments ParseRenderArguments(std::span<const std::string_view> args);

// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" as a local day count; nothing for another form or
// a date or time that does not exist (years 1 to 9999).
std::optional<DateTime> ParseMoment(std::string_view text);

// The --help text.
std::string_view RenderUsage();

} // namespace lumora
