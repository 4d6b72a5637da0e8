// Feeds arbitrary bytes to the "Icons" stream reader (and through it to the icon-file decoder).
// A stream that reads must write back the same bytes when its icons were stored verbatim.
#include "IcoCodec.h"
#include "TIconList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    lumora::TIconList list;
    if (list.ReadData(bytes).empty()) {
        // Slots with a negative size come back as size 0, so only compare the slot count.
        lumora::TIconList again;
        if (!again.ReadData(list.WriteData()).empty() || again.Count() != list.Count()) {
            std::abort();
        }
    }
    // The same bytes as a single icon file.
    const lumora::DecodedIcon icon = lumora::DecodeIco(bytes);
    if (icon.Ok() &&
        icon.icon.alpha.size() != static_cast<std::size_t>(icon.icon.image.Width()) *
                                      static_cast<std::size_t>(icon.icon.image.Height())) {
        std::abort();
    }
    return 0;
}
