#include "QtTrayHost.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>
#include <QWidget>

namespace lumora {

QtTrayHost::QtTrayHost(QObject* context) : context_(context) {}

ScreenPoint QtTrayHost::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtTrayHost::CancelModes() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

void QtTrayHost::PostToUiThread(std::function<void()> task) {
    // Called from the animation thread: queue the task into the context's thread. A queued
    // call whose context has been destroyed meanwhile is dropped by Qt.
    QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
}

void QtTrayHost::HandleException(std::exception_ptr error) {
    if (exceptionHandler_) {
        exceptionHandler_(error);
        return;
    }
    ShowException(error);
}

} // namespace lumora
