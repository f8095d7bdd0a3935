#include "qt_timers.h"

namespace kestovar {

QtTimers::QtTimers(std::function<void(Timer)> onTick)
{
    for (Timer timer : allTimers) {
        QTimer& qtimer = timers_[index(timer)];
        // 1 ms timers must not be coarsened to several milliseconds.
        qtimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&qtimer, &QTimer::timeout, &qtimer, [onTick, timer] { onTick(timer); });
    }
}

void QtTimers::startTimer(Timer timer, int intervalMs) { timers_[index(timer)].start(intervalMs); }

void QtTimers::stopTimer(Timer timer) { timers_[index(timer)].stop(); }

}  // namespace kestovar
