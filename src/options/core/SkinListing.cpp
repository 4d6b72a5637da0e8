#include "SkinListing.h"

#include "DirectorySearch.h"

#include <algorithm>

namespace lumora {
namespace {

std::string WithSeparator(const std::string& dir) {
    return !dir.empty() && dir.back() == '/' ? dir : dir + '/';
}

// The extension of the last name: from its last "." on, or empty.
std::string_view Extension(std::string_view path) {
    // A dot counts only after the last slash: "a.b/c" has slash 3 and dot 1, so it has no
    // extension, while "x/d.bmp" gives ".bmp".
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator std::equal is false when the lengths differ. Only ASCII letters are
    // folded.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool IsPictureName(std::string_view name) {
    const std::string_view ext = Extension(name);
    return SameIgnoringCase(ext, ".bmp") || SameIgnoringCase(ext, ".gif");
}

bool HasNumbersBitmap(const std::string& skinDir) {
    // One non-directory match is enough; a directory that is itself named "numbers.bmp" does not
    // count.
    for (const DirEntry& e : ListDirectory(skinDir, "numbers.bmp", 16)) {
        if (!e.isDirectory) {
            return true;
        }
    }
    return false;
}

bool IsDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

} // namespace

std::string ListedSkinPath(TListedSkinKind kind, const std::string& caption,
                           const std::string& playerDir, const std::string& ownDir) {
    if (kind == lsNone) {
        return {};
    }
    std::string path = WithSeparator(kind == lsPlayerSkin ? playerDir : ownDir) + caption;
    // A name with an extension stays a file path. A directory gets a closing "/": ownDir "/s/own"
    // with caption "Blue" gives "/s/own/Blue/", and with caption "d.gif" gives "/s/own/d.gif".
    if (Extension(path).empty()) {
        path += '/';
    }
    return path;
}

TSkinListing ListSkins(const std::string& playerDir, const std::string& ownDir,
                       const std::string& clockPath, std::size_t maxPerDirectory) {
    TSkinListing listing;
    listing.entries.push_back({"<none>", lsNone, 3});
    const auto add = [&](const std::string& dir, const std::string& name, TListedSkinKind kind,
                         int icon) {
        listing.entries.push_back({name, kind, icon});
        const std::string base = WithSeparator(dir) + name;
        // Both forms are tried because clockPath may end in "/". "/s/own/Blue/" matches base
        // "/s/own/Blue" plus '/'. Each match overwrites `selected`, so the last one wins.
        if (!clockPath.empty() &&
            (SameIgnoringCase(base, clockPath) || SameIgnoringCase(base + '/', clockPath))) {
            listing.selected = static_cast<int>(listing.entries.size()) - 1;
        }
    };
    if (!playerDir.empty()) {
        for (const DirEntry& e : ListDirectory(playerDir, "*.*", maxPerDirectory)) {
            if (e.isDirectory && !IsDotEntry(e.name) &&
                HasNumbersBitmap(WithSeparator(playerDir) + e.name)) {
                add(playerDir, e.name, lsPlayerSkin, 2);
            }
        }
    }
    if (!ownDir.empty()) {
        for (const DirEntry& e : ListDirectory(ownDir, "*.*", maxPerDirectory)) {
            // The picture test comes first, so a directory named "x.bmp" is listed as a picture,
            // not as a digit directory.
            if (IsPictureName(e.name)) {
                add(ownDir, e.name, lsDigitPicture, 3);
            } else if (e.isDirectory && !IsDotEntry(e.name)) {
                add(ownDir, e.name, lsDigitDirectory, 4);
            }
        }
    }
    return listing;
}

} // namespace lumora
