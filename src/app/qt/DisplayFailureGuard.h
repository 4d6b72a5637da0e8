#pragma once

namespace lumora {

// Watches the toolkit's start for a display that cannot be opened (a mistyped DISPLAY, an
// autostart that runs before the session is up). The toolkit would abort there, with a core
// dump and advice to reinstall; instead the program says in one line that no display could be
// opened and exits with status 1. The toolkit's messages of the start are held back meanwhile
// and passed on by Opened. One instance, around the application object's construction.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    // Restores the previous message handler when Opened was not called.
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

    // The display is open: restores the previous message handler and passes on, in order, the
    // messages held back.
    void Opened();
};

} // namespace lumora
