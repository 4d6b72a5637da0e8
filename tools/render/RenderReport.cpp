/*
 * Builds the render tool's JSON report. RenderReportJson reads a painted TLumoraLabel's properties
 * into one object with a fixed key order. Every string value passes through JsonString, which
 * escapes quotes, backslashes and control bytes and keeps the well-formed UTF-8 that
 * Utf8SequenceLength finds.
 */
#include "RenderReport.h"

#include <cstdio>

namespace lumora {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (no overlong forms, no
// surrogates, nothing past U+10FFFF), 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view s) {
    // Reads bytes as unsigned so the comparisons at 0x80 and above work. s must not be empty, and
    // JsonString only calls with text left.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // Leads from 0x80 to 0xC1 and above 0xF4 are refused outright; 0xC0 and 0xC1 could only start
    // overlong two-byte forms. After 0xE0 the second byte starts at 0xA0 against overlong forms,
    // and after 0xED it ends at 0x9F against surrogates. After 0xF0 it starts at 0x90, and after
    // 0xF4 it ends at 0x8F to stop at U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off at the end of the text is refused before a
    // missing byte is read.
    if (s.size() < length || b(1) < low || b(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const char c = text.front();
        const auto u = static_cast<unsigned char>(c);
        std::size_t used = 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else if (u < 0x80) {
            out += c;
        } else if ((used = Utf8SequenceLength(text)) != 0) {
            out.append(text.substr(0, used));
        } else {
            // A byte that is no part of UTF-8 (a file name in another encoding) is written as
            // the character of the same number, so that the report always parses.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
            used = 1;
        }
        text.remove_prefix(used);
    }
    return out + "\"";
}

std::string RenderReportJson(const TLumoraLabel& label) {
    auto pair = [](int a, int b) {
        return "[" + std::to_string(a) + ", " + std::to_string(b) + "]";
    };
    const Rect r = label.SkinRect();
    std::string json = "{\n";
    json += "  \"skinPath\": " + JsonString(label.BitmapFullPath()) + ",\n";
    json += "  \"sourceKind\": " + JsonString(SourceKindName(label.SourceKind())) + ",\n";
    json += "  \"interval\": " + std::to_string(label.Interval()) + ",\n";
    json += "  \"value\": " + JsonString(label.Value()) + ",\n";
    json += "  \"natural\": " + pair(label.NaturalWidth(), label.NaturalHeight()) + ",\n";
    json += "  \"size\": " + pair(label.Width(), label.Height()) + ",\n";
    json += "  \"backColor\": " + std::to_string(label.BackColor()) + ",\n";
    json += "  \"foreColor\": " + std::to_string(label.ForeColor()) + ",\n";
    json += "  \"skinRect\": [" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
            std::to_string(r.right) + ", " + std::to_string(r.bottom) + "],\n";
    json += "  \"timeFormat\": " + JsonString(label.TimeFormat() == tfPMAM ? "tfPMAM" : "tfFull") +
            ",\n";
    const TDateFormat df = label.DateFormat();
    json += "  \"dateFormat\": " +
            JsonString(df == dfNone   ? "dfNone"
                       : df == dfLeft ? "dfLeft"
                                      : "dfBottom") +
            ",\n";
    json += "  \"gaps\": [" + std::to_string(label.LeftGap()) + ", " +
            std::to_string(label.RightGap()) + ", " + std::to_string(label.TopGap()) + ", " +
            std::to_string(label.BottomGap()) + "],\n";
    json += "  \"slots\": [";
    for (int i = 0; i < kGlyphSlotCount; ++i) {
        const Bitmap& slot = label.GlyphSlot(i);
        json += (i ? ", " : "") + pair(slot.Width(), slot.Height());
    }
    json += "],\n";
    // This last member ends without a comma, so the optional fallback adds its own comma before it
    // and the object stays valid either way.
    json += "  \"picture\": " + pair(label.Buffer().Width(), label.Buffer().Height());
    if (!label.SkinFallback().empty())
        json += ",\n  \"fallback\": " + JsonString(label.SkinFallback());
    json += "\n}\n";
    return json;
}

} // namespace lumora
