#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace lumora {

// Lines for test harnesses on standard error ("lumora-trace: ..."), written only when the
// environment variable LUMORA_CLOCK_TRACE is set, as the Linux build writes them.
namespace WinTrace {

bool Enabled();
void Line(std::string_view what);
// "<what> x y width height" with the window's place on the screen.
void Rect(std::string_view what, HWND hwnd);
// "<what>-cut <name>" for each child control of `parent` (recursively) whose text the control
// cuts: its text, measured with GetTextExtentPoint32W in the control's font, wider or taller
// than the room the control gives it. Returns the number of cut texts.
int CutTexts(std::string_view what, HWND parent);

} // namespace WinTrace
} // namespace lumora
