#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The contents of a desktop key file (".desktop" entries, "mimeapps.list"): groups of
// "Key=Value" lines, as the desktop's application registry writes them.
class DesktopKeyFile {
public:
    // Larger inputs are not parsed at all.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // Parses `text`: "[Group]" lines open a group, "Key=Value" lines (blanks around "=" dropped)
    // belong to the group above them, lines starting with "#", blank lines and lines before the
    // first group are skipped, and malformed lines are ignored. Never fails; text over
    // kMaxBytes gives an empty file.
    static DesktopKeyFile Parse(std::string_view text);

    // Value of `key` in the first group named `group` that holds it, with the escapes "\s",
    // "\n", "\t", "\r" and "\\" resolved ("\;" stays for SplitList). Nothing when absent.
    std::optional<std::string> Value(std::string_view group, std::string_view key) const;

    // Splits a ";"-separated list value; "\;" is a literal ";" and empty items are dropped.
    static std::vector<std::string> SplitList(std::string_view value);

    std::size_t GroupCount() const { return groups_.size(); }

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Group {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Group> groups_;
};

} // namespace lumora
