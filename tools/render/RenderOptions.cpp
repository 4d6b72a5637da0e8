/*
 * Turns the render tool's command line into RenderOptions and checks each value as it is read.
 * ParseRenderArguments walks the arguments once, splits "--name=value" forms, and refuses repeated
 * and unknown names. It hands --at to ParseMoment and --gaps to ParseGaps, and both rest on
 * ParseInt and Digits. The first bad argument stops the walk and leaves its message in the
 * result's error, so callers must check Ok() before they use the options. The gap bounds come from
 * the clock's settings table at compile time.
 */
#include "RenderOptions.h"

#include "SettingsTable.h"

#include <charconv>
#include <set>
#include <vector>

namespace lumora {
namespace {

// Accepts only a whole string as std::from_chars reads an int, an optional leading minus then
// decimal digits. "12" gives 12, while "", "+3", " 3" and "3x" fail, the last because ptr stops
// short of the end. A value beyond int's range also fails, through ec.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// A fixed-width run of digits at `pos`.
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    // Checks every character itself before parsing, because ParseInt would take a sign: "-1" in a
    // two-wide field is refused here. The bound test comes first so no index past the end is read.
    if (pos + count > s.size())
        return false;
    for (std::size_t i = pos; i < pos + count; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return ParseInt(s.substr(pos, count), out);
}

// Needs a month from 1 to 12, which ParseMoment ensures by testing the month before it calls this.
// February gets 29 by the Gregorian rule, so 2024-02-29 and 2000-02-29 pass but 1900-02-29 fails.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The range of the clock's margins, as its settings hold them: a margin the clock can never have
// is refused rather than drawn.
constexpr int kMinGap = kSettingTable[ssLeftGap].min;
constexpr int kMaxGap = kSettingTable[ssLeftGap].max;
// This assertion ties all four margins to the left margin's range, so a single pair of bounds
// checks every --gaps value. If one setting's range ever differs, the build stops here.
static_assert(kSettingTable[ssRightGap].min == kMinGap &&
              kSettingTable[ssRightGap].max == kMaxGap && kSettingTable[ssTopGap].min == kMinGap &&
              kSettingTable[ssTopGap].max == kMaxGap && kSettingTable[ssBottomGap].min == kMinGap &&
              kSettingTable[ssBottomGap].max == kMaxGap);

// Splits on commas and checks each piece as it comes, so a bad or out-of-range piece fails at
// once. Only exactly four values are kept, in the order left, right, top, bottom. For "3,3,3," the
// last piece is empty and ParseInt refuses it; "1,2,3,4,5" parses all five pieces and then fails
// on the count.
std::optional<Gaps> ParseGaps(std::string_view text) {
    std::vector<int> values;
    std::size_t pos = 0;
    while (true) {
        const std::size_t comma = text.find(',', pos);
        int v = 0;
        if (!ParseInt(text.substr(pos, comma == std::string_view::npos ? std::string_view::npos
                                                                       : comma - pos),
                      v))
            return std::nullopt;
        if (v < kMinGap || v > kMaxGap)
            return std::nullopt;
        values.push_back(v);
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    if (values.size() != 4)
        return std::nullopt;
    return Gaps{values[0], values[1], values[2], values[3]};
}

} // namespace

// Every separator is fixed by position, and the length alone, 16 or 19, decides whether seconds
// are present. Without them seconds stay 0, so "2024-03-05 07:08" gives 07:08:00.
std::optional<DateTime> ParseMoment(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() != 16 && text.size() != 19)
        return std::nullopt;
    if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != ' ' ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute))
        return std::nullopt;
    if (text.size() == 19 && (text[16] != ':' || !Digits(text, 17, 2, second)))
        return std::nullopt;
    // Range checks follow the form checks. Month is tested before DaysInMonth so its table is
    // never indexed out of range. Hour, minute and second need no lower bound because Digits
    // admits no sign, and four digits cap the year at 9999.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return EncodeDateTime(year, month, day, hour, minute, second);
}

RenderArguments ParseRenderArguments(std::span<const std::string_view> args) {
    RenderArguments result;
    RenderOptions& o = result.options;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string name(arg);
        std::optional<std::string_view> inlineValue;
        // Only an argument that starts with "--" is split at its first '=': "--at=2024-01-01
        // 10:00" gives the name "--at", while "-h=1" stays whole and is reported as unknown.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            name = std::string(arg.substr(0, eq));
            inlineValue = arg.substr(eq + 1);
        }
        // Repeats are caught by name before the name is judged, so "--gaps=1,1,1,1 --gaps 2,2,2,2"
        // fails whichever form each one uses. "--help" and "-h" count as different names.
        if (!seen.insert(name).second) {
            result.error = "option " + name + " is given more than once";
            return result;
        }
        const bool takesValue = name == "--skin" || name == "--at" || name == "--date" ||
                                name == "--gaps" || name == "--out";
        const bool isFlag = name == "--ampm" || name == "--json" || name == "--help" ||
                            name == "-h" || name == "--version";
        if (!takesValue && !isFlag) {
            result.error = "unknown argument \"" + std::string(arg) + "\"";
            return result;
        }
        if (isFlag && inlineValue) {
            result.error = "option " + name + " takes no value";
            return result;
        }
        std::string_view value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                result.error = "option " + name + " needs a value";
                return result;
            }
        }
        if (name == "--skin") {
            o.skin = std::string(value);
        } else if (name == "--at") {
            o.at = ParseMoment(value);
            if (!o.at) {
                result.error = "--at needs a real moment as \"YYYY-MM-DD HH:MM[:SS]\", not \"" +
                               std::string(value) + "\"";
                return result;
            }
        } else if (name == "--date") {
            if (value == "none")
                o.dateFormat = dfNone;
            else if (value == "left")
                o.dateFormat = dfLeft;
            else if (value == "bottom")
                o.dateFormat = dfBottom;
            else {
                result.error =
                    "--date takes none, left or bottom, not \"" + std::string(value) + "\"";
                return result;
            }
        } else if (name == "--gaps") {
            const auto gaps = ParseGaps(value);
            if (!gaps) {
                result.error = "--gaps takes four integers L,R,T,B from " +
                               std::to_string(kMinGap) + " to " + std::to_string(kMaxGap) +
                               ", not \"" + std::string(value) + "\"";
                return result;
            }
            o.gaps = *gaps;
        } else if (name == "--out") {
            // An empty value can only come from "--out=" or an empty next argument; --skin takes
            // an empty value as given.
            if (value.empty()) {
                result.error = "--out needs a file name";
                return result;
            }
            o.out = std::string(value);
        } else if (name == "--ampm") {
            o.timeFormat = tfPMAM;
        } else if (name == "--json") {
            o.json = true;
        } else if (name == "--version") {
            o.version = true;
        } else {
            o.help = true;
        }
    }
    // Options that were not given keep the defaults of RenderOptions.
    return result;
}

// The gap range and the defaults in this text are written out by hand, while the --gaps error
// message reads its bounds from the settings table.
std::string_view RenderUsage() {
    return R"(Usage: lumora-clock-render [options]

Draws the clock face with a skin at a moment, exactly as the clock shows it, and writes the
picture as PNG and/or reports how the skin was read.

Options:
  --skin PATH         the skin: a .bmp or .gif digit picture, a player skin directory
                      (numbers.bmp, main.bmp, text.bmp) or a digit directory (0*.bmp ... 9*.bmp,
                      c*, a*, p*, d* for colon, markers and dot); default: the built-in digits.
                      An unusable skin is not an error: the clock falls back as it would.
  --at "YYYY-MM-DD HH:MM[:SS]"
                      the moment to show (local time); default: now
  --ampm              12-hour time with an a/p marker (when the skin has marker glyphs)
  --date none|left|bottom
                      the date before the time, or below it in a player skin; default: none
  --gaps L,R,T,B      margins around the digits in pixels, each 0 to 200 as the clock's
                      settings allow; default: 3,3,3,3
  --out FILE.png      write the clock's picture, pixel for pixel, as PNG; "-" writes it to
                      standard output. A device or named pipe is written into, never replaced
  --json              print a JSON report on standard output: skinPath, sourceKind, interval,
                      value, natural [w, h], backColor and foreColor (0x00BBGGRR as signed
                      integers, -1 for none), skinRect, slots (15 [w, h] pairs, slot 0 first:
                      digits 0-9, colon, a, p, dot, blank), picture [w, h] (the size of the
                      PNG) and, when the skin was not used, fallback: why (file not found, a
                      digit missing, not a BMP or GIF, damaged or unreadable, over the size
                      bound, a picture width that fits no cell rule)
  --help, -h          show this text
  --version           show the program's version

Without --out the report is printed as with --json. Without --json, why a skin was not
used is also said on standard error.
Exit status: 0 done, 1 the picture could not be written, 2 bad arguments.
)";
}

} // namespace lumora
