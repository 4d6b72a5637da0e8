#pragma once

#include "Texts.h"

#include <QString>

namespace lumora {

// The text named `id` in the language chosen at start, for Qt's widgets.
inline QString QtText(TextId id) {
    const std::string_view text = Text(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace lumora
