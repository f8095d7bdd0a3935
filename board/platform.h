#pragma once
// What the board needs of the machine it runs on. The real window provides
// these with Qt; tests provide a virtual clock and scripted cards.

#include "controls.h"

#include <cstdint>

namespace kestovar {

// Runs a board timer's tick once per interval, the first one interval after
// the start, until stopped. The board only starts a stopped timer and only
// stops a running one.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual void startTimer(Timer timer, int intervalMs) = 0;
    virtual void stopTimer(Timer timer) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Two reseeds with the same reading must still give fresh values.
    virtual void reseed(std::int64_t clockReading) = 0;
    // Uniform in [0, 1).
    virtual float next() = 0;
};

// The primary screen's whole area, task bars included, placed on the
// desktop that all screens share.
struct ScreenGeometry {
    double leftTwips = 0;
    double topTwips = 0;
    double widthTwips = 0;
    double heightTwips = 0;
};

}  // namespace kestovar
