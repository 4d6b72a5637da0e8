#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace lumora::test {

// A fresh directory for one options window test, removed with its contents at the end.
class OptionsTempDir {
public:
    OptionsTempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumora-options-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~OptionsTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OptionsTempDir(const OptionsTempDir&) = delete;
    OptionsTempDir& operator=(const OptionsTempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a small file at `relative`, creating its parent directories.
    std::string File(const std::string& relative) const {
        const std::string full = *this / relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << "BM";
        return full;
    }
    // Creates the directory `relative` with its parents.
    std::string Dir(const std::string& relative) const {
        const std::string full = *this / relative;
        std::filesystem::create_directories(full);
        return full;
    }

private:
    std::string path_;
};

} // namespace lumora::test
