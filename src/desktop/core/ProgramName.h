#pragma once

#include <string_view>

namespace lumora {

// The program's name as people read it: the tray item's title, message box captions. It is not
// the toolkit's application display name, which the toolkit would append to every window title
// ("Legend — Lumora Clock"); window titles are exactly their captions.
inline constexpr std::string_view kProgramDisplayName = "Lumora Clock";

} // namespace lumora
