// Runs every file kept under crashers/fuzz_bmp/ and crashers/fuzz_gif/ through the readers
// without libFuzzer. Each of them once broke a reader or stands for a fault it must survive:
// each must be refused cleanly. Usage: fuzz_replay_images <crashers directory>
#include "BmpReader.h"
#include "DirectorySearch.h"
#include "FileSystem.h"
#include "GifReader.h"
#include "ImageInvariants.h"

#include <cstdio>
#include <string>

namespace {

int Replay(const std::string& dir, lumora::DecodedImage (*decode)(std::span<const std::uint8_t>),
           int& files) {
    int failures = 0;
    for (const lumora::DirEntry& entry : lumora::ListDirectory(dir, "*")) {
        if (entry.isDirectory || entry.name.rfind('.', 0) == 0)
            continue;
        ++files;
        const lumora::FileBytes file = lumora::ReadFileBytes(dir + "/" + entry.name, 1u << 26);
        if (!file.Ok()) {
            std::printf("FAIL %s/%s: %s\n", dir.c_str(), entry.name.c_str(), file.error.c_str());
            ++failures;
            continue;
        }
        const lumora::DecodedImage image = decode(file.bytes);
        std::string problem = lumora::CheckDecodedImage(image);
        if (problem.empty() && image.Ok())
            problem = "decoded, but must be refused";
        if (!problem.empty()) {
            std::printf("FAIL %s/%s: %s\n", dir.c_str(), entry.name.c_str(), problem.c_str());
            ++failures;
        } else {
            std::printf("ok   %s: %s\n", entry.name.c_str(), image.error.c_str());
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <crashers directory>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    int files = 0;
    int failures = Replay(root + "/fuzz_bmp", &lumora::DecodeBmp, files);
    failures += Replay(root + "/fuzz_gif", &lumora::DecodeGif, files);
    if (files == 0) {
        std::printf("FAIL no files found under %s\n", root.c_str());
        return 1;
    }
    std::printf("%d files, %d failures\n", files, failures);
    return failures == 0 ? 0 : 1;
}
