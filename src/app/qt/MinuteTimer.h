#pragma once

#include "WallClockWaker.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace lumora {

// The main window's timer: it fires about a second after start, then at every minute boundary
// of the wall clock, and at once when the wall clock is set or the local time zone changes.
// Between those moments the program sleeps: nothing the clock shows can change there. It
// ticks on the event loop, through socket notifiers on the waker's descriptors.
class MinuteTimer : public QObject {
    Q_OBJECT
public:
    // Takes the waker; `waker` must not be null.
    MinuteTimer(std::unique_ptr<WallClockWaker> waker, QObject* parent);
    ~MinuteTimer() override;

    // (Re)starts: the next tick comes about a second from now, the following ones at the minute
    // boundaries.
    void start();
    // Stops ticking until the next start; steps and zone changes are then ignored too.
    void stop();
    bool isActive() const { return active_; }

    // Why the time zone is not followed now (see WallClockWaker::ZoneWatchProblem); empty when
    // it is. The timer tries again at every tick.
    std::string ZoneWatchProblem() const;
    // Tries the zone's watch again now; once it is set up, ticks at once as for a zone change
    // (the zone may have changed unwatched).
    void RetryZoneWatch();

Q_SIGNALS:
    // One tick; `events` says what woke the timer (deadlineReached for the tick after start).
    void timeout(const lumora::WakeEvents& events);

private:
    void Wake();
    void ArmNextMinute();
    // Listens to every descriptor of the waker that has no notifier yet.
    void AddNotifiers();
    // True when the zone's watch was missing and is set up now.
    bool TakeUpZoneWatch();

    std::unique_ptr<WallClockWaker> waker_;
    std::vector<QSocketNotifier*> notifiers_;
    bool active_ = false;
};

} // namespace lumora
