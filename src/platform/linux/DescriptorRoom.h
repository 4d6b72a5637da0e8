#pragma once

#include <string>

namespace lumora {

// Makes sure the process can still open `needed` file descriptors: when the soft limit leaves
// fewer, it is raised towards the hard limit. Returns an empty text when there is room, else
// why not, for the user ("only 8 file descriptors are free (limit 12); the clock needs 32:
// raise the limit with ulimit -n"). Never throws.
//
// A process that runs out of descriptors can hang inside a library that receives one from the
// X server, so the program checks this before anything opens the display.
std::string EnsureDescriptorRoom(long needed);

} // namespace lumora
