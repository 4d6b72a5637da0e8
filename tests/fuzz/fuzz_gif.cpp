// GIF digit pictures come from skin folders anyone may fill: the reader must refuse what it
// cannot read without crashing, and whatever it decodes must keep the reader's promises.
#include "GifReader.h"
#include "ImageInvariants.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const lumora::DecodedImage image = lumora::DecodeGif(std::span(data, size));
    if (!lumora::CheckDecodedImage(image).empty())
        std::abort();
    if (!image.Ok() && !image.comment.empty())
        std::abort();
    return 0;
}
