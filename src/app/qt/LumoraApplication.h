#pragma once

#include <QApplication>

namespace lumora {

// The clock's application object. Handlers stop their own errors (GuardHandler); an exception
// that escapes one all the same is caught here, as a last resort, shown to the user through
// ShowException, and the event loop goes on.
class LumoraApplication : public QApplication {
    Q_OBJECT
public:
    LumoraApplication(int& argc, char** argv);

    // Delivers `event` to `receiver`; an exception escaping the handler is shown through
    // ShowException and the event counts as not handled (false).
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace lumora
