#include "TrayTip.h"

#include "NotifyIconData.h"

namespace lumora {

std::string ShortHint(std::string_view hint) {
    const std::string_view shortHint = hint.substr(0, hint.find('|'));
    std::size_t chars = 0;
    for (std::size_t i = 0; i < shortHint.size(); ++i) {
        // Every byte that is not a UTF-8 continuation byte starts a character.
        if ((static_cast<unsigned char>(shortHint[i]) & 0xC0) != 0x80 && ++chars > kMaxTipChars) {
            return std::string(shortHint.substr(0, i));
        }
    }
    return std::string(shortHint);
}

} // namespace lumora
