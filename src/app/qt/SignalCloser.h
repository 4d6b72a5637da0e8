#pragma once

#include "UniqueFd.h"

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace lumora {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop's thread, so the program ends
// through the same path as its exit menu item (and saves its position) when the session or a
// terminal asks it to stop. The signal always ends the program: when the orderly exit has not
// finished kDeadlineSeconds after the first one (the event loop is stuck), the signal's default
// action ends it (SIGALRM is used for that). One instance per program.
class SignalCloser : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned kDeadlineSeconds = 8;

    // Installs the handlers; `onSignal` runs on the event loop for every signal received.
    // Throws std::runtime_error when the wake-up pipe cannot be created.
    SignalCloser(std::function<void()> onSignal, QObject* parent = nullptr);
    // Restores the default handlers and closes the pipe.
    ~SignalCloser() override;

private:
    void Drain();

    std::function<void()> onSignal_;
    UniqueFd readEnd_;
    UniqueFd writeEnd_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace lumora
