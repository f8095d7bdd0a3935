#pragma once

#include "platform.h"

#include <cstdint>

namespace kestovar {

// Reseeding folds the clock reading into the running state instead of
// replacing it, so reseeds within one clock reading never repeat a value.
class ClockSeededRandom final : public RandomSource {
public:
    explicit ClockSeededRandom(std::uint64_t initialState);
    void reseed(std::int64_t clockReading) override;
    float next() override;

private:
    std::uint64_t state_;
};

}  // namespace kestovar
