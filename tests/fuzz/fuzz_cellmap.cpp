// The GIF comment cell map: field parsing and cutting a strip by the map.

#include "CellMap.h"
#include "GlyphCutter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    const std::string_view comment(reinterpret_cast<const char*>(data), size);
    for (int index = 0; index <= 16; ++index) {
        const double v = NumberField(index, comment, ':');
        if (v != v) // never NaN
            std::abort();
    }
    if (size > 0)
        NumberField(1, comment.substr(1), comment[0]);

    // Cut a strip by the map (or into ten cells when there is none); every slot must stay
    // within the strip, and some digit must show.
    static const Bitmap strip = [] {
        Bitmap b(80, 12);
        for (int x = 0; x < 80; ++x)
            b.Fill({x, 0, x + 1, 12}, RGB(x, 255 - x, x / 2));
        return b;
    }();
    GlyphSet set;
    ChooseSourceKind(set, strip, {}, {}, comment);
    for (const Bitmap& slot : set.glyphSlots)
        if (slot.Width() > strip.Width() || slot.Height() > strip.Height())
            std::abort();
    // A comment is taken as a cell map exactly when it gives at least one digit to show.
    const bool map = IsCellMap(comment, strip.Width(), strip.Height());
    if (map != (set.kind == skCellMap))
        std::abort();
    bool digit = false;
    for (int d = 0; d < 10; ++d)
        digit |= !set.glyphSlots[static_cast<std::size_t>(d)].Empty();
    if (!digit)
        std::abort();
    return 0;
}
