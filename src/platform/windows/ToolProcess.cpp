#include "ToolProcess.h"

#include "WidePath.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>

namespace lumora {

void PrepareToolProcess() {
    // The C runtime would turn every "\n" written to standard output into "\r\n": the report
    // and any picture written there keep the bytes the Linux build writes.
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(NarrowName(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

} // namespace lumora
