#include "ToolProcess.h"

#include <csignal>

namespace lumora {

void PrepareToolProcess() {
    // A file size limit ends a write with an error the program reports, not with a signal.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    if (argc < 1)
        return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

} // namespace lumora
