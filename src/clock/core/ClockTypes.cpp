/*
 * Maps each source kind to the spelling of its enumerator; a value outside the enumeration gives
 * "?".
 */
#include "ClockTypes.h"

namespace lumora {

std::string_view SourceKindName(TSourceKind kind) {
    switch (kind) {
    case skClassicStrip:
        return "skClassicStrip";
    case skPlayerSkin:
        return "skPlayerSkin";
    case skTenCells:
        return "skTenCells";
    case skElevenCells:
        return "skElevenCells";
    case skDigitFiles:
        return "skDigitFiles";
    case skCellMap:
        return "skCellMap";
    }
    return "?";
}

} // namespace lumora
