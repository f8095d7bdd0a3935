/*
 * Keeps simulated time for a set of timers and fires them in due order without any real waiting.
 * Starting a timer records its due time, interval and a rising start number; advance() then steps
 * from one due time to the next up to its target. The next timer is looked up afresh after each
 * tick, so one that a tick starts, stops or restarts counts at once.
 */
#include "virtual_clock.h"

namespace kestovar {

void VirtualClock::startTimer(Timer timer, int intervalMs)
{
    timers_[index(timer)] = Running{now_ + intervalMs, intervalMs, starts_++};
}

void VirtualClock::stopTimer(Timer timer) { timers_[index(timer)].reset(); }

bool VirtualClock::anyRunning() const
{
    for (const auto& t : timers_)
        if (t)
            return true;
    return false;
}

std::optional<Timer> VirtualClock::nextDue() const
{
    std::optional<Timer> best;
    for (Timer t : allTimers) {
        const auto& r = timers_[index(t)];
        if (!r)
            continue;
        const auto& b = best ? timers_[index(*best)] : std::optional<Running>{};
        if (!b || r->due < b->due || (r->due == b->due && r->order < b->order))
            best = t;
    }
    return best;
}

void VirtualClock::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + ms;
    for (auto t = nextDue(); t && timers_[index(*t)]->due <= target; t = nextDue()) {
        auto& r = *timers_[index(*t)];
        now_ = r.due;
        r.due += r.interval;  // before the tick, which may stop or restart it
        if (tick_)
            tick_(*t);
    }
    now_ = target;
}

bool VirtualClock::fireNext()
{
    const auto t = nextDue();
    if (!t)
        return false;
    // Other timers due at that same millisecond fire in this call too.
    advance(timers_[index(*t)]->due - now_);
    return true;
}

}  // namespace kestovar
