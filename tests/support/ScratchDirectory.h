#pragma once

#include "UniqueTempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lumora::test {

// A fresh directory under $TMPDIR (or /tmp) for one test, removed with everything in it at the
// end of the test.
class ScratchDirectory {
public:
    ScratchDirectory() : path_(MakeUniqueTempDir("lumora-")) {}
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(FsPath(path_), ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes `content` to `relative`, creating the parent directories.
    std::string Write(const std::string& relative, const std::string& content) const {
        const std::string full = *this / relative;
        std::filesystem::create_directories(FsPath(full).parent_path());
        std::ofstream(FsPath(full), std::ios::binary) << content;
        return full;
    }
    // Creates the directory `relative` with its parents.
    std::string MakeDir(const std::string& relative) const {
        const std::string full = *this / relative;
        std::filesystem::create_directories(FsPath(full));
        return full;
    }

private:
    std::string path_;
};

// The whole content of a file, "" when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(FsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace lumora::test
