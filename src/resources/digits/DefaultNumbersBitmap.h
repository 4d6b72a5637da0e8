#pragma once

#include "Bitmap.h"

namespace lumora {

// The clock's built-in digit strip (resource DEFAULTNUMBERSBITMAP): 99 x 13 pixels, eleven
// cells of 9 x 13 holding the digits 0 to 9 and an empty cell, green seven-segment figures with
// grey segment ends on black. Always succeeds.
Bitmap DefaultNumbersBitmap();

} // namespace lumora
