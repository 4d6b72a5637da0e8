#pragma once

#include "TSkinEntry.h"

#include <vector>

namespace lumora {

// The list control that shows the skin catalogue (the options window's skins list implements
// it), so that the catalogue hands over finished data.
class TSkinsList {
public:
    virtual ~TSkinsList() = default;
    // Replaces all items with `entries`, already in display order, in one batch (no repaint
    // per item), and selects and focuses entry `selected`, or nothing when it is -1.
    virtual void ShowSkins(const std::vector<TSkinEntry>& entries, int selected) = 0;
};

} // namespace lumora
