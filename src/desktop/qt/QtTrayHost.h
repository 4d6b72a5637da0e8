#pragma once

#include "TrayHost.h"

#include <QObject>

#include <functional>

namespace lumora {

// The user-interface services of a tray icon in a Qt program: the pointer position, closing
// open popups and mouse grabs, posting to the Qt event loop, and showing errors.
class QtTrayHost : public TrayHost {
public:
    // Posted tasks run in the thread of `context` and are dropped once it is destroyed; nothing
    // may post once `context` is being destroyed.
    explicit QtTrayHost(QObject* context);

    ScreenPoint CursorPos() const override;
    void CancelModes() override;
    void PostToUiThread(std::function<void()> task) override;
    // Calls the handler given to SetExceptionHandler, or by default the program's standard
    // error handler (ShowException).
    void HandleException(std::exception_ptr error) override;

    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
        exceptionHandler_ = std::move(handler);
    }

private:
    QObject* context_;
    std::function<void(std::exception_ptr)> exceptionHandler_;
};

} // namespace lumora
