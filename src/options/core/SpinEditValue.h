#pragma once

#include <string_view>

namespace lumora {

// Value rules of the numeric spin edit, kept apart from the widget so that they run headless.

// The edit's text read as a value: optional leading blanks, an optional "+" or "-", then decimal
// digits only, within the int range. Any other text (empty, "12a", "1.5", an overflowing number)
// reads as `minValue`. The result is not clamped.
int SpinTextValue(std::string_view text, int minValue);

// `value` held to `minValue`..`maxValue`; when the two bounds are equal nothing is clamped.
int ClampSpinValue(int value, int minValue, int maxValue);

// `value` + `step` held to the int range, so that pressing a button at the limit never overflows.
int StepSpinValue(int value, int step);

// Whether a typed character may enter the edit: "0" to "9", "+", "-", the decimal separator and
// control characters other than Enter (carriage return).
bool IsSpinEditChar(char32_t ch, char32_t decimalSeparator);

} // namespace lumora
