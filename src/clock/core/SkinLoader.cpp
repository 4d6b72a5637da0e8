#include "SkinLoader.h"

#include "DirectorySearch.h"
#include "FileSystem.h"
#include "GlyphCutter.h"
#include "SkinFiles.h"
#include "SkinPath.h"
#include "SkinPathCase.h"

namespace lumora {
namespace {

// The first file of `directory` named `prefix` + "*.bmp", else `prefix` + "*.gif", in byte
// order, with the directory in front; nothing when there is neither.
std::optional<std::string> FindGlyphFile(const std::string& directory, std::string_view prefix) {
    for (std::string_view ext : {"*.bmp", "*.gif"}) {
        std::string pattern(prefix);
        pattern += ext;
        if (auto file = FindSkinFile(directory, pattern))
            return file;
    }
    return std::nullopt;
}

// `reason`, followed by the name of `file` (without its directory) in parentheses.
std::string Reason(std::string_view reason, std::string_view file) {
    std::string text(reason);
    const std::size_t slash = file.rfind('/');
    text += " (";
    text += slash == std::string_view::npos ? file : file.substr(slash + 1);
    text += ')';
    return text;
}

// Loads the optional glyph `prefix` into `slot`; false when there is no such file or it does
// not load.
bool LoadOptionalGlyph(const std::string& directory, std::string_view prefix, Bitmap& slot,
                       PixelBudget& budget) {
    const auto file = FindGlyphFile(directory, prefix);
    std::string comment;
    return file && LoadImageFile(slot, *file, comment, &budget);
}

void LoadDigitPicture(SkinLoad& load, PixelBudget& budget) {
    Bitmap numbers;
    std::string comment;
    if (!LoadImageFile(numbers, load.path, comment, &budget)) {
        load.fallback = kSkinFallbackDamaged;
        return;
    }
    GlyphSet glyphs;
    const Bitmap none;
    if (!ChooseSourceKind(glyphs, numbers, none, none, comment))
        load.fallback = kSkinFallbackNoCells;
    load.glyphs = std::move(glyphs);
    load.numbers = std::move(numbers);
    load.background = Bitmap();
    load.text = Bitmap();
    load.relayout = true;
}

// Loads a player skin directory. False when the directory is not one (a file is missing);
// true when it is, whether or not its pictures loaded.
bool LoadPlayerSkin(SkinLoad& load, PixelBudget& budget) {
    const std::string& dir = load.path;
    const auto mainFile = FindSkinFile(dir, "main.bmp");
    if (!mainFile)
        return false;
    const auto numbersFile = FindSkinFile(dir, "numbers.bmp");
    if (!numbersFile)
        return false;
    const auto textFile = FindSkinFile(dir, "text.bmp");
    if (!textFile)
        return false;
    Bitmap numbers, background, text;
    for (const auto& [target, file] :
         {std::pair{&numbers, &*numbersFile}, std::pair{&background, &*mainFile},
          std::pair{&text, &*textFile}}) {
        if (!LoadBitmapFile(*target, *file, &budget)) {
            load.fallback = Reason(kSkinFallbackDamaged, *file);
            return true;
        }
    }
    GlyphSet glyphs;
    if (!ChooseSourceKind(glyphs, numbers, text, background, {}))
        load.fallback = Reason(kSkinFallbackNoCells, *numbersFile);
    load.glyphs = std::move(glyphs);
    load.numbers = std::move(numbers);
    load.background = std::move(background);
    load.text = std::move(text);
    load.relayout = true;
    return true;
}

void LoadDigitDirectory(SkinLoad& load, PixelBudget& budget) {
    const std::string& dir = load.path;
    GlyphSet glyphs;
    glyphs.interval = 0;
    for (int digit = 0; digit <= 9; ++digit) {
        const auto file = FindGlyphFile(dir, std::string(1, static_cast<char>('0' + digit)));
        if (!file) {
            load.glyphs = BuiltInGlyphs();
            load.relayout = true;
            load.fallback = std::string(kSkinFallbackDigitMissing) + " (" +
                            static_cast<char>('0' + digit) + ")";
            return;
        }
        std::string comment;
        if (!LoadImageFile(glyphs.glyphSlots[static_cast<std::size_t>(digit)], *file, comment,
                           &budget)) {
            load.fallback = Reason(kSkinFallbackDamaged, *file);
            return;
        }
    }
    glyphs.kind = skDigitFiles;
    if (!LoadOptionalGlyph(dir, "c", glyphs.glyphSlots[kColonSlot], budget))
        MakeColonGlyph(glyphs);
    if (!LoadOptionalGlyph(dir, "a", glyphs.glyphSlots[kAmSlot], budget))
        glyphs.glyphSlots[kAmSlot] = Bitmap();
    if (!LoadOptionalGlyph(dir, "p", glyphs.glyphSlots[kPmSlot], budget))
        glyphs.glyphSlots[kPmSlot] = Bitmap();
    if (!LoadOptionalGlyph(dir, "d", glyphs.glyphSlots[kDotSlot], budget))
        MakeDotGlyph(glyphs);
    MakeBlankGlyph(glyphs);
    load.glyphs = std::move(glyphs);
    load.relayout = true;
}

SkinLoad LoadSkinWithin(std::string_view written, PixelBudget& budget) {
    SkinLoad load;
    load.path = std::string(written);
    if (written.empty() || IsNoneSkinPath(written)) {
        load.glyphs = BuiltInGlyphs();
        load.relayout = true;
        return load;
    }
    // A stored path may differ in case from the disk; the clock then holds the path as found,
    // which is the path the skins list gives for the same entry.
    const std::string found = FindSkinPathIgnoringCase(written);
    const std::string_view path = found;
    load.path = found;
    if (!SkinPathExtension(path).empty()) {
        if (!HasExtension(path, ".bmp") && !HasExtension(path, ".gif"))
            load.fallback = kSkinFallbackNotPicture;
        else if (FileExists(load.path))
            LoadDigitPicture(load, budget);
        else
            load.fallback =
                DirectoryExists(load.path) ? kSkinFallbackNotPicture : kSkinFallbackNotFound;
        return load;
    }
    load.path = WithTrailingSlash(path);
    if (!DirectoryExists(load.path)) {
        load.fallback = kSkinFallbackNotFound;
        return load;
    }
    if (!LoadPlayerSkin(load, budget))
        LoadDigitDirectory(load, budget);
    return load;
}

// What a skin over the pixel budget gives: the built-in digits, as for a skin that fails.
SkinLoad RefusedSkin(std::string path) {
    SkinLoad load;
    load.path = std::move(path);
    load.glyphs = BuiltInGlyphs();
    load.relayout = true;
    load.fallback = kSkinFallbackTooLarge;
    return load;
}

} // namespace

SkinLoad LoadSkin(std::string_view path) {
    PixelBudget budget;
    SkinLoad load = LoadSkinWithin(path, budget);
    return budget.Exceeded() ? RefusedSkin(std::move(load.path)) : load;
}

} // namespace lumora
