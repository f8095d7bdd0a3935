#pragma once
// A clock that moves only when told to, firing the board's timers on the
// way: the game runs headless and deterministic on it.

#include "platform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestovar {

class VirtualClock final : public TimerHost, public Clock {
public:
    void startTimer(Timer timer, int intervalMs) override;
    void stopTimer(Timer timer) override;
    std::int64_t nowMs() override { return now_; }

    // Where the ticks go; set once the board exists.
    void onTick(std::function<void(Timer)> tick) { tick_ = std::move(tick); }

    // Moves the clock on by ms, firing every tick that falls due, in order.
    void advance(std::int64_t ms);
    // Moves to the next tick and fires it; false when no timer runs.
    bool fireNext();
    bool running(Timer timer) const { return timers_[index(timer)].has_value(); }
    bool anyRunning() const;

private:
    struct Running {
        std::int64_t due;
        int interval;
        std::uint64_t order;  // ties go to the timer started first
    };
    std::optional<Timer> nextDue() const;

    std::array<std::optional<Running>, allTimers.size()> timers_{};
    std::function<void(Timer)> tick_;
    std::int64_t now_ = 0;
    std::uint64_t starts_ = 0;
};

}  // namespace kestovar
