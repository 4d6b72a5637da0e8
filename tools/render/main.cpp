// lumora-clock-render: the clock face of a skin at a moment, as PNG and as a JSON report.

#include "PngWriter.h"
#include "RenderOptions.h"
#include "RenderReport.h"
#include "TLumoraLabel.h"
#include "ToolProcess.h"

#include "AtomicFile.h"

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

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

    if (o.out) {
        if (picture.Empty()) {
            std::cerr << "lumora-clock-render: the clock's picture is empty ("
                      << label.NaturalWidth() << " x " << label.NaturalHeight()
                      << "); nothing written to " << *o.out << "\n";
            return 1;
        }
        // Encoded in memory and written through a temporary file renamed at the end, so that a
        // full disk leaves no empty or cut PNG behind and is reported. The encoder is our own,
        // so both platforms write the same bytes.
        const std::vector<std::uint8_t> png = EncodePng(picture);
        const std::string error = WriteFileAtomically(
            *o.out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        if (!error.empty()) {
            std::cerr << "lumora-clock-render: cannot write " << *o.out << " (" << error << ")\n";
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
