#pragma once

#include "ClockTypes.h"
#include "DateTime.h"
#include "GlyphLayout.h"
#include "GlyphSet.h"
#include "TLumoraLabelHost.h"

#include <string>
#include <string_view>

namespace lumora {

// The clock face: shows one moment as a row of skin glyphs (or a player skin's time area) with
// margins around it, sizes itself to its text and paints through an off-screen picture. It
// holds no widget; a host shows `Buffer()` and follows its resize and repaint requests.
// Property setters apply a change at once and do nothing when the value is unchanged.
class TLumoraLabel {
public:
    // Reads "now" from `time` (which must outlive the control), loads the built-in digits and
    // lays itself out. `host` may be null and set later.
    explicit TLumoraLabel(const TimeSource& time, TLumoraLabelHost* host = nullptr);

    void SetHost(TLumoraLabelHost* host) { host_ = host; }

    // Stored only; the control always takes its natural size unless Stretch is on.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }

    // Scale the picture to the control's size instead of sizing the control to the picture.
    // Switching it off snaps the control back to its natural size.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

    // The text laid out last. Writing keeps the first 20 characters and changes nothing on
    // screen; the next layout replaces it with the formatted moment.
    const std::string& Value() const { return value_; }
    void SetValue(std::string_view value);

    // The skin path: trimmed, case kept, a loaded directory ending with "/". Writing a path
    // that differs (ignoring letter case) from the current one, or an empty one, reloads the
    // skin; an unusable skin keeps the current glyphs or falls back to the built-in digits.
    const std::string& BitmapFullPath() const { return path_; }
    void SetBitmapFullPath(std::string_view path);

    // The numbers image as loaded; writing copies the picture and relays out without cutting
    // the glyphs again.
    const Bitmap& BitmapNumbers() const { return numbers_; }
    void SetBitmapNumbers(const Bitmap& numbers);
    // A player skin's main.bmp and text.bmp (empty for other skins).
    const Bitmap& BitmapBackground() const { return background_; }
    const Bitmap& TextBitmap() const { return text_; }

    TTimeFormat TimeFormat() const { return timeFormat_; }
    void SetTimeFormat(TTimeFormat format);
    TDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDateFormat format);

    int LeftGap() const { return gaps_.left; }
    int RightGap() const { return gaps_.right; }
    int TopGap() const { return gaps_.top; }
    int BottomGap() const { return gaps_.bottom; }
    void SetLeftGap(int gap) { SetGap(gaps_.left, gap); }
    void SetRightGap(int gap) { SetGap(gaps_.right, gap); }
    void SetTopGap(int gap) { SetGap(gaps_.top, gap); }
    void SetBottomGap(int gap) { SetGap(gaps_.bottom, gap); }

    // Pixels between two glyphs; every skin reload sets it anew.
    int Interval() const { return glyphs_.interval; }
    void SetInterval(int interval);

    // How the glyphs were filled, the glyphs themselves (slot 0 to 14; others give an empty
    // bitmap), the strip they were cut from and the colours derived from them (-1 for none).
    TSourceKind SourceKind() const { return glyphs_.kind; }
    const Bitmap& GlyphSlot(int slot) const;
    const Bitmap& SourceStrip() const { return glyphs_.sourceStrip; }
    Color ForeColor() const { return glyphs_.colors.fore; }
    Color BackColor() const { return glyphs_.colors.back; }
    // The part of main.bmp shown in player-skin mode, as of the last layout.
    Rect SkinRect() const { return skinRect_; }

    // The displayed moment.
    DateTime Moment() const { return moment_; }
    // Shows the time source's current moment (SetDateTime of it).
    void UpdateTime();
    // Shows `moment`; relays out and repaints only when the text to show changes.
    void SetDateTime(DateTime moment);

    // The size measured by the last layout, and the control's current size (the host's, when
    // there is one).
    int NaturalWidth() const { return natural_.width; }
    int NaturalHeight() const { return natural_.height; }
    int Width() const { return host_ ? host_->CurrentWidth() : width_; }
    int Height() const { return host_ ? host_->CurrentHeight() : height_; }

    // Formats the moment into Value and measures it; returns the natural width.
    int Measure();
    // Measures, then asks the host to resize to the natural size, or to repaint when the size
    // is unchanged or Stretch is on.
    void Relayout();
    // Reads the skin named by BitmapFullPath again and relays out.
    void ReloadSkin();
    // Why the last reload did not show the skin it was given, or empty when it did (the
    // built-in digits for an empty path count as shown).
    const std::string& SkinFallback() const { return fallback_; }

    // What the clock shows of its skin: the path and every picture a load gave it. A skin shown
    // once can be put back as it was, also when its files are gone since.
    struct ShownSkin {
        std::string path;
        GlyphSet glyphs;
        Bitmap numbers, background, text;
        std::string fallback;
    };
    ShownSkin SaveShownSkin() const;
    // Shows `skin` again as it was saved, without reading any file, and relays out.
    void RestoreShownSkin(ShownSkin skin);

    // True when the skin has glyphs for both 12-hour markers ("a" and "p"); without them the
    // 12-hour format shows the 24-hour text.
    bool HasMarkerGlyphs() const;

    // Renders the whole control into Buffer (natural size; a host scales it when Stretch is
    // on) and returns it.
    const Bitmap& Paint();
    // The picture made by the last Paint.
    const Bitmap& Buffer() const { return buffer_; }

private:
    bool PlayerSkinMode() const { return glyphs_.kind == skPlayerSkin; }
    void SetGap(int& field, int gap);
    void RenderGlyphs();
    void RenderPlayerSkin();

    const TimeSource& time_;
    TLumoraLabelHost* host_;
    GlyphSet glyphs_;
    Bitmap numbers_;
    Bitmap background_;
    Bitmap text_;
    std::string path_;
    std::string fallback_;
    bool autoSize_ = true;
    std::string value_ = "0";
    DateTime moment_ = 0;
    TTimeFormat timeFormat_ = tfFull;
    TDateFormat dateFormat_ = dfNone;
    bool stretch_ = false;
    Gaps gaps_;
    Rect skinRect_{46, 25, 100, 40};
    NaturalSize natural_;
    int width_ = 0;
    int height_ = 0;
    Bitmap buffer_;
};

} // namespace lumora
