/*
 * Keeps a caption's colour settings and the two colour tables derived from them. Every setter that
 * affects the colours, and every change of desktop colours, rebuilds both tables through
 * CalculateColors. Setters that only affect painting return whether the value changed, so the form
 * knows when to repaint. PaintBackground chooses a solid fill, a banded gradient or a stretched
 * gradient from the paint mode, the state and the kind of display.
 */
#include "TGradientCaption.h"

#include "GradientFill.h"

#include <algorithm>

namespace lumora {

TGradientCaption::TGradientCaption(const TSystemColors& sys) : sys_(sys) {
    CalculateColors();
}

bool TGradientCaption::SetGradientColors(int n) {
    // Equal or out-of-range counts change nothing. For example, 4 or 600 leave the current 64
    // steps and the tables as they are.
    if (n == gradientColors_ || n < kMinColors || n > kMaxColors)
        return false;
    gradientColors_ = n;
    CalculateColors();
    return true;
}

bool TGradientCaption::SetCaptionTextColor(TColor c) {
    if (c == captionTextColor_)
        return false;
    captionTextColor_ = c;
    return true;
}

void TGradientCaption::SetGradientStartColor(TColor c) {
    startColor_ = c;
    CalculateColors();
}

void TGradientCaption::SetGradientStopColor(TColor c) {
    stopColor_ = c;
    // The test compares against the reference clActiveCaption, not its resolved colour. A plain
    // colour that happens to equal today's active caption colour therefore counts as explicit and
    // will not follow the desktop.
    stopColorIsDefault_ = c == clActiveCaption;
    CalculateColors();
}

bool TGradientCaption::SetPaintGradient(TGFPaintWhen p) {
    if (p == paintGradient_)
        return false;
    paintGradient_ = p;
    return true;
}

void TGradientCaption::SystemColorsChanged(const TSystemColors& sys) {
    sys_ = sys;
    if (stopColorIsDefault_)
        stopColor_ = clActiveCaption;
    // A default stop colour is the reference clActiveCaption, so resolving it here against the new
    // sys_ picks up the new active caption colour.
    CalculateColors();
}

void TGradientCaption::CalculateColors() {
    // The inactive table always runs from black, whatever the start colour is. Only the first
    // gradientColors_ entries of each table are ever exposed by CaptionColors.
    const auto inactive = CalculateGradientTable(clBlack, sys_.inactiveCaption, gradientColors_);
    const auto active = CalculateGradientTable(ResolveColor(startColor_, sys_),
                                               ResolveColor(stopColor_, sys_), gradientColors_);
    std::copy(inactive.begin(), inactive.end(), captionColors_[0].begin());
    std::copy(active.begin(), active.end(), captionColors_[1].begin());
}

std::span<const Color> TGradientCaption::CaptionColors(bool active) const {
    // first() trims the 512-entry table to the count in use. That count stays within 8..512
    // because SetGradientColors refuses anything else.
    return std::span<const Color>(captionColors_[active ? 1 : 0])
        .first(static_cast<std::size_t>(gradientColors_));
}

bool TGradientCaption::UsesGradient(bool active) const {
    // With gfpActive, an active caption gets the gradient and an inactive one gets its solid
    // system colour.
    return paintGradient_ == gfpAlways || (active && paintGradient_ == gfpActive);
}

Color TGradientCaption::SolidCaptionColor(bool active) const {
    return active ? sys_.activeCaption : sys_.inactiveCaption;
}

void TGradientCaption::PaintBackground(Bitmap& target, const Rect& r, bool active,
                                       bool paletteDisplay) const {
    if (!UsesGradient(active))
        target.Fill(r, SolidCaptionColor(active));
    else if (paletteDisplay)
        FillBandGradient(target, r, CaptionColors(active));
    else
        FillStretchGradient(target, r, CaptionColors(active));
}

} // namespace lumora
