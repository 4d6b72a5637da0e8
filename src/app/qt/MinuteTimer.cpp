#include "MinuteTimer.h"

#include <QSocketNotifier>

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
    for (const int fd : waker_->Descriptors()) {
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        notifier->setEnabled(false);
        connect(notifier, &QSocketNotifier::activated, this, &MinuteTimer::Wake);
        notifiers_.push_back(notifier);
    }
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
    const WakeEvents events = waker_->TakeEvents();
    // Something else in a watched folder changed: nothing to show.
    if (!events.Any())
        return;
    if (events.deadlineReached || events.clockStepped)
        ArmNextMinute();
    Q_EMIT timeout(events);
}

} // namespace lumora
