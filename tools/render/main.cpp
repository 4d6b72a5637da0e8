// lumora-clock-render: the clock face of a skin at a moment, as PNG and as a JSON report.

#include "PngWriter.h"
#include "RenderOptions.h"
#include "RenderReport.h"
#include "TLumoraLabel.h"
#include "ToolProcess.h"

#include "SafeFileWrite.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The --out name of standard output.
constexpr std::string_view kStandardOutput = "-";

// Writes the encoded picture where --out says: standard output for "-"; a missing or regular
// file through a temporary file renamed at the end, so that a full disk leaves no empty or cut
// PNG behind; anything else (a device, a named pipe) directly, never replaced by a file.
// Returns "" or what went wrong.
std::string WritePicture(const std::string& out, std::string_view png) {
    if (out == kStandardOutput) {
        std::cout.write(png.data(), static_cast<std::streamsize>(png.size())) << std::flush;
        return std::cout ? std::string() : "cannot write the picture to standard output";
    }
    const lumora::FileWriteResult written =
        lumora::WriteFileSafely(out, png, lumora::OtherFileWrite::kWriteInto);
    return written.Ok() ? std::string() : "cannot write " + out + " (" + written.error + ")";
}

} // namespace

int main(int argc, char** argv) {
    using namespace lumora;
    PrepareToolProcess();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    const RenderArguments parsed = ParseRenderArguments(args);
    if (!parsed.Ok()) {
        std::cerr << "lumora-clock-render: " << parsed.error << "\n"
                  << "Try 'lumora-clock-render --help'.\n";
        return 2;
    }
    const RenderOptions& o = parsed.options;
    if (o.json && o.out && *o.out == kStandardOutput) {
        std::cerr << "lumora-clock-render: --json and --out - would both write to standard output\n"
                  << "Try 'lumora-clock-render --help'.\n";
        return 2;
    }
    if (o.help) {
        std::cout << RenderUsage();
        return 0;
    }
    if (o.version) {
        std::cout << "lumora-clock-render " LUMORA_VERSION "\n";
        return 0;
    }

    FixedTimeSource time(o.at ? *o.at : SystemTimeSource().Now());
    TLumoraLabel label(time);
    label.SetLeftGap(o.gaps.left);
    label.SetRightGap(o.gaps.right);
    label.SetTopGap(o.gaps.top);
    label.SetBottomGap(o.gaps.bottom);
    label.SetTimeFormat(o.timeFormat);
    label.SetDateFormat(o.dateFormat);
    if (o.skin)
        label.SetBitmapFullPath(*o.skin);
    label.UpdateTime();
    const Bitmap& picture = label.Paint();
    if (!o.json && !label.SkinFallback().empty())
        std::cerr << "lumora-clock-render: the skin was not used: " << label.SkinFallback() << "\n";

    if (o.out) {
        if (picture.Empty()) {
            std::cerr << "lumora-clock-render: the clock's picture is empty ("
                      << label.NaturalWidth() << " x " << label.NaturalHeight()
                      << "); nothing written to " << *o.out << "\n";
            return 1;
        }
        // The encoder is our own, so both platforms write the same bytes.
        const std::vector<std::uint8_t> png = EncodePng(picture);
        const std::string error = WritePicture(
            *o.out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        if (!error.empty()) {
            std::cerr << "lumora-clock-render: " << error << "\n";
            return 1;
        }
    }
    if (o.json || !o.out)
        std::cout << RenderReportJson(label) << std::flush;
    if (!std::cout) {
        std::cerr << "lumora-clock-render: cannot write the report\n";
        return 1;
    }
    return 0;
}
