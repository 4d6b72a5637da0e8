/*
 * Keeps an icon's decoded image and its icon-file bytes in step. Loading keeps the given bytes,
 * setting an image encodes it, and each change of contents calls the listener. Copies carry the
 * contents but never the listener.
 */
#include "TIcon.h"

namespace lumora {

// onChange_ is left empty, so edits of the copy never reach the original's owner.
TIcon::TIcon(const TIcon& other) : image_(other.image_), data_(other.data_) {}

TIcon& TIcon::operator=(const TIcon& other) {
    if (this != &other) {
        image_ = other.image_;
        data_ = other.data_;
    }
    return *this;
}

std::string TIcon::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    DecodedIcon decoded = DecodeIco(bytes);
    if (!decoded.Ok()) {
        return decoded.error;
    }
    image_ = std::move(decoded.icon);
    data_.assign(bytes.begin(), bytes.end());
    Changed();
    return {};
}

void TIcon::SetImage(IconImage image) {
    data_ = EncodeIco(image);
    // When encoding yields no bytes, the image is dropped too, so the image and the saved bytes
    // never disagree.
    image_ = data_.empty() ? IconImage{} : std::move(image);
    Changed();
}

void TIcon::Assign(const TIcon& source) {
    // When nothing would change, the method returns early and the listener is not called.
    if (this == &source || (image_ == source.image_ && data_ == source.data_)) {
        return;
    }
    image_ = source.image_;
    data_ = source.data_;
    Changed();
}

void TIcon::Clear() {
    if (Empty() && data_.empty()) {
        return;
    }
    image_ = {};
    data_.clear();
    Changed();
}

void TIcon::Changed() {
    if (onChange_) {
        onChange_();
    }
}

} // namespace lumora
