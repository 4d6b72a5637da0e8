// Integer settings are stored as text that may have been edited by hand: any text either gives
// a number or nothing, and a number, written back as the settings write it, reads the same.
#include "RegistryIniFile.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> n = lumora::ParseSettingInteger(text);
    if (!n)
        return 0;
    if (lumora::ParseSettingInteger(std::to_string(*n)) != n)
        std::abort();
    return 0;
}
