// Skin captions are file names from directory listings, in any bytes: their sort keys must not
// crash, must hold no NUL, and must order the captions as a strict weak order.
#include "CaptionOrder.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Up to three captions, separated by NUL bytes (which file names cannot hold).
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    std::size_t at = 0;
    for (std::string_view& part : parts) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        part = input.substr(std::min(at, input.size()), end - std::min(at, input.size()));
        at = end + 1;
    }
    std::string keys[3];
    for (int i = 0; i < 3; ++i) {
        keys[i] = lumora::CaptionSortKey(parts[i]);
        if (keys[i].find('\0') != std::string::npos)
            std::abort();
    }
    // Different captions never share a key; the order is transitive.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (parts[i] != parts[j] && keys[i] == keys[j])
                std::abort();
    if (keys[0] < keys[1] && keys[1] < keys[2] && !(keys[0] < keys[2]))
        std::abort();
    return 0;
}
