// Store files are read from the user's config folder and may have been edited by hand: the
// reader must keep what it does not understand without crashing, and whatever it reads must
// be written back so that it reads the same again, the kept lines still kept.
#include "RegistryText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumora::RegistryParseResult first = lumora::ParseRegistryText(text);
    if (!first.Ok())
        return 0;
    const std::string written = lumora::FormatRegistryText(first.data);
    const lumora::RegistryParseResult second = lumora::ParseRegistryText(written);
    if (!second.Ok() || !(second.data == first.data) ||
        second.badLines.size() < first.badLines.size())
        std::abort();
    return 0;
}
