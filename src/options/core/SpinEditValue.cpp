/*
 * Holds the spin edit's value rules: parsing the edit's text, clamping to bounds, stepping by a
 * button press, and filtering typed characters. Each function stands alone, and each guards
 * against int overflow in its own way.
 */
#include "SpinEditValue.h"

#include <limits>

namespace lumora {

int SpinTextValue(std::string_view text, int minValue) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // No digits after blanks or a sign, as in "-" or "  ", reads as `minValue`.
    if (i == text.size()) {
        return minValue;
    }
    // Accumulate as a negative number so that the int minimum itself is readable.
    constexpr long long kMin = std::numeric_limits<int>::min();
    long long acc = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return minValue;
        }
        // With "2147483648", acc reaches -2147483648 and passes the kMin check. Negating it then
        // exceeds the int maximum, so it reads as `minValue`, while "-2147483648" returns the int
        // minimum.
        acc = acc * 10 - (c - '0');
        if (acc < kMin) {
            return minValue;
        }
    }
    if (!negative) {
        acc = -acc;
        if (acc > std::numeric_limits<int>::max()) {
            return minValue;
        }
    }
    return static_cast<int>(acc);
}

int ClampSpinValue(int value, int minValue, int maxValue) {
    // Equal bounds, as in 0..0, mean no range is set.
    if (minValue == maxValue) {
        return value;
    }
    if (value < minValue) {
        return minValue;
    }
    if (value > maxValue) {
        return maxValue;
    }
    return value;
}

int StepSpinValue(int value, int step) {
    // The sum is taken in long long, so the int maximum plus 1 saturates instead of wrapping.
    const long long sum = static_cast<long long>(value) + step;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

bool IsSpinEditChar(char32_t ch, char32_t decimalSeparator) {
    if (ch >= U'0' && ch <= U'9') {
        return true;
    }
    if (ch == U'+' || ch == U'-' || ch == decimalSeparator) {
        return true;
    }
    // Tab, backspace and other control characters pass; only carriage return is refused.
    return ch < 0x20 && ch != U'\r';
}

} // namespace lumora
