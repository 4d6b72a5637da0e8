// Feeds arbitrary bytes to the desktop key file parser and reads every list value back.
#include "DesktopKeyFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = lumora::DesktopKeyFile::Parse(text);
    for (const char* group : {"Default Applications", "Added Associations", "Desktop Entry"})
        for (const char* key : {"text/html", "x-scheme-handler/mailto", "MimeType", "Hidden"})
            if (const auto v = file.Value(group, key))
                (void)lumora::DesktopKeyFile::SplitList(*v);
    return 0;
}
