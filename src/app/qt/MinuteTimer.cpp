#include "MinuteTimer.h"

#include <QSocketNotifier>

#include <algorithm>
#include <chrono>
#include <utility>

namespace lumora {
namespace {

// The first tick after start: the hourly skin rule needs a tick outside the start-up, and a
// start during minute 00 changes the skin at it.
constexpr auto kFirstTickDelay = std::chrono::seconds(1);
// A deadline farther away than this was computed before a step of the clock back.
constexpr auto kLongestSleep = std::chrono::seconds(61);

} // namespace

MinuteTimer::MinuteTimer(std::unique_ptr<WallClockWaker> waker, QObject* parent)
    : QObject(parent), waker_(std::move(waker)) {
    AddNotifiers();
}

void MinuteTimer::AddNotifiers() {
    for (const int fd : waker_->Descriptors()) {
        if (std::any_of(notifiers_.begin(), notifiers_.end(),
                        [fd](const QSocketNotifier* n) { return n->socket() == fd; }))
            continue;
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        notifier->setEnabled(active_);
        connect(notifier, &QSocketNotifier::activated, this, &MinuteTimer::Wake);
        notifiers_.push_back(notifier);
    }
}

std::string MinuteTimer::ZoneWatchProblem() const {
    return waker_->ZoneWatchProblem();
}

bool MinuteTimer::TakeUpZoneWatch() {
    if (waker_->ZoneWatchProblem().empty() || !waker_->RetryZoneWatch())
        return false;
    AddNotifiers();
    return true;
}

void MinuteTimer::RetryZoneWatch() {
    if (!TakeUpZoneWatch())
        return;
    // The zone may have changed while nobody watched it.
    WakeEvents events;
    events.zoneChanged = true;
    Q_EMIT timeout(events);
}

MinuteTimer::~MinuteTimer() = default;

void MinuteTimer::start() {
    active_ = true;
    // Arming again drops an alarm that fired and a step that was reported but not yet read; a
    // pending zone change stays and is read at the next wake.
    waker_->ArmAt(waker_->Now() + kFirstTickDelay);
    for (QSocketNotifier* n : notifiers_)
        n->setEnabled(true);
}

void MinuteTimer::stop() {
    active_ = false;
    for (QSocketNotifier* n : notifiers_)
        n->setEnabled(false);
}

void MinuteTimer::ArmNextMinute() {
    // A step of the clock between reading it and arming is not reported to the new alarm: a
    // step back would leave the deadline far ahead, so it is read again and re-armed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const WallTime deadline = NextMinuteBoundary(waker_->Now());
        waker_->ArmAt(deadline);
        if (deadline - waker_->Now() <= kLongestSleep)
            return;
    }
}

void MinuteTimer::Wake() {
    if (!active_)
        return;
    WakeEvents events = waker_->TakeEvents();
    // A zone that could not be watched is tried again at every wake, a minute apart at most:
    // one system call while the instances are all taken.
    if ((events.deadlineReached || events.clockStepped) && TakeUpZoneWatch())
        events.zoneChanged = true;
    // Something else in a watched folder changed: nothing to show.
    if (!events.Any())
        return;
    if (events.deadlineReached || events.clockStepped)
        ArmNextMinute();
    Q_EMIT timeout(events);
}

} // namespace lumora
