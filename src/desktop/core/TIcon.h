#pragma once

#include "IcoCodec.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace lumora {

// An icon: one image with transparency, kept together with the icon-file bytes it is saved as,
// and a change listener that hears of every change of its contents.
class TIcon {
public:
    TIcon() = default;
    // Copies the contents only; the copy has no change listener.
    TIcon(const TIcon& other);
    TIcon& operator=(const TIcon& other);

    // Whether the icon holds no image.
    bool Empty() const { return image_.Empty(); }
    int Width() const { return image_.image.Width(); }
    int Height() const { return image_.image.Height(); }
    const IconImage& Image() const { return image_; }

    // Loads the icon from the bytes of an icon file. On success the icon holds its first image
    // and keeps the bytes as given for saving, and the change listener runs. On failure returns
    // the error text and leaves the icon unchanged.
    std::string LoadFromBytes(std::span<const std::uint8_t> bytes);
    // The icon-file bytes the icon saves as: those it was loaded from, or an encoding of the
    // image it was given; empty for an empty icon.
    const std::vector<std::uint8_t>& SaveToBytes() const { return data_; }

    // Replaces the image (see EncodeIco for what is accepted; anything else empties the icon);
    // the change listener runs.
    void SetImage(IconImage image);
    // Copies the contents of `source`; the change listener runs when they differ.
    void Assign(const TIcon& source);
    // Empties the icon; the change listener runs when it held an image.
    void Clear();

    // The function that runs after every change; none by default.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void Changed();

    IconImage image_;
    std::vector<std::uint8_t> data_;
    std::function<void()> onChange_;
};

} // namespace lumora
