#include "QtWait.h"

#include <QCoreApplication>
#include <QTest>

namespace lumora::test {

bool WaitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // Outside a running event loop deleteLater needs this push.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace lumora::test
