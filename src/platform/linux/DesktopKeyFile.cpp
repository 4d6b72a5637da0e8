/*
 * Parses desktop key file text into ordered groups of raw key and value strings, keeping escapes
 * untouched until Value finds a key and resolves them through Unescape. SplitList then breaks a
 * list value on unescaped semicolons. Parse keeps duplicate groups and keys in file order, so
 * lookups return the first match.
 */
#include "DesktopKeyFile.h"

namespace lumora {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end is copied as is rather than read as an escape.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        // Example: a\sb\;c resolves to a, a space, b, then \;c unchanged, which SplitList later
        // reads as a literal semicolon.
        switch (s[++i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default: // "\;" and unknown escapes stay as written
            out += '\\';
            out += s[i];
        }
    }
    return out;
}

} // namespace

DesktopKeyFile DesktopKeyFile::Parse(std::string_view text) {
    DesktopKeyFile file;
    if (text.size() > kMaxBytes)
        return file;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // With no newline left, the rest of the text is the last line, so a file without a final
        // newline still yields its last entry.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header needs a closing bracket after at least one character; "[]" or "[Group"
            // opens nothing, so the lines after it fall into the previous group.
            if (close != std::string_view::npos && close > 1)
                file.groups_.push_back({std::string(line.substr(1, close - 1)), {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines before any header and lines without "=" are dropped.
        if (file.groups_.empty() || eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty())
            continue;
        file.groups_.back().entries.push_back(
            {std::string(key), std::string(Trim(line.substr(eq + 1)))});
    }
    return file;
}

std::optional<std::string> DesktopKeyFile::Value(std::string_view group,
                                                 std::string_view key) const {
    for (const Group& g : groups_) {
        // A later group of the same name is still searched when an earlier one lacks the key.
        if (g.name != group)
            continue;
        for (const Entry& e : g.entries)
            if (e.key == key)
                return Unescape(e.value);
    }
    return std::nullopt;
}

std::vector<std::string> DesktopKeyFile::SplitList(std::string_view value) {
    std::vector<std::string> items;
    std::string item;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
            item += ';';
            ++i;
        } else if (value[i] == ';') {
            // Empty items are skipped, so "a;;b;" gives a and b.
            if (!item.empty())
                items.push_back(std::move(item));
            item.clear();
        } else {
            item += value[i];
        }
    }
    if (!item.empty())
        items.push_back(std::move(item));
    return items;
}

} // namespace lumora
