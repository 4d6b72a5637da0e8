#include "RenderReport.h"

#include <cstdio>

namespace lumora {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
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
    json += "]\n}\n";
    return json;
}

} // namespace lumora
