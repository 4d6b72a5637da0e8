/*
 * Implements the clock control. Each setter stores its value and then calls Relayout, or
 * UpdateTime for the time format, so the change takes effect at once. Relayout calls Measure,
 * which rebuilds value_ from moment_ and the formats and sets natural_ from either the player-skin
 * rectangle or the glyph row. It then asks the host to resize or to repaint. ReloadSkin takes what
 * LoadSkin returned and keeps the current picture for any part the load did not supply. Paint
 * measures again and renders into buffer_.
 */
#include "TLumoraLabel.h"

#include "GlyphRenderer.h"
#include "SkinLoader.h"
#include "SkinPath.h"
#include "ValueFormat.h"

namespace lumora {

TLumoraLabel::TLumoraLabel(const TimeSource& time, TLumoraLabelHost* host)
    : time_(time), host_(host), moment_(time.Now()) {
    // path_ is still empty here, so the first load is whatever LoadSkin gives for an empty path.
    ReloadSkin();
}

void TLumoraLabel::SetStretch(bool on) {
    if (on == stretch_)
        return;
    stretch_ = on;
    // Measure runs first so that natural_ is current before the control snaps back to it; the
    // Relayout below then sees a matching size and only repaints.
    if (!on) {
        Measure();
        width_ = natural_.width;
        height_ = natural_.height;
        if (host_)
            host_->RequestResize(width_, height_);
    }
    Relayout();
}

void TLumoraLabel::SetValue(std::string_view value) {
    // Only the first kMaxValueLength (20) characters are kept. Nothing is laid out, so the next
    // Measure overwrites this text.
    value_ = std::string(value.substr(0, kMaxValueLength));
}

void TLumoraLabel::SetBitmapFullPath(std::string_view path) {
    std::string normalised = NormaliseSkinPath(path);
    // An empty path always reloads, even when path_ is empty too. A path that SameSkinPath judges
    // equal keeps the loaded skin.
    if (!normalised.empty() && SameSkinPath(normalised, path_))
        return;
    path_ = std::move(normalised);
    ReloadSkin();
}

void TLumoraLabel::SetBitmapNumbers(const Bitmap& numbers) {
    numbers_ = numbers;
    // The glyphs are not cut again from the new picture; only the layout is redone.
    Relayout();
}

void TLumoraLabel::SetTimeFormat(TTimeFormat format) {
    if (format == timeFormat_)
        return;
    timeFormat_ = format;
    // This goes through UpdateTime, so it also picks up the time source's current moment. It
    // relays out only when the text changes: tfPMAM without marker glyphs gives the same text as
    // before.
    UpdateTime();
}

void TLumoraLabel::SetDateFormat(TDateFormat format) {
    if (format == dateFormat_)
        return;
    dateFormat_ = format;
    Relayout();
}

// Shared by the four gap setters through a reference to the gaps_ field.
void TLumoraLabel::SetGap(int& field, int gap) {
    if (gap == field)
        return;
    field = gap;
    Relayout();
}

void TLumoraLabel::SetInterval(int interval) {
    if (interval == glyphs_.interval)
        return;
    glyphs_.interval = interval;
    Relayout();
}

const Bitmap& TLumoraLabel::GlyphSlot(int slot) const {
    static const Bitmap kEmpty;
    // Any slot outside 0 to kGlyphSlotCount-1 (for example 15) gets one shared static empty
    // bitmap.
    if (slot < 0 || slot >= kGlyphSlotCount)
        return kEmpty;
    return glyphs_.glyphSlots[static_cast<std::size_t>(slot)];
}

bool TLumoraLabel::HasMarkerGlyphs() const {
    // BuildValue uses the 12-hour text only when this is true, so a skin that lacks either marker
    // glyph keeps the 24-hour text.
    return glyphs_.glyphSlots[kAmSlot].Width() > 0 && glyphs_.glyphSlots[kPmSlot].Width() > 0;
}

void TLumoraLabel::UpdateTime() {
    SetDateTime(time_.Now());
}

void TLumoraLabel::SetDateTime(DateTime moment) {
    if (moment != moment_)
        moment_ = moment;
    // The text is rebuilt and compared with value_. Within one minute, "hh:nn" stays the same, so
    // there is neither a relayout nor a repaint. A value_ written by SetValue differs and forces a
    // relayout.
    if (BuildValue(moment_, timeFormat_, dateFormat_, HasMarkerGlyphs()) != value_)
        Relayout();
}

int TLumoraLabel::Measure() {
    // This overwrites any text stored by SetValue.
    value_ = BuildValue(moment_, timeFormat_, dateFormat_, HasMarkerGlyphs());
    if (PlayerSkinMode()) {
        skinRect_ = PlayerSkinRect(gaps_, dateFormat_);
        natural_ = PlayerSkinSize(skinRect_);
    } else {
        natural_ = MeasureGlyphRow(value_, glyphs_.glyphSlots, gaps_, glyphs_.interval);
    }
    return natural_.width;
}

void TLumoraLabel::Relayout() {
    Measure();
    // Width() and Height() return the host's size when there is a host, so a size the owner set
    // counts here. With Stretch on, the size is never changed.
    if ((natural_.width == Width() && natural_.height == Height()) || stretch_) {
        if (host_)
            host_->RequestRepaint();
        return;
    }
    // width_ and height_ are kept even when there is a host; they are read only when there is
    // none.
    width_ = natural_.width;
    height_ = natural_.height;
    if (host_)
        host_->RequestResize(width_, height_);
}

void TLumoraLabel::ReloadSkin() {
    SkinLoad load = LoadSkin(path_);
    // The loader's path replaces the one given, for example with a trailing "/". fallback_ is
    // always replaced, while each picture is replaced only when the load supplied it.
    path_ = std::move(load.path);
    fallback_ = std::move(load.fallback);
    if (load.numbers)
        numbers_ = std::move(*load.numbers);
    if (load.background)
        background_ = std::move(*load.background);
    if (load.text)
        text_ = std::move(*load.text);
    if (load.glyphs)
        glyphs_ = std::move(*load.glyphs);
    if (load.relayout)
        Relayout();
}

TLumoraLabel::ShownSkin TLumoraLabel::SaveShownSkin() const {
    return {path_, glyphs_, numbers_, background_, text_, fallback_};
}

void TLumoraLabel::RestoreShownSkin(ShownSkin skin) {
    path_ = std::move(skin.path);
    glyphs_ = std::move(skin.glyphs);
    numbers_ = std::move(skin.numbers);
    background_ = std::move(skin.background);
    text_ = std::move(skin.text);
    fallback_ = std::move(skin.fallback);
    // No file is read, so a saved skin comes back even when its files are gone.
    Relayout();
}

const Bitmap& TLumoraLabel::Paint() {
    if (PlayerSkinMode())
        RenderPlayerSkin();
    else
        RenderGlyphs();
    return buffer_;
}

void TLumoraLabel::RenderGlyphs() {
    // Measuring again makes the buffer match the current moment, not the last layout.
    Measure();
    RenderGlyphRow(buffer_, natural_, value_, glyphs_.glyphSlots, gaps_, glyphs_.interval,
                   glyphs_.colors.back);
}

void TLumoraLabel::RenderPlayerSkin() {
    // A player skin without a usable main.bmp is drawn as a plain glyph row.
    if (background_.Width() == 0 || background_.Height() == 0) {
        RenderGlyphs();
        return;
    }
    Measure();
    // The colours are recomputed on every player-skin paint, so ForeColor and BackColor reflect
    // the slots after it.
    glyphs_.colors = PickColors(glyphs_.glyphSlots);
    const PlayerSkinScene scene{background_, text_,   glyphs_.glyphSlots,
                                skinRect_,   moment_, dateFormat_};
    lumora::RenderPlayerSkin(buffer_, natural_, scene, glyphs_.colors.back);
}

} // namespace lumora
