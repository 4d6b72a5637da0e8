/*
 * Keeps a hyperlink label's address, link type, caption, hint and look consistent, and passes each
 * change to the Host. Address and type changes go through UpdateLinkText into SetLinkText, which
 * sets the caption unless SetCaption has fixed it, and then into UpdateHint. Only the constructor
 * and SetLabelType recompute the look, and only the constructor and ApplyLinkType ask the Host for
 * a handler.
 */
#include "TmdURLLabelLogic.h"

#include <algorithm>
#include <cctype>

namespace lumora {
namespace {

constexpr std::string_view kHttpPrefix = "http://";
constexpr std::string_view kMailtoPrefix = "mailto:";
constexpr std::string_view kHttpsPrefix = "https://";

// Compares the bytes after tolower; the cast to unsigned char keeps bytes above 127 within the
// range tolower accepts.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

TmdURLLabelLogic::TmdURLLabelLogic(Host& host) : host_(host) {
    // Runs before the address is applied, so the first check is for web addresses, the default
    // link type.
    DetectHandler();
    ApplyURL(std::string(kWebPlaceholder));
    UpdateAppearance();
}

void TmdURLLabelLogic::SetCaption(const std::string& text) {
    captionSetExplicitly_ = true;
    caption_ = text;
    host_.CaptionChanged(caption_);
}

void TmdURLLabelLogic::ApplyURL(const std::string& value) {
    if (value == url_)
        return;
    // The type is written directly: the handler found for the previous type stays.
    if (value.find('@') != std::string::npos)
        linkType_ = TmdLinkType::mailto;
    if (value.find('/') != std::string::npos)
        linkType_ = TmdLinkType::http;
    if (StartsWithNoCase(value, kMailtoPrefix) || StartsWithNoCase(value, kHttpPrefix))
        url_ = value.substr(kHttpPrefix.size());
    else
        url_ = value;
    UpdateLinkText();
}

void TmdURLLabelLogic::ApplyLinkType(TmdLinkType type) {
    if (type == linkType_)
        return;
    linkType_ = type;
    DetectHandler();
    if (type == TmdLinkType::http && url_ == kMailPlaceholder)
        url_ = kWebPlaceholder;
    else if (type == TmdLinkType::mailto && url_ == kWebPlaceholder)
        url_ = kMailPlaceholder;
    UpdateLinkText();
}

void TmdURLLabelLogic::SetLabelType(TmdLabelType type) {
    if (type == labelType_)
        return;
    labelType_ = type;
    UpdateAppearance();
}

void TmdURLLabelLogic::SetShowPrefix(bool show) {
    showPrefix_ = show;
    UpdateLinkText();
}

void TmdURLLabelLogic::SetURLAsHint(bool asHint) {
    if (asHint == urlAsHint_)
        return;
    urlAsHint_ = asHint;
    UpdateHint();
}

void TmdURLLabelLogic::SetShowHint(bool show) {
    // Only stored: a hint switched off and on again is still there. The next UpdateHint
    // clears it while hints are off.
    showHint_ = show;
}

void TmdURLLabelLogic::SetHint(const std::string& text) {
    hint_ = text;
    host_.HintChanged(hint_);
}

bool TmdURLLabelLogic::IsLink() const {
    return labelType_ == TmdLabelType::Link ||
           (labelType_ == TmdLabelType::Auto && handlerAvailable_);
}

std::string TmdURLLabelLogic::Prefixed() const {
    if (linkType_ == TmdLinkType::mailto)
        return std::string(kMailtoPrefix) + url_;
    // A secure address keeps its own scheme rather than getting a second one in front.
    if (StartsWithNoCase(url_, kHttpsPrefix))
        return url_;
    return std::string(kHttpPrefix) + url_;
}

std::string TmdURLLabelLogic::OpenTarget() const {
    return IsLink() ? Prefixed() : std::string();
}

void TmdURLLabelLogic::UpdateLinkText() {
    SetLinkText(showPrefix_ ? Prefixed() : url_);
}

void TmdURLLabelLogic::SetLinkText(const std::string& text) {
    // After SetCaption has run, the caption stays fixed while the link text and the hint keep
    // following the address.
    if (!captionSetExplicitly_) {
        caption_ = text;
        host_.CaptionChanged(caption_);
    }
    linkText_ = text;
    UpdateHint();
}

void TmdURLLabelLogic::UpdateHint() {
    if (urlAsHint_)
        SetHint(linkText_);
    else if (!showHint_)
        SetHint(std::string());
}

void TmdURLLabelLogic::DetectHandler() {
    handlerAvailable_ = host_.HasHandler(linkType_);
}

void TmdURLLabelLogic::UpdateAppearance() {
    host_.AppearanceChanged(IsLink());
}

} // namespace lumora
