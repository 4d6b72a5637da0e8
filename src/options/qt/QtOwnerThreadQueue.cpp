#include "QtOwnerThreadQueue.h"

#include <QMetaObject>
#include <QObject>

namespace lumora {

QtOwnerThreadQueue::QtOwnerThreadQueue() : context_(std::make_unique<QObject>()) {}

// Deleting the context removes the calls still posted to it from the event queue.
QtOwnerThreadQueue::~QtOwnerThreadQueue() = default;

void QtOwnerThreadQueue::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        context_.get(), [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

} // namespace lumora
