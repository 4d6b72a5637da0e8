#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumora::test {

// The file system path of a UTF-8 string. On Windows a plain std::string would be read in the
// legacy code page, and a fixture with a Cyrillic name would make another file than meant.
inline std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Creates a new directory named `prefix` and a random suffix in the system's temporary folder
// and gives its path in UTF-8 with "/" separators. Throws when none can be made.
inline std::string MakeUniqueTempDir(std::string_view prefix) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(prefix);
        for (int i = 0; i < 10; ++i)
            name += kLetters[random() % (sizeof(kLetters) - 1)];
        const std::filesystem::path candidate = base / name;
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            const std::u8string utf8 = candidate.generic_u8string();
            return std::string(utf8.begin(), utf8.end());
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

} // namespace lumora::test
