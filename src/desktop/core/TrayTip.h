#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The tooltip text of a hint: the part before the first "|" (the whole hint when it has none),
// cut to its first kMaxTipChars characters. Characters are UTF-8 code points; a multi-byte
// character is never split. Never fails.
std::string ShortHint(std::string_view hint);

} // namespace lumora
