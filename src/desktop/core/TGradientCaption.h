#pragma once

#include "Bitmap.h"
#include "SystemColors.h"

#include <array>
#include <cstdint>
#include <span>

namespace lumora {

// When the caption shows the gradient: in both states, only while active (the solid inactive
// caption colour otherwise), or never (the solid caption colour of the current state).
enum TGFPaintWhen : std::uint8_t { gfpAlways, gfpActive, gfpNever };

// The colour settings of a gradient caption and its two colour tables (table 0 inactive,
// table 1 active), kept in step with each other and with the desktop's colours. No drawing
// surface: the form asks it for the background and repaints when a setter reports a change.
class TGradientCaption {
public:
    static constexpr int kMinColors = 8;
    static constexpr int kMaxColors = 512;
    static constexpr int kDefaultColors = 64;

    // Defaults: 64 steps, white text, black to clActiveCaption, gfpAlways; tables computed.
    explicit TGradientCaption(const TSystemColors& sys = {});

    int GradientColors() const { return gradientColors_; }
    // Takes `n` when it differs and lies in 8..512, recomputes the tables and returns true;
    // any other value is ignored (not clamped) and gives false.
    bool SetGradientColors(int n);

    TColor CaptionTextColor() const { return captionTextColor_; }
    // Stores `c`; true when it differed (the caption needs repainting).
    bool SetCaptionTextColor(TColor c);

    TColor GradientStartColor() const { return startColor_; }
    // Stores `c` and recomputes the tables, also when unchanged.
    void SetGradientStartColor(TColor c);

    TColor GradientStopColor() const { return stopColor_; }
    // Stores `c`, notes whether it is the default clActiveCaption, recomputes the tables.
    void SetGradientStopColor(TColor c);
    // True while the stop colour is clActiveCaption; only then would form data store it.
    bool StopColorIsDefault() const { return stopColorIsDefault_; }

    TGFPaintWhen PaintGradient() const { return paintGradient_; }
    // Stores `p`; true when it differed.
    bool SetPaintGradient(TGFPaintWhen p);

    const TSystemColors& SystemColors() const { return sys_; }
    // The desktop's colours changed: a default stop colour follows the new active caption
    // colour (an explicitly set one stays), and the tables are recomputed.
    void SystemColorsChanged(const TSystemColors& sys);

    // Recomputes both tables: inactive from black to the inactive caption colour, active from
    // the start to the stop colour (system colour references resolved).
    void CalculateColors();

    // The entries in use (GradientColors of them) of the active or inactive table.
    std::span<const Color> CaptionColors(bool active) const;

    // Whether a caption in this state shows the gradient rather than a solid colour.
    bool UsesGradient(bool active) const;
    // The solid system caption colour of this state.
    Color SolidCaptionColor(bool active) const;
    // The caption text's plain colour (the same in both states).
    Color TextColor() const { return ResolveColor(captionTextColor_, sys_); }

    // Paints the caption background of state `active` into `r` of `target`: the stretched
    // gradient (bands on a palette display) or the solid caption colour.
    void PaintBackground(Bitmap& target, const Rect& r, bool active, bool paletteDisplay) const;

private:
    std::array<std::array<Color, kMaxColors>, 2> captionColors_{};
    TColor captionTextColor_ = clWhite;
    TColor startColor_ = clBlack;
    TColor stopColor_ = clActiveCaption;
    int gradientColors_ = kDefaultColors;
    TGFPaintWhen paintGradient_ = gfpAlways;
    bool stopColorIsDefault_ = true;
    TSystemColors sys_;
};

} // namespace lumora
