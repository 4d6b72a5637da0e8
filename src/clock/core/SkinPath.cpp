/*
 * String helpers for skin paths; none of them touches the file system. Comparison goes through
 * EqualIgnoringCase, and IsNoneSkinPath and HasExtension build on SameSkinPath.
 */
#include "SkinPath.h"

#include "Utf8CaseFold.h"

namespace lumora {

std::string NormaliseSkinPath(std::string_view path) {
    // The unsigned cast keeps UTF-8 bytes from 128 up, negative as plain char, from counting as
    // blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!path.empty() && blank(path.front()))
        path.remove_prefix(1);
    while (!path.empty() && blank(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

bool SameSkinPath(std::string_view a, std::string_view b) {
    return EqualIgnoringCase(a, b);
}

bool IsNoneSkinPath(std::string_view path) {
    return SameSkinPath(path, "<none>");
}

std::string_view SkinPathExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory name: "a.b/c" has no extension.
    if (slash != std::string_view::npos && slash > dot)
        return {};
    return path.substr(dot);
}

bool HasExtension(std::string_view path, std::string_view ext) {
    return SameSkinPath(SkinPathExtension(path), ext);
}

std::string WithTrailingSlash(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != '/')
        out.push_back('/');
    return out;
}

} // namespace lumora
