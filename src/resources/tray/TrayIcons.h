#pragma once

#include "TIcon.h"

#include <vector>

namespace lumora {

// Side of the built-in tray icons in pixels.
inline constexpr int kTrayIconSide = 32;

// The built-in tray icon: a small round clock face showing ten past ten, 32 x 32 with soft
// transparent edges. Never fails.
TIcon LumoraTrayIcon();

// The built-in animation frames: the same face with the minute hand on twelve, four and eight,
// a third of a turn further on each frame. Never fails.
std::vector<TIcon> LumoraTrayFrames();

} // namespace lumora
