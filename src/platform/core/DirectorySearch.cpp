#include "DirectorySearch.h"

#include "DirectoryReader.h"

#include <algorithm>

namespace lumora {

namespace {

// Pattern elements after the DOS-style rewriting of a wildcard.
enum class Token : char {
    Literal,
    Star,    // any run of characters
    DosStar, // "*" before ".": any run that does not reach the name's last dot
    DosQm,   // "?": one character other than ".", or nothing at a "." or the end
    DosDot,  // "." before a wildcard or at the end: a "." or the end of the name
};

struct Element {
    Token token;
    char c;
};

std::vector<Element> Compile(std::string_view pattern) {
    if (pattern == "*.*")
        return {{Token::Star, '*'}};
    std::vector<Element> elements;
    elements.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '*')
            elements.push_back({next == '.' ? Token::DosStar : Token::Star, c});
        else if (c == '?')
            elements.push_back({Token::DosQm, c});
        else if (c == '.' && (next == '?' || next == '*' || next == '\0'))
            elements.push_back({Token::DosDot, c});
        else
            elements.push_back({Token::Literal, c});
    }
    return elements;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    if (pattern.empty())
        return false;
    const std::vector<Element> p = Compile(pattern);
    const std::size_t n = name.size();
    const std::size_t lastDot = name.rfind('.');
    // reach[j]: the pattern prefix read so far can end exactly after name[0..j). One row per
    // pattern element keeps the work at pattern length x name length, with no backtracking.
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    reach[0] = 1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::fill(next.begin(), next.end(), 0);
        const Element e = p[i];
        if (e.token == Token::Star || e.token == Token::DosStar) {
            // From the first reachable position on, a star reaches every later one (a "*"
            // before a dot only up to the last dot); positions past that stay reachable by
            // matching nothing.
            const std::size_t limit =
                e.token == Token::DosStar && lastDot != std::string_view::npos ? lastDot : n;
            std::size_t j = 0;
            while (j <= n && !reach[j])
                ++j;
            for (std::size_t k = j; k <= n; ++k)
                next[k] = k <= limit || reach[k];
            reach.swap(next);
            continue;
        }
        for (std::size_t j = 0; j <= n; ++j) {
            if (!reach[j])
                continue;
            switch (e.token) {
            case Token::Literal:
                if (j < n && Lower(name[j]) == Lower(e.c))
                    next[j + 1] = 1;
                break;
            case Token::DosQm:
                if (j < n && name[j] != '.')
                    next[j + 1] = 1;
                else
                    next[j] = 1;
                break;
            case Token::DosDot:
                if (j < n && name[j] == '.')
                    next[j + 1] = 1;
                else if (j == n)
                    next[j] = 1;
                break;
            case Token::Star:
            case Token::DosStar:
                break;
            }
        }
        reach.swap(next);
    }
    return reach[n] != 0;
}

std::vector<DirEntry> ListDirectory(const std::string& directory, std::string_view pattern,
                                    std::size_t maxEntries) {
    std::vector<DirEntry> entries;
    if (maxEntries == 0)
        return entries;
    DirectoryReader dir(directory);
    while (const DirectoryEntry* entry = dir.Next()) {
        const std::string_view name = entry->name;
        if (!MatchesWildcard(pattern, name))
            continue;
        // The type is looked up relative to the open directory, so an odd name is never
        // re-parsed as a path.
        entries.push_back({std::string(name), dir.IsDirectory(*entry)});
        if (entries.size() >= maxEntries)
            break;
    }
    return entries;
}

std::optional<std::string> FindFirstMatch(const std::string& directory, std::string_view pattern) {
    std::vector<DirEntry> entries = ListDirectory(directory, pattern, 1);
    if (entries.empty())
        return std::nullopt;
    return std::move(entries.front().name);
}

} // namespace lumora
