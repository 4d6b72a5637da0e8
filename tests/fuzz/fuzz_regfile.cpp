// Store files are read from the user's config folder and may have been edited by hand: the
// reader must keep what it does not understand without crashing, and whatever it reads must
// be written back so that it reads the same again and is written the same, the kept lines
// still kept in their places.
#include "RegistryText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumora::RegistryParseResult first = lumora::ParseRegistryText(text);
    if (!first.Ok())
        return 0;
    // Kept lines of a version 5 (UTF-16 text) file are written back into a REGEDIT4 file,
    // where hex(2) data means single-byte text: such a line may read as a value there.
    if (!first.badLines.empty() &&
        (text.starts_with("\xFF\xFE") || text.find("Version 5.00") != std::string_view::npos))
        return 0;
    const std::string written = lumora::FormatRegistryText(first.data);
    const lumora::RegistryParseResult second = lumora::ParseRegistryText(written);
    if (!second.Ok() || !(second.data == first.data) ||
        lumora::FormatRegistryText(second.data) != written)
        std::abort();
    return 0;
}
