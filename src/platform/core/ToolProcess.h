#pragma once

#include <string>
#include <vector>

namespace lumora {

// Sets the process up for a command-line tool that writes binary output: standard output
// passes bytes unchanged (no line-end translation), and a write past the file size limit fails
// with an error the tool reports instead of ending the process. Each platform's backend
// provides it.
void PrepareToolProcess();

// The program's arguments after its name, in UTF-8: `argv` as given on Linux; on Windows the
// wide command line, since `argv` there is in the legacy code page and loses other scripts.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace lumora
