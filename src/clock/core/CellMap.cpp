/*
 * Reads a GIF comment's numbers to cut a strip into glyph cells. Field splits text at a separator,
 * NumberField trims one field and parses it through ParseDecimal, and IntegerField truncates the
 * result to a clamped int. CellMapCount, CellMapCell and IsCellMap read the ":" separated fields
 * through IntegerField.
 */
#include "CellMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace lumora {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A decimal number: optional blanks, sign, digits with an optional "." fraction (at least one
// digit in all), an optional exponent, optional blanks. No hexadecimal, "inf" or "nan".
bool ParseDecimal(std::string_view s, double& out) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    std::size_t end = s.size();
    while (end > i && IsBlank(s[end - 1]))
        --end;
    bool negative = false;
    // The sign is consumed here and applied at the end, because from_chars refuses a leading "+".
    if (i < end && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < end && IsDigit(s[i]))
        ++i, ++digits;
    if (i < end && s[i] == '.') {
        ++i;
        while (i < end && IsDigit(s[i]))
            ++i, ++digits;
    }
    // An empty field, a lone sign or a lone "." has no digit and is refused.
    if (digits == 0)
        return false;
    if (i < end && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < end && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j == end || !IsDigit(s[j]))
            return false;
        while (j < end && IsDigit(s[j]))
            ++j;
        i = j;
    }
    if (i != end)
        return false;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + end, value);
    if (ec != std::errc() || ptr != s.data() + end || !std::isfinite(value))
        return false;
    out = negative ? -value : value;
    return true;
}

// Runs of separators are skipped, so empty fields collapse: in "3::0:9" field 2 is "0", field 3 is
// "9" and field 4 is missing, giving "".
std::string_view Field(int index, std::string_view text, char separator) {
    std::size_t pos = 0;
    for (int n = 1;; ++n) {
        while (pos < text.size() && text[pos] == separator)
            ++pos;
        if (pos >= text.size())
            return {};
        std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos)
            end = text.size();
        if (n == index)
            return text.substr(pos, end - pos);
        pos = end;
    }
}

// The integer part of a field, kept within a range that converts safely.
int IntegerField(int index, std::string_view text) {
    const double v = NumberField(index, text, ':');
    // The clamp keeps the value inside int's range before the cast, so "5e20" gives 1000000000;
    // the -1 of a bad field stays -1.
    return static_cast<int>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

} // namespace

double NumberField(int index, std::string_view text, char separator) {
    if (index < 1)
        return -1;
    std::string_view field = Field(index, text, separator);
    if (field.empty())
        return -1;
    while (field.size() > 1 && !IsDigit(field.back()))
        field.remove_suffix(1);
    double value = 0;
    return ParseDecimal(field, value) ? value : -1;
}

int CellMapCount(std::string_view comment) {
    return IntegerField(1, comment);
}

Rect CellMapCell(std::string_view comment, int cell, int stripWidth, int stripHeight) {
    // Cell g spans fields g + 2 to g + 3: "10:0:9:18" on a 99-wide strip gives cell 0 as columns 0
    // to 9. Right is clamped to at least left, so a missing or decreasing boundary gives width 0.
    const int left = std::clamp(IntegerField(cell + 2, comment), 0, std::max(stripWidth, 0));
    const int right = std::clamp(IntegerField(cell + 3, comment), left, std::max(stripWidth, 0));
    return {left, 0, right, std::max(stripHeight, 0)};
}

bool IsCellMap(std::string_view comment, int stripWidth, int stripHeight) {
    const int n = CellMapCount(comment);
    if (n < 1 || n > kMaxCellMapCells)
        return false;
    // With "2:5:5", cell 0 runs from 5 to 5 and cell 1 lacks its right boundary, so both are empty
    // and the comment is refused.
    for (int g = 0; g < std::min(n, 10); ++g) {
        const Rect cell = CellMapCell(comment, g, stripWidth, stripHeight);
        if (cell.Width() > 0 && cell.Height() > 0)
            return true;
    }
    return false;
}

} // namespace lumora
