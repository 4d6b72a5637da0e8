/*
 * Tests TmdURLLabelLogic, the widget-free core of the link label, against FakeHost. FakeHost
 * records captions, hints and look changes, and answers HasHandler per link type while counting
 * the queries. The tests cover how an address sets the link type and strips a scheme prefix, and
 * that the desktop is asked only when the link type is written. They also cover how the label type
 * and the handler answer decide whether clicks open, and how ShowPrefix, ShowHint and URLAsHint
 * shape the caption and hint.
 */
#include "TmdURLLabelLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

// Records what the label asks of its widget; the desktop's answer per link type is settable.
struct FakeHost : TmdURLLabelLogic::Host {
    bool webHandler = true;
    bool mailHandler = true;
    std::string caption;
    std::string hint;
    std::vector<bool> looks;
    // Counts HasHandler calls, so tests can prove which steps ask the desktop again.
    int handlerQueries = 0;

    void CaptionChanged(const std::string& text) override { caption = text; }
    void HintChanged(const std::string& text) override { hint = text; }
    void AppearanceChanged(bool isLink) override { looks.push_back(isLink); }
    // Web links get the web answer; every other type gets the mail answer.
    bool HasHandler(TmdLinkType type) override {
        ++handlerQueries;
        return type == TmdLinkType::http ? webHandler : mailHandler;
    }
};

TEST(TmdURLLabelLogic, StartsAsWebLinkOnThePlaceholder) {
    FakeHost host;
    const TmdURLLabelLogic label(host);
    EXPECT_EQ(label.URL(), TmdURLLabelLogic::kWebPlaceholder);
    EXPECT_EQ(label.LinkType(), TmdLinkType::http);
    EXPECT_EQ(host.caption, TmdURLLabelLogic::kWebPlaceholder);
    // Construction asks the desktop once, for the web type of the placeholder, and chooses the
    // look once.
    EXPECT_EQ(host.handlerQueries, 1);
    EXPECT_EQ(host.looks, std::vector<bool>{true});
    EXPECT_FALSE(label.CaptionSetExplicitly());

    FakeHost none;
    none.webHandler = false;
    // Without a web handler the default label is passive, and OpenTarget gives an empty string, so
    // a click opens nothing.
    const TmdURLLabelLogic passive(none);
    EXPECT_FALSE(passive.IsLink());
    EXPECT_EQ(none.looks, std::vector<bool>{false});
    EXPECT_EQ(passive.OpenTarget(), "");
}

TEST(TmdURLLabelLogic, ApplyURLDerivesTypeAndDropsPrefix) {
    // A scheme prefix is matched without regard to case and removed. An '@' makes a mail address,
    // but a '/' keeps it a web link. An address with neither keeps the current type. "http:/" is
    // shorter than the prefix, so nothing is stripped.
    struct Case {
        const char* value;
        TmdLinkType type;
        const char* url;
    } const cases[] = {
        {"HTTP://Example.org/x", TmdLinkType::http, "Example.org/x"},
        {"someone@example.org", TmdLinkType::mailto, "someone@example.org"},
        {"MailTo:someone@example.org", TmdLinkType::mailto, "someone@example.org"},
        {"example.org/~user@home", TmdLinkType::http, "example.org/~user@home"}, // "/" wins
        {"plain.example.org", TmdLinkType::http, "plain.example.org"},           // keeps the type
        {"http:/", TmdLinkType::http, "http:/"}, // shorter than the prefix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        FakeHost host;
        TmdURLLabelLogic label(host);
        label.ApplyURL(c.value);
        EXPECT_EQ(label.LinkType(), c.type);
        EXPECT_EQ(label.URL(), c.url);
        EXPECT_EQ(label.LinkText(), c.url);
        EXPECT_EQ(host.caption, c.url);
        EXPECT_EQ(host.handlerQueries, 1) << "the address alone never asks the desktop";
    }
}

TEST(TmdURLLabelLogic, MailAddressKeepsHandlerOfPreviousTypeUntilLinkTypeIsWritten) {
    FakeHost host;
    host.mailHandler = false;
    TmdURLLabelLogic label(host);
    // The '@' switches the type to mailto, but the handler answer stays the one asked for http at
    // construction.
    label.ApplyURL("someone@example.org");
    EXPECT_EQ(label.LinkType(), TmdLinkType::mailto);
    EXPECT_TRUE(label.HandlerAvailable());    // still the web answer
    // Writing the same type is a no-op. Changing to http and back asks twice more, which makes 3
    // queries and leaves the mail answer, false.
    label.ApplyLinkType(TmdLinkType::mailto); // unchanged: nothing happens
    EXPECT_EQ(host.handlerQueries, 1);
    label.ApplyLinkType(TmdLinkType::http);
    label.ApplyLinkType(TmdLinkType::mailto);
    EXPECT_EQ(host.handlerQueries, 3);
    EXPECT_FALSE(label.HandlerAvailable());
    // The look is only chosen again when the label type changes.
    EXPECT_EQ(host.looks, std::vector<bool>{true});
    // Passive then Auto chooses the look twice. Auto now sees the mail answer, false, so both new
    // entries are false.
    label.SetLabelType(TmdLabelType::Passive);
    label.SetLabelType(TmdLabelType::Auto);
    EXPECT_EQ(host.looks, (std::vector<bool>{true, false, false}));
}

TEST(TmdURLLabelLogic, LinkTypeSwapsOnlyThePlaceholders) {
    FakeHost host;
    TmdURLLabelLogic label(host);
    // Only a placeholder URL is swapped when the type changes; an address the user set stays.
    label.ApplyLinkType(TmdLinkType::mailto);
    EXPECT_EQ(label.URL(), TmdURLLabelLogic::kMailPlaceholder);
    label.ApplyLinkType(TmdLinkType::http);
    EXPECT_EQ(label.URL(), TmdURLLabelLogic::kWebPlaceholder);

    label.ApplyURL("www.example.net");
    label.ApplyLinkType(TmdLinkType::mailto);
    EXPECT_EQ(label.URL(), "www.example.net");
    EXPECT_EQ(host.caption, "www.example.net");
}

TEST(TmdURLLabelLogic, ShowPrefixChangesTextButNotTheTarget) {
    FakeHost host;
    TmdURLLabelLogic label(host);
    label.ApplyURL("someone@example.org");
    label.ApplyLinkType(TmdLinkType::mailto);
    // The target always carries the scheme; ShowPrefix only adds it to the shown text.
    EXPECT_EQ(label.OpenTarget(), "mailto:someone@example.org");
    label.SetShowPrefix(true);
    EXPECT_EQ(host.caption, "mailto:someone@example.org");
    EXPECT_EQ(label.LinkText(), "mailto:someone@example.org");
    EXPECT_EQ(label.OpenTarget(), "mailto:someone@example.org");

    label.ApplyURL("www.example.org/a");
    EXPECT_EQ(host.caption, "http://www.example.org/a");
    EXPECT_EQ(label.OpenTarget(), "http://www.example.org/a");
    // A secure address keeps its own scheme in the text and in the target.
    label.ApplyURL("https://www.example.org/b");
    EXPECT_EQ(host.caption, "https://www.example.org/b");
    EXPECT_EQ(label.OpenTarget(), "https://www.example.org/b");
}

TEST(TmdURLLabelLogic, LabelTypeDecidesWhetherClicksOpen) {
    // Auto follows the handler answer, Passive never opens, and Link always opens, even without a
    // handler.
    struct Case {
        TmdLabelType type;
        bool handler;
        bool link;
    } const cases[] = {{TmdLabelType::Auto, true, true},     {TmdLabelType::Auto, false, false},
                       {TmdLabelType::Passive, true, false}, {TmdLabelType::Passive, false, false},
                       {TmdLabelType::Link, true, true},     {TmdLabelType::Link, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " handler " << c.handler);
        FakeHost host;
        host.webHandler = c.handler;
        TmdURLLabelLogic label(host);
        label.SetLabelType(c.type);
        EXPECT_EQ(label.IsLink(), c.link);
        EXPECT_EQ(host.looks.back(), c.link);
        EXPECT_EQ(label.OpenTarget(), c.link ? "http://www.example.com" : "");
    }
}

TEST(TmdURLLabelLogic, ExplicitCaptionStaysAndHintRules) {
    FakeHost host;
    TmdURLLabelLogic label(host);
    // An explicit caption is kept when the URL changes, while LinkText still follows the URL.
    label.SetCaption("Write to us");
    label.ApplyURL("someone@example.org");
    EXPECT_EQ(host.caption, "Write to us");
    EXPECT_EQ(label.LinkText(), "someone@example.org");

    label.SetHint("Send e-mail to author");
    // Each update works out the hint again; with ShowHint on and URLAsHint off, the hint that was
    // set survives.
    label.SetShowPrefix(false); // hint kept while ShowHint is on and URLAsHint off
    EXPECT_EQ(host.hint, "Send e-mail to author");
    label.SetURLAsHint(true);
    EXPECT_EQ(host.hint, "someone@example.org");
    label.SetShowPrefix(true);
    EXPECT_EQ(host.hint, "mailto:someone@example.org");
    // Turning URLAsHint off leaves the last URL-derived hint in place rather than restoring the
    // earlier one.
    label.SetURLAsHint(false);
    EXPECT_EQ(host.hint, "mailto:someone@example.org"); // kept
    // Switching hints off and on keeps the hint; only an update while they are off clears it.
    label.SetShowHint(false);
    label.SetShowHint(true);
    EXPECT_EQ(label.Hint(), "mailto:someone@example.org");
    label.SetShowHint(false);
    label.SetShowPrefix(false);
    EXPECT_EQ(host.hint, "");
}

} // namespace
} // namespace lumora
