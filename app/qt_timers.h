#pragma once
// The board's five timers as Qt timers: each tick goes to the board.

#include "platform.h"

#include <QTimer>

#include <array>
#include <functional>

namespace kestovar {

class QtTimers final : public TimerHost {
public:
    explicit QtTimers(std::function<void(Timer)> onTick);
    void startTimer(Timer timer, int intervalMs) override;
    void stopTimer(Timer timer) override;

private:
    std::array<QTimer, allTimers.size()> timers_;
};

}  // namespace kestovar
