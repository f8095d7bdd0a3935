#pragma once
// The machine's clock, in milliseconds: what the game reseeds its draws from.

#include "platform.h"

#include <chrono>
#include <cstdint>

namespace kestovar {

class SystemClock final : public Clock {
public:
    std::int64_t nowMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace kestovar
