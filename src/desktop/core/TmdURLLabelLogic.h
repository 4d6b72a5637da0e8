#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

// Whether a hyperlink label acts as a link: when the desktop can open it, never, or always.
enum class TmdLabelType : std::uint8_t { Auto, Passive, Link };
// What a hyperlink label's address is: a web address or a mail address.
enum class TmdLinkType : std::uint8_t { http, mailto };

// The rules of the hyperlink label: its address, link type, shown text and hint, and whether it
// is a link. The widget around it supplies the caption, hint, look and desktop access through
// the Host interface and forwards its property writes here.
class TmdURLLabelLogic {
public:
    // Initial address of a new label (no "@" and no "/").
    static constexpr std::string_view kWebPlaceholder = "www.example.com";
    // The mail counterpart, taken when a label with the web placeholder becomes a mail link.
    static constexpr std::string_view kMailPlaceholder = "user@example.com";

    // What the label needs from its widget.
    class Host {
    public:
        virtual ~Host() = default;
        // The caption to show changed to `text`.
        virtual void CaptionChanged(const std::string& text) = 0;
        // The hint changed to `text` (empty: no hint).
        virtual void HintChanged(const std::string& text) = 0;
        // Show the link look (link font, hand cursor) or the passive one.
        virtual void AppearanceChanged(bool isLink) = 0;
        // Whether the desktop has a handler for addresses of this kind.
        virtual bool HasHandler(TmdLinkType type) = 0;
    };

    // Builds the label on `host`, which must outlive it: detects the handler for web
    // addresses, takes the web placeholder as address and chooses the look.
    explicit TmdURLLabelLogic(Host& host);

    const std::string& Caption() const { return caption_; }
    // Shows `text`; from now on the caption no longer follows the link text.
    void SetCaption(const std::string& text);
    bool CaptionSetExplicitly() const { return captionSetExplicitly_; }

    const std::string& URL() const { return url_; }
    // Takes an address: "@" makes it a mail link and "/" a web link ("/" wins), without asking
    // the desktop again; a leading "mailto:" or "http://" (any case) is dropped; the link
    // text follows. Writing the current address does nothing.
    void ApplyURL(const std::string& value);

    TmdLinkType LinkType() const { return linkType_; }
    // Changes the link type: asks the desktop for a handler again, swaps the one placeholder
    // for the other, updates the link text. Writing the current type does nothing.
    void ApplyLinkType(TmdLinkType type);

    TmdLabelType LabelType() const { return labelType_; }
    // Changes the label type and with it the look. Writing the current type does nothing.
    void SetLabelType(TmdLabelType type);

    bool ShowPrefix() const { return showPrefix_; }
    // Shows or hides the "http://" or "mailto:" prefix in the link text.
    void SetShowPrefix(bool show);

    bool URLAsHint() const { return urlAsHint_; }
    // With true the hint shows the link text.
    void SetURLAsHint(bool asHint);

    bool ShowHint() const { return showHint_; }
    // Whether hints are shown at all. Only stored; while it is false with URLAsHint off, the
    // next change of the link text or of URLAsHint clears the hint.
    void SetShowHint(bool show);

    const std::string& Hint() const { return hint_; }
    // Sets the hint text (kept until URLAsHint or a hidden hint replaces it).
    void SetHint(const std::string& text);

    const std::string& LinkText() const { return linkText_; }
    bool HandlerAvailable() const { return handlerAvailable_; }

    // True when the label is a link: always for Link, for Auto when a handler is available.
    bool IsLink() const;

    // The address a click opens: the link type's prefix and the address, whatever ShowPrefix
    // says; an address that already starts with "https://" is opened as it is. Empty when the
    // label is not a link.
    std::string OpenTarget() const;

    // Recomputes the link text from the address, type and ShowPrefix.
    void UpdateLinkText();
    // Re-derives the hint from URLAsHint and ShowHint.
    void UpdateHint();

private:
    void DetectHandler();
    void UpdateAppearance();
    void SetLinkText(const std::string& text);
    std::string Prefixed() const;

    Host& host_;
    std::string caption_;
    std::string hint_;
    std::string url_;
    std::string linkText_;
    bool showPrefix_ = false;
    bool captionSetExplicitly_ = false;
    TmdLabelType labelType_ = TmdLabelType::Auto;
    TmdLinkType linkType_ = TmdLinkType::http;
    bool handlerAvailable_ = false;
    bool urlAsHint_ = false;
    bool showHint_ = true;
};

} // namespace lumora
