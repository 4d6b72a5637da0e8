#pragma once

#include "GlyphSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// What reading a skin path gives the clock. Every member left empty means "keep what the clock
// has"; a load that fails part-way gives no new pictures at all, so the clock never mixes two
// skins.
struct SkinLoad {
    std::string path;                 // the skin path to hold from now on
    std::optional<GlyphSet> glyphs;   // new glyph glyphSlots, strip, kind, interval and colours
    std::optional<Bitmap> numbers;    // new numbers image
    std::optional<Bitmap> background; // new main.bmp (empty for a digit picture)
    std::optional<Bitmap> text;       // new text.bmp (empty for a digit picture)
    bool relayout = false;            // the clock must lay itself out again
    // Why the skin was not used (one of the kSkinFallback* texts, with the file concerned where
    // there is one), or empty when it was.
    std::string fallback;
};

// The reasons a skin is not used, as SkinLoad::fallback gives them.
inline constexpr std::string_view kSkinFallbackNotFound = "file not found";
inline constexpr std::string_view kSkinFallbackNotPicture = "not a BMP or GIF";
inline constexpr std::string_view kSkinFallbackDigitMissing = "a digit missing";
inline constexpr std::string_view kSkinFallbackDamaged = "damaged or unreadable";
inline constexpr std::string_view kSkinFallbackTooLarge = "over the size bound";
inline constexpr std::string_view kSkinFallbackNoCells = "a picture width that fits no cell rule";

// Reads the skin named by `path` (already trimmed): the built-in strip for "" and "<none>", a
// ".bmp"/".gif" digit picture, a player skin directory (numbers.bmp, main.bmp, text.bmp) or a
// digit directory (0*.bmp ... 9*.bmp, with optional c, a, p and d pictures). A directory path
// comes back with a trailing "/". A path that does not exist as written is looked up without
// regard to letter case (SkinPathCase.h) and comes back as found. Skin files inside a directory
// are found without regard to case too, the exact name first. A missing or unreadable source
// gives nothing new; a digit directory lacking some digit gives the built-in strip, and so does
// a skin whose pictures together hold more than kMaxSkinPixels pixels (refused whole; the
// picture that would go over is not even decoded), and so does a picture whose width fits no
// cell rule. Whenever the skin is not used, `fallback` says why. Never throws for bad files.
SkinLoad LoadSkin(std::string_view path);

} // namespace lumora
