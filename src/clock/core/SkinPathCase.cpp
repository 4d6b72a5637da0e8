/*
 * Resolves skin paths whose letter case differs from the disk. FindSkinPathIgnoringCase walks the
 * path one component at a time and asks FindNameIgnoringCase for each. FindSkinFile finds a name
 * or pattern inside one directory. Exact matches are tried first; among several case-blind
 * matches, the bytewise smallest name wins, so the result does not depend on listing order.
 */
#include "SkinPathCase.h"

#include "DirectorySearch.h"
#include "FileSystem.h"
#include "SkinPath.h"

namespace lumora {
namespace {

std::string InDirectory(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

} // namespace

std::optional<std::string> FindNameIgnoringCase(const std::string& directory,
                                                std::string_view name) {
    // A name holding a slash would span two levels, so only single components are looked up.
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    if (EntryExists(InDirectory(directory, name)))
        return std::string(name);
    std::optional<std::string> first;
    // An empty directory is listed as "." but joined as nothing, so the match comes back as a bare
    // name.
    for (DirEntry& e : ListDirectory(directory.empty() ? "." : directory, "*")) {
        if (SameSkinPath(e.name, name) && (!first || e.name < *first))
            first = std::move(e.name);
    }
    return first;
}

std::string FindSkinPathIgnoringCase(std::string_view path) {
    const std::string written(path);
    if (path.empty() || EntryExists(written))
        return written;
    // A leading "/" keeps an absolute path absolute. Empty components are skipped, so "a//b"
    // becomes "a/b", while a trailing slash stays.
    std::string found = path.front() == '/' ? "/" : "";
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string_view name = path.substr(at, slash - at);
        at = slash + 1;
        if (name.empty())
            continue;
        // "." and ".." appear in no listing match and pass through as written.
        if (name == "." || name == "..") {
            found += name;
        } else {
            const std::optional<std::string> match = FindNameIgnoringCase(found, name);
            // One component that matches nothing returns the whole path as written, so later
            // existence checks report it missing.
            if (!match)
                return written;
            found += *match;
        }
        if (slash < path.size())
            found += '/';
    }
    return found;
}

std::optional<std::string> FindSkinFile(const std::string& directory, std::string_view pattern) {
    const bool wildcard = pattern.find_first_of("*?") != std::string_view::npos;
    // A plain name that exists is taken at once; otherwise the listing is searched and the
    // smallest name kept.
    if (!wildcard && EntryExists(InDirectory(directory, pattern)))
        return InDirectory(directory, pattern);
    std::optional<std::string> first;
    for (DirEntry& e : ListDirectory(directory, pattern)) {
        if (!first || e.name < *first)
            first = std::move(e.name);
    }
    if (!first)
        return std::nullopt;
    return InDirectory(directory, *first);
}

} // namespace lumora
