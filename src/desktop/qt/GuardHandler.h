#pragma once

#include "ErrorReport.h"

#include <exception>
#include <utility>

namespace lumora {

// Runs `body`, the work of a slot or an event handler, and stops a standard exception (a
// settings store that cannot write, a skin that cannot load) before it leaves the handler:
// Qt's event loop must never see one. The error is shown by ShowException. Returns true when
// `body` finished, false when it failed. Anything that is not a std::exception passes on to
// the application's handler of last resort.
template <class Body>
bool GuardHandler(Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception&) {
        ShowException(std::current_exception());
    }
    return false;
}

} // namespace lumora
