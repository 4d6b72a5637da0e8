#include "TrayIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lumora {
namespace {

constexpr double kCentre = kTrayIconSide / 2.0;
constexpr double kOuterRadius = 15.5;
constexpr double kFaceRadius = 13.2;
constexpr int kSamples = 4; // per axis and pixel

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRim{28, 52, 112};
constexpr Rgb kFace{250, 246, 228};
constexpr Rgb kMarks{28, 52, 112};
constexpr Rgb kHands{24, 24, 32};
constexpr Rgb kPin{200, 40, 40};

// A straight stroke from the centre outwards, at an angle clockwise from twelve o'clock.
struct Stroke {
    Stroke(double degrees, double from, double to, double halfWidth)
        : dx(std::sin(degrees * std::numbers::pi / 180.0)),
          dy(-std::cos(degrees * std::numbers::pi / 180.0)), from(from), to(to),
          halfWidth(halfWidth) {}

    // Whether (x, y), relative to the centre, lies within halfWidth of the stroke's line.
    bool Covers(double px, double py) const {
        const double t = std::clamp(px * dx + py * dy, from, to);
        return std::hypot(px - t * dx, py - t * dy) <= halfWidth;
    }

    double dx, dy, from, to, halfWidth;
};

// The strokes of one face: twelve hour marks (longer and wider at the quarters), then the hands.
struct Face {
    Face(double hourDeg, double minuteDeg) {
        for (int hour = 0; hour < 12; ++hour) {
            const bool quarter = hour % 3 == 0;
            marks.emplace_back(hour * 30.0, quarter ? 9.0 : 10.5, 12.2, quarter ? 1.1 : 0.7);
        }
        hands.emplace_back(hourDeg, 0.0, 7.0, 1.4);
        hands.emplace_back(minuteDeg, 0.0, 10.5, 0.9);
    }

    // The colour at a sample point, or nothing outside the face.
    bool SampleColour(double x, double y, Rgb& out) const {
        const double px = x - kCentre;
        const double py = y - kCentre;
        const double r = std::hypot(px, py);
        if (r > kOuterRadius) {
            return false;
        }
        if (r > kFaceRadius) {
            out = kRim;
            return true;
        }
        out = kFace;
        if (r >= 9.0 - 1.1) {
            for (const Stroke& mark : marks) {
                if (mark.Covers(px, py)) {
                    out = kMarks;
                }
            }
        }
        for (const Stroke& hand : hands) {
            if (hand.Covers(px, py)) {
                out = kHands;
            }
        }
        if (r <= 1.6) {
            out = kPin;
        }
        return true;
    }

    std::vector<Stroke> marks;
    std::vector<Stroke> hands;
};

TIcon DrawFace(double hourDeg, double minuteDeg) {
    const Face face(hourDeg, minuteDeg);
    IconImage image;
    image.image = Bitmap(kTrayIconSide, kTrayIconSide);
    image.alpha.assign(kTrayIconSide * kTrayIconSide, 0);
    for (int y = 0; y < kTrayIconSide; ++y) {
        for (int x = 0; x < kTrayIconSide; ++x) {
            int covered = 0;
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c{};
                    if (face.SampleColour(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples,
                                          c)) {
                        ++covered;
                        r += c.r;
                        g += c.g;
                        b += c.b;
                    }
                }
            }
            if (covered > 0) {
                image.image.SetPixel(x, y, RGB(r / covered, g / covered, b / covered));
                image.alpha[y * kTrayIconSide + x] =
                    static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
            }
        }
    }
    TIcon icon;
    icon.SetImage(std::move(image));
    return icon;
}

} // namespace

TIcon LumoraTrayIcon() {
    // Ten past ten: the hour hand just past ten, the minute hand on two.
    return DrawFace(305.0, 60.0);
}

std::vector<TIcon> LumoraTrayFrames() {
    std::vector<TIcon> frames;
    for (int frame = 0; frame < 3; ++frame) {
        frames.push_back(DrawFace(305.0, frame * 120.0));
    }
    return frames;
}

} // namespace lumora
