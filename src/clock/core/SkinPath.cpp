#include "SkinPath.h"

namespace lumora {
namespace {

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string NormaliseSkinPath(std::string_view path) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!path.empty() && blank(path.front()))
        path.remove_prefix(1);
    while (!path.empty() && blank(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

bool SameSkinPath(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

bool IsNoneSkinPath(std::string_view path) {
    return SameSkinPath(path, "<none>");
}

std::string_view SkinPathExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const std::size_t slash = path.rfind('/');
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
