#pragma once
// The program: the board, the credit file and the window, wired together.

#include "board.h"
#include "credit_file.h"
#include "play_board_window.h"
#include "qt_timers.h"
#include "random.h"
#include "system_clock.h"

#include <memory>

namespace kestovar {

class Game {
public:
    // On the machine's clock, random source and Qt timers.
    Game();
    // On the given ones; tests pass a virtual clock and scripted cards and
    // route the clock's ticks to tick().
    Game(TimerHost& timers, Clock& clock, RandomSource& random);

    PlayBoard& board() { return *board_; }
    PlayBoardWindow& window() { return *window_; }
    void tick(Timer timer);
    void show();

private:
    void start(TimerHost& timers, Clock& clock, RandomSource& random);

    std::unique_ptr<QtTimers> qtTimers_;
    std::unique_ptr<SystemClock> systemClock_;
    std::unique_ptr<ClockSeededRandom> random_;
    std::unique_ptr<PlayBoard> board_;
    CreditFile creditFile_;
    std::unique_ptr<PlayBoardWindow> window_;
};

}  // namespace kestovar
