#include "TSidePanelScroll.h"

#include <cmath>
#include <limits>

namespace lumora {
namespace {

constexpr int kDeadZone = 25;
constexpr int kTopSnap = 8;
constexpr int kTopLead = 32;

// Pointer positions can lie far outside the panel while a button is held, so the arithmetic is
// done wide and brought back into the int range at the end, never overflowing.
long long TruncateWide(double v) {
    constexpr double kLimit = 1e15;
    if (std::isnan(v)) {
        return 0;
    }
    if (v > kLimit) {
        return static_cast<long long>(kLimit);
    }
    if (v < -kLimit) {
        return -static_cast<long long>(kLimit);
    }
    return static_cast<long long>(v);
}

// Symmetric bounds, so that a clamped top can still be negated.
int ClampToInt(long long v) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    if (v > kMax) {
        return static_cast<int>(kMax);
    }
    if (v < -kMax) {
        return static_cast<int>(-kMax);
    }
    return static_cast<int>(v);
}

} // namespace

void TSidePanelScroll::PointerLeftPanel() {
    DownAnchor = -1;
    UpAnchor = -1;
}

void TSidePanelScroll::Reanchor(int y, int panelHeight, int listHeight, int listTop) {
    DownAnchor = y;
    UpAnchor = y;
    LastY = y;
    TopAtDown = listTop;
    TopAtUp = listTop;
    HiddenAbove = ClampToInt(-static_cast<long long>(listTop));
    HiddenBelow = ClampToInt(static_cast<long long>(listTop) + listHeight - panelHeight);
}

int TSidePanelScroll::ProceedMouseMove(int y, int panelHeight, int listHeight, int listTop,
                                       bool& sideListClicked) {
    if (y == panelHeight || y == 0 || panelHeight > listHeight) {
        return listTop;
    }
    if (sideListClicked) {
        sideListClicked = false;
        DeadZoneCentre = y;
        return listTop;
    }
    const bool inDeadZone =
        DeadZoneCentre > 0 && DeadZoneCentre - kDeadZone < y && y < DeadZoneCentre + kDeadZone;
    if (DownAnchor == -1 || UpAnchor == -1 || inDeadZone) {
        Reanchor(y, panelHeight, listHeight, listTop);
        return listTop;
    }

    DeadZoneCentre = -100;
    int top = listTop;
    if (y > LastY) {
        // Downward: the list's bottom reaches the panel's bottom together with the pointer.
        DownAnchor = y;
        const double perPixel =
            static_cast<double>(HiddenBelow) / (static_cast<double>(panelHeight) - UpAnchor);
        top = ClampToInt(TopAtUp - TruncateWide(perPixel * (static_cast<double>(y) - UpAnchor)));
        TopAtDown = top;
        HiddenAbove = -top;
    } else if (y < LastY) {
        // Upward: the list's top reaches the panel's top a little before the pointer does.
        UpAnchor = y;
        // Only the anchors of a first move after start-up can be 0 here; that move holds still.
        int d = 0;
        if (y >= kTopSnap && DownAnchor != 0) {
            const double perPixel =
                (static_cast<double>(HiddenAbove) + kTopLead) / static_cast<double>(DownAnchor);
            d = ClampToInt(TruncateWide(perPixel * (static_cast<double>(DownAnchor) - y)) +
                           TopAtDown);
        }
        if (d > 0) {
            d = 0;
        }
        top = d;
        TopAtUp = d;
        HiddenBelow = ClampToInt(static_cast<long long>(listHeight) + d - panelHeight);
    }
    LastY = y;
    return top;
}

} // namespace lumora
