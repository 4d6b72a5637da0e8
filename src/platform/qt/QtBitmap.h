#pragma once

#include "Bitmap.h"

#include <QImage>

namespace lumora {

// The bitmap as an opaque 32-bit QImage of the same size, pixel for pixel (the high byte of each
// colour is ignored, so -1 shows as white; callers fill "no colour" before converting).
QImage ToQImage(const Bitmap& bitmap);

} // namespace lumora
