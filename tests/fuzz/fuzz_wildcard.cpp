// File names come from directory listings: matching them against a search pattern must not
// crash or run away on any name, and "*" and "*.*" must match every one.
#include "DirectorySearch.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first line is the pattern, the rest the name.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    lumora::MatchesWildcard(pattern, name);
    if (!name.empty() &&
        (!lumora::MatchesWildcard("*", name) || !lumora::MatchesWildcard("*.*", name)))
        std::abort();
    if (!lumora::MatchesWildcard(name, name) &&
        name.find_first_of("*?.") == std::string_view::npos && !name.empty())
        std::abort();
    return 0;
}
